// The panels around the offline board: pause and resume, the hidden forced-die panel, the
// profile panel, quitting, and the ways back to a menu that is not there yet.

#include "offline_fixture.h"
#include "platform/device.h"
#include "platform/journal.h"
#include "platform/ui.h"

namespace pawnrise::testing {
namespace {

using rules::GamePanelsManager;

struct Panels : OfflineMatch {
  // Looked up on each call because start() loads the screen anew and a kept pointer would belong
  // to the old one. It needs a loaded screen.
  GamePanelsManager& panels() { return *app.find_behaviour<GamePanelsManager>(); }
  // Taps a named button inside a named panel, or the panel itself when the button name is empty.
  // The tap has been delivered by the time this returns.
  void tap_path(const std::string& panel, const std::string& button) {
    GameObject* p = app.find_any(panel);
    ASSERT_NE(p, nullptr) << panel;
    GameObject* b = button.empty() ? p : p->find_child(button);
    ASSERT_NE(b, nullptr) << panel << "/" << button;
    tap(*b);
  }
};

// Pausing sets the time scale to 0, which holds the turn's countdown although frames go on
// running.
TEST_F(Panels, PauseStopsTheBoardAndResumeGoesOnWhereItStood) {
  start(4);
  wait(5);
  tap_path("PauseButton", "");
  const float stood = Dice2D_Rotation::RemainingTime;
  EXPECT_TRUE(GamePanelsManager::pauseBool);
  EXPECT_EQ(app.time().scale, 0.0f);
  EXPECT_TRUE(panels().Quit_panel->active_self());
  EXPECT_EQ(app.journal().count("events", "A_Pause_Game"), 1);
  // Four seconds of frames pass here; a countdown that ignored the pause would show them.
  wait(4);
  EXPECT_FLOAT_EQ(Dice2D_Rotation::RemainingTime, stood);
  tap_path("Quit_panel", "Resume");
  EXPECT_FALSE(panels().Quit_panel->active_self());
  EXPECT_FALSE(GamePanelsManager::pauseBool);
  wait(1);
  // The margin is a little over two frames of 1/60 s, enough for the frame that delivers the tap
  // and the rounding of the wait.
  EXPECT_NEAR(Dice2D_Rotation::RemainingTime, stood - 1, 0.04);
}

// The ninth tap changes nothing and the tenth opens the panel. The count then starts over, so
// closing takes ten more.
TEST_F(Panels, TenTapsOnTheTitleOpenTheForcedDiePanelAndTenMoreCloseIt) {
  start(4);
  GameObject& forced = *panels().Panel_1to6;
  for (int i = 0; i < 9; ++i) tap_path("Trigger_1to6", "");
  EXPECT_FALSE(forced.active_self());
  tap_path("Trigger_1to6", "");
  EXPECT_TRUE(forced.active_self());
  tap_path("Panel_1to6", "5");
  EXPECT_EQ(Dice2D_Rotation::specificNumber, 5);
  tap(die());
  // Long enough for the spin to end, but short of the moment when the turn passes and the roll is
  // cleared, as no pin can leave the yard on a 5.
  wait(0.6);
  EXPECT_EQ(record(), "500");
  tap_path("Panel_1to6", "Random");
  EXPECT_EQ(Dice2D_Rotation::specificNumber, 0);
  for (int i = 0; i < 10; ++i) tap_path("Trigger_1to6", "");
  EXPECT_FALSE(forced.active_self());
}

TEST_F(Panels, TheWaysBackToTheMenuWriteTheRouteAndNeverBreakTheMatch) {
  // Until the menu is part of the build its load is refused and the match goes on.
  const std::string lands_on = ScreenRegistry::find("MainMenu") ? "MainMenu" : "OffLine_GP";
  struct Case {
    const char* button;
    const char* route;
  };
  for (const Case& c : std::vector<Case>{{"Home", "nothing"}, {"PlayAgain", "OfflineGame"}}) {
    start(2);
    Dice2D_Rotation::GameWin = true;  // the result panel is up
    app.set_time_scale(0);
    // No match is won here; the panel is opened by hand, in the state a result leaves, with the
    // win flag up and game time stopped.
    dice().Blue_PlayerVictoryPanel->set_active(true);
    tap_path("Blue_PlayerVictoryPanel", c.button);
    frames(2);
    EXPECT_EQ(app.current_screen(), lands_on) << c.button;
    // The stored route tells the two buttons apart, and it is written whether or not the menu can
    // be loaded.
    EXPECT_EQ(app.prefs().get_text(keys::StartGame), c.route);
    EXPECT_EQ(app.prefs().get_int(keys::isLogin), 1);
  }
  // Play again is the last row, so this reads the scale that its button left behind.
  EXPECT_EQ(app.time().scale, 1.0f) << "play again runs game time again";
}

// 250 becomes 150, while 80 stays as it is; the app quits in both cases.
TEST_F(Panels, QuittingCostsAHundredCoinsOnlyWhenThereAreAHundred) {
  for (float coins : {250.0f, 80.0f}) {
    start(4);
    // Written after the screen has loaded, so the charge has to work from the amount stored at the
    // moment of quitting.
    app.prefs().set_float(keys::Coins, coins);
    tap_path("PauseButton", "");
    tap_path("Quit_panel", "Quit");
    EXPECT_TRUE(app.device().quit_requested());
    EXPECT_FLOAT_EQ(app.prefs().get_float(keys::Coins), coins >= 100 ? coins - 100 : coins);
  }
  // Both passes share one journal, so a count of one means that the player with 80 coins got no
  // message.
  EXPECT_EQ(app.journal().count("toasts", "100 coins are deducted!"), 1);
}

TEST_F(Panels, TheProfilePanelShowsTheStoredProfileAndStopsTheGame) {
  // The profile is stored before the screen loads because the top bar is read right after the
  // start, with no panel opened yet. The coins are kept as a float but shown without decimals.
  app.prefs().set_text(keys::UserName, "Asha");
  app.prefs().set_float(keys::Coins, 1234);
  app.prefs().set_int(keys::TotalGames, 7);
  app.prefs().set_int(keys::WinGames, 4);
  app.prefs().set_int(keys::LoseGames, 3);
  app.prefs().set_int(keys::ProfilePic, 3);
  start(4);
  EXPECT_EQ(panels().UserName->get<Text>()->text, "Asha");
  EXPECT_EQ(panels().CoinsTopBar->get<Text>()->text, "1234");
  // The stored picture number becomes the last part of the sprite's path.
  EXPECT_EQ(panels().ProfilePic_BlueProfile->get<Image>()->sprite.path, "Avatars/3");
  tap_path("ProfileButton", "");
  EXPECT_TRUE(panels().ProfilePanel->active_self());
  EXPECT_EQ(app.time().scale, 0.0f);
  for (auto [field, shown] :
       std::vector<std::pair<ObjRef, std::string>>{{panels().ProfileName, "Asha"},
                                                   {panels().ProfileCoins, "1234"},
                                                   {panels().ProfileTotalGames, "7"},
                                                   {panels().ProfileWinGames, "4"},
                                                   {panels().ProfileLoseGames, "3"}})
    EXPECT_EQ(field->get<Text>()->text, shown) << field->name();
  tap_path("ProfilePanel", "Close");
  EXPECT_FALSE(panels().ProfilePanel->active_self());
  EXPECT_EQ(app.time().scale, 1.0f);
}

}  // namespace
}  // namespace pawnrise::testing
