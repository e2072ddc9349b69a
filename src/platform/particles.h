#pragma once

#include <string>

#include "platform/behaviour.h"

namespace pawnrise {

// A burst of small pictures thrown out from the object's centre and falling back, as the
// platform's particle effects do. The particles are the object's own children, made once when
// it is created: while playing it sends them out one after another over `emit_seconds`; stopping
// sends no more, and those in the air finish their flight. Game time drives it.
class ParticleSystem : public Behaviour {
 public:
  explicit ParticleSystem(std::string picture_name = "", int particle_count = 24)
      : picture(std::move(picture_name)), count(particle_count) {}

  std::string picture;
  int count;
  float size = 70;        // canvas pixels
  float speed = 900;      // pixels per second at launch
  float gravity = 1800;   // pixels per second per second, downwards
  double lifetime = 1.1;  // seconds each particle flies
  double emit_seconds = 0.5;

  void Play();
  void Stop();
  bool is_playing() const { return playing_; }
  // Particles in the air now.
  int alive() const;

  void on_created() override;
  void update() override;

 private:
  bool playing_ = false;
  double since_play_ = 0;
  int emitted_ = 0;
};

}  // namespace pawnrise
