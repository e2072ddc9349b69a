#pragma once

// The two volumes of the game and the objects that carry them: the background music on
// "MusicManager", the sound effects on "SoundManager", and the settings panel's two sliders.
// Both volumes are floats from 0 to 1 under "MusicSavedValue" and "SoundSavedValue".

#include <string>
#include <string_view>

#include "game/volume.h"
#include "platform/behaviour.h"
#include "platform/game_object.h"

namespace pawnrise {
class AudioSource;
class Slider;
}  // namespace pawnrise

namespace pawnrise::frontend {

inline constexpr std::string_view kMusicObject = "MusicManager";
inline constexpr std::string_view kSoundObject = "SoundManager";
inline constexpr std::string_view kMusicSlider = "Music_Slider";
inline constexpr std::string_view kSoundSlider = "Sound_Slider";

// The stored volume, read by the one rule of game/volume.h.
using game::saved_volume;

// Every sound effect of the menu plays through this: a one-shot on "SoundManager" (or straight
// to the audio service when the screen has none) at the stored effect volume.
void play_effect(App& app, const std::string& clip);

// One long-lived audio object: the first copy to start keeps itself across screens; a copy that
// a later screen brings removes itself and lets the kept one pick up that screen's slider.
template <class Self>
class LongLivedAudio : public Controller<Self> {
 public:
  void on_start() override;

 protected:
  static inline Handle kept_;
};

class Music_Manager : public LongLivedAudio<Music_Manager> {
 public:
  static constexpr const char* kClassName = "Music_Manager";
  static void describe(Describer<Music_Manager>& d);

  ObjRef MusicSlider;

  void WhenValueChangedStart();
  void WhenValueChanged();
};

class Sound_Manager : public LongLivedAudio<Sound_Manager> {
 public:
  static constexpr const char* kClassName = "Sound_Manager";
  static void describe(Describer<Sound_Manager>& d);

  ObjRef Sound_Slider;

  void WhenValueChangedStart();
  void WhenValueChanged();
};

// The settings panel's music slider.
class SettingNew : public Controller<SettingNew> {
 public:
  static constexpr const char* kClassName = "SettingNew";
  static void describe(Describer<SettingNew>& d);

  ObjRef MusicSlider;

  void on_shown() override;
  void WhenValueChangedStart();
  void WhenValueChanged();
};

// The settings panel's sound slider.
class SettingNewS : public Controller<SettingNewS> {
 public:
  static constexpr const char* kClassName = "SettingNewS";
  static void describe(Describer<SettingNewS>& d);

  ObjRef Sound_Slider;

  void on_shown() override;
  void on_start() override;
  void WhenValueChangedStart();
  void WhenValueChanged();
};

template <class Self>
void LongLivedAudio<Self>::on_start() {
  GameObject& mine = this->object();
  if (GameObject* kept = kept_.get(); kept && kept != &mine) {
    if (Self* keeper = kept->template get<Self>()) keeper->WhenValueChangedStart();
    this->app().destroy(mine);
    return;
  }
  kept_ = mine.handle();
  // Only a root can outlive its screen; a copy placed deeper stays with its screen.
  if (!mine.parent()) mine.set_persistent(true);
  static_cast<Self&>(*this).WhenValueChangedStart();
}

}  // namespace pawnrise::frontend
