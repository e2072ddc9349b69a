// Colour-blind play: the settings panel's "Colour shapes" switch keeps its own key, and a match
// built with it on gives every pin and card of every colour playing that colour's shape; with it
// off no piece carries a mark.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "menu_fixture.h"
#include "rules/player_selection.h"
#include "rules/types.h"
#include "screens/match_screen_kit.h"

#ifdef PAWNRISE_HAVE_DESKTOP
#include "desktop/paint/picture_names.h"
#endif

namespace pawnrise::menu_test {
namespace {

using rules::Colour;
namespace mk = screens::match_kit;

void open_shape_settings(MenuGame& g) {
  g.prefs().set_text(keys::StartGame, "nothing");
  g.prefs().set_int(keys::isLogin, 1);
  g.screen("MainMenu");
  g.tap("Settings_Btn");
  ASSERT_TRUE(g.shown("SettingPanel_MainMenu"));
}

std::string shapes_caption(MenuGame& g) {
  return g.object("ColourShapes_Btn").find_child("Caption")->need<Text>().text;
}

std::string mark_picture(const GameObject* o) {
  const Image* img = o ? o->get<Image>() : nullptr;
  return img ? img->sprite.path : "";
}

// The mark under `holder`, if shown, else nothing.
const GameObject* shown_shape_mark(GameObject* holder) {
  GameObject* mark = holder ? holder->find_child(mk::kShapeMark) : nullptr;
  return mark && mark->active_in_hierarchy() ? mark : nullptr;
}

void seat_four(MenuGame& g) {
  rules::PlayerSelection::BluePlayerEnable = rules::PlayerSelection::RedPlayerEnable = true;
  rules::PlayerSelection::GreenPlayerEnable = rules::PlayerSelection::YellowPlayerEnable = true;
  g.prefs().set_text(keys::Rule, "Classic");
}

struct ShapedScreen {
  const char* name;
  std::vector<Colour> colours;
  bool result_seats;  // a result panel with a seat per colour
};
const ShapedScreen kShapedScreens[] = {
    {"OffLine_GP", {Colour::Blue, Colour::Red, Colour::Green, Colour::Yellow}, false},
    {"Computer_GP", {Colour::Blue, Colour::Green}, true},
};

void expect_every_piece_marked(MenuGame& g, const ShapedScreen& s) {
  for (Colour c : s.colours) {
    const std::string colour(rules::colour_text(c));
    for (int i = 1; i <= rules::kPinsPerColour; ++i) {
      const std::string pin = colour + "Pin_" + std::to_string(i);
      const GameObject* mark = shown_shape_mark(g.object(pin).find_child("PinImage"));
      ASSERT_NE(mark, nullptr) << s.name << " " << pin;
      EXPECT_EQ(mark_picture(mark), mk::pin_shape_picture(c)) << s.name << " " << pin;
    }
    const GameObject* card_mark = shown_shape_mark(&g.object(colour + "Bar"));
    ASSERT_NE(card_mark, nullptr) << s.name << " card of " << colour;
    EXPECT_EQ(mark_picture(card_mark), mk::shape_picture(c)) << s.name << " card of " << colour;
    if (s.result_seats) {
      GameObject* seat = g.app->find_any(colour + "Seat");
      ASSERT_NE(seat, nullptr) << s.name << " " << colour;
      GameObject* mark = seat->find_child(mk::kShapeMark);
      ASSERT_NE(mark, nullptr) << s.name << " result seat of " << colour;
      EXPECT_EQ(mark_picture(mark), mk::shape_picture(c));
    }
  }
  const GameObject* board = shown_shape_mark(g.app->find_any("BoardImage"));
  ASSERT_NE(board, nullptr) << s.name;
  EXPECT_EQ(mark_picture(board), std::string(mk::kBoardShapes));
}

TEST(ColourShapes, TheSwitchKeepsItsKeyAndEveryPinAndCardOfEveryColourShowsItsShape) {
  TempFolder folder("colour-shapes");
  {
    MenuGame g(AppConfig{folder.path});
    open_shape_settings(g);
    EXPECT_EQ(shapes_caption(g), "Off");
    EXPECT_EQ(g.prefs().get_int(keys::ColourBlindShapes), 0);
    g.tap("ColourShapes_Btn");
    EXPECT_EQ(shapes_caption(g), "On");
    EXPECT_EQ(g.prefs().get_int(keys::ColourBlindShapes), 1);
  }
  // Kept across a restart, shown as kept, and read by every match screen.
  MenuGame g(AppConfig{folder.path});
  open_shape_settings(g);
  EXPECT_EQ(shapes_caption(g), "On");
  for (const ShapedScreen& s : kShapedScreens) {
    seat_four(g);
    g.screen(s.name);
    expect_every_piece_marked(g, s);
  }
  // Off again: no piece of any screen carries a mark.
  g.screen("MainMenu");
  g.tap("Settings_Btn");
  g.tap("ColourShapes_Btn");
  EXPECT_EQ(shapes_caption(g), "Off");
  EXPECT_EQ(g.prefs().get_int(keys::ColourBlindShapes), 0);
  for (const ShapedScreen& s : kShapedScreens) {
    seat_four(g);
    g.screen(s.name);
    ASSERT_NE(g.app->find_any("BluePin_1"), nullptr) << s.name;
    EXPECT_EQ(g.app->find_any(std::string(mk::kShapeMark)), nullptr) << s.name;
  }
}

#ifdef PAWNRISE_HAVE_DESKTOP
TEST(ColourShapes, EachColourPaintsAShapeOfItsOwnOnEveryPiece) {
  for (const char* family : {"Shapes/", "PinShapes/"}) {
    std::vector<std::vector<std::uint8_t>> seen;
    for (const char* colour : {"Blue", "Red", "Green", "Yellow"}) {
      const Picture p = paint::paint_picture(std::string(family) + colour, 48, 48);
      bool painted = false;
      for (std::size_t i = 3; i < p.rgba.size(); i += 4) painted = painted || p.rgba[i] != 0;
      EXPECT_TRUE(painted) << family << colour;
      for (const auto& other : seen) EXPECT_NE(other, p.rgba) << family << colour;
      seen.push_back(p.rgba);
    }
  }
  const Picture board = paint::paint_picture(std::string(mk::kBoardShapes), 120, 120);
  // An overlay: clear round the marks, so the chosen skin shows through.
  EXPECT_EQ(board.rgba[3], 0);
  EXPECT_NE(std::count(board.rgba.begin(), board.rgba.end(), 255), 0);
}
#endif

}  // namespace
}  // namespace pawnrise::menu_test
