/*
 * Resets, saves and restores the registered values through the function pointers each entry
 * carries. A Set pairs values with entries by position, which holds because entries are only ever
 * appended.
 */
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

ClassWideValues::Set ClassWideValues::Set::take() {
  Set s;
  s.values_.reserve(entries().size());
  for (const Entry& e : entries()) s.values_.push_back(e.save(e.value));
  return s;
}

void ClassWideValues::Set::put() const {
  const std::vector<Entry>& all = entries();
  // Entries added after take() keep their present value.
  for (std::size_t i = 0; i < all.size() && i < values_.size(); ++i)
    all[i].load(all[i].value, values_[i]);
}

}  // namespace pawnrise
