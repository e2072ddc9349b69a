#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pawnrise {

// What the program can do besides headless sessions; the desktop fills these in.
struct FrontEnd {
  // Opens the game window. Returns the exit code.
  std::function<int(const std::optional<std::filesystem::path>& data_dir)> play;
  // `pawnrise shot --script FILE --out PNG [--size WxH]`. Gets the words after "shot".
  std::function<int(const std::vector<std::string>& args,
                    const std::optional<std::filesystem::path>& data_dir)>
      shot;
  // Extra lines for --help.
  std::string help;
};

// The whole command line: `pawnrise [--data-dir DIR] [script FILE...|-] [shot ...]`, --help,
// --version. Returns the exit code.
int run_command_line(int argc, char** argv, const FrontEnd& front_end);

// Opens a script file for reading. A folder, or a path that cannot be opened, leaves `in` closed
// (a folder opens as an empty stream on Linux, which would run as a script that holds nothing).
bool open_script(const std::string& path, std::ifstream& in);

// `pawnrise script FILE...` (or `-`): runs the files as one session.
int run_scripts(std::vector<std::string> files,
                const std::optional<std::filesystem::path>& data_dir);

}  // namespace pawnrise
