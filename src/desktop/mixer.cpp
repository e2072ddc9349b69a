#include "desktop/mixer.h"

#include "desktop/quiet_stderr.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace pawnrise::desktop {

namespace {

int mix_volume(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * SDL_MIX_MAXVOLUME));
}

// Holds the audio device's lock while the voices are read or changed, so the device's thread
// mixes them whole.
class Locked {
 public:
  explicit Locked(SDL_AudioDeviceID d) : d_(d) {
    if (d_) SDL_LockAudioDevice(d_);
  }
  ~Locked() {
    if (d_) SDL_UnlockAudioDevice(d_);
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  SDL_AudioDeviceID d_;
};

}  // namespace

Mixer::Mixer() {
  {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{};
    want.freq = sound::kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    // Small buffers keep a tap and its click together (about 23 ms at this rate).
    want.samples = 1024;
    want.callback = &Mixer::mix;
    want.userdata = this;
    // The clips are made in this format; SDL converts for a device that wants another.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!device_) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
  }
  open_ = true;
  SDL_PauseAudioDevice(device_, 0);
}

void Mixer::start_making() {
  if (!open_ || making_started_) return;
  making_started_ = true;
  maker_ = std::thread([this] { make_clips(); });
}

namespace {

// A sample added at a volume of 0 to 128, as SDL mixes 16-bit samples: scaled, truncated
// toward zero, and the sum held within 16 bits.
void mix_sample(Sint16& out, Sint16 sample, int volume) {
  const int sum = out + sample * volume / SDL_MIX_MAXVOLUME;
  out = static_cast<Sint16>(std::clamp(sum, -32768, 32767));
}

}  // namespace

void Mixer::mix(void* self, Uint8* stream, int len) {
  auto& voices = static_cast<Mixer*>(self)->voices_;
  SDL_memset(stream, 0, static_cast<std::size_t>(len));
  // Interleaved left and right samples in the device's 16-bit format.
  auto* out = reinterpret_cast<Sint16*>(stream);
  const std::size_t frames = static_cast<std::size_t>(len) / 4;
  for (Voice& v : voices) {
    if (!v.playing || v.paused) continue;
    const sound::Samples& s = v.sound->samples;
    const std::size_t length = s.frames();
    for (std::size_t at = 0; at < frames && v.playing;) {
      if (v.at >= length) {
        v.playing = v.loop && length > 0;
        v.at = 0;
        continue;
      }
      const std::size_t n = std::min(length - v.at, frames - at);
      for (std::size_t i = 0; i < n; ++i) {
        mix_sample(out[(at + i) * 2], s.left[v.at + i], v.volume);
        mix_sample(out[(at + i) * 2 + 1], s.right_at(v.at + i), v.volume);
      }
      v.at += n;
      at += n;
    }
  }
}

int Mixer::play_voice(const Sound* sound, bool loop) {
  for (std::size_t ch = 0; ch < voices_.size(); ++ch) {
    Voice& v = voices_[ch];
    if (v.playing) continue;
    v.sound = sound;
    v.at = 0;
    v.loop = loop;
    v.paused = false;
    v.playing = true;
    return static_cast<int>(ch);
  }
  return -1;
}

bool Mixer::plays(int channel, const Sound* sound) const {
  return channel >= 0 && channel < kVoices && voices_[channel].playing &&
         voices_[channel].sound == sound;
}

void Mixer::halt(int channel) {
  if (channel >= 0 && channel < kVoices) voices_[channel].playing = voices_[channel].paused = false;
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
    sound::Samples samples = sound::samples_of(c);
    {
      std::lock_guard lock(made_mutex_);
      made_[c] = std::move(samples);
    }
    made_cv_.notify_all();
  }
}

void Mixer::finish_making() {
  start_making();
  if (maker_.joinable()) maker_.join();
}

const Mixer::Sound* Mixer::chunk_of(sound::Clip c, bool wait) {
  if (auto it = sounds_.find(c); it != sounds_.end()) return it->second.get();
  sound::Samples samples;
  {
    if (wait) start_making();
    std::unique_lock lock(made_mutex_);
    if (wait) made_cv_.wait(lock, [&] { return made_.contains(c); });
    auto it = made_.find(c);
    if (it == made_.end()) return nullptr;
    samples = std::move(it->second);
    made_.erase(it);
  }
  auto s = std::make_unique<Sound>();
  s->samples = std::move(samples);
  const Sound* chunk = s.get();
  sounds_[c] = std::move(s);
  return chunk;
}

Mixer::~Mixer() {
  if (!open_) return;
  {
    std::lock_guard lock(made_mutex_);
    stop_making_ = true;
  }
  if (maker_.joinable()) maker_.join();
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const Mixer::Sound* Mixer::chunk_for(const std::string& clip, bool wait) {
  if (!open_) return nullptr;
  std::optional<sound::Clip> c = sound::clip_for(clip);
  return c ? chunk_of(*c, wait) : nullptr;
}

void Mixer::play_once(const std::string& clip, float volume) {
  const Sound* chunk = chunk_for(clip);
  if (!chunk) return;
  Locked locked(device_);
  int ch = play_voice(chunk, false);
  if (ch < 0) return;
  voices_[ch].volume = mix_volume(volume);
  over_pause_.erase(ch);  // the voice was free again and now plays a sound of the game
  one_shots_[ch] = chunk;
}

void Mixer::play_over_pause(const std::string& clip, float volume) {
  const Sound* chunk = chunk_for(clip);
  if (!chunk) return;
  Locked locked(device_);
  int ch = play_voice(chunk, false);
  if (ch < 0) return;
  voices_[ch].volume = mix_volume(volume);
  over_pause_[ch] = chunk;
}

bool Mixer::sounding(const std::string& clip) {
  const Sound* chunk = chunk_for(clip, /*wait=*/false);
  if (!chunk) return false;
  Locked locked(device_);
  for (int ch = 0; ch < kVoices; ++ch)
    if (plays(ch, chunk)) return true;
  return false;
}

bool Mixer::owns_channel(const Source& s) const {
  // A finished channel may have been handed to another sound since.
  return plays(s.channel, s.chunk);
}

void Mixer::start(Source& s) {
  if (!s.chunk) return;
  s.channel = play_voice(s.chunk, s.loop);
  if (s.channel < 0) return;
  over_pause_.erase(s.channel);
  voices_[s.channel].volume = mix_volume(s.loop ? s.volume * fade_ : s.volume);
  if (paused_) voices_[s.channel].paused = true;
}

void Mixer::update(double real_seconds) {
  Locked locked(device_);
  if (open_)
    for (auto& [id, s] : sources_)
      if (s.waiting)
        if (const Sound* chunk = chunk_of(*s.waiting, /*wait=*/false)) {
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
    if (s.loop && owns_channel(s)) voices_[s.channel].volume = mix_volume(s.volume * fade_);
}

void Mixer::set_source(std::uint64_t id, const std::string& clip, float volume, bool loop,
                       bool playing) {
  if (!open_) return;
  Source& s = sources_[id];
  // Music wanted now is not waited for: it starts once its clip is made (update).
  const bool looping_now = loop && playing;
  const Sound* chunk = chunk_for(clip, /*wait=*/!looping_now);
  Locked locked(device_);
  s.waiting.reset();
  if (!chunk && looping_now) s.waiting = sound::clip_for(clip);
  bool sounding = owns_channel(s);
  bool same = sounding && chunk == s.chunk && loop == s.loop;
  if (sounding && (!playing || !same)) halt(s.channel);
  if (!same) s.channel = -1;
  s.chunk = chunk;
  s.loop = loop;
  s.volume = volume;
  if (!playing) return;
  if (same) {
    voices_[s.channel].volume = mix_volume(loop ? volume * fade_ : volume);
  } else if (loop || sounding) {
    // A looping source that should be playing is heard at once; a one-shot clip starts only when
    // the game starts it (restart_source), so a finished one does not play again.
    start(s);
  }
}

void Mixer::restart_source(std::uint64_t id) {
  auto it = sources_.find(id);
  if (it == sources_.end() || !open_) return;
  Locked locked(device_);
  if (owns_channel(it->second)) halt(it->second.channel);
  start(it->second);
}

void Mixer::remove_source(std::uint64_t id) {
  auto it = sources_.find(id);
  if (it == sources_.end()) return;
  Locked locked(device_);
  if (open_ && owns_channel(it->second)) halt(it->second.channel);
  sources_.erase(it);
}

void Mixer::set_paused(bool paused) {
  paused_ = paused;
  if (!open_) return;
  Locked locked(device_);
  if (paused) {
    // Every voice but those still playing a sound over the pause.
    for (auto it = over_pause_.begin(); it != over_pause_.end();)
      it = plays(it->first, it->second) ? std::next(it) : over_pause_.erase(it);
    for (int ch = 0; ch < kVoices; ++ch)
      if (!over_pause_.contains(ch) && voices_[ch].playing) voices_[ch].paused = true;
  } else {
    // A one-shot cut off by the pause belongs to its moment: by the time the game's audio comes
    // back the moment is gone (often the whole screen), so it ends instead of finishing late.
    for (auto [ch, chunk] : one_shots_)
      if (voices_[ch].paused && plays(ch, chunk) && !owned_by_source(ch)) halt(ch);
    one_shots_.clear();
    for (Voice& v : voices_) v.paused = false;
  }
}

bool Mixer::owned_by_source(int channel) const {
  return std::any_of(sources_.begin(), sources_.end(), [&](const auto& s) {
    return s.second.channel == channel && owns_channel(s.second);
  });
}

}  // namespace pawnrise::desktop
