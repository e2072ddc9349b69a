// A toast stands where each screen says, and there it covers nothing a player needs: on a match
// the die and both cards, on the menu the buttons and their captions, on the wheel its hint and
// the spin button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clip_test_support.h"
#include "menu_fixture.h"

namespace pawnrise::menu_test {
namespace {

// A toast of one line: its pill is about 100 canvas units tall and at most 900 wide.
constexpr float kToastHalfHeight = 50, kToastHalfWidth = 450;

struct Case {
  const char* screen;
  std::vector<const char*> clear;  // objects the toast must not cover
};

TEST(ToastPlaces, EachScreensToastCoversNothingThatMatters) {
  const Case cases[] = {
      {"Computer_GP", {"DicePosition", "BlueBar", "GreenBar", "TopBar"}},
      {"OffLine_GP", {"DicePosition", "TopBar"}},
      {"Tournament_GP", {"DicePosition", "BlueBar", "GreenBar", "TopBar"}},
      {"MainMenu",
       {"Settings_Btn", "Shop_Btn", "SpinWheel_Btn", "Share_Btn", "Play_Btn", "Friends_Btn"}},
      {"SpinWheel", {"Hint", "uiSpinButtonText"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    MenuGame g;
    g.prefs().set_text(keys::StartGame, "nothing");
    g.prefs().set_int(keys::isLogin, 1);
    g.screen(c.screen);
    g.wait(0.5);
    const auto places = g.app->find_all_with_tag("ToastPlace");
    ASSERT_FALSE(places.empty());
    const float y = places.back()->world().y;
    for (const char* name : c.clear) {
      GameObject* o = g.app->find_any(name);
      ASSERT_NE(o, nullptr) << name;
      // The object and everything it draws.
      std::vector<const GameObject*> parts = {o};
      for (std::size_t i = 0; i < parts.size(); ++i)
        for (const auto& child : parts[i]->children())
          if (child->active_self()) parts.push_back(child.get());
      for (const GameObject* p : parts) {
        if (!clip_test::draws(*p)) continue;
        const clip_test::Box b = clip_test::box_of(*p);
        const bool meets = b.y0 < y + kToastHalfHeight && b.y1 > y - kToastHalfHeight &&
                           b.x0 < kToastHalfWidth && b.x1 > -kToastHalfWidth;
        EXPECT_FALSE(meets) << name << ": " << p->name() << " spans " << b.y0 << ".." << b.y1
                            << ", the toast " << y - kToastHalfHeight << ".."
                            << y + kToastHalfHeight;
      }
    }
  }
}

}  // namespace
}  // namespace pawnrise::menu_test
