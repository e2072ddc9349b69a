#include "platform/prefs.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace pawnrise {
namespace {

namespace fs = std::filesystem;

// A store in a real file, as the game uses it, so a write pays for its commit.
struct FileStore {
  FileStore() {
    std::string tmpl = (fs::temp_directory_path() / "pawnrise-bench-XXXXXX").string();
    dir = mkdtemp(tmpl.data());
    store = PrefStore::open(dir / "prefs.sqlite").store;
    for (int i = 0; i < 200; ++i) store->set_int("key" + std::to_string(i), i);
  }
  ~FileStore() {
    store.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
  std::unique_ptr<PrefStore> store;
};

void BM_StoreWrite(benchmark::State& state) {
  FileStore f;
  int n = 0;
  for (auto _ : state) f.store->set_int("written", ++n);
}
BENCHMARK(BM_StoreWrite);

void BM_StoreRead(benchmark::State& state) {
  FileStore f;
  f.store->set_float("read", 1000.0f);
  for (auto _ : state) benchmark::DoNotOptimize(f.store->get_float("read"));
}
BENCHMARK(BM_StoreRead);

}  // namespace
}  // namespace pawnrise
