// Every game event is sent at its moment, once, and no other game event with it: one walk through
// a player's session, from the splash to the menu's panels, the mode entries and the ends of
// matches, with the event each moment sends.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "frontend/level_manager.h"
#include "frontend/splash_one_time_code.h"
#include "game/keys.h"
#include "menu_fixture.h"
#include "modes/computer_match.h"
#include "modes/one_vs_one_match.h"
#include "modes/tournament_match.h"
#include "platform/device.h"
#include "rules/game_panels_manager.h"
#include "rules/offline_match.h"
#include "rules/player_selection.h"
#include "services/ads_manager.h"

namespace pawnrise::menu_test {
namespace {

// The game's events; the ad layer's own events are left out of the walk.
const std::set<std::string> kGameEvents = {"A_Splash",
                                           "A_MainMenu",
                                           "A_UserProfile_open",
                                           "A_Quit_Exit",
                                           "A_SettingPanel",
                                           "A_coinsBundle",
                                           "A_Shop",
                                           "A_Spin_Wheel",
                                           "A_RateUs",
                                           "A_MoreGame",
                                           "A_Offline",
                                           "A_Computer",
                                           "A_Online_1V1_Players",
                                           "A_Tournament",
                                           "A_Offfline_Winning_2Player",
                                           "A_Offfline_Winning_3Player",
                                           "A_Offfline_Winning_4Player",
                                           "A_Computer_Win",
                                           "A_Computer_lose",
                                           "A_Online_Win",
                                           "A_Online_Lose",
                                           "A_Tournament_QuaterFinal_winning",
                                           "A_Tournament_SemiFinal_winning",
                                           "A_Tournament_final_winning",
                                           "A_Tournament_final_Lose",
                                           "A_Pause_Game",
                                           "A_rewarded_successful_coin_1000"};

// Gives the game events sent since the last reading, in order and with repeats kept, so a moment
// that sends its event twice or in the wrong order fails the comparison. Reading takes the lines
// out of the journal, which is what separates one moment from the next.
std::vector<std::string> game_events_since_last(MenuGame& g) {
  std::vector<std::string> out;
  for (const std::string& line : g.journal().take("events")) {
    // Cuts the leading word and space off the line: "event A_Splash" becomes "A_Splash".
    const std::string name = line.substr(std::string("event ").size());
    if (kGameEvents.count(name)) out.push_back(name);
  }
  return out;
}

frontend::LevelManager& lm(MenuGame& g) {
  return g.menu();
}

AdsManager2022& ads_layer(MenuGame& g) {
  AdsManager2022* layer = g.app->find_behaviour<AdsManager2022>();
  // Throws because a fatal ASSERT returns without a value and so cannot be used in a function that
  // returns a reference.
  if (!layer) throw std::runtime_error("no ad layer");
  return *layer;
}

// A full-screen advertisement takes no video request: the player closes it once its close
// button is up.
void close_advertisement(MenuGame& g) {
  // A failed ASSERT leaves only this helper; the walk goes on to the next moment.
  AdsManager2022& ads = ads_layer(g);
  ASSERT_TRUE(ads.interstitial_showing());
  g.wait(AdsManager2022::kCloseButtonAfter);
  ads.CloseInterstitial();
  g.frame();
  ASSERT_FALSE(ads.interstitial_showing());
}

// The preference has to be written before the screen opens: with "nothing" stored the menu starts
// without sending A_MainMenu, which the walk expects only when the splash hands over.
void menu(MenuGame& g) {
  g.prefs().set_text(keys::StartGame, "nothing");
  g.screen("MainMenu");
}

// Every pin of `colour` on the finish, then the match looks for a winner.
template <class Dice>
void all_home(MenuGame& g, rules::Colour colour) {
  // The match screen must already be open, since the lookup is not checked. The template argument
  // has to be the match type of that screen.
  Dice& d = *g.app->find_behaviour<Dice>();
  for (int n = 0; n < 4; ++n) {
    auto& p = *d.pin(colour, n);
    // Both flags are cleared and both values set to the finish index, so that the pin stands on
    // its finish whatever it did before.
    p.PinAtHome = p.PinOnFinalPosition = false;
    p.PinCurrentValue = p.PinFinalValue = rules::kFinishIndex;
  }
  // Called directly, so the result comes without a throw or a move.
  d.Check_For_Winning();
  g.frame();
}

// Plays an offline match of two to four colours by bringing blue home first, then green, then red
// where it plays. With 3 colours yellow stays off; with 4 it takes part and never gets home, so it
// is the one left over.
void offline(MenuGame& g, int colours, const char* rule) {
  // The enable flags are static and keep their values from match to match, so all four are written
  // each time, before the screen loads.
  rules::PlayerSelection::BluePlayerEnable = true;
  rules::PlayerSelection::RedPlayerEnable = colours >= 3;
  rules::PlayerSelection::GreenPlayerEnable = true;
  rules::PlayerSelection::YellowPlayerEnable = colours == 4;
  g.prefs().set_text(keys::Rule, rule);
  g.screen("OffLine_GP");
  for (rules::Colour c : {rules::Colour::Blue, rules::Colour::Green, rules::Colour::Red})
    if (c != rules::Colour::Red || colours >= 3) all_home<rules::Dice2D_Rotation>(g, c);
}

// The next match of a tournament of `players` in `mode`, finished by `winner`. The bracket's
// progress is the game's own from the matches before.
void tournament_match(MenuGame& g, int players, const char* mode, rules::Colour winner) {
  // Players of 8 gives "NumberOfPlayers_8". The settings are written before Tournament_GP opens,
  // so that the match finds them when it starts.
  g.prefs().set_text(keys::NumberOfPlayers_InTournament,
                     "NumberOfPlayers_" + std::to_string(players));
  g.prefs().set_text(keys::TournamentMode, mode);
  g.prefs().set_text(keys::Tournament_WhichCity, "LondonMode");
  g.screen("Tournament_GP");
  all_home<modes::Tournament_Ludo_Dice>(g, winner);
}

// Walks through the moments in one single game, so their order matters: panels, preferences and
// the bracket's progress carry over from one to the next. After each moment the events are read
// and compared with its list, and an empty list says that the moment must send nothing.
TEST(GameEvents, EachMomentSendsItsEventOnceAndNothingElse) {
  struct Moment {
    const char* when;
    std::function<void(MenuGame&)> act;
    std::vector<std::string> events;
  };
  const std::vector<Moment> moments = {
      {"the splash screen starts", [](MenuGame& g) { g.screen("Splash"); }, {"A_Splash"}},
      {"the splash hands over to the menu",
       [](MenuGame& g) {
         // Waits out the banner and the loading, with 0.1 s to spare, before the accept button is
         // tapped.
         g.wait(frontend::SplashOneTimeCode::kBannerAfter +
                frontend::SplashOneTimeCode::kLoadingLasts + 0.1);
         g.tap("AcceptBtn");
         g.wait(frontend::SplashOneTimeCode::kMenuAfter + 0.1);
         // Confirms the hand-over itself; the moments that follow need the menu open.
         ASSERT_EQ(g.app->current_screen(), "MainMenu");
       },
       {"A_MainMenu"}},
      {"the player closes the splash's advertisement", close_advertisement, {}},
      {"a routed menu start sends nothing", menu, {}},
      {"the statistics panel opens",
       [](MenuGame& g) { lm(g).UserProfile_open(); },
       {"A_UserProfile_open"}},
      {"the exit panel opens", [](MenuGame& g) { lm(g).Quit_Exit(); }, {"A_Quit_Exit"}},
      {"the settings panel opens",
       [](MenuGame& g) { lm(g).SettingPanel_MainMenu_Btn(); },
       {"A_SettingPanel"}},
      {"the player closes the advertisement over the settings", close_advertisement, {}},
      {"the coin top-up panel opens", [](MenuGame& g) { g.tap("AddCoinsBtn"); }, {"A_coinsBundle"}},
      {"a rewarded video from the coin top-up panel pays its coins",
       [](MenuGame& g) {
         g.tap_in("CoinsBundle_Panel", "Video_Btn");
         ASSERT_TRUE(ads_layer(g).rewarded_showing());
         // The coins are paid at the end of the video, so the wait runs 0.1 s past its length.
         g.wait(AdsManager2022::kRewardedLasts + 0.1);
       },
       {"A_rewarded_successful_coin_1000"}},
      {"the coin top-up panel closes: both coin checks again",
       [](MenuGame& g) { lm(g).CoinsBundlePanel_CrosBtn(); },
       {"A_Offline", "A_Computer"}},
      {"the board shop opens", [](MenuGame& g) { lm(g).Shop_Btn(); }, {"A_Shop"}},
      {"the rating panel opens", [](MenuGame& g) { lm(g).RateUs_Btn(); }, {"A_RateUs"}},
      {"the developer page opens", [](MenuGame& g) { lm(g).MoreGame(); }, {"A_MoreGame"}},
      {"the offline coin check",
       [](MenuGame& g) { lm(g).Active_Coin_Check_Offline(); },
       {"A_Offline"}},
      {"the versus-computer coin check",
       [](MenuGame& g) { lm(g).Active_Coin_Check_Computer(); },
       {"A_Computer"}},
      {"the one-versus-one coin check opens",
       [](MenuGame& g) { lm(g).Online_1V1_Players(); },
       {"A_Online_1V1_Players"}},
      {"the tournament panel opens",
       [](MenuGame& g) { lm(g).Tournament_1V1_Players(); },
       {"A_Tournament"}},
      {"the player leaves for the prize wheel",
       [](MenuGame& g) {
         lm(g).Spin_Wheel_PanelActive();
         g.wait(1.1);
       },
       {"A_Spin_Wheel"}},
      {"an offline match of two ends with a winner under Quick",
       [](MenuGame& g) { offline(g, 2, "Quick"); },
       {"A_Offfline_Winning_2Player"}},
      {"an offline match of two ends under Classic",
       [](MenuGame& g) { offline(g, 2, "Classic"); },
       {}},
      {"an offline match of three ends under Quick",
       [](MenuGame& g) { offline(g, 3, "Quick"); },
       {"A_Offfline_Winning_3Player"}},
      {"the in-match pause panel opens",
       [](MenuGame& g) { g.app->find_behaviour<rules::GamePanelsManager>()->Exit_Button(); },
       {"A_Pause_Game"}},
      {"an offline match of four ends",
       [](MenuGame& g) { offline(g, 4, "Quick"); },
       {"A_Offfline_Winning_4Player"}},
      {"the player wins against the computer",
       [](MenuGame& g) {
         g.screen("Computer_GP");
         // Blue is the player's side and green the other one: the same helper brings the win event
         // with blue and the lose event with green.
         all_home<modes::Computer_Dice>(g, rules::Colour::Blue);
       },
       {"A_Computer_Win"}},
      {"the player loses against the computer",
       [](MenuGame& g) {
         g.screen("Computer_GP");
         all_home<modes::Computer_Dice>(g, rules::Colour::Green);
       },
       {"A_Computer_lose"}},
      {"the player wins a one-versus-one match",
       [](MenuGame& g) {
         g.screen("Online_GP");
         all_home<modes::One_Vs_One_Ludo_Dice>(g, rules::Colour::Blue);
       },
       {"A_Online_Win"}},
      {"the player loses a one-versus-one match",
       [](MenuGame& g) {
         g.screen("Online_GP");
         all_home<modes::One_Vs_One_Ludo_Dice>(g, rules::Colour::Green);
       },
       {"A_Online_Lose"}},
      // An eight-player live knockout played through: each won match moves the bracket on.
      {"the player wins a quarter-final of a live tournament",
       [](MenuGame& g) { tournament_match(g, 8, "LiveTour", rules::Colour::Blue); },
       {"A_Tournament_QuaterFinal_winning"}},
      {"the player wins the semi-final",
       [](MenuGame& g) { tournament_match(g, 8, "LiveTour", rules::Colour::Blue); },
       {"A_Tournament_SemiFinal_winning"}},
      {"the player wins the tournament final",
       [](MenuGame& g) { tournament_match(g, 8, "LiveTour", rules::Colour::Blue); },
       {"A_Tournament_final_winning"}},
      {"a semi-final won in a scheduled tournament waits for its notification",
       [](MenuGame& g) {
         // A progress of 0 starts the four-player bracket afresh, at its semi-final, whatever
         // earlier matches left behind.
         g.prefs().set_int(keys::Tournament_4Players, 0);
         tournament_match(g, 4, "Weekly7Days", rules::Colour::Blue);
       },
       {}},
      {"the player loses a tournament match",
       [](MenuGame& g) {
         // Set back again after the semi-final won in the moment before, so the lost match is the
         // bracket's first; the event is still A_Tournament_final_Lose.
         g.prefs().set_int(keys::Tournament_4Players, 0);
         tournament_match(g, 4, "LiveTour", rules::Colour::Green);
       },
       {"A_Tournament_final_Lose"}},
  };
  std::set<std::string> walked;
  for (const Moment& m : moments) walked.insert(m.events.begin(), m.events.end());
  // The comparison works both ways: an event of the set that no moment lists fails, and so does a
  // moment that lists a name missing from the set, which the filter would drop.
  EXPECT_EQ(walked, kGameEvents) << "every game event has its moment in the walk";

  MenuGame g;
  // With the network forced on and plenty of coins, no moment depends on the machine's connection
  // or is stopped by the price of a match.
  g.app->device().override_network(true);
  g.prefs().set_float(keys::Coins, 100000);
  for (const Moment& m : moments) {
    // What the moment sends must be out by the time act returns; anything later would be counted
    // for the next moment. A step that takes time therefore has to wait it out itself.
    m.act(g);
    // EXPECT rather than ASSERT, so one wrong moment does not hide the ones after it.
    EXPECT_EQ(game_events_since_last(g), m.events) << m.when;
  }
}

}  // namespace
}  // namespace pawnrise::menu_test
