#include "modes/one_vs_one_match.h"

#include "platform/app.h"
#include "platform/prefs.h"
#include "platform/resources.h"

namespace pawnrise::modes {

void One_Vs_One_Ludo_Dice::describe(Describer<One_Vs_One_Ludo_Dice>& d) {
  using D = One_Vs_One_Ludo_Dice;
  describe_two_colour(d);
  d.field("RandonTimeForGreen", &D::RandonTimeForGreen)
      .field("EmojoChat_Panel", &D::EmojoChat_Panel)
      .field("Emojies_SpritArray", &D::Emojies_SpritArray)
      .field("Player1_Emoji", &D::Player1_Emoji)
      .field("Player2_Emoji", &D::Player2_Emoji)
      .op("GreenDiceRolling", &D::GreenDiceRolling)
      .op("Active_EmojiChatPanel", &D::Active_EmojiChatPanel)
      .op("Close_EmojiChatPanel", &D::Close_EmojiChatPanel)
      .op("Set_EmojiPlyer1", &D::Set_EmojiPlyer1)
      .op("Set_Player2Emoji", &D::start_reply);
}

void One_Vs_One_Ludo_Dice::Active_EmojiChatPanel() {
  if (EmojoChat_Panel) EmojoChat_Panel->set_active(!EmojoChat_Panel->active_self());
}

void One_Vs_One_Ludo_Dice::Close_EmojiChatPanel() {
  if (EmojoChat_Panel) EmojoChat_Panel->set_active(false);
}

void One_Vs_One_Ludo_Dice::show_bubble(const ObjRef& bubble, int index) {
  if (!bubble || index < 0 || index >= static_cast<int>(Emojies_SpritArray.size())) return;
  const std::string& path = Emojies_SpritArray[static_cast<std::size_t>(index)];
  if (Image* img = bubble->get<Image>()) {
    img->sprite = Image(path).sprite;
    // At the picture's natural size.
    if (std::optional<Sprite> s = app().resources().picture(path)) {
      bubble->transform().width = static_cast<float>(s->width);
      bubble->transform().height = static_cast<float>(s->height);
    }
  }
  bubble->set_active(true);
}

void One_Vs_One_Ludo_Dice::Set_EmojiPlyer1(int emoji_Index) {
  if (emoji_Index < 0 || emoji_Index >= static_cast<int>(Emojies_SpritArray.size())) {
    app().device().debug_log("no emoji " + std::to_string(emoji_Index) + " on the picker");
    return;
  }
  Close_EmojiChatPanel();
  show_bubble(Player1_Emoji, emoji_Index);
  // Each send gets its own reply; earlier replies still come.
  start_reply();
}

Task One_Vs_One_Ludo_Dice::Set_Player2Emoji() {
  co_await wait_real(kEmojiBubbleTime);
  if (Player1_Emoji) Player1_Emoji->set_active(false);
  Random& random = app().random();
  const int delay = random.range(kReplyDelayMin, kReplyDelayMax + 1);
  const int reply = random.range(0, kReplyEmojiCount);
  co_await wait_real(delay);
  show_bubble(Player2_Emoji, reply);
  co_await wait_real(kEmojiBubbleTime);
  if (Player2_Emoji) Player2_Emoji->set_active(false);
}

void ProfilePIc_Name::on_start() {
  PrefStore& prefs = app().prefs();
  if (Opponent_NameText)
    if (Text* t = Opponent_NameText->get<Text>()) t->text = prefs.get_text(keys::Opponent_Name);
  if (!OpponentProfile_Pic) return;
  // Without a drawn opponent the lookup finds no picture and the card stays as laid out.
  const std::string path = opponent_picture(prefs.get_text(keys::Opponent_Pic));
  if (std::optional<Sprite> s = app().resources().picture(path))
    if (Image* img = OpponentProfile_Pic->get<Image>()) {
      s->path = path;
      img->sprite = *s;
    }
}

}  // namespace pawnrise::modes
