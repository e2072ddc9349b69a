#pragma once

// The screen "Tournament_Menu" holds one root per bracket size as a child of its canvas, named
// exactly "NumberOfPlayers_4", "NumberOfPlayers_8", "NumberOfPlayers_16", "NumberOfPlayers_32"
// (the values of "NumberOfPlayers_InTournament"). All are hidden as the screen is built;
// `TournamentMode_Controller` shows the chosen one as the screen starts, and its bracket
// controller runs the stage.
//
// The 4- and 8-player roots are built in tournament_menu.cpp. A size built in a file of its own
// adds its root with a registrar at namespace scope of that file:
//
//   const BracketRootRegistrar sixteen(16, [](GameObject& canvas) -> GameObject& {
//     GameObject& root = canvas.add_child("NumberOfPlayers_16");
//     ... slots, names, the bracket controller ...
//     return root;
//   });
//
// The screen hides the returned root and links it to the controller's field of that size. A size
// nobody registers simply has no root: choosing it shows no bracket.

#include <functional>

namespace pawnrise {
class GameObject;
}

namespace pawnrise::screens {

using BracketRootBuilder = std::function<GameObject&(GameObject& canvas)>;

struct BracketRootRegistrar {
  BracketRootRegistrar(int players, BracketRootBuilder builder);
};

// The header the bracket roots share: the title, the city and mode, and the stage being played
// (`stage` such as "Semi-final"). Drawn by every size so the screens look alike.
void bracket_header(GameObject& root, const char* stage);

}  // namespace pawnrise::screens
