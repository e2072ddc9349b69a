/*
 * Drives a Device without an app around it: its time moves only when a test calls tick(), so
 * toasts, scheduled notifications and the overridden clock can be checked at exact moments. What
 * the game asks of the device also goes into the Journal as lines of text under a topic, and the
 * tests compare those lines as well as the device's own state. The last tests cover the link
 * filter, the network override and the limit on the debug log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/journal.h"
#include "platform/system_link.h"

namespace pawnrise {
namespace {

using Lines = std::vector<std::string>;

struct DeviceServices : ::testing::Test {
  // Declared before the device, which is built on it, so the journal is created first and
  // destroyed last.
  Journal journal;
  Device device{journal};

  // Gives an empty text when no toast is up, so a comparison fails plainly instead of reading an
  // empty optional.
  std::string shown_text() const {
    auto t = device.current_toast();
    return t ? t->text : "";
  }
};

TEST_F(DeviceServices, ToastsAreRecordedAtOnceAndShownOneAfterAnotherForTheirLength) {
  device.toast("Check Internet Connection!");
  device.toast("Saved", ToastLength::Short);
  device.toast("Your coin is less then 200");
  EXPECT_EQ(journal.take("toasts"),
            (Lines{"toast \"Check Internet Connection!\" long", "toast \"Saved\" short",
                   "toast \"Your coin is less then 200\" long"}));
  // The lines were taken just above and are still counted: take() does not lower count(), which
  // also matches on part of a line.
  EXPECT_EQ(journal.count("toasts", "Saved"), 1);

  // A long toast lasts 3.5 s, so 3.4 s leave 0.1.
  device.tick(3.4);
  EXPECT_EQ(shown_text(), "Check Internet Connection!");
  EXPECT_NEAR(device.current_toast()->seconds_left, 0.1, 1e-9);

  // The frame that ends the long toast gives its remaining time to the short one.
  device.tick(0.3);
  ASSERT_EQ(shown_text(), "Saved");
  EXPECT_EQ(device.current_toast()->length, ToastLength::Short);
  // Of the 0.3 s frame the long toast used its last 0.1; the other 0.2 come off the short toast's
  // 2 s, leaving 1.8.
  EXPECT_NEAR(device.current_toast()->seconds_left, 1.8, 1e-9);

  device.tick(1.8);
  EXPECT_EQ(shown_text(), "Your coin is less then 200");
  // 209 frames make about 3.483 s, just short of the end. The next one must end the toast although
  // added sixtieths are rounded and may miss 3.5 by a hair.
  for (int frame = 0; frame < 209; ++frame) device.tick(1.0 / 60);
  EXPECT_EQ(shown_text(), "Your coin is less then 200");
  device.tick(1.0 / 60);  // 210 frames of a 60 Hz display are 3.5 s
  EXPECT_FALSE(device.current_toast());
}

TEST_F(DeviceServices, ANotificationWaitsUntilDueThenStaysDisplayedUntilCancelled) {
  device.create_channel("channel_id", "Default Channel", "Generic notifications", 4);
  EXPECT_EQ(device.channels().at("channel_id").importance, 4);

  auto notification = [](std::string text, double due) {
    return Notification{"Pawnrise", std::move(text), "smallicon", "largeicon", due, "channel_id"};
  };
  device.post(notification("Weekly 30 days tournament is ready", 10));
  device.post(notification("Sooner", 4));
  EXPECT_EQ(journal.take("notifications"),
            (Lines{"notification \"Weekly 30 days tournament is ready\" due 10 channel channel_id",
                   "notification \"Sooner\" due 4 channel channel_id"}));
  EXPECT_EQ(journal.count("notifications", "Weekly 30 days tournament is ready"), 1);

  device.tick(3.9);
  EXPECT_TRUE(device.displayed().empty());
  EXPECT_EQ(device.pending().size(), 2u);
  // 3.9 + 0.1 reaches the 4 s of "Sooner". It was posted second and appears first, so the due time
  // decides and not the order of posting.
  device.tick(0.1);
  ASSERT_EQ(device.displayed().size(), 1u);
  EXPECT_EQ(device.displayed()[0].text, "Sooner");

  // Cancelling the displayed ones leaves the scheduled one to appear later.
  device.cancel_displayed();
  EXPECT_TRUE(device.displayed().empty());
  // Four seconds have passed since the posts, and six more reach the 10 of the first notification.
  device.tick(6);
  ASSERT_EQ(device.displayed().size(), 1u);
  EXPECT_EQ(device.displayed()[0].large_icon, "largeicon");

  device.post(notification("Later", 10));
  // Unlike cancel_displayed(), this drops scheduled notifications too; 20 s go well past the due
  // time of 10 to show that nothing turns up late.
  device.cancel_all();
  device.tick(20);
  EXPECT_TRUE(device.displayed().empty());
  EXPECT_TRUE(device.pending().empty());
  // Only the lines since the previous take() come back. Two notifications were displayed in
  // between without a line of their own: posting and cancelling are recorded, appearing is not.
  EXPECT_EQ(journal.take("notifications"), (Lines{"notifications cancelled displayed",
                                                  "notification \"Later\" due 10 channel "
                                                  "channel_id",
                                                  "notifications cancelled all"}));
}

TEST_F(DeviceServices, TappingANotificationOpensTheAppFromItAndCallsOnlyLiveListeners) {
  EXPECT_FALSE(device.opened_from());
  device.post(Notification{"Pawnrise", "Weekly 7 days tournament is ready", "", "", 1, "c"});
  device.tick(1);

  int kept_calls = 0, dropped_calls = 0;
  std::string seen;
  ForegroundSubscription kept = device.on_foreground([&] {
    ++kept_calls;
    // Read inside the listener to show that opened_from() is already set when listeners are
    // called.
    seen = device.opened_from() ? device.opened_from()->text : "";
  });
  {
    // The subscription ends with this scope, so its listener must stay silent when the
    // notification is opened below.
    ForegroundSubscription dropped = device.on_foreground([&] { ++dropped_calls; });
  }
  // Only index 0 is displayed; an index past the end returns false and calls no listener.
  EXPECT_FALSE(device.open_notification(1));
  EXPECT_EQ(kept_calls, 0);

  EXPECT_TRUE(device.open_notification(0));
  EXPECT_EQ(kept_calls, 1);
  EXPECT_EQ(dropped_calls, 0);
  EXPECT_EQ(seen, "Weekly 7 days tournament is ready");
  EXPECT_TRUE(device.displayed().empty());

  // A listener that drops another during the call: the dropped one is not called afterwards.
  ForegroundSubscription second;
  // Subscribed ahead of `second` so that it runs first and drops it before its turn. It captures
  // the variable by reference, since that is filled only on the next line.
  ForegroundSubscription first = device.on_foreground([&] { second.reset(); });
  second = device.on_foreground([&] { ++dropped_calls; });
  // With this subscription gone too, kept_calls stays at the 1 from the opened notification.
  kept.reset();
  device.come_to_foreground();
  EXPECT_EQ(dropped_calls, 0);
  EXPECT_EQ(kept_calls, 1);

  // A subscription may outlive its device (the address sanitizer guards the reset).
  ForegroundSubscription outliving;
  {
    Journal other_journal;
    Device other(other_journal);
    outliving = other.on_foreground([&] { ++dropped_calls; });
  }
  outliving.reset();
}

TEST_F(DeviceServices, AnOverriddenClockMovesOnWithRealTimeAcrossDaysMonthsAndYears) {
  struct Case {
    LocalTime start;
    double seconds;
    LocalTime expected;
    const char* weekday;
  };
  // The two Februaries differ because 2024 is a leap year: 23:59:30 plus 45 s gives 00:00:15 on
  // the 29th, while in 2023 one second leads to 1 March. The year's end is passed by 1.5 s, where
  // the odd half second does not show in the expected time.
  const Case cases[] = {
      {make_local_time(2024, 2, 28, 23, 59, 30), 45, make_local_time(2024, 2, 29, 0, 0, 15),
       "Thursday"},
      {make_local_time(2023, 2, 28, 23, 59, 59), 1, make_local_time(2023, 3, 1), "Wednesday"},
      {make_local_time(2023, 12, 31, 23, 59, 59), 1.5, make_local_time(2024, 1, 1), "Monday"},
      {make_local_time(2026, 4, 30, 12, 0, 0), 86400 * 2, make_local_time(2026, 5, 2, 12),
       "Saturday"},
  };
  for (const Case& c : cases) {
    device.override_now(c.start);
    // Fed frame by frame, as the app does; half seconds must add up, not be dropped.
    for (double left = c.seconds; left > 0; left -= 0.5) device.tick(std::min(0.5, left));
    LocalTime now = device.now();
    EXPECT_EQ(now, c.expected) << now.year << "-" << now.month << "-" << now.day << " " << now.hour
                               << ":" << now.minute << ":" << now.second;
    EXPECT_EQ(weekday_name(now.weekday), c.weekday);
  }

  // The weekday of an override is worked out from its date, not taken from the caller.
  LocalTime wrong_weekday{2026, 12, 25, 8, 0, 0, 0};
  device.override_now(wrong_weekday);
  EXPECT_EQ(weekday_name(device.now().weekday), "Friday");
  // A day beyond the month's end rolls over: February 2025 has 28 days, so its 30th becomes 2
  // March.
  EXPECT_EQ(make_local_time(2025, 2, 30).month, 3);
}

TEST_F(DeviceServices, LinksMailAndSharingAreRecordedAndLinksReachTheHandler) {
  std::vector<std::string> handed;
  device.set_link_handler([&](const std::string& url) { handed.push_back(url); });
  device.open_url("https://example.org/apps");
  device.open_mail("feedback@example.org", "Pawnrise%20Feedback", "Detail%20of%20feedback%20Here");
  device.share("Pawnrise", "https://example.org/app");
  EXPECT_EQ(journal.take("links"),
            (Lines{"link https://example.org/apps",
                   "mail feedback@example.org subject \"Pawnrise%20Feedback\" body "
                   "\"Detail%20of%20feedback%20Here\"",
                   "share subject \"Pawnrise\" body \"https://example.org/app\""}));
  // Two entries for three calls: sharing is recorded but not handed over. The mail becomes a
  // single mailto link, with the subject and body put in just as the caller encoded them.
  EXPECT_EQ(handed, (Lines{"https://example.org/apps",
                           "mailto:feedback@example.org?subject=Pawnrise%20Feedback&body=Detail%"
                           "20of%20feedback%20Here"}));
  EXPECT_EQ(journal.count("links", "mail"), 1);
  EXPECT_EQ(journal.count("links", "share"), 1);
}

TEST(SystemLinkHandler, OnlyWebAndMailLinksAreHandedToTheSystem) {
  struct Case {
    const char* url;
    bool openable;
  };
  // The scheme counts in either case but must match whole, so httpx fails, and a web link needs
  // something after its slashes. Paths and options are refused as well.
  const Case cases[] = {
      {"https://example.org/x?a=1", true},
      {"HTTP://example.org", true},
      {"mailto:someone@example.org?subject=Hi", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"/usr/bin/xterm", false},
      {"--help", false},
      {"https://", false},
      {"httpx://example.org", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_openable_link(c.url), c.openable) << c.url;
  // Refused before anything is started.
  EXPECT_FALSE(open_with_system_handler("file:///etc/passwd"));
  EXPECT_FALSE(open_with_system_handler("--version"));
}

TEST_F(DeviceServices, NetworkOverrideDecidesReachabilityUntilLifted) {
  bool real = device.network_reachable();
  // Forcing the opposite of the real answer makes the override visible whether or not the test
  // machine has a network.
  device.override_network(!real);
  EXPECT_EQ(device.network_reachable(), !real);
  device.override_network(std::nullopt);
  EXPECT_EQ(device.network_reachable(), real);
}

TEST_F(DeviceServices, TheDebugLogKeepsOnlyTheLatestLines) {
  for (int i = 0; i < 250; ++i) device.debug_log("line " + std::to_string(i));
  ASSERT_EQ(device.debug_lines().size(), 200u);
  EXPECT_EQ(device.debug_lines().front(), "line 50");
  EXPECT_EQ(device.debug_lines().back(), "line 249");
}

}  // namespace
}  // namespace pawnrise
