/*
 * Reads a volume preference, writing the first value when the key is absent and range-checking
 * whatever is then read back.
 */
#include "game/volume.h"

#include <cmath>

#include "platform/app.h"
#include "platform/prefs.h"

namespace pawnrise::game {

float saved_volume(App& app, std::string_view key) {
  PrefStore& prefs = app.prefs();
  if (!prefs.has(key)) prefs.set_float(key, kFirstVolume);
  const float v = prefs.get_float(key);
  return std::isfinite(v) && v >= 0 && v <= 1 ? v : kFirstVolume;
}

}  // namespace pawnrise::game
