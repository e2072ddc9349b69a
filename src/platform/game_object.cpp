/*
 * Keeps the tree of objects: a parent owns its children and components, and each object works out
 * its place and visibility from its parents. Answers asked for often are kept in mutable members
 * with a stamp that tells when they are stale: the App's epoch for visibility, a pass number for
 * placement, the component count for a failed lookup. Edits to the tree therefore go through the
 * methods here, which report them to the App after making them.
 */
#include "platform/game_object.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "platform/app.h"

namespace pawnrise {

GameObject::GameObject(App* app, std::string name)
    : app_(app),
      epoch_now_(&app->shown_epoch()),
      name_(std::move(name)),
      self_(std::make_shared<GameObject*>(this)) {}

// The shared cell is emptied first, so every handle already reads null while the children and
// components are being torn down.
GameObject::~GameObject() {
  *self_ = nullptr;
  // Children first, so a child's behaviour never outlives the parent it may point at.
  children_.clear();
  components_.clear();
}

bool GameObject::work_out_shown() const {
  // The parent's answer is kept too, so the siblings under it ask no further up.
  shown_ = active_ && (!parent_ || parent_->active_in_hierarchy());
  shown_epoch_ = *epoch_now_;
  return shown_;
}

void GameObject::set_active(bool active) {
  if (active == active_) return;
  // This call leaves its answer kept under the present epoch, so asking again below would only
  // repeat it unless the epoch moves in between. own_flag_changed() must stay between the two.
  // Under a hidden parent both answers are false and no change is passed on.
  const bool was_shown = active_in_hierarchy();
  active_ = active;
  app_->own_flag_changed();
  if (active_in_hierarchy() != was_shown) hierarchy_changed(was_shown);
}

void GameObject::hierarchy_changed(bool was_shown) {
  app_->visibility_changed(*this, !was_shown);
}

// The offset is scaled, then turned, then moved: under a parent at (100, 0) with scale 2 and a
// turn of 90 degrees, a child at (10, 0) lands at (100, 20).
WorldPlacement GameObject::placed_under_turned(const WorldPlacement& p) const {
  const float lx = transform_.x * p.sx, ly = transform_.y * p.sy;
  const float rad = p.rotation * std::numbers::pi_v<float> / 180.0f;
  WorldPlacement w;
  w.x = p.x + lx * std::cos(rad) - ly * std::sin(rad);
  w.y = p.y + lx * std::sin(rad) + ly * std::cos(rad);
  w.sx = p.sx * transform_.sx;
  w.sy = p.sy * transform_.sy;
  w.rotation = p.rotation + transform_.rotation;
  return w;
}

WorldPlacement GameObject::world() const {
  // Down from the root, the parents gathered on the way up first (few trees are deeper).
  constexpr int kGathered = 16;
  const GameObject* chain[kGathered];
  int n = 0;
  const GameObject* top = this;
  // Stops at the root or after 16 steps. In a deeper tree `top` still has a parent then, and its
  // own world() call gathers the next stretch.
  while (top->parent_ && n < kGathered) {
    chain[n++] = top;
    top = top->parent_;
  }
  WorldPlacement w = top->parent_
                         ? top->world()
                         : WorldPlacement{top->transform_.x, top->transform_.y, top->transform_.sx,
                                          top->transform_.sy, top->transform_.rotation};
  while (n > 0) w = chain[--n]->placed_under(w);
  return w;
}

const GameObject::Placement& GameObject::work_out_placement(std::uint64_t pass) const {
  const bool here = active_ && !pending_destroy_;
  if (!parent_) {
    placement_ = {{transform_.x, transform_.y, transform_.sx, transform_.sy, transform_.rotation},
                  here};
  } else {
    const Placement& p = parent_->placement_in(pass);
    placement_ = {placed_under(p.world), here && p.taking_part};
  }
  placement_pass_ = pass;
  return placement_;
}

std::uint64_t GameObject::new_pass() {
  // No two passes anywhere in the process share a number, even of games on other threads or of
  // one game moved between threads: each thread counts in a range of its own (2^40 passes each),
  // without the cost of a shared atomic count on every step.
  static std::atomic<std::uint64_t> threads{0};
  // The first thread starts from 2^40, so no pass is numbered 0, the stamp of an object not yet
  // placed.
  thread_local std::uint64_t next = (threads.fetch_add(1) + 1) << 40;
  return ++next;
}

// The slots are reused in a ring, so a ninth answer overwrites the oldest. The component count
// lets get() drop a remembered miss once something has been added.
void GameObject::remember(const void* type, void* found) const {
  lookups_[next_lookup_] = {type, found, components_.size()};
  next_lookup_ = static_cast<std::uint8_t>((next_lookup_ + 1) % lookups_.size());
}

void GameObject::set_tag(std::string tag) {
  tag_ = std::move(tag);
  app_->tree_changed();
}

GameObject& GameObject::add_child(std::string name) {
  auto child = std::make_unique<GameObject>(app_, std::move(name));
  child->parent_ = this;
  GameObject& ref = *child;
  children_.push_back(std::move(child));
  app_->tree_changed();
  return ref;
}

GameObject* GameObject::child(int index) const {
  if (index < 0 || index >= child_count()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

// A child's whole subtree is searched before its next sibling, so a deep match under the first
// child wins over a direct second child.
GameObject* GameObject::find_child(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (GameObject* found = c->find_child(name)) return found;
  }
  return nullptr;
}

void GameObject::set_as_last_sibling() {
  if (!parent_) {
    app_->move_root_last(*this);
    return;
  }
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const auto& c) { return c.get() == this; });
  std::rotate(it, it + 1, siblings.end());
  app_->tree_changed();
}

void GameObject::set_after_sibling(const GameObject& sibling) {
  if (!parent_ || sibling.parent_ != parent_ || &sibling == this) return;
  auto& siblings = parent_->children_;
  auto at = [&](const GameObject* o) {
    return std::find_if(siblings.begin(), siblings.end(),
                        [o](const auto& c) { return c.get() == o; });
  };
  auto self = at(this), after = at(&sibling);
  // With a, b, c, d: moving a after c gives b, c, a, d, and moving d after a gives a, d, b, c. An
  // object already in place returns without reporting a change.
  if (self < after)
    std::rotate(self, self + 1, after + 1);
  else if (self > after + 1)
    std::rotate(after + 1, self, self + 1);
  else
    return;
  app_->tree_changed();
}

int GameObject::sibling_index() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  // Both masks must take in the new component before anyone looks it up: get() answers null at
  // once when a type's bit is missing. Kind::Area, value 2, sets bit 4.
  kinds_ |= static_cast<std::uint8_t>(1u << static_cast<unsigned>(c->kind()));
  type_bits_ |= c->type_bits();
  Component* raw = c.get();
  components_.push_back(std::move(c));
  app_->tree_changed();
  app_->component_added(*raw);
}

std::unique_ptr<GameObject> GameObject::release_child(GameObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  // Taken out before the erase, which would otherwise destroy the child with everything under it;
  // the caller now owns it.
  std::unique_ptr<GameObject> owned = std::move(*it);
  children_.erase(it);
  app_->tree_changed();
  return owned;
}

}  // namespace pawnrise
