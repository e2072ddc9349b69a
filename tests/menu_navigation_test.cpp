#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/wallet.h"
#include "menu_fixture.h"
#include "platform/device.h"
#include "platform/store_review.h"
#include "services/ads_manager.h"

namespace pawnrise::menu_test {
namespace {

using frontend::LevelManager;

// The menu as a match hands back to it: the splash ran long ago, the player has a name.
MenuGame menu_after(const std::string& start_game, int is_login, bool network = true) {
  MenuGame g;
  g.app->device().override_network(network);
  g.prefs().set_text(keys::StartGame, start_game);
  g.prefs().set_int(keys::isLogin, is_login);
  g.prefs().set_text(keys::Rule, "Master");
  g.screen("MainMenu");
  return g;
}

TEST(MenuNavigation, EachStartGameValueOpensThePanelThePlayerCameBackTo) {
  struct Case {
    const char* start_game;
    int is_login;
    bool network;
    const char* panel;  // shown after the start, or empty for the bare menu
    int bottom_banner;  // 1 or 0; -1 where the mode's own entry decides
  };
  const Case cases[] = {
      {"nothing", 0, true, "FB_Panel", 1},
      {"nothing", 0, false, "FB_Panel", 1},
      {"nothing", 1, true, "", 0},
      {"OfflineGame", 0, true, "OfflinePlayerSelectionPanel", 1},
      {"Tournament", 1, true, "PlayerSelection_Tournament", 0},
      {"computer", 0, true, "", -1},
      {"OnlineGame_Restart", 0, true, "", -1},
      {"somewhere", 1, true, "", 0},
  };
  const std::vector<std::string> panels = {"FB_Panel", "OfflinePlayerSelectionPanel",
                                           "PlayerSelection_Tournament", "loadingPanel",
                                           "ExitPanel_MainMenu"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start_game) + " isLogin " + std::to_string(c.is_login) +
                 (c.network ? " online" : " offline"));
    MenuGame g = menu_after(c.start_game, c.is_login, c.network);
    for (const std::string& p : panels) EXPECT_EQ(g.shown(p), p == c.panel) << p;
    const bool bottom = AdsManager2022::instance()->adaptive_position() == "BOTTOM";
    if (c.bottom_banner >= 0) {
      EXPECT_EQ(bottom, c.bottom_banner == 1);
    }
    if (std::string(c.panel) == "FB_Panel") {
      EXPECT_EQ(g.menu().FBLogin_Btn->need<Button>().interactable, c.network);
    }
    EXPECT_EQ(g.prefs().get_text(keys::Rule), "Classic");
    EXPECT_EQ(g.prefs().get_float(keys::Coins), game::kStartingBalance);
  }
}

TEST(MenuNavigation, NothingOnThePlayButtonTurnsOrSquashesAsTheMenuWaits) {
  // A turning ring or a tumbling die on the one button to press reads as a wait; a picture that
  // stays upright and whole is also drawn crisp.
  MenuGame g = menu_after("nothing", 1);
  g.wait(3);
  std::vector<const GameObject*> todo{&g.object("Play_Btn")};
  int seen = 0;
  while (!todo.empty()) {
    const GameObject* o = todo.back();
    todo.pop_back();
    ++seen;
    const Transform& t = o->transform();
    EXPECT_EQ(t.rotation, 0) << o->name();
    EXPECT_EQ(t.sx, 1) << o->name();
    EXPECT_EQ(t.sy, 1) << o->name();
    for (const auto& c : o->children()) todo.push_back(c.get());
  }
  EXPECT_GT(seen, 2);
}

TEST(MenuNavigation, ABalanceChangedElsewhereShowsInAllNineCoinTextsOnTheNextFrame) {
  MenuGame g = menu_after("nothing", 1);
  LevelManager& lm = g.menu();
  g.prefs().set_float(keys::Coins, 51000);
  g.frame();
  for (const ObjRef* t : {&lm.textCoins, &lm.TextCoinsMenu, &lm.TextCoinsShop, &lm.coinbundleText,
                          &lm.cityCoinText, &lm.onlineCoinCheckText, &lm.offlineCoinCheckText,
                          &lm.ComputerCoinCheckText, &lm.tournamentCoinCheckText})
    EXPECT_EQ(g.text(*t), "51000") << (*t)->name();
}

TEST(MenuNavigation, TheBackKeyUsesAShownBackButtonElseTheQuitButtonElseNothing) {
  MenuGame g = menu_after("nothing", 1);
  g.back();  // only the menu's exit button is shown: it asks to quit
  EXPECT_TRUE(g.shown("ExitPanel_MainMenu"));
  g.back();  // the exit panel's close button answers now
  EXPECT_FALSE(g.shown("ExitPanel_MainMenu"));

  g.tap("Settings_Btn");
  ASSERT_TRUE(g.shown("SettingPanel_MainMenu"));
  g.wait(AdsManager2022::kInterstitialLasts);  // the key belongs to the advertisement meanwhile
  g.back();
  EXPECT_FALSE(g.shown("SettingPanel_MainMenu"));
  EXPECT_FALSE(g.shown("ExitPanel_MainMenu"));

  g.object("ExitBtn").set_active(false);
  g.back();
  EXPECT_FALSE(g.shown("ExitPanel_MainMenu"));
  EXPECT_FALSE(g.app->device().quit_requested());
}

// Every panel of the menu, open alone over the bare menu: Back closes it through its own close
// button, or does nothing when it has none, and never reaches the exit panel beneath.
TEST(MenuNavigation, TheBackKeyClosesThePanelOnTopAndNeverReachesTheExitPanelBeneathIt) {
  std::vector<std::string> panels;
  {
    MenuGame g = menu_after("nothing", 1);
    for (const auto& c : g.object("Canvas").children()) {
      const Image* img = c->get<Image>();
      if (img && img->blocks_taps && c->transform().width >= 1080 && c->transform().height >= 1920)
        panels.push_back(c->name());
    }
  }
  ASSERT_GE(panels.size(), 20u);
  for (const std::string& name : panels) {
    SCOPED_TRACE(name);
    MenuGame g = menu_after("nothing", 1);
    GameObject& panel = g.object(name);
    if (name == "StoreReview_Card") {
      // The card follows the store's prompt: it shows while a launched review flow is open.
      StoreReview& store = g.app->device().store_review();
      auto request = store.request_review_flow();
      store.tick();
      ASSERT_TRUE(request->info);
      store.launch_review_flow(*request->info);
    } else {
      panel.set_active(true);
    }
    g.frame();
    ASSERT_TRUE(g.shown(name));
    bool closes = false;
    std::vector<GameObject*> stack{&panel};
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      if (!o->active_self()) continue;
      if (o->tag() == "BackButton" && o->get<Button>()) closes = true;
      for (const auto& c : o->children()) stack.push_back(c.get());
    }
    g.back();
    if (name == "ExitPanel_MainMenu") {
      EXPECT_FALSE(g.shown(name));
      continue;
    }
    EXPECT_FALSE(g.shown("ExitPanel_MainMenu"));
    EXPECT_FALSE(g.app->device().quit_requested());
    EXPECT_EQ(g.shown(name), !closes);
  }
}

// Panels opened one over another close from the top; a panel without a close button (the rule
// panel after the fee is paid) keeps the key, and so does the cover over it.
TEST(MenuNavigation, TheBackKeyClosesStackedPanelsFromTheTopAndStopsAtOneWithoutAClose) {
  MenuGame g = menu_after("nothing", 1);
  g.tap("Settings_Btn");
  g.wait(AdsManager2022::kInterstitialLasts);
  g.tap_in("SettingPanel_MainMenu", "Privacy_Btn");
  ASSERT_TRUE(g.shown("PrivacyPolicy_Panel"));
  g.wait(AdsManager2022::kInterstitialLasts);
  g.back();
  EXPECT_FALSE(g.shown("PrivacyPolicy_Panel"));
  EXPECT_TRUE(g.shown("SettingPanel_MainMenu"));
  g.back();
  EXPECT_FALSE(g.shown("SettingPanel_MainMenu"));
  EXPECT_FALSE(g.shown("ExitPanel_MainMenu"));

  g.prefs().set_float(keys::Coins, 800);
  g.menu().Online_1V1_Players();
  g.menu().Play_1V1_GameScene();
  ASSERT_TRUE(g.shown("RuleAcknowledgement_onlinepanel"));
  ASSERT_TRUE(g.shown("Show_Intenstitial_Ads_Panel"));
  g.back();  // under the cover that follows the fee
  EXPECT_FALSE(g.shown("ExitPanel_MainMenu"));
  g.wait(AdsManager2022::kInterstitialLasts + 1.5);
  ASSERT_FALSE(g.shown("Show_Intenstitial_Ads_Panel"));
  g.back();
  EXPECT_TRUE(g.shown("RuleAcknowledgement_onlinepanel"));
  EXPECT_FALSE(g.shown("ExitPanel_MainMenu"));
  EXPECT_EQ(game::balance(*g.app), 300);
  g.tap_in("RuleAcknowledgement_onlinepanel", "Play_Btn");
  EXPECT_TRUE(g.shown("Connecting_Panel"));
  g.back();  // the search panel's close only hides it
  EXPECT_FALSE(g.shown("Connecting_Panel"));
  EXPECT_FALSE(g.shown("ExitPanel_MainMenu"));
}

TEST(MenuNavigation, PlainButtonsShowAnAdvertisementOnEverySecondRequest) {
  MenuGame g = menu_after("nothing", 1);
  for (int i = 0; i < 2; ++i) {
    g.tap("Settings_Btn");
    g.tap_in("SettingPanel_MainMenu", "Close");
  }
  EXPECT_EQ(g.count("ads", "interstitial"), 1);
  EXPECT_EQ(g.count("events", "A_SettingPanel"), 2);
}

TEST(MenuNavigation, TheSecondModeButtonWaitsOnlyWhileAPendingTournamentOpenedTheApp) {
  struct Case {
    const char* status;
    bool opened_from_notification;
    bool interactable;
  };
  for (const Case& c : {Case{"Clear", false, true}, Case{"Clear", true, true},
                        Case{"Send", false, true}, Case{"Send", true, false}}) {
    SCOPED_TRACE(std::string(c.status) + (c.opened_from_notification ? " opened" : ""));
    MenuGame g = menu_after("nothing", 1);
    g.prefs().set_text(keys::NotificationStatus, c.status);
    g.prefs().set_int(keys::IsTournamentPause, 1);  // stay on the menu when the app comes back
    if (c.opened_from_notification) {
      g.app->device().post({"Round ready", "Your next match is ready", "", "", 0, ""});
      g.frame();
      ASSERT_TRUE(g.app->device().open_notification(0));
    }
    g.tap("Play_Btn");
    EXPECT_FALSE(g.shown("Play_Btn"));
    ASSERT_TRUE(g.shown("PlayButtons"));
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(g.menu().PlayButtons->child(i)->need<Button>().interactable,
                i != 1 || c.interactable)
          << i;
  }
}

TEST(MenuNavigation, TheRatingAndShareButtonsOpenTheirPanels) {
  for (auto [button, panel] :
       {std::pair{"RateUs_Btn", "RateUs_panel"}, std::pair{"Share_Btn", "ShareUs_Panel"}}) {
    MenuGame g = menu_after("nothing", 1);
    g.tap(button);
    EXPECT_TRUE(g.shown(panel)) << button;
    EXPECT_EQ(g.count("toasts", "Coming soon"), 0) << button;
  }
}

}  // namespace
}  // namespace pawnrise::menu_test
