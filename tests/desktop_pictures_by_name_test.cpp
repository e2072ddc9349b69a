#ifdef PAWNRISE_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/paint/painters.h"
#include "desktop/paint/picture_names.h"

// The icons and the emoji are painters found in tables: every name the screens use must reach a
// picture of its own, and a name no row has must reach none.

namespace pawnrise::paint {
namespace {

// The emoji that write letters fill Cairo's and fontconfig's font caches, which live as long as
// the process: they are freed once every test has run, as the program frees them at its end.
struct FreeFontCachesAtTheEnd : ::testing::Environment {
  void TearDown() override { release_static_data(); }
};
::testing::Environment* const free_font_caches =
    ::testing::AddGlobalTestEnvironment(new FreeFontCachesAtTheEnd);

bool painted(const Picture& p) {
  for (std::size_t i = 3; i < p.rgba.size(); i += 4)
    if (p.rgba[i] != 0) return true;
  return false;
}

TEST(PicturesByName, EveryIconAndEmojiNamePaintsAPictureOfItsOwn) {
  std::vector<std::string> names;
  for (const char* icon :
       {"Home",     "Settings", "Music",   "MusicOff", "Sound",  "SoundOff", "Back",     "Close",
        "Play",     "Share",    "Star",    "Info",     "Trophy", "Gift",     "Wheel",    "Shop",
        "Profile",  "Plus",     "Minus",   "Check",    "Chat",   "Facebook", "Account",  "Mail",
        "Question", "Network",  "Refresh", "Crown",    "Exit",   "Dice",     "Calendar", "Video",
        "Edit",     "Privacy",  "Bell",    "Location"})
    names.push_back(std::string("Icons/") + icon);
  for (int i = 0; i < kEmojiCount; ++i) names.push_back("Emoji/" + std::to_string(i));
  std::map<std::size_t, std::string> seen;  // by a hash of the pixels
  for (const std::string& name : names) {
    const Picture p = paint_picture(name, 48, 48);
    EXPECT_TRUE(painted(p)) << name;
    const std::string_view bytes(reinterpret_cast<const char*>(p.rgba.data()), p.rgba.size());
    const auto [it, fresh] = seen.emplace(std::hash<std::string_view>{}(bytes), name);
    EXPECT_TRUE(fresh) << name << " paints the same picture as " << it->second;
  }
  for (const char* unknown : {"Icons/Nope", "Icons/", "Icons/home", "Emoji/20", "Emoji/-1"})
    EXPECT_FALSE(painter_for(unknown)) << unknown;
}

TEST(PicturesByName, TheMatchPauseButtonWearsThePauseGlyphOnItsDisc) {
  // Two white bars on a lilac disc: a glyph the button failed to find would leave the disc bare.
  const Picture p = paint_picture("Icons/Pause", 64, 64);
  auto pixel = [&](int x, int y) { return &p.rgba[(static_cast<std::size_t>(y) * 64 + x) * 4]; };
  for (int x : {27, 36}) {
    EXPECT_GT(pixel(x, 30)[1], 240) << "a bar at x " << x;
  }
  EXPECT_LT(pixel(32, 30)[1], 200) << "the disc between the bars";
}

}  // namespace
}  // namespace pawnrise::paint

#endif
