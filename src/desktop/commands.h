#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pawnrise::desktop {

// `pawnrise shot --script FILE --out PNG [--size WxH]`: runs the script headless and saves the
// last frame. Exit 0 when the picture is written; the script's own code when it fails; 2 for
// bad arguments; 1 when the picture cannot be made or written.
int shot_command(const std::vector<std::string>& args,
                 const std::optional<std::filesystem::path>& data_dir);

// `pawnrise assets [--check] [--sheet PNG]`: every picture and sound name the game's screens
// ask for, with whether a painter or a synthesized clip answers it. With --check, exit 1 if any
// name has none; --sheet paints every picture into one contact sheet.
int assets_command(const std::vector<std::string>& args);

// The lines of `pawnrise --help` for these commands.
std::string desktop_help();

}  // namespace pawnrise::desktop
