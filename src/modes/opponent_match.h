#pragma once

// The two-colour match against an opponent that looks like a person: the one-versus-one match
// and the tournament match. On top of the two-colour match both play Green with the
// simulated-opponent strategy whatever "Computer_mode" holds, act below `RandonTimeForGreen` and
// trade emoji with the player. A mode's controller is
// `class One_Vs_One_Ludo_Dice : public OpponentDice<One_Vs_One_Ludo_Dice, OneVsOneMode>`.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "modes/two_colour_match.h"
#include "platform/app.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "rules/match_snapshot.h"

namespace pawnrise::modes {

// Seconds the opponent's reply bubble takes to come, drawn whole from 3 to 6, and the replies
// it draws from: the first 18 emoji of the picker.
inline constexpr int kReplyDelayMin = 3;
inline constexpr int kReplyDelayMax = 6;
inline constexpr int kReplyEmojiCount = 18;
inline constexpr double kEmojiBubbleTime = 1.0;

template <class Self, class Mode>
class OpponentDice : public TwoColourDice<Self, Mode> {
 public:
  float RandonTimeForGreen = kThinkMark;
  ObjRef EmojoChat_Panel;
  std::vector<std::string> Emojies_SpritArray;
  ObjRef Player1_Emoji;
  ObjRef Player2_Emoji;

  // The fields and operations both opponent matches show; each adds its own after these.
  static void describe_opponent_match(Describer<Self>& d) {
    TwoColourDice<Self, Mode>::describe_two_colour(d);
    d.field("RandonTimeForGreen", &OpponentDice::RandonTimeForGreen)
        .field("EmojoChat_Panel", &OpponentDice::EmojoChat_Panel)
        .field("Emojies_SpritArray", &OpponentDice::Emojies_SpritArray)
        .field("Player1_Emoji", &OpponentDice::Player1_Emoji)
        .field("Player2_Emoji", &OpponentDice::Player2_Emoji)
        .op("GreenDiceRolling", &OpponentDice::GreenDiceRolling)
        .op("Active_EmojiChatPanel", &OpponentDice::Active_EmojiChatPanel)
        .op("Close_EmojiChatPanel", &OpponentDice::Close_EmojiChatPanel)
        .op("Set_EmojiPlyer1", &OpponentDice::Set_EmojiPlyer1)
        .op("Set_Player2Emoji", &OpponentDice::start_reply);
  }

  void GreenDiceRolling() { this->device_roll(); }

  float& think_mark() { return RandonTimeForGreen; }
  Strategy strategy() const { return Strategy::SimulatedOpponent; }

  // --- the emoji exchange
  void Active_EmojiChatPanel() {
    if (EmojoChat_Panel) EmojoChat_Panel->set_active(!EmojoChat_Panel->active_self());
  }
  void Close_EmojiChatPanel() {
    if (EmojoChat_Panel) EmojoChat_Panel->set_active(false);
  }

  // The player sends emoji `emoji_Index`; the opponent answers a few seconds later.
  void Set_EmojiPlyer1(int emoji_Index) {
    if (emoji_Index < 0 || emoji_Index >= static_cast<int>(Emojies_SpritArray.size())) {
      this->app().device().debug_log("no emoji " + std::to_string(emoji_Index) + " on the picker");
      return;
    }
    Close_EmojiChatPanel();
    show_bubble(Player1_Emoji, emoji_Index);
    // Each send gets its own reply; earlier replies still come.
    start_reply();
  }

  // The opponent's reply, whatever the player sent.
  Task Set_Player2Emoji() {
    co_await wait_real(kEmojiBubbleTime);
    if (Player1_Emoji) Player1_Emoji->set_active(false);
    Random& random = this->app().random();
    const int delay = random.range(kReplyDelayMin, kReplyDelayMax + 1);
    const int reply = random.range(0, kReplyEmojiCount);
    --replies_owed_;
    this->snapshot_changed();
    co_await wait_real(delay);
    show_bubble(Player2_Emoji, reply);
    co_await wait_real(kEmojiBubbleTime);
    if (Player2_Emoji) Player2_Emoji->set_active(false);
  }

 protected:
  // The emoji state a snapshot holds: the replies the opponent still owes (those that have not
  // yet drawn their delay and emoji from the random source). A continued match sends them anew.
  void capture_replies(rules::MatchSnapshot& s) const {
    s.emoji_replies_owed = std::min(replies_owed_, rules::kMaxEmojiRepliesOwed);
  }
  void restore_replies(const rules::MatchSnapshot& s) {
    for (int i = 0; i < s.emoji_replies_owed; ++i) start_reply();
  }

 private:
  void start_reply() {
    ++replies_owed_;
    this->snapshot_changed();
    this->start_sequence(Set_Player2Emoji());
  }
  int replies_owed_ = 0;

  void show_bubble(const ObjRef& bubble, int index) {
    if (!bubble || index < 0 || index >= static_cast<int>(Emojies_SpritArray.size())) return;
    const std::string& path = Emojies_SpritArray[static_cast<std::size_t>(index)];
    if (Image* img = bubble->get<Image>()) {
      img->sprite = Image(path).sprite;
      // At the picture's natural size.
      if (std::optional<Sprite> s = this->app().resources().picture(path)) {
        bubble->transform().width = static_cast<float>(s->width);
        bubble->transform().height = static_cast<float>(s->height);
      }
    }
    bubble->set_active(true);
  }
};

// The opponent a card (`Card`: ProfilePIc_Name or Tournament_ProfilePIc_Name) shows, into a
// snapshot and back onto the card.
template <class Card>
void capture_card(App& app, rules::MatchSnapshot& s) {
  const Card* card = app.find_behaviour<Card>();
  if (!card) return;
  if (card->Opponent_NameText)
    if (const Text* t = card->Opponent_NameText->template get<Text>()) s.opponent_name = t->text;
  if (card->OpponentProfile_Pic)
    if (const Image* img = card->OpponentProfile_Pic->template get<Image>())
      s.opponent_picture = img->sprite.path;
}

// Shows an opponent on a card: `name` in its name text and the picture at `path` in its
// picture. A picture that is not there leaves the card's picture as laid out.
inline void show_on_card(App& app, const ObjRef& name_text, const ObjRef& picture,
                         const std::string& name, const std::string& path) {
  if (name_text)
    if (Text* t = name_text->get<Text>()) t->text = name;
  if (!picture) return;
  if (std::optional<Sprite> s = app.resources().picture(path))
    if (Image* img = picture->get<Image>()) {
      s->path = path;
      img->sprite = *s;
    }
}

template <class Card>
void restore_card(App& app, const rules::MatchSnapshot& s) {
  if (Card* card = app.find_behaviour<Card>())
    show_on_card(app, card->Opponent_NameText, card->OpponentProfile_Pic, s.opponent_name,
                 s.opponent_picture);
}

}  // namespace pawnrise::modes
