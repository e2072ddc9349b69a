#include <benchmark/benchmark.h>

#include "platform/app.h"
#include "platform/behaviour.h"
#include "platform/overlap.h"
#include "platform/ui.h"

namespace pawnrise {
namespace {

// A behaviour doing what a pin does every frame and step: a little arithmetic on its transform.
class Wobble : public Behaviour {
 public:
  void update() override { object().transform().rotation += 0.1f; }
  void fixed_update() override { ++steps; }
  void on_overlap_stay(GameObject&) override { ++touches; }
  int steps = 0, touches = 0;
};

// One frame of a screen about the size of a match: 200 objects, 40 of them with overlap areas,
// at a frame length that runs one fixed step each frame.
void BM_FrameOf200ObjectsWith40Areas(benchmark::State& state) {
  App app;
  GameObject& canvas = app.create_root("Canvas");
  for (int i = 0; i < 160; ++i) {
    GameObject& o = canvas.add_child("Ui" + std::to_string(i));
    o.transform() =
        Transform{float(i % 10) * 100 - 450, float(i / 10) * 100 - 800, 0, 1, 1, 0, 90, 90};
    o.add<Image>();
    if (i % 4 == 0) o.add<Button>();
  }
  GameObject& board = app.create_root("Board");
  board.transform().sx = board.transform().sy = 60;
  for (int i = 0; i < 40; ++i) {
    GameObject& pin = board.add_child("Pin" + std::to_string(i));
    pin.transform().x = float(i % 8) * 0.8f - 3;
    pin.transform().y = float(i / 8) * 0.8f - 2;
    pin.add<Area>(Area::circle(0.45f));
    pin.add<Wobble>();
  }
  for (auto _ : state) app.frame(Clock::kFixedStep);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameOf200ObjectsWith40Areas);

}  // namespace
}  // namespace pawnrise
