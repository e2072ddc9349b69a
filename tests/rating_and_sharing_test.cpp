// The menu's rating panel, feedback mail, sharing and the store's review prompt, as a player
// meets them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/in_app_review_controller.h"
#include "game/outside_links.h"
#include "menu_fixture.h"
#include "platform/device.h"
#include "services/ads_manager.h"

namespace pawnrise::menu_test {
namespace {

using frontend::LevelManager;

// The network state and the prefs are set before the menu opens, so its start already runs with
// them.
MenuGame bare_menu(bool network = true) {
  MenuGame g;
  g.app->device().override_network(network);
  g.prefs().set_text(keys::StartGame, "nothing");
  g.prefs().set_int(keys::isLogin, 1);
  g.screen("MainMenu");
  return g;
}

// Stars 1 to 5, then Like and Dislike, as the panel shows them.
std::string panel_state(MenuGame& g) {
  // Reads each object's own active flag, not whether it can be seen, so it also works while the
  // rating panel is closed. Three stars with Dislike read "1110001".
  LevelManager& lm = g.menu();
  std::string s;
  for (const ObjRef* o : {&lm.RateStar1, &lm.RateStar2, &lm.RateStar3, &lm.RateStar4, &lm.RateStar5,
                          &lm.Likebtn, &lm.Dislikebtn})
    s += (*o)->active_self() ? '1' : '0';
  return s;
}

// A value of n lights the first n stars. Values 1 to 3 show Dislike and 4 or 5 show Like, never
// both.
TEST(RatingPanel, TheSliderLightsStarsAndPicksLikeOrDislike) {
  struct Case {
    float value;
    const char* state;  // stars 1..5, Like, Dislike
  };
  const Case cases[] = {
      {1, "1000001"}, {2, "1100001"}, {3, "1110001"}, {4, "1111010"}, {5, "1111110"}};
  MenuGame g = bare_menu();
  // Without this wait the animation begun by the menu's start would still be changing the same
  // stars and the slider.
  g.wait(3);  // past the star animation
  Slider& slider = g.menu().RateSlider->need<Slider>();
  // A slider calls no handler when it is set to the value it already has, so a case that began on
  // its own value would test nothing.
  for (const Case& c : cases) {
    // From the other end each time, so every value is a change.
    slider.set_value(c.value == 5 ? 1 : 5);
    slider.set_value(c.value);
    EXPECT_EQ(panel_state(g), c.state) << "slider at " << c.value;
  }
}

TEST(RatingPanel, EveryMenuStartPlaysTheStarsInGameTimeAndEndsOnOneStar) {
  MenuGame g = bare_menu();
  // Moves the slider off 1 without running its handler, so the stars stay untouched and the return
  // to 1 at the end is a real change.
  g.menu().RateSlider->need<Slider>().set_value_without_notify(4);
  g.menu().RateUsPanelActive();
  struct Step {
    double after;  // seconds of game time since the animation began
    const char* state;
  };
  // Each sample lies between two changes: the stars light one at a time from about 2.0 s to 2.4 s,
  // and between 2.75 s and 2.90 s the panel falls back to one star and Dislike. Until then Like is
  // shown, even with no star lit.
  const Step steps[] = {{1.95, "0000010"}, {2.05, "1000010"}, {2.15, "1100010"}, {2.25, "1110010"},
                        {2.35, "1111010"}, {2.45, "1111110"}, {2.75, "1111110"}, {2.90, "1000001"}};
  double waited = 0;
  for (const Step& s : steps) {
    // The times count from the start of the animation, so only the difference is waited: from 1.95
    // to 2.05 that is 0.1 s.
    g.wait(s.after - waited);
    waited = s.after;
    EXPECT_EQ(panel_state(g), s.state) << "at " << s.after << " s";
  }
  EXPECT_EQ(g.menu().RateSlider->need<Slider>().value, 1);

  // Paused game time holds the animation where it is.
  g.menu().RateUsPanelActive();
  g.app->set_time_scale(0);
  // Five seconds of frames would outlast the whole animation if it did not follow game time.
  g.wait(5);
  EXPECT_EQ(panel_state(g), "0000010");
}

TEST(RatingPanel, OpensOnlyWithANetworkAndClosesWithItsBanner) {
  MenuGame offline = bare_menu(false);
  // Without a network the tap gives a toast and nothing else; the event is counted only when the
  // panel really opens.
  offline.tap("RateUs_Btn");
  EXPECT_FALSE(offline.shown("RateUs_panel"));
  EXPECT_EQ(offline.count("toasts", "Check Internet Connection"), 1);
  EXPECT_EQ(offline.count("events", "A_RateUs"), 0);

  MenuGame g = bare_menu();
  g.tap("RateUs_Btn");
  EXPECT_TRUE(g.shown("RateUs_panel"));
  EXPECT_EQ(AdsManager2022::instance()->adaptive_position(), "BOTTOM");
  EXPECT_EQ(g.count("events", "A_RateUs"), 1);
  g.back();
  EXPECT_FALSE(g.shown("RateUs_panel"));
  EXPECT_EQ(AdsManager2022::instance()->adaptive_position(), "");
}

TEST(RatingPanel, LikeOpensTheStorePageAndDislikeTheFeedbackMail) {
  MenuGame g = bare_menu();
  g.tap("RateUs_Btn");
  // The animation ends by putting the slider back to 1, which would hide Like again if it were
  // still running.
  g.wait(3);
  g.journal().take("links");
  // Only one of the two buttons is shown at a time, so the slider has to pick the button before it
  // can be tapped.
  g.menu().RateSlider->need<Slider>().set_value(5);
  g.tap("Likebtn");
  g.menu().RateSlider->need<Slider>().set_value(2);
  g.tap("Dislikebtn");
  EXPECT_EQ(g.journal().take("links"),
            (std::vector<std::string>{
                "link https://play.google.com/store/apps/details?id=com.pawnrise.ludo",
                "link mailto:feedback@pawnrise.example.org?subject=Pawnrise%20Feedback&body=Detail"
                "%20of%20feedback%20Here"}));
}

// In a mailto link a plus is a plain plus, so spaces must become %20 to reach the mail program as
// spaces. Letters and the signs - _ . * stay as they are, and other bytes turn into a percent sign
// and two capital hex digits.
TEST(MailLinks, TextIsEscapedAsAFormWithSpacesAsPercentTwenty) {
  struct Case {
    const char* text;
    const char* escaped;
  };
  const Case cases[] = {
      {"Pawnrise Feedback", "Pawnrise%20Feedback"},
      {"Detail of feedback Here", "Detail%20of%20feedback%20Here"},
      {"a+b", "a%2Bb"},            // a plus typed by the player stays a plus
      {"x&y=z?", "x%26y%3Dz%3F"},  // nothing ends the subject early
      {"100%", "100%25"},
      {"caf\xc3\xa9", "caf%C3%A9"},  // UTF-8 bytes one by one
      {"line\nbreak", "line%0Abreak"},
      {"a-b_c.d*e", "a-b_c.d*e"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LevelManager::MyEscapeURL(c.text), c.escaped) << c.text;
}

TEST(Sharing, TheStoreLinkIsSharedAfterTheFrameEndsThroughOurChooser) {
  MenuGame g = bare_menu();
  g.tap("Share_Btn");
  ASSERT_TRUE(g.shown("ShareUs_Panel"));
  g.journal().take("links");
  // Called directly, with no frame before the next checks, so the state before the frame ends can
  // be seen.
  g.menu().ShareButton();
  // The body is the link at once; the sheet only after the end of the frame.
  EXPECT_EQ(g.menu().body, links::store_details_link());
  EXPECT_FALSE(g.app->device().share_requested());
  g.frame();
  EXPECT_EQ(g.journal().take("links"),
            std::vector<std::string>{"share subject \"Pawnrise\" body \"" +
                                     links::store_details_link() + "\""});
  // The first frame hands the text to the device, and the chooser panel is checked after one more.
  g.frame();
  ASSERT_TRUE(g.shown("ShareVia_Panel"));
  // The link's text is found as the first child of LinkBox, not by name, so another child put in
  // front of it would break this check.
  EXPECT_EQ(g.text(g.object("ShareVia_Panel")
                       .find_child("Dialog")
                       ->find_child("LinkBox")
                       ->child(0)
                       ->handle()),
            links::store_details_link());

  g.tap("CopyLink_Btn");
  EXPECT_FALSE(g.shown("ShareVia_Panel"));
  // Copying has closed the chooser, so the text is shared again, with its two frames, to reach the
  // mail button.
  g.menu().ShareButton();
  g.frame();
  g.frame();
  g.tap("SendMail_Btn");
  // Holds everything since the last take, so the second share appears between the copy and the
  // mail. The mail link names no receiver, and its body is escaped so that the store link's own ?
  // and = cannot be read as parts of the mailto link.
  EXPECT_EQ(g.journal().take("links"),
            (std::vector<std::string>{
                "clipboard \"" + links::store_details_link() + "\"",
                "share subject \"Pawnrise\" body \"" + links::store_details_link() + "\"",
                "link mailto:?subject=Pawnrise&body=https%3A%2F%2Fplay.google.com%2Fstore%2Fapps%"
                "2Fdetails%3Fid%3Dcom.pawnrise.ludo"}));
}

TEST(Sharing, MoreGamesAndThePrivacyPageOpenTheirLinks) {
  MenuGame g = bare_menu();
  g.journal().take("links");
  g.menu().MoreGame();
  g.menu().PrivacyPolicy_Link();
  // Comparing the whole list also shows that each call opens one link and no other.
  EXPECT_EQ(g.journal().take("links"),
            (std::vector<std::string>{"link " + std::string(links::kDeveloperPage),
                                      "link " + std::string(links::kPrivacyPolicyPage)}));
  EXPECT_EQ(g.count("events", "A_MoreGame"), 1);
}

TEST(StoreReview, AskedFlowIsLaunchedAndAFailedRequestShowsNothing) {
  for (bool fails : {false, true}) {
    MenuGame g = bare_menu();
    g.app->device().store_review().set_requests_fail(fails);
    auto* review = g.app->find_behaviour<frontend::InApp_Review_Controller>();
    // The pointer is used further down, so a missing controller has to end the test here.
    ASSERT_NE(review, nullptr);
    g.tap("Share_Btn");
    g.tap("Review_Btn");  // asks; the store answers on the next frame
    EXPECT_FALSE(g.shown("StoreReview_Card"));
    g.frame();
    // The first frame brings the store's answer and the second gives the launched card time to
    // appear.
    g.frame();
    EXPECT_EQ(g.shown("StoreReview_Card"), !fails) << (fails ? "failed" : "answered");
    EXPECT_EQ(review->review_info().has_value(), !fails);
    // After a failed request there is no card to dismiss and no review info to forget.
    if (fails) continue;
    g.tap("NotNow_Btn");
    g.frame();
    g.frame();
    EXPECT_FALSE(g.shown("StoreReview_Card"));
    EXPECT_FALSE(review->review_info().has_value()) << "forgotten once the launch completed";
  }
}

}  // namespace
}  // namespace pawnrise::menu_test
