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

#include "frontend/keys.h"
#include "platform/app.h"
#include "platform/overlap.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "rules/board_geometry.h"
#include "rules/game_panels_manager.h"
#include "rules/match_pin.h"
#include "rules/types.h"

namespace pawnrise::screens::two_colour {

using rules::Colour;
namespace board = rules::board;

inline constexpr std::array<Colour, 2> kSeats = {Colour::Blue, Colour::Green};
inline constexpr int kEmojiPictures = 20;
inline constexpr int kOpponentPictures = 30;
inline constexpr float kPinPictureSize = 80;
// Each seat's bar sits on its die row, across the die from its record and ring.
inline constexpr float kBlueBarX = 320, kBlueBarY = -645;
inline constexpr float kGreenBarX = -320, kGreenBarY = 500;
inline constexpr float kBarWidth = 400, kBarHeight = 110;

inline std::string pin_picture(Colour c) {
  return "Pins/" + std::string(rules::colour_text(c));
}
inline std::string timer_picture(Colour c) {
  return "Dice/Timer_" + std::string(rules::colour_text(c));
}
inline std::string face_picture(int v) {
  return "Dice/" + std::to_string(v);
}
inline std::string emoji_picture(int i) {
  return "Emoji/" + std::to_string(i);
}

inline Color seat_tint(Colour c) {
  switch (c) {
    case Colour::Blue:
      return {0.16f, 0.42f, 0.9f, 1};
    case Colour::Red:
      return {0.88f, 0.2f, 0.2f, 1};
    case Colour::Green:
      return {0.18f, 0.68f, 0.3f, 1};
    case Colour::Yellow:
      break;
  }
  return {0.96f, 0.78f, 0.12f, 1};
}

void register_resources(Resources& r);

// --- small builders
GameObject& node(GameObject& parent, std::string name, float x, float y, float w = 0, float h = 0);
Image& picture(GameObject& o, const std::string& path);
Text& label(GameObject& parent, std::string name, float x, float y, float w, float h,
            std::string text, float size = 40);
Button& button(GameObject& parent, std::string name, float x, float y, float w, float h,
               const std::string& caption, Behaviour& target, const std::string& op,
               Value arg = {});
// A panel covering the canvas that keeps taps from what lies beneath; hidden at first.
GameObject& panel(GameObject& parent, std::string name, const std::string& background,
                  float w = 1080, float h = 1920);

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
  GameObject* red_bar = nullptr;
  GameObject* yellow_bar = nullptr;
  GameObject* die = nullptr;
  GameObject* face = nullptr;
  GameObject* spin = nullptr;
  GameObject* die_cover = nullptr;
  GameObject* holder = nullptr;
  std::array<GameObject*, rules::kRecordSlots> record_images{};
  GameObject* ring = nullptr;
  GameObject* quick = nullptr;
  GameObject* extra_turn = nullptr;
  GameObject* victory = nullptr;
  GameObject* defeat = nullptr;
  GameObject* forced = nullptr;
};

// Builds everything but the pins, the areas and the match controller, which the template below
// adds with the mode's classes.
Frame build_frame(App& app, const Words& words);
// The panels that need the match controller: the forced-die buttons.
void bind_forced_die(Frame& f, Behaviour& match);
void build_result_panels(Frame& f, const Words& words);

template <class Dice, class PinT, class Stop, class Safe, class Yard>
Built build_two_colour_screen(App& app, const Words& words) {
  Frame f = build_frame(app, words);
  GameObject& layer = *f.layer;

  for (int p = 0; p < rules::kLoopSquares; ++p) {
    const board::Counter kind = board::counter_on(p);
    if (kind == board::Counter::None) continue;
    const board::Point centre = board::cell_centre(board::loop_cell(p));
    const bool stop = kind == board::Counter::Stop;
    GameObject& o =
        node(layer, (stop ? "StopSquare_" : "SafeSquare_") + std::to_string(p), centre.x, centre.y);
    o.set_tag(std::string(stop ? rules::kStopPositionTag : rules::kDontKillAreaTag));
    o.add<Area>(Area::circle(board::kCounterRadius));
    if (stop)
      o.add<Stop>();
    else
      o.add<Safe>();
  }
  for (Colour c : kSeats) {
    const board::Rect r = board::yard_area(c);
    GameObject& o = node(layer, std::string(rules::colour_text(c)) + "Yard", r.cx, r.cy);
    // Pins take any untagged object they meet for another pin.
    o.set_tag(std::string(rules::kDontKillAreaTag));
    o.add<Area>(Area::box(r.w, r.h));
    o.add<Yard>();
  }

  // The pins come last in the board layer, in front of its marks; the controller is added after
  // them so every pin exists when the match starts.
  std::array<std::array<GameObject*, rules::kPinsPerColour>, 2> pins{};
  for (std::size_t s = 0; s < kSeats.size(); ++s) {
    const Colour c = kSeats[s];
    for (int i = 0; i < rules::kPinsPerColour; ++i) {
      const board::Point spot = board::yard_spot(c, i);
      GameObject& o =
          node(layer, std::string(rules::colour_text(c)) + "Pin_" + std::to_string(i + 1), spot.x,
               spot.y, kPinPictureSize, kPinPictureSize);
      o.set_tag(std::string(rules::colour_text(c)));
      o.add<Area>(Area::circle(board::kPinRadius));
      picture(node(o, "PinImage", 0, 0, kPinPictureSize, kPinPictureSize), pin_picture(c));
      GameObject& highlight = node(o, "Blinker", 0, 0, 96, 96);
      highlight.set_tag(std::string(rules::kBlinkerTag));
      picture(highlight, "Pins/Highlight");
      highlight.set_active(false);
      for (int b = 2; b <= rules::kPinsPerColour; ++b) {
        GameObject& badge = node(o, "Badge" + std::to_string(b), 30, 30, 36, 36);
        picture(badge, "Pins/Badge");
        label(badge, "Count", 0, 0, 36, 36, std::to_string(b), 26);
        badge.set_active(false);
      }
      PinT& pin = o.add<PinT>();
      pin.Path = *f.paths[s];
      // The pin also records its spot when it starts; the yard area may put it back there on a
      // fixed step that comes before that, so the screen gives it the spot too.
      pin.HomePositionSaver = {spot.x, spot.y, 0};
      pin.Roll = *f.die;
      pin.FindColor = std::string(rules::colour_text(c));
      pin.PinJumpingClip = "PinStep";
      pin.PinKillClip = "PinKill";
      pin.ExtraTurnImage = *f.extra_turn;
      pins[s][static_cast<std::size_t>(i)] = &o;
    }
  }
  Dice& match = f.die->add<Dice>();
  bind_forced_die(f, match);

  match.BluePin_1 = *pins[0][0];
  match.BluePin_2 = *pins[0][1];
  match.BluePin_3 = *pins[0][2];
  match.BluePin_4 = *pins[0][3];
  match.GreenPin_1 = *pins[1][0];
  match.GreenPin_2 = *pins[1][1];
  match.GreenPin_3 = *pins[1][2];
  match.GreenPin_4 = *pins[1][3];
  match.Dice_BD_Image1 = *f.record_images[0];
  match.Dice_BD_Image2 = *f.record_images[1];
  match.Dice_BD_Image3 = *f.record_images[2];
  match.spriteRenderer = *f.face;
  match.spriteArray = {""};
  for (int v = 1; v <= rules::kDieFaces; ++v) match.spriteArray.push_back(face_picture(v));
  match.anim = *f.spin;
  match.DiceClip = "DiceRoll";
  match.DicePosition = *f.die;
  match.Blue_ArrowDice_Image = *f.arrows[0];
  match.Green_ArrowDice_Image = *f.arrows[1];
  match.DataBase_Dices_Holder_Position = *f.holder;
  match.timerImage = *f.ring;
  match.QuickActionPanel = *f.quick;
  match.Dont_Click_DicePanel = *f.die_cover;
  match.blue = timer_picture(Colour::Blue);
  match.green = timer_picture(Colour::Green);
  match.VictoryPanel = *f.victory;
  match.DefeatPanel = *f.defeat;
  match.gamePanelsManager = f.built.gpm->object();
  match.RedBar = *f.red_bar;
  match.YellowBar = *f.yellow_bar;
  match.Blue_Lock_Image = *f.locks[0];
  match.Green_Lock_Image = *f.locks[1];
  return f.built;
}

}  // namespace pawnrise::screens::two_colour
