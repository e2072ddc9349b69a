/*
 * Carries the music and effect volumes between the settings sliders, the preference store and the
 * audio sources. At start or when shown, a controller finds its slider by name and sets it to the
 * stored volume. When the slider moves, its value goes to the store and, for music, straight on to
 * the playing source. The stored keys are the state shared here: the panel's controllers and the
 * long-lived managers don't call one another, so both sides must use the same key.
 */
#include "frontend/sound_settings.h"

#include <optional>

#include "game/keys.h"
#include "game/volume.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/prefs.h"
#include "platform/ui.h"

namespace pawnrise::frontend {
namespace {

// Null both for an empty reference and for an object without a Slider, so callers need a single
// check.
Slider* slider_of(const ObjRef& o) {
  return o ? o->get<Slider>() : nullptr;
}

AudioSource* source_named(App& app, std::string_view name) {
  GameObject* o = app.find_any(name);
  return o ? o->get<AudioSource>() : nullptr;
}

// Music follows its volume on the source itself.
void apply_music_volume(App& app, float volume) {
  if (AudioSource* s = source_named(app, kMusicObject)) {
    s->volume = volume;
    // The volume is a plain field, so refresh() follows each write to it in this file.
    s->refresh();
  }
}

// Reads the slider's value into the key; returns it, or nothing when there is no slider.
std::optional<float> take_from(App& app, const ObjRef& slider, std::string_view key) {
  Slider* s = slider_of(slider);
  // Without a slider the key is left alone, so a missing control can't overwrite the stored
  // volume.
  if (!s) return std::nullopt;
  app.prefs().set_float(key, s->value);
  return s->value;
}

void show_on(const ObjRef& slider, float volume) {
  // Showing a stored volume must not count as the player moving the slider, so the change event is
  // not raised.
  if (Slider* s = slider_of(slider)) s->set_value_without_notify(volume);
}

ObjRef look_up(App& app, std::string_view name) {
  if (GameObject* o = app.find_any(name)) return *o;
  return {};
}

}  // namespace

// The effect volume is the scale of each one-shot, read as it plays. "SoundManager"'s own source
// stays at full volume, so a slider at one half is heard at one half, not at its square.
void play_effect(App& app, const std::string& clip) {
  const float volume = game::saved_volume(app, keys::SoundSavedValue);
  if (AudioSource* s = source_named(app, kSoundObject))
    s->play_one_shot(clip, volume);
  else
    app.audio().play_one_shot(clip, volume);
}

// --- Music_Manager

void Music_Manager::describe(Describer<Music_Manager>& d) {
  d.field("MusicSlider", &Music_Manager::MusicSlider)
      .op("WhenValueChangedStart", &Music_Manager::WhenValueChangedStart)
      .op("WhenValueChanged", &Music_Manager::WhenValueChanged);
}

void Music_Manager::WhenValueChangedStart() {
  App& a = app();
  // Looked up on each call because the manager outlives screens: when a later screen's copy
  // starts, the kept one is called again and must take up the new slider.
  MusicSlider = look_up(a, kMusicSlider);
  const float volume = game::saved_volume(a, keys::MusicSavedValue);
  if (AudioSource* s = object().get<AudioSource>()) {
    s->volume = volume;
    s->refresh();
  }
  show_on(MusicSlider, volume);
}

void Music_Manager::WhenValueChanged() {
  // With no slider, neither the store nor the source changes.
  if (auto v = take_from(app(), MusicSlider, keys::MusicSavedValue))
    if (AudioSource* s = object().get<AudioSource>()) {
      s->volume = *v;
      s->refresh();
    }
}

// --- Sound_Manager

void Sound_Manager::describe(Describer<Sound_Manager>& d) {
  d.field("Sound_Slider", &Sound_Manager::Sound_Slider)
      .op("WhenValueChangedStart", &Sound_Manager::WhenValueChangedStart)
      .op("WhenValueChanged", &Sound_Manager::WhenValueChanged);
}

void Sound_Manager::WhenValueChangedStart() {
  App& a = app();
  Sound_Slider = look_up(a, kSoundSlider);
  show_on(Sound_Slider, game::saved_volume(a, keys::SoundSavedValue));
}

void Sound_Manager::WhenValueChanged() {
  // Storing is enough: play_effect reads the key for each one-shot, so the next effect already
  // uses the new value.
  take_from(app(), Sound_Slider, keys::SoundSavedValue);
}

// --- SettingNew

void SettingNew::describe(Describer<SettingNew>& d) {
  d.field("MusicSlider", &SettingNew::MusicSlider)
      .op("WhenValueChangedStart", &SettingNew::WhenValueChangedStart)
      .op("WhenValueChanged", &SettingNew::WhenValueChanged);
}

void SettingNew::on_shown() {
  WhenValueChangedStart();
}

void SettingNew::WhenValueChangedStart() {
  App& a = app();
  MusicSlider = look_up(a, kMusicSlider);
  const float volume = game::saved_volume(a, keys::MusicSavedValue);
  // Applied before the slider is touched and whether or not one was found.
  apply_music_volume(a, volume);
  show_on(MusicSlider, volume);
}

void SettingNew::WhenValueChanged() {
  // A slider at 0.3 stores 0.3, then sets the source on "MusicManager" to 0.3.
  if (auto v = take_from(app(), MusicSlider, keys::MusicSavedValue)) apply_music_volume(app(), *v);
}

// --- SettingNewS

void SettingNewS::describe(Describer<SettingNewS>& d) {
  d.field("Sound_Slider", &SettingNewS::Sound_Slider)
      .op("WhenValueChangedStart", &SettingNewS::WhenValueChangedStart)
      .op("WhenValueChanged", &SettingNewS::WhenValueChanged);
}

void SettingNewS::on_shown() {
  WhenValueChangedStart();
}
// May run as well as on_shown; repeating it only reads the store and moves the slider silently.
void SettingNewS::on_start() {
  WhenValueChangedStart();
}

void SettingNewS::WhenValueChangedStart() {
  App& a = app();
  Sound_Slider = look_up(a, kSoundSlider);
  show_on(Sound_Slider, game::saved_volume(a, keys::SoundSavedValue));
}

void SettingNewS::WhenValueChanged() {
  take_from(app(), Sound_Slider, keys::SoundSavedValue);
}

}  // namespace pawnrise::frontend
