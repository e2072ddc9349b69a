// The `pawnrise` program: the game window, and the headless commands that share its drawing.

#include <cstring>
#include <string>
#include <vector>

#include "script/cli.h"

#ifdef PAWNRISE_HAVE_DESKTOP
#include "desktop/commands.h"
#include "desktop/paint/kit.h"
#include "desktop/window.h"
#endif

int main(int argc, char** argv) {
#ifndef PAWNRISE_HAVE_DESKTOP
  // Built without SDL2 or Cairo: the headless commands only.
  return pawnrise::run_command_line(argc, argv, pawnrise::FrontEnd{});
#else
  // `assets` needs no data folder and no session, so it is answered before the shared parser.
  int code = 0;
  if (argc >= 2 && std::strcmp(argv[1], "assets") == 0) {
    code = pawnrise::desktop::assets_command(std::vector<std::string>(argv + 2, argv + argc));
  } else {
    pawnrise::FrontEnd front_end;
    front_end.play = pawnrise::desktop::play;
    front_end.shot = pawnrise::desktop::shot_command;
    front_end.help = pawnrise::desktop::desktop_help();
    code = pawnrise::run_command_line(argc, argv, front_end);
  }
  pawnrise::paint::release_static_data();
  return code;
#endif
}
