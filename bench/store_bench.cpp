#include "platform/prefs.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace pawnrise {
namespace {

namespace fs = std::filesystem;

struct TempFolder {
  TempFolder() {
    std::string tmpl = (fs::temp_directory_path() / "pawnrise-bench-XXXXXX").string();
    path = mkdtemp(tmpl.data());
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

// A store in a real file, as the game uses it, so a write pays for its commit.
struct FileStore {
  FileStore() {
    store = PrefStore::open(dir.path / "prefs.sqlite").store;
    for (int i = 0; i < 200; ++i) store->set_int("key" + std::to_string(i), i);
  }
  TempFolder dir;
  std::unique_ptr<PrefStore> store;
};

// The floor: the cheapest committed write SQLite offers for the same data, a prepared upsert of
// a key and a value into a bare table, in WAL mode with synchronous=NORMAL like the store.
struct RawUpsert {
  RawUpsert() {
    sqlite3_open((dir.path / "raw.sqlite").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO kv(key, value) VALUES (?1, ?2)"
                       " ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, &upsert, nullptr);
    for (int i = 0; i < 200; ++i) write("key" + std::to_string(i), i);
  }
  ~RawUpsert() {
    sqlite3_finalize(upsert);
    sqlite3_close(db);
  }
  void write(const std::string& key, int v) {
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, v);
    sqlite3_step(upsert);
    sqlite3_reset(upsert);
  }
  TempFolder dir;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// One committed preference write against the raw upsert, in alternating batches so both see
// the same machine; the ratio of the medians is the figure.
void BM_StoreWriteOverRawUpsert(benchmark::State& state) {
  FileStore f;
  RawUpsert raw;
  const std::string key = "written";
  constexpr int kBatch = 50;
  std::vector<double> ours, floor;
  int n = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (int i = 0; i < kBatch; ++i) f.store->set_int(key, ++n);
    auto t1 = Clock::now();
    for (int i = 0; i < kBatch; ++i) raw.write(key, ++n);
    auto t2 = Clock::now();
    ours.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count() / kBatch);
    floor.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count() / kBatch);
  }
  state.counters["write_us"] = median(ours);
  state.counters["raw_upsert_us"] = median(floor);
  state.counters["write_over_raw"] = median(ours) / std::max(median(floor), 1e-9);
}
BENCHMARK(BM_StoreWriteOverRawUpsert)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_StoreRead(benchmark::State& state) {
  FileStore f;
  f.store->set_float("read", 1000.0f);
  for (auto _ : state) benchmark::DoNotOptimize(f.store->get_float("read"));
}
BENCHMARK(BM_StoreRead);

}  // namespace
}  // namespace pawnrise
