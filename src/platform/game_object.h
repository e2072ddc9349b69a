#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/error.h"

namespace pawnrise {

class App;
class GameObject;
class Behaviour;

// Position, scale and rotation relative to the parent; size for UI parts and tap areas.
// World space is the canvas: 1080 x 1920 pixels, origin at the centre, y pointing up. A board
// root maps its own units to pixels through its scale, so its children live in board units.
struct Transform {
  float x = 0, y = 0, z = 0;
  float sx = 1, sy = 1;
  float rotation = 0;  // degrees about z, counter-clockwise
  float width = 0, height = 0;
};

// Where an object ends up on the canvas once every parent's transform is applied.
struct WorldPlacement {
  float x = 0, y = 0;
  float sx = 1, sy = 1;
  float rotation = 0;
};

class Component {
 public:
  // The kinds the engine walks every frame or step, known without a cast.
  enum class Kind : std::uint8_t { Plain, Behaviour, Area };

  Component() = default;
  virtual ~Component() = default;
  GameObject& object() const { return *object_; }
  Kind kind() const { return kind_; }
  // The few component types a frame asks every object for (a picture, a text, a button...) have
  // a bit each (their kTypeBit), which their constructors set for them and for every type made
  // from them: an object none of whose components has T's bit answers get<T>() at once.
  std::uint8_t type_bits() const { return type_bits_; }

 protected:
  explicit Component(Kind kind) : kind_(kind) {}
  void add_type_bit(std::uint8_t bit) { type_bits_ |= bit; }

 private:
  friend class GameObject;
  GameObject* object_ = nullptr;
  Kind kind_ = Kind::Plain;
  std::uint8_t type_bits_ = 0;
};

// A weak link to an object: empty once the object is destroyed. Controllers keep these instead
// of raw pointers, so a destroyed panel is noticed instead of dereferenced.
class Handle {
 public:
  Handle() = default;
  GameObject* get() const { return cell_ ? *cell_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  GameObject* operator->() const { return &deref(); }
  GameObject& operator*() const { return deref(); }
  bool operator==(const Handle& o) const { return get() == o.get(); }

 private:
  friend class GameObject;
  explicit Handle(std::shared_ptr<GameObject*> cell) : cell_(std::move(cell)) {}
  GameObject& deref() const {
    check(get() != nullptr, "an object link is empty: the object was never set or was destroyed");
    return *get();
  }
  std::shared_ptr<GameObject*> cell_;
};

class GameObject {
 public:
  GameObject(App* app, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  App& app() const { return *app_; }
  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag);
  Handle handle() const { return Handle(self_); }

  // Shown or hidden. Hiding ends the timed sequences of every behaviour that stops being shown.
  bool active_self() const { return active_; }
  bool active_in_hierarchy() const {
    return shown_epoch_ == *epoch_now_ ? shown_ : work_out_shown();
  }
  void set_active(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  WorldPlacement world() const;

  GameObject* parent() const { return parent_; }
  GameObject& add_child(std::string name);
  int child_count() const { return static_cast<int>(children_.size()); }
  GameObject* child(int index) const;
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // Descendant by name, depth first, shown or not.
  GameObject* find_child(std::string_view name) const;
  // Moves this object to the end of its parent's children: drawn last, on top.
  void set_as_last_sibling();
  // Moves this object to just after `sibling` (another child of the same parent).
  void set_after_sibling(const GameObject& sibling);
  int sibling_index() const;

  // Lives across screen loads (roots only).
  bool persistent() const { return persistent_; }
  void set_persistent(bool p) { persistent_ = p; }

  template <class T, class... Args>
  T& add(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* get() const {
    if constexpr (requires { T::kTypeBit; })
      if (!(type_bits_ & T::kTypeBit)) return nullptr;
    const void* type = &typeid(T);
    for (const Lookup& l : lookups_)
      if (l.type == type && (l.found || l.components == components_.size()))
        return static_cast<T*>(l.found);
    T* found = nullptr;
    for (const auto& c : components_)
      if ((found = dynamic_cast<T*>(c.get()))) break;
    remember(type, found);
    return found;
  }
  // Like get(), but a missing component is a fault in the screen data.
  template <class T>
  T& need() const {
    T* t = get<T>();
    check(t != nullptr,
          [this] { return "object '" + name_ + "' lacks a component the game expects on it"; });
    return *t;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Whether any component of this kind is on the object: walks of the tree look through the
  // components of the few objects that have behaviours or areas only.
  bool has(Component::Kind kind) const { return (kinds_ >> static_cast<unsigned>(kind)) & 1u; }

  // For a pass over many objects in which no transform, shown flag or the tree changes (the
  // overlap step placing every area): world(), and whether the object and every parent are
  // shown and none is being destroyed. Each object's answer is kept for the pass, so objects
  // under one parent work the parent out once. `pass` comes from new_pass().
  struct Placement {
    WorldPlacement world;
    bool taking_part = false;
  };
  const Placement& placement_in(std::uint64_t pass) const {
    return placement_pass_ == pass ? placement_ : work_out_placement(pass);
  }
  // The same answer, worked out from the parent's (kept for the pass) but not kept itself: for
  // an object the pass asks about once, such as an area's.
  Placement placement_once_in(std::uint64_t pass) const {
    if (placement_pass_ == pass) return placement_;
    const bool here = active_ && !pending_destroy_;
    if (!parent_)
      return {{transform_.x, transform_.y, transform_.sx, transform_.sy, transform_.rotation},
              here};
    const Placement& p = parent_->placement_in(pass);
    return {placed_under(p.world), here && p.taking_part};
  }
  static std::uint64_t new_pass();

  // Set by App::destroy; the object goes away between frames.
  bool pending_destroy() const { return pending_destroy_; }

 private:
  friend class App;
  void attach(std::unique_ptr<Component> c);
  void hierarchy_changed(bool was_shown);
  WorldPlacement placed_under(const WorldPlacement& p) const {
    // Most parents are not turned: their sums, without the trigonometry, stay in line.
    if (p.rotation != 0) return placed_under_turned(p);
    return {p.x + transform_.x * p.sx, p.y + transform_.y * p.sy, p.sx * transform_.sx,
            p.sy * transform_.sy, p.rotation + transform_.rotation};
  }
  WorldPlacement placed_under_turned(const WorldPlacement& p) const;
  bool work_out_shown() const;
  const Placement& work_out_placement(std::uint64_t pass) const;
  void remember(const void* type, void* found) const;
  std::unique_ptr<GameObject> release_child(GameObject* child);

  // The frame and the overlap step read the first members on every object they visit: they
  // stand together, ahead of those read seldom.
  App* app_;
  const std::uint64_t* epoch_now_;  // the App's shown_epoch()
  GameObject* parent_ = nullptr;
  bool active_ = true;
  // active_in_hierarchy() as last worked out, valid while the App's shown_epoch() is
  // `shown_epoch_`: the frame asks it of every behaviour and area, and it seldom changes.
  mutable bool shown_ = false;
  bool persistent_ = false;
  bool pending_destroy_ = false;
  bool awake_ = false;  // created callbacks have run
  mutable std::uint8_t next_lookup_ = 0;
  std::uint8_t kinds_ = 0;      // a bit for each Component::Kind on the object
  std::uint8_t type_bits_ = 0;  // every component's type_bits()
  mutable std::uint64_t shown_epoch_ = 0;
  Transform transform_;
  mutable std::uint64_t placement_pass_ = 0;
  mutable Placement placement_;
  // Then what walks of the tree read.
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::string tag_;
  // The last few get<T>() answers, by T. An object only gains components (and loses them all
  // as it goes), so a component found stays the first of its type; a miss holds only while no
  // component has been added since.
  struct Lookup {
    const void* type = nullptr;
    void* found = nullptr;
    std::size_t components = 0;
  };
  mutable std::array<Lookup, 8> lookups_{};
  std::string name_;
  std::shared_ptr<GameObject*> self_;
};

// A weak link to an object and one of its components. The component found is remembered: an
// object only ever gains components, and loses them all when it is destroyed, when the link
// reads empty before anything else happens.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(Handle h) : handle_(std::move(h)) {}     // NOLINT: converting on purpose
  Ref(GameObject& o) : handle_(o.handle()) {}  // NOLINT
  GameObject* object() const { return handle_.get(); }
  const Handle& handle() const { return handle_; }
  T* get() const {
    GameObject* o = handle_.get();
    if (!o) return nullptr;
    if (!found_) found_ = o->get<T>();
    return found_;
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &deref(); }
  T& operator*() const { return deref(); }

 private:
  T& deref() const {
    check(handle_.get() != nullptr, "a component link is empty: its object is missing");
    if (T* t = get()) return *t;
    return handle_->need<T>();
  }
  Handle handle_;
  mutable T* found_ = nullptr;
};

template <>
class Ref<GameObject> {
 public:
  Ref() = default;
  Ref(Handle h) : handle_(std::move(h)) {}     // NOLINT
  Ref(GameObject& o) : handle_(o.handle()) {}  // NOLINT
  GameObject* object() const { return handle_.get(); }
  const Handle& handle() const { return handle_; }
  GameObject* get() const { return handle_.get(); }
  explicit operator bool() const { return get() != nullptr; }
  GameObject* operator->() const { return handle_.operator->(); }
  GameObject& operator*() const { return *handle_; }

 private:
  Handle handle_;
};

using ObjRef = Ref<GameObject>;

}  // namespace pawnrise
