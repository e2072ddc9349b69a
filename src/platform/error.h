#pragma once

#include <concepts>
#include <stdexcept>
#include <string>
#include <utility>

namespace pawnrise {

// A call the engine cannot honour (a missing object a controller relies on, a tree changed while
// it is walked, an unknown operation). Thrown, never swallowed: the message says how to fix it.
class EngineError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

[[noreturn]] inline void fail(const std::string& message) {
  throw EngineError(message);
}

// Checks run on every frame: a fixed message is not copied into a string unless it is thrown,
// and a message that must be put together is given as a function that builds it only then.
inline void check(bool condition, const char* message) {
  if (!condition) fail(message);
}
inline void check(bool condition, const std::string& message) {
  if (!condition) fail(message);
}
template <std::invocable F>
void check(bool condition, F&& message) {
  if (!condition) fail(std::forward<F>(message)());
}

}  // namespace pawnrise
