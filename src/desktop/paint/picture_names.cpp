/*
 * Turns a resource name such as "Pins/Red" into painted pixels. A table of rules, built once, is
 * asked in order; the first rule that knows the name hands back a Painter with its seat, number or
 * text already bound, and an empty Painter sends the search on to the next rule. paint_picture
 * runs that painter on a surface of its own and returns RGBA bytes, while paint_argb paints into
 * the caller's memory and leaves ARGB words there. Both go through paint_on, so they share its
 * settings, and both then undo cairo's premultiplied alpha.
 */
#include "desktop/paint/picture_names.h"

#include <charconv>
#include <optional>
#include <utility>

#include "desktop/paint/painters.h"

namespace pawnrise::paint {

namespace {

// Reads the number between `prefix` and `suffix`, and gives nothing unless it lies in lo..hi, both
// included. For "Pic/" with 1 to 30, "Pic/7" gives 7 and so does "Pic/07", while "Pic/31" and
// "Pic/x" give nothing.
std::optional<int> number_after(std::string_view name, std::string_view prefix, int lo, int hi,
                                std::string_view suffix = {}) {
  if (!name.starts_with(prefix) || !name.ends_with(suffix)) return std::nullopt;
  std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  int n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The digits must be used up to the end: for "3x" from_chars stops at the x with no error, and
  // only the comparison of `end` turns it down. A number too large for int comes back as an error.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  if (n < lo || n > hi) return std::nullopt;
  return n;
}

// Gives the last part of a name, which must not be empty or hold another slash, so a family does
// not claim names from deeper folders. The result is a view into `name` and lives no longer than
// it.
std::optional<std::string_view> rest_after(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix) || name.size() == prefix.size()) return std::nullopt;
  std::string_view rest = name.substr(prefix.size());
  if (rest.find('/') != std::string_view::npos) return std::nullopt;
  return rest;
}

// The match is exact and case-sensitive; the nothing it returns for other words lets names such as
// "Pins/Badge" share a prefix with a seated family.
std::optional<Seat> seat_named(std::string_view s) {
  if (s == "Blue") return Seat::Blue;
  if (s == "Red") return Seat::Red;
  if (s == "Green") return Seat::Green;
  if (s == "Yellow") return Seat::Yellow;
  return std::nullopt;
}

// A rule answers the names of one family with a painter, and shows its pattern.
struct Rule {
  // Only shown to callers through painted_patterns; matching never reads it, so a change to a
  // family's prefix or range has to be made here by hand too.
  const char* pattern;
  std::function<Painter(std::string_view)> match;  // empty Painter: not this family
};

// Makes the rule for a prefix followed by a colour. The rule keeps `prefix` as a view, so it must
// outlive the table, as string literals do. The painter it returns holds the seat by value and
// does not depend on the name any more.
template <typename F>
Rule seated(const char* pattern, std::string_view prefix, F paint) {
  return {pattern, [prefix, paint](std::string_view name) -> Painter {
            auto rest = rest_after(name, prefix);
            if (!rest) return {};
            auto seat = seat_named(*rest);
            if (!seat) return {};
            return [paint, s = *seat](const Pen& p) { paint(p, s); };
          }};
}

// Makes the rule for a prefix followed by a number in lo..hi, passing that number on to `paint`.
// It too keeps views of the prefix and suffix, so both must outlive the table.
template <typename F>
Rule numbered(const char* pattern, std::string_view prefix, int lo, int hi, F paint,
              std::string_view suffix = {}) {
  return {pattern, [=](std::string_view name) -> Painter {
            auto n = number_after(name, prefix, lo, hi, suffix);
            if (!n) return {};
            return [paint, v = *n](const Pen& p) { paint(p, v); };
          }};
}

Rule exact(const char* name, Painter paint) {
  return {name,
          [name, paint](std::string_view n) -> Painter { return n == name ? paint : Painter{}; }};
}

// The table is built at the first call and then shared. Its order matters, since painter_for stops
// at the first rule that answers: a broad family placed before an exact name it also accepts would
// take that name.
const std::vector<Rule>& rules() {
  static const std::vector<Rule> table = [] {
    std::vector<Rule> r;
    // Pictures named by the game's screens and resource folders.
    r.push_back(numbered("Boards/Board{0-5}", "Boards/Board", 0, 5, board_skin));
    // The seed is rebuilt from the number, so "Pic/7" and "Pic/07" get the same portrait.
    r.push_back(numbered("Pic/{1-30}", "Pic/", 1, 30, [](const Pen& p, int n) {
      portrait(p, "Pic/" + std::to_string(n), Frame::Round);
    }));
    // An entrant's folder holds one picture whose resource name is the display name.
    r.push_back({"AVATAR/{1-50}/{name}", [](std::string_view name) -> Painter {
                   // "AVATAR/" has 7 characters, so the search finds the slash after the number.
                   // In "AVATAR/12/xyz" it is at 9: the first 9 characters are checked as
                   // "AVATAR/12", and the first 10 become the prefix before "xyz".
                   auto slash = name.find('/', 7);
                   if (slash == std::string_view::npos) return {};
                   if (!number_after(name.substr(0, slash), "AVATAR/", 1, 50)) return {};
                   auto who = rest_after(name, name.substr(0, slash + 1));
                   if (!who) return {};
                   // The painter may run after the caller's name is gone, so it owns a copy. The
                   // whole name is the seed, folder number included.
                   return [n = std::string(name)](const Pen& p) { portrait(p, n, Frame::Round); };
                 }});
    r.push_back({"pic_32/{name}", [](std::string_view name) -> Painter {
                   if (!rest_after(name, "pic_32/")) return {};
                   return [n = std::string(name)](const Pen& p) { portrait(p, n, Frame::Round); };
                 }});
    // The match screens' pictures.
    r.push_back(seated("Dice/Timer_{colour}", "Dice/Timer_", timer_ring));
    r.push_back(exact("Dice/Holder", record_tray));
    r.push_back(exact("Dice/Halo", die_halo));
    r.push_back(exact("Dice/Timer_Warm", warm_timer_ring));
    r.push_back(exact("Seats/Glow", turn_glow));
    r.push_back(exact("Pins/Badge", badge_disc));
    r.push_back(exact("Pins/Number", number_disc));
    r.push_back(exact("Icons/Arrow", tintable_arrow));
    r.push_back(exact("Icons/Indicator", tintable_yard_glow));
    r.push_back(exact("Icons/Lock", plain_lock));
    r.push_back(exact("Icons/ExtraTurn", extra_turn_banner));
    r.push_back(exact("Icons/Coin", coin));
    r.push_back(
        exact("Icons/Pause", [](const Pen& p) { round_icon_button(p, "Pause", palette::lilac); }));
    r.push_back(exact("Panels/Background", [](const Pen& p) { background(p, 0); }));
    r.push_back(exact("Panels/TopBar", top_bar));
    r.push_back(exact("Panels/Bar", tintable_bar));
    r.push_back(exact("Panels/Quick", message_pill));
    r.push_back(exact("Panels/Result", [](const Pen& p) { dialog_sheet(p, Sheet::Result); }));
    r.push_back(exact("Panels/Defeat", [](const Pen& p) { dialog_sheet(p, Sheet::Defeat); }));
    r.push_back(exact("Panels/Pause", [](const Pen& p) { dialog_sheet(p, Sheet::Plain); }));
    r.push_back(exact("Panels/Profile", [](const Pen& p) { dialog_sheet(p, Sheet::Plain); }));
    r.push_back(exact("Panels/NoNetwork", [](const Pen& p) { dialog_sheet(p, Sheet::Alert); }));
    r.push_back(exact("Panels/Cover", cover));
    r.push_back(exact("Panels/Button", [](const Pen& p) { button(p, palette::gold); }));
    // The game's own pieces.
    r.push_back(numbered("Avatars/{0-23}", "Avatars/", 0, kAvatarCount - 1, avatar));
    r.push_back(numbered("Emoji/{0-19}", "Emoji/", 0, kEmojiCount - 1, emoji));
    r.push_back(numbered("Dice/{0-6}", "Dice/", 0, 6, die_face));
    r.push_back(seated("Pins/{colour}", "Pins/", pin));
    r.push_back(seated("Timer/{colour}", "Timer/", timer_ring));
    r.push_back(seated("Locks/{colour}", "Locks/", lock_mark));
    r.push_back(seated("Seats/{colour}", "Seats/", seat_disc));
    r.push_back(seated("SeatRings/{colour}", "SeatRings/",
                       [](const Pen& p, Seat s) { picture_ring(p, seat_colour(s)); }));
    r.push_back(seated("Shapes/{colour}", "Shapes/", shape_mark));
    r.push_back(seated("PinShapes/{colour}", "PinShapes/", pin_shape));
    r.push_back(exact("Boards/Shapes", board_shapes));
    r.push_back(seated("Arrows/{colour}", "Arrows/",
                       [](const Pen& p, Seat s) { turn_arrow(p, s, Direction::Down); }));
    r.push_back(numbered("Badges/{2-4}", "Badges/", 2, 4, stack_badge));
    r.push_back(exact("Pins/Highlight", pin_highlight));
    r.push_back(exact("Match/ExtraTurn", extra_turn));
    r.push_back(exact("Match/Crown", crown));
    r.push_back(exact("Coins/Coin", coin));
    r.push_back(exact("Coins/Pile", coin_pile));
    r.push_back(numbered("Cities/{0-5}", "Cities/", 0, 5, city));
    r.push_back(numbered("Backgrounds/{0-2}", "Backgrounds/", 0, 2, background));
    r.push_back(exact("Wheel/Wheel", spin_wheel));
    r.push_back(exact("Wheel/Rim", wheel_rim));
    r.push_back(exact("Wheel/Pointer", wheel_pointer));
    r.push_back(exact("UI/Loader", loader_ring));
    r.push_back(exact("UI/Sparkle", sparkle));
    r.push_back(exact("UI/SliderTrack", slider_track));
    r.push_back(exact("UI/SliderKnob", slider_knob));
    r.push_back(exact("UI/Question", question_mark));
    r.push_back(exact("UI/Logo", logo));
    r.push_back(exact("UI/PictureRing", [](const Pen& p) { picture_ring(p, palette::lilac); }));
    r.push_back(exact("UI/PlayerRing", [](const Pen& p) { picture_ring(p, palette::gold); }));
    r.push_back(exact("UI/Tick", checkmark));
    r.push_back(exact("UI/White", white_square));
    r.push_back(exact("Panels/Dialog", [](const Pen& p) { panel(p, PanelLook::Dialog); }));
    r.push_back(exact("Panels/Card", [](const Pen& p) { panel(p, PanelLook::Card); }));
    r.push_back(exact("Panels/Bar", [](const Pen& p) { panel(p, PanelLook::Bar); }));
    r.push_back(exact("Panels/Dim", [](const Pen& p) { panel(p, PanelLook::Dim); }));
    r.push_back(exact("Panels/Header", [](const Pen& p) { panel(p, PanelLook::Header); }));
    r.push_back(exact("Panels/Glass", [](const Pen& p) { panel(p, PanelLook::Glass); }));
    static const std::pair<const char*, Rgb> kButtons[] = {
        {"Buttons/Gold", palette::gold},    {"Buttons/Green", palette::green},
        {"Buttons/Red", palette::red},      {"Buttons/Blue", palette::blue},
        {"Buttons/Violet", palette::lilac}, {"Buttons/Grey", palette::grey}};
    for (auto [name, colour] : kButtons) {
      // The colour is copied into the painter because the loop's own variable ends with each turn.
      r.push_back(exact(name, [c = colour](const Pen& p) { button(p, c); }));
    }
    // The menus' icons in white; the names above come first.
    r.push_back({"Icons/{icon}", [](std::string_view name) -> Painter {
                   auto rest = rest_after(name, "Icons/");
                   // icon paints nothing for a name it lacks, so without this check an unknown
                   // icon would count as known and come out as a clear picture.
                   if (!rest || !has_icon(*rest)) return {};
                   return [n = std::string(*rest)](const Pen& p) { icon(p, n, palette::white); };
                 }});
    return r;
  }();
  return table;
}

}  // namespace

// Asks the rules one after another and returns the first painter that is not empty. An empty
// result means that no rule knows the name; callers must test for it before calling, as paint_on
// does.
Painter painter_for(std::string_view name) {
  for (const Rule& rule : rules()) {
    if (Painter p = rule.match(name)) return p;
  }
  return {};
}

// The Dim look of panel fills the whole picture with one colour at one alpha, so its pixels are
// all alike. If that look gains a gradient or a rim, this answer has to change.
bool one_shade(std::string_view name) {
  return name == "Panels/Dim";
}

std::vector<std::string> painted_patterns() {
  std::vector<std::string> out;
  for (const Rule& rule : rules()) out.emplace_back(rule.pattern);
  return out;
}

namespace {

// `name`'s painter run on `surface`, w x h pixels, with the settings every picture is painted
// with; false when no painter knows the name.
bool paint_on(std::string_view name, cairo_surface_t* surface, int w, int h) {
  Painter painter = painter_for(name);
  if (!painter) return false;
  // Each picture gets a fresh context, so line caps, joins and transforms that one painter leaves
  // behind cannot reach the next.
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
  painter(Pen{cr, static_cast<double>(w), static_cast<double>(h)});
  cairo_destroy(cr);
  // Cairo may still hold drawing back; the flush has to come before the callers touch the pixel
  // memory directly.
  cairo_surface_flush(surface);
  return true;
}

// Cairo keeps premultiplied native-endian ARGB words: the same word with straight alpha.
std::uint32_t unpremultiplied(std::uint32_t px) {
  unsigned a = px >> 24, r = (px >> 16) & 0xff, g = (px >> 8) & 0xff, b = px & 0xff;
  // At alpha 0 nothing of the colour is left to recover and dividing would fail; at 255 both forms
  // are equal.
  if (a != 0 && a != 255) {
    // Adding half of the alpha rounds to the nearest value: 64 at alpha 128 gives (16320 + 64) /
    // 128 = 128. A premultiplied channel is never above its alpha, so the result stays within 255.
    r = (r * 255 + a / 2) / a;
    g = (g * 255 + a / 2) / a;
    b = (b * 255 + a / 2) / a;
  }
  return a << 24 | r << 16 | g << 8 | b;
}

}  // namespace

// Paints into a surface made for this call and copies it out as bytes in the order red, green,
// blue, alpha. An unknown name still gives a picture of the full size, with its pixels clear.
Picture paint_picture(std::string_view name, int w, int h) {
  Picture pic;
  pic.width = w;
  pic.height = h;
  pic.rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
  if (w <= 0 || h <= 0) return pic;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (!paint_on(name, surface, w, h)) {
    cairo_surface_destroy(surface);
    return pic;
  }
  // Pictures are straight RGBA bytes.
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y) {
    // Rows are found by cairo's stride, while the output is packed with no gap between rows.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t px = unpremultiplied(row[x]);
      std::uint8_t* out = &pic.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      // Shifting a whole word, rather than reading its bytes, gives the same order on
      // little-endian and big-endian machines; the cast drops the higher channels.
      out[0] = static_cast<std::uint8_t>(px >> 16);
      out[1] = static_cast<std::uint8_t>(px >> 8);
      out[2] = static_cast<std::uint8_t>(px);
      out[3] = static_cast<std::uint8_t>(px >> 24);
    }
  }
  cairo_surface_destroy(surface);
  return pic;
}

// Paints into the caller's buffer, which must hold stride * h bytes and stays the caller's. On
// success it holds native-endian ARGB words with straight alpha. False for an unknown name comes
// after the clearing, so the old content is gone by then.
bool paint_argb(std::string_view name, int w, int h, unsigned char* argb, int stride) {
  // The stride must be exactly cairo's own: for w = 10 that is 40 bytes, and rows padded to 48 are
  // refused.
  if (w <= 0 || h <= 0 || stride != cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w))
    return false;
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(argb, CAIRO_FORMAT_ARGB32, w, h, stride);
  bool painted = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  if (painted) {
    // Cleared by Cairo, so it knows the pixels are clear as it knows a surface it made is: it
    // then draws the first shapes on them as it draws them on a new surface, whose pixels can
    // differ in their last bit from those drawn over pixels it cannot tell are clear.
    cairo_t* cr = cairo_create(surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_destroy(cr);
    painted = paint_on(name, surface, w, h);
  }
  // Destroying this surface does not free `argb`, which cairo only borrowed.
  cairo_surface_destroy(surface);
  if (!painted) return false;
  // Converted in place, once and after the last drawing: cairo would read straight-alpha words as
  // premultiplied, and a second pass would brighten half-clear pixels again.
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(argb + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < w; ++x) row[x] = unpremultiplied(row[x]);
  }
  return true;
}

}  // namespace pawnrise::paint
