/*
 * Tints an object by blending between two colours drawn at random from seven: a repeating task
 * replaces the pair, while each frame's update mixes the current pair by game time.
 */
#include "effects/color_lerper.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/app.h"

namespace pawnrise::effects {

void ColorLerper::describe(Describer<ColorLerper>& d) {
  d.field("speed", &ColorLerper::speed).field("startTime", &ColorLerper::startTime);
}

void ColorLerper::on_start() {
  startTime = app().time().game;
  start_sequence(picks());
}

Task ColorLerper::picks() {
  while (true) {
    pick();
    co_await wait_game(kPickEvery);
  }
}

// The draws are independent, so both ends can match and the colour then holds still; startTime is
// untouched, so the wave runs on across picks.
void ColorLerper::pick() {
  const std::array<const Color*, 7> colours{&Color1, &Color2, &Color3, &Color4,
                                            &Color5, &Color6, &Color7};
  startColor = *colours[static_cast<std::size_t>(random_.range(0, 7))];
  endColor = *colours[static_cast<std::size_t>(random_.range(0, 7))];
}

Color ColorLerper::colour_at(double t) const {
  // Speed scales the wave's height, not its rate: at 2, a sine of 0.5 already gives full endColor,
  // and negative sines clamp to startColor.
  const float w = std::clamp(speed * static_cast<float>(std::sin(t - startTime)), 0.0f, 1.0f);
  auto mix = [w](float a, float b) { return a + (b - a) * w; };
  return {mix(startColor.r, endColor.r), mix(startColor.g, endColor.g),
          mix(startColor.b, endColor.b), mix(startColor.a, endColor.a)};
}

// The object's picture takes the colour; a title without one takes it on its text.
void ColorLerper::update() {
  const Color c = colour_at(app().time().game);
  if (Image* img = object().get<Image>())
    img->color = c;
  else if (Text* text = object().get<Text>())
    text->color = c;
}

}  // namespace pawnrise::effects
