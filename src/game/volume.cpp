#include "game/volume.h"

#include <cmath>

#include "platform/app.h"
#include "platform/prefs.h"

namespace pawnrise::game {

float saved_volume(App& app, std::string_view key) {
  PrefStore& prefs = app.prefs();
  if (!prefs.has(key)) prefs.set_float(key, kFirstVolume);
  const float v = prefs.get_float(key);
  if (std::isnan(v)) return kFirstVolume;
  // A stored -1 is meant to be quiet, not loud: out of range reads as the nearest end.
  return v <= 0 ? 0.0f : v >= 1 ? 1.0f : v;
}

}  // namespace pawnrise::game
