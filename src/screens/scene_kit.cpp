/*
 * Builds pieces of a screen as children of a given parent and hands back references into that
 * tree, so callers can go on adjusting what was built. Every piece starts in node(), which places
 * it, and then gets its components. Larger pieces are put together from smaller ones: a close mark
 * is a button, and a button is a node with an optional face, icon and caption. Pictures are named
 * by path, and the paths fixed here are entered in the catalogue by register_scene_pictures.
 */
#include "screens/scene_kit.h"

#include <algorithm>

#include "platform/resources.h"

namespace pawnrise::screens::kit {

GameObject& node(GameObject& parent, std::string name, float x, float y, float w, float h) {
  GameObject& o = parent.add_child(std::move(name));
  Transform& t = o.transform();
  t.x = x;
  t.y = y;
  t.width = w;
  t.height = h;
  return o;
}

Image& picture(GameObject& o, const std::string& path) {
  return o.add<Image>(path);
}

GameObject& image(GameObject& parent, std::string name, const std::string& path, float x, float y,
                  float w, float h) {
  GameObject& o = node(parent, std::move(name), x, y, w, h);
  picture(o, path);
  return o;
}

Text& label(GameObject& parent, std::string name, float x, float y, float w, float h,
            std::string text, float size, Color colour, bool bold, TextAlign align) {
  GameObject& o = node(parent, std::move(name), x, y, w, h);
  Text& t = o.add<Text>(std::move(text), size);
  t.color = colour;
  t.bold = bold;
  t.align = align;
  return t;
}

// The floor never exceeds the text's own size: 58 at 0.6 may shrink to 34.8, 34 at 0.75 stops at
// 33 rather than 25.5, and 30 stays at 30.
Text& one_line(Text& t, float smallest) {
  t.wrap = false;
  // Never past what the smallest window still reads: a longer text is cut with an ellipsis.
  t.shrink_to = std::max(t.font_size * smallest, std::min(t.font_size, kLeastText));
  return t;
}

GameObject& button(GameObject& parent, std::string name, float x, float y, float w, float h,
                   const std::string& face, const std::string& caption,
                   std::initializer_list<Op> ops, const std::string& icon) {
  GameObject& o = node(parent, std::move(name), x, y, w, h);
  if (!face.empty()) picture(o, face);
  Button& b = o.add<Button>();
  // Each target is dereferenced here, so an Op must carry a non-null behaviour.
  for (const Op& op : ops) b.bind(*op.target, op.name, op.arg);
  const float lift = h * 0.04f;  // the face's lip sits below its middle
  if (!icon.empty() && caption.empty()) {
    const float side = std::min(w, h) * 0.58f;
    image(o, "Icon", icon, 0, lift, side, side);
  } else if (!icon.empty()) {
    // On a 560 x 160 button the icon spans -251.2 to -174.4 and the caption -164.8 to 251.2. The
    // caption's width is w - 0.9h, so this layout needs a button clearly wider than it is high.
    const float side = h * 0.48f;
    image(o, "Icon", icon, -w / 2 + h * 0.42f, lift, side, side);
    // The caption fills the face between the icon and a margin at the far end, so a long word
    // never meets the face's edge.
    label(o, "Caption", h * 0.27f, lift, w - h * 0.9f, h, caption,
          std::clamp(h * 0.26f, kLeastText + 1, 44.0f), colour::white, true);
  } else if (!caption.empty()) {
    // A height of 160 gives size 54.4; 90 would give 30.6 and is raised to 34, and 200 would give
    // 68 and is held at 64.
    label(o, "Caption", 0, lift, w, h, caption, std::clamp(h * 0.34f, kLeastText + 1, 64.0f),
          colour::white, true);
  }
  return o;
}

GameObject& dimmed_sheet(GameObject& parent, std::string panel_name, std::string sheet_name,
                         const std::string& title, float w, float h, float y, Shown shown) {
  GameObject& panel = node(parent, std::move(panel_name), 0, 0, kCanvasWidth, kCanvasHeight);
  picture(panel, "Panels/Dim").blocks_taps = true;
  if (shown == Shown::OnTop) panel.add<RaisedWhenShown>();
  // The whole panel is switched off, not the sheet, so showing the dialog means activating the
  // returned sheet's parent.
  panel.set_active(false);
  GameObject& sheet = image(panel, std::move(sheet_name), "Panels/Dialog", 0, y, w, h);
  // The ribbon straddles the sheet's top edge, reaching 55 above it and 75 below.
  GameObject& ribbon = image(sheet, "Title", "Panels/Header", 0, h / 2 - 10, w * 0.72f, 130);
  // One line inside the ribbon, clear of its ends, whatever the title: a long one is set a
  // little smaller.
  one_line(label(ribbon, "Text", 0, 6, w * 0.64f, 120, title, 58, colour::white, true), 0.6f);
  return sheet;
}

GameObject& close_mark(GameObject& parent, std::string name, float w, float h,
                       std::initializer_list<Op> ops) {
  GameObject& b = button(parent, std::move(name), w / 2 - 60, h / 2 - 60, 110, 110, "Buttons/Red",
                         "", ops, "Icons/Close");
  b.set_tag("BackButton");
  return b;
}

void register_scene_pictures(Resources& r) {
  for (const char* p : {"Panels/Dim", "Panels/Dialog", "Panels/Header"}) r.add_picture(p, 512, 512);
  for (const char* p : {"Buttons/Gold", "Buttons/Green", "Buttons/Red", "Buttons/Blue",
                        "Buttons/Violet", "Buttons/Grey"})
    r.add_picture(p, 400, 140);
  r.add_picture("Icons/Close", 96, 96);
  r.add_picture("UI/PictureRing", 256, 256);
  r.add_picture("UI/PlayerRing", 256, 256);
}

GameObject& framed_picture(GameObject& parent, std::string name, float x, float y, float size,
                           const std::string& picture_path, bool player, std::string picture_name) {
  GameObject& ring =
      image(parent, std::move(name), player ? "UI/PlayerRing" : "UI/PictureRing", x, y, size, size);
  // The picture must stay the ring's first child, since callers fetch it with child(0).
  image(ring, std::move(picture_name), picture_path, 0, 0, size * kFramedShare,
        size * kFramedShare);
  return ring;
}

}  // namespace pawnrise::screens::kit
