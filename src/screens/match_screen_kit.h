#pragma once

// What every match screen ("OffLine_GP", "Computer_GP", "Online_GP") builds alike: the names of
// the match pictures, the colours' tints, the small builders, the board's pieces, the die with
// its record and ring, and the in-match panels of the GamePanelsManager. Each screen lays these
// out in its own order and adds what only its mode has.
//
// Layout on the 1080 x 1920 canvas (origin at the centre, y up).

#include <array>
#include <functional>
#include <span>
#include <string>

#include "effects/pin_motion.h"
#include "platform/app.h"
#include "platform/overlap.h"
#include "platform/ui.h"
#include "rules/board_geometry.h"
#include "rules/game_panels_manager.h"
#include "rules/match_mode.h"
#include "rules/match_pin.h"
#include "rules/types.h"
#include "screens/scene_kit.h"

namespace pawnrise {
class Resources;
}

namespace pawnrise::screens::match_kit {

using rules::Colour;
namespace board = rules::board;

inline constexpr float kPinPictureSize = 80;
// The dark well of a small count on the match's bars (the balance, a card's points).
inline constexpr Color kWellTint{0.16f, 0.09f, 0.32f, 0.95f};

std::string pin_picture(Colour c);
std::string timer_picture(Colour c);
std::string face_picture(int v);
Color colour_tint(Colour c);

// Whether the player asked for every colour's shape as well as its colour (the settings panel's
// "Colour shapes"). When off, the screens build no mark at all.
bool colour_shapes_on(App& app);
// The child every marked piece carries, and its pictures: a white mark for cards and arrows, the
// pin's own overlay, and the board's overlay for the yards and the home columns' ends.
inline constexpr std::string_view kShapeMark = "ShapeMark";
std::string shape_picture(Colour c);
std::string pin_shape_picture(Colour c);
inline constexpr std::string_view kBoardShapes = "Boards/Shapes";
// Puts a white shape mark of `c` on `o` at (x, y), `size` across, when the player asked for one.
void add_shape_mark(GameObject& o, Colour c, float x, float y, float size);

// The pictures and sounds every match screen names, with the pins and rings of `colours`.
void register_match_resources(Resources& r, std::span<const Colour> colours);

// --- small builders; nodes and pictures are every screen's own (scene_kit.h)
using kit::node;
using kit::picture;
// A text in the default ink.
Text& label(GameObject& parent, std::string name, float x, float y, float w, float h,
            std::string text, float size = 40);
Button& button(GameObject& parent, std::string name, float x, float y, float w, float h,
               const std::string& caption, Behaviour& target, const std::string& op, Value arg = {},
               const char* face = kit::kPlainFace);
// A panel covering the canvas that keeps taps from what lies beneath; hidden at first.
GameObject& panel(GameObject& parent, std::string name, const std::string& background,
                  float w = 1080, float h = 1920);

// What a win pays, at y of a result panel: a coin and the amount ("+800") in gold.
GameObject& build_prize_row(GameObject& panel, float y, const std::string& amount);
// Where a result panel's title sits: on the filled band at the top of its sheet.
inline constexpr float kResultTitleY = 537;

// Keeps the Back key on `panel` while it shows: the key then does nothing there rather than
// reach the pause button beneath (a finished match has nothing to pause).
void hold_back_key(GameObject& panel);

// The emoji picker is the lightest of a match's panels and leaves the top bar within reach: a
// panel that opens among `panels` while the picker is up (the pause, the profile, a result) puts
// the picker away, so the panel opened last is the one on top, drawn over the board and closed
// by the Back key.
void put_away_under_panels(GameObject& picker, GameObject& panels);

// --- the screen layer
// The top bar with the pause button, the forced-die panel's hidden trigger, the coins and the
// profile button; fills the manager's CoinsTopBar, UserName and ProfilePic_in_Game.
void build_top_bar(GameObject& back, rules::GamePanelsManager& gpm);

// The pause, profile, no-network and forced-die panels in `panels`, then the advertisement cover
// as a root over everything; fills the manager's links to them. `home_op` is the pause panel's
// home button. Returns the forced-die panel, whose buttons bind_forced_die adds.
GameObject& build_match_panels(App& app, GameObject& panels, rules::GamePanelsManager& gpm,
                               const std::string& home_op);
void bind_forced_die(GameObject& forced, Behaviour& match);

// The panel of a match no pin can finish (rules/draw.h), hidden at first; its buttons are the
// screen's own home and play-again operations of the manager.
GameObject& build_draw_panel(GameObject& panels, rules::GamePanelsManager& gpm,
                             const std::string& home_op, const std::string& restart_op);

// --- the board
// The root in the die's units and, inside it, the board layer in its own units with the board
// picture.
struct BoardRoots {
  GameObject* root = nullptr;
  GameObject* layer = nullptr;
};
BoardRoots build_board(App& app);
GameObject& build_path(GameObject& layer, Colour c);
GameObject& build_colour_indicator(GameObject& layer, Colour c);
GameObject& build_lock(GameObject& parent, Colour c);

// The die: spriteRenderer and anim inside DicePosition, on the first turn's spot.
struct DieParts {
  GameObject* die = nullptr;
  GameObject* face = nullptr;
  GameObject* spin = nullptr;
};
DieParts build_die(GameObject& board_root, const rules::TurnLayout& first);

GameObject& build_arrow(GameObject& arrows, Colour c, bool left, float y);

// The record holder with its small dice, the timer ring, the short-message panel and the
// extra-turn picture, in that order.
struct TurnMarks {
  GameObject* holder = nullptr;
  std::array<GameObject*, rules::kRecordSlots> record_images{};
  GameObject* ring = nullptr;
  GameObject* quick = nullptr;
  GameObject* extra_turn = nullptr;
};
TurnMarks build_turn_marks(GameObject& hud, const rules::TurnLayout& first);

template <class Stop, class Safe, class Yard>
void build_areas(GameObject& layer, std::span<const Colour> colours) {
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
  for (Colour c : colours) {
    const board::Rect r = board::yard_area(c);
    GameObject& o = node(layer, std::string(rules::colour_text(c)) + "Yard", r.cx, r.cy);
    // Pins take any untagged object they meet for another pin.
    o.set_tag(std::string(rules::kDontKillAreaTag));
    o.add<Area>(Area::box(r.w, r.h));
    o.add<Yard>();
  }
}

// The number a pin's highlight shows while the player may move it with key 1 to 4.
inline constexpr std::string_view kPinNumber = "Number";

// Pin `i` (from 0) of colour c in its yard spot, with its picture, highlight and stack badges.
// A `numbered` pin (one the player moves) shows its number on its highlight.
template <class PinT>
GameObject& build_pin(GameObject& layer, Colour c, int i, GameObject& path, GameObject& die,
                      GameObject& extra_turn, bool numbered = true) {
  const board::Point spot = board::yard_spot(c, i);
  GameObject& o = node(layer, std::string(rules::colour_text(c)) + "Pin_" + std::to_string(i + 1),
                       spot.x, spot.y, kPinPictureSize, kPinPictureSize);
  o.set_tag(std::string(rules::colour_text(c)));
  o.add<Area>(Area::circle(board::kPinRadius));
  GameObject& pin_image = node(o, "PinImage", 0, 0, kPinPictureSize, kPinPictureSize);
  picture(pin_image, pin_picture(c));
  // Under the pin's picture, so it moves, bounces and hides with it.
  if (colour_shapes_on(o.app())) {
    o.app().resources().add_picture(pin_shape_picture(c), 80, 80);
    picture(node(pin_image, std::string(kShapeMark), 0, 0, kPinPictureSize, kPinPictureSize),
            pin_shape_picture(c));
  }
  GameObject& highlight = node(o, "Blinker", 0, 0, 96, 96);
  highlight.set_tag(std::string(rules::kBlinkerTag));
  picture(highlight, "Pins/Highlight");
  highlight.set_active(false);
  if (numbered) {
    // Above the pin's head, where neither the stack badge nor a neighbour's highlight reaches;
    // the digit as large as the smallest window can still read on the board.
    GameObject& number = node(highlight, std::string(kPinNumber), -36, 42, 64, 64);
    picture(number, "Pins/Number");
    Text& digit = label(number, "Digit", 0, 1, 64, 64, std::to_string(i + 1), 54);
    digit.bold = true;
    digit.color = {1, 1, 1, 1};
  }
  for (int b = 2; b <= rules::kPinsPerColour; ++b) {
    GameObject& badge = node(o, "Badge" + std::to_string(b), 34, 34, 60, 60);
    picture(badge, "Pins/Badge");
    label(badge, "Count", 0, 0, 60, 60, std::to_string(b), 54).bold = true;
    badge.set_active(false);
  }
  PinT& pin = o.add<PinT>();
  pin.look = &o.add<effects::PinMotion>();
  pin.Path = path;
  // The pin also records its spot when it starts; the yard area may put it back there on a
  // fixed step that comes before that, so the screen gives it the spot too.
  pin.HomePositionSaver = {spot.x, spot.y, 0};
  pin.Roll = die;
  pin.FindColor = std::string(rules::colour_text(c));
  pin.PinJumpingClip = "PinStep";
  pin.PinKillClip = "PinKill";
  pin.ExtraTurnImage = extra_turn;
  return o;
}

// The match controller's links to the die, its record and ring, and the manager.
template <class Dice>
void link_die(Dice& match, const DieParts& die, const TurnMarks& marks, GameObject& gpm_root) {
  match.Dice_BD_Image1 = *marks.record_images[0];
  match.Dice_BD_Image2 = *marks.record_images[1];
  match.Dice_BD_Image3 = *marks.record_images[2];
  match.spriteRenderer = *die.face;
  match.spriteArray = {""};
  for (int v = 1; v <= rules::kDieFaces; ++v) match.spriteArray.push_back(face_picture(v));
  match.anim = *die.spin;
  match.DiceClip = "DiceRoll";
  match.DicePosition = *die.die;
  match.DataBase_Dices_Holder_Position = *marks.holder;
  match.timerImage = *marks.ring;
  match.QuickActionPanel = *marks.quick;
  match.gamePanelsManager = gpm_root;
}

}  // namespace pawnrise::screens::match_kit
