#pragma once

// The screen of a two-colour match ("Computer_GP", "Online_GP"): the board with Blue's and
// Green's paths, pins and areas, the die and its cover, record, timer ring and arrows, the
// player's bar below the board and the opponent's above it, the result panels and the in-match
// panels. A mode's screen file calls build_two_colour_screen with its classes and adds what only
// it has (the opponent's card, the emoji exchange).
//
// Layout on the 1080 x 1920 canvas (origin at the centre, y up): top bar at 880, the opponent's
// bar at 500 beside Green's die and record, the board centred at -72.5 and 1000
// wide, Blue's die and record at -645 beside the player's bar.

#include <array>
#include <string>
#include <vector>

#include "game/keys.h"
#include "platform/app.h"
#include "platform/ui.h"
#include "rules/board_geometry.h"
#include "rules/game_panels_manager.h"
#include "rules/match_pin.h"
#include "rules/types.h"
#include "screens/coin_flight.h"
#include "screens/match_screen_kit.h"
#include "screens/match_sounds.h"
#include "screens/seat_cards.h"

namespace pawnrise::screens::two_colour {

using rules::Colour;
namespace board = rules::board;

inline constexpr std::array<Colour, 2> kSeats = {Colour::Blue, Colour::Green};
inline constexpr int kEmojiPictures = 20;
// The picture the defeat panel shows: the set's sad face.
inline constexpr int kSadEmoji = 11;
inline constexpr int kOpponentPictures = 30;
// Each seat's card sits at its own colour's corner, its picture where the timer ring stands on its
// turn: Blue's bottom left, Green's top right. The bars of the colours that do not play keep the
// other corners.
inline constexpr float kBlueBarX = -284, kBlueBarY = -742;
inline constexpr float kGreenBarX = 284, kGreenBarY = 604;
inline constexpr float kBarWidth = kCardWidth, kBarHeight = kCardHeight;
inline constexpr float kChatRoom = 80;

using match_kit::button;
using match_kit::colour_tint;
using match_kit::label;
using match_kit::node;
using match_kit::panel;
using match_kit::picture;
using match_kit::timer_picture;

inline std::string emoji_picture(int i) {
  return "Emoji/" + std::to_string(i);
}

void register_resources(Resources& r);

// What a mode names on its screen.
struct Words {
  const char* opponent_name;  // shown on the opponent's bar until a card replaces it
  const char* home_op;        // the result panels' home button
  const char* restart_op;     // their play-again button
  const char* victory_title;
  const char* defeat_title;
  const char* defeat_line;
  const char* prize;  // the amount shown on the victory panel
};

// The parts a mode's screen file finishes.
struct Built {
  GameObject* opponent_bar = nullptr;
  Text* opponent_name = nullptr;
  Image* opponent_picture = nullptr;
  GameObject* player_bar = nullptr;
  GameObject* hud = nullptr;
  GameObject* panels = nullptr;
  rules::GamePanelsManager* gpm = nullptr;
  MatchSounds* sounds = nullptr;
  CoinFlight* coins = nullptr;
};

// The part of the screen that does not depend on the mode's classes.
struct Frame {
  Built built;
  GameObject* board_root = nullptr;
  GameObject* layer = nullptr;
  std::array<GameObject*, 2> paths{};
  std::array<GameObject*, 2> locks{};
  std::array<GameObject*, 2> arrows{};
  std::array<GameObject*, 2> bars{};
  std::array<SeatCard, 2> cards{};
  GameObject* red_bar = nullptr;
  GameObject* yellow_bar = nullptr;
  match_kit::DieParts die;
  match_kit::TurnMarks marks;
  GameObject* die_cover = nullptr;
  GameObject* victory = nullptr;
  GameObject* defeat = nullptr;
  GameObject* forced = nullptr;
  SeatCardLight* light = nullptr;
};

// Builds everything but the pins, the areas and the match controller, which the template below
// adds with the mode's classes.
Frame build_frame(App& app, const Words& words);
void build_result_panels(Frame& f, const Words& words);
// Where a result panel shows the two seats, and what it shows beneath them (the prize, a face).
inline constexpr float kResultSeatX = 230, kResultSeatY = 160, kResultMiddleY = -200;
// The pale ink of a loss's words on the defeat panel's slate sheet.
inline constexpr Color kLostInk{0.78f, 0.8f, 0.95f, 1};
// A result panel's box at child 0 of `panel`: its title (child 0) on the sheet's band and its
// line (child 1) beneath.
GameObject& result_box(GameObject& panel, const char* title, const char* line);

// The emoji exchange of the opponent matches: each side's bubble above its bar, the chat button
// on the player's bar and the picker, bound to the match's emoji operations.
struct EmojiParts {
  GameObject* mine = nullptr;
  GameObject* theirs = nullptr;
  GameObject* picker = nullptr;
};
EmojiParts build_emoji_parts(const Built& built, Behaviour& match);
template <class Dice>
void build_emoji_exchange(const Built& built, Dice& match) {
  for (int i = 0; i < kEmojiPictures; ++i) match.Emojies_SpritArray.push_back(emoji_picture(i));
  const EmojiParts parts = build_emoji_parts(built, match);
  match.Player1_Emoji = *parts.mine;
  match.Player2_Emoji = *parts.theirs;
  match.EmojoChat_Panel = *parts.picker;
}

template <class Dice, class PinT, class Stop, class Safe, class Yard>
Built build_two_colour_screen(App& app, const Words& words) {
  Frame f = build_frame(app, words);
  GameObject& layer = *f.layer;

  match_kit::build_areas<Stop, Safe, Yard>(layer, kSeats);

  // The pins come last in the board layer, in front of its marks; the controller is added after
  // them so every pin exists when the match starts. Only the player's pins (Blue) answer keys 1
  // to 4, so only theirs show numbers.
  std::array<std::array<GameObject*, rules::kPinsPerColour>, 2> pins{};
  for (std::size_t s = 0; s < kSeats.size(); ++s)
    for (int i = 0; i < rules::kPinsPerColour; ++i)
      pins[s][static_cast<std::size_t>(i)] =
          &match_kit::build_pin<PinT>(layer, kSeats[s], i, *f.paths[s], *f.die.die,
                                      *f.marks.extra_turn, kSeats[s] == Colour::Blue);
  Dice& match = f.die.die->add<Dice>();
  for (std::size_t s = 0; s < pins.size(); ++s)
    for (GameObject* p : pins[s]) f.built.sounds->watch_pin(static_cast<int>(s), *p);
  match_kit::bind_forced_die(*f.forced, match);

  match.BluePin_1 = *pins[0][0];
  match.BluePin_2 = *pins[0][1];
  match.BluePin_3 = *pins[0][2];
  match.BluePin_4 = *pins[0][3];
  match.GreenPin_1 = *pins[1][0];
  match.GreenPin_2 = *pins[1][1];
  match.GreenPin_3 = *pins[1][2];
  match.GreenPin_4 = *pins[1][3];
  match_kit::link_die(match, f.die, f.marks, f.built.gpm->object());
  match.Blue_ArrowDice_Image = *f.arrows[0];
  match.Green_ArrowDice_Image = *f.arrows[1];
  match.Dont_Click_DicePanel = *f.die_cover;
  match.blue = timer_picture(Colour::Blue);
  match.green = timer_picture(Colour::Green);
  match.VictoryPanel = *f.victory;
  match.DefeatPanel = *f.defeat;
  match.RedBar = *f.red_bar;
  match.YellowBar = *f.yellow_bar;
  // Only reads the match: the die is the player's while Blue may roll it.
  f.light->die_is_yours = [&match] {
    return match.CurrentColor == "Blue" && Dice::Diceclick && !Dice::GameWin &&
           !rules::GamePanelsManager::pauseBool;
  };
  f.light->remaining = [] { return static_cast<float>(Dice::RemainingTime); };
  match.Blue_Lock_Image = *f.locks[0];
  match.Green_Lock_Image = *f.locks[1];
  return f.built;
}

}  // namespace pawnrise::screens::two_colour
