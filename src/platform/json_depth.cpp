/*
 * Scans the text once without recursion, tracking open brackets and whether the position is inside
 * a string.
 */
#include "platform/json_depth.h"

namespace pawnrise {

bool json_nesting_within(std::string_view text, int limit) {
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\')
        ++i;  // the escaped character cannot end the string
      else if (c == '"')
        in_string = false;
      continue;
    }
    if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // A closer at depth 0 is ignored, so the count cannot go negative and hide later openings.
      --depth;
    }
  }
  return true;
}

}  // namespace pawnrise
