#pragma once

// A guard for JSON from outside (push messages, social replies, peers' messages). Parsing is
// iterative, but the library's dump and the code that walks a parsed value recurse once per
// level, so a message of a few kilobytes nested thousands deep would overflow the stack. Such
// text is refused before it is parsed.

#include <string_view>

namespace pawnrise {

// Far more than any message of the game nests.
inline constexpr int kMaxJsonDepth = 32;

// Whether no array or object in `text` opens deeper than `limit` levels. Brackets inside
// strings do not count; text that is not JSON at all is left for the parser to refuse.
bool json_nesting_within(std::string_view text, int limit = kMaxJsonDepth);

}  // namespace pawnrise
