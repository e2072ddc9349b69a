// How often each of the device's strategies wins, measured on the real "Computer_GP" screen in
// virtual time: Green plays a strategy through the match's own per-frame step, Blue is a player
// who taps at once, either a random offered pin or the pin another strategy would choose.
//
//   pawnrise_bench --benchmark_filter=StrategyWinRates
//
// Each run plays PAWNRISE_SIM_MATCHES matches (default 10000); the counters report Green's and
// Blue's share of the wins, the matches that stalled and those that tripped an engine check. Run it
// in a Release build.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "game/keys.h"
#include "modes/computer_choice.h"
#include "modes/computer_match.h"
#include "modes/one_vs_one_match.h"
#include "platform/app.h"
#include "platform/prefs.h"

namespace pawnrise {
namespace {

using modes::Computer_Dice;
using modes::One_Vs_One_Ludo_Dice;
using modes::Strategy;
using rules::Colour;

// Frames of 0.05 s: the walk's half steps, the shortest waits of a match, still take one each.
constexpr int kFps = 20;
// With both colours gated out of their home columns until they capture, a match can reach a
// position where no pin of either colour can ever move again (every pin near the end of the loop,
// out of reach of the other colour). A match in which no pin has moved for this long is counted
// as stalled.
constexpr double kStallAfter = 600;

const char* mode_text(Strategy s) {
  switch (s) {
    case Strategy::Standard:
      return "Standard";
    case Strategy::Advance:
      return "Advance";
    default:
      return "Basic";
  }
}

int matches_per_run() {
  if (const char* env = std::getenv("PAWNRISE_SIM_MATCHES")) {
    const int n = std::atoi(env);
    if (n > 0) return n;
  }
  return 10000;
}

// Blue's finger: taps as soon as it may. Without a strategy it picks a random offered pin; with
// one it sees the board from its own side, which is the same arithmetic with the colours swapped.
template <class Dice>
void blue_acts(App& app, Dice& d, std::optional<Strategy> strategy) {
  using PinClass = typename Dice::PinClass;
  if (d.CurrentColor != "Blue" || Dice::GameWin) return;
  std::vector<PinClass*> offered;
  for (int i = 0; i < rules::kPinsPerColour; ++i)
    if (PinClass* p = d.pin(Colour::Blue, i); p && p->highlighted()) offered.push_back(p);
  if (offered.empty()) {
    if (Dice::Diceclick) app.tap(*d.DicePosition);
    return;
  }
  int pick = 0;
  if (!strategy) {
    pick = app.random().range(0, static_cast<int>(offered.size()));
  } else {
    std::vector<modes::Candidate> candidates;
    for (const PinClass* p : offered) candidates.push_back({p->PinCurrentValue, p->PinAtHome});
    modes::BoardView view{candidates, Dice::DiceCurrentValue, {}};
    for (int i = 0; i < rules::kPinsPerColour; ++i)
      view.blue[static_cast<std::size_t>(i)] = d.pin(Colour::Green, i)->PinCurrentValue;
    pick = modes::choose_candidate(*strategy, view, app.random());
  }
  app.tap(offered[static_cast<std::size_t>(pick)]->object());
}

enum class Outcome { Green, Blue, Stalled, Faulted };

// The simulated opponent plays on its own screen; the difficulties on the computer's.
template <class Dice>
Outcome play_on(const char* screen, std::uint64_t seed, Strategy green,
                std::optional<Strategy> blue) {
  App app(AppConfig{{}, seed});
  app.prefs().set_text(keys::Computer_mode, mode_text(green));
  app.device().override_network(true);
  Dice::specificNumber = 0;
  app.load_screen_now(screen);
  app.frame(1.0 / kFps);
  Dice& d = *app.find_behaviour<Dice>();
  auto progress = [&d] {
    long sum = 0;
    for (Colour c : {Colour::Blue, Colour::Green})
      for (int i = 0; i < rules::kPinsPerColour; ++i) {
        const auto* p = d.pin(c, i);
        sum = sum * 3 + p->PinFinalValue * 2 + (p->PinAtHome ? 1 : 0);
      }
    return sum;
  };
  long last = progress();
  double last_move = app.time().real;
  while (!Dice::GameWin) {
    blue_acts(app, d, blue);
    app.frame(1.0 / kFps);
    if (const long now = progress(); now != last) {
      last = now;
      last_move = app.time().real;
    } else if (app.time().real - last_move > kStallAfter) {
      return Outcome::Stalled;
    }
  }
  if (!Dice::GameWin) return Outcome::Stalled;
  return d.VictoryPanel->active_self() ? Outcome::Blue : Outcome::Green;
}

Outcome play_one(std::uint64_t seed, Strategy green, std::optional<Strategy> blue) {
  if (green == Strategy::SimulatedOpponent)
    return play_on<One_Vs_One_Ludo_Dice>("Online_GP", seed, green, blue);
  return play_on<Computer_Dice>("Computer_GP", seed, green, blue);
}

void StrategyWinRates(benchmark::State& state, const char* name, Strategy green,
                      std::optional<Strategy> blue) {
  std::uint64_t seed = 1;
  double green_wins = 0, blue_wins = 0, stalled = 0, matches = 0;
  double faulted = 0;
  for (auto _ : state) {
    Outcome outcome = Outcome::Faulted;
    // A match that trips an engine check is counted and named, and the run goes on.
    try {
      outcome = play_one(seed, green, blue);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "match %llu: %s\n", static_cast<unsigned long long>(seed), e.what());
    }
    ++seed;
    switch (outcome) {
      case Outcome::Faulted:
        ++faulted;
        break;
      case Outcome::Green:
        ++green_wins;
        break;
      case Outcome::Blue:
        ++blue_wins;
        break;
      case Outcome::Stalled:
        ++stalled;
        break;
    }
    ++matches;
    // A long run reports as it goes, so a stopped run still tells its rates so far.
    if (static_cast<long>(matches) % 500 == 0)
      std::fprintf(stderr, "%s after %.0f: green %.4f blue %.4f stalled %.0f faulted %.0f\n", name,
                   matches, green_wins / matches, blue_wins / matches, stalled, faulted);
  }
  state.counters["green_win_rate"] = green_wins / matches;
  state.counters["blue_win_rate"] = blue_wins / matches;
  state.counters["stalled"] = stalled;
  state.counters["faulted"] = faulted;
  state.counters["matches"] = matches;
}

const int kRegistered = [] {
  const int n = matches_per_run();
  struct Pairing {
    const char* name;
    Strategy green;
    std::optional<Strategy> blue;
  };
  const Pairing pairings[] = {
      {"StrategyWinRates/Basic_vs_random", Strategy::Basic, std::nullopt},
      {"StrategyWinRates/Standard_vs_random", Strategy::Standard, std::nullopt},
      {"StrategyWinRates/Advance_vs_random", Strategy::Advance, std::nullopt},
      {"StrategyWinRates/Opponent_vs_random", Strategy::SimulatedOpponent, std::nullopt},
      // The same strategy on both seats shows what the seat alone is worth.
      {"StrategyWinRates/Basic_vs_Basic", Strategy::Basic, Strategy::Basic},
      {"StrategyWinRates/Advance_vs_Basic", Strategy::Advance, Strategy::Basic},
      {"StrategyWinRates/Standard_vs_Basic", Strategy::Standard, Strategy::Basic},
      {"StrategyWinRates/Advance_vs_Standard", Strategy::Advance, Strategy::Standard},
      {"StrategyWinRates/Opponent_vs_Advance", Strategy::SimulatedOpponent, Strategy::Advance},
  };
  for (const Pairing& p : pairings)
    benchmark::RegisterBenchmark(p.name, StrategyWinRates, p.name, p.green, p.blue)
        ->Iterations(n)
        ->Unit(benchmark::kMillisecond);
  return n;
}();

}  // namespace
}  // namespace pawnrise
