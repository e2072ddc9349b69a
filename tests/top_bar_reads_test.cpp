#ifdef PAWNRISE_HAVE_DESKTOP

// The match's top bar reads at a glance: each of its texts (the title, the balance, the player's
// name) stands out from what is painted beneath it by at least the contrast that ordinary text
// needs on a screen (4.5 : 1), whatever the bar or its texts are made to look like.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "desktop/paint/picture_names.h"
#include "platform/app.h"
#include "platform/ui.h"

namespace pawnrise::testing {
namespace {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

double luminance(const Rgb& c) {
  auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

double contrast(const Rgb& a, const Rgb& b) {
  double la = luminance(a), lb = luminance(b);
  if (la < lb) std::swap(la, lb);
  return (la + 0.05) / (lb + 0.05);
}

// What the pictures of `root`'s subtree drawn before `text` show at the canvas point (x, y): each
// painted at its size in canvas units, tinted by its colour and laid over the ones before it.
class Beneath {
 public:
  Rgb at(GameObject& root, const GameObject& text, float x, float y) {
    Rgb c;
    bool reached = false;
    lay(root, text, x, y, c, reached);
    return c;
  }

 private:
  void lay(GameObject& o, const GameObject& text, float x, float y, Rgb& c, bool& reached) {
    if (&o == &text) reached = true;
    if (reached || !o.active_in_hierarchy()) return;
    if (const Image* img = o.get<Image>(); img && !img->sprite.path.empty()) {
      const WorldPlacement w = o.world();
      const float hw = o.transform().width / 2, hh = o.transform().height / 2;
      if (std::fabs(x - w.x) < hw && std::fabs(y - w.y) < hh) {
        const Picture& p = painted(o);
        const int px = static_cast<int>(x - (w.x - hw)), py = static_cast<int>((w.y + hh) - y);
        const std::uint8_t* q = &p.rgba[(static_cast<std::size_t>(py) * p.width + px) * 4];
        const double a = q[3] / 255.0 * img->color.a;
        c.r = c.r * (1 - a) + q[0] / 255.0 * img->color.r * a;
        c.g = c.g * (1 - a) + q[1] / 255.0 * img->color.g * a;
        c.b = c.b * (1 - a) + q[2] / 255.0 * img->color.b * a;
      }
    }
    for (const auto& child : o.children()) lay(*child, text, x, y, c, reached);
  }
  const Picture& painted(const GameObject& o) {
    auto it = pictures_.find(&o);
    if (it == pictures_.end())
      it = pictures_
               .emplace(&o, paint::paint_picture(o.get<Image>()->sprite.path,
                                                 static_cast<int>(o.transform().width),
                                                 static_cast<int>(o.transform().height)))
               .first;
    return it->second;
  }
  std::map<const GameObject*, Picture> pictures_;
};

TEST(TopBar, EachTextStandsOutFromWhatLiesBeneathIt) {
  for (const char* screen : {"OffLine_GP", "Computer_GP", "Online_GP", "Tournament_GP"}) {
    SCOPED_TRACE(screen);
    App app;
    ASSERT_TRUE(app.load_screen_now(screen));
    app.frame(1.0 / 60);
    GameObject* bar = app.find_any("TopBar");
    ASSERT_NE(bar, nullptr);
    Beneath beneath;
    for (const char* name : {"Trigger_1to6", "CoinsTopBar", "UserName"}) {
      GameObject& o = *bar->find_child(name);
      const Text& t = *o.get<Text>();
      const Rgb ink{t.color.r, t.color.g, t.color.b};
      const WorldPlacement w = o.world();
      // Along the middle of the text's line, where its letters stand.
      for (float dx : {-0.3f, 0.f, 0.3f}) {
        const float x = w.x + dx * o.transform().width;
        EXPECT_GE(contrast(ink, beneath.at(*bar, o, x, w.y)), 4.5) << name << " at " << dx;
      }
    }
  }
}

}  // namespace
}  // namespace pawnrise::testing

#endif
