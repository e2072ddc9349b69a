// Escape, and a game controller's B, on every panel the game opens: where the panel has a close,
// back or cross button, the key leaves the game exactly as a tap on that button does (the panel
// gone, the same panels and controls left beneath, the same screen); where it has none, the key
// leaves the panel and everything beneath it as it was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_fixture.h"
#include "platform/device.h"
#include "platform/focus.h"
#include "platform/pointer.h"
#include "rules/player_selection.h"
#include "screens/keys.h"
#include "services/ad_layer.h"

namespace pawnrise::testing {
namespace {

struct EscapeCase {
  const char* screen;
  // The controls pressed, in turn, to open the panel: each must be one the keys' focus reaches.
  // "show:NAME" shows the named object instead, for a panel only the game itself opens.
  std::vector<std::string> open;
  const char* panel;
  // The panel's own closing button, looked up below the panel; none when it has no such button.
  const char* closer;
};

// What a player sees of the game: the screen, the panels open on it and the controls the keys
// reach.
std::string escape_case_view(App& app) {
  std::string view = app.current_screen() + " |";
  std::vector<GameObject*> stack(app.roots().rbegin(), app.roots().rend());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!o->active_self()) continue;
    const Image* img = o->get<Image>();
    if (o->get<RaisedWhenShown>() || (img && img->blocks_taps)) view += " " + o->name();
    for (auto c = o->children().rbegin(); c != o->children().rend(); ++c) stack.push_back(c->get());
  }
  view += " |";
  for (GameObject* o : Focus::order(app)) view += " " + o->name();
  return view;
}

struct EscapeStage : menu_test::MenuGame {
  Focus focus;
  Pointer pointer;

  explicit EscapeStage(const EscapeCase& c) {
    rules::PlayerSelection::BluePlayerEnable = true;
    rules::PlayerSelection::RedPlayerEnable = true;
    rules::PlayerSelection::GreenPlayerEnable = true;
    rules::PlayerSelection::YellowPlayerEnable = true;
    prefs().set_text(pawnrise::keys::StartGame, "nothing");
    prefs().set_int(pawnrise::keys::isLogin, 1);
    prefs().set_int(pawnrise::keys::UserAgreement, 1);
    prefs().set_float(pawnrise::keys::Coins, 5000);
    prefs().set_text(pawnrise::keys::NumberOfPlayers_InTournament, "NumberOfPlayers_16");
    prefs().set_text(pawnrise::keys::TournamentMode, "LiveTour");
    prefs().set_text(pawnrise::keys::Tournament_WhichCity, "ParisMode");
    app->device().override_network(true);
    screen(c.screen);
    settle(7);  // a match's first advertisement, asked for as it starts, has come and gone
  }

  // Waits, then closes a full-screen ad that a step brought up, once it may be closed.
  void settle(double seconds) {
    wait(seconds);
    for (int i = 0; i < 40 && ads::full_screen_showing(*app); ++i) {
      keys::close_ad();
      wait(0.5);
    }
  }

  bool open(const EscapeCase& c) {
    for (const std::string& step : c.open) {
      if (step.rfind("show:", 0) == 0) {
        object(step.substr(5)).set_active(true);
      } else {
        GameObject* control = nullptr;
        for (GameObject* o : Focus::order(*app))
          if (o->name() == step) control = o;
        if (!control) {
          ADD_FAILURE() << "cannot reach " << step << " in " << escape_case_view(*app);
          return false;
        }
        app->tap(*control);
      }
      settle(1.5);
    }
    return shown(c.panel);
  }
};

const std::vector<EscapeCase>& escape_cases() {
  static const std::vector<EscapeCase> cases = {
      // The main menu's own panels.
      {"MainMenu", {"ExitBtn"}, "ExitPanel_MainMenu", "Close"},
      {"MainMenu", {"AddCoinsBtn"}, "CoinsBundle_Panel", "Close"},
      {"MainMenu", {"AddCoinsBtn", "Daily_Btn"}, "DailyRewardPanel", "Close"},
      {"MainMenu", {"DailyReward_Btn"}, "DailyRewardPanel", "Close"},
      {"MainMenu", {"EditProfileBtn"}, "ProfilePic_InputName_panel", "Close"},
      {"MainMenu", {"ProfilePic_In_MainMenu"}, "UserProfile_Panel", "Close"},
      {"MainMenu",
       {"ProfilePic_In_MainMenu", "EditName_Btn"},
       "ProfilePic_InputName_panel",
       "Close"},
      {"MainMenu", {"Settings_Btn"}, "SettingPanel_MainMenu", "Close"},
      {"MainMenu", {"Settings_Btn", "Privacy_Btn"}, "PrivacyPolicy_Panel", "Close"},
      {"MainMenu", {"Shop_Btn"}, "Shop_Panel", "Close"},
      {"MainMenu", {"Shop_Btn", "BoardCard_1"}, "ShowBoard_OnPanel", "Close"},
      {"MainMenu", {"RateUs_Btn"}, "RateUs_panel", "Close"},
      {"MainMenu", {"Share_Btn"}, "ShareUs_Panel", "Close"},
      {"MainMenu", {"Share_Btn", "ShareVia_Btn"}, "ShareVia_Panel", "Close"},
      {"MainMenu", {"Share_Btn", "MoreGames_Btn"}, "MoreGames_Panel", "Close"},
      {"MainMenu", {"Share_Btn", "Review_Btn"}, "StoreReview_Card", "NotNow_Btn"},
      // The ways into a match.
      {"MainMenu", {"Play_Btn", "Offline_Btn"}, "OfflinePlayerSelectionPanel", "Close"},
      {"MainMenu", {"Play_Btn", "Online_Btn"}, "Check_Coins_Panel", "Close"},
      {"MainMenu", {"Play_Btn", "Computer_Btn"}, "Check_Coins_Panel_Computer", "Close"},
      {"MainMenu",
       {"Play_Btn", "Computer_Btn", "playBtn_Computer"},
       "ComputerSelectionModePanel",
       "Close"},
      {"MainMenu", {"Play_Btn", "Tournament_Btn"}, "TournamentModePanel", "Close"},
      {"MainMenu", {"Play_Btn", "Friends_Btn"}, "FriendsPanel", "Close"},
      {"MainMenu", {"Play_Btn", "Friends_Btn", "HostRoom_Btn"}, "HostPanel", "Close"},
      {"MainMenu", {"Play_Btn", "Friends_Btn", "JoinRoom_Btn"}, "JoinPanel", "Close"},
      {"MainMenu",
       {"Play_Btn", "Computer_Btn", "playBtn_Computer", "Basic_Btn"},
       "RuleAcknowledgement_Computerpanel",
       "Close"},
      {"MainMenu",
       {"Play_Btn", "Tournament_Btn", "LiveTour_Btn"},
       "PlayerSelection_Tournament",
       "Close"},
      {"MainMenu",
       {"Play_Btn", "Tournament_Btn", "LiveTour_Btn", "Players_4"},
       "CitiesPanel",
       "Back_Btn"},
      {"MainMenu",
       {"Play_Btn", "Tournament_Btn", "LiveTour_Btn", "Players_4", "London"},
       "Check_Coins_Panel_Tournament",
       "Close"},
      // Panels without a closing button keep the key from what lies beneath.
      {"MainMenu",
       {"Play_Btn", "Online_Btn", "playBtn"},
       "RuleAcknowledgement_onlinepanel",
       nullptr},
      {"MainMenu", {"ProfilePic_In_MainMenu", "Login_Btn"}, "FB_Panel", nullptr},
      // A match's panels.
      {"OffLine_GP", {"PauseButton"}, "Quit_panel", "CloseMark"},
      {"OffLine_GP", {"ProfileButton"}, "ProfilePanel", "Close"},
      {"Online_GP", {"EmojiButton"}, "EmojoChat_Panel", "Close"},
      {"Online_GP", {"EmojiButton", "PauseButton"}, "Quit_panel", "CloseMark"},
      {"OffLine_GP", {"show:WinnerPanel"}, "WinnerPanel", nullptr},
      // A tournament's bracket and its record panels.
      {"Tournament_Menu", {"Entrant_1"}, "panel_1", "Close"},
  };
  return cases;
}

TEST(EscapeOnPanels, EscapeAndButtonBCloseEachPanelAsItsOwnCloseButtonDoes) {
  for (const EscapeCase& c : escape_cases()) {
    std::string path;
    for (const std::string& s : c.open) path += s + " > ";
    SCOPED_TRACE(std::string(c.screen) + ": " + path + c.panel);

    // What the panel's own button leaves, or with no such button what lies open now.
    std::string wanted;
    {
      EscapeStage g(c);
      ASSERT_TRUE(g.open(c)) << c.panel << " did not open";
      if (c.closer) {
        GameObject* closer = g.object(c.panel).find_child(c.closer);
        ASSERT_NE(closer, nullptr) << c.panel << " has no " << c.closer;
        g.app->tap(*closer);
        g.settle(1.5);
        ASSERT_FALSE(g.shown(c.panel)) << "its " << c.closer << " leaves it open";
      }
      wanted = escape_case_view(*g.app);
    }
    for (bool pad : {false, true}) {
      EscapeStage g(c);
      ASSERT_TRUE(g.open(c));
      if (pad)
        keys::press_pad(*g.app, g.pointer, g.focus, keys::PadButton::B);
      else
        keys::press_key(*g.app, g.pointer, g.focus, keys::Key::Escape);
      g.settle(1.5);
      EXPECT_EQ(g.shown(c.panel), c.closer == nullptr) << (pad ? "B" : "Escape");
      EXPECT_EQ(escape_case_view(*g.app), wanted) << (pad ? "B" : "Escape");
    }
  }
}

}  // namespace
}  // namespace pawnrise::testing
