#include "platform/prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <utility>

#include "platform/no_follow.h"

namespace pawnrise {
namespace {

// Floats are kept as their 32 bits in an INTEGER: a REAL column would turn NaN into NULL and
// may fold -0.0 into 0, and a preference must read back exactly as it was written. The kind
// carries no CHECK: the loader refuses a row whose kind and value disagree, and SQLite would
// build two temporary b-trees on every write to evaluate one.
constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL,"
    " value NOT NULL"
    ") WITHOUT ROWID";

// Stores written by earlier versions carry that CHECK. They are rebuilt once, in one
// transaction, so a crash part-way leaves the old table whole.
constexpr std::string_view kRebuild =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE prefs_rebuilt("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL,"
    " value NOT NULL"
    ") WITHOUT ROWID;"
    "INSERT INTO prefs_rebuilt(key, kind, value) SELECT key, kind, value FROM prefs;"
    "DROP TABLE prefs;"
    "ALTER TABLE prefs_rebuilt RENAME TO prefs;"
    "COMMIT;";

constexpr std::string_view kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// Unusable data is set aside and replaced by a fresh store; any other failure (no permission,
// no space...) would hit a fresh file just the same, so it is reported instead.
bool is_damage_code(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs `sql` (fixed text of ours, never built from data) and hands each row to `row`.
template <typename Row>
bool each_row(sqlite3* db, std::string_view sql, Row&& row) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) !=
      SQLITE_OK) {
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) row(stmt);
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE;
}

bool run(sqlite3* db, std::string_view sql) {
  return each_row(db, sql, [](sqlite3_stmt*) {});
}

// Runs several statements of ours; on a failure an open transaction is rolled back.
bool run_all(sqlite3* db, std::string_view sql) {
  if (sqlite3_exec(db, std::string(sql).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)
    return true;
  if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

// The same type and the same bits: -0.0 is not 0.0 here, and a NaN is the NaN it was.
template <class Variant>
bool same(const Variant& a, const Variant& b) {
  if (a.index() != b.index()) return false;
  if (const float* f = std::get_if<float>(&a))
    return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

std::string column_text(sqlite3_stmt* stmt, int col) {
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
  return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt, col)))
               : std::string();
}

std::string timestamp_now() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return stamp;
}

std::string utc_now() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return stamp;
}

std::filesystem::path with_suffix(std::filesystem::path p, std::string_view suffix) {
  p += std::string(suffix);
  return p;
}

// Moves the damaged file (and the log SQLite keeps beside it, which belongs to that file and
// must not be replayed into the fresh one) to "<file>.damaged-YYYYMMDD-HHMMSS[-n]".
std::filesystem::path set_aside(const std::filesystem::path& file, std::string& problem) {
  namespace fs = std::filesystem;
  const fs::path base = with_suffix(file, ".damaged-" + timestamp_now());
  fs::path target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec) || fs::exists(with_suffix(target, "-wal"), ec); ++n) {
    target = with_suffix(with_suffix(base, "-"), std::to_string(n));
  }
  fs::rename(file, target, ec);
  if (ec) {
    problem = "cannot move the damaged store " + file.string() + " aside: " + ec.message();
    return {};
  }
  for (std::string_view side : {"-wal", "-journal"}) {
    if (fs::exists(with_suffix(file, side), ec)) {
      fs::rename(with_suffix(file, side), with_suffix(target, side), ec);
    }
  }
  fs::remove(with_suffix(file, "-shm"), ec);
  return target;
}

// A new store is made whole under a temporary name (its table, its log mode, its version) and
// renamed into place, so the store's own name never holds a file that a kill left half-made.
bool create_store_file(const std::filesystem::path& file, std::string& problem) {
  const std::filesystem::path fresh = with_suffix(file, ".new");
  for (std::string_view side : {"", "-wal", "-shm", "-journal"})
    ::unlink(with_suffix(fresh, side).c_str());
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(fresh.c_str(), &db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                      nullptr) != SQLITE_OK) {
    problem = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close_v2(db);
    return false;
  }
  // Nothing is synced while it is made: until the rename it is nobody's store, and a kill or a
  // power cut part-way leaves only the ".new" file, which the next try removes. Once it is whole
  // and closed, one sync puts its bytes on the disk before it takes the store's name.
  bool ok = run(db, "PRAGMA synchronous=OFF") && run(db, "PRAGMA journal_mode=WAL") &&
            run(db, kSchema) && run(db, "PRAGMA user_version = 1");
  if (!ok) problem = sqlite3_errmsg(db);
  // Closing the last connection copies the log into the file and removes it.
  if (sqlite3_close(db) != SQLITE_OK && ok) {
    ok = false;
    problem = "the new store could not be closed";
  }
  if (ok) {
    const int fd = ::open(fresh.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    ok = fd >= 0 && ::fsync(fd) == 0;
    if (!ok) problem = "the new store could not be written to the disk";
    if (fd >= 0) ::close(fd);
  }
  std::error_code ec;
  if (ok) std::filesystem::rename(fresh, file, ec);
  if (ok && ec) {
    ok = false;
    problem = ec.message();
  }
  if (!ok)
    for (std::string_view side : {"", "-wal", "-shm", "-journal"})
      ::unlink(with_suffix(fresh, side).c_str());
  return ok;
}

// Moves the rows of `keys` into the side table "prefs_set_aside", each with the time it was set
// aside, in one transaction: a row that cannot be read costs only itself, and stays there as
// it was stored for whoever wants to look at it.
bool set_rows_aside(sqlite3* db, const std::vector<sqlite3_value*>& keys) {
  constexpr std::string_view kSideTable =
      "CREATE TABLE IF NOT EXISTS prefs_set_aside("
      " key, kind, value, set_aside_at TEXT NOT NULL)";
  constexpr std::string_view kCopy =
      "INSERT INTO prefs_set_aside(key, kind, value, set_aside_at)"
      " SELECT key, kind, value, ?2 FROM prefs WHERE key IS ?1";
  constexpr std::string_view kRemove = "DELETE FROM prefs WHERE key IS ?1";
  if (!run(db, "BEGIN IMMEDIATE")) return false;
  bool ok = run(db, kSideTable);
  sqlite3_stmt* copy = nullptr;
  sqlite3_stmt* remove = nullptr;
  ok = ok &&
       sqlite3_prepare_v2(db, kCopy.data(), static_cast<int>(kCopy.size()), &copy, nullptr) ==
           SQLITE_OK &&
       sqlite3_prepare_v2(db, kRemove.data(), static_cast<int>(kRemove.size()), &remove, nullptr) ==
           SQLITE_OK;
  const std::string when = utc_now();
  for (std::size_t i = 0; ok && i < keys.size(); ++i) {
    sqlite3_bind_value(copy, 1, keys[i]);
    sqlite3_bind_text(copy, 2, when.data(), static_cast<int>(when.size()), SQLITE_STATIC);
    sqlite3_bind_value(remove, 1, keys[i]);
    ok = sqlite3_step(copy) == SQLITE_DONE && sqlite3_step(remove) == SQLITE_DONE;
    sqlite3_reset(copy);
    sqlite3_reset(remove);
  }
  sqlite3_finalize(copy);
  sqlite3_finalize(remove);
  if (ok && run(db, "COMMIT")) return true;
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

}  // namespace

PrefStore::PrefStore(sqlite3* db, sqlite3_stmt* upsert, sqlite3_stmt* begin, sqlite3_stmt* commit,
                     Values values)
    : db_(db), upsert_(upsert), begin_(begin), commit_(commit), values_(std::move(values)) {}

PrefStore::~PrefStore() {
  // Closing would roll back the writes held and lose the deferred ones.
  holding_ = false;
  if (in_transaction_ || !deferred_.empty()) commit();
  sqlite3_finalize(upsert_);
  sqlite3_finalize(begin_);
  sqlite3_finalize(commit_);
  sqlite3_close_v2(db_);
}

// Checks and loads an opened connection; takes ownership of `db` either way.
std::unique_ptr<PrefStore> PrefStore::from_connection(sqlite3* db, std::string& problem,
                                                      bool& damaged, int& rows_set_aside) {
  Values values;
  auto give_up = [&](bool bad_data, std::string why) -> std::unique_ptr<PrefStore> {
    damaged = bad_data;
    problem = std::move(why);
    sqlite3_close_v2(db);
    return nullptr;
  };
  auto sqlite_failure = [&] {
    return give_up(is_damage_code(sqlite3_errcode(db)), sqlite3_errmsg(db));
  };

  sqlite3_extended_result_codes(db, 1);

  std::string verdict;
  if (!each_row(db, "PRAGMA quick_check", [&](sqlite3_stmt* s) {
        if (verdict.empty()) verdict = column_text(s, 0);
      })) {
    return sqlite_failure();
  }
  if (verdict != "ok") return give_up(true, "integrity check failed: " + verdict);

  // Only reads until the file is known to be ours, so a file set aside keeps its bytes.
  // Each column as its name and its place in the primary key (0: not in it).
  std::vector<std::pair<std::string, int>> columns;
  if (!each_row(db, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* s) {
        columns.emplace_back(column_text(s, 1), sqlite3_column_int(s, 5));
      })) {
    return sqlite_failure();
  }
  const std::vector<std::pair<std::string, int>> ours = {{"key", 1}, {"kind", 0}, {"value", 0}};
  if (!columns.empty() && columns != ours) {
    return give_up(true, "the prefs table has an unknown layout");
  }

  // Rows that cannot be read, by their key exactly as stored (it may not even be text).
  std::vector<sqlite3_value*> unreadable;
  auto load_row = [&](sqlite3_stmt* s) {
    const std::string kind = column_text(s, 1);
    const int stored = sqlite3_column_type(s, 2);
    const sqlite3_int64 n = sqlite3_column_int64(s, 2);
    std::string key = column_text(s, 0);
    if (kind == "int" && stored == SQLITE_INTEGER && n >= INT32_MIN && n <= INT32_MAX) {
      values.insert_or_assign(std::move(key), static_cast<int>(n));
    } else if (kind == "float" && stored == SQLITE_INTEGER && n >= 0 && n <= UINT32_MAX) {
      values.insert_or_assign(std::move(key), std::bit_cast<float>(static_cast<std::uint32_t>(n)));
    } else if (kind == "text" && stored == SQLITE_TEXT) {
      values.insert_or_assign(std::move(key), column_text(s, 2));
    } else {
      unreadable.push_back(sqlite3_value_dup(sqlite3_column_value(s, 0)));
    }
  };
  struct Freed {
    std::vector<sqlite3_value*>& values;
    ~Freed() {
      for (sqlite3_value* v : values) sqlite3_value_free(v);
    }
  } freed{unreadable};
  if (!columns.empty() && !each_row(db, "SELECT key, kind, value FROM prefs", load_row)) {
    return sqlite_failure();
  }

  // WAL with synchronous=NORMAL: a commit is complete once its frames are written to the log,
  // which happens before the write returns, so killing the process never loses an acknowledged
  // write and never leaves a half-written store. Only a power cut could drop the last few
  // commits (still without damage); FULL would pay an fsync per preference for that.
  if (!run(db, "PRAGMA journal_mode=WAL") || !run(db, "PRAGMA synchronous=NORMAL") ||
      (columns.empty() && !run(db, kSchema))) {
    return sqlite_failure();
  }
  std::string table_sql;
  if (!columns.empty() &&
      !each_row(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
                [&](sqlite3_stmt* s) { table_sql = column_text(s, 0); })) {
    return sqlite_failure();
  }
  if (table_sql.find("CHECK") != std::string::npos && !run_all(db, kRebuild)) {
    return sqlite_failure();
  }

  // A store that opens but cannot be written (a read-only file, a full disk, a folder where
  // SQLite keeps its shared memory) would let the game run while everything it saves is lost
  // at the next start: refuse it now. Setting the header's version field is a real write.
  if (sqlite3_db_readonly(db, "main") == 1) return give_up(false, "the file is read-only");
  if (!run(db, "PRAGMA user_version = 1")) return sqlite_failure();
  if (!unreadable.empty()) {
    if (!set_rows_aside(db, unreadable)) return sqlite_failure();
    rows_set_aside = static_cast<int>(unreadable.size());
  }

  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  auto prepare = [db](std::string_view sql, sqlite3_stmt** stmt) {
    return sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                              SQLITE_PREPARE_PERSISTENT, stmt, nullptr) == SQLITE_OK;
  };
  if (!prepare(kUpsert, &upsert) || !prepare("BEGIN IMMEDIATE", &begin) ||
      !prepare("COMMIT", &commit)) {
    sqlite3_finalize(upsert);
    sqlite3_finalize(begin);
    sqlite3_finalize(commit);
    return sqlite_failure();
  }
  return std::unique_ptr<PrefStore>(new PrefStore(db, upsert, begin, commit, std::move(values)));
}

PrefStore::Opened PrefStore::open(const std::filesystem::path& file) {
  Opened out;
  // SQLite is told not to follow links (a link planted in the store's place would make every
  // write go to its target). A link beside the store, where SQLite keeps its log and shared
  // memory, is no file of ours: it is removed. A link in the store's own place is set aside
  // like a damaged store, so whatever it named stays untouched and the game starts afresh.
  for (std::string_view side : {"-wal", "-shm", "-journal"}) {
    const std::filesystem::path p = with_suffix(file, side);
    if (is_link(p)) ::unlink(p.c_str());
  }
  if (is_link(file)) {
    std::string problem;
    std::filesystem::path aside = set_aside(file, problem);
    if (aside.empty()) {
      out.error = "Cannot open the saved data: " + problem;
      return out;
    }
    out.set_aside = aside.string();
  }
  // SQLite would take an empty file for a new store. A store of ours is made whole before it
  // takes its name (below), so an empty one lost its contents and is set aside like any other
  // damage, unless its log beside it still holds them.
  std::error_code size_ec;
  const std::filesystem::path wal = with_suffix(file, "-wal");
  if (std::filesystem::is_regular_file(file, size_ec) &&
      std::filesystem::file_size(file, size_ec) == 0 && !size_ec &&
      !(std::filesystem::is_regular_file(wal, size_ec) &&
        std::filesystem::file_size(wal, size_ec) > 0 && !size_ec)) {
    std::string problem;
    std::filesystem::path aside = set_aside(file, problem);
    if (aside.empty()) {
      out.error = "Cannot open the saved data: " + problem;
      return out;
    }
    out.set_aside = aside.string();
  }
  for (int tries = 0; tries < 2; ++tries) {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
      std::string problem;
      if (!create_store_file(file, problem)) {
        out.error = "Cannot open the saved data " + file.string() + ": " + problem;
        return out;
      }
    }
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(file.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    std::string problem;
    bool damaged = false;
    if (rc != SQLITE_OK) {
      damaged = is_damage_code(rc);
      problem = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
      sqlite3_close_v2(db);
    } else if ((out.store = from_connection(db, problem, damaged, out.rows_set_aside))) {
      return out;
    }
    // Damage found again in a file we just created means the fault is not in the data.
    if (!damaged || tries > 0) {
      out.error = "Cannot open the saved data " + file.string() + ": " + problem;
      return out;
    }
    std::filesystem::path aside = set_aside(file, problem);
    if (aside.empty()) {
      out.error = "Cannot open the saved data: " + problem;
      return out;
    }
    out.set_aside = aside.string();
  }
  return out;
}

std::unique_ptr<PrefStore> PrefStore::in_memory() {
  sqlite3* db = nullptr;
  std::string problem;
  bool damaged = false;
  int rows_set_aside = 0;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
      SQLITE_OK) {
    if (auto store = from_connection(db, problem, damaged, rows_set_aside)) return store;
  } else {
    sqlite3_close_v2(db);
  }
  // Only an out-of-memory condition gets here; there is nothing sensible to continue with.
  std::fprintf(stderr, "pawnrise: cannot create an in-memory preference store: %s\n",
               problem.c_str());
  std::abort();
}

int PrefStore::get_int(std::string_view key) const {
  auto it = values_.find(key);
  const int* v = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
  return v ? *v : 0;
}

float PrefStore::get_float(std::string_view key) const {
  auto it = values_.find(key);
  const float* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
  return v ? *v : 0.0f;
}

std::string PrefStore::get_text(std::string_view key) const {
  auto it = values_.find(key);
  const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
  return v ? *v : std::string();
}

void PrefStore::set_int(std::string_view key, int v) {
  write(key, v, false);
}
void PrefStore::set_float(std::string_view key, float v) {
  write(key, v, false);
}
void PrefStore::set_text(std::string_view key, std::string_view v) {
  write(key, std::string(v), false);
}
void PrefStore::set_text_deferred(std::string_view key, std::string_view v) {
  write(key, std::string(v), true);
}

void PrefStore::failed(std::string_view what) {
  std::fprintf(stderr, "pawnrise: could not save %.*s: %s\n", static_cast<int>(what.size()),
               what.data(), sqlite3_errmsg(db_));
  // The player hears of it once; the values still hold for this run.
  if (!write_failed_ && on_write_failed) on_write_failed(sqlite3_errmsg(db_));
  write_failed_ = true;
}

void PrefStore::begin() {
  in_transaction_ = sqlite3_step(begin_) == SQLITE_DONE;
  sqlite3_reset(begin_);
}

void PrefStore::upsert(std::string_view key, const Value& v) {
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const int* i = std::get_if<int>(&v)) {
    sqlite3_bind_text(upsert_, 2, "int", 3, SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 3, *i);
  } else if (const float* f = std::get_if<float>(&v)) {
    sqlite3_bind_text(upsert_, 2, "float", 5, SQLITE_STATIC);
    sqlite3_bind_int64(upsert_, 3, std::bit_cast<std::uint32_t>(*f));
  } else {
    const std::string& t = std::get<std::string>(v);
    sqlite3_bind_text(upsert_, 2, "text", 4, SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 3, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
  }
  if (sqlite3_step(upsert_) != SQLITE_DONE) {
    failed("preference \"" + std::string(key) + "\"");
    // A failed statement may have rolled back the whole transaction.
    if (in_transaction_ && sqlite3_get_autocommit(db_)) in_transaction_ = false;
  }
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
}

void PrefStore::commit() {
  // The deferred values go in the transaction under way, or in one of their own.
  if (!in_transaction_) begin();
  for (const std::string& key : deferred_)
    if (auto it = values_.find(key); it != values_.end()) upsert(key, it->second);
  deferred_.clear();
  // Without a transaction (SQLite refused one, or a failed write rolled it back) every write
  // has gone out alone already.
  if (!std::exchange(in_transaction_, false)) return;
  const bool ok = sqlite3_step(commit_) == SQLITE_DONE;
  sqlite3_reset(commit_);
  if (ok) return;
  failed("the preferences written just now");
  // A commit the disk refused may leave the transaction open; none of it is kept.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void PrefStore::commit_held() {
  holding_ = false;
  if (in_transaction_) commit();
}

void PrefStore::write(std::string_view key, Value v, bool deferred) {
  const bool waiting = std::find(deferred_.begin(), deferred_.end(), key) != deferred_.end();
  auto it = values_.find(key);
  // Once a write has failed the disk may lack what memory holds, so every write goes out again;
  // and a deferred value the disk has not had yet goes out with a write that is not deferred.
  if (it != values_.end() && same(it->second, v) && !write_failed_ && (deferred || !waiting))
    return;
  if (it == values_.end())
    it = values_.emplace(std::string(key), std::move(v)).first;
  else
    it->second = std::move(v);
  if (deferred) {
    // Kept in memory only, until the next commit.
    if (!waiting) deferred_.emplace_back(key);
    return;
  }
  if (!holding_ && deferred_.empty()) {
    upsert(key, it->second);  // committed on its own
    return;
  }
  if (!in_transaction_) begin();
  upsert(key, it->second);
  if (!holding_) commit();
}

bool PrefStore::has(std::string_view key) const {
  return values_.find(key) != values_.end();
}

PrefType PrefStore::type(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return PrefType::Absent;
  switch (it->second.index()) {
    case 0:
      return PrefType::Int;
    case 1:
      return PrefType::Float;
    default:
      return PrefType::Text;
  }
}

std::vector<std::string> PrefStore::keys() const {
  std::vector<std::string> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) out.push_back(key);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace pawnrise
