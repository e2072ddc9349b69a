// Push messages: the start-up a second after the screen starts, the prerequisite answer, and
// "FirebaseKey" following the last pair of each message's data, from scripts or the inbox.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "frontend/firebase_initialization_process.h"
#include "game/keys.h"
#include "menu_fixture.h"
#include "platform/app.h"
#include "platform/device.h"
#include "platform/json_depth.h"
#include "platform/prefs.h"

namespace pawnrise::menu_test {
namespace {

using frontend::FireBaseInitializationProcess;

struct Messaging {
  TempFolder folder{"push"};
  App app{AppConfig{folder.path}};

  explicit Messaging(const std::string& status = "available") {
    app.device().push().set_prerequisite_status(status);
    app.create_root("Analytics").add<FireBaseInitializationProcess>();
  }
  PushMessaging& push() { return app.device().push(); }
  void wait(double s) { app.run_for(s, 60); }
  void send(const std::string& json) {
    push().deliver(*parse_push_message(json));
    app.frame(1.0 / 60);
  }
  std::string key() { return app.prefs().get_text(keys::FirebaseKey); }
  std::filesystem::path inbox() const { return folder.path / "inbox"; }
};

TEST(PushMessages, TheServiceStartsASecondAfterTheScreenAndSubscribesWhenAvailable) {
  Messaging m;
  m.wait(0.95);
  EXPECT_FALSE(m.push().subscribed());
  m.send(R"({"Tournament":"x"})");
  EXPECT_FALSE(m.app.prefs().has(keys::FirebaseKey)) << "nobody listened yet";
  m.wait(0.1);
  EXPECT_TRUE(m.push().subscribed());

  Messaging missing("missing");
  missing.wait(2);
  EXPECT_FALSE(missing.push().subscribed());
  EXPECT_EQ(missing.app.device().debug_lines().back(),
            "Could not resolve all Firebase dependencies: missing");
}

TEST(PushMessages, TheLastPairOfTheDataDecidesTheKind) {
  struct Case {
    const char* data;
    const char* key;  // after the message, starting from "DailyReward"
  };
  const Case cases[] = {
      {R"({"Tournament":"semi"})", "Tournament"},
      {R"({"DailyReward":1})", "DailyReward"},
      {R"({"promo":"50%"})", ""},
      {R"({})", "DailyReward"},  // no data: nothing changes
      {R"({"Tournament":1,"promo":2})", ""},
      {R"({"promo":2,"Tournament":1})", "Tournament"},
      {R"({"tournament":1})", ""},  // keys are matched exactly
  };
  Messaging m;
  m.wait(1.1);
  for (const Case& c : cases) {
    m.app.prefs().set_text(keys::FirebaseKey, "DailyReward");
    m.send(c.data);
    EXPECT_EQ(m.key(), c.key) << c.data;
  }
}

TEST(PushMessages, InboxFilesAreReadOnceOnTheMainThreadAndOnlyRegularSmallOnesCount) {
  Messaging m;
  m.wait(1.1);
  ASSERT_TRUE(std::filesystem::is_directory(m.inbox()));
  auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(m.inbox() / name) << text;
  };
  write("1.json", R"({"Tournament":"x"})");
  m.wait(PushMessaging::kInboxInterval + 0.05);
  EXPECT_EQ(m.key(), "Tournament");
  EXPECT_FALSE(std::filesystem::exists(m.inbox() / "1.json"));

  // Too large, not JSON, not an object: removed without effect.
  write("2.json", R"({"promo":")" + std::string(PushMessaging::kLargestMessageFile, 'a') + "\"}");
  write("3.json", "not a message");
  write("4.json", R"(["promo"])");
  // A link, a folder and a file still being written are left alone.
  std::ofstream(m.folder.path / "outside.json") << R"({"promo":1})";
  std::filesystem::create_symlink(m.folder.path / "outside.json", m.inbox() / "5.json");
  std::filesystem::create_directory(m.inbox() / "6.json");
  write(".7.json", R"({"promo":1})");
  m.wait(PushMessaging::kInboxInterval + 0.05);
  EXPECT_EQ(m.key(), "Tournament");
  for (const char* gone : {"2.json", "3.json", "4.json"})
    EXPECT_FALSE(std::filesystem::exists(m.inbox() / gone)) << gone;
  for (const char* kept : {"5.json", "6.json", ".7.json"})
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(m.inbox() / kept))) << kept;

  // Two at once arrive in name order, so the later name decides.
  write("8.json", R"({"Tournament":1})");
  write("9.json", R"({"DailyReward":1})");
  m.wait(PushMessaging::kInboxInterval + 0.05);
  EXPECT_EQ(m.key(), "DailyReward");
}

// A message of a few kilobytes nested thousands deep would overflow the stack once its value is
// written out; it is refused before it is parsed. Brackets inside strings are text.
TEST(PushMessages, AMessageNestedDeeperThanAnyOfTheGamesIsRefusedBeforeItIsParsed) {
  auto nested = [](int depth) {
    return R"({"promo":)" + std::string(static_cast<std::size_t>(depth - 1), '[') +
           std::string(static_cast<std::size_t>(depth - 1), ']') + "}";
  };
  struct Case {
    const char* what;
    std::string json;
    bool taken;
  };
  const Case cases[] = {
      {"24,000 deep", nested(24000), false},
      {"one past the limit", nested(kMaxJsonDepth + 1), false},
      {"at the limit", nested(kMaxJsonDepth), true},
      {"deep brackets in a string", R"({"promo":")" + std::string(24000, '[') + R"("})", true},
      {"an escaped quote keeps the string open",
       R"({"promo":"\"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["})", true},
      {"deep after a string that ends", R"({"a":"x",)" + nested(24000).substr(1), false},
  };
  for (const Case& c : cases) {
    const std::optional<PushMessage> m = parse_push_message(c.json);
    EXPECT_EQ(m.has_value(), c.taken) << c.what;
    if (m) {
      EXPECT_FALSE(m->data.empty()) << c.what;
    }
  }
  EXPECT_TRUE(json_nesting_within("not json at all ]]]]"));
}

}  // namespace
}  // namespace pawnrise::menu_test
