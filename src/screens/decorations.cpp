#include "screens/decorations.h"

#include <string>

#include "effects/color_lerper.h"
#include "effects/rotator_loading_animation.h"
#include "effects/show_effects.h"
#include "effects/spinners.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "screens/menu_kit.h"

namespace pawnrise::screens {
namespace {

using namespace kit;

// Finds an object by name anywhere below `root`.
GameObject* below(GameObject& root, std::string_view name) {
  if (root.name() == name) return &root;
  for (const auto& c : root.children())
    if (GameObject* found = below(*c, name)) return found;
  return nullptr;
}

template <class T>
T* decorate(GameObject& root, std::string_view name) {
  GameObject* o = below(root, name);
  return o ? &o->add<T>() : nullptr;
}

}  // namespace

void decorate_splash(GameObject& canvas) {
  GameObject* holder = below(canvas, "Dice_Holder");
  if (!holder) return;
  GameObject* ring = holder->find_child("Ring");
  auto& loader = holder->add<effects::RotatorLoadingAnimation>();
  if (ring) loader.loadingimage = *ring;
  ObjRef* dice[] = {&loader.child_0, &loader.child_1, &loader.child_2, &loader.child_3};
  for (int i = 0; i < 4 && i < holder->child_count(); ++i) {
    GameObject& die = *holder->child(i);
    *dice[i] = die;
    die.add<AnimationSwitch>("pulse");
  }
  std::string* faces[] = {&loader.d1, &loader.d2, &loader.d3, &loader.d4, &loader.d5, &loader.d6};
  for (int v = 1; v <= 6; ++v) *faces[v - 1] = "Dice/" + std::to_string(v);

  // The tumbling die rolls inside a frame of its own in the ring's middle, which it tips as it
  // turns; inside the holder, it comes and goes with the loader.
  GameObject& tumbler = node(*holder, "Dice_Tumbler", 0, 0, 140, 140);
  image(tumbler, "Tumbling_Die", "Dice/6", 0, 0, 120, 120).add<effects::SplashDice_Animation>();
}

void decorate_main_menu(GameObject& canvas) {
  if (auto* title = decorate<effects::ColorLerper>(canvas, "Title")) {
    // Warm golds and corals, so the title glows rather than flashes.
    title->Color1 = {1.0f, 0.82f, 0.3f, 1};
    title->Color2 = {1.0f, 0.7f, 0.25f, 1};
    title->Color3 = {1.0f, 0.9f, 0.55f, 1};
    title->Color4 = {1.0f, 0.6f, 0.45f, 1};
    title->Color5 = {0.98f, 0.95f, 0.8f, 1};
    title->Color6 = {1.0f, 0.76f, 0.4f, 1};
    title->Color7 = {0.95f, 0.85f, 0.45f, 1};
  }

  // The PLAY button: a die standing upright, so it stays crisp, with a glint twinkling on its
  // corner. Nothing on it turns round and round, which would read as a wait.
  if (GameObject* play = below(canvas, "Play_Btn")) {
    if (GameObject* caption = play->find_child("Caption")) caption->transform().x = 70;
    image(*play, "Play_Die", "Dice/5", -190, 12, 124, 124);
    image(*play, "Play_Glint", "UI/Sparkle", -140, 62, 70, 70).add<AnimationSwitch>("blink");
  }

  // The covers' loading rings.
  for (const char* cover : {"loadingPanel", "Show_Intenstitial_Ads_Panel"})
    if (GameObject* c = below(canvas, cover))
      if (GameObject* loader = below(*c, "Loader")) loader->add<effects::Rotate_Loader>();

  if (GameObject* wheel = below(canvas, "SpinWheel_Btn"))
    if (GameObject* icon = wheel->find_child("Icon")) icon->add<effects::Rotation_360>();

  // The round buttons breathe, each starting at its own moment.
  if (GameObject* row = below(canvas, "RoundButtons"))
    for (const auto& b : row->children())
      if (b->get<Button>()) {
        b->add<AnimationSwitch>("pulse");
        b->add<effects::Animation_delay>();
      }

  for (const char* emblem : {"Logo", "Share", "Dice", "Pile"})
    for (const char* panel : {"RateUs_panel", "ShareUs_Panel", "MoreGames_Panel"})
      if (GameObject* p = below(canvas, panel))
        if (GameObject* e = below(*p, emblem)) e->add<effects::PopInOnShow>();

  if (GameObject* box = below(canvas, "FriendsBox"))
    box->add<effects::content_adjust>().scrollrect = *box;
}

}  // namespace pawnrise::screens
