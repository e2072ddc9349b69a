#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/journal.h"
#include "platform/overlap.h"
#include "platform/random.h"
#include "platform/scheduler.h"
#include "platform/transport.h"

namespace pawnrise {

class Analytics;
class Audio;
class Behaviour;
class Component;
class Device;
class PrefStore;
class Resources;

// Builds a screen's object tree: creates roots with App::create_root and fills them.
using ScreenBuilder = std::function<void(App&)>;

// Every screen the game can load, by name. Screen files register themselves with a static
// ScreenRegistrar, so adding a screen needs no change here.
class ScreenRegistry {
 public:
  static void add(const std::string& name, ScreenBuilder builder);
  static const ScreenBuilder* find(const std::string& name);
  static std::vector<std::string> names();
  // Runs when an App starts, before any screen: creates the objects that live across screens.
  static void add_startup(ScreenBuilder builder);
  static const std::vector<ScreenBuilder>& startups();
};

struct ScreenRegistrar {
  ScreenRegistrar(const std::string& name, ScreenBuilder builder) {
    ScreenRegistry::add(name, std::move(builder));
  }
};
struct StartupRegistrar {
  explicit StartupRegistrar(ScreenBuilder builder) {
    ScreenRegistry::add_startup(std::move(builder));
  }
};

struct AppConfig {
  // Where the store, the custom picture and the analytics log live. Empty: no files at all,
  // the store is kept in memory (unit tests).
  std::filesystem::path data_folder;
  std::uint64_t seed = 0x5eed;
  // Scripts and tests read what the game did from the journal; the window has nobody to tell.
  bool keep_journal = true;
};

// One running game: the scene, both clocks, the timed sequences, the overlap step and the
// device's services. There is one at a time; game code reaches it through its objects or
// App::current(). When the last App ends, every class-wide value goes back to its first value.
class App {
 public:
  explicit App(AppConfig config = {});
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // The newest App still alive, or null.
  static App* current();
  // Makes this App the one current() answers (several games in one process: a room's tests).
  void make_current();

  // --- services
  PrefStore& prefs() const { return *prefs_; }
  Device& device() const { return *device_; }
  Audio& audio() const { return *audio_; }
  Resources& resources() const { return *resources_; }
  Analytics& analytics() const { return *analytics_; }
  Journal& journal() { return journal_; }
  Random& random() { return random_; }
  Scheduler& scheduler() { return scheduler_; }
  const Clock& time() const { return clock_; }
  const std::filesystem::path& data_folder() const { return config_.data_folder; }
  // Sets the game-time scale (0 pauses game time and fixed steps).
  void set_time_scale(float scale) { clock_.scale = scale; }

  // --- the frame
  // Runs one frame of `real_seconds`:
  //  1. both clocks advance (game time by the scale);
  //  2. every fixed step now due in game time: every fixed_update, then the overlap step;
  //  3. queued taps and the Back key, then what the network brought (see listen());
  //  4. on_start of behaviours that have not started, then every update;
  //  5. timed sequences and delayed calls whose waits are due, in the order the waits began;
  //  6. drawing (the desktop's hook);
  //  7. end-of-frame waits;
  //  8. queued destroys, then a requested screen change.
  void frame(double real_seconds);
  // Runs whole frames at `fps` for `seconds` of real time (scripts and tests).
  void run_for(double seconds, int fps = 60);
  std::function<void()> on_draw;

  // --- input
  // A finger on this object: a shown, interactable button clicks; a board object with a tap
  // handler gets it. Nothing else happens. Applied in the next frame's input step.
  void tap(GameObject& target);
  // A finger at a canvas point (origin at the centre, y up): the topmost shown target gets it.
  void tap_at(float x, float y);
  // The topmost shown target at a point: a button, a board object with a tap handler, or an
  // image that blocks taps (then the tap goes nowhere). Null if there is none.
  GameObject* target_at(float x, float y) const;
  void press_back();
  // True during the frame in which the Back key was pressed.
  bool back_pressed() const { return back_this_frame_; }

  // --- the network
  // Hands everything `transport` receives to `receive`, on this thread, at the frame's network
  // step, until forget(). A receiver may itself listen or forget meanwhile.
  void listen(Transport& transport, std::function<void(NetEvent&)> receive);
  void forget(Transport& transport);

  // --- the scene
  // Before this frame is drawn, `panel` moves above every shown sibling that carries
  // RaisedWhenShown.
  void raise_before_drawing(GameObject& panel);
  GameObject& create_root(std::string name);
  // Destroyed between frames (its overlaps end then, its sequences at once).
  void destroy(GameObject& object);
  // Valid until the tree next changes.
  const std::vector<GameObject*>& roots() const;
  // Shown objects only, as the game finds them.
  GameObject* find(std::string_view name) const;
  GameObject* find_with_tag(std::string_view tag) const;
  // In scene order. Valid until the tree next changes or an object is shown or hidden: copy it
  // to keep it across anything that may do either.
  std::span<GameObject* const> find_all_with_tag(std::string_view tag) const;
  // Shown or hidden.
  GameObject* find_any(std::string_view name) const;
  // Every behaviour in hierarchy order, shown or not. Valid until the tree next changes: copy
  // it to keep it across anything that may add or remove objects or components.
  const std::vector<Behaviour*>& behaviours() const;
  // The answer for a type is kept until the tree next changes: the game and its tests ask for
  // the same few every frame, and a search casts every behaviour until it finds one.
  template <class T>
  T* find_behaviour() const {
    const void* type = &typeid(T);
    const std::vector<Behaviour*>& all = behaviours();
    for (const BehaviourLookup& l : behaviour_lookups_)
      if (l.type == type && l.tree == tree_version_) return static_cast<T*>(l.found);
    T* found = nullptr;
    for (Behaviour* b : all)
      if ((found = dynamic_cast<T*>(b))) break;
    behaviour_lookups_[next_behaviour_lookup_] = {type, found, tree_version_};
    next_behaviour_lookup_ =
        static_cast<std::uint8_t>((next_behaviour_lookup_ + 1) % behaviour_lookups_.size());
    return found;
  }
  // Moves whenever an object or component is added, removed, reordered or retagged; the lists
  // above are rebuilt only then.
  std::uint64_t tree_version() const { return tree_version_; }

  // --- screens
  // Requests a screen; it is loaded between frames. An unknown name changes nothing, logs one
  // line and returns false.
  bool load_screen(const std::string& name);
  // Loads a screen at once (between frames only: the start of a session, tests). Refused with
  // an EngineError while a frame or a screen build runs: the game uses load_screen() there.
  bool load_screen_now(const std::string& name);
  const std::string& current_screen() const { return screen_; }
  const std::string& pending_screen() const { return pending_screen_; }

  // --- called by GameObject
  void visibility_changed(GameObject& object, bool shown);
  void component_added(Component& component);
  void move_root_last(GameObject& root);
  void tree_changed() { ++tree_version_; }
  // Any object's own shown flag flipped: every kept active_in_hierarchy() answer is stale. An
  // object's parent never changes while it lives, so nothing else moves the answers.
  void own_flag_changed() { ++shown_epoch_; }
  const std::uint64_t& shown_epoch() const { return shown_epoch_; }
  // A behaviour's update or fixed_update turned out to be the plain one, which does nothing, or
  // a behaviour rested or woke its updates.
  void callers_changed() { ++callers_moved_; }

 private:
  void raise_panels();
  std::vector<Handle> raise_;
  void activate_tree(GameObject& object);
  void set_shown(Behaviour& b, bool shown);
  void end_behaviour(Behaviour& b);
  void end_subtree(GameObject& object);
  // Brings every object to the shown state of its place in the tree, for the behaviours listed
  // in walk_[from..]; callbacks may change the tree meanwhile.
  void settle_shown(std::size_t from);
  void refresh_lists() const;
  void refresh_callers() const;
  void destroy_now(GameObject& object);
  void apply_destroys();
  void apply_screen_change();
  void deliver_tap(GameObject& target);
  void run_fixed_steps();
  void deliver_network();

  AppConfig config_;
  Journal journal_;
  Random random_;
  Clock clock_;
  Scheduler scheduler_{clock_};
  OverlapSystem overlaps_;
  std::unique_ptr<PrefStore> prefs_;
  std::unique_ptr<Device> device_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<Analytics> analytics_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::uint64_t tree_version_ = 1;
  std::uint64_t shown_version_ = 1;  // moves whenever an object is shown or hidden
  std::uint64_t shown_epoch_ = 1;    // see own_flag_changed()
  std::uint64_t callers_moved_ = 0;  // see callers_changed()
  // Lists rebuilt from the tree when tree_version_ has moved since, into the same buffers: once
  // a screen has been seen whole, rebuilding them allocates nothing.
  struct Tagged {
    std::vector<GameObject*> all;  // shown or not
    std::vector<GameObject*> shown;
    std::uint64_t shown_for_tree = 0, shown_for_shown = 0;  // the versions `shown` was taken at
  };
  struct Lists {
    std::uint64_t version = 0;
    std::vector<GameObject*> roots;
    std::vector<Behaviour*> behaviours;
    std::vector<Area*> areas;
    // The behaviours whose update, or fixed_update, may do something: all but those whose plain
    // one was reached (and, for update, those resting). Taken from `behaviours` again when
    // callers_moved_ has moved.
    std::vector<Behaviour*> updating, stepping;
    // Those not started yet when the lists were taken, less those started since: the frame
    // looks for behaviours to start among them only (a behaviour never stops being started).
    std::vector<Behaviour*> unstarted;
    std::uint64_t callers_version = 0, callers_moved = 0;
    // Moves whenever `updating`, `stepping` and `unstarted` are taken again.
    std::uint64_t callers_taken = 0;
    // Tags no object carries any more keep an empty entry, so a tag that comes back costs no
    // allocation.
    std::map<std::string, Tagged, std::less<>> tagged;
  };
  mutable Lists lists_;
  // The tags last looked up, each with its entry of lists_.tagged (entries are never removed):
  // the game asks for the same few tags every frame.
  struct TagLookup {
    const std::string* tag = nullptr;
    Tagged* list = nullptr;
  };
  mutable std::array<TagLookup, 4> tag_lookups_{};
  mutable std::uint8_t next_tag_lookup_ = 0;
  // The last few find_behaviour<T>() answers, by T, each with the tree it was found in.
  struct BehaviourLookup {
    const void* type = nullptr;
    void* found = nullptr;
    std::uint64_t tree = 0;
  };
  mutable std::array<BehaviourLookup, 4> behaviour_lookups_{};
  mutable std::uint8_t next_behaviour_lookup_ = 0;
  Tagged* tagged(std::string_view tag) const;
  std::uint64_t overlap_version_ = 0;  // the lists the overlap step last took its areas from
  // Behaviours whose callbacks are due while the tree is walked, gathered before any of them
  // runs so a callback that changes the tree cannot pull it from under the walk. Nested walks
  // stack their lists above the outer one.
  std::vector<Behaviour*> walk_;
  // The frame's behaviours, kept across its callbacks: those to start, to update and to step.
  // The last two are copied again only when the lists they come from were taken again.
  std::vector<Behaviour*> start_list_, update_list_, step_list_;
  std::uint64_t update_list_taken_ = 0, step_list_taken_ = 0;
  int in_frame_ = 0;
  std::vector<Handle> destroy_queue_;
  std::vector<Handle> destroying_;  // the queue being applied
  struct TapRequest {
    Handle target;  // empty: a canvas point
    float x = 0, y = 0;
  };
  std::vector<TapRequest> taps_;
  std::vector<TapRequest> delivering_;  // the taps being delivered
  struct Listener {
    Transport* transport;  // null once forgotten
    std::function<void(NetEvent&)> receive;
  };
  std::vector<Listener> listeners_;
  std::vector<NetEvent> network_inbox_;
  bool back_queued_ = false;
  bool back_this_frame_ = false;
  bool building_ = false;  // a screen is being built: callbacks wait until it is whole
  std::string screen_;
  std::string pending_screen_;
};

}  // namespace pawnrise
