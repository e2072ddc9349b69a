/*
 * Drives the main menu's offline entry by taps and reads the outcome back from the preferences,
 * the panels and the journal. One test runs three balances around the fee and checks panel,
 * charge, toast and advertisement for each. The other follows a player coming back from a match
 * who changes the player count, picks a rule and reaches the match screen. Both store their
 * preferences before opening the main menu, because the menu reads them to decide what it shows
 * first.
 */
#include <gtest/gtest.h>

#include <string>

#include "menu_fixture.h"
#include "rules/player_selection.h"
#include "services/ads_manager.h"

namespace pawnrise::menu_test {
namespace {

using frontend::LevelManager;
using rules::PlayerSelection;

TEST(MenuOfflineEntry, TheFeeOf200IsTakenOnlyFromABalanceOfAtLeast200) {
  struct Case {
    float balance;
    bool enough;
    float after;
  };
  // 199 is one coin short and stays whole, 200 is the exact fee and leaves 0, and 1000 leaves 800.
  for (const Case& c : {Case{199, false, 199}, Case{200, true, 0}, Case{1000, true, 800}}) {
    SCOPED_TRACE("balance " + std::to_string(static_cast<int>(c.balance)));
    MenuGame g;
    g.prefs().set_text(keys::StartGame, "nothing");
    g.prefs().set_int(keys::isLogin, 1);
    g.prefs().set_float(keys::Coins, c.balance);
    g.screen("MainMenu");
    g.tap("Play_Btn");
    g.tap("Offline_Btn");
    ASSERT_TRUE(g.shown("OfflinePlayerSelectionPanel"));
    g.tap("ThreePlayers_Btn");
    // Three players means red joins while yellow stays out.
    EXPECT_TRUE(PlayerSelection::RedPlayerEnable);
    EXPECT_FALSE(PlayerSelection::YellowPlayerEnable);
    EXPECT_FALSE(g.shown("OfflinePlayerSelectionPanel"));
    ASSERT_TRUE(g.shown("Check_Coins_Panel_Offline"));
    EXPECT_EQ(g.shown("playBtn_Offline"), c.enough);
    EXPECT_EQ(g.shown("HomeBtn_Offline"), c.enough);
    EXPECT_EQ(g.shown("ShopBtn_Offline"), !c.enough);
    EXPECT_EQ(g.count("events", "A_Offline"), 1);

    // Play is asked for even where the panel offers only the shop (a stale panel, a script).
    g.menu().LoadLevel();
    g.frame();
    EXPECT_EQ(g.prefs().get_float(keys::Coins), c.after);
    // The label must follow the stored balance at once, without the menu being reopened.
    EXPECT_EQ(g.text(g.menu().TextCoinsMenu), std::to_string(static_cast<int>(c.after)));
    EXPECT_EQ(g.shown("RuleAcknowledgement_panel"), c.enough);
    EXPECT_EQ(g.count("toasts", "200 Coins are Deducted"), c.enough ? 1 : 0);
    EXPECT_EQ(g.count("toasts", "Your coin is less then 200"), c.enough ? 0 : 1);
    // The entry forces its advertisement whatever the alternation held.
    EXPECT_EQ(g.count("ads", "interstitial"), 1);
  }
}

TEST(MenuOfflineEntry, TheChosenRuleAndPlayerCountReachTheMatchAfterTheCover) {
  MenuGame g;
  g.prefs().set_text(keys::StartGame, "OfflineGame");  // back from a match: play again
  g.prefs().set_int(keys::isLogin, 1);
  g.screen("MainMenu");
  // Nothing has been tapped yet: the stored "OfflineGame" alone opens this panel.
  ASSERT_TRUE(g.shown("OfflinePlayerSelectionPanel"));
  g.tap("FourPlayers_Btn");
  g.tap("HomeBtn_Offline");
  EXPECT_FALSE(g.shown("Check_Coins_Panel_Offline"));
  g.tap("Play_Btn");
  g.tap("Offline_Btn");
  g.tap("TwoPlayers_Btn");  // a later choice replaces the earlier one
  g.tap("playBtn_Offline");
  ASSERT_TRUE(g.shown("RuleAcknowledgement_panel"));
  EXPECT_TRUE(g.shown("ClasicRule"));
  g.tap("Quick_Btn");
  EXPECT_EQ(g.prefs().get_text(keys::Rule), "Quick");
  EXPECT_TRUE(g.shown("QuickRule"));
  EXPECT_FALSE(g.shown("ClasicRule"));
  EXPECT_FALSE(g.shown("MasterRule"));
  g.tap("RulePlay_Btn");
  EXPECT_TRUE(g.shown("Show_Intenstitial_Ads_Panel"));
  EXPECT_FALSE(g.shown("RuleAcknowledgement_panel"));
  // The two waits straddle the cover's end: 0.1 s before it the menu must still be current, and
  // 0.15 s later, 0.05 s past it, the match.
  g.wait(LevelManager::kCoverBeforeOfflineMatch - 0.1);
  EXPECT_EQ(g.app->current_screen(), "MainMenu");
  g.wait(0.15);
  ASSERT_EQ(g.app->current_screen(), "OffLine_GP");
  EXPECT_TRUE(PlayerSelection::BluePlayerEnable && PlayerSelection::GreenPlayerEnable);
  // Four players were chosen first, so red and yellow must be switched off again, not merely left
  // unset.
  EXPECT_FALSE(PlayerSelection::RedPlayerEnable || PlayerSelection::YellowPlayerEnable);
  EXPECT_EQ(g.prefs().get_text(keys::Rule), "Quick");
  // One fee from the 1000 coins a fresh player holds, although the coin check was entered twice.
  EXPECT_EQ(g.prefs().get_float(keys::Coins), 800);
}

}  // namespace
}  // namespace pawnrise::menu_test
