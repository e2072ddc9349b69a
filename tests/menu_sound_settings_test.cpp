/*
 * Checks that the two volume sliders act on sound at once, are stored, and come back after a
 * restart, and that the music object survives screen changes as a single copy. The journal's
 * "sounds" lines show what was started and at which volume, while the audio source itself shows
 * changes to music already playing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/sound_settings.h"
#include "menu_fixture.h"

namespace pawnrise::menu_test {
namespace {

using Lines = std::vector<std::string>;

// The assertion returns from this helper only, so after a failure the calling test still runs on.
void open_settings(MenuGame& g) {
  g.prefs().set_text(keys::StartGame, "nothing");
  g.prefs().set_int(keys::isLogin, 1);
  g.screen("MainMenu");
  g.tap("Settings_Btn");
  ASSERT_TRUE(g.shown("SettingPanel_MainMenu"));
}

float slider_value(MenuGame& g, std::string_view name) {
  return g.object(std::string(name)).need<Slider>().value;
}

TEST(MenuSoundSettings, AFreshInstallPlaysFullAndTheSlidersAreKeptAcrossARestart) {
  TempFolder folder("menu-sound");
  {
    // This game ends with the inner block, so the second one can know the volumes only from what
    // was stored in the shared folder.
    MenuGame g(AppConfig{folder.path});
    open_settings(g);
    EXPECT_EQ(slider_value(g, frontend::kMusicSlider), 1.0f);
    EXPECT_EQ(slider_value(g, frontend::kSoundSlider), 1.0f);
    // Taking the lines also empties them, so each later check sees only sounds started since. The
    // click comes from tapping the settings button.
    EXPECT_EQ(g.journal().take("sounds"),
              (Lines{"sound MenuMusic volume 1", "sound clicksound volume 1"}));
    g.object(std::string(frontend::kMusicSlider)).need<Slider>().set_value(0);
    g.object(std::string(frontend::kSoundSlider)).need<Slider>().set_value(0.5f);
    // Heard at once: the music goes silent now and the next click plays at half.
    EXPECT_EQ(g.object("MusicManager").need<AudioSource>().volume, 0.0f);
    g.tap_in("SettingPanel_MainMenu", "Close");
    EXPECT_EQ(g.journal().take("sounds"), Lines{"sound clicksound volume 0.5"});
  }
  MenuGame again(AppConfig{folder.path});
  EXPECT_EQ(again.prefs().get_float(keys::MusicSavedValue), 0.0f);
  EXPECT_EQ(again.prefs().get_float(keys::SoundSavedValue), 0.5f);
  again.screen("Splash");
  // The splash already obeys the stored volume, before any slider exists on screen.
  EXPECT_EQ(again.journal().take("sounds"), Lines{"sound SplashMusic volume 0"});
  again.screen("MainMenu");
  again.tap("Settings_Btn");
  EXPECT_EQ(slider_value(again, frontend::kMusicSlider), 0.0f);
  EXPECT_EQ(slider_value(again, frontend::kSoundSlider), 0.5f);
  EXPECT_EQ(again.journal().take("sounds"),
            (Lines{"sound MenuMusic volume 0", "sound clicksound volume 0.5"}));
}

TEST(MenuSoundSettings, TheMusicObjectOutlivesAMatchAndIsNeverDoubled) {
  MenuGame g;
  open_settings(g);
  g.object(std::string(frontend::kMusicSlider)).need<Slider>().set_value(0.3f);
  // The address is kept, so the loop can tell the same object from a new one with the same name.
  GameObject* kept = &g.object("MusicManager");
  // Two round trips: returning to the menu is when a second copy could appear.
  for (const char* screen : {"OffLine_GP", "MainMenu", "OffLine_GP", "MainMenu"}) {
    g.app->load_screen_now(screen);
    g.wait(0.1);
    EXPECT_EQ(g.app->find_any("MusicManager"), kept) << screen;
  }
  for (const char* name : {"MusicManager", "SoundManager"}) {
    int copies = 0;
    // Each match adds 1, so a duplicate among the roots gives 2; a lookup by name could hide it.
    for (GameObject* root : g.app->roots()) copies += root->name() == name;
    EXPECT_EQ(copies, 1) << name;
  }
  // One start over all the screen changes: the music played on and was not restarted.
  EXPECT_EQ(g.count("sounds", "MenuMusic"), 1);
  EXPECT_EQ(kept->need<AudioSource>().volume, 0.3f);
  EXPECT_TRUE(kept->need<AudioSource>().is_playing());
  // The kept object picked up the new menu's slider.
  g.tap("Settings_Btn");
  EXPECT_EQ(slider_value(g, frontend::kMusicSlider), 0.3f);
}

}  // namespace
}  // namespace pawnrise::menu_test
