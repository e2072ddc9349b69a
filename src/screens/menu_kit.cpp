/*
 * Builds the menus' dialogs, sliders and text fields as small object trees. A control component
 * holds the value, and a look behaviour on the same object copies it into the children each frame,
 * so code that changes a value need not touch the drawing. The looks find their parts by child
 * index, which makes the order of creation in the builders part of the contract.
 */
#include "screens/menu_kit.h"

#include <algorithm>

#include "platform/resources.h"

namespace pawnrise::screens::kit {

GameObject& dialog_panel(GameObject& parent, std::string panel_name, const std::string& title,
                         float w, float h, float y) {
  return dimmed_sheet(parent, std::move(panel_name), "Dialog", title, w, h, y, Shown::OnTop);
}

GameObject& close_button(GameObject& dialog, std::initializer_list<Op> ops) {
  const Transform& t = dialog.transform();
  return close_mark(dialog, "Close", t.width, t.height, ops);
}

GameObject& slider(GameObject& parent, std::string name, float x, float y, float w, float min,
                   float max, float value, bool with_knob) {
  constexpr float kTrack = 40;
  GameObject& o = node(parent, std::move(name), x, y, w, kTrack);
  picture(o, "UI/SliderTrack");
  Slider& s = o.add<Slider>();
  s.min_value = min;
  s.max_value = max;
  s.set_value_without_notify(value);
  // Must stay the first child, where SliderLook looks for the fill. It is 8 narrower and 10 lower
  // than the track, leaving a rim of 4 at the ends and 5 above and below.
  GameObject& fill = node(o, "Fill", 0, 0, w - 8, kTrack - 10);
  Image& f = picture(fill, "UI/White");
  f.color = colour::gold;
  f.fill = FillMethod::Horizontal;
  if (with_knob) image(o, "Knob", "UI/SliderKnob", 0, 0, 84, 84);
  o.add<SliderLook>();
  return o;
}

GameObject& text_field(GameObject& parent, std::string name, float x, float y, float w, float h,
                       const std::string& placeholder) {
  GameObject& o = node(parent, std::move(name), x, y, w, h);
  Image& box = o.add<Image>();
  box.color = {1, 1, 1, 0.95f};
  box.corner_radius = h * 0.3f;
  InputField& f = o.add<InputField>();
  f.placeholder = placeholder;
  label(o, "Text", 0, 0, w - 40, h, "", h * 0.45f, colour::ink, false, TextAlign::Left);
  o.add<TextFieldLook>();
  return o;
}

void register_kit_pictures(Resources& r) {
  register_scene_pictures(r);
  for (const char* p : {"Panels/Card", "Panels/Bar", "Panels/Glass"}) r.add_picture(p, 512, 512);
  r.add_picture("UI/SliderTrack", 512, 40);
  r.add_picture("UI/SliderKnob", 96, 96);
  r.add_picture("UI/White", 8, 8);
}

void SliderLook::update() {
  GameObject& o = object();
  const Slider* s = o.get<Slider>();
  if (!s) return;
  const float span = s->max_value - s->min_value;
  // Equal limits give 0 instead of a division by zero. With limits 0 and 10, a value of 2.5 gives
  // 0.25.
  const float share = span != 0 ? std::clamp((s->value - s->min_value) / span, 0.0f, 1.0f) : 0;
  if (GameObject* fill = o.child(0))
    if (Image* img = fill->get<Image>()) img->fill_amount = share;
  // The knob's centre runs from one end of the track to the other: a share of 0.25 on a track 400
  // wide puts it at -100. A slider built without a knob skips this.
  if (GameObject* knob = o.child(1)) knob->transform().x = (share - 0.5f) * o.transform().width;
}

void TextFieldLook::update() {
  GameObject& o = object();
  const InputField* f = o.get<InputField>();
  GameObject* shown = o.child(0);
  Text* t = shown ? shown->get<Text>() : nullptr;
  if (!f || !t) return;
  const bool empty = f->text.empty();
  // The placeholder goes into the label alone; the field's own text stays empty, so it is not
  // mistaken for input.
  t->text = empty ? f->placeholder : f->text;
  t->color = empty ? Color{0.5f, 0.46f, 0.6f, 1} : colour::ink;
}

}  // namespace pawnrise::screens::kit
