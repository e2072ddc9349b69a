/*
 * Runs the main menu and gathers the one description that its several files contribute to. At
 * program start each Facet adds its name and function to a shared list; the first class_info call
 * closes that list, sorts a copy and builds the description from it. When the menu is shown,
 * on_shown restores a custom picture; on_start then puts game time, sound, coins, name and picture
 * in order before route opens the panel for the stored start value, and the offer of a kept match
 * comes last. From then on update refreshes the coin texts.
 */
#include "frontend/level_manager.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "frontend/sound_settings.h"
#include "game/keys.h"
#include "game/profile.h"
#include "game/wallet.h"
#include "platform/analytics.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/error.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "services/ad_layer.h"

namespace pawnrise::frontend {
namespace {

struct NamedFacet {
  const char* name;
  LevelManager::DescribeFacet describe;
};

// The list lives inside a function because facets in other files may be constructed before this
// file's own globals; the first call creates it, whichever file that call comes from.
std::vector<NamedFacet>& facets() {
  static std::vector<NamedFacet> all;
  return all;
}
// Initialized with a constant, so it already reads false when the first Facet of another file
// checks it.
bool described = false;

}  // namespace

LevelManager::Facet::Facet(const char* name, DescribeFacet describe) {
  // A facet that came after the description was made would be missing from it without a word.
  check(!described, "a facet of LevelManager was added after its description was made");
  facets().push_back({name, describe});
}

// The lambda runs once, on the first call, and later calls return the same description. The menu's
// own fields and operations go in first, then those of the facets.
const ClassInfo& LevelManager::class_info() const {
  static const ClassInfo info = [] {
    // Set before the list is copied, so a facet that comes later fails its check.
    described = true;
    std::vector<NamedFacet> sorted = facets();
    // Compared as text, since comparing the bare pointers would order them by address. "match
    // resume" thus comes before "navigation", and "navigation" before "profile".
    std::sort(sorted.begin(), sorted.end(), [](const NamedFacet& a, const NamedFacet& b) {
      return std::string_view(a.name) < std::string_view(b.name);
    });
    Describer<LevelManager> d(kClassName);
    describe(d);
    for (const NamedFacet& p : sorted) p.describe(d);
    return d.take();
  }();
  return info;
}

void LevelManager::describe(Describer<LevelManager>& d) {
  using L = LevelManager;
  d.field("FB_Panel", &L::FB_Panel)
      .field("FBLogin_Btn", &L::FBLogin_Btn)
      .field("WellcomeFBPanel", &L::WellcomeFBPanel)
      .field("FB_userName_inWellcomFBPanel", &L::FB_userName_inWellcomFBPanel)
      .field("loadingPanel", &L::loadingPanel)
      .field("ExitPanel_MainMenu", &L::ExitPanel_MainMenu)
      .field("SettingPanel_MainMenu", &L::SettingPanel_MainMenu)
      .field("RateUs_panel", &L::RateUs_panel)
      .field("CoinsBundle_Panel", &L::CoinsBundle_Panel)
      .field("UserProfile_Panel", &L::UserProfile_Panel)
      .field("ProfilePic_InputName_panel", &L::ProfilePic_InputName_panel)
      .field("Shop_Panel", &L::Shop_Panel)
      .field("DailyRewardPanel", &L::DailyRewardPanel)
      .field("PrivacyPolicy_Panel", &L::PrivacyPolicy_Panel)
      .field("MoreGames_Panel", &L::MoreGames_Panel)
      .field("ShareUs_Panel", &L::ShareUs_Panel)
      .field("Play_Btn", &L::Play_Btn)
      .field("PlayButtons", &L::PlayButtons)
      .field("Show_Intenstitial_Ads_Panel", &L::Show_Intenstitial_Ads_Panel)
      .field("OfflinePlayerSelectionPanel", &L::OfflinePlayerSelectionPanel)
      .field("Connecting_Panel", &L::Connecting_Panel)
      .field("PlayerSelection_Tournament", &L::PlayerSelection_Tournament)
      .field("Check_Coins_Panel", &L::Check_Coins_Panel)
      .field("textCoins", &L::textCoins)
      .field("TextCoinsMenu", &L::TextCoinsMenu)
      .field("TextCoinsShop", &L::TextCoinsShop)
      .field("coinbundleText", &L::coinbundleText)
      .field("cityCoinText", &L::cityCoinText)
      .field("onlineCoinCheckText", &L::onlineCoinCheckText)
      .field("offlineCoinCheckText", &L::offlineCoinCheckText)
      .field("ComputerCoinCheckText", &L::ComputerCoinCheckText)
      .field("tournamentCoinCheckText", &L::tournamentCoinCheckText)
      .field("subject", &L::subject)
      .field("body", &L::body)
      .field("clicksound", &L::clicksound);
  d.op("Setcoins", &L::Setcoins)
      .op("ShowToast_Msg", &L::ShowToast_Msg)
      .op("ShowToastMassage", &L::ShowToastMassage)
      .op("OnPlay_ButtonClick", &L::OnPlay_ButtonClick)
      .op("clickSoundPlay", &L::clickSoundPlay);
}

// --- life cycle

// The picture restore: every time the menu is shown, before its start-up.
void LevelManager::on_shown() {
  // Handles the custom picture only; a numbered avatar is drawn later, by on_start.
  if (app().prefs().get_int(keys::ProfilePic) == game::kCustomPicture) show_player_picture();
}

void LevelManager::on_start() {
  App& a = app();
  PrefStore& p = a.prefs();
  RateUsPanelActive();
  // The rule goes back to "Classic" on each start of the menu, so a rule chosen for an earlier
  // match does not carry over.
  p.set_text(keys::Rule, "Classic");
  // A match may have left the game paused and silent.
  a.set_time_scale(1);
  a.audio().pause_all(false);
  // Comes before Setcoins, which reads the balance for the coin texts.
  game::ensure_balance(a);
  Setcoins();
  show_names(game::ensure_user_name(a));
  // Puts the mark on the first avatar by adding the cell's position to its container's: a
  // container at x 100 and a cell at x -40 give 60. A stored avatar moves it again below; with a
  // custom picture it stays here.
  if (All_Content && TickMark_Image)
    if (GameObject* first = All_Content->child(0)) {
      TickMark_Image->transform().x = All_Content->transform().x + first->transform().x;
      TickMark_Image->transform().y = All_Content->transform().y + first->transform().y;
    }
  // Gives a new player avatar 0 before the picture is looked up.
  if (!p.has(keys::ProfilePic)) p.set_int(keys::ProfilePic, 0);
  show_player_picture();
  route(p.get_text(keys::StartGame));
  // Last, so that the offer is shown after route has opened and hidden its panels.
  OfferKeptMatch();
}

// Opens the panel that belongs to the stored start value. Text that matches no branch, an empty
// one included, leaves panels and banners as they are.
void LevelManager::route(const std::string& start_game) {
  App& a = app();
  // Shared by the four mode branches: old banners go before a branch asks for its own, and the
  // login and loading panels are hidden before the mode's panel opens.
  auto leave_routed = [this] {
    ads::destroy_all_banners(app());
    ui::show(FB_Panel, false);
    ui::show(loadingPanel, false);
  };
  if (start_game == "nothing") {
    // With isLogin at 1 the login offer is skipped and only the banners are cleared.
    if (a.prefs().get_int(keys::isLogin) == 1) {
      ads::destroy_all_banners(app());
    } else {
      ui::show(FB_Panel, true);
      ads::adaptive(app(), ads::kBottom);
      // The network is asked once, as the panel opens; a connection that comes later does not
      // enable the button from here.
      if (FBLogin_Btn)
        if (Button* b = FBLogin_Btn->get<Button>())
          b->interactable = a.device().network_reachable();
    }
  } else if (start_game == "OfflineGame") {
    leave_routed();
    ui::show(OfflinePlayerSelectionPanel, true);
    ads::adaptive(app(), ads::kBottom);
  } else if (start_game == "computer") {
    leave_routed();
    Active_Coin_Check_Computer();
  } else if (start_game == "OnlineGame_Restart") {
    leave_routed();
    Online_1V1_Players();
    ads::adaptive(app(), ads::kBottom);
  } else if (start_game == "Tournament") {
    leave_routed();
    ui::show(PlayerSelection_Tournament, true);
  }
}

// Every game::balance change made anywhere on the screen shows on the next frame.
void LevelManager::update() {
  Setcoins();
}

// --- coin texts, toasts, mode buttons

void LevelManager::Setcoins() {
  // The text is built once and given to all nine displays, so they cannot disagree within a frame.
  const std::string text = game::coins_text(game::balance(app()));
  for (const ObjRef* o : {&textCoins, &TextCoinsMenu, &TextCoinsShop, &coinbundleText,
                          &cityCoinText, &onlineCoinCheckText, &offlineCoinCheckText,
                          &ComputerCoinCheckText, &tournamentCoinCheckText})
    ui::set_text(*o, text);
}

void LevelManager::ShowToast_Msg(std::string text) {
  app().device().toast(std::move(text), ToastLength::Long);
}

void LevelManager::ShowToastMassage() {
  ShowToast_Msg("Coming soon");
}

void LevelManager::OnPlay_ButtonClick() {
  ui::show(PlayButtons, true);
  ui::show(Play_Btn, false);
  if (!PlayButtons) return;
  // Children count from 0, so this is the second one; reordering the children of PlayButtons would
  // make the test below act on another button.
  if (GameObject* second = PlayButtons->child(1))
    if (Button* b = second->get<Button>()) {
      // Both conditions must hold to disable the button: a status of "Send" alone, or a value from
      // opened_from alone, leaves it enabled.
      const bool pending = app().prefs().get_text(keys::NotificationStatus) == "Send" &&
                           app().device().opened_from().has_value();
      b->interactable = !pending;
    }
}

void LevelManager::clickSoundPlay() {
  play_effect(app(), clicksound);
}

}  // namespace pawnrise::frontend
