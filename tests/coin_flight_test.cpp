// Coins flying to the balance when a result pays: the store is credited at the result as
// before; the coins only fly once the cover is gone, and the balance above the panel counts from
// the old amount to the new one as they land.

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "menu_fixture.h"
#include "platform/journal.h"
#include "rules/board_geometry.h"
#include "rules/game_panels_manager.h"
#include "screens/coin_flight.h"
#include "tournament/group_stage.h"
#include "two_colour_fixture.h"

namespace pawnrise::testing {
namespace {

using screens::CoinFlight;

struct VersusComputer : TwoColourMatch<modes::Computer_Dice> {
  CoinFlight& flight() { return *app.find_behaviour<CoinFlight>(); }
  int coins_in_the_air() {
    int n = 0;
    for (GameObject* c : flight().coins) n += c->active_in_hierarchy();
    return n;
  }
};

TEST(CoinFlight, APrizeOrARefundFliesToTheBalanceAfterTheCoverAndALossFliesNothing) {
  struct Case {
    const char* story;
    std::function<void(VersusComputer&)> result;
    float paid;  // 0 when nothing is paid
  };
  const std::vector<Case> cases = {
      {"a win pays the prize",
       [](VersusComputer& m) {
         for (int n = 1; n <= 4; ++n) m.place(Colour::Blue, n, rules::kFinishIndex);
         m.dice().Check_For_Winning();
       },
       800},
      {"a loss pays nothing",
       [](VersusComputer& m) {
         for (int n = 1; n <= 4; ++n) m.place(Colour::Green, n, rules::kFinishIndex);
         m.dice().Check_For_Winning();
       },
       0},
      {"a draw gives the fee back",
       [](VersusComputer& m) {
         for (Colour c : {Colour::Blue, Colour::Green})
           for (int n = 1; n <= 4; ++n) m.place(c, n, rules::kLastLoopIndex);
         m.roll(1);
         m.wait(rules::kNoMoveCheck + rules::kTurnChangeWait + 0.1);
       },
       400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    VersusComputer m;
    m.prefs().set_float(keys::Coins, 800);
    m.start();
    c.result(m);
    m.frames(1);
    EXPECT_FLOAT_EQ(m.prefs().get_float(keys::Coins), 800 + c.paid) << "credited at the result";
    // Nothing flies under the cover; a payment's old amount waits there beneath it.
    m.wait(0.9);
    EXPECT_EQ(m.coins_in_the_air(), 0);
    EXPECT_EQ(m.flight().badge->active_in_hierarchy(), c.paid > 0);
    if (c.paid > 0) {
      EXPECT_EQ(m.flight().badge_text->text, "800");
    }
    m.wait(0.5);
    if (c.paid == 0) {
      m.wait(2);
      EXPECT_EQ(m.coins_in_the_air(), 0);
      EXPECT_FALSE(m.flight().badge->active_in_hierarchy());
      continue;
    }
    ASSERT_TRUE(m.flight().flying());
    EXPECT_GT(m.coins_in_the_air(), 0);
    EXPECT_EQ(m.flight().badge_text->text, "800") << "the old balance until the coins land";
    // The first coin closes on the balance.
    const WorldPlacement balance = m.flight().badge_coin->world();
    auto left = [&] {
      return std::hypot(m.flight().coins[0]->world().x - balance.x,
                        m.flight().coins[0]->world().y - balance.y);
    };
    const float before = left();
    m.frames(6);
    EXPECT_LT(left(), before);
    m.wait(CoinFlight::kWholeTime);
    EXPECT_FALSE(m.flight().flying());
    EXPECT_EQ(m.coins_in_the_air(), 0);
    EXPECT_EQ(m.flight().badge_text->text, game::coins_text(800 + c.paid));
    EXPECT_TRUE(m.flight().badge->active_in_hierarchy()) << "it stays over the panel";
    EXPECT_FLOAT_EQ(m.prefs().get_float(keys::Coins), 800 + c.paid) << "and pays nothing more";
    // The flight is over: nothing flies again over the same panel.
    m.wait(2);
    EXPECT_EQ(m.coins_in_the_air(), 0);
  }
}

TEST(CoinFlight, EachCollectOfTheDailyRewardFliesIntoTheBalanceThePanelShows) {
  menu_test::MenuGame g;
  g.prefs().set_text(keys::StartGame, "nothing");
  g.prefs().set_int(keys::isLogin, 1);
  g.prefs().set_float(keys::Coins, 200);
  g.screen("MainMenu");
  g.wait(2);
  g.menu().DailyReward_Btn();
  g.wait(1);
  ASSERT_TRUE(g.shown("DailyRewardPanel"));
  CoinFlight& f = *g.app->find_behaviour<CoinFlight>();
  GameObject& amount = *g.object("DailyRewardPanel").find_child("Balance");
  for (const char* after : {"300", "400"}) {
    SCOPED_TRACE(after);
    g.tap_in("DailyRewardPanel", "Collect_Btn");
    EXPECT_TRUE(f.flying());
    g.wait(CoinFlight::kWholeTime + 0.1);
    EXPECT_FALSE(f.flying());
    EXPECT_EQ(f.badge_text->text, after);
    // The copy stands where the panel shows its balance, which it keeps out of sight.
    EXPECT_FLOAT_EQ(f.badge_text->object().world().x, amount.world().x);
    EXPECT_FLOAT_EQ(amount.get<Text>()->color.a, 0);
  }
  g.menu().CloseDailyReward_Panel();
  g.wait(0.6);
  EXPECT_FALSE(f.badge->active_in_hierarchy());
  EXPECT_FLOAT_EQ(amount.get<Text>()->color.a, 1) << "the panel's own amount is back";
  EXPECT_FLOAT_EQ(g.prefs().get_float(keys::Coins), 400);
}

// What the player reads as the balance in a frame: the copy over the panel while it shows,
// else the top bar's own amount; nothing while the cover hides the screen or the amount is out
// of sight.
template <class Match>
std::optional<float> shown_balance(Match& m) {
  const auto& gpm = *m.app.template find_behaviour<rules::GamePanelsManager>();
  if (gpm.Show_Intenstitial_Ads_Panel->child(0)->active_in_hierarchy()) return std::nullopt;
  const CoinFlight& f = *m.app.template find_behaviour<CoinFlight>();
  if (f.badge->active_in_hierarchy()) return std::stof(f.badge_text->text);
  const Text& bar = *gpm.CoinsTopBar->template get<Text>();
  if (bar.color.a <= 0 || !gpm.CoinsTopBar->active_in_hierarchy()) return std::nullopt;
  return std::stof(bar.text);
}

// Frame by frame from the result until the coins have landed: the balance shown starts at the
// old amount, never goes back, ends on the new one, and the coins flew on the way.
template <class Match>
void expect_balance_counts_up(Match& m, float before, float after) {
  // The cover is drawn over the flight's root, so it hides the copy too.
  const std::vector<GameObject*>& roots = m.app.roots();
  const auto at = [&](const GameObject& o) {
    return std::distance(roots.begin(), std::find(roots.begin(), roots.end(), &o));
  };
  EXPECT_LT(
      at(m.app.template find_behaviour<CoinFlight>()->object()),
      at(*m.app.template find_behaviour<rules::GamePanelsManager>()->Show_Intenstitial_Ads_Panel));
  std::vector<float> seen;
  bool flew = false;
  for (int frame = 0; frame < 6 * kTwoColourFps; ++frame) {
    m.frames(1);
    flew |= m.app.template find_behaviour<CoinFlight>()->flying();
    if (const std::optional<float> v = shown_balance(m)) seen.push_back(*v);
  }
  ASSERT_FALSE(seen.empty());
  EXPECT_TRUE(flew);
  EXPECT_FLOAT_EQ(seen.front(), before);
  EXPECT_FLOAT_EQ(seen.back(), after);
  for (std::size_t i = 1; i < seen.size(); ++i)
    ASSERT_GE(seen[i], seen[i - 1]) << "frame " << i << " of those shown goes back";
}

TEST(CoinFlight, TheBalanceShownAfterAPaidResultOnlyCountsUp) {
  {
    SCOPED_TRACE("a win against the computer");
    VersusComputer m;
    m.prefs().set_float(keys::Coins, 800);
    m.start();
    m.wait(1);
    for (int n = 1; n <= 4; ++n) m.place(Colour::Blue, n, rules::kFinishIndex);
    m.dice().Check_For_Winning();
    expect_balance_counts_up(m, 800, 1600);
  }
  // A tournament's final: a bracket of four, and the groups' tournaments of 16 and 32.
  struct Final {
    int players;
    const char* mode;
    float prize;
  };
  for (const Final& t : {Final{4, "LiveTour", 8000}, Final{16, "LiveTour", 32000},
                         Final{32, "Weekly7Days", 64000}}) {
    SCOPED_TRACE(std::to_string(t.players) + "-player final");
    TwoColourMatch<modes::Tournament_Ludo_Dice> m;
    m.prefs().set_float(keys::Coins, 250);
    m.prefs().set_text(keys::NumberOfPlayers_InTournament,
                       "NumberOfPlayers_" + std::to_string(t.players));
    m.prefs().set_text(keys::TournamentMode, t.mode);
    m.prefs().set_text(keys::Tournament_WhichCity, "ParisMode");
    if (t.players == 4) {
      m.prefs().set_int(keys::Tournament_4Players, 1);
    } else {
      const tournament::GroupFormat& f = *tournament::group_format(t.players);
      m.prefs().set_int(f.played_key, 2 + f.wins_to_win);
      m.prefs().set_int(f.wins_key, f.wins_to_win - 1);
      for (int i = 0; i < t.players; ++i)
        m.prefs().set_text(tournament::name_key(f, i), "E" + std::to_string(i));
    }
    m.start();
    for (int n = 1; n <= 4; ++n) m.place(Colour::Blue, n, rules::kFinishIndex);
    m.dice().Check_For_Winning();
    ASSERT_TRUE(m.dice().VictoryPanel->active_self());
    expect_balance_counts_up(m, 250, 250 + t.prize);
  }
}

}  // namespace
}  // namespace pawnrise::testing
