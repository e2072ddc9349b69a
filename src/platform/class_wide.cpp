#include "platform/class_wide.h"

namespace pawnrise {

// Built on first use: values register during static initialisation, in any order.
std::vector<ClassWideValues::Entry>& ClassWideValues::entries() {
  static std::vector<Entry> all;
  return all;
}

void ClassWideValues::add(Entry e) {
  entries().push_back(e);
}

void ClassWideValues::reset_all() {
  for (const Entry& e : entries()) e.reset(e.value);
}

}  // namespace pawnrise
