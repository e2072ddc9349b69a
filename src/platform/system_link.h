#pragma once

#include <string>
#include <string_view>

namespace pawnrise {

// True for the links the game may hand to the system: web pages (http, https) and mail (mailto).
// Anything else (file:, javascript:, a bare path, an option-like text) could make the system's
// handler open or run something local.
bool is_openable_link(std::string_view url);

// Starts the desktop's link handler (xdg-open) on `url` and returns without waiting for it. The
// URL reaches it as one argument, never through a shell. A link that is not openable is refused
// with a line on stderr. True when the handler was started.
bool open_with_system_handler(const std::string& url);

}  // namespace pawnrise
