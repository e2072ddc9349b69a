#include "desktop/mixer.h"

#include "desktop/quiet_stderr.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace pawnrise::desktop {

namespace {

int mix_volume(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Enough voices for a die, a few pin steps, a coin burst and the music at once.
constexpr int kChannels = 24;

}  // namespace

Mixer::Mixer() {
  {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    // Small buffers keep a tap and its click together (about 23 ms at this rate).
    if (Mix_OpenAudio(sound::kRate, AUDIO_S16SYS, 2, 1024) != 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  maker_ = std::thread([this] { make_clips(); });
}

namespace {

// The order the clips are made in: the short sounds of taps and moves first (a few milliseconds
// in all), then the music, then the long sounds of a match's end.
constexpr sound::Clip kMakingOrder[] = {
    sound::Clip::Click, sound::Clip::DieRoll, sound::Clip::PinStep, sound::Clip::TurnStart,
    sound::Clip::Tick,  sound::Clip::Capture, sound::Clip::Coin,    sound::Clip::PinHome,
    sound::Clip::Music, sound::Clip::Defeat,  sound::Clip::Victory};

}  // namespace

void Mixer::make_clips() {
  for (sound::Clip c : kMakingOrder) {
    {
      std::lock_guard lock(made_mutex_);
      if (stop_making_) return;
    }
    sound::Pcm pcm = sound::synthesize(c);
    {
      std::lock_guard lock(made_mutex_);
      made_[c] = std::move(pcm);
    }
    made_cv_.notify_all();
  }
}

void Mixer::finish_making() {
  if (maker_.joinable()) maker_.join();
}

Mix_Chunk* Mixer::chunk_of(sound::Clip c, bool wait) {
  if (auto it = sounds_.find(c); it != sounds_.end()) return it->second->chunk;
  sound::Pcm pcm;
  {
    std::unique_lock lock(made_mutex_);
    if (wait) made_cv_.wait(lock, [&] { return made_.contains(c); });
    auto it = made_.find(c);
    if (it == made_.end()) return nullptr;
    pcm = std::move(it->second);
    made_.erase(it);
  }
  auto s = std::make_unique<Sound>();
  s->pcm = std::move(pcm);
  s->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(s->pcm.data()),
                               static_cast<Uint32>(s->pcm.size() * sizeof(std::int16_t)));
  Mix_Chunk* chunk = s->chunk;
  sounds_[c] = std::move(s);
  return chunk;
}

Mixer::~Mixer() {
  if (!open_) return;
  {
    std::lock_guard lock(made_mutex_);
    stop_making_ = true;
  }
  finish_making();
  Mix_HaltChannel(-1);
  for (auto& [clip, s] : sounds_)
    if (s->chunk) Mix_FreeChunk(s->chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* Mixer::chunk_for(const std::string& clip, bool wait) {
  if (!open_) return nullptr;
  std::optional<sound::Clip> c = sound::clip_for(clip);
  return c ? chunk_of(*c, wait) : nullptr;
}

void Mixer::play_once(const std::string& clip, float volume) {
  Mix_Chunk* chunk = chunk_for(clip);
  if (!chunk) return;
  int ch = Mix_PlayChannel(-1, chunk, 0);
  if (ch < 0) return;
  Mix_Volume(ch, mix_volume(volume));
  over_pause_.erase(ch);  // the voice was free again and now plays a sound of the game
  one_shots_[ch] = chunk;
}

void Mixer::play_over_pause(const std::string& clip, float volume) {
  Mix_Chunk* chunk = chunk_for(clip);
  if (!chunk) return;
  int ch = Mix_PlayChannel(-1, chunk, 0);
  if (ch < 0) return;
  Mix_Volume(ch, mix_volume(volume));
  over_pause_[ch] = chunk;
}

bool Mixer::sounding(const std::string& clip) {
  Mix_Chunk* chunk = chunk_for(clip, /*wait=*/false);
  if (!chunk) return false;
  for (int ch = 0; ch < kChannels; ++ch)
    if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunk) return true;
  return false;
}

bool Mixer::owns_channel(const Source& s) const {
  // A finished channel may have been handed to another sound since.
  return s.channel >= 0 && Mix_Playing(s.channel) && Mix_GetChunk(s.channel) == s.chunk;
}

void Mixer::start(Source& s) {
  if (!s.chunk) return;
  s.channel = Mix_PlayChannel(-1, s.chunk, s.loop ? -1 : 0);
  if (s.channel < 0) return;
  over_pause_.erase(s.channel);
  Mix_Volume(s.channel, mix_volume(s.loop ? s.volume * fade_ : s.volume));
  if (paused_) Mix_Pause(s.channel);
}

void Mixer::update(double real_seconds) {
  if (open_)
    for (auto& [id, s] : sources_)
      if (s.waiting)
        if (Mix_Chunk* chunk = chunk_of(*s.waiting, /*wait=*/false)) {
          s.waiting.reset();
          s.chunk = chunk;
          start(s);
        }
  const float target = away_ ? 0.0f : 1.0f;
  if (fade_ == target) return;
  constexpr double kFadeSeconds = 0.5;
  const float step = static_cast<float>(std::max(real_seconds, 0.0) / kFadeSeconds);
  fade_ = away_ ? std::max(target, fade_ - step) : std::min(target, fade_ + step);
  if (!open_) return;
  for (auto& [id, s] : sources_)
    if (s.loop && owns_channel(s)) Mix_Volume(s.channel, mix_volume(s.volume * fade_));
}

void Mixer::set_source(std::uint64_t id, const std::string& clip, float volume, bool loop,
                       bool playing) {
  if (!open_) return;
  Source& s = sources_[id];
  // Music wanted now is not waited for: it starts once its clip is made (update).
  const bool looping_now = loop && playing;
  Mix_Chunk* chunk = chunk_for(clip, /*wait=*/!looping_now);
  s.waiting.reset();
  if (!chunk && looping_now) s.waiting = sound::clip_for(clip);
  bool sounding = owns_channel(s);
  bool same = sounding && chunk == s.chunk && loop == s.loop;
  if (sounding && (!playing || !same)) Mix_HaltChannel(s.channel);
  if (!same) s.channel = -1;
  s.chunk = chunk;
  s.loop = loop;
  s.volume = volume;
  if (!playing) return;
  if (same) {
    Mix_Volume(s.channel, mix_volume(loop ? volume * fade_ : volume));
  } else if (loop || sounding) {
    // A looping source that should be playing is heard at once; a one-shot clip starts only when
    // the game starts it (restart_source), so a finished one does not play again.
    start(s);
  }
}

void Mixer::restart_source(std::uint64_t id) {
  auto it = sources_.find(id);
  if (it == sources_.end() || !open_) return;
  if (owns_channel(it->second)) Mix_HaltChannel(it->second.channel);
  start(it->second);
}

void Mixer::remove_source(std::uint64_t id) {
  auto it = sources_.find(id);
  if (it == sources_.end()) return;
  if (open_ && owns_channel(it->second)) Mix_HaltChannel(it->second.channel);
  sources_.erase(it);
}

void Mixer::set_paused(bool paused) {
  paused_ = paused;
  if (!open_) return;
  if (paused) {
    // Every voice but those still playing a sound over the pause.
    for (auto it = over_pause_.begin(); it != over_pause_.end();)
      it = Mix_Playing(it->first) && Mix_GetChunk(it->first) == it->second ? std::next(it)
                                                                           : over_pause_.erase(it);
    for (int ch = 0; ch < kChannels; ++ch)
      if (!over_pause_.contains(ch)) Mix_Pause(ch);
  } else {
    // A one-shot cut off by the pause belongs to its moment: by the time the game's audio comes
    // back the moment is gone (often the whole screen), so it ends instead of finishing late.
    for (auto [ch, chunk] : one_shots_)
      if (Mix_Paused(ch) && Mix_GetChunk(ch) == chunk && !owned_by_source(ch)) Mix_HaltChannel(ch);
    one_shots_.clear();
    Mix_Resume(-1);
  }
}

bool Mixer::owned_by_source(int channel) const {
  return std::any_of(sources_.begin(), sources_.end(), [&](const auto& s) {
    return s.second.channel == channel && owns_channel(s.second);
  });
}

}  // namespace pawnrise::desktop
