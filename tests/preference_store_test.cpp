/*
 * Exercises the saved-settings store against real SQLite files: values written in one session must
 * come back with the same type and the same bits in the next. Most tests work in a temporary
 * folder: they open a store, write, let it go out of scope so that it closes, and open the file
 * again. Other tests put damaged files or unreadable rows in its place, or run the store in a
 * forked child that is killed or denied disk space, and the parent then inspects what is left. The
 * file-level helpers use SQLite directly, so what they report does not depend on the store's own
 * reading code.
 */
#include "platform/prefs.h"

#include "game/keys.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <variant>
#include <vector>

#include "platform/app.h"
#include "platform/behaviour.h"
#include "platform/journal.h"
#include "temp_dir.h"

namespace pawnrise {
namespace {

namespace fs = std::filesystem;

using testing_support::TempDir;

// Reads in binary so that bytes compare exactly. A file that cannot be opened gives an empty
// string, the same as an empty file.
std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream is a temporary, so it is closed and flushed by the
// end of the statement and the bytes can be read as soon as this returns.
void write_file(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Opens a store where nothing should be wrong: an error or a file set aside is recorded as a
// failure, but the test goes on. The returned pointer can still be null, which is why callers
// assert on it before use.
std::unique_ptr<PrefStore> open_clean(const fs::path& file) {
  PrefStore::Opened opened = PrefStore::open(file);
  EXPECT_EQ(opened.error, "");
  EXPECT_EQ(opened.set_aside, "");
  return std::move(opened.store);
}

using Written = std::variant<int, float, std::string>;

// One key with the value to store. The C++ type of the initialiser picks the alternative and so
// the stored type: 1000.0f goes in as a float, 7 as an int.
struct Case {
  std::string key;
  Written value;
};

// get_if gives null for the alternatives not held, so exactly one of the three setters runs.
void write(PrefStore& store, const Case& c) {
  if (auto* i = std::get_if<int>(&c.value)) store.set_int(c.key, *i);
  if (auto* f = std::get_if<float>(&c.value)) store.set_float(c.key, *f);
  if (auto* t = std::get_if<std::string>(&c.value)) store.set_text(c.key, *t);
}

// Checks presence, type and value. A failed ASSERT leaves this function but not the calling test,
// so the remaining keys are still checked.
void expect_reads_back(const PrefStore& store, const Case& c) {
  SCOPED_TRACE("key " + c.key);
  ASSERT_TRUE(store.has(c.key));
  if (auto* i = std::get_if<int>(&c.value)) {
    EXPECT_EQ(store.type(c.key), PrefType::Int);
    EXPECT_EQ(store.get_int(c.key), *i);
  }
  if (auto* f = std::get_if<float>(&c.value)) {
    EXPECT_EQ(store.type(c.key), PrefType::Float);
    // Compared as bits because == would hide two differences that matter here: -0.0f equals 0.0f,
    // and a NaN does not equal even itself.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store.get_float(c.key)),
              std::bit_cast<std::uint32_t>(*f));
  }
  if (auto* t = std::get_if<std::string>(&c.value)) {
    EXPECT_EQ(store.type(c.key), PrefType::Text);
    EXPECT_EQ(store.get_text(c.key), *t);
  }
}

TEST(PreferenceStore, EverySavedValueReadsBackExactlyAfterTheGameRestarts) {
  const std::vector<Case> cases = {
      {std::string(keys::Coins), 1000.0f},
      {"lowest", INT_MIN},
      {"highest", INT_MAX},
      {"negative zero", -0.0f},
      {"quiet nan with payload", std::bit_cast<float>(std::uint32_t{0x7fc12345})},
      {"infinity", std::numeric_limits<float>::infinity()},
      {"smallest subnormal", std::bit_cast<float>(std::uint32_t{1})},
      {"tenth", 0.1f},
      {std::string(keys::UserName), std::string("O'Brien \"the\" 🎲 Zoë")},
      {"injection", std::string("'); DROP TABLE prefs; --")},
      {"empty text", std::string()},
      {"key ' with \" quotes; --", 7},
  };
  TempDir dir;
  const fs::path file = dir.path() / "prefs.sqlite";
  {
    auto store = open_clean(file);
    ASSERT_TRUE(store);
    for (const Case& c : cases) write(*store, c);
    // Read in a second pass, after every write, so a write that disturbed another key would show.
    for (const Case& c : cases) expect_reads_back(*store, c);
  }
  auto reopened = open_clean(file);
  ASSERT_TRUE(reopened);
  // The first store was closed at the end of its scope, so these values come from the file and not
  // from anything it held in memory.
  for (const Case& c : cases) expect_reads_back(*reopened, c);

  std::vector<std::string> expected_keys;
  for (const Case& c : cases) expected_keys.push_back(c.key);
  std::sort(expected_keys.begin(), expected_keys.end());
  // keys() must come back sorted by byte value, capitals before small letters, with one entry for
  // each case and nothing more.
  EXPECT_EQ(reopened->keys(), expected_keys);
}

// The table as earlier versions of the game wrote it, with a CHECK that every write paid for.
std::string table_sql(const fs::path& file) {
  // Gives an empty string if the file cannot be opened or has no prefs table. If the prepare fails
  // the statement stays null: stepping it does not return a row, and finalizing it does nothing.
  sqlite3* db = nullptr;
  std::string sql;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name = 'prefs'", -1, &st, nullptr);
    if (sqlite3_step(st) == SQLITE_ROW)
      sql = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
  }
  sqlite3_close_v2(db);
  return sql;
}

TEST(PreferenceStore, AStoreFromAnEarlierVersionOpensWithEveryValueAndIsRebuiltOnce) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.sqlite";
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Floats are stored as the integer value of their bits: 1148846080 is 0x447A0000, which is
    // 1000.0f, and 2143363909 is 0x7FC12345, the NaN with a payload expected below.
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL;"
                           "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL,"
                           " kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'text')),"
                           " value NOT NULL) WITHOUT ROWID;"
                           "INSERT INTO prefs VALUES ('Coins', 'float', 1148846080),"
                           " ('nan', 'float', 2143363909), ('UserName', 'text', 'Zoë'),"
                           " ('lowest', 'int', -2147483648), ('empty', 'text', '');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  const std::vector<Case> stored = {
      {"Coins", 1000.0f},
      {"nan", std::bit_cast<float>(std::uint32_t{0x7fc12345})},
      {"UserName", std::string("Zoë")},
      {"lowest", INT_MIN},
      {"empty", std::string()},
  };
  {
    auto store = open_clean(file);
    ASSERT_TRUE(store);
    for (const Case& c : stored) expect_reads_back(*store, c);
    // Looked up while the store is still open: opening alone must have replaced the table
    // definition, before any write of a new value.
    EXPECT_EQ(table_sql(file).find("CHECK"), std::string::npos) << table_sql(file);
    // A write after the rebuild shows that the new table accepts values. It also accounts for the
    // one extra key counted after the reopening.
    store->set_int("after", 5);
  }
  auto reopened = open_clean(file);
  ASSERT_TRUE(reopened);
  for (const Case& c : stored) expect_reads_back(*reopened, c);
  expect_reads_back(*reopened, {"after", 5});
  EXPECT_EQ(reopened->keys().size(), stored.size() + 1);
}

TEST(PreferenceStore, AWriteReplacesValueAndTypeAndTheOldTypeReadsAsZero) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.sqlite";
  const std::vector<Written> sequence = {5, std::string("1000"), 2.5f, -3};
  // Each step reopens the file the step before left behind and writes the same key with another
  // type, so int, text, float and int follow one another on disk.
  for (std::size_t step = 0; step < sequence.size(); ++step) {
    const Case c{std::string(keys::Coins), sequence[step]};
    {
      auto store = open_clean(file);
      ASSERT_TRUE(store);
      write(*store, c);
      expect_reads_back(*store, c);
    }
    auto reopened = open_clean(file);
    ASSERT_TRUE(reopened);
    expect_reads_back(*reopened, c);
    // Still one key after each step: the write replaced the row instead of adding one for the new
    // type.
    EXPECT_EQ(reopened->keys().size(), 1u);
    // No conversion between types: "1000" as text is not 1000 coins.
    if (!std::holds_alternative<int>(c.value)) {
      EXPECT_EQ(reopened->get_int(keys::Coins), 0);
    }
    if (!std::holds_alternative<float>(c.value)) {
      EXPECT_EQ(reopened->get_float(keys::Coins), 0.0f);
    }
    if (!std::holds_alternative<std::string>(c.value)) {
      EXPECT_EQ(reopened->get_text(keys::Coins), "");
    }
  }
}

TEST(PreferenceStore, AKeyNeverWrittenReadsAsZeroAndIsAbsent) {
  auto store = PrefStore::in_memory();
  EXPECT_EQ(store->get_int(keys::Coins), 0);
  EXPECT_EQ(store->get_float(keys::Coins), 0.0f);
  EXPECT_EQ(store->get_text(keys::Coins), "");
  EXPECT_FALSE(store->has(keys::Coins));
  EXPECT_EQ(store->type(keys::Coins), PrefType::Absent);

  // An empty text reads the same as a missing key through get_text. Only has() and type() tell the
  // two apart, so the store must keep a row for it.
  store->set_text(keys::dayis, "");
  EXPECT_TRUE(store->has(keys::dayis));
  EXPECT_EQ(store->type(keys::dayis), PrefType::Text);
  EXPECT_FALSE(store->has(keys::Coins));
}

// Builds a real store holding `count` keys and closes it, so everything is in the main file.
void make_store_with_keys(const fs::path& file, int count) {
  auto store = open_clean(file);
  ASSERT_TRUE(store);
  // With 300 keys the values alone take 12000 bytes and the key names 1690 more, which is over the
  // three pages of 4096 bytes that one of the damage cases needs.
  for (int i = 0; i < count; ++i) store->set_text("key" + std::to_string(i), std::string(40, 'v'));
}

// Creates the file if it does not exist, which is how the damage cases get a database whose prefs
// table the store did not make.
void run_sql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// One way of spoiling a file. The function gets a path where nothing exists yet and must leave a
// file there. It is a plain function pointer, so the lambdas cannot capture anything.
struct Damage {
  const char* what;
  void (*inflict)(const fs::path& file);
};

TEST(PreferenceStore, ADamagedFileIsKeptAsideAndAFreshStoreStarts) {
  const std::vector<Damage> damages = {
      {"text instead of a database",
       [](const fs::path& f) { write_file(f, std::string(3000, 'x') + "\nnot a database\n"); }},
      {"garbage over a table page",
       [](const fs::path& f) {
         make_store_with_keys(f, 300);
         std::string bytes = read_file(f);
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // Overwrites bytes 4112 to 12287. The first 4096 bytes, with the SQLite header, stay
         // whole, so the file still looks like a database at its start and the damage shows only
         // further in.
         std::fill(bytes.begin() + 4096 + 16, bytes.begin() + 3 * 4096, '\xa5');
         write_file(f, bytes);
       }},
      {"a database cut short",
       [](const fs::path& f) {
         make_store_with_keys(f, 300);
         fs::resize_file(f, fs::file_size(f) / 2);
       }},
      {"a prefs table of another layout",
       [](const fs::path& f) { run_sql(f, "CREATE TABLE prefs(name TEXT, number INTEGER);"); }},
      {"a prefs table whose keys are not unique",
       [](const fs::path& f) { run_sql(f, "CREATE TABLE prefs(key TEXT, kind TEXT, value);"); }},
      {"an empty file", [](const fs::path& f) { write_file(f, ""); }},
  };
  // A name is the original one plus eight digits, six digits and an optional counter, which keeps
  // names apart when the digits before it are the same.
  const std::regex aside_name(R"(prefs\.sqlite\.damaged-\d{8}-\d{6}(-\d+)?)");

  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite";
    d.inflict(file);
    // Taken before the store is opened, as opening moves the file away and puts a fresh one at the
    // same path.
    const std::string damaged_bytes = read_file(file);

    PrefStore::Opened opened = PrefStore::open(file);
    ASSERT_TRUE(opened.store);
    EXPECT_EQ(opened.error, "");
    ASSERT_NE(opened.set_aside, "");
    EXPECT_TRUE(std::regex_match(fs::path(opened.set_aside).filename().string(), aside_name))
        << opened.set_aside;
    // Compared inside EXPECT_TRUE so that a mismatch does not print thousands of raw bytes. For
    // the empty file both sides are empty, and a set-aside file must exist all the same.
    EXPECT_TRUE(read_file(opened.set_aside) == damaged_bytes) << "the file kept aside was changed";
    EXPECT_TRUE(opened.store->keys().empty());

    opened.store->set_int(keys::TotalGames, 3);
    opened.store.reset();
    // The replacement must itself be sound: open_clean fails the test if the second start sets
    // anything aside again.
    auto fresh = open_clean(file);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->get_int(keys::TotalGames), 3);
  }
}

// Rows of the side table, as "key|kind|value|typeof(value)", and whether every time is set.
std::vector<std::string> set_aside_rows(const fs::path& file, bool& timed) {
  // Reads the side table through its own connection. If that table does not exist the prepare
  // fails and no rows come back, while timed stays true, so a caller has to check the rows as
  // well.
  sqlite3* db = nullptr;
  std::vector<std::string> rows;
  timed = true;
  EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  // quote() writes each value as an SQL literal, so text keeps its quotes and a blob shows as hex,
  // and typeof() confirms the storage type. A value converted on its way into the side table would
  // therefore be noticed.
  if (sqlite3_prepare_v2(db,
                         "SELECT key, kind, quote(value), typeof(value), set_aside_at"
                         " FROM prefs_set_aside ORDER BY quote(key)",
                         -1, &s, nullptr) == SQLITE_OK) {
    while (sqlite3_step(s) == SQLITE_ROW) {
      std::string row;
      for (int c = 0; c < 4; ++c) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
        row += (c ? "|" : "") + std::string(t ? t : "");
      }
      rows.push_back(row);
      const auto* at = reinterpret_cast<const char*>(sqlite3_column_text(s, 4));
      // One row with a missing or malformed time turns timed false for good, since it is combined
      // with its earlier value.
      timed = timed && at && std::regex_match(at, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)"));
    }
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return rows;
}

// Every case fills a sound store, swaps or adds one bad row behind its back, and opens it again.
// The damage must cost one row, not the file.
TEST(PreferenceStore, ARowThatCannotBeReadCostsOnlyItselfAndIsKeptAsideWithTheTime) {
  struct Bad {
    const char* what;
    const char* row;   // the SQL values of one row
    const char* kept;  // how the side table holds it
  };
  const Bad bads[] = {
      {"a kind the game does not know", "('Sound', 'bool', 1)", "Sound|bool|1|integer"},
      {"an int that is text", "('Coins', 'int', 'plenty')", "Coins|int|'plenty'|text"},
      {"an int past 32 bits", "('TotalGames', 'int', 5000000000)",
       "TotalGames|int|5000000000|integer"},
      {"a float that is text", "('MusicSavedValue', 'float', 'loud')",
       "MusicSavedValue|float|'loud'|text"},
      {"a float's bits out of range", "('SoundSavedValue', 'float', -1)",
       "SoundSavedValue|float|-1|integer"},
      {"a text that is a number", "('UserName', 'text', 42)", "UserName|text|42|integer"},
      {"a text that is a blob", "('Opponent_Name', 'text', x'00ff')",
       "Opponent_Name|text|X'00FF'|blob"},
  };
  for (const Bad& b : bads) {
    SCOPED_TRACE(b.what);
    TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite";
    {
      auto store = open_clean(file);
      ASSERT_TRUE(store);
      store->set_float(keys::Coins, 2500);
      store->set_text(keys::UserName, "Ada");
      store->set_int(keys::TotalGames, 12);
      store->set_int(keys::WinGames, 7);
    }
    // Cuts the key out of the row text. In "('Sound', 'bool', 1)" the key starts at 2 and its
    // closing quote is at 7, so five characters are taken.
    const std::string bad_key = std::string(b.row).substr(2, std::string(b.row).find('\'', 2) - 2);
    // The delete comes first because some bad rows reuse a key saved above, such as Coins, and a
    // second row with that key would be refused by the unique key.
    run_sql(file, ("DELETE FROM prefs WHERE key = '" + bad_key + "';" +
                   "INSERT INTO prefs VALUES " + b.row + ";")
                      .c_str());

    PrefStore::Opened opened = PrefStore::open(file);
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_EQ(opened.set_aside, "") << "the file itself is kept";
    EXPECT_EQ(opened.rows_set_aside, 1);
    EXPECT_FALSE(opened.store->has(bad_key));
    // Every other value is there.
    const std::map<std::string, Written> others = {{std::string(keys::Coins), 2500.0f},
                                                   {std::string(keys::UserName), "Ada"},
                                                   {std::string(keys::TotalGames), 12},
                                                   {std::string(keys::WinGames), 7}};
    for (const auto& [key, value] : others) {
      if (key == bad_key) continue;
      const PrefStore& st = *opened.store;
      // Reads with the getter that matches the expected type. Comparing the variants then checks
      // the alternative as well as the value.
      const Written read = std::holds_alternative<int>(value)     ? Written(st.get_int(key))
                           : std::holds_alternative<float>(value) ? Written(st.get_float(key))
                                                                  : Written(st.get_text(key));
      EXPECT_TRUE(read == value) << key;
    }
    opened.store->set_int("AfterwardsToo", 1);
    // Closed before the side table is read through another connection and before the file is
    // opened again.
    opened.store.reset();

    bool timed = false;
    EXPECT_EQ(set_aside_rows(file, timed), std::vector<std::string>{b.kept});
    EXPECT_TRUE(timed);
    // The next start finds nothing to set aside, and still every value.
    PrefStore::Opened again = PrefStore::open(file);
    ASSERT_TRUE(again.store);
    EXPECT_EQ(again.rows_set_aside, 0);
    EXPECT_EQ(again.store->get_int("AfterwardsToo"), 1);
    // Four keys were saved and AfterwardsToo makes five. If the bad row took the place of one of
    // the four, count() is 1 and four are left; a bad row under a new key leaves all five.
    EXPECT_EQ(again.store->keys().size(), 5 - others.count(bad_key));
  }
}

TEST(PreferenceStore, AGameWithOneUnreadableRowKeepsEveryOtherValueAndSaysSoOnce) {
  TempDir dir;
  {
    App app{AppConfig{dir.path()}};
    app.prefs().set_float(keys::Coins, 4321);
    app.prefs().set_text(keys::UserName, "Grace");
    app.prefs().set_int(keys::TotalGames, 40);
  }
  // Two rows go bad in different ways: an int that holds text, and a kind the game does not know.
  // Both are counted in the single message below.
  run_sql(dir.path() / "prefs.sqlite",
          "INSERT INTO prefs VALUES ('Rule', 'int', 'master'), ('NewThing', 'colour', 'red');");
  const std::string told =
      "2 saved values could not be read and were set aside; everything else is kept";
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    App app{AppConfig{dir.path()}};
    EXPECT_FLOAT_EQ(app.prefs().get_float(keys::Coins), 4321);
    EXPECT_EQ(app.prefs().get_text(keys::UserName), "Grace");
    EXPECT_EQ(app.prefs().get_int(keys::TotalGames), 40);
    EXPECT_FALSE(app.prefs().has(keys::Rule));
    // The first start moves the rows out of the table, so the second finds nothing to report and
    // must stay silent.
    EXPECT_EQ(app.journal().count("toasts", told), start == 1 ? 1 : 0);
    // The message for a whole file set aside must not appear at either start, because the file
    // itself is kept.
    EXPECT_EQ(app.journal().count("toasts",
                                  "Saved data could not be read and was set aside; the "
                                  "game starts afresh"),
              0);
  }
}

TEST(PreferenceStore, ASecondDamagedFileDoesNotOverwriteTheFirstOneKeptAside) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.sqlite";
  std::vector<std::string> asides;
  for (const char* junk : {"first junk", "second junk"}) {
    // From the second pass on, this overwrites the fresh store that the previous open left at the
    // same path. That store was closed when the loop body ended.
    write_file(file, std::string(2000, '#') + junk);
    PrefStore::Opened opened = PrefStore::open(file);
    ASSERT_TRUE(opened.store);
    asides.push_back(opened.set_aside);
    EXPECT_EQ(read_file(opened.set_aside), std::string(2000, '#') + junk);
  }
  EXPECT_NE(asides[0], asides[1]);
  // The first file is read again after the second was set aside, so an overwrite would show in its
  // contents as well as in its name.
  EXPECT_EQ(read_file(asides[0]), std::string(2000, '#') + "first junk");
}

TEST(PreferenceStore, AFileThatCannotBeCreatedIsAnErrorNotADamagedStore) {
  TempDir dir;
  write_file(dir.path() / "plain", "a file, not a folder");
  // A path that runs through a plain file cannot be created by any user, so this fails even where
  // folder permissions would not stop it.
  PrefStore::Opened opened = PrefStore::open(dir.path() / "plain" / "prefs.sqlite");
  EXPECT_FALSE(opened.store);
  EXPECT_EQ(opened.set_aside, "");
  EXPECT_NE(opened.error, "");
  // The error has to fit on one line.
  EXPECT_EQ(opened.error.find('\n'), std::string::npos);
}

// A value written again with other bits (-0.0 over 0.0) or as another type must reach the disk,
// though a write of the very value a key holds writes nothing.
TEST(PreferenceStore, RewritingAKeyWithOtherBitsOrAnotherTypeReadsBackAfterARestart) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.sqlite";
  // Each pair is a trap for a shortcut that skips unchanged values. Comparing with == would skip
  // -0.0f over 0.0f, ignoring the type would skip 0.0f over 0, and the two NaNs differ in the sign
  // bit. The 1.5f pair really is unchanged and must survive the skip.
  const std::vector<std::pair<Written, Written>> rewrites = {
      {0.0f, -0.0f},
      {0, 0.0f},
      {std::string("0"), 0},
      {1.5f, 1.5f},
      {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN()},
  };
  for (std::size_t i = 0; i < rewrites.size(); ++i) {
    const std::string key = "k" + std::to_string(i);
    {
      auto store = open_clean(file);
      ASSERT_TRUE(store);
      // Both writes happen in one session, so the second meets the first as the value the key
      // already holds.
      write(*store, {key, rewrites[i].first});
      write(*store, {key, rewrites[i].second});
    }
    auto reopened = open_clean(file);
    ASSERT_TRUE(reopened);
    expect_reads_back(*reopened, {key, rewrites[i].second});
  }
}

// What a killed game leaves when it held its writes for a frame, or deferred one: the store as
// it was at its last commit, every write of that commit and nothing after it.
TEST(PreferenceStore, AKillLosesOnlyTheHeldAndDeferredWritesNotYetCommitted) {
  // One script for a child process and the state it must leave: kept keys must read back exactly,
  // and lost keys must not exist at all.
  struct Trial {
    const char* what;
    std::function<void(PrefStore&)> play;
    std::vector<Case> kept;
    std::vector<std::string> lost;
    bool closed = false;  // the game ends normally instead of being killed
  };
  const std::vector<Trial> trials = {
      {"a frame that ended",
       [](PrefStore& s) {
         s.set_int("a", 1);
         s.hold_writes();
         s.set_int("b", 2);
         s.set_text("c", "x");
         s.commit_held();
       },
       {{"a", 1}, {"b", 2}, {"c", std::string("x")}},
       {}},
      {"killed within a frame",
       [](PrefStore& s) {
         s.set_int("a", 1);
         s.hold_writes();
         s.set_int("b", 2);
         // Both writes are still held at the kill, so the earlier committed a stays 1 instead of
         // 3, and b was never stored.
         s.set_int("a", 3);
       },
       {{"a", 1}},
       {"b"}},
      {"a deferred write alone",
       [](PrefStore& s) {
         s.set_int("a", 1);
         s.set_text_deferred("r", "530");
       },
       {{"a", 1}},
       {"r"}},
      {"a deferred write, then another",
       [](PrefStore& s) {
         s.set_text_deferred("r", "530");
         // An ordinary write outside a frame commits at once and takes the waiting deferred value
         // along.
         s.set_int("a", 1);
       },
       {{"a", 1}, {"r", std::string("530")}},
       {}},
      {"a deferred value written again as it is, not deferred",
       [](PrefStore& s) {
         s.set_text_deferred("r", "530");
         // The value is the same, but the first write was only waiting. Skipping this one as
         // unchanged would leave r off the disk at the kill.
         s.set_text("r", "530");
       },
       {{"r", std::string("530")}},
       {}},
      {"deferred writes over frames with nothing else",
       [](PrefStore& s) {
         s.set_text_deferred("r", "500");
         s.hold_writes();
         s.set_text_deferred("r", "530");
         s.commit_held();
         s.hold_writes();
         s.set_text_deferred("r", "030");
         // Ending a frame in which nothing but deferred writes were made commits nothing, so r is
         // still missing after two such frames.
         s.commit_held();
       },
       {},
       {"r"}},
      {"a deferred write in a frame with another",
       [](PrefStore& s) {
         s.hold_writes();
         s.set_text_deferred("r", "530");
         s.set_int("a", 4);
         s.commit_held();
         // Deferred after the frame was committed and never carried out by another write, so the
         // disk keeps the 530 from that commit.
         s.set_text_deferred("r", "000");
       },
       {{"a", 4}, {"r", std::string("530")}},
       {}},
      {"a deferred write, then the game closes",
       [](PrefStore& s) {
         s.hold_writes();
         s.set_text_deferred("r", "530");
         s.commit_held();
       },
       {{"r", std::string("530")}},
       {},
       true},
  };
  for (const Trial& t : trials) {
    SCOPED_TRACE(t.what);
    TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      auto store = PrefStore::open(file).store;
      if (!store) _exit(2);
      t.play(*store);
      if (t.closed) {
        // _exit runs no destructors, so the normal close, which writes the deferred value, has to
        // be made explicitly here.
        store.reset();
        _exit(0);
      }
      // SIGKILL cannot be caught, so no destructor or exit handler gets to save anything. The
      // _exit after it is reached only if raising the signal failed.
      raise(SIGKILL);
      _exit(3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A trial meant to be killed must have died by a signal; a child that left early with a status
    // of its own fails here.
    ASSERT_EQ(WIFSIGNALED(status), !t.closed) << status;
    auto store = open_clean(file);
    ASSERT_TRUE(store);
    for (const Case& c : t.kept) expect_reads_back(*store, c);
    for (const std::string& key : t.lost) EXPECT_FALSE(store->has(key)) << key;
  }
}

// Runs `body` in a child process with its stderr captured; returns the exit status and stderr.
template <typename Body>
std::pair<int, std::string> in_child(Body body) {
  // The body's return value becomes the child's exit status, and the parent gets the raw wait
  // status, to be taken apart with WIFEXITED and WEXITSTATUS. Limits and signal settings changed
  // by the body end with the child.
  int err_pipe[2];
  if (pipe(err_pipe) != 0) return {-1, ""};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(err_pipe[1], STDERR_FILENO);
    close(err_pipe[0]);
    _exit(body());
  }
  // The parent must close its own write end, or the read loop below would never reach end of file.
  close(err_pipe[1]);
  std::string err;
  char buf[512];
  // The pipe is emptied before waitpid: a child blocked on a full pipe would never exit for a
  // parent that waited first.
  for (ssize_t n; (n = read(err_pipe[0], buf, sizeof buf)) > 0;) err.append(buf, n);
  close(err_pipe[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return {status, err};
}

TEST(PreferenceStore, AWriteTheDiskRefusesKeepsTheValueForThisRunAndSaysSoOnce) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.sqlite";
  const std::string big(256 * 1024, 'b');
  auto [status, err] = in_child([&] {
    auto store = PrefStore::open(file).store;
    if (!store) return 2;
    store->set_int(keys::TotalGames, 4);
    // Files may no longer grow: the next write that needs room fails as on a full disk.
    signal(SIGXFSZ, SIG_IGN);
    // The limit is the present size of the write-ahead log, so appending 256 KiB to it must fail.
    // With SIGXFSZ ignored, the failure comes back as a write error instead of ending the process.
    const rlimit limit{static_cast<rlim_t>(fs::file_size(fs::path(file.string() + "-wal"))),
                       RLIM_INFINITY};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
    store->set_text(keys::UserName, big);
    return store->get_text(keys::UserName) == big ? 0 : 1;
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // One line in all, counting whatever the store does when it closes, since it is destroyed under
  // the same limit as the body returns.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find(keys::UserName), std::string::npos) << err;

  auto reopened = open_clean(file);
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->get_int(keys::TotalGames), 4);
  EXPECT_FALSE(reopened->has(keys::UserName));
}

// What another reader of the file finds: the stored value as text, or nothing.
std::optional<std::string> on_disk(const fs::path& file, const std::string& key) {
  // Uses a separate read-only connection, so it sees committed data and nothing the game still
  // holds in memory. The answer is text whatever the stored type: an int 3 is found as "3".
  sqlite3* db = nullptr;
  std::optional<std::string> found;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &q, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(q) == SQLITE_ROW)
        found = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    }
    sqlite3_finalize(q);
  }
  sqlite3_close(db);
  return found;
}

// Counts its frames into the store, and keeps a record the game rebuilds as a deferred value.
class Tally : public Behaviour {
 public:
  // Two ordinary writes and one deferred in the same frame: all three must reach the disk together
  // when that frame ends.
  void update() override {
    ++frames;
    app().prefs().set_int("Frames", frames);
    app().prefs().set_int("Frames_Again", frames);
    app().prefs().set_text_deferred("Record", std::to_string(frames));
  }
  int frames = 0;
};

TEST(PreferenceStore, EveryFramesWritesAreOnDiskWhenItEndsAndADeferredOneWithThem) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.sqlite";
  AppConfig config;
  config.data_folder = dir.path();
  {
    App app(config);
    Tally& tally = app.create_root("Tally").add<Tally>();
    for (int f = 1; f <= 3; ++f) {
      app.frame(1.0 / 60);
      EXPECT_EQ(on_disk(file, "Frames"), std::to_string(f));
      EXPECT_EQ(on_disk(file, "Frames_Again"), std::to_string(f));
      EXPECT_EQ(on_disk(file, "Record"), std::to_string(f));
    }
    // Alone, a deferred value waits; between frames a write goes out at once, and with it.
    tally.set_enabled(false);
    app.frame(1.0 / 60);
    app.prefs().set_text_deferred("Record", "done");
    // The last frame made no writes and the deferred "done" has nothing to travel with, so the
    // disk still shows the record of the third frame.
    EXPECT_EQ(on_disk(file, "Record"), "3");
    app.prefs().set_int("Frames", 0);
    EXPECT_EQ(on_disk(file, "Frames"), "0");
    EXPECT_EQ(on_disk(file, "Record"), "done");
    // Nothing is written after this, so it reaches the disk when the App is destroyed at the end
    // of the scope.
    app.prefs().set_text_deferred("Record", "closed");
  }
  EXPECT_EQ(on_disk(file, "Record"), "closed");
}

TEST(PreferenceStore, ThePlayerIsToldOnceWhenTheGameCanNoLongerSave) {
  TempDir dir;
  const std::string big(256 * 1024, 'b');
  auto [status, err] = in_child([&] {
    AppConfig config;
    config.data_folder = dir.path();
    App app(config);
    // Goes through while the disk still accepts writes, so the log file whose size sets the limit
    // below exists.
    app.prefs().set_int(keys::TotalGames, 4);
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{
        static_cast<rlim_t>(fs::file_size(fs::path((dir.path() / "prefs.sqlite-wal").string()))),
        RLIM_INFINITY};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
    app.prefs().set_text(keys::UserName, big);
    // A second refused write with a different value, so it cannot be skipped as unchanged. The
    // player must still be told only once, and the game must go on with the newest value.
    app.prefs().set_text(keys::UserName, big + "c");
    if (app.prefs().get_text(keys::UserName) != big + "c") return 1;
    return app.journal().count("toasts", "Your progress can no longer be saved: check the disk") ==
                   1
               ? 0
               : 4;
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << err;
}

// What the writer child of `round` stores for its n-th write. Rounds reuse the keys with new
// values, so the store stays the size of a real one and a value left by an earlier round
// cannot pass for this one.
Case crash_case(int round, int n) {
  // The three types take turns by n. In round 2, k3 is the int 3 * 7919 + 2 = 23759, k4 is the
  // float 4 + 2/64 = 4.03125, and k5 is "it's k5 of round 2".
  std::string key = "k";
  key += std::to_string(n);
  switch (n % 3) {
    case 0:
      return {key, n * 7919 + round};
    case 1:
      return {key, static_cast<float>(n) + static_cast<float>(round) / 64.0f};
    default:
      return {key, std::string("it's ") + key + " of round " + std::to_string(round)};
  }
}

TEST(PreferenceStore, KillingTheGameMidWriteLosesNothingItWasToldWasSaved) {
  TempDir dir;
  // One file serves all the rounds, so each writer opens what the previous kill left behind.
  const fs::path file = dir.path() / "prefs.sqlite";
  // Drawn anew on each run and shown with any failure, so the same sequence of lifetimes can be
  // used again.
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  // Most writers live a few milliseconds, so kills land while the store opens as often as
  // mid-write; every eighth lives long enough to fill the log past the size at which it is
  // copied into the main file, so kills land during that copy too.
  std::uniform_int_distribution<int> short_life_us(0, 30000);
  std::uniform_int_distribution<int> long_life_us(200000, 600000);
  constexpr int kRounds = 60;

  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(acks[0]);
      // Tells the parent when to start its clock: forking a sanitized process takes a while.
      const int started = -1;
      if (::write(acks[1], &started, sizeof started) != sizeof started) _exit(3);
      auto store = PrefStore::open(file).store;
      if (!store) _exit(2);
      for (int n = 0; n < 1000000; ++n) {
        write(*store, crash_case(round, n));
        // Numbers the writes across rounds: write 41 of round 2 is 2000041. The highest possible,
        // 59999999 in round 59, fits an int.
        store->set_int("last", round * 1000000 + n);
        // Reported only after both writes have returned, so each number the parent receives stands
        // for values the store has claimed to have saved.
        if (::write(acks[1], &n, sizeof n) != sizeof n) _exit(3);
      }
      _exit(0);
    }
    close(acks[1]);
    int started = 0;
    // Takes exactly one int, the start marker, so the -1 never ends up among the acknowledged
    // writes.
    ASSERT_EQ(read(acks[0], &started, sizeof started), static_cast<ssize_t>(sizeof started));

    std::vector<int> acked;
    // Waits up to the timeout and appends whatever numbers have arrived. Returns false when there
    // is nothing to read or the pipe has ended.
    auto take = [&](int timeout_ms) {
      pollfd p{acks[0], POLLIN, 0};
      if (poll(&p, 1, timeout_ms) <= 0) return false;
      int buf[256];
      const ssize_t got = read(acks[0], buf, sizeof buf);
      if (got <= 0) return false;
      // The buffer is a whole number of ints and the child writes one int at a time, so the byte
      // count divides evenly.
      acked.insert(acked.end(), buf, buf + got / static_cast<ssize_t>(sizeof(int)));
      return true;
    };
    const auto deadline =
        std::chrono::steady_clock::now() +
        std::chrono::microseconds(round % 8 == 7 ? long_life_us(rng) : short_life_us(rng));
    while (std::chrono::steady_clock::now() < deadline) take(1);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
    // Collects the numbers still in the pipe. It runs after waitpid, when the child can add no
    // more, so no acknowledged write escapes the check.
    while (take(0)) {
    }
    close(acks[0]);

    // A round killed before its first report has no values to compare, but its file must still
    // open with nothing set aside.
    auto store = open_clean(file);
    ASSERT_TRUE(store);
    for (int n : acked) expect_reads_back(*store, crash_case(round, n));
    // The write under way when the kill came may have landed, but nothing after it.
    if (!acked.empty()) {
      // If 41 was the last number received in round 2, the store may hold 2000041, or 2000042 when
      // the kill fell between saving the next write and reporting it.
      EXPECT_GE(store->get_int("last"), round * 1000000 + acked.back());
      EXPECT_LE(store->get_int("last"), round * 1000000 + acked.back() + 1);
    }
    // Stops at the first bad round, because later rounds would build on the same file. The check
    // is needed since a failed ASSERT inside a helper does not end this test.
    if (HasFatalFailure() || HasNonfatalFailure()) return;
  }
}

}  // namespace
}  // namespace pawnrise
