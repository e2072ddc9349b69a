#pragma once

// Emoji in a friends' match: a chat button and its picker for this computer's players, and over
// each colour's card the emoji that colour's player sent last, on every screen of the room.

#include <array>

#include "platform/behaviour.h"
#include "rules/types.h"

namespace pawnrise {
class App;
}

namespace pawnrise::screens {

class FriendsEmoji : public Controller<FriendsEmoji> {
 public:
  static constexpr const char* kClassName = "FriendsEmoji";
  static void describe(Describer<FriendsEmoji>& d);

  ObjRef EmojiButton, Picker;
  std::array<ObjRef, rules::kColourCount> Bubbles;

  void on_start() override;
  void update() override;
  void Open();
  void Close();
  // Sends emoji `index` for this computer's player: the colour to move when it is one of this
  // computer's, else its first seat.
  void Send(int index);

  // How long a sent emoji stays over its card.
  static constexpr double kShownFor = 3.0;

 private:
  std::array<int, rules::kColourCount> seen_{};
  std::array<double, rules::kColourCount> until_{};
};

// Builds the button, the picker and the bubbles on the match screen of a friends' room; nothing
// when no room of this computer is in its match.
void build_friends_emoji(App& app);

}  // namespace pawnrise::screens
