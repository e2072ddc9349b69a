// How often each of the device's strategies wins, measured on the real "Computer_GP" screen in
// virtual time: Green plays a strategy through the match's own per-frame step, Blue is a player
// who taps at once, either a random offered pin or the pin another strategy would choose.
//
//   pawnrise_bench --benchmark_filter=StrategyWinRates
//
// Each run plays PAWNRISE_SIM_MATCHES matches (default 10000); the counters report Green's and
// Blue's share of the wins, the matches that stalled and those that tripped an engine check. Run it
// in a Release build.
//
// The Expert's runs (`StrategyWinRates/Expert_...`, PAWNRISE_EXPERT_MATCHES matches each, default
// 4000) seat it on Green and on Blue in turn against each difficulty, and once in every seat of a
// four-colour pass-and-play match under the Master rule against three Basic players; they report
// its share of the wins with the 95% interval around it.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "game/keys.h"
#include "modes/computer_choice.h"
#include "modes/computer_match.h"
#include "modes/expert_choice.h"
#include "modes/one_vs_one_match.h"
#include "modes/seat_view.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "rules/offline_match.h"
#include "rules/player_selection.h"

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
    case Strategy::Expert:
      return "Expert";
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

template <class Dice>
struct ModeOf;
template <>
struct ModeOf<Computer_Dice> {
  using type = modes::ComputerMode;
};
template <>
struct ModeOf<One_Vs_One_Ludo_Dice> {
  using type = modes::OneVsOneMode;
};
template <>
struct ModeOf<rules::Dice2D_Rotation> {
  using type = rules::OfflineMode;
};

// The Expert's pick for colour `mover` among its offered pins, pin 1 to 4 in order.
template <class Dice, class Mode>
int expert_pick_for(App& app, const Dice& d, Colour mover, std::vector<Colour> colours, Mode,
                    int turns = modes::ExpertDepth{}.turns, rules::Rule rule = rules::Rule::Master,
                    const std::array<bool, rules::kColourCount>& finished = {}) {
  std::vector<int> offered;
  for (int i = 0; i < rules::kPinsPerColour; ++i)
    if (const auto* p = d.pin(mover, i); p && p->highlighted()) offered.push_back(i);
  return modes::expert_pick_on<Mode>(d, app.prefs(), mover, colours, offered, rule, finished,
                                     {turns});
}

// How far an Expert on Blue looks (modes::ExpertDepth); the depth study below changes it for its
// own runs. The Expert on Green is the game's own and always looks as the game plays it.
int blue_expert_turns = modes::ExpertDepth{}.turns;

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
  } else if (*strategy == Strategy::Expert) {
    pick = expert_pick_for(app, d, Colour::Blue, {Colour::Blue, Colour::Green},
                           typename ModeOf<Dice>::type{}, blue_expert_turns);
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

// Wilson's 95% interval of a share of n.
struct Interval {
  double lo, hi;
};
Interval wilson(double wins, double n) {
  if (n <= 0) return {0, 0};
  constexpr double z = 1.959964;
  const double p = wins / n, z2n = z * z / n;
  const double mid = (p + z2n / 2) / (1 + z2n);
  const double half = z * std::sqrt(p * (1 - p) / n + z2n / (4 * n)) / (1 + z2n);
  return {mid - half, mid + half};
}

int expert_matches_per_run() {
  if (const char* env = std::getenv("PAWNRISE_EXPERT_MATCHES")) {
    const int n = std::atoi(env);
    if (n > 0) return n;
  }
  return 4000;
}

// A four-colour pass-and-play match under the Master rule: the Expert plays `expert`, the other
// three colours play Basic, which sees each foe as the two-colour Basic sees Blue: a candidate
// captures when its landing, counted on that foe's path as plain integer sums, equals one of the
// foe's stored path indices.
int basic_pick_four(const rules::Dice2D_Rotation& d, Colour mover,
                    const std::vector<rules::Pin*>& offered, Random& random) {
  std::vector<modes::Candidate> candidates;
  for (const rules::Pin* p : offered) candidates.push_back({p->PinCurrentValue, p->PinAtHome});
  int first = -1;
  for (Colour foe : rules::kTurnOrder) {
    if (foe == mover) continue;
    // The mover's index g is the foe's g + 13 x (seats from the foe to the mover); the
    // two-colour test adds 26, so the foe's indices are shifted by the difference.
    const int ahead =
        (rules::index_of(mover) - rules::index_of(foe) + rules::kColourCount) % rules::kColourCount;
    const int shift = modes::kGreenToBlueOffset - rules::kEntrySpacing * ahead;
    modes::BoardView view{candidates, rules::Dice2D_Rotation::DiceCurrentValue, {}};
    for (int i = 0; i < rules::kPinsPerColour; ++i)
      view.blue[static_cast<std::size_t>(i)] = d.pin(foe, i)->PinCurrentValue + shift;
    const int i = modes::first_passing(Strategy::Basic, view);
    if (i >= 0 && (first < 0 || i < first)) first = i;
  }
  if (first >= 0) return first;
  modes::BoardView none{candidates, rules::Dice2D_Rotation::DiceCurrentValue, {}};
  return modes::choose_candidate(Strategy::Basic, none, random);
}

Outcome play_four(std::uint64_t seed, Colour expert) {
  using rules::Dice2D_Rotation;
  using rules::PlayerSelection;
  App app(AppConfig{{}, seed});
  PlayerSelection::BluePlayerEnable = PlayerSelection::RedPlayerEnable =
      PlayerSelection::GreenPlayerEnable = PlayerSelection::YellowPlayerEnable = true;
  Dice2D_Rotation::specificNumber = 0;
  app.prefs().set_text(keys::Rule, "Master");
  app.device().override_network(true);
  app.load_screen_now("OffLine_GP");
  app.frame(1.0 / kFps);
  Dice2D_Rotation& d = *app.find_behaviour<Dice2D_Rotation>();
  std::uint64_t moves = 0;
  double last_move = app.time().real;
  const std::vector<Colour> all(rules::kTurnOrder.begin(), rules::kTurnOrder.end());
  while (!Dice2D_Rotation::GameWin && d.TotalPlayerwin == 0) {
    const std::optional<Colour> mover = rules::colour_from_text(d.CurrentColor);
    std::vector<rules::Pin*> offered;
    if (mover)
      for (int i = 0; i < rules::kPinsPerColour; ++i)
        if (rules::Pin* p = d.pin(*mover, i); p && p->highlighted()) offered.push_back(p);
    if (!offered.empty()) {
      const int pick = *mover == expert ? expert_pick_for(app, d, expert, all, rules::OfflineMode{},
                                                          modes::ExpertDepth{}.turns,
                                                          rules::Rule::Master, d.finished_flags())
                                        : basic_pick_four(d, *mover, offered, app.random());
      app.tap(offered[static_cast<std::size_t>(pick)]->object());
      ++moves;
      last_move = app.time().real;
    } else if (Dice2D_Rotation::Diceclick) {
      app.tap(*d.DicePosition);
    }
    app.frame(1.0 / kFps);
    if (app.time().real - last_move > kStallAfter) return Outcome::Stalled;
  }
  if (d.TotalPlayerwin == 0) return Outcome::Stalled;  // a draw: no pin could move again
  // Green stands for the Expert here, Blue for any of the three others.
  return d.ArrayForWinners[0] == rules::colour_text(expert) ? Outcome::Green : Outcome::Blue;
}

// Seed by seed the Expert changes seat: Green then Blue against a difficulty, or each of the four
// colours in turn.
void ExpertWinRates(benchmark::State& state, const char* name, const char* counter,
                    std::optional<Strategy> opponent) {
  std::uint64_t seed = 1;
  double wins = 0, matches = 0, stalled = 0, faulted = 0;
  for (auto _ : state) {
    Outcome outcome = Outcome::Faulted;
    bool expert_won = false;
    try {
      if (opponent) {
        const bool on_green = seed % 2 == 1;
        outcome = on_green ? play_one(seed, Strategy::Expert, *opponent)
                           : play_one(seed, *opponent, Strategy::Expert);
        expert_won = outcome == (on_green ? Outcome::Green : Outcome::Blue);
      } else {
        outcome = play_four(seed, rules::kTurnOrder[seed % rules::kColourCount]);
        expert_won = outcome == Outcome::Green;
      }
    } catch (const std::exception& e) {
      std::fprintf(stderr, "match %llu: %s\n", static_cast<unsigned long long>(seed), e.what());
    }
    ++seed;
    ++matches;
    if (outcome == Outcome::Faulted) ++faulted;
    if (outcome == Outcome::Stalled) ++stalled;
    if (expert_won) ++wins;
    if (static_cast<long>(matches) % 500 == 0)
      std::fprintf(stderr, "%s after %.0f: expert %.4f stalled %.0f faulted %.0f\n", name, matches,
                   wins / matches, stalled, faulted);
  }
  const Interval ci = wilson(wins, matches);
  state.counters[counter] = wins / matches;
  state.counters[std::string(counter) + "_lo95"] = ci.lo;
  state.counters[std::string(counter) + "_hi95"] = ci.hi;
  state.counters["stalled"] = stalled;
  state.counters["faulted"] = faulted;
  state.counters["matches"] = matches;
}

const int kExpertRegistered = [] {
  const int n = expert_matches_per_run();
  struct Pairing {
    const char* name;
    const char* counter;
    std::optional<Strategy> opponent;
  };
  const Pairing pairings[] = {
      {"StrategyWinRates/Expert_vs_Basic", "expert_vs_basic", Strategy::Basic},
      {"StrategyWinRates/Expert_vs_Standard", "expert_vs_standard", Strategy::Standard},
      {"StrategyWinRates/Expert_vs_Advance", "expert_vs_advance", Strategy::Advance},
      {"StrategyWinRates/Expert_vs_three_Basic", "expert_four_colour", std::nullopt},
  };
  for (const Pairing& p : pairings)
    benchmark::RegisterBenchmark(p.name, ExpertWinRates, p.name, p.counter, p.opponent)
        ->Iterations(n)
        ->Unit(benchmark::kMillisecond);
  return n;
}();

// What the look at the next turn is worth: an Expert on Blue that looks only at its own turn, or
// one turn further as the game plays it, against the difficulties and against the game's Expert
// on Green. The same seat on both sides of a comparison, so the seat's own worth cancels.
void ExpertDepthStudy(benchmark::State& state, const char* name, int turns, Strategy green) {
  std::uint64_t seed = 1;
  double wins = 0, matches = 0;
  blue_expert_turns = turns;
  for (auto _ : state) {
    try {
      wins += play_one(seed, green, Strategy::Expert) == Outcome::Blue ? 1 : 0;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "match %llu: %s\n", static_cast<unsigned long long>(seed), e.what());
    }
    ++seed;
    ++matches;
    if (static_cast<long>(matches) % 500 == 0)
      std::fprintf(stderr, "%s after %.0f: blue expert %.4f\n", name, matches, wins / matches);
  }
  blue_expert_turns = modes::ExpertDepth{}.turns;
  const Interval ci = wilson(wins, matches);
  state.counters["blue_expert"] = wins / matches;
  state.counters["blue_expert_lo95"] = ci.lo;
  state.counters["blue_expert_hi95"] = ci.hi;
  state.counters["matches"] = matches;
}

const int kDepthStudyRegistered = [] {
  const int n = expert_matches_per_run();
  struct Pairing {
    const char* name;
    int turns;
    Strategy green;
  };
  const Pairing pairings[] = {
      {"StrategyWinRates/Depth_own_turn_Blue_vs_Basic", 0, Strategy::Basic},
      {"StrategyWinRates/Depth_next_turn_Blue_vs_Basic", 1, Strategy::Basic},
      {"StrategyWinRates/Depth_own_turn_Blue_vs_Advance", 0, Strategy::Advance},
      {"StrategyWinRates/Depth_next_turn_Blue_vs_Advance", 1, Strategy::Advance},
      {"StrategyWinRates/Depth_own_turn_Blue_vs_Expert", 0, Strategy::Expert},
      {"StrategyWinRates/Depth_next_turn_Blue_vs_Expert", 1, Strategy::Expert},
  };
  for (const Pairing& p : pairings)
    benchmark::RegisterBenchmark(p.name, ExpertDepthStudy, p.name, p.turns, p.green)
        ->Iterations(n)
        ->Unit(benchmark::kMillisecond);
  return n;
}();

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
