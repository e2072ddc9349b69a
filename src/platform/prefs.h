#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace pawnrise {

enum class PrefType { Absent, Int, Float, Text };

// The game's persistent typed key-value store. Reads are served from a copy in memory; every
// write goes straight to SQLite as one committed statement, so whatever a caller was told was
// written survives the process being killed right after. Between hold_writes() and
// commit_held() (the App holds them for the length of a frame) the writes gather in one
// transaction instead: a kill in between loses them all and nothing else, so what is on disk is
// always the store as some frame left it.
class PrefStore {
 public:
  // Result of open(): errors are values, never exceptions.
  struct Opened {
    std::unique_ptr<PrefStore> store;  // null only if `error` is set
    std::string set_aside;             // non-empty: the damaged file was renamed to this path
    int rows_set_aside = 0;            // rows that could not be read, moved to prefs_set_aside
    std::string error;                 // non-empty: could not open at all (one line, for the user)
  };

  // Opens (creating if missing) the store in `file`. A file that is not a readable store of
  // ours (an empty file too) is renamed aside and a fresh, empty store takes its place. In a
  // store of ours, a row that cannot be read (a kind the game does not know, a value of another
  // type) is moved to the table "prefs_set_aside" with the time, and every other value stays.
  static Opened open(const std::filesystem::path& file);
  // The same behaviour without a file, for tests and throwaway sessions.
  static std::unique_ptr<PrefStore> in_memory();

  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;
  ~PrefStore();

  // A key that is absent or holds another type reads as the type's zero.
  int get_int(std::string_view key) const;
  float get_float(std::string_view key) const;
  std::string get_text(std::string_view key) const;

  // Each write replaces the key's value and type, and is committed when it returns. A write the
  // disk refuses is reported on stderr; the value still holds for this run.
  void set_int(std::string_view key, int v);
  void set_float(std::string_view key, float v);
  void set_text(std::string_view key, std::string_view v);
  // For a value the game always writes afresh before it reads it again after a restart (the
  // roll record, emptied as every match starts): it waits for the next commit of any other
  // write, or for the store to close, instead of being committed on its own. A kill may lose it
  // with the frames since that commit, and what is on disk is still the store as a frame left it.
  void set_text_deferred(std::string_view key, std::string_view v);

  // Gathers the writes that follow into one transaction, committed by commit_held(). A write
  // that sets a key to the value and type it already holds writes nothing, held or not.
  void hold_writes() { holding_ = true; }
  void commit_held();

  // Called at the first write the disk refuses, with SQLite's reason.
  std::function<void(const std::string&)> on_write_failed;

  bool has(std::string_view key) const;
  PrefType type(std::string_view key) const;
  std::vector<std::string> keys() const;  // sorted

 private:
  using Value = std::variant<int, float, std::string>;
  // Looked up by the game's key views every frame (the balance on screen) without a copy.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
      return std::hash<std::string_view>{}(key);
    }
  };
  using Values = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

  PrefStore(sqlite3* db, sqlite3_stmt* upsert, sqlite3_stmt* begin, sqlite3_stmt* commit,
            Values values);
  static std::unique_ptr<PrefStore> from_connection(sqlite3* db, std::string& problem,
                                                    bool& damaged, int& rows_set_aside);

  void write(std::string_view key, Value v, bool deferred);
  void begin();
  void upsert(std::string_view key, const Value& v);
  // Commits the transaction under way with the deferred values.
  void commit();
  void failed(std::string_view what);

  sqlite3* db_;
  sqlite3_stmt* upsert_;
  sqlite3_stmt* begin_;
  sqlite3_stmt* commit_;
  Values values_;
  bool write_failed_ = false;
  bool holding_ = false;
  bool in_transaction_ = false;        // held writes have begun one
  std::vector<std::string> deferred_;  // keys whose values the disk has not had yet
};

}  // namespace pawnrise
