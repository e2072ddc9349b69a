// How long the Expert thinks, against a whole frame of a match in the same run: positions taken
// from real matches (Green's offers in versus-computer matches the Expert plays, and every offer
// of a four-colour match under the Master rule), each decided once per frame of a four-colour
// match drawn with SDL's software renderer at 540 x 960, as BM_FourColourMatchFrame draws it.
//
//   pawnrise_bench --benchmark_filter=ExpertThink
//
// `think_over_frame` is the mean time of a decision over the median match frame; the decision
// must fit in one frame. `think_p99_over_frame` and `think_max_over_frame` are the same for the
// slowest 1% of decisions and for the slowest one.

#ifdef PAWNRISE_HAVE_DESKTOP

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench_scenes.h"
#include "desktop/headless.h"
#include "desktop/input.h"
#include "desktop/renderer.h"
#include "game/keys.h"
#include "modes/computer_match.h"
#include "modes/expert_choice.h"
#include "modes/seat_view.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "rules/offline_match.h"
#include "rules/player_selection.h"

namespace pawnrise {
namespace {

using rules::Colour;

constexpr int kWidth = 540, kHeight = 960;
constexpr double kFrame = 1.0 / 60;

// A decision's whole view, owning what the view points at.
struct Position {
  std::vector<modes::SeatView> seats;
  Colour mover = Colour::Green;
  std::vector<int> offered;
  int die = 0;
  std::array<int, 2> later{};
  bool extra = false;

  modes::MatchView view() const {
    modes::MatchView v{seats, mover, offered, die, later, extra};
    return v;
  }
};

template <class Mode, class Dice>
Position position_of(App& app, const Dice& d, Colour mover, const std::vector<Colour>& colours) {
  Position p;
  for (Colour c : colours) p.seats.push_back(modes::seat_view<Mode>(d, app.prefs(), c));
  p.mover = mover;
  for (int i = 0; i < rules::kPinsPerColour; ++i)
    if (d.pin(mover, i)->highlighted()) p.offered.push_back(i);
  p.die = Dice::DiceCurrentValue;
  p.later = modes::later_values(d.record());
  p.extra = d.ExtraTurn;
  return p;
}

// Green's offers in versus-computer matches the Expert plays against a random finger.
void two_colour_positions(std::vector<Position>& out, int matches) {
  using modes::Computer_Dice;
  for (int m = 0; m < matches; ++m) {
    App app(AppConfig{{}, static_cast<std::uint64_t>(100 + m)});
    app.prefs().set_text(keys::Computer_mode, "Expert");
    app.device().override_network(true);
    Computer_Dice::specificNumber = 0;
    app.load_screen_now("Computer_GP");
    app.frame(kFrame);
    Computer_Dice& d = *app.find_behaviour<Computer_Dice>();
    bool taken = false;
    for (int f = 0; f < 200000 && !Computer_Dice::GameWin; ++f) {
      bool green_offer = false;
      for (int i = 0; i < rules::kPinsPerColour; ++i)
        green_offer = green_offer || d.pin(Colour::Green, i)->highlighted();
      if (green_offer && !taken)
        out.push_back(
            position_of<modes::ComputerMode>(app, d, Colour::Green, {Colour::Blue, Colour::Green}));
      taken = green_offer;
      if (d.CurrentColor == "Blue") {
        std::vector<GameObject*> blue;
        for (int i = 0; i < rules::kPinsPerColour; ++i)
          if (d.pin(Colour::Blue, i)->highlighted())
            blue.push_back(&d.pin(Colour::Blue, i)->object());
        if (!blue.empty())
          app.tap(*blue[static_cast<std::size_t>(
              app.random().range(0, static_cast<int>(blue.size())))]);
        else if (Computer_Dice::Diceclick)
          app.tap(*d.DicePosition);
      }
      app.frame(kFrame);
    }
  }
}

// Every offer of a four-colour match under the Master rule, the first pin offered always moved.
void four_colour_positions(std::vector<Position>& out, int matches) {
  using rules::Dice2D_Rotation;
  using rules::PlayerSelection;
  const std::vector<Colour> all(rules::kTurnOrder.begin(), rules::kTurnOrder.end());
  for (int m = 0; m < matches; ++m) {
    App app(AppConfig{{}, static_cast<std::uint64_t>(200 + m)});
    PlayerSelection::BluePlayerEnable = PlayerSelection::RedPlayerEnable =
        PlayerSelection::GreenPlayerEnable = PlayerSelection::YellowPlayerEnable = true;
    Dice2D_Rotation::specificNumber = 0;
    app.prefs().set_text(keys::Rule, "Master");
    app.load_screen_now("OffLine_GP");
    app.frame(kFrame);
    Dice2D_Rotation& d = *app.find_behaviour<Dice2D_Rotation>();
    for (int f = 0; f < 400000 && !Dice2D_Rotation::GameWin && d.TotalPlayerwin == 0; ++f) {
      const std::optional<Colour> mover = rules::colour_from_text(d.CurrentColor);
      rules::Pin* first = nullptr;
      if (mover)
        for (int i = 0; i < rules::kPinsPerColour && !first; ++i)
          if (d.pin(*mover, i)->highlighted()) first = d.pin(*mover, i);
      if (first) {
        out.push_back(position_of<rules::OfflineMode>(app, d, *mover, all));
        app.tap(first->object());
      } else if (Dice2D_Rotation::Diceclick) {
        app.tap(*d.DicePosition);
      }
      app.frame(kFrame);
    }
  }
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}
double mean(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x;
  return v.empty() ? 0 : s / static_cast<double>(v.size());
}
double quantile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

void BM_ExpertThinkOverFrame(benchmark::State& state, int turns) {
  std::string error;
  auto window = desktop::HeadlessWindow::open(kWidth, kHeight, error);
  if (!window) {
    state.SkipWithError(("no software renderer: " + error).c_str());
    return;
  }
  std::vector<Position> positions;
  two_colour_positions(positions, 6);
  const std::size_t two_colour = positions.size();
  four_colour_positions(positions, 3);
  App app;
  desktop::Renderer renderer(window->renderer());
  app.on_draw = [&] { renderer.draw(app); };
  bench::seat_four_colours(app);
  std::vector<double> frame_us, think_us;
  std::size_t next = 0;
  long picks = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    auto t0 = Clock::now();
    if (!desktop::tap_die(app))
      for (int n = 1; n <= 4 && !desktop::tap_pin(app, n); ++n) {
      }
    app.frame(kFrame);
    SDL_RenderPresent(window->renderer());
    auto t1 = Clock::now();
    const Position& p = positions[next];
    next = (next + 1) % positions.size();
    picks += modes::expert_pick(p.view(), {turns});
    auto t2 = Clock::now();
    frame_us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    think_us.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    if (rules::Dice2D_Rotation::GameWin) bench::seat_four_colours(app);
  }
  app.on_draw = nullptr;
  benchmark::DoNotOptimize(picks);
  const double frame = median(frame_us);
  state.counters["positions_two_colour"] = static_cast<double>(two_colour);
  state.counters["positions_four_colour"] = static_cast<double>(positions.size() - two_colour);
  state.counters["match_frame_us"] = frame;
  state.counters["think_us"] = mean(think_us);
  state.counters["think_p99_us"] = quantile(think_us, 0.99);
  state.counters["think_max_us"] = quantile(think_us, 1.0);
  state.counters["think_over_frame"] = mean(think_us) / std::max(frame, 1e-9);
  state.counters["think_p99_over_frame"] = quantile(think_us, 0.99) / std::max(frame, 1e-9);
  state.counters["think_max_over_frame"] = quantile(think_us, 1.0) / std::max(frame, 1e-9);
}
// As the game plays it: its own turn and one more, the next foe's or its own extra roll.
BENCHMARK_CAPTURE(BM_ExpertThinkOverFrame, as_played, 1)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);
// Its own turn only, scored as it ends: the search the game does not play, for comparison.
BENCHMARK_CAPTURE(BM_ExpertThinkOverFrame, own_turn_only, 0)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

}  // namespace
}  // namespace pawnrise

#endif
