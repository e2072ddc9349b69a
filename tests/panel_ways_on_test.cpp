// Every panel of a match shows its ways on alike: the forward action (play again, the next
// match, a new tournament, resume) has the green face and no other face, the way home the blue
// one, so a player finds the way on by its colour on any panel.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "screens/scene_kit.h"

namespace pawnrise {
namespace {

void buttons_named(const GameObject& o, const std::set<std::string>& names,
                   std::vector<const GameObject*>& out) {
  if (o.get<Button>() && names.count(o.name())) out.push_back(&o);
  for (const auto& c : o.children()) buttons_named(*c, names, out);
}

TEST(PanelWaysOn, TheForwardActionIsGreenAndHomeBlueOnEveryMatchPanel) {
  struct Way {
    std::set<std::string> names;
    const char* face;
  };
  const Way ways[] = {
      {{"PlayAgain", "NextMatch", "NewTournament", "Resume"}, screens::kit::kForwardFace},
      {{"Home"}, screens::kit::kHomeFace}};
  for (const char* screen : {"OffLine_GP", "Computer_GP", "Online_GP", "Tournament_GP"}) {
    SCOPED_TRACE(screen);
    App app;
    ASSERT_TRUE(app.load_screen_now(screen));
    for (const Way& way : ways) {
      std::vector<const GameObject*> found;
      for (const GameObject* root : app.roots()) buttons_named(*root, way.names, found);
      EXPECT_FALSE(found.empty()) << "no button named " << *way.names.begin();
      for (const GameObject* b : found) {
        const std::string parent = b->parent() ? b->parent()->name() : "";
        EXPECT_EQ(b->get<Image>()->sprite.path, way.face) << parent << "/" << b->name();
      }
    }
  }
}

}  // namespace
}  // namespace pawnrise
