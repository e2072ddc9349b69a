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
enum class Direction { Up, Down, Left, Right };
void turn_arrow(const Pen& p, Seat seat, Direction d);
void lock_mark(const Pen& p, Seat seat);
void extra_turn(const Pen& p);
void seat_disc(const Pen& p, Seat seat);  // a colour's token for bars and indicators
void crown(const Pen& p);

// People.
void avatar(const Pen& p, int index);
enum class Frame { Round, Square };
void portrait(const Pen& p, std::string_view seed, Frame frame);
inline constexpr int kAvatarCount = 24;

// Chat.
void emoji(const Pen& p, int index);
inline constexpr int kEmojiCount = 20;

// Money and menus.
void coin(const Pen& p);
void coin_pile(const Pen& p);
enum class Icon {
  Home,
  Settings,
  Music,
  MusicOff,
  Sound,
  SoundOff,
  Back,
  Close,
  Pause,
  Play,
  Share,
  Star,
  Info,
  Trophy,
  Gift,
  Wheel,
  Shop,
  Profile,
  Plus,
  Minus,
  Check,
  Lock,
  Chat,
  Facebook,
  Mail,
  Question,
  Network,
  Refresh,
  Crown,
  Exit,
  Dice,
  Calendar,
  Video,
  Edit,
  Privacy,
  Location
};
void icon(const Pen& p, Icon kind, Rgb colour);
enum class PanelLook { Dialog, Card, Bar, Dim, Header, Glass };
void panel(const Pen& p, PanelLook look);
void button(const Pen& p, Rgb colour);
void background(const Pen& p, int variant);
void city(const Pen& p, int index);  // tournament city cards
void spin_wheel(const Pen& p);
void wheel_pointer(const Pen& p);
void loader_ring(const Pen& p);
void slider_track(const Pen& p);
void slider_knob(const Pen& p);
void question_mark(const Pen& p);
void logo(const Pen& p);
void checkmark(const Pen& p);
void ribbon(const Pen& p, Rgb colour);
void white_square(const Pen& p);

}  // namespace pawnrise::paint
