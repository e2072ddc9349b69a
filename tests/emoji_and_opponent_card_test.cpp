// What the one-versus-one screen shows of its opponent: the drawn card and the emoji replies.

#include <cmath>

#include "two_colour_fixture.h"

namespace pawnrise::testing {
namespace {

using modes::One_Vs_One_Ludo_Dice;

// Every TEST_F gets a new match object. The tests write their preferences first and call start()
// afterwards, so the screen comes up with those values already stored.
struct OnlineScreen : TwoColourMatch<One_Vs_One_Ludo_Dice>, ::testing::Test {};

TEST_F(OnlineScreen, TheOpponentCardShowsTheDrawnNameAndPicture) {
  prefs().set_text(keys::Opponent_Name, "Ngozi");
  prefs().set_text(keys::Opponent_Pic, "30");
  start();
  auto& card = *app.find_behaviour<modes::ProfilePIc_Name>();
  EXPECT_EQ(card.Opponent_NameText->get<Text>()->text, "Ngozi");
  EXPECT_EQ(card.OpponentProfile_Pic->get<Image>()->sprite.path, "Pic/30");
}

TEST_F(OnlineScreen, WithoutASearchTheCardIsEmptyAndFindsNoPicture) {
  start();
  auto& card = *app.find_behaviour<modes::ProfilePIc_Name>();
  EXPECT_EQ(card.Opponent_NameText->get<Text>()->text, "");
  EXPECT_EQ(card.OpponentProfile_Pic->get<Image>()->sprite.path, "");
}

TEST_F(OnlineScreen, AnEmojiShowsForOneSecondAndTheReplyComesFourToSevenSecondsLater) {
  start();
  One_Vs_One_Ludo_Dice& d = dice();
  d.Active_EmojiChatPanel();
  EXPECT_TRUE(d.EmojoChat_Panel->active_self());
  // Six passes with seeds 100 to 105 try several waits on one running screen. Each pass lasts nine
  // seconds because the latest reply appears at 7 s and hides at 8 s, so nothing is left over when
  // the next emoji is sent.
  for (int sent = 0; sent < 6; ++sent) {
    app.random().reseed(static_cast<std::uint64_t>(100 + sent));
    const double t0 = app.time().real;
    d.Set_EmojiPlyer1(sent);
    // The panel was opened once, before the loop: the first pass shows that sending closes it, the
    // later ones that it stays closed.
    EXPECT_FALSE(d.EmojoChat_Panel->active_self());
    EXPECT_TRUE(d.Player1_Emoji->active_self());
    EXPECT_EQ(d.Player1_Emoji->get<Image>()->sprite.path, "Emoji/" + std::to_string(sent));
    // -1 means not seen yet. Each time is taken on the first frame that shows the change, hence
    // the 0.02 s of tolerance below.
    double mine_hidden = -1, reply_shown = -1, reply_hidden = -1;
    while (app.time().real - t0 < 9) {
      frames(1);
      const double t = app.time().real - t0;
      if (mine_hidden < 0 && !d.Player1_Emoji->active_self()) mine_hidden = t;
      if (reply_shown < 0 && d.Player2_Emoji->active_self()) reply_shown = t;
      // The reply is hidden before it appears too, so its end counts only once reply_shown is set.
      if (reply_shown >= 0 && reply_hidden < 0 && !d.Player2_Emoji->active_self()) reply_hidden = t;
    }
    EXPECT_NEAR(mine_hidden, 1.0, 0.02);
    EXPECT_GE(reply_shown, 4.0 - 0.02);
    EXPECT_LE(reply_shown, 7.0 + 0.02);
    // The wait is a whole number of seconds.
    EXPECT_NEAR(reply_shown - 1.0, std::round(reply_shown - 1.0), 0.02);
    EXPECT_NEAR(reply_hidden - reply_shown, 1.0, 0.02);
  }
}

}  // namespace
}  // namespace pawnrise::testing
