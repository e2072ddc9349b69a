#pragma once

#include <optional>
#include <string>

#include "platform/value.h"

namespace pawnrise {

class App;
class Behaviour;
class GameObject;

// What a REF or PATH of a scripted session names: an object, or a plain value of a controller.
struct Resolved {
  GameObject* object = nullptr;
  std::optional<Value> value;
  std::string error;  // set when it does not resolve: says which part failed
};

// `Controller.field.field...`, an object name, a path of names (`Quit_panel/Resume`), each
// optionally followed by `#i` for child i, and `field[i]` for an element of a list field.
Resolved resolve(App& app, const std::string& ref);

// The first behaviour on the loaded screen (or on an object living across screens) whose
// controller class is `class_name`.
Behaviour* find_controller(App& app, const std::string& class_name);

}  // namespace pawnrise
