#include "tournament/reel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/app.h"

namespace pawnrise::tournament {

void ReelLook::roll() {
  phase_ = Phase::Rolling;
  since_ = app().time().real;
  show_tile(0, 1);
}

void ReelLook::shuffle() {
  phase_ = Phase::Shuffling;
  since_ = app().time().real;
  show_tile(0, 1);
}

void ReelLook::rest() {
  phase_ = Phase::Resting;
  show_tile(kRestingTile, 1);
}

void ReelLook::on_start() {
  if (phase_ == Phase::Resting) show_tile(kRestingTile, 1);
}

void ReelLook::update() {
  const double t = app().time().real - since_;
  if (phase_ == Phase::Rolling) {
    const double x = std::min(1.0, t / kRollSeconds);
    // Eases out: the tiles race past and the last few crawl into place.
    const double travelled = (1 - std::pow(1 - x, 2.6)) * kRestingTile;
    const int tile = std::min(kRestingTile, static_cast<int>(std::floor(travelled + 1e-9)));
    const double within = travelled - std::floor(travelled);
    // Each tile swings in like the face of a turning drum.
    const float squash =
        x >= 1 ? 1.f : static_cast<float>(0.45 + 0.55 * std::sin(std::numbers::pi * within));
    show_tile(tile, tile == kRestingTile ? 1.f : squash);
    if (x >= 1) phase_ = Phase::Resting;
  } else if (phase_ == Phase::Shuffling) {
    show_tile(0, static_cast<float>(std::max(0.12, std::fabs(std::cos(t * 7.0)))));
  }
}

void ReelLook::show_tile(int tile, float squash) {
  GameObject& reel = object();
  shown_ = tile;
  // The window sits at the reel's origin: the reel slides so that the chosen tile lies there.
  if (GameObject* t = reel.child(tile))
    reel.transform().y = -t->transform().y * reel.transform().sy;
  for (int i = 0; i < reel.child_count(); ++i) {
    GameObject* c = reel.child(i);
    c->set_active(i == tile);
    if (i == tile) c->transform().sy = squash;
  }
}

}  // namespace pawnrise::tournament
