#pragma once

#include <string>
#include <vector>

namespace pawnrise {

// The IPv4 addresses this computer has on its networks (not the loopback), as a friend on the
// same network would type them. Read from the system's interface list; nothing is sent.
std::vector<std::string> local_addresses();

}  // namespace pawnrise
