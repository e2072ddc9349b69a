/*
 * Follows a written reference through the running game to an object or a plain value. parse cuts
 * the text into steps without looking at the game; resolve then walks them from left to right,
 * standing on an object, on a list that waits for its index, or on a value, which must end the
 * walk. While the walk stands on a controller's own name, `controller` is set and fields are
 * sought in it alone.
 */
#include "script/resolve.h"

#include <cctype>
#include <vector>

#include "platform/app.h"
#include "platform/behaviour.h"

namespace pawnrise {
namespace {

struct Step {
  char how;  // 's' start, '.' field, '/' child by name, '#' child by index, '[' list element
  std::string name;
  int index = 0;
};

// "Board.pins[2]/Icon" gives the steps s Board, . pins, [ 2 and / Icon. An empty name, as in
// "Board..pins" or after a final dot, makes the whole reference unreadable.
std::optional<std::vector<Step>> parse(const std::string& ref) {
  // name ( '.' name | '/' name | '#' digits | '[' digits ']' )*
  std::vector<Step> steps;
  std::size_t i = 0;
  auto is_mark = [](char c) { return c == '.' || c == '/' || c == '#' || c == '[' || c == ']'; };
  auto read_name = [&] {
    const std::size_t from = i;
    while (i < ref.size() && !is_mark(ref[i])) ++i;
    return ref.substr(from, i - from);
  };
  auto read_int = [&]() -> std::optional<int> {
    const std::size_t from = i;
    while (i < ref.size() && std::isdigit(static_cast<unsigned char>(ref[i]))) ++i;
    // At most six digits, so stoi cannot overflow; no sign is read, so an index is never negative.
    if (i == from || i - from > 6) return std::nullopt;
    return std::stoi(ref.substr(from, i - from));
  };
  std::string first = read_name();
  if (first.empty()) return std::nullopt;
  steps.push_back({'s', first});
  while (i < ref.size()) {
    const char c = ref[i++];
    if (c == '.' || c == '/') {
      std::string n = read_name();
      if (n.empty()) return std::nullopt;
      steps.push_back({c, n});
    } else if (c == '#' || c == '[') {
      auto n = read_int();
      if (!n) return std::nullopt;
      // The test also steps over the closing bracket.
      if (c == '[' && (i >= ref.size() || ref[i++] != ']')) return std::nullopt;
      steps.push_back({c, "", *n});
    } else {
      return std::nullopt;
    }
  }
  return steps;
}

bool is_controller(const Behaviour& b) {
  return b.class_info().name != "Behaviour";
}

std::vector<Behaviour*> controllers_on(GameObject& o) {
  std::vector<Behaviour*> out;
  for (const auto& c : o.components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && is_controller(*b)) out.push_back(b);
  return out;
}

// Direct children come first, so one of them wins over whatever find_child would give.
GameObject* child_named(GameObject& o, const std::string& name) {
  for (const auto& c : o.children())
    if (c->name() == name) return c.get();
  return o.find_child(name);
}

}  // namespace

Behaviour* find_controller(App& app, const std::string& class_name) {
  for (Behaviour* b : app.behaviours())
    if (b->class_info().name == class_name) return b;
  return nullptr;
}

Resolved resolve(App& app, const std::string& ref) {
  Resolved r;
  auto steps = parse(ref);
  if (!steps || steps->empty()) {
    r.error = "cannot read the reference '" + ref + "'";
    return r;
  }
  Behaviour* controller = nullptr;
  GameObject* object = nullptr;
  std::vector<GameObject*> list;  // a list field waiting for its [i]
  bool have_list = false;
  // The part walked so far, as written, to show in an error where the walk failed.
  std::string seen;

  for (std::size_t k = 0; k < steps->size(); ++k) {
    const Step& s = (*steps)[k];
    if (r.value) {
      r.error = "'" + seen + "' is a value, not an object";
      // The value is dropped, so a result with an error carries none.
      r.value.reset();
      return r;
    }
    if (have_list && s.how != '[') {
      r.error = "'" + seen + "' is a list: pick an element with [i]";
      return r;
    }
    switch (s.how) {
      case 's':
        seen = s.name;
        // A controller's class name wins over an object of the same name; find_any is asked last.
        if ((controller = find_controller(app, s.name))) {
          object = &controller->object();
        } else if (!(object = app.find(s.name)) && !(object = app.find_any(s.name))) {
          r.error = "no controller or object named '" + s.name + "' on screen '" +
                    app.current_screen() + "'";
          return r;
        }
        break;
      case '.': {
        seen += "." + s.name;
        std::vector<Behaviour*> candidates;
        // Past an object rather than a controller's name, its controllers are searched in
        // component order and the first with the field wins.
        if (controller)
          candidates.push_back(controller);
        else if (object)
          candidates = controllers_on(*object);
        const FieldInfo* field = nullptr;
        Behaviour* owner = nullptr;
        for (Behaviour* b : candidates)
          if ((field = b->class_info().field(s.name))) {
            owner = b;
            break;
          }
        if (!field) {
          // A dot also reaches a child by name, but a field of that name hides the child. The
          // break leaves the switch, so the field handling below is skipped.
          if (object) {
            if (GameObject* c = child_named(*object, s.name)) {
              object = c;
              controller = nullptr;
              break;
            }
          }
          r.error = "'" + seen + "' does not exist";
          return r;
        }
        // A field with both a getter and a list goes on as a list, so that an index can follow.
        if (field->get && !field->list) {
          r.value = field->get(*owner);
        } else if (field->object) {
          object = field->object(*owner);
          controller = nullptr;
          if (!object) {
            r.error = "'" + seen + "' refers to no object";
            return r;
          }
        } else if (field->list) {
          list = field->list(*owner);
          have_list = true;
          object = nullptr;
          controller = nullptr;
        }
        break;
      }
      case '/':
        seen += "/" + s.name;
        if (!object || !(object = child_named(*object, s.name))) {
          r.error = "'" + seen + "' does not exist";
          return r;
        }
        controller = nullptr;
        break;
      case '#':
        seen += "#" + std::to_string(s.index);
        if (!object || !(object = object->child(s.index))) {
          r.error = "'" + seen + "' does not exist";
          return r;
        }
        controller = nullptr;
        break;
      case '[':
        seen += "[" + std::to_string(s.index) + "]";
        // An empty slot in the list fails like an index past its end.
        if (!have_list || s.index >= static_cast<int>(list.size()) ||
            !list[static_cast<std::size_t>(s.index)]) {
          r.error = "'" + seen + "' does not exist";
          return r;
        }
        object = list[static_cast<std::size_t>(s.index)];
        have_list = false;
        controller = nullptr;
        break;
    }
  }
  if (have_list) {
    r.error = "'" + seen + "' is a list: pick an element with [i]";
    return r;
  }
  // Without an error, the result holds either a value or an object, not both; callers use the
  // object unasked when there is no value.
  if (!r.value) r.object = object;
  return r;
}

}  // namespace pawnrise
