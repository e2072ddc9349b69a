/*
 * Runs the handlers behind buttons, sliders and text fields, counts and cuts text in UTF-16 units,
 * and connects sound players to the app's audio. A click, a changed slider value or typed text
 * updates the widget first, then calls a copy of its handler list, so a handler may edit the real
 * list safely during the loop. Sound players keep their own playing flag and report it through one
 * private method, which registers them on first use.
 */
#include "platform/ui.h"

#include <algorithm>
#include <cmath>

#include "platform/app.h"
#include "platform/audio.h"

namespace pawnrise {

Image::Image(std::string picture_path) {
  add_type_bit(kTypeBit);
  const auto slash = picture_path.find_last_of('/');
  sprite.name = slash == std::string::npos ? picture_path : picture_path.substr(slash + 1);
  // Moved last, because the name above is cut from picture_path.
  sprite.path = std::move(picture_path);
}

void Button::click() {
  // Handlers may hide or rebind this very button; run the ones present when the tap landed.
  auto handlers = on_click;
  for (auto& h : handlers) h();
}

void Button::bind(Behaviour& target, const std::string& op_name, Value arg) {
  const OpInfo* op = target.class_info().op(op_name);
  check(op != nullptr, "button '" + object().name() + "' is bound to " + target.class_info().name +
                           "." + op_name + ", which does not exist");
  bindings_.push_back(target.class_info().name + "." + op_name);
  // The button may outlive its target, so the handle is tested at click time before `t` is used.
  Handle alive = target.object().handle();
  Behaviour* t = &target;
  on_click.push_back([alive, t, op, arg] {
    if (alive) op->call(*t, arg);
  });
}

float Slider::clamp(float v) const {
  // The bounds are ordered first because std::clamp requires low <= high; a slider may have them
  // reversed.
  const float low = std::min(min_value, max_value);
  // No position stands for "not a number"; std::clamp would let it through.
  if (std::isnan(v)) return low;
  v = std::clamp(v, low, std::max(min_value, max_value));
  return whole_numbers ? std::round(v) : v;
}

void Slider::set_value(float v) {
  v = clamp(v);
  // Compared after clamping: at value 1 in a 0..1 range, a drag to 1.7 becomes 1 and notifies
  // nobody.
  if (v == value) return;
  value = v;
  auto handlers = on_change;
  for (auto& h : handlers) h(value);
}

void Slider::set_value_without_notify(float v) {
  value = clamp(v);
}

namespace {

// The bytes of the UTF-8 character that starts with byte `c`; a stray byte counts as one.
int utf8_length(unsigned char c) {
  return c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
}

}  // namespace

int utf16_length(const std::string& utf8) {
  int units = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const int len = utf8_length(static_cast<unsigned char>(utf8[i]));
    units += len == 4 ? 2 : 1;  // characters beyond the first plane take a surrogate pair
    i += static_cast<std::size_t>(len);
  }
  return units;
}

std::string cut_to_units(const std::string& utf8, int limit) {
  int units = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const int len = utf8_length(static_cast<unsigned char>(utf8[i]));
    const int u = len == 4 ? 2 : 1;
    // A character that would overshoot is left out whole: with limit 2, a letter followed by an
    // emoji (1 + 2 units) keeps just the letter.
    if (units + u > limit) break;
    units += u;
    i += static_cast<std::size_t>(len);
  }
  return utf8.substr(0, std::min(i, utf8.size()));
}

void InputField::type(const std::string& t) {
  text = character_limit > 0 ? cut_to_units(t, character_limit) : t;
  auto changed = on_value_changed;
  for (auto& h : changed) h(text);
  auto ended = on_end_edit;
  // Reads `text` afresh, so an edit made by a change handler is what these receive.
  for (auto& h : ended) h(text);
}

AudioSource::~AudioSource() {
  if (id_ != 0 && App::current()) App::current()->audio().remove_source(id_);
}

void AudioSource::push(bool started_now) {
  Audio& audio = app().audio();
  // An id of 0 means not yet registered; refresh() and the destructor then have nothing to do.
  if (id_ == 0) id_ = audio.add_source();
  audio.update_source(id_, clip, volume, loop, playing_, started_now);
}

void AudioSource::play() {
  playing_ = true;
  push(true);
}

void AudioSource::stop() {
  if (!playing_) return;
  playing_ = false;
  push(false);
}

void AudioSource::refresh() {
  if (id_ != 0) push(false);
}

void AudioSource::play_one_shot(const std::string& clip_name, float volume_scale) {
  app().audio().play_one_shot(clip_name, volume * volume_scale);
}

void RaisedWhenShown::on_shown() {
  app().raise_before_drawing(object());
}

void AudioSource::on_start() {
  if (play_on_start) play();
}

void AudioSource::on_hidden() {
  stop();
}

namespace ui {

void show(const ObjRef& o, bool shown) {
  if (o) o->set_active(shown);
}

bool shown(const ObjRef& o) {
  return o && o->active_self();
}

void set_text(const ObjRef& o, std::string_view text) {
  if (!o) return;
  if (Text* t = o->get<Text>()) t->text = std::string(text);
  // Assigned directly, so neither the character limit nor the field's handlers run, unlike type().
  if (InputField* f = o->get<InputField>()) f->text = std::string(text);
}

}  // namespace ui

}  // namespace pawnrise
