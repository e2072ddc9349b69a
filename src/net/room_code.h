#pragma once

#include <optional>
#include <string>

namespace pawnrise::net {

// A new room code: six letters and digits from the system's secure random source, never from the
// game's seeded one (a seed any script can set would let anyone guess it). 0, O, 1 and I are left
// out, so a code read aloud or copied by hand is never mistaken. None when the system gives no
// random bytes.
std::optional<std::string> new_room_code();

}  // namespace pawnrise::net
