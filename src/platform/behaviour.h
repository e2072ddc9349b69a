#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/task.h"

namespace pawnrise {

// A component with the platform's callbacks. The App calls them in this order for an object that
// is shown: created (once), shown; then, before its first frame, started; then every frame
// `update` and on every fixed step `fixed_update` and the overlap callbacks. Hiding the object
// calls `hidden` and ends every timed sequence the behaviour started.
class Behaviour : public Component {
 public:
  Behaviour() : Component(Kind::Behaviour) {}
  ~Behaviour() override = default;

  virtual void on_created() {}
  virtual void on_shown() {}
  virtual void on_hidden() {}
  virtual void on_start() {}
  // The plain forms note that they were reached, so the App stops calling them: most behaviours
  // have nothing to do every frame or step.
  virtual void update();
  virtual void fixed_update();
  virtual void on_overlap_enter(GameObject& /*other*/) {}
  // The plain form notes that it was reached, so the overlap step stops calling it.
  virtual void on_overlap_stay(GameObject& /*other*/) { plain_overlap_stay_ = true; }
  virtual void on_overlap_exit(GameObject& /*other*/) {}
  virtual void on_destroyed() {}

  // Board objects that answer a finger (the die, a pin) say so and handle it here.
  virtual bool handles_tap() const { return false; }
  virtual void on_tap() {}

  // The controller's description (name, fields, operations); plain behaviours have an empty one.
  virtual const ClassInfo& class_info() const;

  // Runs an operation of class_info() by name; false if there is no such operation.
  bool call_op(std::string_view name, const Value& arg = {});

  // Disabled behaviours get no frame or step callbacks; their sequences go on.
  bool enabled() const { return enabled_; }
  void set_enabled(bool e) { enabled_ = e; }
  bool started() const { return started_; }

  App& app() const { return object().app(); }

 protected:
  // Leaves this behaviour out of the frame's updates until wake_updates(), for one that has
  // nothing to do every frame until something happens to it. Woken while the frame's updates
  // run, it is updated from the next frame on.
  void rest_updates();
  void wake_updates();
  // Starts a timed sequence owned by this behaviour; it runs at once up to its first wait.
  std::uint64_t start_sequence(Task task);
  void stop_sequence(std::uint64_t id);
  void stop_all_sequences();
  // Runs the named operation after `delay` seconds of game time.
  void invoke(const std::string& op_name, double delay);
  void cancel_invoke(const std::string& op_name = "");
  bool is_invoking(const std::string& op_name) const;

 private:
  friend class App;
  friend class OverlapSystem;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool shown_ = false;
  bool ended_ = false;  // hidden, sequences ended and destroyed callback run: it is going away
  bool plain_update_ = false;
  bool plain_fixed_update_ = false;
  bool plain_overlap_stay_ = false;
  bool resting_ = false;  // see rest_updates()
};

// Base of every controller the game names: `class Pin : public Controller<Pin>`, with
// `static constexpr const char* kClassName = "Pin";` and `static void describe(Describer<Pin>&)`.
// A controller whose work is shared with others names that shared behaviour as `Base`.
template <class Self, class Base = Behaviour>
class Controller : public Base {
  static_assert(std::is_base_of_v<Behaviour, Base>);

 public:
  using Base::Base;

  const ClassInfo& class_info() const override {
    static const ClassInfo info = [] {
      Describer<Self> d(Self::kClassName);
      Self::describe(d);
      return d.take();
    }();
    return info;
  }
};

}  // namespace pawnrise
