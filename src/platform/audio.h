#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/journal.h"

namespace pawnrise {

// The game's audio service. It decides what is heard and records every sound started for the
// `sounds` log; a backend (the desktop's mixer) makes it audible. Headless runs have no backend.
class Audio {
 public:
  struct Backend {
    virtual ~Backend() = default;
    virtual void play_once(const std::string& clip, float volume) = 0;
    virtual void set_source(std::uint64_t id, const std::string& clip, float volume, bool loop,
                            bool playing) = 0;
    virtual void remove_source(std::uint64_t id) = 0;
    virtual void set_paused(bool paused) = 0;
    // The source's clip starts again from its beginning (after set_source told its state).
    virtual void restart_source(std::uint64_t /*id*/) {}
    // Plays `clip` once on a voice that a pause of the game's audio leaves playing.
    virtual void play_over_pause(const std::string& clip, float volume) { play_once(clip, volume); }
  };

  explicit Audio(Journal& journal) : journal_(journal) {}

  // A backend set late is told every live source and the pause state, so it starts in step.
  // Null detaches. The backend must outlive its attachment.
  void set_backend(Backend* backend);

  // Plays `clip` once over whatever else plays. The volume is clamped to 0..1. While all audio is
  // paused the sound is recorded but not handed to the backend: a one-shot belongs to its moment.
  void play_one_shot(std::string_view clip, float volume);

  // A sound of the screen rather than of the game (a result's fanfare, coins reaching the
  // balance): heard while the game's audio is paused, and not stopped by a pause that follows.
  void play_over_pause(std::string_view clip, float volume);

  // Sources are the game objects' audio players (music, looping effects). `started_now` marks the
  // update that starts the clip from its beginning; that is when a sound is recorded.
  std::uint64_t add_source();
  void update_source(std::uint64_t id, std::string_view clip, float volume, bool loop, bool playing,
                     bool started_now);
  void remove_source(std::uint64_t id);

  void pause_all(bool paused);
  bool paused() const { return paused_; }

 private:
  struct Source {
    std::string clip;
    float volume = 1;
    bool loop = false;
    bool playing = false;
  };
  void record(std::string_view clip, float volume);

  Journal& journal_;
  Backend* backend_ = nullptr;
  std::map<std::uint64_t, Source> sources_;
  std::uint64_t next_id_ = 1;
  bool paused_ = false;
};

}  // namespace pawnrise
