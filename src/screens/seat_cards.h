#pragma once

// The players' cards of every match screen and how they show whose turn it is: each card sits
// at its own colour's corner with its picture where the timer ring stands on that colour's turn,
// so the ring runs round the picture; the card under the ring glows while the others dim, the
// ring warms and pulses through the move's last seconds with a tick each second, and the die
// pulses while it waits for a tap. It only reads the match (where the ring sits, how full it is);
// nothing here changes a turn.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/ui.h"
#include "rules/types.h"

namespace pawnrise {
class Resources;
}

namespace pawnrise::screens {

// A card: a plate of its colour with the picture on a disc at the plate's outer end.
inline constexpr float kCardWidth = 440, kCardHeight = 84, kCardPicture = 130;
// The picture stands a little out of the plate toward the screen's edge.
inline constexpr float kCardPlateDrop = 26;

// A seat's picture frame: the round frame of every player's picture (kit::framed_picture) in the
// seat's colour.
std::string seat_ring_picture(rules::Colour c);

struct SeatCard {
  GameObject* bar = nullptr;    // the card itself: hiding it hides the seat
  GameObject* frame = nullptr;  // the disc under the picture, where the ring stands
  GameObject* glow = nullptr;   // behind the disc, lit on the seat's turn
  Image* picture = nullptr;
  Text* name = nullptr;  // one line beside the picture, cut with an ellipsis when too long
};

// The card of colour c named "<Colour>Bar" in `parent`, its picture centred on (ring_x, ring_y)
// of `parent`'s space: the spot of the colour's timer ring. The plate reaches from there toward
// the screen's middle. The picture and the name are named as the game names them.
SeatCard build_seat_card(GameObject& parent, rules::Colour c, float ring_x, float ring_y,
                         const std::string& name_field, const std::string& picture_field);

// A seat as a result panel names it: the card's picture on its disc at (x, y) of `panel` and the
// card's name below, a crown over the winner, the others dimmed. It follows the card, whose
// picture and name the match fills when it starts.
GameObject& build_result_seat(GameObject& panel, const SeatCard& card, rules::Colour c, float x,
                              float y, bool winner);

// The pictures the cards, their result seats and the die's beat name, for the seats of
// `colours`.
void register_seat_pictures(Resources& r, std::span<const rules::Colour> colours);

// The move's last seconds, in which the ring warms and ticks.
inline constexpr float kLastSeconds = 5;

// How the ring looks with `remaining` seconds of the move left: a warmth of 0 (its colour) to 1
// (hot), and whether the tick of `previous` -> `remaining` crosses a whole second.
struct RingCue {
  float warmth = 0;
  bool tick = false;
};
RingCue ring_cue(float previous, float remaining);

class SeatCardLight : public Controller<SeatCardLight> {
 public:
  static constexpr const char* kClassName = "SeatCardLight";
  static void describe(Describer<SeatCardLight>&) {}

  struct Card {
    GameObject* picture = nullptr;  // the card's picture, where the ring stands on its turn
    GameObject* glow = nullptr;     // drawn behind the picture, lit on its turn
    Image* plate = nullptr;         // dimmed while another seat is to move
    Color tint{1, 1, 1, 1};
  };
  void add(const SeatCard& card);
  GameObject* ring = nullptr;
  GameObject* die_halo = nullptr;
  std::vector<Card> cards;
  std::function<bool()> die_is_yours;  // the die waits for the player's tap
  std::function<float()> remaining;    // seconds left of the move
  // Every seat is a person at this device (pass and play): each turn coming round chimes, not
  // only the first seat's.
  bool every_seat_plays = false;

  void update() override;

 private:
  static constexpr const char* kWarmRing = "Dice/Timer_Warm";
  static constexpr float kWaitingShade = 0.6f;
  float last_remaining_ = -1;
  int last_lit_ = -1;
  void play(const char* clip);
  Sprite own_ring_;
};

}  // namespace pawnrise::screens
