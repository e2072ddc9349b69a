#pragma once

// What the keys do, on every screen: Tab, Shift+Tab and the arrows move the focus over the
// controls of the open panel (or of the screen), or turn the part of it that the arrows steer
// (a carousel, pages, a grid: platform/steering.h), Enter presses the focused control, Space does
// too or, with nothing focused, rolls the match's die; 1 to 4 move the highlighted pins and
// Escape is Back. Over a full-screen ad, Enter and Space close it once it may be closed.
// Header-only and free of SDL: the desktop window maps its key codes here and the scripted session
// its key names, so both drive one model.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/app.h"
#include "platform/behaviour.h"
#include "platform/focus.h"
#include "platform/pointer.h"
#include "platform/reflect.h"
#include "platform/steering.h"
#include "services/ads_manager.h"

namespace pawnrise::keys {

enum class Key {
  Tab,
  ShiftTab,
  Up,
  Down,
  Left,
  Right,
  Enter,
  Space,
  Escape,
  Pin1,
  Pin2,
  Pin3,
  Pin4
};

// The scripted session's names: tab, shift+tab, up, down, left, right, enter, space, escape,
// and 1 to 4.
inline std::optional<Key> key_named(std::string_view name) {
  static constexpr std::pair<std::string_view, Key> kNames[] = {
      {"tab", Key::Tab},       {"shift+tab", Key::ShiftTab},
      {"up", Key::Up},         {"down", Key::Down},
      {"left", Key::Left},     {"right", Key::Right},
      {"enter", Key::Enter},   {"space", Key::Space},
      {"escape", Key::Escape}, {"1", Key::Pin1},
      {"2", Key::Pin2},        {"3", Key::Pin3},
      {"4", Key::Pin4}};
  for (const auto& [n, k] : kNames)
    if (n == name) return k;
  return std::nullopt;
}

// True while an ad covers the whole screen: keys that stand for taps do nothing then.
inline bool ad_covers_screen() {
  AdsManager2022* ads = AdsManager2022::instance();
  return ads && (ads->interstitial_showing() || ads->rewarded_showing());
}

// A full-screen ad's close button is the only control over it: Enter or Space presses it once
// it is shown (a rewarded video closed before its end pays nothing, as under a finger).
inline bool close_ad() {
  AdsManager2022* ads = AdsManager2022::instance();
  if (!ads) return false;
  if (ads->rewarded_showing()) {
    if (!ads->rewarded_close_shown()) return false;
    ads->CloseRewarded();
    return true;
  }
  if (!ads->interstitial_showing() || !ads->interstitial_close_shown()) return false;
  ads->CloseInterstitial();
  return true;
}

namespace detail {

// The match controller on screen: every mode's controller carries the die, whether it is
// released, and whose turn it is, under the same names.
inline Behaviour* match_controller(App& app) {
  for (Behaviour* b : app.behaviours()) {
    const ClassInfo& info = b->class_info();
    if (!b->object().active_in_hierarchy()) continue;
    if (info.field("DicePosition") && info.field("Diceclick") && info.field("CurrentColor"))
      return b;
  }
  return nullptr;
}

// In the two-colour modes (no Red pins) the device plays Green: its turns are not the player's.
inline bool players_turn(Behaviour& c) {
  const ClassInfo& info = c.class_info();
  if (info.field("RedPin_1")) return true;
  const FieldInfo* colour = info.field("CurrentColor");
  return !(colour->get && format_value(colour->get(c)) == "Green");
}

inline bool truthy(const Value& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  if (auto* i = std::get_if<int>(&v)) return *i != 0;
  return false;
}

}  // namespace detail

// Space: the die of the match on screen, tapped where it lies (so a panel over it keeps the tap,
// as it would a finger), while the die is released and the turn is the player's. False when
// there is nothing to roll.
inline bool tap_die(App& app) {
  if (ad_covers_screen()) return false;
  Behaviour* c = detail::match_controller(app);
  if (!c || !detail::players_turn(*c)) return false;
  const ClassInfo& info = c->class_info();
  const FieldInfo* released = info.field("Diceclick");
  if (!released->get || !detail::truthy(released->get(*c))) return false;
  const FieldInfo* die = info.field("DicePosition");
  GameObject* o = die->object ? die->object(*c) : nullptr;
  if (!o || !o->active_in_hierarchy()) return false;
  WorldPlacement w = o->world();
  app.tap_at(w.x, w.y);
  return true;
}

// Keys 1 to 4: pin n of the colour to move, while its highlight offers it.
inline bool tap_pin(App& app, int n) {
  if (ad_covers_screen()) return false;
  Behaviour* c = detail::match_controller(app);
  if (!c || n < 1 || n > 4 || !detail::players_turn(*c)) return false;
  const ClassInfo& info = c->class_info();
  const FieldInfo* colour = info.field("CurrentColor");
  if (!colour->get) return false;
  const FieldInfo* pin = info.field(format_value(colour->get(*c)) + "Pin_" + std::to_string(n));
  GameObject* o = pin && pin->object ? pin->object(*c) : nullptr;
  if (!o || !o->active_in_hierarchy()) return false;
  // Child 1 of a pin is its highlight: shown exactly while the pin may move.
  GameObject* highlight = o->child(1);
  if (!highlight || !highlight->active_in_hierarchy()) return false;
  app.tap(*o);
  return true;
}

// The mouse wheel turned `notches` (towards the player positive) with the pointer at a canvas
// point: the carousel or list there moves. Nothing moves under a full-screen ad.
inline bool turn_wheel(App& app, float x, float y, int notches) {
  return !ad_covers_screen() && steer_wheel(app, x, y, notches);
}

// One key press. While a field takes the keys, Enter and Escape finish it and the arrows only
// drop its selection (typing itself is the platform's text input). False when the key did
// nothing.
inline bool press_key(App& app, Pointer& pointer, Focus& focus, Key k) {
  if (pointer.editing()) {
    if (k == Key::Enter || k == Key::Escape) {
      pointer.end_edit();
      return true;
    }
    if (k == Key::Left || k == Key::Right || k == Key::Up || k == Key::Down) {
      pointer.drop_selection();
      return true;
    }
    return false;
  }
  if (ad_covers_screen() && k != Key::Escape)
    return (k == Key::Enter || k == Key::Space) && close_ad();
  // A carousel, pages or a grid under the focus take the arrows first.
  if (k == Key::Left || k == Key::Right || k == Key::Up || k == Key::Down) {
    const int dx = k == Key::Left ? -1 : k == Key::Right ? 1 : 0;
    const int dy = k == Key::Up ? -1 : k == Key::Down ? 1 : 0;
    if (steer_arrows(app, focus, dx, dy)) return true;
  }
  switch (k) {
    case Key::Tab:
    case Key::Down:
      focus.move(app, +1);
      return true;
    case Key::ShiftTab:
    case Key::Up:
      focus.move(app, -1);
      return true;
    case Key::Left:
    case Key::Right: {
      const int d = k == Key::Left ? -1 : +1;
      if (!focus.nudge(app, d)) focus.move(app, d);
      return true;
    }
    case Key::Enter:
      return focus.press(app, pointer);
    case Key::Space:
      return focus.press(app, pointer) || tap_die(app);
    case Key::Escape:
      app.press_back();
      return true;
    case Key::Pin1:
    case Key::Pin2:
    case Key::Pin3:
    case Key::Pin4:
      return tap_pin(app, static_cast<int>(k) - static_cast<int>(Key::Pin1) + 1);
  }
  return false;
}

// The shoulder buttons: the focus steps over the pins of the colour to move that the die offers,
// on (+1) or back (-1), round at the ends, and rings the pin it lands on; from a focus elsewhere
// the first step on lands on the lowest number, the first step back on the highest. False when
// no pin is offered.
inline bool cycle_pin(App& app, Focus& focus, int step) {
  if (ad_covers_screen()) return false;
  Behaviour* c = detail::match_controller(app);
  if (!c || !detail::players_turn(*c)) return false;
  const ClassInfo& info = c->class_info();
  const FieldInfo* colour = info.field("CurrentColor");
  if (!colour->get) return false;
  const std::string prefix = format_value(colour->get(*c)) + "Pin_";
  std::vector<std::pair<GameObject*, GameObject*>> offered;  // each pin with its highlight
  for (int n = 1; n <= 4; ++n) {
    const FieldInfo* pin = info.field(prefix + std::to_string(n));
    GameObject* o = pin && pin->object ? pin->object(*c) : nullptr;
    GameObject* highlight = o && o->active_in_hierarchy() ? o->child(1) : nullptr;
    if (highlight && highlight->active_in_hierarchy()) offered.emplace_back(o, highlight);
  }
  if (offered.empty()) return false;
  const auto count = static_cast<long>(offered.size());
  GameObject* now = focus.current(app);
  long i = step > 0 ? 0 : count - 1;
  for (long j = 0; j < count; ++j)
    if (offered[static_cast<std::size_t>(j)].first == now) i = ((j + step) % count + count) % count;
  const auto& [pin, highlight] = offered[static_cast<std::size_t>(i)];
  focus.set_on_board(*pin, *highlight);
  return true;
}

// A game controller's buttons, as SDL's controller layer names them by place: the D-pad (or the
// left stick pushed that way) moves the focus as the arrows do, A presses as Space does (so it
// rolls with nothing focused, moves the pin the shoulder buttons ringed, and finishes a field
// being typed into), B is Back, Start pauses a match (and resumes it again) as its Back does,
// and the shoulder buttons step over the pins the die offers.
enum class PadButton { Up, Down, Left, Right, A, B, Start, LeftShoulder, RightShoulder };

inline std::optional<PadButton> pad_button_named(std::string_view name) {
  static constexpr std::pair<std::string_view, PadButton> kNames[] = {
      {"up", PadButton::Up},
      {"down", PadButton::Down},
      {"left", PadButton::Left},
      {"right", PadButton::Right},
      {"a", PadButton::A},
      {"b", PadButton::B},
      {"start", PadButton::Start},
      {"lb", PadButton::LeftShoulder},
      {"rb", PadButton::RightShoulder}};
  for (const auto& [n, b] : kNames)
    if (n == name) return b;
  return std::nullopt;
}

inline bool press_pad(App& app, Pointer& pointer, Focus& focus, PadButton b) {
  switch (b) {
    case PadButton::Up:
      return press_key(app, pointer, focus, Key::Up);
    case PadButton::Down:
      return press_key(app, pointer, focus, Key::Down);
    case PadButton::Left:
      return press_key(app, pointer, focus, Key::Left);
    case PadButton::Right:
      return press_key(app, pointer, focus, Key::Right);
    case PadButton::A:
      return press_key(app, pointer, focus, pointer.editing() ? Key::Enter : Key::Space);
    case PadButton::B:
      return press_key(app, pointer, focus, Key::Escape);
    case PadButton::Start:
      if (pointer.editing() || !detail::match_controller(app)) return false;
      app.press_back();
      return true;
    case PadButton::LeftShoulder:
    case PadButton::RightShoulder:
      if (pointer.editing()) return false;
      return cycle_pin(app, focus, b == PadButton::RightShoulder ? +1 : -1);
  }
  return false;
}

}  // namespace pawnrise::keys
