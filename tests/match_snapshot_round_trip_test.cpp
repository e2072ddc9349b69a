// Stopping a match at any stable point and playing on from its snapshot gives the same match as
// never stopping. Seeded whole matches of every mode are played twice by the same tapping bot:
// once straight through, and once with the game thrown away at every stable point the store
// kept, its store handed to a fresh game that continues the kept match as the menu does. Both
// must keep the same snapshots, one by one, and end alike; the figures are fixed here.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "game/keys.h"
#include "game/wallet.h"
#include "modes/computer_match.h"
#include "modes/one_vs_one_match.h"
#include "modes/tournament_match.h"
#include "platform/app.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "random_bot.h"
#include "rules/match_resume.h"
#include "rules/offline_match.h"
#include "rules/player_selection.h"

namespace pawnrise::testing {
namespace snapshot_round_trip {

using rules::Colour;

constexpr double kFrame = 1.0 / 20;
constexpr long kFrameLimit = 400000;

struct Case {
  const char* name;
  const char* screen;
  int colours;       // offline seats
  const char* rule;  // offline
  std::uint64_t seed;
};

// Everything a store holds, to hand to the next game as a process restart would find it.
using StoredValue = std::variant<int, float, std::string>;
std::vector<std::pair<std::string, StoredValue>> store_of(App& app) {
  std::vector<std::pair<std::string, StoredValue>> out;
  for (const std::string& k : app.prefs().keys()) {
    switch (app.prefs().type(k)) {
      case PrefType::Int:
        out.emplace_back(k, app.prefs().get_int(k));
        break;
      case PrefType::Float:
        out.emplace_back(k, app.prefs().get_float(k));
        break;
      case PrefType::Text:
        out.emplace_back(k, app.prefs().get_text(k));
        break;
      case PrefType::Absent:
        break;
    }
  }
  return out;
}

std::unique_ptr<App> game_with(const std::vector<std::pair<std::string, StoredValue>>& store) {
  auto app = std::make_unique<App>();
  for (const auto& [k, v] : store) {
    if (const int* i = std::get_if<int>(&v)) app->prefs().set_int(k, *i);
    if (const float* f = std::get_if<float>(&v)) app->prefs().set_float(k, *f);
    if (const std::string* t = std::get_if<std::string>(&v)) app->prefs().set_text(k, *t);
  }
  app->device().override_network(true);
  return app;
}

// The first match of a live four-player tournament in London, or the seats and rule offline.
void prepare(App& app, const Case& c) {
  PrefStore& prefs = app.prefs();
  prefs.set_float(keys::SoundSavedValue, 1);
  prefs.set_text(keys::Computer_mode, "Standard");
  prefs.set_text(keys::Rule, c.rule);
  prefs.set_text(keys::NumberOfPlayers_InTournament, "NumberOfPlayers_4");
  prefs.set_text(keys::TournamentMode, "LiveTour");
  prefs.set_text(keys::Tournament_WhichCity, "LondonMode");
  rules::PlayerSelection::BluePlayerEnable = rules::PlayerSelection::GreenPlayerEnable = true;
  rules::PlayerSelection::RedPlayerEnable = c.colours >= 3;
  rules::PlayerSelection::YellowPlayerEnable = c.colours == 4;
  app.device().override_network(true);
}

using random_bot::act;
using random_bot::match_of;

// Where every pin ended, the coins and the statistics.
std::string outcome(App& app) {
  rules::MatchCore* d = match_of(app);
  if (!d) return "no match";
  std::string out;
  for (Colour c : rules::kTurnOrder) {
    if (!d->pin(c, 0) || !d->pin_object(c, 0)->active_self()) continue;
    out += std::string(1, rules::colour_text(c)[0]) + ":";
    for (int i = 0; i < rules::kPinsPerColour; ++i)
      out += std::to_string(d->pin(c, i)->PinFinalValue) + (i < 3 ? "," : " ");
  }
  PrefStore& p = app.prefs();
  return out + "coins " + game::coins_text(game::balance(app)) + " games " +
         std::to_string(p.get_int(keys::TotalGames)) + " won " +
         std::to_string(p.get_int(keys::WinGames)) + " 4p " +
         std::to_string(p.get_int(keys::Tournament_4Players));
}

struct Played {
  std::vector<std::string> kept;  // every snapshot the store kept, in order
  std::string outcome;
};

// Plays the case to its end; with `restart_at_every_stable_point` the game is thrown away each
// time the store keeps a new snapshot and a fresh one continues it from the store.
Played play(const Case& c, bool restart_at_every_stable_point) {
  AppConfig config;
  config.seed = c.seed;
  auto app = std::make_unique<App>(config);
  prepare(*app, c);
  EXPECT_TRUE(app->load_screen_now(c.screen));
  Random bot(c.seed + 1);
  const bool only_blue = c.colours == 0;
  Played played;
  std::string last;
  for (long frames = 0; frames < kFrameLimit; ++frames) {
    rules::MatchCore* d = match_of(*app);
    if (d && d->match_complete()) break;
    act(*app, bot, only_blue);
    app->frame(kFrame);
    const std::string now = app->prefs().get_text(keys::MatchSnapshot);
    if (now.empty() || now == last) continue;
    last = now;
    played.kept.push_back(now);
    if (!restart_at_every_stable_point) continue;
    const auto store = store_of(*app);
    app.reset();
    app = game_with(store);
    EXPECT_TRUE(rules::continue_kept_match(*app));
    app->frame(kFrame);  // the match screen loads
    app->frame(kFrame);  // its controller starts and plays on from the snapshot
    EXPECT_EQ(app->current_screen(), c.screen);
  }
  played.outcome = outcome(*app);
  EXPECT_EQ(app->prefs().get_text(keys::MatchSnapshot), "") << "a finished match is not kept";
  return played;
}

TEST(MatchSnapshotRoundTrip, EveryStablePointOfEveryModePlaysOnAsIfNeverStopped) {
  const std::vector<std::pair<Case, std::string>> cases = {
      {{"four colours, Classic", "OffLine_GP", 4, "Classic", 404},
       "B:56,56,56,56 R:56,56,56,56 G:56,56,56,54 Y:56,56,56,56 coins 400 games 0 won 0 4p 0; "
       "459 stable points"},
      {{"three colours, Quick", "OffLine_GP", 3, "Quick", 305},
       "B:56,17,30,0 R:13,37,7,21 G:3,19,56,5 coins 400 games 0 won 0 4p 0; 108 stable points"},
      {{"two colours, Master", "OffLine_GP", 2, "Master", 206},
       "B:56,56,56,56 G:56,28,56,56 coins 400 games 0 won 0 4p 0; 158 stable points"},
      {{"versus computer", "Computer_GP", 0, "Classic", 21},
       "B:56,56,56,56 G:50,50,50,49 coins 800 games 1 won 1 4p 0; 147 stable points"},
      {{"one versus one", "Online_GP", 0, "Classic", 22},
       "B:50,50,47,37 G:56,56,56,56 coins 0 games 1 won 0 4p 0; 145 stable points"},
      {{"tournament", "Tournament_GP", 0, "Classic", 23},
       "B:56,56,56,56 G:50,50,50,50 coins 0 games 0 won 0 4p 1; 128 stable points"},
  };
  for (const auto& [c, golden] : cases) {
    const Played straight = play(c, false);
    const Played stopped = play(c, true);
    const std::string figures =
        straight.outcome + "; " + std::to_string(straight.kept.size()) + " stable points";
    EXPECT_EQ(figures, golden) << c.name;
    EXPECT_GT(straight.kept.size(), 20u) << c.name;
    EXPECT_EQ(stopped.outcome, straight.outcome) << c.name;
    ASSERT_EQ(stopped.kept.size(), straight.kept.size()) << c.name;
    for (std::size_t i = 0; i < straight.kept.size(); ++i)
      ASSERT_EQ(stopped.kept[i], straight.kept[i]) << c.name << ", stable point " << i;
  }
}

}  // namespace snapshot_round_trip
}  // namespace pawnrise::testing
