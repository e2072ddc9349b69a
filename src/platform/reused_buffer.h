#pragma once

#include <vector>

namespace pawnrise {

// Lends a kept buffer to one call on the frame path, so the call allocates nothing once the
// buffer has grown to its need. A nested call finds the buffer lent out and grows its own; the
// larger of the two is kept.
template <class T>
class ReusedBuffer {
 public:
  explicit ReusedBuffer(std::vector<T>& home) : home_(home) {
    list.swap(home_);
    list.clear();
  }
  ~ReusedBuffer() {
    list.clear();
    if (list.capacity() > home_.capacity()) list.swap(home_);
  }
  ReusedBuffer(const ReusedBuffer&) = delete;
  ReusedBuffer& operator=(const ReusedBuffer&) = delete;
  std::vector<T> list;

 private:
  std::vector<T>& home_;
};

}  // namespace pawnrise
