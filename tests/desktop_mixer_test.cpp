#ifdef PAWNRISE_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "desktop/mixer.h"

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

}  // namespace
}  // namespace pawnrise::desktop

#endif
