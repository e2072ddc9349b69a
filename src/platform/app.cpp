#include "platform/app.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/analytics.h"
#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/data_folder.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/ui.h"

namespace pawnrise {
namespace {
App* g_current = nullptr;

// A stalled frame (a dragged window, a debugger) must not replay seconds of fixed steps at once.
constexpr double kLongestFrame = 0.25;

struct Registry {
  std::map<std::string, ScreenBuilder, std::less<>> screens;
  std::vector<ScreenBuilder> startups;
};
Registry& registry() {
  static Registry r;
  return r;
}

template <class F>
void walk(GameObject& o, F&& f) {
  f(o);
  for (const auto& c : o.children()) walk(*c, f);
}

template <class F>
void walk_shown(GameObject& o, F&& f) {
  if (!o.active_self()) return;
  f(o);
  for (const auto& c : o.children()) walk_shown(*c, f);
}

std::vector<Behaviour*> behaviours_of(GameObject& o) {
  std::vector<Behaviour*> out;
  for (const auto& c : o.components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.push_back(b);
  return out;
}
}  // namespace

void ScreenRegistry::add(const std::string& name, ScreenBuilder builder) {
  registry().screens[name] = std::move(builder);
}
const ScreenBuilder* ScreenRegistry::find(const std::string& name) {
  auto it = registry().screens.find(name);
  return it == registry().screens.end() ? nullptr : &it->second;
}
std::vector<std::string> ScreenRegistry::names() {
  std::vector<std::string> out;
  for (const auto& [n, b] : registry().screens) out.push_back(n);
  return out;
}
void ScreenRegistry::add_startup(ScreenBuilder builder) {
  registry().startups.push_back(std::move(builder));
}
const std::vector<ScreenBuilder>& ScreenRegistry::startups() {
  return registry().startups;
}

App* App::current() {
  return g_current;
}

App::App(AppConfig config) : config_(std::move(config)), random_(config_.seed) {
  previous_ = g_current;
  g_current = this;
  device_ = std::make_unique<Device>(journal_);
  audio_ = std::make_unique<Audio>(journal_);
  resources_ = std::make_unique<Resources>();
  device_->set_data_folder(config_.data_folder);
  if (config_.data_folder.empty()) {
    prefs_ = PrefStore::in_memory();
    analytics_ = std::make_unique<Analytics>(journal_);
  } else {
    PrefStore::Opened opened = PrefStore::open(config_.data_folder / data_files::Prefs);
    if (!opened.store) {
      g_current = previous_;
      throw EngineError(opened.error);
    }
    prefs_ = std::move(opened.store);
    if (!opened.set_aside.empty())
      device_->toast("Saved data could not be read and was set aside; the game starts afresh");
    analytics_ = std::make_unique<Analytics>(journal_, config_.data_folder / data_files::Analytics);
  }
  for (const auto& startup : ScreenRegistry::startups()) {
    building_ = true;
    const std::size_t before = roots_.size();
    startup(*this);
    building_ = false;
    for (std::size_t i = before; i < roots_.size(); ++i) {
      roots_[i]->set_persistent(true);
      activate_tree(*roots_[i]);
    }
  }
}

App::~App() {
  // Hidden callbacks and sequence ends first, while every object still exists.
  for (auto& root : roots_)
    walk(*root, [this](GameObject& o) {
      for (Behaviour* b : behaviours_of(o)) end_behaviour(*b);
    });
  roots_.clear();
  if (g_current == this) g_current = previous_;
}

// --- lifecycle

void App::set_shown(Behaviour& b, bool shown) {
  if (b.shown_ == shown) return;
  b.shown_ = shown;
  if (shown) {
    if (!b.created_) {
      b.created_ = true;
      b.on_created();
    }
    b.on_shown();
  } else {
    scheduler_.cancel_owner(&b);
    b.on_hidden();
  }
}

void App::end_behaviour(Behaviour& b) {
  if (b.shown_) {
    b.shown_ = false;
    b.on_hidden();
  }
  scheduler_.cancel_owner(&b);
  scheduler_.cancel_invokes_of(&b);
  if (b.created_) b.on_destroyed();
}

void App::activate_tree(GameObject& object) {
  if (!object.active_in_hierarchy()) return;
  walk_shown(object, [this](GameObject& o) {
    o.awake_ = true;
    for (Behaviour* b : behaviours_of(o))
      if (o.active_in_hierarchy()) set_shown(*b, true);
  });
}

void App::visibility_changed(GameObject& object, bool shown) {
  if (building_) return;
  // The object itself, and those below it whose own flag is on, change state with it.
  auto apply = [this, shown](GameObject& o) {
    for (Behaviour* b : behaviours_of(o)) set_shown(*b, shown);
  };
  apply(object);
  for (const auto& c : object.children()) walk_shown(*c, apply);
}

void App::component_added(Component& component) {
  if (building_) return;
  auto* b = dynamic_cast<Behaviour*>(&component);
  if (b && component.object().active_in_hierarchy()) set_shown(*b, true);
}

// --- the scene

GameObject& App::create_root(std::string name) {
  roots_.push_back(std::make_unique<GameObject>(this, std::move(name)));
  return *roots_.back();
}

void App::move_root_last(GameObject& root) {
  auto it =
      std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
  if (it != roots_.end()) std::rotate(it, it + 1, roots_.end());
}

void App::destroy(GameObject& object) {
  if (object.pending_destroy_) return;
  object.pending_destroy_ = true;
  walk(object, [this](GameObject& o) {
    for (Behaviour* b : behaviours_of(o)) {
      scheduler_.cancel_owner(b);
      scheduler_.cancel_invokes_of(b);
    }
  });
  destroy_queue_.push_back(object.handle());
}

void App::destroy_now(GameObject& object) {
  overlaps_.forget(object);
  walk(object, [this](GameObject& o) {
    for (Behaviour* b : behaviours_of(o)) end_behaviour(*b);
  });
  if (GameObject* parent = object.parent()) {
    parent->release_child(&object);  // the unique_ptr goes out of scope here
  } else {
    std::erase_if(roots_, [&](const auto& r) { return r.get() == &object; });
  }
}

void App::apply_destroys() {
  auto queue = std::move(destroy_queue_);
  destroy_queue_.clear();
  for (const Handle& h : queue)
    if (GameObject* o = h.get()) destroy_now(*o);
}

std::vector<GameObject*> App::roots() const {
  std::vector<GameObject*> out;
  for (const auto& r : roots_) out.push_back(r.get());
  return out;
}

GameObject* App::find(std::string_view name) const {
  GameObject* found = nullptr;
  for (const auto& r : roots_) {
    walk_shown(*r, [&](GameObject& o) {
      if (!found && o.name() == name) found = &o;
    });
    if (found) break;
  }
  return found;
}

GameObject* App::find_any(std::string_view name) const {
  GameObject* found = nullptr;
  for (const auto& r : roots_) {
    walk(*r, [&](GameObject& o) {
      if (!found && o.name() == name) found = &o;
    });
    if (found) break;
  }
  return found;
}

GameObject* App::find_with_tag(std::string_view tag) const {
  auto all = find_all_with_tag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> App::find_all_with_tag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& r : roots_)
    walk_shown(*r, [&](GameObject& o) {
      if (o.tag() == tag) out.push_back(&o);
    });
  return out;
}

std::vector<Behaviour*> App::behaviours() const {
  std::vector<Behaviour*> out;
  for (const auto& r : roots_)
    walk(*r, [&](GameObject& o) {
      for (Behaviour* b : behaviours_of(o)) out.push_back(b);
    });
  return out;
}

// --- screens

bool App::load_screen(const std::string& name) {
  if (!ScreenRegistry::find(name)) {
    std::fprintf(stderr, "pawnrise: screen \"%s\" is not part of this build; staying on \"%s\"\n",
                 name.c_str(), screen_.c_str());
    device_->debug_log("screen \"" + name + "\" is not part of this build");
    return false;
  }
  pending_screen_ = name;
  return true;
}

bool App::load_screen_now(const std::string& name) {
  if (!load_screen(name)) return false;
  apply_screen_change();
  return true;
}

void App::apply_screen_change() {
  if (pending_screen_.empty()) return;
  const std::string name = std::exchange(pending_screen_, {});
  const ScreenBuilder* builder = ScreenRegistry::find(name);
  // Everything of the old screen goes, except the objects that live across screens.
  std::vector<Handle> old;
  for (const auto& r : roots_)
    if (!r->persistent()) old.push_back(r->handle());
  for (const Handle& h : old)
    if (GameObject* o = h.get()) destroy_now(*o);
  destroy_queue_.clear();
  screen_ = name;
  building_ = true;
  const std::size_t before = roots_.size();
  (*builder)(*this);
  building_ = false;
  std::vector<Handle> built;
  for (std::size_t i = before; i < roots_.size(); ++i) built.push_back(roots_[i]->handle());
  for (const Handle& h : built)
    if (GameObject* o = h.get()) activate_tree(*o);
}

// --- input

void App::tap(GameObject& target) {
  taps_.push_back({target.handle()});
}
void App::tap_at(float x, float y) {
  taps_.push_back({Handle(), x, y});
}
void App::press_back() {
  back_queued_ = true;
}

namespace {
bool is_tap_target(const GameObject& o) {
  if (o.get<Button>()) return true;
  if (const Image* img = o.get<Image>(); img && img->blocks_taps) return true;
  for (const auto& c : o.components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->handles_tap()) return true;
  return false;
}

bool contains(const GameObject& o, float x, float y) {
  const WorldPlacement w = o.world();
  const float hw = std::fabs(o.transform().width * w.sx) / 2;
  const float hh = std::fabs(o.transform().height * w.sy) / 2;
  return std::fabs(x - w.x) <= hw && std::fabs(y - w.y) <= hh;
}
}  // namespace

GameObject* App::target_at(float x, float y) const {
  GameObject* top = nullptr;
  for (const auto& r : roots_)
    walk_shown(*r, [&](GameObject& o) {
      if (!o.pending_destroy() && is_tap_target(o) && contains(o, x, y)) top = &o;
    });
  return top;
}

void App::deliver_tap(GameObject& target) {
  if (!target.active_in_hierarchy() || target.pending_destroy()) return;
  if (Button* button = target.get<Button>()) {
    if (button->interactable) button->click();
    return;
  }
  for (Behaviour* b : behaviours_of(target))
    if (b->handles_tap() && b->enabled()) {
      b->on_tap();
      return;
    }
}

// --- the frame

void App::run_fixed_steps() {
  // Fixed steps follow game time: none while it is paused, several after a long frame.
  while (clock_.fixed_game + Clock::kFixedStep <= clock_.game + 1e-9) {
    clock_.fixed_game += Clock::kFixedStep;
    clock_.in_fixed_step = true;
    for (Behaviour* b : behaviours())
      if (b->enabled() && b->shown_ && b->object().active_in_hierarchy() &&
          !b->object().pending_destroy())
        b->fixed_update();
    overlaps_.step(roots());
    clock_.in_fixed_step = false;
  }
}

void App::frame(double real_seconds) {
  const double dt = std::clamp(real_seconds, 0.0, kLongestFrame);
  ++clock_.frame;
  clock_.delta_real = dt;
  clock_.delta_game = dt * clock_.scale;
  clock_.real += dt;
  clock_.game += clock_.delta_game;
  device_->tick(dt);

  run_fixed_steps();

  back_this_frame_ = std::exchange(back_queued_, false);
  auto taps = std::move(taps_);
  taps_.clear();
  for (const TapRequest& t : taps) {
    if (t.target) {
      deliver_tap(*t.target);
    } else if (GameObject* hit = target_at(t.x, t.y)) {
      deliver_tap(*hit);
    }
  }

  auto live = [](Behaviour* b) {
    return b->enabled() && b->shown_ && b->object().active_in_hierarchy() &&
           !b->object().pending_destroy();
  };
  const std::vector<Behaviour*> all = behaviours();
  for (Behaviour* b : all)
    if (live(b) && !b->started_) {
      b->started_ = true;
      b->on_start();
    }
  for (Behaviour* b : all)
    if (live(b) && b->started_) b->update();

  scheduler_.run_due();
  if (on_draw) on_draw();
  scheduler_.run_end_of_frame();

  apply_destroys();
  apply_screen_change();
  back_this_frame_ = false;
}

void App::run_for(double seconds, int fps) {
  const long frames = std::lround(seconds * fps);
  for (long i = 0; i < frames; ++i) frame(1.0 / fps);
}

}  // namespace pawnrise
