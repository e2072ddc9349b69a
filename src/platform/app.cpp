/*
 * Runs one game: owns its scene tree and services, and moves everything forward one frame at a
 * time. Each frame advances the clocks, runs due fixed steps, delivers input and network events,
 * starts and updates behaviours, draws, and then applies queued destroys and a requested screen
 * change. Behaviour callbacks may alter the tree at almost any point, so the code first gathers
 * the behaviours or handles concerned and only then calls into them. Lists derived from the tree
 * are rebuilt lazily, when version counters show that the tree, an object's visibility or the set
 * of callers has moved. Screens and startup builders come from a process-wide registry, which has
 * to be filled before an App needs them.
 */
#include "platform/app.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/analytics.h"
#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/class_wide.h"
#include "platform/data_folder.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/reused_buffer.h"
#include "platform/ui.h"

namespace pawnrise {
namespace {
// Every App alive, oldest first: they may end in any order.
std::vector<App*>& live_apps() {
  static std::vector<App*> apps;
  return apps;
}

// A stalled frame (a dragged window, a debugger) must not replay seconds of fixed steps at once.
constexpr double kLongestFrame = 0.25;

// The map keeps screens sorted by name, which is the order names() returns. Startups keep the
// order in which they were registered and run in that order.
struct Registry {
  std::map<std::string, ScreenBuilder, std::less<>> screens;
  std::vector<ScreenBuilder> startups;
};
Registry& registry() {
  // Registrars are static objects in other source files, and C++ fixes no order between files for
  // those. A function-local static is built on the first call, so whichever registrar runs first
  // finds the registry ready.
  static Registry r;
  return r;
}

// Visits a parent before its children, siblings in order, hidden objects included. `f` must not
// add or remove children or roots, because that would invalidate the loops still running above it.
template <class F>
void walk(GameObject& o, F&& f) {
  f(o);
  for (const auto& c : o.children()) walk(*c, f);
}

// An object whose own flag is off cuts off its whole subtree, even children whose own flags are
// on. Ancestors of the starting object are not looked at, so a caller that cares must check them
// first.
template <class F>
void walk_shown(GameObject& o, F&& f) {
  if (!o.active_self()) return;
  f(o);
  for (const auto& c : o.children()) walk_shown(*c, f);
}

template <class F>
void for_behaviours_of(const GameObject& o, F&& f) {
  if (!o.has(Component::Kind::Behaviour)) return;
  for (const auto& c : o.components())
    if (c->kind() == Component::Kind::Behaviour) f(static_cast<Behaviour&>(*c));
}

void append_behaviours(const GameObject& o, std::vector<Behaviour*>& out) {
  for_behaviours_of(o, [&](Behaviour& b) { out.push_back(&b); });
}
}  // namespace

void ScreenRegistry::add(const std::string& name, ScreenBuilder builder) {
  // Adding a name a second time replaces its builder. The map node stays where it is, so a pointer
  // obtained from find() remains valid and sees the new builder.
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
  return live_apps().empty() ? nullptr : live_apps().back();
}

void App::make_current() {
  // Removing the old entry first keeps each App in the list once, so the single erase in the
  // destructor is enough.
  std::erase(live_apps(), this);
  live_apps().push_back(this);
}

App::App(AppConfig config)
    : config_(std::move(config)), journal_(config_.keep_journal), random_(config_.seed) {
  // Done before the services and startup builders run, so that App::current() already answers with
  // this App while they do.
  live_apps().push_back(this);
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
      // A constructor that throws never gets its destructor run, so the entry made above has to be
      // taken out by hand or current() would return a dangling pointer.
      std::erase(live_apps(), this);
      throw EngineError(opened.error);
    }
    prefs_ = std::move(opened.store);
    prefs_->on_write_failed = [this](const std::string&) {
      device_->toast("Your progress can no longer be saved: check the disk");
    };
    if (!opened.set_aside.empty())
      device_->toast("Saved data could not be read and was set aside; the game starts afresh");
    else if (opened.rows_set_aside == 1)
      device_->toast(
          "One saved value could not be read and was set aside; everything else is kept");
    else if (opened.rows_set_aside > 1)
      device_->toast(std::to_string(opened.rows_set_aside) +
                     " saved values could not be read and were set aside; everything else is kept");
    analytics_ = std::make_unique<Analytics>(journal_, config_.data_folder / data_files::Analytics);
  }
  // With building_ set, visibility_changed() and component_added() hold callbacks back until the
  // startup's tree is whole. If 2 roots existed and the startup adds 3, indices 2 to 4 become
  // persistent and are activated. The size is read again on each turn, so a root created by an
  // activation callback is included too.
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
  for (std::size_t i = 0; i < roots_.size(); ++i) end_subtree(*roots_[i]);
  roots_.clear();
  std::erase(live_apps(), this);
  if (live_apps().empty()) ClassWideValues::reset_all();
}

// --- lifecycle

void App::set_shown(Behaviour& b, bool shown) {
  // Asking for the current state does nothing, and a behaviour that has ended can't be shown
  // again. The flag changes before the callbacks run, so a nested request for the same state
  // returns here instead of calling them twice.
  if (b.shown_ == shown || (shown && b.ended_)) return;
  b.shown_ = shown;
  if (shown) {
    // on_created() runs once, just before the first on_shown(). A behaviour that is never shown
    // never gets it, and end_behaviour() then skips on_destroyed() as well.
    if (!b.created_) {
      b.created_ = true;
      b.on_created();
    }
    b.on_shown();
  } else {
    // Hiding calls cancel_owner() but not cancel_invokes_of(), which is called only when a
    // behaviour ends or its object is destroyed.
    scheduler_.cancel_owner(&b);
    b.on_hidden();
  }
}

void App::end_behaviour(Behaviour& b) {
  if (b.ended_) return;
  // Set before any callback, so a nested call returns at once and set_shown() refuses to show the
  // behaviour again. Cancelling comes after on_hidden(), so whatever that callback scheduled for
  // this behaviour is cancelled too.
  b.ended_ = true;
  if (b.shown_) {
    b.shown_ = false;
    b.on_hidden();
  }
  scheduler_.cancel_owner(&b);
  scheduler_.cancel_invokes_of(&b);
  if (b.created_) b.on_destroyed();
}

void App::settle_shown(std::size_t from) {
  // The end is fixed here because callbacks can start nested walks, which push above it and shrink
  // back to where they began. With entries 0 to 4 here, a nested walk of two uses 5 and 6 and then
  // restores the size to 5. Each behaviour's state is read when its turn comes, so one hidden by
  // an earlier callback is not shown by mistake.
  const std::size_t to = walk_.size();
  for (std::size_t i = from; i < to; ++i) {
    Behaviour& b = *walk_[i];
    set_shown(b, b.object().active_in_hierarchy());
  }
  walk_.resize(from);
}

void App::activate_tree(GameObject& object) {
  // walk_shown() tests only the flags from this object down, so a hidden ancestor has to be ruled
  // out here.
  if (!object.active_in_hierarchy()) return;
  const std::size_t from = walk_.size();
  walk_shown(object, [this](GameObject& o) {
    o.awake_ = true;
    append_behaviours(o, walk_);
  });
  settle_shown(from);
}

void App::visibility_changed(GameObject& object, bool /*shown*/) {
  // Counted even during a build, since find_all_with_tag() compares this number to decide whether
  // its filtered list is stale. The callbacks skipped by the return below are made later by
  // activate_tree().
  ++shown_version_;
  if (building_) return;
  // The object itself, and those below it whose own flag is on, change state with it.
  const std::size_t from = walk_.size();
  // Added without testing the object's own flag: when it has just been hidden, walk_shown() would
  // skip it and its on_hidden() would never run.
  append_behaviours(object, walk_);
  for (const auto& c : object.children())
    walk_shown(*c, [this](GameObject& o) { append_behaviours(o, walk_); });
  settle_shown(from);
}

void App::component_added(Component& component) {
  // During a build nothing is called yet, as activate_tree() picks the behaviour up once the tree
  // is whole. Otherwise a behaviour added to a shown object gets on_created() and on_shown()
  // before this returns.
  if (building_ || component.kind() != Component::Kind::Behaviour) return;
  if (component.object().active_in_hierarchy()) set_shown(static_cast<Behaviour&>(component), true);
}

void App::end_subtree(GameObject& object) {
  // The callbacks run here may add objects or components to the subtree; those end as well.
  for (;;) {
    // Each pass collects only behaviours that have not ended, and ending marks them, so the loop
    // stops once callbacks add no more. If three end and one callback adds a fourth, the second
    // pass ends that one and the third finds nothing.
    const std::size_t from = walk_.size();
    walk(object, [this](GameObject& o) {
      for_behaviours_of(o, [this](Behaviour& b) {
        if (!b.ended_) walk_.push_back(&b);
      });
    });
    if (walk_.size() == from) return;
    for (std::size_t i = from; i < walk_.size(); ++i) end_behaviour(*walk_[i]);
    walk_.resize(from);
  }
}

// --- the scene

void App::raise_before_drawing(GameObject& panel) {
  raise_.push_back(panel.handle());
}

// In the order the panels were shown, so the last one shown ends on top. A panel moves only past
// panels being shown: with none open over it, the scene keeps the order it was built in.
void App::raise_panels() {
  std::vector<Handle> pending;
  pending.swap(raise_);
  for (const Handle& h : pending) {
    // The panel may have been destroyed or hidden since the request, so it is looked up again
    // through its handle. A root has no parent and is skipped.
    GameObject* panel = h.get();
    GameObject* parent = panel ? panel->parent() : nullptr;
    if (!parent || !panel->active_in_hierarchy() || panel->pending_destroy()) continue;
    const GameObject* top = nullptr;
    for (const auto& c : parent->children())
      if (c.get() != panel && c->active_self() && c->get<RaisedWhenShown>()) top = c.get();
    // `top` is the last raised sibling that is shown. For siblings A, panel, B, C with only B
    // raised, the panel moves to just after B and C stays above it. A panel already past `top`
    // keeps its place.
    if (top && panel->sibling_index() < top->sibling_index()) panel->set_after_sibling(*top);
  }
}

GameObject& App::create_root(std::string name) {
  roots_.push_back(std::make_unique<GameObject>(this, std::move(name)));
  tree_changed();
  return *roots_.back();
}

void App::move_root_last(GameObject& root) {
  auto it =
      std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
  // Moves this root to the end and keeps the others in order: moving A in A, B, C gives B, C, A.
  // The end is the top for taps, since target_at() lets later roots win.
  if (it != roots_.end()) std::rotate(it, it + 1, roots_.end());
  tree_changed();
}

void App::destroy(GameObject& object) {
  // A second request for the same object is ignored, so it is queued once. Its scheduled work
  // stops now, but on_hidden() and on_destroyed() wait until the queue is applied, and until then
  // the object stays in the tree.
  if (object.pending_destroy_) return;
  object.pending_destroy_ = true;
  walk(object, [this](GameObject& o) {
    for_behaviours_of(o, [this](Behaviour& b) {
      scheduler_.cancel_owner(&b);
      scheduler_.cancel_invokes_of(&b);
    });
  });
  destroy_queue_.push_back(object.handle());
  tree_changed();
}

void App::destroy_now(GameObject& object) {
  overlaps_.forget(object);
  // Ends the behaviours while the subtree is still attached, so their callbacks can still reach
  // its objects and parents. After the branch below the object is freed, and references to it must
  // not be used.
  end_subtree(object);
  if (GameObject* parent = object.parent()) {
    parent->release_child(&object);  // the unique_ptr goes out of scope here
  } else {
    std::erase_if(roots_, [&](const auto& r) { return r.get() == &object; });
    tree_changed();
  }
}

void App::apply_destroys() {
  // Destroys asked for meanwhile wait for the next frame.
  ReusedBuffer<Handle> queue(destroying_);
  queue.list.swap(destroy_queue_);
  // If a parent and its child were both queued, destroying the parent frees the child as well. The
  // child's handle then gives null and is passed over.
  for (const Handle& h : queue.list)
    if (GameObject* o = h.get()) destroy_now(*o);
}

void App::refresh_lists() const {
  // The lists hold raw pointers, so they are good only while this version matches. Any change to
  // the tree's shape or tags has to go through tree_changed(), or stale pointers would be handed
  // out.
  if (lists_.version == tree_version_) return;
  lists_.version = tree_version_;
  lists_.roots.clear();
  lists_.behaviours.clear();
  lists_.areas.clear();
  for (auto& [tag, list] : lists_.tagged) list.all.clear();
  // Objects side by side often carry the same tag (a colour's pins, the squares): the entry
  // found last is tried first.
  const std::string* last_tag = nullptr;
  Tagged* last_list = nullptr;
  for (const auto& r : roots_) {
    lists_.roots.push_back(r.get());
    walk(*r, [&](GameObject& o) {
      if (!o.tag().empty()) {
        if (!last_tag || *last_tag != o.tag()) {
          auto it = lists_.tagged.find(o.tag());
          if (it == lists_.tagged.end()) it = lists_.tagged.emplace(o.tag(), Tagged{}).first;
          last_tag = &it->first;
          last_list = &it->second;
        }
        last_list->all.push_back(&o);
      }
      // Most of the cost is in scanning components, so objects with neither kind that is listed
      // here are left early.
      if (!o.has(Component::Kind::Behaviour) && !o.has(Component::Kind::Area)) return;
      for (const auto& c : o.components()) {
        if (c->kind() == Component::Kind::Behaviour)
          lists_.behaviours.push_back(static_cast<Behaviour*>(c.get()));
        else if (c->kind() == Component::Kind::Area)
          lists_.areas.push_back(static_cast<Area*>(c.get()));
      }
    });
  }
}

void App::refresh_callers() const {
  refresh_lists();
  if (lists_.callers_version == lists_.version && lists_.callers_moved == callers_moved_) return;
  lists_.callers_version = lists_.version;
  lists_.callers_moved = callers_moved_;
  // Lets the frame tell that these lists were rebuilt and its own copies are out of date, without
  // comparing their contents.
  ++lists_.callers_taken;
  lists_.updating.clear();
  lists_.stepping.clear();
  lists_.unstarted.clear();
  for (Behaviour* b : lists_.behaviours) {
    // Resting affects update() only: a resting behaviour stays in `stepping` and still gets its
    // fixed_update().
    if (!b->plain_update_ && !b->resting_) lists_.updating.push_back(b);
    if (!b->plain_fixed_update_) lists_.stepping.push_back(b);
    if (!b->started_) lists_.unstarted.push_back(b);
  }
}

const std::vector<GameObject*>& App::roots() const {
  refresh_lists();
  return lists_.roots;
}

GameObject* App::find(std::string_view name) const {
  GameObject* found = nullptr;
  for (const auto& r : roots_) {
    walk_shown(*r, [&](GameObject& o) {
      // The walk can't be stopped part-way, so the test on `found` keeps the first match in
      // hierarchy order. Later roots are not searched once one has matched.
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

App::Tagged* App::tagged(std::string_view tag) const {
  refresh_lists();
  for (const TagLookup& l : tag_lookups_)
    if (l.tag && *l.tag == tag) return l.list;
  auto it = lists_.tagged.find(tag);
  if (it == lists_.tagged.end()) return nullptr;
  // The slots are overwritten in turn, 0, 1, 2, 3 and then 0 again, so a fifth tag replaces the
  // one stored first. A tag that has no entry is not remembered and is searched for again next
  // time.
  tag_lookups_[next_tag_lookup_] = {&it->first, &it->second};
  next_tag_lookup_ = static_cast<std::uint8_t>((next_tag_lookup_ + 1) % tag_lookups_.size());
  return &it->second;
}

GameObject* App::find_with_tag(std::string_view tag) const {
  if (const Tagged* t = tagged(tag))
    for (GameObject* o : t->all)
      if (o->active_in_hierarchy()) return o;
  return nullptr;
}

std::span<GameObject* const> App::find_all_with_tag(std::string_view tag) const {
  Tagged* t = tagged(tag);
  if (!t) return {};
  // Two versions are needed because hiding an object moves only shown_version_: `all` is still
  // right then, while `shown` must be filtered again.
  if (t->shown_for_tree != tree_version_ || t->shown_for_shown != shown_version_) {
    t->shown.clear();
    for (GameObject* o : t->all)
      if (o->active_in_hierarchy()) t->shown.push_back(o);
    t->shown_for_tree = tree_version_;
    t->shown_for_shown = shown_version_;
  }
  return t->shown;
}

const std::vector<Behaviour*>& App::behaviours() const {
  refresh_lists();
  return lists_.behaviours;
}

// --- screens

bool App::load_screen(const std::string& name) {
  if (!ScreenRegistry::find(name)) {
    std::fprintf(stderr, "pawnrise: screen \"%s\" is not part of this build; staying on \"%s\"\n",
                 name.c_str(), screen_.c_str());
    device_->debug_log("screen \"" + name + "\" is not part of this build");
    return false;
  }
  // A later request in the same frame overwrites this one, so only the last screen asked for gets
  // built. An unknown name returns above and leaves an earlier request standing.
  pending_screen_ = name;
  return true;
}

bool App::load_screen_now(const std::string& name) {
  check(in_frame_ == 0 && !building_,
        "screen \"" + name +
            "\" was asked to load at once inside a frame or a screen build, where the objects "
            "it would destroy are in use; load_screen() changes screens at the frame's end");
  if (!load_screen(name)) return false;
  apply_screen_change();
  return true;
}

void App::apply_screen_change() {
  if (pending_screen_.empty()) return;
  // Cleared before anything runs, so a screen requested by the callbacks or the builder below is
  // kept for the next change instead of being wiped. The builder is found because load_screen()
  // checked the name and registry entries are never removed.
  const std::string name = std::exchange(pending_screen_, {});
  const ScreenBuilder* builder = ScreenRegistry::find(name);
  // Everything of the old screen goes, except the objects that live across screens.
  std::vector<Handle> old;
  for (const auto& r : roots_)
    if (!r->persistent()) old.push_back(r->handle());
  for (const Handle& h : old)
    if (GameObject* o = h.get()) destroy_now(*o);
  destroy_queue_.clear();
  // Set before the builder runs, so current_screen() already gives the new name during the build.
  screen_ = name;
  building_ = true;
  const std::size_t before = roots_.size();
  (*builder)(*this);
  building_ = false;
  // Activation callbacks may create, reorder or destroy roots, so the new ones are held by handle
  // instead of by index.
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
  // A button counts even when it is not interactable. It then stops the tap in deliver_tap()
  // without clicking, and nothing beneath it is reached.
  if (o.get<Button>()) return true;
  if (const Image* img = o.get<Image>(); img && img->blocks_taps) return true;
  for (const auto& c : o.components())
    if (c->kind() == Component::Kind::Behaviour && static_cast<Behaviour&>(*c).handles_tap())
      return true;
  return false;
}

bool contains(const GameObject& o, float x, float y) {
  const WorldPlacement w = o.world();
  // The position is the centre, and fabs keeps the size positive under a mirrored scale. A width
  // of 100 at scale -2 gives a half-width of 100, so with its centre at x = 50 the object covers
  // -50 to 150, edges included.
  const float hw = std::fabs(o.transform().width * w.sx) / 2;
  const float hh = std::fabs(o.transform().height * w.sy) / 2;
  return std::fabs(x - w.x) <= hw && std::fabs(y - w.y) <= hh;
}

// Later in draw order is on top; nothing below a clip is reached outside it.
void topmost_target(GameObject& o, float x, float y, GameObject*& top) {
  if (!o.active_self()) return;
  const bool inside = contains(o, x, y);
  if (!o.pending_destroy() && inside && is_tap_target(o)) top = &o;
  // Children may extend beyond a parent that does not clip, so missing the parent alone does not
  // end the search.
  if (!inside && o.get<ClipRect>()) return;
  for (const auto& c : o.children()) topmost_target(*c, x, y, top);
}
}  // namespace

GameObject* App::target_at(float x, float y) const {
  GameObject* top = nullptr;
  for (const auto& r : roots_) topmost_target(*r, x, y, top);
  return top;
}

void App::deliver_tap(GameObject& target) {
  // Checked at delivery because an earlier tap in the same frame may have hidden or destroyed the
  // target.
  if (!target.active_in_hierarchy() || target.pending_destroy()) return;
  if (Button* button = target.get<Button>()) {
    if (button->interactable) button->click();
    return;
  }
  for (const auto& c : target.components()) {
    if (c->kind() != Component::Kind::Behaviour) continue;
    auto& b = static_cast<Behaviour&>(*c);
    // The first enabled handler takes the tap and the loop ends there, so it never goes on through
    // a component list that on_tap() may have changed.
    if (b.handles_tap() && b.enabled()) {
      b.on_tap();
      return;
    }
  }
}

// --- the frame

void App::run_fixed_steps() {
  // Fixed steps follow game time: none while it is paused, several after a long frame.
  while (clock_.fixed_game + Clock::kFixedStep <= clock_.game + 1e-9) {
    // Moves by whole steps, so a remainder carries over: with 2.5 steps due, two run now and the
    // half waits. The tiny tolerance in the test keeps rounding error from delaying a step that is
    // due.
    clock_.fixed_game += Clock::kFixedStep;
    clock_.in_fixed_step = true;
    // Those whose plain fixed_update was reached are left out: it would do nothing again.
    refresh_callers();
    if (step_list_taken_ != lists_.callers_taken) {
      step_list_ = lists_.stepping;
      step_list_taken_ = lists_.callers_taken;
    }
    // The conditions are read again for each behaviour, since a fixed_update() earlier in the loop
    // may have disabled, hidden or destroyed a later one.
    for (Behaviour* b : step_list_)
      if (!b->plain_fixed_update_ && b->enabled() && b->shown_ &&
          b->object().active_in_hierarchy() && !b->object().pending_destroy())
        b->fixed_update();
    // The steps just run may have changed the tree, so the overlap system must get the current
    // areas before it steps.
    refresh_lists();
    if (overlap_version_ != lists_.version) {
      overlaps_.set_areas(lists_.areas);
      overlap_version_ = lists_.version;
    }
    overlaps_.step();
    clock_.in_fixed_step = false;
  }
}

void App::frame(double real_seconds) {
  struct InFrame {
    int& depth;
    explicit InFrame(int& d) : depth(d) { ++depth; }
    ~InFrame() { --depth; }
    InFrame(const InFrame&) = delete;
    InFrame& operator=(const InFrame&) = delete;
  };
  // The frame's writes reach the disk together as it ends: a kill part-way loses that frame,
  // and the store stays as the frame before left it.
  struct HeldWrites {
    // Null in a frame run from inside another one, so only the outermost frame holds and commits
    // writes. This guard is declared before in_frame and therefore ends last, after the destroys
    // and the screen change.
    PrefStore* store;
    explicit HeldWrites(PrefStore* s) : store(s) {
      if (store) store->hold_writes();
    }
    ~HeldWrites() {
      if (store) store->commit_held();
    }
    HeldWrites(const HeldWrites&) = delete;
    HeldWrites& operator=(const HeldWrites&) = delete;
  } held(in_frame_ == 0 ? prefs_.get() : nullptr);
  // Kept by an object so that an exception from a callback still lowers the depth. Otherwise
  // load_screen_now() would refuse every later call.
  std::optional<InFrame> in_frame(std::in_place, in_frame_);
  // A 2-second stall counts as 0.25 and a negative time as 0. At a scale of 0.5, that stalled
  // frame adds 0.25 to real time and 0.125 to game time.
  const double dt = std::clamp(real_seconds, 0.0, kLongestFrame);
  ++clock_.frame;
  clock_.delta_real = dt;
  clock_.delta_game = dt * clock_.scale;
  clock_.real += dt;
  clock_.game += clock_.delta_game;
  device_->tick(dt);

  run_fixed_steps();

  // Fixed steps have already run, so back_pressed() is still false in them. Several presses
  // between two frames count as one.
  back_this_frame_ = std::exchange(back_queued_, false);
  // Taps queued by what a tap does wait for the next frame.
  ReusedBuffer<TapRequest> taps(delivering_);
  taps.list.swap(taps_);
  for (const TapRequest& t : taps.list) {
    if (t.target) {
      deliver_tap(*t.target);
    } else if (GameObject* hit = target_at(t.x, t.y)) {
      deliver_tap(*hit);
    }
  }
  deliver_network();

  auto live = [](Behaviour* b) {
    return b->enabled() && b->shown_ && b->object().active_in_hierarchy() &&
           !b->object().pending_destroy();
  };
  // Both lists as the frame found the tree, before any on_start may change it: the behaviours
  // not started yet, and those to update, leaving out the ones whose plain update was reached
  // (it would do nothing again).
  refresh_callers();
  // A copy, so a behaviour created by an on_start() below is not started in this pass and waits
  // for the next frame.
  start_list_ = lists_.unstarted;
  if (update_list_taken_ != lists_.callers_taken) {
    update_list_ = lists_.updating;
    update_list_taken_ = lists_.callers_taken;
  }
  for (Behaviour* b : start_list_)
    if (!b->started_ && live(b)) {
      b->started_ = true;
      b->on_start();
    }
  // Lists taken afresh since (the tree changed) hold only what was not started then.
  if (lists_.version == tree_version_)
    std::erase_if(lists_.unstarted, [](const Behaviour* b) { return b->started_; });
  // started_ is tested because a behaviour passed over above, for example while hidden, may have
  // become live through another's on_start(). It must not update before its own start.
  for (Behaviour* b : update_list_)
    if (b->started_ && !b->plain_update_ && !b->resting_ && live(b)) b->update();

  scheduler_.run_due();
  raise_panels();
  if (on_draw) on_draw();
  scheduler_.run_end_of_frame();

  in_frame.reset();
  apply_destroys();
  apply_screen_change();
  back_this_frame_ = false;
}

void App::listen(Transport& transport, std::function<void(NetEvent&)> receive) {
  // Retires an earlier entry for this transport, so it is never polled for two receivers.
  forget(transport);
  listeners_.push_back({&transport, std::move(receive)});
}

void App::forget(Transport& transport) {
  // Only marks the entry, because deliver_network() may be walking the list by index. That
  // function removes marked entries when its walk is done.
  for (auto& l : listeners_)
    if (l.transport == &transport) l.transport = nullptr;
}

void App::deliver_network() {
  // A receiver may start or stop listening while it handles what came in: the list is walked
  // by index and a forgotten entry is swept afterwards.
  for (std::size_t i = 0; i < listeners_.size(); ++i) {
    if (!listeners_[i].transport) continue;
    network_inbox_.clear();
    listeners_[i].transport->poll(network_inbox_);
    // Taken out of the shared inbox so that a receiver which runs a nested frame can't overwrite
    // the batch being read.
    std::vector<NetEvent> events = std::move(network_inbox_);
    // A copy: listening anew may move the list while this receiver runs.
    const std::function<void(NetEvent&)> receive = listeners_[i].receive;
    for (NetEvent& e : events) {
      // Forgetting the transport or listening to it anew clears this entry, and the rest of the
      // batch is then dropped.
      if (!listeners_[i].transport) break;
      receive(e);
    }
    // Hands the buffer back so that its capacity is reused by the next poll.
    network_inbox_ = std::move(events);
  }
  std::erase_if(listeners_, [](const Listener& l) { return !l.transport; });
}

void App::run_for(double seconds, int fps) {
  // Rounded to the nearest whole frame: 0.01 seconds at 60 fps is 0.6 and runs one, while 0.005 is
  // 0.3 and runs none. Below 4 fps each frame exceeds the 0.25 limit in frame(), so the clocks
  // advance by less than `seconds`.
  const long frames = std::lround(seconds * fps);
  for (long i = 0; i < frames; ++i) frame(1.0 / fps);
}

}  // namespace pawnrise
