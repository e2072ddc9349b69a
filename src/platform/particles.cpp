#include "platform/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/app.h"
#include "platform/ui.h"

namespace pawnrise {
namespace {

// Where a particle of the burst goes. Spread by the golden angle rather than drawn from the
// random source: decoration must not move the game's draws.
struct Flight {
  float vx = 0, vy = 0;
  double age = 0;
};

constexpr float kGoldenAngle = 2.39996323f;

Flight launch(int index, float speed) {
  // Upward fan of about 150 degrees, with a few speeds so the coins do not move as one ring.
  const float turn =
      std::fmod(static_cast<float>(index) * kGoldenAngle, 2 * std::numbers::pi_v<float>);
  const float angle = std::numbers::pi_v<float> / 2 + (turn / std::numbers::pi_v<float> - 1) * 1.3f;
  const float k = 0.7f + 0.3f * std::fmod(static_cast<float>(index) * 0.618f, 1.0f);
  return {speed * k * std::cos(angle), speed * k * std::sin(angle), 0};
}

}  // namespace

struct ParticleState : Component {
  Flight flight;
};

void ParticleSystem::on_created() {
  GameObject& o = object();
  if (o.child_count() > 0) return;
  for (int i = 0; i < count; ++i) {
    GameObject& p = o.add_child("Particle_" + std::to_string(i));
    p.transform().width = size;
    p.transform().height = size;
    p.add<Image>(picture);
    p.add<ParticleState>();
    p.set_active(false);
  }
}

void ParticleSystem::Play() {
  playing_ = true;
  since_play_ = 0;
  emitted_ = 0;
}

void ParticleSystem::Stop() {
  playing_ = false;
}

int ParticleSystem::alive() const {
  int n = 0;
  for (const auto& c : object().children())
    if (c->active_self() && c->get<ParticleState>()) ++n;
  return n;
}

void ParticleSystem::update() {
  const double dt = app().time().delta_game;
  GameObject& o = object();
  if (playing_) {
    since_play_ += dt;
    const int due =
        emit_seconds <= 0
            ? count
            : static_cast<int>(std::ceil(since_play_ / emit_seconds * static_cast<double>(count)));
    while (emitted_ < count && emitted_ < due) {
      GameObject* p = o.child(emitted_);
      if (ParticleState* s = p ? p->get<ParticleState>() : nullptr) {
        s->flight = launch(emitted_, speed);
        p->transform().x = 0;
        p->transform().y = 0;
        if (Image* img = p->get<Image>()) img->color.a = 1;
        p->set_active(true);
      }
      ++emitted_;
    }
  }
  for (const auto& c : o.children()) {
    ParticleState* s = c->get<ParticleState>();
    if (!s || !c->active_self()) continue;
    Flight& f = s->flight;
    f.age += dt;
    if (f.age >= lifetime) {
      c->set_active(false);
      continue;
    }
    f.vy -= gravity * static_cast<float>(dt);
    c->transform().x += f.vx * static_cast<float>(dt);
    c->transform().y += f.vy * static_cast<float>(dt);
    c->transform().rotation += 360 * static_cast<float>(dt);
    // The last third of a flight fades out rather than blinking away.
    if (Image* img = c->get<Image>())
      img->color.a = static_cast<float>(std::min(1.0, 3 * (1 - f.age / lifetime)));
  }
}

}  // namespace pawnrise
