// The screen "Online_GP": the two-colour board against the opponent the search drew, with the
// opponent's card on the bar above the board and the emoji exchange: a chat button beside the
// player's bar opens a picker of every emoji; each side's bubble shows beside its bar.

#include "modes/one_vs_one_match.h"
#include "platform/app.h"
#include "screens/two_colour_screen.h"

namespace pawnrise::screens {
namespace {

using namespace two_colour;

constexpr int kPickerColumns = 5;
constexpr float kPickerCell = 170;

void build(App& app) {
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

  for (int i = 0; i < kEmojiPictures; ++i) match.Emojies_SpritArray.push_back(emoji_picture(i));

  // The bubbles sit above each bar; hidden until an emoji is sent.
  GameObject& mine = node(*built.hud, "Player1_Emoji", kBlueBarX, kBlueBarY + 125, 120, 120);
  picture(mine, emoji_picture(0));
  mine.set_active(false);
  GameObject& theirs = node(*built.hud, "Player2_Emoji", kGreenBarX, kGreenBarY + 125, 120, 120);
  picture(theirs, emoji_picture(0));
  theirs.set_active(false);
  match.Player1_Emoji = mine;
  match.Player2_Emoji = theirs;

  GameObject& chat = node(*built.player_bar, "EmojiButton", kBarWidth / 2 - 50, 0, 84, 84);
  picture(chat, "Buttons/Violet");
  picture(node(chat, "Icon", 0, 0, 56, 56), "Icons/Chat");
  chat.add<Button>().bind(match, "Active_EmojiChatPanel");

  const int rows = (kEmojiPictures + kPickerColumns - 1) / kPickerColumns;
  GameObject& picker =
      panel(*built.panels, "EmojoChat_Panel", "Panels/Card", kPickerColumns * kPickerCell + 60,
            static_cast<float>(rows) * kPickerCell + 160);
  picker.transform().y = -300;
  label(picker, "Title", 0, picker.transform().height / 2 - 50, 600, 80, "Send an emoji", 44);
  for (int i = 0; i < kEmojiPictures; ++i) {
    const float x =
        (static_cast<float>(i % kPickerColumns) - (kPickerColumns - 1) / 2.f) * kPickerCell;
    const float y = ((rows - 1) / 2.f - static_cast<float>(i / kPickerColumns)) * kPickerCell - 30;
    GameObject& b = node(picker, "Emoji_" + std::to_string(i), x, y, 140, 140);
    picture(b, emoji_picture(i));
    b.add<Button>().bind(match, "Set_EmojiPlyer1", i);
  }
  button(picker, "Close", picker.transform().width / 2 - 50, picker.transform().height / 2 - 50, 80,
         80, "X", match, "Close_EmojiChatPanel");
  match.EmojoChat_Panel = picker;
}

const ScreenRegistrar registrar("Online_GP", build);

}  // namespace
}  // namespace pawnrise::screens
