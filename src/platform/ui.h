#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/resources.h"

namespace pawnrise {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

enum class TextAlign { Left, Center, Right };

// A text drawn in the object's rectangle (transform width x height).
class Text : public Component {
 public:
  static constexpr std::uint8_t kTypeBit = 1u << 0;
  Text() { add_type_bit(kTypeBit); }
  explicit Text(std::string t, float size = 40) : text(std::move(t)), font_size(size) {
    add_type_bit(kTypeBit);
  }
  std::string text;
  float font_size = 40;
  Color color{0.1f, 0.1f, 0.12f, 1};
  TextAlign align = TextAlign::Center;
  bool wrap = true;
  bool bold = false;
  // One line (wrap false) too long for its box first shrinks down to this size, then ends with
  // an ellipsis; 0 keeps its size.
  float shrink_to = 0;
};

enum class FillMethod { None, Radial, Horizontal, Vertical };

// A picture (or a plain coloured rectangle when it has none) filling the object's rectangle.
class Image : public Component {
 public:
  static constexpr std::uint8_t kTypeBit = 1u << 1;
  Image() { add_type_bit(kTypeBit); }
  explicit Image(std::string picture_path);
  Sprite sprite;  // sprite.path empty: a plain rectangle in `color`
  Color color{1, 1, 1, 1};
  float fill_amount = 1;  // 0..1 of the picture shown, by `fill`
  FillMethod fill = FillMethod::None;
  float corner_radius = 0;   // plain rectangles only, in pixels
  bool blocks_taps = false;  // panel backgrounds keep taps from what lies beneath

  // The resource name ("17" for "Pic/17"), or empty.
  const std::string& picture() const { return sprite.name; }
  void set_sprite(Sprite s) { sprite = std::move(s); }
};

// A button calls its handlers when tapped while shown and interactable.
class Button : public Component {
 public:
  static constexpr std::uint8_t kTypeBit = 1u << 2;
  Button() { add_type_bit(kTypeBit); }
  bool interactable = true;
  std::vector<std::function<void()>> on_click;

  // Performs the click as the platform would, whatever `interactable` says (the Back key does so).
  void click();
  // Calls a reflected operation of `target` on click; fails fast if it has no such operation.
  void bind(Behaviour& target, const std::string& op_name, Value arg = {});
  // The operations bound so far, "Class.Op" each, for tests and tools.
  const std::vector<std::string>& bindings() const { return bindings_; }

 private:
  std::vector<std::string> bindings_;
};

// A slider from `min_value` to `max_value`; moving it runs the change handlers.
class Slider : public Component {
 public:
  float value = 0;
  float min_value = 0, max_value = 1;
  bool whole_numbers = false;
  bool interactable = true;
  std::vector<std::function<void(float)>> on_change;

  // As a drag would: clamps, rounds when whole_numbers, runs the handlers if the value changed.
  void set_value(float v);
  // As code setting it without a drag: no handlers.
  void set_value_without_notify(float v);

 private:
  float clamp(float v) const;
};

// A one-line text entry; `on_end_edit` runs when the player finishes typing.
class InputField : public Component {
 public:
  std::string text;
  std::string placeholder;
  int character_limit = 0;  // in UTF-16 code units, 0 = none
  bool interactable = true;
  std::vector<std::function<void(const std::string&)>> on_value_changed;
  std::vector<std::function<void(const std::string&)>> on_end_edit;

  // As typing would: the limit applies, then the handlers run.
  void type(const std::string& t);
};

// Switches an object's looping animation on and off (the die's spin, a loader's turn).
class AnimationSwitch : public Component {
 public:
  static constexpr std::uint8_t kTypeBit = 1u << 3;
  explicit AnimationSwitch(std::string n = "") : name(std::move(n)) { add_type_bit(kTypeBit); }
  std::string name;
  bool playing = false;
  // The colour the loop gives its image while it plays, as an animation keying the colour does:
  // whatever the game set on the image meanwhile (say, clear while another colour's turn ran)
  // shows again only when the loop stops.
  std::optional<Color> keyed_color;
};

// Cuts what the object's descendants draw to its own rectangle, and the taps that reach them: a
// strip that slides inside a panel is neither seen nor reached past the panel's edge.
class ClipRect : public Component {
 public:
  static constexpr std::uint8_t kTypeBit = 1u << 4;
  ClipRect() { add_type_bit(kTypeBit); }
};

// On a panel (or a cover) among others under one parent: when it is shown it is drawn above every
// sibling panel, so the panel opened last is the one on top and the one a tap reaches. Siblings
// that are not panels (a screen's own buttons) keep their places.
class RaisedWhenShown : public Behaviour {
 public:
  void on_shown() override;
};

// A sound player on an object, as the game finds them by object name ("SoundManager").
class AudioSource : public Behaviour {
 public:
  AudioSource() = default;
  explicit AudioSource(std::string c, float v = 1, bool l = false)
      : clip(std::move(c)), volume(v), loop(l) {}
  ~AudioSource() override;
  std::string clip;
  float volume = 1;
  bool loop = false;
  bool play_on_start = false;

  void play();
  void stop();
  bool is_playing() const { return playing_; }
  void play_one_shot(const std::string& clip_name, float volume_scale = 1);
  // Applies a changed volume/clip to a playing source (music volume slider).
  void refresh();

  void on_start() override;
  void on_hidden() override;

 private:
  void push(bool started_now);
  std::uint64_t id_ = 0;
  bool playing_ = false;
};

// Number of UTF-16 code units of a UTF-8 text (names are limited in those).
int utf16_length(const std::string& utf8);
// The longest prefix of `utf8` that fits in `limit` UTF-16 code units, cut between characters.
std::string cut_to_units(const std::string& utf8, int limit);

// What controllers do to the objects their fields name. A missing object (a screen laid out
// without it) is left alone.
namespace ui {
void show(const ObjRef& o, bool shown);
bool shown(const ObjRef& o);  // its own flag, whatever its parents
// The text of its Text and of its InputField, whichever it has.
void set_text(const ObjRef& o, std::string_view text);
}  // namespace ui

}  // namespace pawnrise
