#ifdef PAWNRISE_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

#include "desktop/mixer.h"
#include "desktop/sound/synth.h"
#include "temp_dir.h"

// The mixer against SDL's silent audio device: what a pause of the game's audio does to what is
// sounding when it ends.

namespace pawnrise::desktop {
namespace {

class MixerPause : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    mixer_ = std::make_unique<Mixer>();
    if (!mixer_->audible()) GTEST_SKIP() << "no audio device at all, not even SDL's silent one";
    mixer_->finish_making();
  }
  void TearDown() override {
    mixer_.reset();
    unsetenv("SDL_AUDIODRIVER");
  }
  std::unique_ptr<Mixer> mixer_;
};

TEST_F(MixerPause, AOneShotCutOffByThePauseEndsWhileMusicAndScreenSoundsGoOn) {
  mixer_->set_source(1, "music", 1.0f, true, true);
  mixer_->play_once("dice_roll", 1.0f);
  ASSERT_TRUE(mixer_->sounding("dice_roll"));
  mixer_->set_paused(true);
  mixer_->play_over_pause("victory", 1.0f);
  EXPECT_TRUE(mixer_->sounding("dice_roll")) << "paused, not ended, while the game is paused";

  mixer_->set_paused(false);
  EXPECT_FALSE(mixer_->sounding("dice_roll")) << "the roll's moment is gone when audio returns";
  EXPECT_TRUE(mixer_->sounding("music"));
  EXPECT_TRUE(mixer_->sounding("victory"));

  mixer_->play_once("dice_roll", 1.0f);
  EXPECT_TRUE(mixer_->sounding("dice_roll")) << "a one-shot after the pause plays as ever";
}

// The music fades out while the window is away and back in when it returns; a one-shot is left
// as it plays.
TEST_F(MixerPause, MusicFadesWhileTheWindowIsAwayAndComesBack) {
  mixer_->set_source(1, "music", 0.8f, true, true);
  ASSERT_TRUE(mixer_->sounding("music"));
  mixer_->set_away(true);
  mixer_->update(0.25);
  EXPECT_FLOAT_EQ(mixer_->fade(), 0.5f);
  mixer_->update(1.0);
  EXPECT_FLOAT_EQ(mixer_->fade(), 0.0f);
  EXPECT_TRUE(mixer_->sounding("music")) << "faded, not stopped";
  mixer_->set_away(false);
  mixer_->update(0.1);
  EXPECT_NEAR(mixer_->fade(), 0.2f, 1e-6);
  mixer_->update(5);
  EXPECT_FLOAT_EQ(mixer_->fade(), 1.0f);
}

// The clips are made on a thread of their own while the window opens. Asked for at once, a
// one-shot waits for its clip and is heard; the music starts as soon as its clip is made.
TEST(MixerStart, SoundsAskedForBeforeTheirClipsAreMadeAreHeard) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  {
    Mixer mixer;
    if (!mixer.audible()) GTEST_SKIP() << "no audio device at all, not even SDL's silent one";
    mixer.set_source(1, "music", 1.0f, true, true);
    mixer.play_once("victory", 1.0f);
    EXPECT_TRUE(mixer.sounding("victory"));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!mixer.sounding("music") && std::chrono::steady_clock::now() < until) mixer.update(0);
    EXPECT_TRUE(mixer.sounding("music"));
    // Asked for again while it plays, it goes on as one voice.
    mixer.set_source(1, "music", 0.5f, true, true);
    EXPECT_TRUE(mixer.sounding("music"));
  }
  {
    // Stopped before its clip was made, the music does not start later.
    Mixer mixer;
    mixer.set_source(1, "music", 1.0f, true, true);
    mixer.set_source(1, "music", 1.0f, true, false);
    mixer.finish_making();
    mixer.update(0);
    EXPECT_FALSE(mixer.sounding("music"));
    // Closed while its clips are still being made, a mixer ends cleanly (under the sanitizers).
    Mixer closed_early;
    closed_early.start_making();
  }
  {
    // The window starts the making once its first frame is shown: music asked for before then
    // is not made by itself, and starts once it is.
    Mixer mixer;
    mixer.set_source(1, "music", 1.0f, true, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    mixer.update(0);
    EXPECT_FALSE(mixer.sounding("music"));
    mixer.start_making();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!mixer.sounding("music") && std::chrono::steady_clock::now() < until) mixer.update(0);
    EXPECT_TRUE(mixer.sounding("music"));
  }
  unsetenv("SDL_AUDIODRIVER");
}

// Every clip kept as the mixer keeps it gives back, frame for frame, the samples it was made as,
// in half the memory where both ears hear the same and in not much more for a wide one.
TEST(MixerClips, EveryClipIsKeptSmallerAndGivesBackItsSamples) {
  for (int c = 0; c <= static_cast<int>(sound::Clip::Tick); ++c) {
    SCOPED_TRACE(c);
    const sound::Pcm made = sound::synthesize(static_cast<sound::Clip>(c));
    const sound::Samples kept = sound::samples_of(static_cast<sound::Clip>(c));
    ASSERT_EQ(kept.frames() * 2, made.size());
    std::size_t differ = 0;
    bool mono = true;
    for (std::size_t i = 0; i < kept.frames(); ++i) {
      differ += kept.left[i] != made[i * 2] || kept.right_at(i) != made[i * 2 + 1];
      mono = mono && made[i * 2] == made[i * 2 + 1];
    }
    EXPECT_EQ(differ, 0u);
    EXPECT_LE(kept.bytes(), mono ? kept.frames() * 2 : kept.frames() * 5 / 2 + 1);
  }
}

// What the device is given: SDL's disk driver writes every buffer the mixer fills to a file. A
// clip played once lands sample for sample, at its volume, after the silence before it: one
// both ears hear alike, and a wide one whose right ear hears it a moment later.
TEST(MixerOutput, AClipLandsOnTheDeviceSampleForSampleAtItsVolume) {
  const struct {
    const char* name;
    sound::Clip clip;
    float volume;
  } cases[] = {{"button_click", sound::Clip::Click, 1.0f},
               {"button_click", sound::Clip::Click, 0.5f},
               {"pin_home", sound::Clip::PinHome, 1.0f},
               {"pin_home", sound::Clip::PinHome, 0.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.name << " at volume " << c.volume);
    const sound::Pcm clip = sound::synthesize(c.clip);
    testing_support::TempDir dir;
    const std::filesystem::path file = dir.path() / "out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
      Mixer mixer;
      if (!mixer.audible()) GTEST_SKIP() << "SDL has no disk audio driver here";
      mixer.play_once(c.name, c.volume);
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (mixer.sounding(c.name) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      EXPECT_FALSE(mixer.sounding(c.name)) << "a one-shot ends when it has been heard";
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::int16_t> out(bytes.size() / 2);
    std::memcpy(out.data(), bytes.data(), out.size() * 2);
    // Whole frames of silence before the clip, and the clip's own silent frames at its start.
    std::size_t first = 0;
    while (first < out.size() && out[first] == 0) ++first;
    first -= first % 2;
    std::size_t lead = 0;
    while (lead < clip.size() && clip[lead] == 0) ++lead;
    lead -= lead % 2;
    ASSERT_GE(first, lead);
    first -= lead;
    ASSERT_GE(out.size(), first + clip.size()) << "the clip was cut off";
    const int scale = c.volume == 1.0f ? 128 : 64;
    std::size_t differ = 0;
    for (std::size_t i = 0; i < clip.size(); ++i)
      if (out[first + i] != clip[i] * scale / 128) ++differ;
    EXPECT_EQ(differ, 0u);
    for (std::size_t i = first + clip.size(); i < out.size(); ++i)
      ASSERT_EQ(out[i], 0) << "sound after the clip ended, sample " << i;
  }
}

}  // namespace
}  // namespace pawnrise::desktop

#endif
