#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace pawnrise {

// Coroutine frames of timed sequences come from per-thread lists of blocks of a few sizes: a
// match starts sequences on every move, and the blocks of ended ones serve the next.
void* sequence_frame_new(std::size_t size);
void sequence_frame_delete(void* frame, std::size_t size) noexcept;

// A timed sequence: a coroutine that waits on the clocks between its steps. Move-only; the Task
// owns its coroutine frame. A behaviour starts one with start_sequence(), which hands ownership to
// the scheduler; a Task awaited inside another runs as a sub-sequence of it.
class [[nodiscard]] Task {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    static void* operator new(std::size_t size) { return sequence_frame_new(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
      sequence_frame_delete(frame, size);
    }

    Task get_return_object() {
      return Task(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
      struct Resume {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
          auto next = h.promise().continuation;
          return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
      };
      return Resume{};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { reset(); }

  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return !h_ || h_.done(); }
  Handle handle() const { return h_; }

  // `co_await sub_sequence()` runs it to its end, then goes on; its exception comes through.
  auto operator co_await() && noexcept {
    struct Awaiter {
      Handle child;
      bool await_ready() noexcept { return !child || child.done(); }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        child.promise().continuation = parent;
        return child;
      }
      void await_resume() {
        if (child && child.promise().error) std::rethrow_exception(child.promise().error);
      }
    };
    return Awaiter{h_};
  }

 private:
  explicit Task(Handle h) : h_(h) {}
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

enum class WaitKind { GameTime, RealTime, NextFrame, EndOfFrame };

// Registers the suspended coroutine with the scheduler that is running it.
void suspend_on(std::coroutine_handle<> h, WaitKind kind, double seconds);

struct WaitAwaiter {
  WaitKind kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const { suspend_on(h, kind, seconds); }
  void await_resume() const noexcept {}
};

// Waits on game time: stands still while the game-time scale is 0.
inline WaitAwaiter wait_game(double seconds) {
  return {WaitKind::GameTime, seconds};
}
// Waits on real time: runs on while the game is paused.
inline WaitAwaiter wait_real(double seconds) {
  return {WaitKind::RealTime, seconds};
}
inline WaitAwaiter next_frame() {
  return {WaitKind::NextFrame, 0};
}
inline WaitAwaiter end_of_frame() {
  return {WaitKind::EndOfFrame, 0};
}

}  // namespace pawnrise
