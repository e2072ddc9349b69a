/*
 * Keeps the state of every audio source and passes changes on to an optional backend. Volumes are
 * clamped before they are stored, recorded or played, so the journal and the backend get the same
 * value. Because the state lives here, sounds are recorded without a backend and one attached
 * later can be brought up to date.
 */
#include "platform/audio.h"

#include <algorithm>
#include <cmath>

#include "platform/error.h"
#include "platform/value.h"

namespace pawnrise {

namespace {

float clamp_volume(float volume) {
  // NaN needs its own case because std::clamp would pass it through. A volume of 1.5 becomes 1.
  return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

void Audio::set_backend(Backend* backend) {
  backend_ = backend;
  if (!backend_) return;
  for (const auto& [id, s] : sources_)
    backend_->set_source(id, s.clip, s.volume, s.loop, s.playing);
  backend_->set_paused(paused_);
}

void Audio::record(std::string_view clip, float volume) {
  journal_.record("sounds", "sound " + std::string(clip) + " volume " + format_float(volume),
                  std::string(clip));
}

void Audio::play_one_shot(std::string_view clip, float volume) {
  float used = clamp_volume(volume);
  record(clip, used);
  if (backend_ && !paused_) backend_->play_once(std::string(clip), used);
}

void Audio::play_over_pause(std::string_view clip, float volume) {
  float used = clamp_volume(volume);
  record(clip, used);
  if (backend_) backend_->play_over_pause(std::string(clip), used);
}

std::uint64_t Audio::add_source() {
  // Ids count up from 1 and are not reused after removal.
  std::uint64_t id = next_id_++;
  sources_.emplace(id, Source{});
  return id;
}

void Audio::update_source(std::uint64_t id, std::string_view clip, float volume, bool loop,
                          bool playing, bool started_now) {
  auto it = sources_.find(id);
  check(it != sources_.end(), [id] {
    return "update_source: source " + std::to_string(id) +
           " was never added or is already removed; call add_source first";
  });
  Source& s = it->second;
  s.clip = std::string(clip);
  s.volume = clamp_volume(volume);
  s.loop = loop;
  s.playing = playing;
  if (started_now) record(s.clip, s.volume);
  if (!backend_) return;
  backend_->set_source(id, s.clip, s.volume, s.loop, s.playing);
  // Restarted after set_source, so the backend already knows the clip it must begin again.
  if (started_now) backend_->restart_source(id);
}

void Audio::remove_source(std::uint64_t id) {
  // Removing an unknown id does nothing, and the backend is not told.
  if (sources_.erase(id) && backend_) backend_->remove_source(id);
}

void Audio::pause_all(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  if (backend_) backend_->set_paused(paused_);
}

}  // namespace pawnrise
