#pragma once

#include <string_view>

#include "desktop/paint/kit.h"
#include "desktop/paint/palette.h"

// Each painter fills the whole picture it is given (transparent where it draws nothing) at any
// pixel size; the name table in picture_names.cpp decides which painter a resource name gets.
namespace pawnrise::paint {

// Board and match pieces.
void board_skin(const Pen& p, int skin);
void pin(const Pen& p, Seat seat);
void pin_highlight(const Pen& p);
void stack_badge(const Pen& p, int count);
void die_face(const Pen& p, int value);  // 0 is the blank face shown while the die spins
void timer_ring(const Pen& p, Seat seat);
void warm_timer_ring(const Pen& p);  // the ring through a move's last seconds
void turn_glow(const Pen& p);        // the soft light behind the card of the colour to move
void die_halo(const Pen& p);         // the ring that beats round a die waiting for its tap
enum class Direction { Up, Down, Left, Right };
void turn_arrow(const Pen& p, Seat seat, Direction d);
// A padlock whose body is filled from `top` to `bottom`; every lock mark is one.
void padlock(const Pen& p, Rgb top, Rgb bottom);
void lock_mark(const Pen& p, Seat seat);
void extra_turn(const Pen& p);
void seat_disc(const Pen& p, Seat seat);  // a colour's token for bars and indicators
void crown(const Pen& p);

// Every colour's shape as well, for players who do not tell the colours apart.
void seat_shape_path(cairo_t* cr, Seat seat, double cx, double cy, double r);
void shape_mark(const Pen& p, Seat seat);  // a white mark for cards and indicators
void pin_shape(const Pen& p, Seat seat);   // laid over the pin of the same square
void board_shapes(const Pen& p);           // laid over any skin: the yards and the columns' ends

// People.
void avatar(const Pen& p, int index);
enum class Frame { Round, Square };
void portrait(const Pen& p, std::string_view seed, Frame frame);
// The one frame of every player's picture: a round band the picture sits in.
// The one round frame of every player's picture: gold for the player, lilac for everyone else,
// a seat's colour on a match's cards.
void picture_ring(const Pen& p, Rgb band);
inline constexpr int kAvatarCount = 24;

// Chat.
void emoji(const Pen& p, int index);
inline constexpr int kEmojiCount = 20;

// Money and menus.
void coin(const Pen& p);
void coin_pile(const Pen& p);
// The menus' icons, each found by its name ("Home", "Settings", "MusicOff", ...): a glyph in one
// colour on a clear ground. A name no icon has paints nothing.
void icon(const Pen& p, std::string_view name, Rgb colour);
bool has_icon(std::string_view name);
enum class PanelLook { Dialog, Card, Bar, Dim, Header, Glass };
void panel(const Pen& p, PanelLook look);
void button(const Pen& p, Rgb colour);
void background(const Pen& p, int variant);
void city(const Pen& p, int index);  // tournament city cards
void spin_wheel(const Pen& p);       // the slices that turn
void wheel_rim(const Pen& p);        // the rim, lights and hub that stand still over them
void wheel_pointer(const Pen& p);
void loader_ring(const Pen& p);
void sparkle(const Pen& p);  // a glint of light
void slider_track(const Pen& p);
void slider_knob(const Pen& p);
void question_mark(const Pen& p);
void logo(const Pen& p);
void checkmark(const Pen& p);
void ribbon(const Pen& p, Rgb colour);
void white_square(const Pen& p);

// Pieces drawn in white and light greys for the screen to tint in a player's colour.
void tintable_arrow(const Pen& p);      // points right (+x); screens turn it
void tintable_yard_glow(const Pen& p);  // a glowing frame around a yard
void tintable_bar(const Pen& p);        // a player's name bar
void plain_lock(const Pen& p);          // a colourless padlock
void badge_disc(const Pen& p);          // a stack badge's disc; its number is a text on it
void number_disc(const Pen& p);         // the disc of a pin's key number; the digit is a text
void extra_turn_banner(const Pen& p);   // the extra-turn picture in a wide frame
void record_tray(const Pen& p);         // holds the three small dice of the roll record
void round_icon_button(const Pen& p, std::string_view icon_name, Rgb colour);
void top_bar(const Pen& p);
void message_pill(const Pen& p);
enum class Sheet { Plain, Result, Defeat, Alert };
void dialog_sheet(const Pen& p, Sheet kind);  // a dimmed screen with a card in its middle
void cover(const Pen& p);                     // the full-screen loading cover

}  // namespace pawnrise::paint
