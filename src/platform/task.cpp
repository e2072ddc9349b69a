#include "platform/task.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define PAWNRISE_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define PAWNRISE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define PAWNRISE_POISON(p, n) ((void)(p), (void)(n))
#define PAWNRISE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace pawnrise {
namespace {

// Frames are rounded up to a multiple of kGrain; larger ones than the largest class are plain
// allocations. A match's sequences are a few hundred bytes each.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 32;

struct FreeBlock {
  FreeBlock* next;
};

std::size_t class_of(std::size_t size) {
  return (size + kGrain - 1) / kGrain - 1;
}

struct Pool {
  std::array<FreeBlock*, kClasses> free{};
  ~Pool() {
    for (std::size_t c = 0; c < kClasses; ++c)
      while (FreeBlock* b = free[c]) {
        PAWNRISE_UNPOISON(b, (c + 1) * kGrain);
        free[c] = b->next;
        ::operator delete(b, (c + 1) * kGrain);
      }
    gone = true;
  }
  // Frames ended while the thread itself ends (after the pool) go straight back.
  static thread_local bool gone;
};
thread_local bool Pool::gone = false;
thread_local Pool t_pool;

}  // namespace

void* sequence_frame_new(std::size_t size) {
  const std::size_t c = class_of(size);
  if (c >= kClasses) return ::operator new(size);
  if (Pool::gone) return ::operator new((c + 1) * kGrain);
  if (FreeBlock* b = t_pool.free[c]) {
    PAWNRISE_UNPOISON(b, (c + 1) * kGrain);
    t_pool.free[c] = b->next;
    return b;
  }
  return ::operator new((c + 1) * kGrain);
}

void sequence_frame_delete(void* frame, std::size_t size) noexcept {
  const std::size_t c = class_of(size);
  if (c >= kClasses) {
    ::operator delete(frame, size);
    return;
  }
  if (Pool::gone) {
    ::operator delete(frame, (c + 1) * kGrain);
    return;
  }
  auto* b = static_cast<FreeBlock*>(frame);
  b->next = t_pool.free[c];
  t_pool.free[c] = b;
  // A frame used after its sequence ended is still caught by the sanitizer.
  PAWNRISE_POISON(b, (c + 1) * kGrain);
}

}  // namespace pawnrise
