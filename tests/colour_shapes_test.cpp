// Colour-blind play: the settings panel's "Colour shapes" switch keeps its own key, and a match
// built with it on gives every pin and card of every colour playing that colour's shape; with it
// off no piece carries a mark.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "menu_fixture.h"
#include "rules/offline_match.h"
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

// The pieces that light or rank a colour: the yard's glow shows its shapes only while it is lit,
// and each ranking row's pin wears the shape of the colour written into its place.
TEST(ColourShapes, TheLitYardGlowAndEachRankingRowShowTheirColoursShape) {
  MenuGame g;
  g.prefs().set_int(keys::ColourBlindShapes, 1);
  seat_four(g);
  g.screen("OffLine_GP");
  auto& match = *g.app->find_behaviour<rules::Dice2D_Rotation>();
  for (Colour to : {Colour::Blue, Colour::Green}) {
    if (to != Colour::Blue) match.give_turn_to(to);
    g.wait(0.5);
    for (Colour c : rules::kTurnOrder) {
      const std::string colour(rules::colour_text(c));
      GameObject* shapes = g.object(colour + "_ColorIndicator").find_child("GlowShapes");
      ASSERT_NE(shapes, nullptr) << colour;
      EXPECT_EQ(shapes->active_in_hierarchy(), c == to)
          << colour << " on " << rules::colour_text(to);
      ASSERT_EQ(shapes->child_count(), 4);
      EXPECT_EQ(mark_picture(shapes->child(0)), mk::shape_picture(c));
    }
  }
  // Green, Red and Yellow home in that order: three rows, each with its own colour's shape.
  for (Colour c : {Colour::Green, Colour::Red, Colour::Yellow}) {
    for (int n = 1; n <= rules::kPinsPerColour; ++n)
      match.pin(c, n - 1)->PinFinalValue = rules::kFinishIndex;
    match.Check_For_Winning();
  }
  g.wait(3);
  ASSERT_TRUE(g.shown("WinnerPanel"));
  const Colour order[] = {Colour::Green, Colour::Red, Colour::Yellow};
  for (int place = 1; place <= 3; ++place) {
    GameObject* row = g.object("WinnerPanel").find_child("Place" + std::to_string(place));
    ASSERT_NE(row, nullptr);
    const GameObject* mark = shown_shape_mark(row->find_child("Seat"));
    ASSERT_NE(mark, nullptr) << "place " << place;
    EXPECT_EQ(mark_picture(mark), mk::pin_shape_picture(order[place - 1])) << "place " << place;
    EXPECT_EQ(mark->get<Image>()->color.a, 1) << "place " << place;
  }
}

// The menus' colour discs (the pass-and-play seats, the friends' seats and lobby) follow the
// switch without a reload, the settings panel lying on the same screen: the one a panel shows as
// it opens is the switch's state then.
TEST(ColourShapes, TheMenusColourDiscsFollowTheSwitchWithoutAReload) {
  MenuGame g;
  open_shape_settings(g);
  const std::vector<std::pair<std::string, Colour>> discs = {
      {"Seat_3", Colour::Yellow},
      {"SeatPicture_Red", Colour::Red},
      {"LobbyPin_Green", Colour::Green},
      {"LobbyPin_Blue", Colour::Blue},
      {"SeatPicture_Yellow", Colour::Yellow}};
  for (bool on : {false, true, false}) {
    if (on != (g.prefs().get_int(keys::ColourBlindShapes) == 1)) g.tap("ColourShapes_Btn");
    g.frame();
    for (const auto& [name, c] : discs) {
      SCOPED_TRACE(name + (on ? " with the switch on" : " with it off"));
      GameObject* disc =
          name == "Seat_3" ? g.object("FourPlayers_Btn").find_child(name) : &g.object(name);
      ASSERT_NE(disc, nullptr);
      // Its panel opens (and shuts again after).
      std::vector<GameObject*> opened;
      for (GameObject* o = disc; o; o = o->parent())
        if (!o->active_self()) opened.push_back(o);
      for (GameObject* o : opened) o->set_active(true);
      GameObject* mark = disc->find_child(mk::kShapeMark);
      ASSERT_NE(mark, nullptr);
      EXPECT_EQ(mark->active_in_hierarchy(), on);
      EXPECT_EQ(mark_picture(mark), mk::shape_picture(c));
      for (GameObject* o : opened) o->set_active(false);
    }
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
