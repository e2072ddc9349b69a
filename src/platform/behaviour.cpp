/*
 * Connects a behaviour to the App's callback lists and scheduler. The plain callbacks and the rest
 * and wake pair set a flag first and then call callers_changed(), while sequences and delayed
 * operations go to the scheduler with this behaviour as their owner.
 */
#include "platform/behaviour.h"

#include "platform/app.h"

namespace pawnrise {

const ClassInfo& Behaviour::class_info() const {
  static const ClassInfo plain{"Behaviour", {}, {}};
  return plain;
}

// An override must not call this form: that would set the flag and mark the override itself as
// having nothing to do each frame.
void Behaviour::update() {
  plain_update_ = true;
  app().callers_changed();
}

void Behaviour::fixed_update() {
  plain_fixed_update_ = true;
  app().callers_changed();
}

void Behaviour::rest_updates() {
  if (resting_) return;
  resting_ = true;
  app().callers_changed();
}

void Behaviour::wake_updates() {
  if (!resting_) return;
  resting_ = false;
  app().callers_changed();
}

bool Behaviour::call_op(std::string_view name, const Value& arg) {
  const OpInfo* op = class_info().op(name);
  if (!op) return false;
  op->call(*this, arg);
  return true;
}

std::uint64_t Behaviour::start_sequence(Task task) {
  // A hidden object runs no sequences, as on the phone; one being destroyed starts none.
  if (ended_ || !object().active_in_hierarchy()) return 0;
  return app().scheduler().start(this, std::move(task));
}

void Behaviour::stop_sequence(std::uint64_t id) {
  app().scheduler().cancel(id);
}
void Behaviour::stop_all_sequences() {
  app().scheduler().cancel_owner(this);
}

void Behaviour::invoke(const std::string& op_name, double delay) {
  const OpInfo* op = class_info().op(op_name);
  // An unknown name is caught here, at the call that gave it, rather than when the delay has run
  // out.
  check(op != nullptr, [&] {
    return class_info().name + " has no operation '" + op_name + "' to call after a delay";
  });
  // The name kept is the description's own, which lives as long as the class.
  app().scheduler().invoke(this, op->name, delay);
}

void Behaviour::cancel_invoke(const std::string& op_name) {
  app().scheduler().cancel_invoke(this, op_name);
}

bool Behaviour::is_invoking(const std::string& op_name) const {
  return app().scheduler().is_invoking(this, op_name);
}

}  // namespace pawnrise
