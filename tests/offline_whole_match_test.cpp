// Whole offline matches played by a bot that taps as soon as it may, under every rule and seating,
// checked after every frame.

#include <string>
#include <tuple>

#include "offline_bot.h"
#include "offline_fixture.h"
#include "platform/journal.h"
#include "rules/roll_record.h"

namespace pawnrise::testing {
namespace {

struct WholeMatch : OfflineMatch, ::testing::WithParamInterface<std::tuple<int, std::string>> {};

TEST_P(WholeMatch, EndsWithOneResultAndOnePaymentWithEveryIndexOnTheBoard) {
  const auto [colours, rule] = GetParam();
  app.random().reseed(static_cast<std::uint64_t>(colours * 31 + static_cast<int>(rule.size())));
  app.prefs().set_float(keys::Coins, 1000);
  start(colours, rule);
  TappingBot bot(static_cast<std::uint64_t>(colours) * 7 + rule.size());
  const double limit = 4 * 3600;  // virtual seconds; a match needs a small part of it
  // Coarse frames keep a thousand virtual seconds quick; every wait still ends on its own frame.
  const double frame = 1.0 / 20;
  while (!Dice2D_Rotation::GameWin && app.time().real < limit) {
    bot.act(app);
    app.frame(frame);
    ASSERT_TRUE(rules::record::well_formed(record())) << record();
    for (Colour c : rules::kTurnOrder)
      for (int n = 1; n <= rules::kPinsPerColour; ++n) {
        const Pin& p = pin(c, n);
        ASSERT_GE(p.PinCurrentValue, 0);
        ASSERT_LE(p.PinFinalValue, rules::kFinishIndex);
        ASSERT_LE(p.PinCurrentValue, p.PinFinalValue)
            << p.object().name() << " home " << p.PinAtHome << " moving " << p.PinIsMoving << " at "
            << app.time().real;
      }
    ASSERT_LE(app.journal().count("toasts", "400 coins are added"), 1);
  }
  ASSERT_TRUE(Dice2D_Rotation::GameWin) << "no result after " << limit << " s";
  // Nothing more happens once the result panel covers the board, whatever is tapped.
  for (int i = 0; i < 200; ++i) {
    bot.act(app);
    app.frame(frame);
  }
  EXPECT_EQ(app.journal().count("toasts", "400 coins are added"), 1);
  EXPECT_FLOAT_EQ(app.prefs().get_float(keys::Coins), 1400);
  EXPECT_EQ(app.time().scale, 0.0f);
  const int places = colours == 4 ? 3 : colours == 3 ? 2 : 0;
  const auto& ranked = colours == 4 ? dice().ArrayForWinners : dice().ArrayForWinners_3p;
  for (int i = 0; i < places; ++i) EXPECT_FALSE(ranked[static_cast<std::size_t>(i)].empty()) << i;
}

INSTANTIATE_TEST_SUITE_P(EverySeatingAndRule, WholeMatch,
                         ::testing::Combine(::testing::Values(2, 3, 4),
                                            ::testing::Values("Classic", "Master", "Quick")));

}  // namespace
}  // namespace pawnrise::testing
