// The game's notifications on the desktop's own notification service: posted when the tray shows
// them, withdrawn when the game cancels them, and an activation opens the game from the
// notification it names, as a tap in the phone's tray does.

#include "desktop/desktop_notifications.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/journal.h"

namespace pawnrise::desktop {
namespace {

// A stand-in service that remembers what it shows; activations are queued by the test.
struct FakeService : NotificationService {
  std::map<Id, std::string> shown;
  std::vector<Id> to_activate;
  Id next = 100;
  bool refuse = false;
  std::optional<Id> show(const Notification& n) override {
    if (refuse) return std::nullopt;
    shown[next] = n.text;
    return next++;
  }
  void close(Id id) override { shown.erase(id); }
  std::vector<Id> pump() override {
    for (Id id : to_activate) shown.erase(id);
    return std::exchange(to_activate, {});
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& [id, text] : shown) out.push_back(text);
    return out;
  }
  Id id_of(const std::string& text) const {
    for (const auto& [id, t] : shown)
      if (t == text) return id;
    return 0;
  }
};

Notification ready(std::string text, double due = 0) {
  return {"Pawnrise", std::move(text), "smallicon", "largeicon", due, "channel_id"};
}

struct DesktopNotificationsTest : ::testing::Test {
  Journal journal;
  Device device{journal};
  FakeService service;
  DesktopNotifications desktop{service};
  int raised = 0;
  std::vector<int> foreground;  // the opened notification's text length at each foreground
  ForegroundSubscription sub = device.on_foreground(
      [this] { foreground.push_back(static_cast<int>(device.opened_from()->text.size())); });
  void frame(double seconds = 1.0 / 60) {
    device.tick(seconds);
    desktop.update(device, [this] { ++raised; });
  }
};

TEST_F(DesktopNotificationsTest, ADueNotificationIsPostedOnceAndACancelWithdrawsIt) {
  device.post(ready("Weekly 7 days tournament is ready", 10));
  frame(9.9);
  EXPECT_TRUE(service.shown.empty()) << "not before it is due";
  frame(0.2);
  frame();
  frame();
  EXPECT_EQ(service.texts(), std::vector<std::string>{"Weekly 7 days tournament is ready"});
  device.post(ready("Weekly 30 days tournament is ready"));
  frame();
  EXPECT_EQ(service.shown.size(), 2u);
  device.cancel_displayed();
  frame();
  EXPECT_TRUE(service.shown.empty());
}

TEST_F(DesktopNotificationsTest, ActivatingOneRaisesTheWindowAndOpensTheGameFromThatOne) {
  device.post(ready("first"));
  device.post(ready("second one"));
  frame();
  service.to_activate.push_back(service.id_of("first"));
  frame();
  EXPECT_EQ(raised, 1);
  ASSERT_TRUE(device.opened_from().has_value());
  EXPECT_EQ(device.opened_from()->text, "first");
  EXPECT_EQ(foreground, std::vector<int>{5});
  ASSERT_EQ(device.displayed().size(), 1u);
  EXPECT_EQ(device.displayed()[0].text, "second one");
  EXPECT_EQ(service.texts(), std::vector<std::string>{"second one"}) << "the other stays up";
  // Opened in the in-game tray instead: the desktop's copy goes too.
  device.open_notification(0);
  frame();
  EXPECT_TRUE(service.shown.empty());
  EXPECT_EQ(raised, 1);
}

TEST_F(DesktopNotificationsTest, ARefusedPostLeavesTheNotificationInTheGameAndNothingToWithdraw) {
  service.refuse = true;
  device.post(ready("x"));
  frame();
  service.refuse = false;
  frame();
  EXPECT_TRUE(service.shown.empty()) << "not posted again every frame";
  EXPECT_EQ(device.displayed().size(), 1u);
}

}  // namespace
}  // namespace pawnrise::desktop
