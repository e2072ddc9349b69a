#pragma once

// A running game for the splash and main-menu tests: one App in virtual time, with helpers to
// tap, read texts and pictures the way a player sees them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "frontend/level_manager.h"
#include "game/keys.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "platform/ui.h"

namespace pawnrise::menu_test {

inline constexpr double kFrame = 1.0 / 60;

struct MenuGame {
  std::unique_ptr<App> app;

  explicit MenuGame(AppConfig config = {}) : app(std::make_unique<App>(std::move(config))) {}

  PrefStore& prefs() { return app->prefs(); }
  Journal& journal() { return app->journal(); }

  void screen(const std::string& name) {
    ASSERT_TRUE(app->load_screen_now(name));
    frame();
  }
  void frame() { app->frame(kFrame); }
  void wait(double seconds) { app->run_for(seconds, 60); }

  GameObject& object(const std::string& name) {
    GameObject* o = app->find_any(name);
    EXPECT_NE(o, nullptr) << "no object named " << name;
    if (!o) throw std::runtime_error("missing object " + name);
    return *o;
  }
  // A finger on the named object (shown and interactable buttons only answer).
  void tap(const std::string& name) {
    app->tap(object(name));
    frame();
  }
  // A finger on the child `name` somewhere below `parent` (a panel's "Close", say).
  void tap_in(const std::string& parent, const std::string& name) {
    GameObject* o = object(parent).find_child(name);
    ASSERT_NE(o, nullptr) << parent << " has no " << name;
    app->tap(*o);
    frame();
  }
  void back() {
    app->press_back();
    frame();
  }
  bool shown(const std::string& name) { return object(name).active_in_hierarchy(); }
  std::string text(const ObjRef& o) {
    if (!o) return "<none>";
    if (const Text* t = o->get<Text>()) return t->text;
    if (const InputField* f = o->get<InputField>()) return f->text;
    return "<no text>";
  }
  std::string picture(const ObjRef& o) {
    const Image* img = o ? o->get<Image>() : nullptr;
    return img ? img->picture() : "<no image>";
  }
  frontend::LevelManager& menu() {
    auto* lm = app->find_behaviour<frontend::LevelManager>();
    if (!lm) throw std::runtime_error("no LevelManager on screen " + app->current_screen());
    return *lm;
  }
  int count(const char* log, const std::string& key) { return journal().count(log, key); }
};

// A data folder of its own, removed afterwards.
struct TempFolder {
  std::filesystem::path path;
  explicit TempFolder(const std::string& tag) {
    static int made = 0;
    path = std::filesystem::temp_directory_path() /
           ("pawnrise-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
};

}  // namespace pawnrise::menu_test
