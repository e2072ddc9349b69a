#ifdef PAWNRISE_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/ad_overlay.h"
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
        "Edit",     "Privacy",  "Bell",    "Location", "Link"})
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

TEST(PicturesByName, EveryCityStandsAsALandmarkOfItsOwn) {
  // The dark shapes against each card's sky, compared city with city: one skyline recoloured,
  // or two cities sharing a painter, leaves two cards whose shapes nearly match.
  constexpr int kW = 190, kH = 150;
  auto luma = [](const std::uint8_t* px) { return 0.3 * px[0] + 0.59 * px[1] + 0.11 * px[2]; };
  std::vector<std::vector<bool>> shapes;
  for (int city = 0; city < 6; ++city) {
    const Picture p = paint_picture("Cities/" + std::to_string(city), kW, kH);
    // The sky under the name ribbon, above every landmark's top.
    const double sky = luma(&p.rgba[(static_cast<std::size_t>(kH / 25) * kW + kW / 2) * 4]);
    std::vector<bool> dark(static_cast<std::size_t>(kW) * kH);
    int rising = 0;  // dark pixels in the upper half: a landmark stands tall, not a row of roofs
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * kW + x;
        dark[i] = luma(&p.rgba[i * 4]) < 0.6 * sky;
        if (dark[i] && y < kH / 2) ++rising;
      }
    EXPECT_GT(rising, kW * kH / 100) << "Cities/" << city;
    shapes.push_back(std::move(dark));
  }
  for (std::size_t a = 0; a < shapes.size(); ++a)
    for (std::size_t b = a + 1; b < shapes.size(); ++b) {
      int either = 0, one = 0;
      for (std::size_t i = 0; i < shapes[a].size(); ++i) {
        either += shapes[a][i] || shapes[b][i];
        one += shapes[a][i] != shapes[b][i];
      }
      EXPECT_GT(one, either / 3) << "Cities/" << a << " and Cities/" << b;
    }
}

TEST(PicturesByName, EveryHouseAdTellsItsModeInPicturesThatPaint) {
  // A misspelt name would leave a full-screen card's art box empty without a word.
  for (const desktop::HouseCard& card : desktop::house_cards()) {
    int parts = 0;
    for (const desktop::HouseArt& a : card.art) {
      if (a.picture.empty()) continue;
      ++parts;
      EXPECT_TRUE(painter_for(a.picture)) << card.title << ": " << a.picture;
      EXPECT_TRUE(painted(paint_picture(a.picture, 64, 64))) << card.title << ": " << a.picture;
    }
    EXPECT_GE(parts, 2) << card.title;
  }
}

TEST(PicturesByName, AHouseAdsArtFillsASmallerPlaceWithoutLeavingIt) {
  // A banner draws a card's art in a pane far smaller and wider than the full-screen box: the art
  // is fitted to it by its reach, a turned picture reaching by the square it turns in.
  desktop::HouseCard turned;
  turned.art[0] = {"Dice/6", 0.1f, 0, 0.4f, 45};
  const float diagonal = 0.2f * std::sqrt(2.0f);
  const desktop::ArtReach reach = desktop::art_reach(turned);
  EXPECT_NEAR(reach.half_w, 0.1f + diagonal, 1e-4);
  EXPECT_NEAR(reach.half_h, diagonal, 1e-4);
  EXPECT_EQ(desktop::art_box_for(desktop::HouseCard{}, 100, 100), 0) << "no art, no box";

  struct Place {
    float w, h;
  };
  // A strip's pane, the rectangle's, a square and a tall one.
  const Place places[] = {{232, 128}, {530, 254}, {200, 200}, {120, 300}};
  std::vector<desktop::HouseCard> cards(desktop::house_cards().begin(),
                                        desktop::house_cards().end());
  cards.push_back(turned);
  for (const desktop::HouseCard& card : cards)
    for (const Place& place : places) {
      const float box = desktop::art_box_for(card, place.w, place.h);
      const desktop::ArtReach r = desktop::art_reach(card);
      const float w = 2 * r.half_w * box, h = 2 * r.half_h * box;
      EXPECT_LE(w, place.w) << card.title << " in " << place.w << "x" << place.h;
      EXPECT_LE(h, place.h) << card.title << " in " << place.w << "x" << place.h;
      // Filling the place's tighter side all but to its margin, not shrunk to a speck.
      EXPECT_GE(std::max(w / place.w, h / place.h), 0.85f) << card.title;
    }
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
