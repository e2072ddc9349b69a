#include "platform/scheduler.h"

#include <algorithm>
#include <cstdio>

#include "platform/behaviour.h"
#include "platform/error.h"
#include "platform/reused_buffer.h"

namespace pawnrise {
namespace {
// The scheduler whose sequence is running, so an awaitable knows where to register.
thread_local Scheduler* g_running = nullptr;

// Clocks are sums of frame lengths; a wait of 1.5 s at 60 frames a second must end on frame 90.
constexpr double kEpsilon = 1e-6;
}  // namespace

void suspend_on(std::coroutine_handle<> h, WaitKind kind, double seconds) {
  check(g_running != nullptr,
        "a timed sequence waited outside the scheduler: start it with start_sequence()");
  g_running->suspend(h, kind, seconds);
}

Scheduler::~Scheduler() {
  if (!roots_.empty())
    std::fprintf(stderr, "pawnrise: %zu timed sequence(s) outlived their owners\n", roots_.size());
  for (Root& root : roots_) root.task = Task();
}

Scheduler::Root* Scheduler::find_root(std::uint64_t id) {
  auto it = std::lower_bound(roots_.begin(), roots_.end(), id,
                             [](const Root& r, std::uint64_t x) { return r.id < x; });
  return it != roots_.end() && it->id == id ? &*it : nullptr;
}
const Scheduler::Root* Scheduler::find_root(std::uint64_t id) const {
  return const_cast<Scheduler*>(this)->find_root(id);
}

std::uint64_t Scheduler::start(Behaviour* owner, Task task) {
  if (!task.valid()) return 0;
  const std::uint64_t id = next_root_++;
  auto h = task.handle();
  roots_.push_back(Root{id, owner, std::move(task)});
  resume(id, h);
  return find_root(id) ? id : 0;
}

void Scheduler::resume(std::uint64_t id, std::coroutine_handle<> h) {
  Scheduler* outer = g_running;
  const std::uint64_t outer_root = current_root_;
  g_running = this;
  current_root_ = id;
  find_root(id)->running = true;
  // The list may grow while the sequence runs (it starts others): no reference is kept across.
  h.resume();
  g_running = outer;
  current_root_ = outer_root;
  Root* root = find_root(id);
  if (!root) return;
  root->running = false;
  if (root->cancelled) {
    destroy_root(id);
    return;
  }
  finish_if_done(id);
}

void Scheduler::finish_if_done(std::uint64_t id) {
  Root* root = find_root(id);
  if (!root || !root->task.done()) return;
  std::exception_ptr error = root->task.handle().promise().error;
  destroy_root(id);
  if (error) std::rethrow_exception(error);
}

void Scheduler::destroy_root(std::uint64_t id) {
  for (auto& e : entries_)
    if (e.root == id) e.dead = true;
  Root* root = find_root(id);
  if (!root) return;
  // The frame goes once the list is whole again: what its end runs may start or end sequences.
  Task ending = std::move(root->task);
  roots_.erase(roots_.begin() + (root - roots_.data()));
}

void Scheduler::cancel(std::uint64_t id) {
  Root* root = find_root(id);
  if (!root) return;
  // A sequence that ends itself (hides its own object) is torn down once it has suspended.
  if (root->running) {
    root->cancelled = true;
    return;
  }
  destroy_root(id);
}

void Scheduler::cancel_owner(const Behaviour* owner) {
  ReusedBuffer<std::uint64_t> ids(cancelling_);
  for (const Root& root : roots_)
    if (root.owner == owner) ids.list.push_back(root.id);
  for (auto id : ids.list) cancel(id);
}

std::size_t Scheduler::running_of(const Behaviour* owner) const {
  return static_cast<std::size_t>(
      std::count_if(roots_.begin(), roots_.end(),
                    [owner](const Root& r) { return r.owner == owner && !r.cancelled; }));
}

std::vector<const Behaviour*> Scheduler::owners() const {
  std::vector<const Behaviour*> out;
  for (const Root& root : roots_)
    if (!root.cancelled) out.push_back(root.owner);
  return out;
}

void Scheduler::suspend(std::coroutine_handle<> h, WaitKind kind, double seconds) {
  check(current_root_ != 0, "a timed sequence waited outside the scheduler");
  double due = 0;
  if (kind == WaitKind::GameTime) due = clock_.game + seconds;
  if (kind == WaitKind::RealTime) due = clock_.real + seconds;
  entries_.push_back(Entry{next_seq_++, current_root_, h, kind, due, clock_.frame});
}

void Scheduler::invoke(Behaviour* owner, std::string_view name, double delay) {
  Entry e{next_seq_++, 0, {}, WaitKind::GameTime, clock_.game + delay, clock_.frame};
  e.owner = owner;
  e.name = name;
  entries_.push_back(e);
}

void Scheduler::cancel_invoke(const Behaviour* owner, std::string_view name) {
  for (auto& e : entries_)
    if (!e.dead && e.root == 0 && e.owner == owner && (name.empty() || e.name == name))
      e.dead = true;
}

bool Scheduler::is_invoking(const Behaviour* owner, std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return !e.dead && e.root == 0 && e.owner == owner && e.name == name;
  });
}

bool Scheduler::is_due(const Entry& e, bool end_of_frame) const {
  if (e.dead) return false;
  if (end_of_frame) return e.kind == WaitKind::EndOfFrame;
  if (e.kind == WaitKind::EndOfFrame) return false;
  // A wait never ends in the frame it began, however short it is.
  if (e.frame >= clock_.frame) return false;
  switch (e.kind) {
    case WaitKind::GameTime:
      return clock_.game + kEpsilon >= e.due;
    case WaitKind::RealTime:
      return clock_.real + kEpsilon >= e.due;
    default:
      return true;
  }
}

void Scheduler::run_due() {
  run_phase(false);
}
void Scheduler::run_end_of_frame() {
  run_phase(true);
}

void Scheduler::run_phase(bool end_of_frame) {
  // Entries are appended in the order their waits began, so the vector is already in seq order.
  // Waits begun while this phase runs are not due in it (see is_due), so a snapshot is enough.
  ReusedBuffer<Due> due(due_);
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (is_due(entries_[i], end_of_frame)) due.list.push_back({entries_[i].seq, i});
  for (const Due& d : due.list) {
    auto it = d.at < entries_.size() && entries_[d.at].seq == d.seq
                  ? entries_.begin() + static_cast<std::ptrdiff_t>(d.at)
                  : std::find_if(entries_.begin(), entries_.end(),
                                 [&d](const Entry& e) { return e.seq == d.seq; });
    if (it == entries_.end() || it->dead) continue;
    it->dead = true;
    if (it->root == 0) {
      Behaviour* owner = it->owner;
      const std::string_view name = it->name;
      owner->call_op(name);
    } else {
      const std::uint64_t root = it->root;
      const auto h = it->handle;
      if (find_root(root)) resume(root, h);
    }
  }
  std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

}  // namespace pawnrise
