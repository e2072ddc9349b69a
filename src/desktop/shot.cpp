#include <filesystem>
#include <fstream>
#include <iostream>

#include "desktop/commands.h"
#include "desktop/headless.h"
#include "desktop/renderer.h"
#include "platform/app.h"
#include "script/cli.h"
#include "script/session.h"

namespace pawnrise::desktop {

int shot_command(const std::vector<std::string>& args,
                 const std::optional<std::filesystem::path>& data_dir) {
  std::string script, out;
  std::pair<int, int> size{1080, 1920};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool has_value = i + 1 < args.size();
    if (a == "--script" && has_value) {
      script = args[++i];
    } else if (a == "--out" && has_value) {
      out = args[++i];
    } else if (a == "--size" && has_value) {
      auto s = parse_size(args[++i]);
      if (!s) {
        std::cerr << "pawnrise shot: --size wants WxH, each side 16 to 8192 pixels\n";
        return 2;
      }
      size = *s;
    } else {
      std::cerr << "pawnrise shot: unexpected '" << a << "'\n";
      return 2;
    }
  }
  if (script.empty() || out.empty()) {
    std::cerr << "pawnrise shot: usage: pawnrise shot --script FILE --out PNG [--size WxH]\n";
    return 2;
  }
  // The picture replaces a file of that name, never a device, a pipe or a folder.
  std::error_code ec;
  const auto kind = std::filesystem::symlink_status(out, ec).type();
  if (!ec && kind != std::filesystem::file_type::regular &&
      kind != std::filesystem::file_type::not_found) {
    std::cerr << "pawnrise shot: will not write over " << out << ": not a regular file\n";
    return 2;
  }
  std::ifstream in;
  if (!open_script(script, in)) {
    std::cerr << "pawnrise shot: cannot read " << script << "\n";
    return 2;
  }
  ScriptSession session({data_dir});
  ScriptSession::Result r = session.run(in, std::cout, script, false);
  std::cout.flush();
  if (r != ScriptSession::kOk) return r;

  std::string error;
  auto window = HeadlessWindow::open(size.first, size.second, error);
  if (!window) {
    std::cerr << "pawnrise shot: cannot draw offscreen: " << error << "\n";
    return 1;
  }
  Renderer renderer(window->renderer());
  // Notifications that came due show as they would on arriving.
  Tray tray;
  tray.update(session.app().device(), session.app().time().real);
  renderer.set_tray(&tray);
  // A finger the script left down shows as it would on the phone: its button pressed, its
  // field focused.
  renderer.set_pointer(&session.pointer());
  renderer.set_focus(&session.focus());
  // The last frame as the script left it; drawing changes nothing in the game.
  renderer.draw(session.app());
  Picture picture = window->read_pixels();
  if (!write_png(out, picture, PngCompression::Fast)) {
    std::cerr << "pawnrise shot: cannot write " << out << "\n";
    return 1;
  }
  return 0;
}

}  // namespace pawnrise::desktop
