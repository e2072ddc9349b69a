/*
 * Lists the picture and sound names the game's screens register and tells which of them a painter
 * or a synthesized clip answers. The command parses its flags, lets gather() run a throwaway App
 * through the registered screens, then looks up each collected name. Sets drop duplicates and keep
 * the names sorted, so the listing and the contact sheet share one order. The sheet is painted
 * from the same picture set after the listing is printed.
 */
#include <algorithm>
#include <cstring>
#include <exception>
#include <iostream>
#include <set>

#include "desktop/commands.h"
#include "desktop/paint/picture_names.h"
#include "desktop/sound/synth.h"
#include "platform/app.h"
#include "platform/resources.h"

namespace pawnrise::desktop {

namespace {

struct Catalogue {
  std::set<std::string> pictures, sounds;
};

// Builds every screen the game has, one after another, in a game without files, and gathers the
// pictures and sounds they put in the catalogue.
Catalogue gather() {
  Catalogue c;
  App app;
  auto take = [&] {
    for (auto& n : app.resources().picture_names()) c.pictures.insert(n);
    for (auto& n : app.resources().sound_names()) c.sounds.insert(n);
  };
  take();
  // The resource folders the game promises whatever screens are built yet: the shop's six board
  // skins and the thirty opponent pictures.
  for (int i = 0; i <= 5; ++i) c.pictures.insert("Boards/Board" + std::to_string(i));
  for (int i = 1; i <= 30; ++i) c.pictures.insert("Pic/" + std::to_string(i));
  for (const std::string& screen : ScreenRegistry::names()) {
    try {
      app.load_screen_now(screen);
      app.frame(1.0 / 60);
    } catch (const std::exception& e) {
      std::cerr << "pawnrise assets: screen " << screen << " failed to build: " << e.what() << "\n";
    }
    // Outside the try, so a screen that threw still has whatever reached the catalogue by then
    // gathered, and the loop goes on to the next one.
    take();
  }
  return c;
}

Picture contact_sheet(const std::set<std::string>& names) {
  constexpr int kCell = 128, kCols = 12;
  // Rounds up to whole rows: 25 names give (25 + 11) / 12 = 3. With no names this is 0, and the
  // max below keeps one blank row so the sheet has a height.
  int rows = (static_cast<int>(names.size()) + kCols - 1) / kCols;
  Picture sheet{kCols * kCell, std::max(rows, 1) * kCell, {}};
  sheet.rgba.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 4, 0);
  for (std::size_t i = 0; i < sheet.rgba.size(); i += 4) {
    sheet.rgba[i] = 54, sheet.rgba[i + 1] = 40, sheet.rgba[i + 2] = 92, sheet.rgba[i + 3] = 255;
  }
  int k = 0;
  for (const std::string& n : names) {
    Picture p = paint::paint_picture(n, kCell - 8, kCell - 8);
    // Pictures are 120 pixels in a 128-pixel cell, so 4 pixels of background stay on each side.
    // Picture 13 lands in column 1, row 1, at (132, 132).
    int ox = (k % kCols) * kCell + 4, oy = (k / kCols) * kCell + 4;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        const std::uint8_t* s = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
        std::uint8_t* d =
            &sheet.rgba[(static_cast<std::size_t>(oy + y) * sheet.width + ox + x) * 4];
        // Blends by the picture's straight alpha: 200 at alpha 128 over 54 gives (200 * 128 + 54 *
        // 127) / 255 = 127. The sheet's own alpha is left at 255.
        for (int ch = 0; ch < 3; ++ch)
          d[ch] = static_cast<std::uint8_t>((s[ch] * s[3] + d[ch] * (255 - s[3])) / 255);
      }
    ++k;
  }
  return sheet;
}

}  // namespace

int assets_command(const std::vector<std::string>& args) {
  bool check = false;
  std::string sheet;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--check") {
      check = true;
    } else if (args[i] == "--sheet" && i + 1 < args.size()) {
      // Takes the next argument as the path; a trailing --sheet with no value falls through to the
      // usage error.
      sheet = args[++i];
    } else {
      std::cerr << "pawnrise assets: usage: pawnrise assets [--check] [--sheet PNG]\n";
      return 2;
    }
  }
  Catalogue c = gather();
  int missing = 0;
  for (const std::string& n : c.pictures) {
    bool ok = static_cast<bool>(paint::painter_for(n));
    missing += !ok;
    // With --check only the names nobody answers are printed; without it, every name is.
    if (!check || !ok) std::cout << (ok ? "picture " : "unpainted picture ") << n << "\n";
  }
  for (const std::string& n : c.sounds) {
    bool ok = sound::clip_for(n).has_value();
    missing += !ok;
    if (!check || !ok) std::cout << (ok ? "sound " : "unsynthesized sound ") << n << "\n";
  }
  std::cout << c.pictures.size() << " pictures, " << c.sounds.size() << " sounds, " << missing
            << " without a painter or a clip\n";
  if (!sheet.empty() && !write_png(sheet, contact_sheet(c.pictures))) {
    std::cerr << "pawnrise assets: cannot write " << sheet << "\n";
    return 1;
  }
  // Missing names fail the command only under --check, while an unwritable sheet has already
  // returned 1 either way.
  return check && missing > 0 ? 1 : 0;
}

std::string desktop_help() {
  return "  pawnrise [--data-dir DIR] shot --script FILE --out PNG [--size WxH]\n"
         "                                            run a script headless and save its last\n"
         "                                            frame as a PNG (default 1080x1920)\n"
         "  pawnrise assets [--check] [--sheet PNG]   list the pictures and sounds the screens\n"
         "                                            use; --check fails if one has no painter\n"
         "                                            or clip, --sheet paints them all\n";
}

}  // namespace pawnrise::desktop
