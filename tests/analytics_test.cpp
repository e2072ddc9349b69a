/*
 * Checks the event log against real files: each event must reach both the in-memory journal and a
 * file of JSON lines. The fixture gives every test that uses it an empty folder and a fresh
 * journal, and the tests then prepare the log's path in some state, log events and read both back.
 * The time format is tested separately, without files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/analytics.h"
#include "platform/journal.h"

namespace pawnrise {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// The folder carries the running test's name, so different tests do not share files.
struct AnalyticsEvents : ::testing::Test {
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("pawnrise_analytics_" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted run may have left, since TearDown would not have run then.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::vector<std::string> file_lines() const {
    std::ifstream in(dir / "analytics.jsonl");
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }

  fs::path dir;
  Journal journal;
};

TEST_F(AnalyticsEvents, EachEventIsRecordedAndAppendedAsOneJsonLineWithItsTime) {
  {
    std::ofstream earlier(dir / "analytics.jsonl");
    earlier << "{\"time\":\"2026-02-28T23:00:00.000Z\",\"event\":\"A_Splash\"}\n";
  }
  Analytics analytics(journal, dir / "analytics.jsonl");
  // 2026-03-01 09:30:00.125 UTC
  auto moment = sys_days{year{2026} / 3 / 1} + hours{9} + minutes{30} + milliseconds{125};
  // The clock captures the variable by reference, so moving it forward below changes the time of
  // later events.
  analytics.set_clock([&] { return moment; });

  analytics.log_event("A_MainMenu");
  moment += milliseconds{1};
  analytics.log_event("A_Shop");
  analytics.log_event("A_Shop");

  EXPECT_EQ(journal.take("events"),
            (std::vector<std::string>{"event A_MainMenu", "event A_Shop", "event A_Shop"}));
  // The count still includes the events that take returned just above.
  EXPECT_EQ(journal.count("events", "A_Shop"), 2);

  auto lines = file_lines();
  ASSERT_EQ(lines.size(), 4u);  // the earlier line is kept
  EXPECT_EQ(lines[1], R"({"time":"2026-03-01T09:30:00.125Z","event":"A_MainMenu"})");
  // Index 0 is the earlier line, so index 3 is the third new event, stamped one millisecond after
  // the first.
  EXPECT_EQ(lines[3], R"({"time":"2026-03-01T09:30:00.126Z","event":"A_Shop"})");
  for (const std::string& line : lines) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
}

TEST_F(AnalyticsEvents, AnUnwritableLogFileLosesOnlyTheLine) {
  Analytics analytics(journal, dir / "missing_folder" / "analytics.jsonl");
  analytics.log_event("A_RateUs");
  analytics.set_log_file(dir);  // a folder cannot be appended to
  analytics.log_event("A_RateUs");
  EXPECT_EQ(journal.count("events", "A_RateUs"), 2);
  // Logging must not create the missing parent folder either.
  EXPECT_FALSE(fs::exists(dir / "missing_folder"));
}

// A full log is set aside once, replacing the older one, and the next event starts a new log:
// the folder never holds more than two logs' worth.
TEST_F(AnalyticsEvents, AFullLogIsSetAsideAndANewOneBegins) {
  std::ofstream(dir / "analytics.jsonl.1") << "the oldest\n";
  // The filler and its newline make exactly kRotateAt bytes, the size at which the log counts as
  // full. Each temporary stream closes at the end of its statement, so the bytes are on disk
  // before logging starts.
  std::ofstream(dir / "analytics.jsonl") << std::string(Analytics::kRotateAt - 1, 'x') << "\n";
  Analytics analytics(journal, dir / "analytics.jsonl");
  analytics.log_event("A_MainMenu");
  analytics.log_event("A_Shop");
  // This size shows that the full log replaced the short older one.
  EXPECT_EQ(fs::file_size(dir / "analytics.jsonl.1"),
            static_cast<std::uintmax_t>(Analytics::kRotateAt));
  const auto lines = file_lines();
  // Both events are in the new log, so the second did not set it aside again.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("A_MainMenu"), std::string::npos);
  EXPECT_NE(lines[1].find("A_Shop"), std::string::npos);
}

// One millisecond before the epoch must borrow from the second and read .999 of the previous day;
// rounding towards zero would leave a negative fraction.
TEST(AnalyticsTime, MillisecondsArePrintedInFullAndNeverNegative) {
  struct Case {
    system_clock::time_point moment;
    const char* text;
  };
  const Case cases[] = {
      {sys_days{year{2024} / 2 / 29} + hours{23} + minutes{59} + seconds{59} + milliseconds{7},
       "2024-02-29T23:59:59.007Z"},
      {system_clock::time_point{} - milliseconds{1}, "1969-12-31T23:59:59.999Z"},
  };
  for (const Case& c : cases) EXPECT_EQ(iso8601_utc_ms(c.moment), c.text);
}

}  // namespace
TEST_F(AnalyticsEvents, ALineLeftUnfinishedAndAFifoInTheLogsPlaceNeitherSpoilNorStopTheLog) {
  {
    std::ofstream cut(dir / "analytics.jsonl");
    cut << "{\"time\":\"2026-02-28T23:00:00.000Z\",\"ev";  // the game died mid-write
  }
  Analytics analytics(journal, dir / "analytics.jsonl");
  analytics.log_event("A_MainMenu");
  auto lines = file_lines();
  // The new event must start on its own line; joined to the cut one, it would leave a single line
  // that is not valid JSON.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(nlohmann::json::accept(lines[1])) << lines[1];

  // Opening a FIFO for writing normally waits for a reader, and this one has none.
  ASSERT_EQ(::mkfifo((dir / "fifo.jsonl").c_str(), 0600), 0);
  analytics.set_log_file(dir / "fifo.jsonl");
  ::alarm(10);  // a blocking open would hang here; the alarm ends the test instead
  analytics.log_event("A_Shop");
  ::alarm(0);
  EXPECT_EQ(journal.count("events", "A_Shop"), 1);
}

}  // namespace pawnrise
