#include "script/cli.h"

int main(int argc, char** argv) {
  // The window arrives with the desktop front end; until then the program runs sessions only.
  return pawnrise::run_command_line(argc, argv, pawnrise::FrontEnd{});
}
