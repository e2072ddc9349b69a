#pragma once

#include <stdexcept>
#include <string>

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

inline void check(bool condition, const std::string& message) {
  if (!condition) fail(message);
}

}  // namespace pawnrise
