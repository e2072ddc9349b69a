// The drawn opponent of the one-versus-one search: a name from the table and a picture from the
// half of the picture set its row belongs to.

#include "modes/opponent_search.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace pawnrise::modes {
namespace {

TEST(OpponentSearch, EveryRowIsDrawnAndPairsWithAPictureOfItsOwnHalf) {
  Random random(2024);
  std::set<int> rows, pictures;
  for (int i = 0; i < 20000; ++i) {
    const Opponent o = draw_opponent(random);
    ASSERT_GE(o.row, 0);
    ASSERT_LT(o.row, kOpponentRows);
    EXPECT_EQ(o.name, kOpponentNames[static_cast<std::size_t>(o.row)]);
    if (o.row >= 21) {
      EXPECT_GE(o.picture, 16) << o.row;
      EXPECT_LE(o.picture, 30) << o.row;
    } else {
      EXPECT_GE(o.picture, 1) << o.row;
      EXPECT_LE(o.picture, 15) << o.row;
    }
    rows.insert(o.row);
    pictures.insert(o.picture);
  }
  EXPECT_EQ(rows.size(), 40u);
  EXPECT_EQ(pictures.size(), 30u) << "both ends of both halves are reached";
}

TEST(OpponentSearch, TheTableAndTheRollHoldDistinctGivenNames) {
  std::set<std::string_view> table(kOpponentNames.begin(), kOpponentNames.end());
  std::set<std::string_view> roll(kSearchRoll.begin(), kSearchRoll.end());
  EXPECT_EQ(table.size(), kOpponentNames.size());
  EXPECT_EQ(roll.size(), kSearchRoll.size());
  EXPECT_FALSE(table.contains("")) << "a row left empty";
  EXPECT_FALSE(roll.contains(""));
}

}  // namespace
}  // namespace pawnrise::modes
