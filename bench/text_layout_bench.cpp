// What laying out a long text costs with the desktop's own font: a toast wrapped into lines and
// a stored name cut to one line with an ellipsis, from a few thousand to 300 000 characters,
// against the floor of measuring the whole text once (what any layout of it must at least do).
// The ratio to the floor stays flat as the text grows when the layout is linear; measuring ever
// longer pieces of the text would make it grow with the length.

#ifdef PAWNRISE_HAVE_DESKTOP

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "desktop/headless.h"
#include "desktop/textures.h"
#include "platform/text_layout.h"

namespace pawnrise {
namespace {

constexpr int kPx = 40;
constexpr int kWrap = 804;  // a toast's room at the canvas's own size

std::string toast_of(long chars) {
  std::string t;
  while (static_cast<long>(t.size()) < chars) t += "coins deducted for the entry fee ";
  t.resize(static_cast<std::size_t>(chars));
  return t;
}

struct Font {
  std::unique_ptr<desktop::HeadlessWindow> window;
  std::unique_ptr<desktop::Textures> textures;
  text_layout::Measure measure;
  explicit Font(benchmark::State& state) {
    std::string error;
    window = desktop::HeadlessWindow::open(540, 960, error);
    if (!window) {
      state.SkipWithError(("no software renderer: " + error).c_str());
      return;
    }
    textures = std::make_unique<desktop::Textures>(window->renderer());
    measure = [t = textures.get()](std::string_view s) {
      return t->text_width(std::string(s), kPx, false);
    };
  }
};

void BM_MeasureWholeTextFloor(benchmark::State& state) {
  Font f(state);
  if (!f.textures) return;
  const std::string text = toast_of(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(f.measure(text));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_WrapWholeToast(benchmark::State& state) {
  Font f(state);
  if (!f.textures) return;
  const std::string text = toast_of(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(text_layout::wrap(text, kWrap, 1 << 20, f.measure));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CutNameToOneLine(benchmark::State& state) {
  Font f(state);
  if (!f.textures) return;
  const std::string name(static_cast<std::size_t>(state.range(0)), 'W');
  for (auto _ : state) benchmark::DoNotOptimize(text_layout::one_line(name, 300, f.measure));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_MeasureWholeTextFloor)
    ->Arg(4096)
    ->Arg(65536)
    ->Arg(300000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WrapWholeToast)->Arg(4096)->Arg(65536)->Arg(300000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutNameToOneLine)->Arg(4096)->Arg(65536)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pawnrise

#endif  // PAWNRISE_HAVE_DESKTOP
