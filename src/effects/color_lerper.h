#pragma once

// Colour cycling: every 2 s of game time two of seven colours are drawn, and every frame the
// object's colour is blended between them by speed × sin(time since the start), held within 0..1.

#include "platform/behaviour.h"
#include "platform/random.h"
#include "platform/ui.h"

namespace pawnrise::effects {

class ColorLerper : public Controller<ColorLerper> {
 public:
  static constexpr const char* kClassName = "ColorLerper";
  static void describe(Describer<ColorLerper>& d);

  static constexpr double kPickEvery = 2.0;

  float speed = 1;
  Color Color1, Color2, Color3, Color4, Color5, Color6, Color7;
  Color startColor, endColor;
  double startTime = 0;

  void on_start() override;
  void update() override;

  // The colour at the given seconds since the app started.
  Color colour_at(double t) const;

 private:
  Task picks();
  void pick();
  // Decoration draws from a stream of its own, so a colour never changes what a seeded game
  // draws next.
  Random random_{0xc0102};
};

}  // namespace pawnrise::effects
