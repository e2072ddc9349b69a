// The screen "Online_GP": the two-colour board against the opponent the search drew, with the
// opponent's card on the bar above the board and the emoji exchange: a chat button beside the
// player's bar opens a picker of every emoji; each side's bubble shows beside its bar.

#include "modes/one_vs_one_match.h"
#include "platform/app.h"
#include "screens/two_colour_screen.h"

namespace pawnrise::screens {
namespace {

using namespace two_colour;

void build_online_gp(App& app) {
  using namespace modes;
  const Words words = {"",         "GoToMainMenu", "One_Vs_One_Restart_Button",
                       "You Win!", "You Lose",     "Better luck next time",
                       "+1000"};
  Built built = build_two_colour_screen<One_Vs_One_Ludo_Dice, One_Vs_One_Ludo_Pin,
                                        One_Vs_One_AtStopPosition, One_Vs_One_DontKillPosition,
                                        One_Vs_One_Pins_Original_Position_And_Size>(app, words);
  One_Vs_One_Ludo_Dice& match = *app.find_behaviour<One_Vs_One_Ludo_Dice>();

  ProfilePIc_Name& card = built.opponent_bar->add<ProfilePIc_Name>();
  card.Opponent_NameText = built.opponent_name->object();
  card.OpponentProfile_Pic = built.opponent_picture->object();

  build_emoji_exchange(built, match);
}

const ScreenRegistrar online_gp_registrar("Online_GP", build_online_gp);

}  // namespace
}  // namespace pawnrise::screens
