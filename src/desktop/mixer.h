#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "desktop/sound/synth.h"
#include "platform/audio.h"

namespace pawnrise::desktop {

// Makes the game's audio heard through SDL's audio device, mixing its own voices, with every
// clip synthesized when it opens.
// Without an audio device it stays silent and the game never notices.
//
// The clips are made on a thread of their own, the short ones first, started once the window's
// first frame is shown, so that frame neither waits for them (the music alone takes about a
// tenth of a second) nor shares a busy computer with their making. A sound the game plays
// before its clip is made waits for it (and starts the making if it has not started); looping
// music asked for before then starts as soon as it is made.
class Mixer : public Audio::Backend {
 public:
  Mixer();
  ~Mixer() override;
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  bool audible() const { return open_; }
  // Starts making the clips, once.
  void start_making();
  // Waits until every clip is made.
  void finish_making();
  // Whether `clip`'s sound is on a voice now, playing or paused.
  bool sounding(const std::string& clip);

  void play_once(const std::string& clip, float volume) override;
  void play_over_pause(const std::string& clip, float volume) override;
  void set_source(std::uint64_t id, const std::string& clip, float volume, bool loop,
                  bool playing) override;
  void remove_source(std::uint64_t id) override;
  void set_paused(bool paused) override;
  void restart_source(std::uint64_t id) override;

  // The window is away (minimised or hidden): looping sounds, the music, fade out over about
  // half a second, and back in when it returns. `update` moves the fade on by the real time
  // that passed.
  void set_away(bool away) { away_ = away; }
  void update(double real_seconds);
  float fade() const { return fade_; }

 private:
  struct Sound {
    sound::Samples samples;  // never changed once made: the device's thread reads it as it mixes
  };
  struct Source {
    int channel = -1;
    const Sound* chunk = nullptr;
    bool loop = false;
    float volume = 1;
    std::optional<sound::Clip> waiting;  // looping, to start once this clip is made
  };
  // One of the sounds heard at once: what it plays, how far it has got, how loud.
  struct Voice {
    const Sound* sound = nullptr;
    std::size_t at = 0;  // frames of the sound already mixed
    bool playing = false, paused = false, loop = false;
    int volume = 128;  // SDL's mixing volume, 0 to 128
  };
  // Enough voices for a die, a few pin steps, a coin burst and the music at once.
  static constexpr int kVoices = 24;

  // The chunk of `clip`'s sound; when it is not made yet, waits for it if `wait`, else none.
  const Sound* chunk_for(const std::string& clip, bool wait = true);
  const Sound* chunk_of(sound::Clip clip, bool wait);
  void make_clips();
  // The device's thread: the playing voices mixed into `stream`.
  static void mix(void* self, std::uint8_t* stream, int len);
  // With the device locked: `sound` from its start on the first free voice (-1 when none is).
  int play_voice(const Sound* sound, bool loop);
  bool plays(int channel, const Sound* sound) const;
  void halt(int channel);
  bool owns_channel(const Source& s) const;
  bool owned_by_source(int channel) const;
  void start(Source& s);

  bool open_ = false;
  std::uint32_t device_ = 0;  // SDL's audio device, open while open_
  std::array<Voice, kVoices> voices_{};
  bool paused_ = false;
  bool away_ = false;
  float fade_ = 1;
  std::map<sound::Clip, std::unique_ptr<Sound>> sounds_;
  // Clips the making thread has finished and the mixer has not taken yet.
  std::mutex made_mutex_;
  std::condition_variable made_cv_;
  std::map<sound::Clip, sound::Samples> made_;
  bool stop_making_ = false;
  bool making_started_ = false;
  std::thread maker_;
  std::map<std::uint64_t, Source> sources_;
  // Voices playing a sound that a pause leaves alone, with the chunk each was given.
  std::map<int, const Sound*> over_pause_;
  // Voices last given a one-shot of the game, with its chunk (a voice may have moved on since).
  std::map<int, const Sound*> one_shots_;
};

}  // namespace pawnrise::desktop
