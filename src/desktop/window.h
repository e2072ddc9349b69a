#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct SDL_Window;

namespace pawnrise {
class App;
}

namespace pawnrise::desktop {

// Opens the game window and plays until it is closed. Returns the exit code: 1 with one line on
// standard error when there is no display or the data folder cannot be used.
int play(const std::optional<std::filesystem::path>& data_dir);

// Brings the window up from the taskbar and above the others, as an activated notification does.
void bring_to_front(SDL_Window* window);

// The first screen of a run: "Splash" when it exists, else the first screen built. Empty when
// no screen is registered.
std::string first_screen();

// The line printed when no display can be opened.
std::string no_display_message(const std::string& reason);

// Whether a failure to start (a second copy, a store that cannot be opened or written, a full
// disk) is also shown in SDL's message box, beside its line on standard error: only on a video
// driver that shows windows, and never when the run opted out ($PAWNRISE_NO_MESSAGE_BOX or $CI
// set), so tests and CI never wait for a click.
bool start_failure_box_wanted(std::string_view video_driver, bool opted_out);

}  // namespace pawnrise::desktop
