#ifdef PAWNRISE_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "desktop/headless.h"
#include "desktop/renderer.h"
#include "game/keys.h"
#include "platform/app.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/ui.h"

// A panel's title sits on one line inside its ribbon: a title that wrapped would stand two small
// lines high and rise over the ribbon's top. Every ribbon of every screen is measured in the
// game's own font, at the size the title may be set at.

namespace pawnrise {
namespace {

void ribbon_titles(const GameObject& o, std::vector<const GameObject*>& out) {
  const Image* img = o.get<Image>();
  if (img && img->sprite.path == "Panels/Header")
    for (const auto& c : o.children())
      if (const Text* t = c->get<Text>(); t && !t->text.empty()) out.push_back(c.get());
  for (const auto& c : o.children()) ribbon_titles(*c, out);
}

TEST(RibbonTitles, EveryPanelsTitleFitsOnOneLineInsideItsRibbon) {
  std::string error;
  auto window = desktop::HeadlessWindow::open(108, 192, error);
  ASSERT_TRUE(window) << error;
  desktop::Renderer renderer(window->renderer());
  desktop::Textures& fonts = renderer.textures();
  int measured = 0;
  for (const char* screen : {"Splash", "MainMenu", "Tournament_Menu", "SpinWheel", "OffLine_GP",
                             "Computer_GP", "Online_GP", "Tournament_GP"}) {
    App app;
    app.prefs().set_int(keys::isLogin, 1);
    ASSERT_TRUE(app.load_screen_now(screen)) << screen;
    std::vector<const GameObject*> titles;
    for (const GameObject* root : app.roots()) ribbon_titles(*root, titles);
    for (const GameObject* o : titles) {
      const Text& t = *o->get<Text>();
      const float box = o->transform().width, ribbon = o->parent()->transform().width;
      // Canvas pixels at the scale of one: widths grow with the size the window draws at.
      const int full = fonts.text_width(t.text, static_cast<int>(std::lround(t.font_size)), t.bold);
      const int least = fonts.text_width(
          t.text, static_cast<int>(std::lround(t.shrink_to > 0 ? t.shrink_to : t.font_size)),
          t.bold);
      const bool fits = full <= box || (!t.wrap && least <= box);
      EXPECT_TRUE(fits) << screen << ": \"" << t.text << "\" is " << full << " wide (" << least
                        << " at its smallest) on a line of " << box;
      EXPECT_LE(box, ribbon) << screen << ": \"" << t.text << "\" reaches past its ribbon";
      ++measured;
    }
  }
  EXPECT_GT(measured, 20);
}

}  // namespace
}  // namespace pawnrise

#endif
