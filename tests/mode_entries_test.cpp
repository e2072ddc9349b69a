// The main menu's ways into the two-colour matches: the coin checks and fees at the edges of the
// balance, the difficulty and rule panels, and the timed opponent search.

#include <algorithm>
#include <string>

#include "menu_fixture.h"
#include "modes/opponent_search.h"
#include "platform/device.h"
#include "screens/mode_entry_panels.h"

namespace pawnrise::menu_test {
namespace {

using frontend::LevelManager;

// A main menu opened with a given balance and network state, for tests that call the menu's
// methods directly instead of tapping. Network and preferences are set before the screen opens, so
// the menu finds them already in place.
struct EntryMenu : MenuGame {
  explicit EntryMenu(float coins, bool network = true) {
    app->device().override_network(network);
    prefs().set_text(keys::StartGame, "nothing");
    prefs().set_int(keys::isLogin, 1);
    prefs().set_float(keys::Coins, coins);
    screen("MainMenu");
    // The menu's builder adds these panels once it calls for them; until then, add them here.
    if (!menu().ComputerSelectionModePanel)
      screens::build_mode_entry_panels(menu().object(), menu());
  }
  // This hides the base class's lookup by name: inside these tests a panel is passed by reference.
  // An unset reference counts as not shown.
  bool shown(const ObjRef& o) { return o && o->active_in_hierarchy(); }
  float coins() { return prefs().get_float(keys::Coins); }
};

TEST(ModeEntries, TheComputerCoinCheckLetsFourHundredCoinsPlayAndTakesThemAsTheMatchLoads) {
  struct Case {
    float coins;
    bool plays;
  };
  // 399 is one coin short, 400 is the exact fee and leaves 0, and 1000 leaves 600.
  for (const Case c : {Case{399, false}, Case{400, true}, Case{1000, true}}) {
    SCOPED_TRACE(c.coins);
    EntryMenu g(c.coins);
    LevelManager& lm = g.menu();
    lm.Active_Coin_Check_Computer();
    EXPECT_TRUE(g.shown(lm.Check_Coins_Panel_Computer));
    EXPECT_EQ(g.shown(lm.playBtn_Computer), c.plays);
    EXPECT_EQ(g.shown(lm.HomeBtn_Computer), c.plays);
    EXPECT_EQ(g.shown(lm.ShopBtn_Computer), !c.plays);
    EXPECT_EQ(g.count("events", "A_Computer"), 1);
    // Called even when only the shop button is offered: the step checks the balance itself and
    // answers with a toast.
    lm.ComputerCoinCheck_to_ComputerSelectionModePanel();
    EXPECT_EQ(g.shown(lm.ComputerSelectionModePanel), c.plays);
    EXPECT_EQ(g.count("toasts", "Your coin is less then 400"), c.plays ? 0 : 1);
    EXPECT_FLOAT_EQ(g.coins(), c.coins) << "nothing is taken before the match loads";
    // Without the fee there is no panel to go on from, so the short case ends here.
    if (!c.plays) continue;
    lm.SelectionComputerMode("Advance");
    EXPECT_EQ(g.prefs().get_text(keys::Computer_mode), "Advance");
    EXPECT_TRUE(g.shown(lm.RuleAcknowledgement_Computerpanel));
    // Exactly one of the three rule texts may show, the one matching the chosen mode.
    EXPECT_TRUE(g.shown(lm.AdvanceRuleAcknowledgement_computer));
    EXPECT_FALSE(g.shown(lm.BasicRuleAcknowledgement_computer));
    EXPECT_FALSE(g.shown(lm.StandardRuleAcknowledgement_computer));
    lm.LoadLevelComputer();
    // The fee goes at this call, before the screen changes.
    EXPECT_FLOAT_EQ(g.coins(), c.coins - 400);
    EXPECT_EQ(g.count("toasts", "400 Coins are Deducted"), 1);
    // The two waits bracket the load: still on the menu after 0.85 s, in the match by 0.95 s.
    g.wait(0.85);
    EXPECT_EQ(g.app->current_screen(), "MainMenu");
    g.wait(0.1);
    EXPECT_EQ(g.app->current_screen(), "Computer_GP");
  }
}

TEST(ModeEntries, LeavingTheDifficultyPanelKeepsTheCoins) {
  EntryMenu g(400);
  LevelManager& lm = g.menu();
  lm.Active_Coin_Check_Computer();
  lm.ComputerCoinCheck_to_ComputerSelectionModePanel();
  lm.ComputerSelectionPanel_Deactive();
  // Longer than the 0.95 s within which a match loads, so a charge or load still pending would
  // have come through.
  g.wait(2);
  EXPECT_FALSE(g.shown(lm.ComputerSelectionModePanel));
  EXPECT_FLOAT_EQ(g.coins(), 400);
  EXPECT_EQ(g.count("toasts", "400 Coins are Deducted"), 0) << "no message of a fee not taken";
}

TEST(ModeEntries, TheOneVersusOneFeeIsFiveHundredTakenAtPlayAfterTheNetworkTest) {
  {
    // There are coins enough, so the missing network alone must stop the entry, before the coin
    // panel opens.
    EntryMenu g(1000, false);
    g.menu().Online_1V1_Players();
    EXPECT_EQ(g.count("toasts", "Check Internet Connection!"), 1);
    EXPECT_FALSE(g.shown(g.menu().Check_Coins_Panel));
  }
  struct Case {
    float coins;
    bool plays;
  };
  for (const Case c : {Case{499, false}, Case{500, true}}) {
    SCOPED_TRACE(c.coins);
    EntryMenu g(c.coins);
    LevelManager& lm = g.menu();
    lm.Online_1V1_Players();
    EXPECT_TRUE(g.shown(lm.Check_Coins_Panel));
    // Set as soon as the coin panel opens, even for a player who cannot pay.
    EXPECT_EQ(g.prefs().get_int(keys::IsTournamentPause), 1);
    EXPECT_EQ(g.shown(lm.playBtn), c.plays);
    EXPECT_EQ(g.shown(lm.ShopBtn), !c.plays);
    // Play is called in both cases; with 499 coins it must refuse, keep the balance and leave the
    // rule panel closed.
    lm.Play_1V1_GameScene();
    EXPECT_FLOAT_EQ(g.coins(), c.plays ? 0 : c.coins);
    EXPECT_EQ(g.shown(lm.RuleAcknowledgement_onlinepanel), c.plays);
    EXPECT_EQ(g.count("toasts", "500 Coins are Deducted"), c.plays ? 1 : 0);
    EXPECT_EQ(g.count("toasts", "Your coin is less then 500"), c.plays ? 0 : 1);
  }
}

TEST(ModeEntries, TheSearchRollsNamesForThreeSecondsThenShowsTheDrawnOpponentAndLoadsTheMatch) {
  // Exactly the fee, so the search starts with an empty balance.
  EntryMenu g(500);
  LevelManager& lm = g.menu();
  lm.Online_1V1_Players();
  lm.Play_1V1_GameScene();
  lm.Online_RuleAcknowledgement();
  EXPECT_TRUE(g.shown(lm.Connecting_Panel));
  // The first name stands there at once, before any waiting.
  EXPECT_EQ(g.text(lm.Player2Name_Connecting_Panel), modes::kSearchRoll[0]);
  // Just over one 0.08 s step, enough for the second name and too short for the third.
  g.wait(0.09);
  EXPECT_EQ(g.text(lm.Player2Name_Connecting_Panel), modes::kSearchRoll[1]);
  lm.ConnectingPanel_Cross_Btn();  // hides the panel, the search goes on
  EXPECT_FALSE(g.shown(lm.Connecting_Panel));
  // 38 names of 0.08 s each, every wait ending on the first frame after it is due.
  g.wait(3.15);
  const std::string name = g.prefs().get_text(keys::Opponent_Name);
  EXPECT_EQ(g.text(lm.Player2Name_Connecting_Panel), name);
  // The name shown must come from the opponent table, not be a leftover from the rolling names.
  const auto row = std::find(modes::kOpponentNames.begin(), modes::kOpponentNames.end(), name);
  ASSERT_NE(row, modes::kOpponentNames.end()) << name;
  // The picture number is stored as text, hence the conversion.
  const int pic = std::stoi(g.prefs().get_text(keys::Opponent_Pic));
  // Name and picture are drawn as a pair: rows 0 to 20 go with pictures 1 to 15, rows from 21 on
  // with 16 to 30. Row 20 with picture 16 would fail.
  const bool second_half = row - modes::kOpponentNames.begin() >= 21;
  EXPECT_GE(pic, second_half ? 16 : 1);
  EXPECT_LE(pic, second_half ? 30 : 15);
  EXPECT_EQ(lm.OpponentPic_Connecting_Panel->get<Image>()->sprite.path,
            "Pic/" + std::to_string(pic));
  // About 3.24 s have passed: the opponent is known, but the match waits a little so that the
  // player can see who it is.
  EXPECT_EQ(g.app->current_screen(), "MainMenu");
  g.wait(0.55);
  EXPECT_EQ(g.app->current_screen(), "Online_GP") << "about 3.5 s after the rule panel's play";
  EXPECT_EQ(g.prefs().get_text(keys::NotificationStatus), "Clear");
}

}  // namespace
}  // namespace pawnrise::menu_test
