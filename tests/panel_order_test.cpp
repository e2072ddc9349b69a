// The panel opened last is the one on top: drawn over the others and the one a finger reaches,
// whichever order the menu's panels were built in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_fixture.h"

namespace pawnrise::menu_test {
namespace {

struct Menu : MenuGame {
  Menu() {
    prefs().set_text(keys::StartGame, "nothing");
    prefs().set_int(keys::isLogin, 1);
    prefs().set_int(keys::UserAgreement, 1);
    screen("MainMenu");
    wait(0.5);
  }
  GameObject& canvas() { return object("Canvas"); }
  // The shown panel drawn last among the canvas's panels.
  std::string top_panel() {
    std::string top;
    for (const auto& c : canvas().children())
      if (c->active_self() && c->get<RaisedWhenShown>()) top = c->name();
    return top;
  }
  // The panel a finger in the middle of the canvas lands on.
  std::string panel_under_finger() {
    for (GameObject* o = app->target_at(0, 0); o; o = o->parent())
      if (o->parent() == &canvas()) return o->name();
    return "";
  }
  std::vector<GameObject*> panels() {
    std::vector<GameObject*> out;
    for (const auto& c : canvas().children())
      if (c->get<RaisedWhenShown>()) out.push_back(c.get());
    return out;
  }
};

TEST(PanelOrder, MoreGamesOpenedFromShareLiesOverShareAndClosingItShowsShareAgain) {
  Menu g;
  g.tap("Share_Btn");
  g.wait(0.3);
  ASSERT_TRUE(g.shown("ShareUs_Panel"));
  g.tap("MoreGames_Btn");
  g.wait(0.3);
  EXPECT_TRUE(g.shown("ShareUs_Panel"));
  EXPECT_EQ(g.top_panel(), "MoreGames_Panel");
  EXPECT_EQ(g.panel_under_finger(), "MoreGames_Panel");
  GameObject& see = g.object("MoreGame_Btn");
  EXPECT_EQ(g.app->target_at(see.world().x, see.world().y), &see);
  g.app->press_back();
  g.wait(0.3);
  EXPECT_FALSE(g.shown("MoreGames_Panel"));
  EXPECT_EQ(g.top_panel(), "ShareUs_Panel");
  EXPECT_EQ(g.panel_under_finger(), "ShareUs_Panel");
}

TEST(PanelOrder, OfAnyTwoMenuPanelsTheOneOpenedLastIsOnTop) {
  Menu g;
  const std::vector<GameObject*> panels = g.panels();
  ASSERT_GT(panels.size(), 10u);
  for (GameObject* p : panels) p->set_active(false);
  g.frame();
  std::size_t pairs = 0;
  for (GameObject* first : panels)
    for (GameObject* second : panels) {
      if (first == second) continue;
      SCOPED_TRACE(first->name() + " then " + second->name());
      first->set_active(true);
      g.frame();
      second->set_active(true);
      g.frame();
      // A panel that mirrors a state of its own (the store's review prompt) closes itself again.
      if (!first->active_self() || !second->active_self()) {
        first->set_active(false);
        second->set_active(false);
        continue;
      }
      ++pairs;
      ASSERT_EQ(g.top_panel(), second->name());
      ASSERT_EQ(g.panel_under_finger(), second->name());
      // Both opened in the same frame: still the later one.
      second->set_active(false);
      first->set_active(false);
      g.frame();
      second->set_active(true);
      first->set_active(true);
      g.frame();
      ASSERT_EQ(g.top_panel(), first->name());
      first->set_active(false);
      second->set_active(false);
    }
  // Only the panels that close themselves are left out.
  EXPECT_GT(pairs, (panels.size() - 2) * (panels.size() - 3));
}

}  // namespace
}  // namespace pawnrise::menu_test
