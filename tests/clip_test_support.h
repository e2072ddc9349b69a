#pragma once

// What a player would see running over a panel's edge: every shown object that draws something
// (a picture, a coloured plate, a text that is not empty) and does not lie wholly inside the
// rectangle of the clip that holds it.

#include <cmath>
#include <string>
#include <vector>

#include "platform/game_object.h"
#include "platform/ui.h"

namespace pawnrise::clip_test {

struct Box {
  float x0, y0, x1, y1;
};

inline Box box_of(const GameObject& o) {
  const WorldPlacement w = o.world();
  const float hw = std::fabs(o.transform().width * w.sx) / 2;
  const float hh = std::fabs(o.transform().height * w.sy) / 2;
  return {w.x - hw, w.y - hh, w.x + hw, w.y + hh};
}

inline bool draws(const GameObject& o) {
  if (const Image* img = o.get<Image>(); img && img->color.a > 0) return true;
  if (const Text* t = o.get<Text>(); t && !t->text.empty() && t->color.a > 0) return true;
  return false;
}

// The path from `clip` down to `o`, for messages.
inline std::string path_of(const GameObject& o, const GameObject& clip) {
  std::string p = o.name();
  for (const GameObject* a = o.parent(); a && a != &clip; a = a->parent()) p = a->name() + "/" + p;
  return p;
}

inline void collect(const GameObject& o, const GameObject& clip, const Box& b,
                    std::vector<std::string>& out) {
  if (!o.active_self() || o.pending_destroy()) return;
  if (&o != &clip && draws(o)) {
    const Box r = box_of(o);
    constexpr float kSlack = 0.5f;  // rounding of scaled sizes
    if (r.x0 < b.x0 - kSlack || r.y0 < b.y0 - kSlack || r.x1 > b.x1 + kSlack ||
        r.y1 > b.y1 + kSlack)
      out.push_back(path_of(o, clip));
  }
  for (const auto& c : o.children()) collect(*c, clip, b, out);
}

// The shown drawing objects under `clip` that reach past its rectangle.
inline std::vector<std::string> strays(const GameObject& clip) {
  std::vector<std::string> out;
  collect(clip, clip, box_of(clip), out);
  return out;
}

}  // namespace pawnrise::clip_test
