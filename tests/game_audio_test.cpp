/*
 * Checks the two places a sound goes: the journal, which records each start under "sounds", and
 * the backend, which is told what to play. The first test needs no backend and reads the volumes
 * from the journal. The second attaches a recording backend in the middle of a pause and compares
 * the exact order of its calls with what the journal counted meanwhile.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/journal.h"

namespace pawnrise {
namespace {

using Lines = std::vector<std::string>;

// Writes down what the mixer was told.
struct RecordingBackend : Audio::Backend {
  // One list for all the methods, so a test can compare the order of calls of different kinds.
  Lines calls;
  void play_once(const std::string& clip, float volume) override {
    // std::to_string writes six decimals, so full volume reads "once dice 1.000000" here, while
    // the journal writes "volume 1".
    calls.push_back("once " + clip + " " + std::to_string(volume));
  }
  void set_source(std::uint64_t id, const std::string& clip, float volume, bool loop,
                  bool playing) override {
    calls.push_back("source " + std::to_string(id) + " " + clip + " " + std::to_string(volume) +
                    (loop ? " loop" : "") + (playing ? " playing" : " stopped"));
  }
  void remove_source(std::uint64_t id) override { calls.push_back("remove " + std::to_string(id)); }
  void set_paused(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
  void restart_source(std::uint64_t id) override {
    calls.push_back("restart " + std::to_string(id));
  }
};

TEST(GameAudio, EverySoundStartedIsRecordedAtTheVolumeActuallyUsed) {
  Journal journal;
  Audio audio(journal);
  audio.play_one_shot("clicksound", 0.5f);
  audio.play_one_shot("dice", 1.0f);
  audio.play_one_shot("pin", 1.7f);  // a volume scale beyond full is full
  auto music = audio.add_source();
  audio.update_source(music, "menu_music", 0.25f, true, true, true);
  audio.update_source(music, "menu_music", 0.0f, true, true, false);  // a slider move, no restart
  EXPECT_EQ(journal.take("sounds"), (Lines{"sound clicksound volume 0.5", "sound dice volume 1",
                                           "sound pin volume 1", "sound menu_music volume 0.25"}));
  // Still 1 although take() has already read the lines, and the slider move has added nothing.
  EXPECT_EQ(journal.count("sounds", "menu_music"), 1);
}

TEST(GameAudio, PausingSilencesTheBackendButKeepsRecording) {
  Journal journal;
  Audio audio(journal);
  auto music = audio.add_source();
  audio.update_source(music, "menu_music", 0.5f, true, true, true);
  audio.pause_all(true);

  RecordingBackend backend;  // attached late: it learns the live source and the pause
  audio.set_backend(&backend);
  // Played during the pause: the journal counts it, but the backend's list has no "once" before
  // "resume".
  audio.play_one_shot("dice", 1.0f);
  EXPECT_TRUE(audio.paused());
  audio.pause_all(false);
  audio.play_one_shot("dice", 1.0f);
  audio.remove_source(music);
  audio.remove_source(music);  // twice is harmless
  // The backend is declared after audio and so is destroyed first; detaching it keeps audio from
  // holding a dangling pointer.
  audio.set_backend(nullptr);

  EXPECT_EQ(backend.calls, (Lines{"source 1 menu_music 0.500000 loop playing", "pause", "resume",
                                  "once dice 1.000000", "remove 1"}));
  EXPECT_EQ(journal.count("sounds", "dice"), 2);
}

}  // namespace
}  // namespace pawnrise
