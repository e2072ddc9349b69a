/*
 * Pins the coin messages and the city table of the wallet to numbers and wordings written out by
 * hand. The first test feeds fees, prizes and prices from the game's own constants into the text
 * builders and compares whole strings, so a changed constant fails as well as a changed word. The
 * second looks up each tournament city by its mode string and compares its costs and the bracket
 * prizes worked out from it.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/wallet.h"

// The coin texts are built from the fee and prize table, so a wrong number or a slip in the
// wording shows up here rather than in a toast the player reads.

namespace pawnrise {
namespace {

TEST(Wallet, TextsReadAsThePlayerSeesThem) {
  // The built text is held as a std::string so that EXPECT_EQ compares characters; two const char*
  // members would be compared by address.
  struct Case {
    std::string made;
    const char* reads;
  };
  // The mode must be one the table knows, because city_of gives null for others and the result is
  // dereferenced at once.
  const game::City& new_york = *game::city_of("NewYorkMode");
  // Capitals count: the same fee of 500 reads "Coins are Deducted" from one builder and "coins are
  // deducted" from another. The New York prize is its fee times the players, 3000 * 32 = 96000.
  const Case cases[] = {
      {game::fee_taken_text(game::kOffline.fee), "200 Coins are Deducted"},
      {game::too_few_coins_text(game::kVersusComputer.fee), "Your coin is less then 400"},
      {game::fee_taken_text(game::kOneVsOne.fee), "500 Coins are Deducted"},
      {game::coins_added_text(game::kOffline.prize), "400 coins are added"},
      {game::coins_added_text(game::kVersusComputer.prize), "800 coins are added"},
      {game::coins_added_text(game::kOneVsOne.prize), "1000 coins are added"},
      {game::coins_deducted_text(game::kOneVsOne.fee), "500 coins are deducted"},
      {game::coins_deducted_text(game::kQuitPenalty), "100 coins are deducted"},
      {game::city_unlocked_text(new_york), "Unlock New York Mode, 8500 coins deducted"},
      {game::too_few_coins_text(new_york.unlock_cost), "Your coin is less then 8500"},
      {game::fee_taken_text(new_york.fee), "3000 Coins are Deducted"},
      {game::prize_won_text(game::tournament_prize(new_york, 32)),
       "Congratulations You Won 96000 Coins"},
      {game::entry_and_prize_text(game::kOneVsOne), "Entry 500 coins - a win pays 1000"},
      {game::win_takes_text(game::kVersusComputer.prize), "Win and take 800 coins"},
      {game::entry_fee_text(game::kOffline.fee), "Entry fee: 200 coins"},
      {game::match_costs_text(game::kOffline.fee), "This match costs 200 coins"},
      {game::spent_text(game::kAllBoardsPrice), "15000 Coins Deducted"},
      {game::reward_added_text(game::kRewardedVideo), "1000 coins successfully Added"},
      {game::buy_for_text("All boards", game::kAllBoardsPrice), "All boards for 15000"},
      {game::plus_coins_text("Watch a video", game::kRewardedVideo), "Watch a video +1000"},
      {game::plus_coins_text("Coin chest", game::kCoinChest), "Coin chest +50000"},
      {game::collect_text(game::kDailyCoins), "Collect 100 coins"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.made, c.reads);
}

TEST(Wallet, EveryCityIsFoundByItsModeAndPaysEveryFeeOfTheBracket) {
  struct Case {
    const char* mode;
    // Floats can be compared exactly here, since whole numbers of this size have no rounding.
    float unlock, fee, prize_of_4, prize_of_32;
  };
  // In each row a prize is the fee times the bracket size: London pays 1000 * 4 = 4000 and 1000 *
  // 32 = 32000.
  const Case cases[] = {
      {"LondonMode", 2500, 1000, 4000, 32000},   {"ParisMode", 5000, 2000, 8000, 64000},
      {"NewYorkMode", 8500, 3000, 12000, 96000}, {"SingaporeMode", 10000, 4000, 16000, 128000},
      {"TokyoMode", 15000, 5000, 20000, 160000}, {"TorontoMode", 20000, 6000, 24000, 192000},
  };
  for (const Case& c : cases) {
    const game::City* city = game::city_of(c.mode);
    // Asserted because the lines below dereference the pointer; a missing city ends the test here.
    ASSERT_NE(city, nullptr) << c.mode;
    EXPECT_EQ(city->mode, c.mode);
    EXPECT_EQ(city->unlock_cost, c.unlock) << c.mode;
    EXPECT_EQ(city->fee, c.fee) << c.mode;
    EXPECT_EQ(game::tournament_prize(*city, 4), c.prize_of_4) << c.mode;
    EXPECT_EQ(game::tournament_prize(*city, 32), c.prize_of_32) << c.mode;
  }
  // The lookup takes the exact mode string only: an empty one, one without "Mode", one in lower
  // case and an unknown city all give null.
  for (const char* other : {"", "London", "londonmode", "BerlinMode"})
    EXPECT_EQ(game::city_of(other), nullptr) << other;
}

}  // namespace
}  // namespace pawnrise
