/*
 * Turns match results into tournament progress, and progress into the store key that holds the
 * next opponent. A win in a bracket of 4 or 8 raises that size's counter and yields the stage it
 * completed, while results for the group sizes go through their format to the group-stage code.
 * The opponent lookup reads the same counters, so a result has to be counted before the next
 * opponent is asked for.
 */
#include "tournament/match_progress.h"

#include <array>
#include <span>
#include <string>
#include <tuple>

#include "game/counters.h"
#include "game/keys.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "tournament/group_stage.h"
#include "tournament/knockout.h"
#include "tournament/readiness_notifications.h"

namespace pawnrise::tournament {

using modes::KnockoutStage;
using modes::OpponentSource;

namespace {

// The stages of a knockout bracket in the order they are won; the last is the final.
constexpr std::array<KnockoutStage, kFourPlayersWon> kFourPlayerStages = {KnockoutStage::SemiFinal,
                                                                          KnockoutStage::Final};
// A stage's index is the win count less one: the second win in a bracket of 8 gives index 1, the
// semi-final.
constexpr std::array<KnockoutStage, kEightPlayersWon> kEightPlayerStages = {
    KnockoutStage::QuarterFinal, KnockoutStage::SemiFinal, KnockoutStage::Final};

// The key that counts a size's progress; none for a size that is not played.
std::optional<std::string_view> progress_key(int players) {
  switch (players) {
    case 4:
      return keys::Tournament_4Players;
    case 8:
      return keys::Tournament_8Players;
    case 16:
      return keys::TournamentCounter_16Players;
    case 32:
      return keys::TournamentCounter_32Players;
    default:
      return std::nullopt;
  }
}

class MatchProgress final : public modes::TournamentProgress {
 public:
  KnockoutStage knockout_won(PrefStore& prefs, int players) const override {
    return count_knockout_win(prefs, players);
  }

  modes::Outcome group_result(App& app, int players, bool won,
                              const modes::FindTwo& find_two) const override {
    const GroupFormat* f = group_format(players);
    if (!f) return {};
    return won ? player_won(app, *f, find_two) : player_lost(app, *f, find_two);
  }

  std::optional<modes::Qualified> qualify(PrefStore& prefs, std::string_view text) const override {
    const std::optional<QualificationRequest> request = parse_qualification(text);
    // qualify_group, which is handed the store, runs only for text that parsed.
    if (!request) return std::nullopt;
    modes::Qualified q;
    q.points = request->points;
    q.name_keys = request->name_keys;
    std::tie(q.first, q.second) = qualify_group(prefs, *request);
    return q;
  }

  std::optional<OpponentSource> opponent(const PrefStore& prefs,
                                         std::optional<int> players) const override {
    const std::optional<std::string_view> key = players ? progress_key(*players) : std::nullopt;
    // No knockout or group range includes -1, so a size without a key gets no opponent instead of
    // the first one.
    return opponent_source(players, key ? prefs.get_int(*key) : -1);
  }

  void create_channel(Device& device) const override { create_readiness_channel(device); }
  void notify_ready(Device& device, std::string_view mode) const override {
    post_readiness(device, mode);
  }
};

}  // namespace

const modes::TournamentProgress& match_progress() {
  static const MatchProgress progress;
  return progress;
}

KnockoutStage count_knockout_win(PrefStore& prefs, int players) {
  std::span<const KnockoutStage> stages;
  if (players == 4) stages = kFourPlayerStages;
  if (players == 8) stages = kEightPlayerStages;
  // Sizes 16 and 32 have a progress key too, so it is this check that keeps them from being
  // counted here. Past it the size is 4 or 8, and the key dereferenced below exists.
  if (stages.empty()) return KnockoutStage::None;
  const int won = game::count_up(prefs, *progress_key(players));
  // The count is raised before it is checked: a stored 2 in a bracket of 4 becomes 3, past its two
  // stages, and names none.
  if (won < 1 || won > static_cast<int>(stages.size())) return KnockoutStage::None;
  return stages[static_cast<std::size_t>(won - 1)];
}

std::optional<OpponentSource> opponent_source(std::optional<int> players, int progress) {
  if (players == 4 || players == 8) {
    const int stages = players == 4 ? kFourPlayersWon : kEightPlayersWon;
    if (progress < 0 || progress >= stages) return std::nullopt;
    // The stage before the final is the semi-final in both sizes.
    if (progress == 0) return OpponentSource{keys::playerImage(1), false};
    // Only a bracket of 8 has a separate key for the final, at progress 2. A bracket of 4 plays
    // its final at progress 1 and reads the semi-final key.
    if (progress == stages - 1 && players == 8)
      return OpponentSource{std::string(keys::Final_OpponentWinner), false};
    return OpponentSource{std::string(keys::SemiFinal_OpponentWinner), false};
  }
  const GroupFormat* f = players ? group_format(*players) : nullptr;
  if (!f) return std::nullopt;
  const int n = f->players;
  if (progress >= 0 && progress < kGroupMatchDays)
    return OpponentSource{keys::SetPlayerof(n, progress + 1), true};
  // After the group stage, each knockout round of half the size before it, down to the final.
  int stage = n / 2;
  // For 16 players the columns are 8, 4 and 2, one for each match after the group days; progress
  // beyond the column of 2 finds no opponent.
  for (int p = kGroupMatchDays; stage >= 2; ++p, stage /= 2)
    if (p == progress) return OpponentSource{keys::group_stage_player(n, stage, 1), true};
  return std::nullopt;
}

}  // namespace pawnrise::tournament
