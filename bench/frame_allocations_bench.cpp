// Heap allocations per frame of a running four-colour match played by a bot, in virtual time at
// 60 frames a second. Every form of operator new in this binary counts itself, so the figure
// covers the engine and the game logic alike (SQLite's own malloc calls are not in it).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "../tests/offline_bot.h"
#include "bench_scenes.h"
#include "game/keys.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "rules/offline_match.h"
#include "rules/player_selection.h"

#ifdef PAWNRISE_HAVE_DESKTOP
#include "desktop/headless.h"
#include "desktop/renderer.h"
#endif

namespace {
// Every replaced operator new adds to this one counter and nothing resets it, so a benchmark reads
// it before and after a stretch of frames and takes the difference. Frees are not subtracted: the
// figure is allocations made, not memory held.
std::atomic<std::size_t> g_allocations{0};

// Returns null on failure and leaves it to the caller to throw or pass the null on. The count goes
// up before the allocation, so a failed attempt counts too.
void* counted(std::size_t size, std::size_t align = 0) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which counted_or_throw would take for exhausted memory; asking for
  // one byte keeps a zero-sized new valid.
  if (size == 0) size = 1;
  void* p = nullptr;
  // malloc already meets alignments up to max_align_t, and the default of 0 lands there too. Where
  // that limit is 16, a request for 64 goes to posix_memalign.
  if (align > alignof(std::max_align_t)) {
    if (posix_memalign(&p, align, size) != 0) p = nullptr;
  } else {
    p = std::malloc(size);
  }
  return p;
}
void* counted_or_throw(std::size_t size, std::size_t align = 0) {
  if (void* p = counted(size, align)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) {
  return counted_or_throw(n);
}
void* operator new[](std::size_t n) {
  return counted_or_throw(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
  return counted_or_throw(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
  return counted_or_throw(n, static_cast<std::size_t>(a));
}
// The nothrow forms call counted directly: an exception leaving a noexcept function would end the
// program.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  return counted(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  return counted(n);
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return counted(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return counted(n, static_cast<std::size_t>(a));
}
// Memory from both malloc and posix_memalign is released with free, so every delete form can
// ignore the size and alignment it is given.
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}

namespace {

using namespace pawnrise;

// The match's first seconds build what it keeps (lists, buffers, the first sequences); the
// frames after them are the steady state counted here, up to the match's end.
constexpr long kSettleFrames = 600;

// Each iteration plays one match on a fresh App. The seed starts at 1 and goes up once per match,
// so the three iterations use seeds 1, 2 and 3, the app and its bot sharing each.
void AllocationsPerMatchFrame(benchmark::State& state) {
  std::uint64_t seed = 1;
  std::size_t allocations = 0;
  long frames = 0;
  double worst_match = 0;
  for (auto _ : state) {
    App app(AppConfig{{}, seed});
    bench::seat_four_colours(app);
    testing::TappingBot bot(seed++);
    for (long i = 0; i < kSettleFrames && !rules::Dice2D_Rotation::GameWin; ++i) {
      bot.act(app);
      app.frame(1.0 / 60);
    }
    // Read after the settling frames, so building the app, the screen and the bot stays out of the
    // difference. What the bot allocates while acting in the loop below is in it.
    const std::size_t before = g_allocations.load(std::memory_order_relaxed);
    long counted_frames = 0;
    // The time limit, 14,400 seconds on the app's clock, keeps a match that never finishes from
    // looping forever; it is then reported as an error.
    while (!rules::Dice2D_Rotation::GameWin && app.time().real < 4 * 3600) {
      bot.act(app);
      app.frame(1.0 / 60);
      ++counted_frames;
    }
    if (!rules::Dice2D_Rotation::GameWin) state.SkipWithError("a match did not complete");
    const std::size_t made = g_allocations.load(std::memory_order_relaxed) - before;
    allocations += made;
    frames += counted_frames;
    // A match won while still settling leaves no counted frames, and dividing by them would be
    // meaningless.
    if (counted_frames > 0)
      worst_match = std::max(worst_match, static_cast<double>(made) / counted_frames);
  }
  // Total over total, so longer matches weigh more: 1,000 allocations in 10,000 frames and 1,000
  // in 1,000 give about 0.18, while the worst match reads 1.0.
  state.counters["allocs_per_frame"] =
      frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  state.counters["worst_match_allocs_per_frame"] = worst_match;
  state.counters["frames_counted"] = static_cast<double>(frames);
}
BENCHMARK(AllocationsPerMatchFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

#ifdef PAWNRISE_HAVE_DESKTOP
// The same steady state with every frame drawn by the desktop's renderer (SDL's software
// renderer, headless, 540 x 960), as the window draws it: `allocs_per_frame_drawn`.
void AllocationsPerMatchFrameDrawn(benchmark::State& state) {
  std::string error;
  auto window = desktop::HeadlessWindow::open(540, 960, error);
  if (!window) {
    state.SkipWithError(("no software renderer: " + error).c_str());
    return;
  }
  std::uint64_t seed = 1;
  std::size_t allocations = 0;
  long frames = 0;
  for (auto _ : state) {
    App app(AppConfig{{}, seed});
    // Made anew for each match, so what the renderer builds on its first frames falls among the
    // settling ones.
    desktop::Renderer renderer(window->renderer());
    app.on_draw = [&] { renderer.draw(app); };
    bench::seat_four_colours(app);
    testing::TappingBot bot(seed++);
    for (long i = 0; i < kSettleFrames && !rules::Dice2D_Rotation::GameWin; ++i) {
      bot.act(app);
      app.frame(1.0 / 60);
    }
    const std::size_t before = g_allocations.load(std::memory_order_relaxed);
    while (!rules::Dice2D_Rotation::GameWin && app.time().real < 4 * 3600) {
      bot.act(app);
      app.frame(1.0 / 60);
      ++frames;
    }
    if (!rules::Dice2D_Rotation::GameWin) state.SkipWithError("a match did not complete");
    // Only operator new is seen here; memory SDL takes through its own C allocator is not in the
    // figure.
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
    // The callback refers to the renderer, which is destroyed before the app because it was
    // declared later.
    app.on_draw = nullptr;
  }
  state.counters["allocs_per_frame_drawn"] =
      frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  state.counters["frames_counted"] = static_cast<double>(frames);
}
BENCHMARK(AllocationsPerMatchFrameDrawn)->Unit(benchmark::kMillisecond)->Iterations(1);
#endif

}  // namespace
