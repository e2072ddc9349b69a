// The tournament entry of the main menu: the network test, the choice of mode and size, the
// cities with their unlocks, the coin check against the city's entry fee, and the entry itself
// with its fee, the advertisement cover and the bracket screen.

#include <optional>
#include <string>

#include "frontend/level_manager.h"
#include "game/keys.h"
#include "game/wallet.h"
#include "platform/analytics.h"
#include "platform/app.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "services/ad_layer.h"
#include "tournament/cities.h"
#include "tournament/city_carousel.h"

namespace pawnrise::frontend {
namespace {

// Game time the advertisement cover stays up before the bracket screen loads.
constexpr double kCoverBeforeBracket = 0.91;

const LevelManager::Facet kTournamentEntryFacet("tournament entry",
                                                &LevelManager::describe_tournament_entry);

}  // namespace

// The entry of the chosen city; none when "Tournament_WhichCity" names no city.
std::optional<EntryFlow> LevelManager::tournament_entry() {
  const game::City* city = game::city_of(app().prefs().get_text(keys::Tournament_WhichCity));
  if (!city) return std::nullopt;
  return EntryFlow(*this, city->fee, {ShopBtn_Tournament, playBtn_Tournament, HomeBtn_Tournament});
}

void LevelManager::describe_tournament_entry(Describer<LevelManager>& d) {
  using L = LevelManager;
  d.field("TournamentModePanel", &L::TournamentModePanel)
      .field("CitiesPanel", &L::CitiesPanel)
      .field("Check_Coins_Panel_Tournament", &L::Check_Coins_Panel_Tournament)
      .field("playBtn_Tournament", &L::playBtn_Tournament)
      .field("HomeBtn_Tournament", &L::HomeBtn_Tournament)
      .field("ShopBtn_Tournament", &L::ShopBtn_Tournament);
  d.op("Tournament_1V1_Players", &L::Tournament_1V1_Players)
      .op("Select_Tournament_Mode", &L::Select_Tournament_Mode)
      .op("OnClick_LiveDailyWeekly", &L::OnClick_LiveDailyWeekly)
      .op("OpenTournamentMode_Panel", &L::OpenTournamentMode_Panel)
      .op("OpenCity_Panel", &L::OpenCity_Panel)
      .op("CitiesPanel_To_MainMenu", &L::CitiesPanel_To_MainMenu)
      .op("London_Btn", &L::London_Btn)
      .op("Paris_Btn", &L::Paris_Btn)
      .op("NewYork_Btn", &L::NewYork_Btn)
      .op("Singapore_Btn", &L::Singapore_Btn)
      .op("Tokyo_Btn", &L::Tokyo_Btn)
      .op("Toronto_Btn", &L::Toronto_Btn)
      .op("GoTo_8PlayersTournament", &L::GoTo_8PlayersTournament)
      .op("Cross_CheckCoinsPanel_Tournament", &L::Cross_CheckCoinsPanel_Tournament)
      .op("CheckPanelTournament_To_MainMenu", &L::CheckPanelTournament_To_MainMenu)
      .op("PurchaseCoins_Tournament", &L::PurchaseCoins_Tournament)
      .op("ShowAdaptive", &L::ShowAdaptive)
      .op("Destroy_AdaptiveAll", &L::Destroy_AdaptiveAll);
}

void LevelManager::Tournament_1V1_Players() {
  App& a = app();
  if (!a.device().network_reachable()) {
    ShowToast_Msg("Check Internet Connection!");
    return;
  }
  ui::show(TournamentModePanel, true);
  a.analytics().log_event("A_Tournament");
  ShowAdaptive();
}

void LevelManager::Select_Tournament_Mode(std::string TournamentMode) {
  app().prefs().set_text(keys::TournamentMode, TournamentMode);
}

void LevelManager::OnClick_LiveDailyWeekly() {
  ads::interstitial_buttons(app());
}

void LevelManager::OpenTournamentMode_Panel() {
  ui::show(PlayerSelection_Tournament, true);
  ShowAdaptive();
}

// Choosing a size abandons any 16- or 32-player tournament under way.
void LevelManager::OpenCity_Panel(std::string NumberOfPlayers_InTournament) {
  PrefStore& p = app().prefs();
  ui::show(PlayerSelection_Tournament, false);
  p.set_text(keys::NumberOfPlayers_InTournament, NumberOfPlayers_InTournament);
  ui::show(CitiesPanel, true);
  for (std::string_view k : {keys::TournamentCounter_16Players, keys::TournamentCounter_32Players,
                             keys::WinMatches_in_16players, keys::WinMatches_in_32players})
    p.set_int(k, 0);
}

void LevelManager::CitiesPanel_To_MainMenu() {
  ui::show(CitiesPanel, false);
  ui::show(PlayerSelection_Tournament, true);
}

void LevelManager::London_Btn() {
  city_button("LondonMode");
}
void LevelManager::Paris_Btn() {
  city_button("ParisMode");
}
void LevelManager::NewYork_Btn() {
  city_button("NewYorkMode");
}
void LevelManager::Singapore_Btn() {
  city_button("SingaporeMode");
}
void LevelManager::Tokyo_Btn() {
  city_button("TokyoMode");
}
void LevelManager::Toronto_Btn() {
  city_button("TorontoMode");
}

// A locked city (any flag but 0) is bought first when the balance covers it; an open one goes
// straight to the coin check of its entry fee.
void LevelManager::city_button(std::string_view mode) {
  App& a = app();
  const tournament::CityNames& city = *tournament::city_names_of(mode);
  const game::City& money = tournament::money_of(city);
  PrefStore& p = a.prefs();
  p.set_text(keys::Tournament_WhichCity, mode);
  if (p.get_int(city.lock_key) != 0) {
    if (game::can_afford(a, money.unlock_cost)) {
      Destroy_AdaptiveAll();
      game::spend(a, money.unlock_cost);
      Setcoins();
      ui::show(Check_Coins_Panel_Tournament, true);
      ShowAdaptive();
      set_tournament_coin_buttons();
      p.set_int(city.lock_key, 0);
      ShowToast_Msg(game::city_unlocked_text(money));
    } else {
      ShowToast_Msg(game::too_few_coins_text(money.unlock_cost));
    }
  } else {
    Destroy_AdaptiveAll();
    ui::show(Check_Coins_Panel_Tournament, true);
    ShowAdaptive();
    set_tournament_coin_buttons();
  }
  refresh_city_locks();
}

void LevelManager::set_tournament_coin_buttons() {
  if (std::optional<EntryFlow> entry = tournament_entry()) {
    entry->offer_play();
  } else {
    ui::show(ShopBtn_Tournament, true);
    ui::show(playBtn_Tournament, false);
    ui::show(HomeBtn_Tournament, false);
  }
}

void LevelManager::refresh_city_locks() {
  if (CitiesPanel && CitiesPanel->active_in_hierarchy()) tournament::refresh_lock_labels(app());
}

// The play button showed because the balance covered the fee, but the balance may have fallen
// since (a purchase in another panel): the fee is checked again as it is taken, and without it
// the player stays on the coin check with its shop button.
void LevelManager::GoTo_8PlayersTournament() {
  App& a = app();
  if (std::optional<EntryFlow> entry = tournament_entry()) {
    if (!entry->take_fee()) {
      set_tournament_coin_buttons();
      return;
    }
  } else {
    Setcoins();
  }
  ads::destroy_all_banners(a);
  a.prefs().set_int(keys::Tournament_4Players, 0);
  a.prefs().set_int(keys::Tournament_8Players, 0);
  ui::show(RuleAcknowledgement_panel, false);
  ads::interstitial_buttons(a, /*forced=*/true);
  start_sequence(cover_then_load(*this, "Tournament_Menu", kCoverBeforeBracket));
}

void LevelManager::Cross_CheckCoinsPanel_Tournament() {
  ads::destroy_all_banners(app());
  ui::show(Check_Coins_Panel_Tournament, false);
}

void LevelManager::CheckPanelTournament_To_MainMenu() {
  Cross_CheckCoinsPanel_Tournament();
}

void LevelManager::PurchaseCoins_Tournament() {
  ads::destroy_all_banners(app());
  ads::banner(app(), ads::kBottom);
  ui::show(CoinsBundle_Panel, true);
}

void LevelManager::ShowAdaptive() {
  ads::adaptive(app(), ads::kBottom);
}

void LevelManager::Destroy_AdaptiveAll() {
  ads::destroy_adaptive(app());
}

}  // namespace pawnrise::frontend
