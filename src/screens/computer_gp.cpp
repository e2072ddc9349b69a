// The screen "Computer_GP": the two-colour board against the computer, which sits on the bar
// above the board with a die for a face.

#include "modes/computer_match.h"
#include "platform/app.h"
#include "screens/two_colour_screen.h"

namespace pawnrise::screens {
namespace {

void build_computer_gp(App& app) {
  using namespace modes;
  const two_colour::Words words = {"Computer",
                                   "Home_Quit_Btn_computer",
                                   "Computer_Restart_Button",
                                   "You Win!",
                                   "You Lose",
                                   "The computer won this time",
                                   "+800"};
  two_colour::Built built =
      two_colour::build_two_colour_screen<Computer_Dice, Computer_Pin, Computer_AtStopPosition,
                                          Computer_DontKillPosition,
                                          Computer_Pins_Original_Position_And_Size>(app, words);
  built.opponent_picture->sprite = Image("Icons/Dice").sprite;
}

const ScreenRegistrar computer_gp_registrar("Computer_GP", build_computer_gp);

}  // namespace
}  // namespace pawnrise::screens
