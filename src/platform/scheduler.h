#pragma once

#include <coroutine>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/task.h"

namespace pawnrise {

class Behaviour;

// Runs the timed sequences and the delayed calls of every behaviour. Each sequence belongs to
// the behaviour that started it and ends with it. Of two waits that end in the same frame, the
// one that began first resumes first; delayed calls share that order. Once the game has run a
// while its buffers are large enough: starting, waiting and ending allocate nothing but the
// sequence's own frame, which comes from a pool (see task.h).
class Scheduler {
 public:
  explicit Scheduler(const Clock& clock) : clock_(clock) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs the sequence at once up to its first wait. Returns its id (0 if it ended at once).
  std::uint64_t start(Behaviour* owner, Task task);
  void cancel(std::uint64_t id);
  void cancel_owner(const Behaviour* owner);

  // Runs the owner's operation `name` once `delay` seconds of game time have passed (a call "by
  // name after a delay"). `name` must outlive the call: the name in the owner's class_info().
  void invoke(Behaviour* owner, std::string_view name, double delay);
  void cancel_invoke(const Behaviour* owner, std::string_view name);  // empty name: all
  bool is_invoking(const Behaviour* owner, std::string_view name) const;
  void cancel_invokes_of(const Behaviour* owner) { cancel_invoke(owner, ""); }

  // The frame's sequence phase: game-time, real-time and next-frame waits that are due, and
  // delayed calls, in the order they began.
  void run_due();
  // The end-of-frame phase.
  void run_end_of_frame();

  std::size_t running() const { return roots_.size(); }
  std::size_t running_of(const Behaviour* owner) const;
  // The owners of the sequences still running, for checks that none outlives its object.
  std::vector<const Behaviour*> owners() const;

  // Called by the awaitables through suspend_on().
  void suspend(std::coroutine_handle<> h, WaitKind kind, double seconds);

 private:
  struct Root {
    std::uint64_t id;
    Behaviour* owner;
    Task task;
    bool running = false;
    bool cancelled = false;
  };
  struct Entry {
    std::uint64_t seq;
    std::uint64_t root;  // 0 for a delayed call
    std::coroutine_handle<> handle;
    WaitKind kind;
    double due;                  // on the clock the kind names
    long frame;                  // frame in which the wait began
    Behaviour* owner = nullptr;  // delayed calls
    std::string_view name;
    bool dead = false;
  };
  // A due entry: its seq, and where it stood when the phase began (entries are only appended
  // while a phase runs, so the place holds unless a nested phase removed dead entries).
  struct Due {
    std::uint64_t seq;
    std::size_t at;
  };
  bool is_due(const Entry& e, bool end_of_frame) const;
  void run_phase(bool end_of_frame);
  void resume(std::uint64_t root, std::coroutine_handle<> h);
  void finish_if_done(std::uint64_t root);
  void destroy_root(std::uint64_t root);
  Root* find_root(std::uint64_t id);
  const Root* find_root(std::uint64_t id) const;

  const Clock& clock_;
  std::vector<Root> roots_;  // in the order they started, which is the order of their ids
  std::vector<Entry> entries_;
  // Reused from call to call; a nested call finds them taken and uses its own.
  std::vector<Due> due_;
  std::vector<std::uint64_t> cancelling_;
  std::uint64_t next_seq_ = 1;
  std::uint64_t next_root_ = 1;
  std::uint64_t current_root_ = 0;
};

}  // namespace pawnrise
