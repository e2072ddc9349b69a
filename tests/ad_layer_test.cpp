/*
 * Tests the ad layer inside a running App, stepping time by hand and checking three records: the
 * layer's own state, the lines it writes to the "ads" journal and its entries under "events".
 * Reading the ads log empties it, so each check covers the lines since the one before, while the
 * journal's counts keep running totals. The last test launches an App of its own for each case and
 * leaves the fixture aside.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/keys.h"
#include "platform/app.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "services/ads_manager.h"

namespace pawnrise {
namespace {

using Lines = std::vector<std::string>;

// app must stay declared ahead of ads: members are initialised in order, and instance() is
// dereferenced here without a check, so the App has to exist first.
struct AdLayer : ::testing::Test {
  App app;
  AdsManager2022& ads = *AdsManager2022::instance();

  void SetUp() override { app.frame(1.0 / 60); }
  Lines ads_log() { return app.journal().take("ads"); }
  int events(const std::string& name) { return app.journal().count("events", name); }
};

TEST_F(AdLayer, LivesOnOneRootAcrossScreensWithEveryAdLoadedAhead) {
  static ScreenRegistrar screen("AdLayerTestScreen", [](App& a) { a.create_root("Board"); });
  ASSERT_TRUE(app.load_screen_now("AdLayerTestScreen"));
  // The reference was bound before the screen change; an equal pointer now means that the layer
  // outlived the change.
  EXPECT_EQ(AdsManager2022::instance(), &ads);
  EXPECT_EQ(ads.object().name(), "AdsManager2022");
  for (const char* placement : {"Splash", "Buttons", "Dialogues"})
    for (int unit = 1; unit <= 3; ++unit)
      EXPECT_EQ(
          events("A_Request_Interstitial_" + std::string(placement) + "_" + std::to_string(unit)),
          1)
          << placement << unit;
  EXPECT_EQ(events("A_Request_And_LoadRewarded_Ad"), 1);
  EXPECT_TRUE(ads.rewarded_loaded());
  EXPECT_EQ(ads_log(), Lines{});
}

// The two alternating placements: a plain call shows on every second request, a set flag forces
// one. The flags are set through the controller's description, as screens and scripts do.
TEST_F(AdLayer, AlternatingPlacementsShowOnEverySecondCallOrWhenTheFlagIsSet) {
  struct Case {
    const char* op;
    const char* flag;
    const char* placement;
  };
  for (const Case& c :
       {Case{"Call_Interstitial_Buttons_All", "interstitial_button", "buttons"},
        Case{"Call_Interstitial_Dialogues_All", "interstitial_Gameplay", "dialogues"}}) {
    SCOPED_TRACE(c.op);
    // Looked up by its own name, as the flag of the dialogues placement is called
    // interstitial_Gameplay and does not follow the name of its op.
    const FieldInfo& flag = *ads.class_info().field(c.flag);
    const std::string line = std::string("ad interstitial ") + c.placement;
    // The flag starts out false: the first call only sets it, the second finds it set, shows the
    // ad and clears it.
    ASSERT_TRUE(ads.call_op(c.op));
    EXPECT_EQ(format_value(flag.get(ads)), "true");
    EXPECT_EQ(ads_log(), Lines{});
    ASSERT_TRUE(ads.call_op(c.op));
    EXPECT_EQ(format_value(flag.get(ads)), "false");
    EXPECT_EQ(ads_log(), Lines{line});
    EXPECT_EQ(ads.interstitial_placement(), c.placement);
    // An ad left open would make the layer turn down the next call, so each one is closed before
    // going on.
    ads.CloseInterstitial();

    flag.set(ads, Value(true));
    ads.call_op(c.op);
    EXPECT_EQ(ads_log(), Lines{line});
    ads.CloseInterstitial();
  }
  // Each placement was called three times but showed twice: the event counts the ads shown, not
  // the calls.
  EXPECT_EQ(events("A_Call_Interstitial_Buttons"), 2);
  EXPECT_EQ(events("A_Call_Interstitial_Dialogues"), 2);
  // The splash placement has no flag: each call shows one.
  ads.Call_Interstitial_Splash_All();
  EXPECT_EQ(ads_log(), Lines{"ad interstitial splash"});
  EXPECT_EQ(app.journal().count("ads", "interstitial"), 5);
}

TEST_F(AdLayer, AnInterstitialRunsOnRealTimeAndItsUnitLoadsAgainWhenItCloses) {
  // A time scale of 0 stands for a paused game; the ad must still run to its end.
  app.set_time_scale(0);
  ads.Call_Interstitial_Splash_All();
  ASSERT_TRUE(ads.interstitial_showing());
  EXPECT_FALSE(ads.interstitial_close_shown());
  app.run_for(1.05);
  EXPECT_TRUE(ads.interstitial_close_shown());
  ads.Call_Interstitial_Splash_All();  // one full-screen ad at a time
  ads.ShowRewardedAd();
  // Three calls, one line: the second splash call and the rewarded video were dropped, not queued.
  EXPECT_EQ(ads_log(), Lines{"ad interstitial splash"});
  EXPECT_EQ(events("A_Request_Interstitial_Splash_1"), 1);
  app.run_for(2.0);
  EXPECT_FALSE(ads.interstitial_showing());
  EXPECT_EQ(events("A_Request_Interstitial_Splash_1"), 2);

  // Closed early by its button, it is gone at once and does not close a later one.
  ads.Call_Interstitial_Splash_All();
  app.run_for(1.5);
  ads.CloseInterstitial();
  EXPECT_FALSE(ads.interstitial_showing());
  ads.Call_Interstitial_Splash_All();
  app.run_for(2.0);
  // The first ad was closed after 1.5 s, so its own end, at 3.05 s at the latest, would have come
  // no later than 1.55 s into this one. Still showing at 2.0 s means that the old timer did not
  // close it.
  EXPECT_TRUE(ads.interstitial_showing());
  app.run_for(1.05);
  EXPECT_FALSE(ads.interstitial_showing());
}

// Each kind has one position, which is empty while no banner of that kind is up. A second call of
// a kind moves its banner and logs no removal; a Destroy call logs a removal only for a banner
// that was there.
TEST_F(AdLayer, EachBannerKindReplacesOnlyItsOwnKind) {
  ads.Call_Banner_All("TOP");
  ads.Call_Rectangle_All("BOTTOM");
  ads.Call_Adaptive_All("TOP");
  ads.Call_Adaptive_All("BOTTOM");
  EXPECT_EQ(ads.banner_position(), "TOP");
  EXPECT_EQ(ads.rectangle_position(), "BOTTOM");
  EXPECT_EQ(ads.adaptive_position(), "BOTTOM");
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(ads_log(), (Lines{"ad banner standard TOP", "ad banner rectangle BOTTOM",
                              "ad banner adaptive TOP", "ad banner adaptive BOTTOM"}));
  EXPECT_EQ(events("A_Call_Adaptive"), 2);
  EXPECT_EQ(events("A_Call_Banner"), 1);
  EXPECT_EQ(events("A_Call_Rectangle"), 1);
  EXPECT_EQ(app.journal().count("ads", "adaptive"), 2);

  ads.Destroy_Banners_All();
  EXPECT_EQ(ads.banner_position(), "");
  EXPECT_EQ(ads.adaptive_position(), "BOTTOM");
  ads.Destroy_Adaptive_All();
  ads.Destroy_Adaptive_All();  // nothing left to take down
  EXPECT_EQ(ads.rectangle_position(), "BOTTOM");
  ads.Call_Banner_All("BOTTOM");
  // Despite the near-identical name this takes down the rectangle as well, which
  // Destroy_Banners_All left in place above.
  ads.Destroy_All_Banners();
  EXPECT_EQ(ads.banner_position() + ads.rectangle_position() + ads.adaptive_position(), "");
  EXPECT_EQ(ads_log(),
            (Lines{"ad remove standard", "ad remove adaptive", "ad banner standard BOTTOM",
                   "ad remove standard", "ad remove rectangle"}));
}

TEST_F(AdLayer, ARewardedVideoReportsAfterFiveRealSecondsEvenWithTheGamePaused) {
  GameObject& shop = app.create_root("Shop");
  Lines heard;
  // As the game's handler does: each report asks for the next video.
  ads.set_reward_listener(shop, {[&] {
                                   heard.push_back("earned");
                                   ads.request_rewarded();
                                 },
                                 [&] {
                                   heard.push_back("closed");
                                   ads.request_rewarded();
                                 }});
  app.set_time_scale(0);
  for (int video = 1; video <= 2; ++video) {
    SCOPED_TRACE(video);
    ads.call_op("ShowRewardedAd");
    ads.ShowRewardedAd();  // already playing
    EXPECT_TRUE(ads.rewarded_showing());
    EXPECT_FALSE(ads.rewarded_loaded());
    // 4.9 s falls short of the end and the next 0.2 s carries past it, to 5.1 s. Before video 2
    // ends the list therefore holds only the two reports of video 1.
    app.run_for(4.9);
    EXPECT_EQ(heard.size(), 2u * (video - 1));
    app.run_for(0.2);
    EXPECT_FALSE(ads.rewarded_showing());
    EXPECT_TRUE(ads.rewarded_loaded());
  }
  EXPECT_EQ(heard, (Lines{"earned", "closed", "earned", "closed"}));
  EXPECT_EQ(events("A_Show_Rewarded_Ad"), 2);
  // One request at launch and two for each of the two videos, since both reports ask for the next
  // one: 1 + 2 * 2 = 5.
  EXPECT_EQ(events("A_Request_And_LoadRewarded_Ad"), 5);
  EXPECT_EQ(ads_log(), (Lines{"ad rewarded", "ad reward earned", "ad reward closed", "ad rewarded",
                              "ad reward earned", "ad reward closed"}));

  // Closed before its end: no reward, only the close, and the next video loads.
  ads.ShowRewardedAd();
  ads.CloseRewarded();  // its close button is not up yet
  EXPECT_TRUE(ads.rewarded_showing());
  app.run_for(AdsManager2022::kCloseButtonAfter + 0.1);
  ads.call_op("CloseRewarded");
  EXPECT_FALSE(ads.rewarded_showing());
  EXPECT_TRUE(ads.rewarded_loaded());
  // Runs on for a full video's length to show that no late reward follows the early close.
  app.run_for(AdsManager2022::kRewardedLasts);
  EXPECT_EQ(heard.size(), 5u);
  EXPECT_EQ(heard.back(), "closed");
  EXPECT_EQ(ads_log(), (Lines{"ad rewarded", "ad reward closed"}));

  // The listener's screen is gone: the video still plays, nobody is called, and the layer loads
  // the next video itself.
  app.destroy(shop);
  ads.ShowRewardedAd();
  app.run_for(5.1);
  EXPECT_EQ(heard.size(), 5u);
  // The loop earned two and this video one; the journal records the reward even with nobody left
  // to hear it, and the early close added none.
  EXPECT_EQ(app.journal().count("ads", "earned"), 3);
  EXPECT_TRUE(ads.rewarded_loaded());
}

// The Back key on a screen laid out from a list of buttons: tag, shown, interactable.
TEST_F(AdLayer, TheBackKeyClicksTheTopmostShownBackButtonElseTheQuitButton) {
  struct ButtonSetup {
    const char* tag;
    bool shown = true;
    bool interactable = true;
    bool has_button = true;
  };
  struct Case {
    const char* name;
    std::vector<ButtonSetup> buttons;
    int clicked;  // index into buttons, -1 for none
  };
  const std::vector<Case> cases = {
      {"a back button wins over quit, even when not interactable",
       {{"QuitButton"}, {"BackButton", true, false}},
       1},
      {"the last of two back buttons is on top", {{"BackButton"}, {"BackButton"}}, 1},
      {"a hidden back button leaves it to quit", {{"BackButton", false}, {"QuitButton"}}, 1},
      {"a tagged object without a button is passed over",
       {{"QuitButton"}, {"BackButton", true, true, false}},
       0},
      {"neither shown: nothing", {{"BackButton", false}, {"QuitButton", false}}, -1},
      {"untagged buttons are never clicked", {{""}}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& screen = app.create_root("Panel");
    // Sized before any handler is made: the handlers keep a reference to the vector and a copy of
    // their own index, and run after the loop that builds them has ended.
    std::vector<int> clicks(c.buttons.size(), 0);
    for (std::size_t i = 0; i < c.buttons.size(); ++i) {
      const ButtonSetup& s = c.buttons[i];
      GameObject& o = screen.add_child("Button" + std::to_string(i));
      o.set_tag(s.tag);
      if (s.has_button) {
        Button& b = o.add<Button>();
        b.interactable = s.interactable;
        b.on_click.push_back([&clicks, i] { ++clicks[i]; });
      }
      o.set_active(s.shown);
    }
    app.frame(1.0 / 60);  // no key, no click
    app.press_back();
    app.frame(1.0 / 60);
    app.frame(1.0 / 60);  // once per press
    for (std::size_t i = 0; i < clicks.size(); ++i)
      EXPECT_EQ(clicks[i], static_cast<int>(i) == c.clicked ? 1 : 0) << "button " << i;
    // The panel goes before the next case is built, otherwise its tagged buttons would still
    // compete for the key.
    app.destroy(screen);
    app.frame(1.0 / 60);
  }
}

TEST_F(AdLayer, OverAFullScreenAdTheBackKeyBelongsToTheAd) {
  GameObject& close = app.create_root("Close");
  close.set_tag("BackButton");
  int clicks = 0;
  close.add<Button>().on_click.push_back([&] { ++clicks; });
  ads.Call_Interstitial_Splash_All();
  app.press_back();
  app.frame(1.0 / 60);  // before its close button: the key does nothing
  EXPECT_TRUE(ads.interstitial_showing());
  app.run_for(1.0);
  app.press_back();
  app.frame(1.0 / 60);
  EXPECT_FALSE(ads.interstitial_showing());
  // The press that closed the ad was spent on it and did not reach the button below.
  EXPECT_EQ(clicks, 0);
  app.press_back();
  app.frame(1.0 / 60);
  EXPECT_EQ(clicks, 1);
}

TEST(AdLayerForeground,
     ComingBackFromATournamentNotificationTakesDownBannersAndOpensTheTournament) {
  // The tournament screen may not be part of this build; a bare one stands in then.
  if (!ScreenRegistry::find("Tournament_Menu"))
    ScreenRegistry::add("Tournament_Menu", [](App& a) { a.create_root("Tournament"); });
  struct Case {
    bool from_notification;
    int pause;
    bool goes;
  };
  for (const Case& c : {Case{true, 0, true}, Case{true, 1, false}, Case{false, 0, false}}) {
    SCOPED_TRACE(testing::Message() << c.from_notification << " pause " << c.pause);
    App run;  // each case is its own launch of the game
    AdsManager2022& layer = *AdsManager2022::instance();
    run.prefs().set_int(keys::IsTournamentPause, c.pause);
    layer.Call_Banner_All("BOTTOM");
    layer.Call_Rectangle_All("TOP");
    layer.Call_Adaptive_All("BOTTOM");
    Device& device = run.device();
    if (c.from_notification) {
      // The title and channel are not the tournament's own: the return asks only whether a
      // notification was opened, not which one.
      device.post({"Tournament", "Your next match is ready", "", "", 0, "tournament"});
      // The delay is 0, so after one frame the notification is up and can be opened as number 0.
      run.frame(1.0 / 60);
      ASSERT_TRUE(device.open_notification(0));
    } else {
      device.come_to_foreground();
    }
    // The load is only requested at this point; the screen changes in the frame run below.
    EXPECT_EQ(run.pending_screen(), c.goes ? "Tournament_Menu" : "");
    const std::string banners =
        layer.banner_position() + layer.rectangle_position() + layer.adaptive_position();
    EXPECT_EQ(banners, c.goes ? "" : "BOTTOMTOPBOTTOM");
    run.frame(1.0 / 60);
    EXPECT_EQ(run.current_screen() == "Tournament_Menu", c.goes);
  }
}

}  // namespace
}  // namespace pawnrise
