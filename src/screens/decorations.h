#pragma once

// Where the screens move: the decorations of effects/ placed on the objects of the splash and the
// main menu, once their builders have laid them out. Nothing here changes what a button does.

namespace pawnrise {
class GameObject;
}

namespace pawnrise::screens {

// The loading ring and its dice, and a die tumbling in the ring's middle.
void decorate_splash(GameObject& canvas);
// The title's colours, the PLAY button's die, the loaders of the covers, the prize wheel's icon,
// the round buttons' pulses and the emblems that pop in on the outside panels.
void decorate_main_menu(GameObject& canvas);

}  // namespace pawnrise::screens
