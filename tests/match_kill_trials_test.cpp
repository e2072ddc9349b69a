// Kill trials: a scripted session plays a match of each mode on the move timer and is killed
// (SIGKILL) at a random moment. The game started again on the same data folder offers the match
// and continues it at the last stable point the store kept: the same pins and flags, the same
// colour to move with an empty roll record, the balance the snapshot names. Finished from
// there, the match pays or counts once, and nothing is left to continue.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/keys.h"
#include "game/wallet.h"
#include "menu_fixture.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "random_bot.h"
#include "rules/draw.h"
#include "rules/match_core.h"
#include "rules/match_resume.h"
#include "rules/pin_core.h"

namespace pawnrise::testing {
namespace kill_trials {

using menu_test::TempFolder;
using rules::MatchKind;

// A few per mode in every run; PAWNRISE_KILL_TRIALS asks for more (a long stress run).
int trials_per_mode() {
  const char* asked = std::getenv("PAWNRISE_KILL_TRIALS");
  const int n = asked ? std::atoi(asked) : 0;
  return n > 0 ? n : 4;
}
constexpr double kFrame = 1.0 / 20;

struct Mode {
  MatchKind kind;
  std::vector<std::string> setup;  // script lines before the match screen
};

const std::vector<Mode>& modes() {
  static const std::vector<Mode> all = {
      {MatchKind::Offline,
       {"screen MainMenu", "call PlayerSelection.FourPlayersGame", "pref set Rule text Classic"}},
      {MatchKind::Computer, {"pref set Computer_mode text Standard"}},
      {MatchKind::OneVsOne, {}},
      {MatchKind::Tournament,
       {"pref set NumberOfPlayers_InTournament text NumberOfPlayers_4",
        "pref set TournamentMode text LiveTour", "pref set Tournament_WhichCity text LondonMode"}},
  };
  return all;
}

// Starts `pawnrise script -` on `folder`, has it play the match on the move timer for `seconds`
// of virtual time and kills the session `after` the lines were sent: in the middle of a frame
// if the session is still playing, between two frames if it has played them all.
void play_and_kill(const Mode& mode, const TempFolder& folder, std::uint64_t seed, int seconds,
                   std::chrono::milliseconds after) {
  int in[2], out[2];
  ASSERT_EQ(::pipe(in), 0);
  ASSERT_EQ(::pipe(out), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::close(in[0]);
    ::close(in[1]);
    ::close(out[0]);
    ::close(out[1]);
    if (std::FILE* null = std::fopen("/dev/null", "w")) ::dup2(::fileno(null), 2);
    ::execl(PAWNRISE_BINARY, "pawnrise", "script", "-", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  // The match is started and played to its first stable point before the clock of the kill
  // starts, however long the program takes to start on a busy machine: the session answers
  // every line, so its answers say when it got there.
  std::vector<std::string> start = {"data " + folder.path.string(), "seed " + std::to_string(seed),
                                    "pref set Coins float 5000"};
  for (const std::string& l : mode.setup) start.push_back(l);
  start.push_back("screen " + std::string(rules::match_screen(mode.kind)));
  start.push_back("wait 1");
  std::string lines;
  for (const std::string& l : start) lines += l + "\n";
  ASSERT_EQ(::write(in[1], lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
  std::size_t answers = 0;
  char c = 0;
  while (answers < start.size() && ::read(out[0], &c, 1) == 1)
    if (c == '\n') ++answers;
  const std::string play = "wait " + std::to_string(seconds) + "\n";
  ASSERT_EQ(::write(in[1], play.data(), play.size()), static_cast<ssize_t>(play.size()));
  std::this_thread::sleep_for(after);
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(in[1]);
  ::close(out[0]);
  EXPECT_EQ(answers, start.size()) << "the session ended before its match started";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "the session ended by itself before the kill";
}

using random_bot::act;
using random_bot::match_of;

struct Counts {
  float coins;
  int games, won, lost, stage;
};
Counts counts(App& app) {
  PrefStore& p = app.prefs();
  return {game::balance(app), p.get_int(keys::TotalGames), p.get_int(keys::WinGames),
          p.get_int(keys::LoseGames), p.get_int(keys::Tournament_4Players)};
}

AppConfig in(const TempFolder& folder) {
  AppConfig c;
  c.data_folder = folder.path;
  return c;
}

// What one result of the mode changes, once.
void expect_paid_once(MatchKind kind, App& app, const Counts& before, const Counts& after) {
  const bool draw =
      app.find_any(rules::kDrawPanel) && app.find_any(rules::kDrawPanel)->active_self();
  auto* d = match_of(app);
  ASSERT_NE(d, nullptr);
  if (kind == MatchKind::Offline) {
    EXPECT_EQ(after.coins - before.coins, draw ? game::kOffline.fee : game::kOffline.prize);
    return;
  }
  if (kind == MatchKind::Tournament) {
    // The semi-final of a four-player bracket: a win moves the player on, a loss counts.
    const bool moved_on = after.stage == before.stage + 1;
    EXPECT_TRUE(moved_on || (after.lost == before.lost + 1 && after.games == before.games + 1))
        << "stage " << before.stage << " -> " << after.stage << ", lost " << before.lost << " -> "
        << after.lost;
    if (moved_on) {
      EXPECT_EQ(after.lost, before.lost);
    }
    EXPECT_EQ(after.coins, before.coins);
    return;
  }
  const game::MatchMoney money =
      kind == MatchKind::Computer ? game::kVersusComputer : game::kOneVsOne;
  EXPECT_EQ(after.games, before.games + 1);
  if (draw) {
    EXPECT_EQ(after.coins - before.coins, money.fee);
  } else if (after.won == before.won + 1) {
    EXPECT_EQ(after.lost, before.lost);
    EXPECT_EQ(after.coins - before.coins, money.prize);
  } else {
    EXPECT_EQ(after.lost, before.lost + 1);
    EXPECT_EQ(after.coins, before.coins);
  }
}

TEST(MatchKillTrials, AKilledMatchContinuesAtItsLastStablePointAndPaysOnce) {
  std::mt19937 moments(std::random_device{}());
  std::uniform_int_distribution<int> play_seconds(2, 400);
  std::uniform_int_distribution<int> after_ms(20, 600);
  int trials = 0, continued = 0;
  for (const Mode& mode : modes()) {
    for (int t = 0; t < trials_per_mode(); ++t) {
      const std::uint64_t seed = 100 + static_cast<std::uint64_t>(trials);
      const int seconds = play_seconds(moments);
      const int ms = after_ms(moments);
      SCOPED_TRACE(std::string(rules::match_screen(mode.kind)) + " killed " + std::to_string(ms) +
                   " ms into " + std::to_string(seconds) + " s of play, seed " +
                   std::to_string(seed));
      ++trials;
      TempFolder folder("kill-trial");
      play_and_kill(mode, folder, seed, seconds, std::chrono::milliseconds(ms));

      auto restarted = std::make_unique<App>(in(folder));
      App& app = *restarted;
      const std::string kept = app.prefs().get_text(keys::MatchSnapshot);
      ASSERT_TRUE(app.load_screen_now("MainMenu"));
      app.frame(kFrame);
      GameObject* offer = app.find_any("ContinueMatch_Panel");
      ASSERT_NE(offer, nullptr);
      if (kept.empty()) {
        // Killed before the first stable point: nothing to offer.
        EXPECT_FALSE(offer->active_self());
        continue;
      }
      const std::optional<rules::MatchSnapshot> s = rules::decode(kept);
      ASSERT_TRUE(s.has_value()) << "a kept snapshot is always whole: " << kept;
      ASSERT_TRUE(offer->active_self());
      EXPECT_EQ(game::balance(app), static_cast<float>(s->balance));
      ++continued;

      app.tap(*offer->find_child("Continue_Btn"));
      app.frame(kFrame);  // the match screen loads
      app.frame(kFrame);  // and plays on from the snapshot
      ASSERT_EQ(app.current_screen(), rules::match_screen(mode.kind));
      rules::MatchCore* d = match_of(app);
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(app.prefs().get_text(keys::DataBase), "000");
      EXPECT_EQ(d->CurrentColor, rules::colour_text(s->to_move));
      app.frame(kFrame);  // the restored pins come to rest on the next fixed step
      const std::optional<rules::MatchSnapshot> now = d->take_snapshot();
      ASSERT_TRUE(now.has_value()) << "the continued match waits at its stable point";
      EXPECT_EQ(rules::encode(*now), kept) << "pins, flags, colour to move, balance, random";

      // Finished from here, the match pays or counts once.
      const Counts before = counts(app);
      Random bot(seed);
      for (long f = 0; f < 400000 && !d->match_complete(); ++f) {
        act(app, bot, mode.kind != MatchKind::Offline);
        app.frame(kFrame);
        d = match_of(app);
        ASSERT_NE(d, nullptr);
      }
      ASSERT_TRUE(d->match_complete());
      app.frame(kFrame);
      const Counts after = counts(app);
      expect_paid_once(mode.kind, app, before, after);
      EXPECT_FALSE(rules::match_kept(app));
      restarted.reset();

      App again(in(folder));
      ASSERT_TRUE(again.load_screen_now("MainMenu"));
      again.frame(kFrame);
      EXPECT_FALSE(again.find_any("ContinueMatch_Panel")->active_self());
      EXPECT_EQ(game::balance(again), after.coins);
    }
  }
  std::printf("kill trials: %d, continued from a kept snapshot: %d\n", trials, continued);
  EXPECT_GE(continued, trials / 2) << "most kills should come after the first stable point";
}

}  // namespace kill_trials
}  // namespace pawnrise::testing
