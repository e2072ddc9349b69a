/*
 * Lets buttons and scripts read, write and call a controller's members by name, with no knowledge
 * of its C++ type. A Describer<C> wraps member pointers in closures that take a Behaviour& and a
 * Value, files them by name in a ClassInfo, and hands that over through take(). At run time a
 * caller looks an entry up by name and passes the instance, while to_value and from_value convert
 * on the way out and in. The closures cast the Behaviour to C unchecked, so a ClassInfo may only
 * be used with instances of the class it describes or classes derived from it.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/class_wide.h"
#include "platform/error.h"
#include "platform/game_object.h"
#include "platform/value.h"

namespace pawnrise {

class Behaviour;

enum class ArgKind { None, Int, Float, Text };

// One field or class-wide value of a controller, as the game names it.
struct FieldInfo {
  std::string name;
  // The field's type decides which of these four are set, so test one before calling it. Plain
  // values have get and set, a link has only object, a list of links only list, and a list of
  // plain values only get, which makes it read-only here.
  std::function<Value(Behaviour&)> get;                      // plain values
  std::function<void(Behaviour&, const Value&)> set;         // plain values
  std::function<GameObject*(Behaviour&)> object;             // links to objects
  std::function<std::vector<GameObject*>(Behaviour&)> list;  // lists of links
};

// One public operation: no argument, or one int, float or text.
struct OpInfo {
  std::string name;
  // Tells callers what to supply; call itself converts whatever Value it is given and does not
  // reject a mismatch.
  ArgKind arg = ArgKind::None;
  std::function<void(Behaviour&, const Value&)> call;
};

// A controller's description of itself, written once per class; screen builders bind buttons
// through it and the scripted session reads and calls through it.
struct ClassInfo {
  std::string name;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;

  // The pointer leads into the vector, so adding another field may invalidate it. An unknown name
  // gives nullptr.
  const FieldInfo* field(std::string_view n) const {
    for (const auto& f : fields)
      if (f.name == n) return &f;
    return nullptr;
  }
  const OpInfo* op(std::string_view n) const {
    for (const auto& o : ops)
      if (o.name == n) return &o;
    return nullptr;
  }
};

namespace reflect_detail {
template <class T>
struct is_ref : std::false_type {};
template <class T>
struct is_ref<Ref<T>> : std::true_type {};

// Converts leniently and never reports a mismatch: for an int, the float 2.9 becomes 2 and text
// goes through parse_number. Text that is no number gives 0, or for a bool whether it is exactly
// "true".
template <class T>
T from_value(const Value& v) {
  if constexpr (std::is_same_v<T, std::string>) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return format_value(v);
  } else {
    if (auto* i = std::get_if<int>(&v)) return static_cast<T>(*i);
    if (auto* f = std::get_if<float>(&v)) return static_cast<T>(*f);
    if (auto* b = std::get_if<bool>(&v)) return static_cast<T>(*b);
    if (auto* s = std::get_if<std::string>(&v)) {
      if (auto d = parse_number(*s)) return static_cast<T>(*d);
      if constexpr (std::is_same_v<T, bool>) return *s == "true";
    }
    return T{};
  }
}

template <class T>
Value to_value(const T& t) {
  // Narrowed to float, so a double loses digits when read: 16777217.0 comes out as 16777216.
  if constexpr (std::is_same_v<T, double>)
    return static_cast<float>(t);
  else
    return Value(t);
}

template <class T>
GameObject* object_of(const T& link) {
  if constexpr (std::is_same_v<T, Handle>)
    return link.get();
  else
    return link.object();
}

// A type added here goes through to_value and from_value, so both must be able to handle it.
template <class T>
constexpr bool is_plain =
    std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
    std::is_same_v<T, double> || std::is_same_v<T, std::string>;
template <class T>
constexpr bool is_link = std::is_same_v<T, Handle> || is_ref<T>::value;

template <class T>
struct is_vector : std::false_type {};
template <class T>
struct is_vector<std::vector<T>> : std::true_type {
  using element = T;
};

// `at` finds the storage anew on each access, so one description serves every instance and holds
// no instance's address. The branch is chosen at compile time from T.
template <class T>
FieldInfo describe_storage(std::string name, std::function<T&(Behaviour&)> at) {
  FieldInfo f{std::move(name)};
  if constexpr (is_plain<T>) {
    f.get = [at](Behaviour& b) { return to_value(at(b)); };
    // Unreadable text still overwrites the field, with 0 or false, rather than leaving the old
    // value.
    f.set = [at](Behaviour& b, const Value& v) { at(b) = from_value<T>(v); };
  } else if constexpr (is_link<T>) {
    f.object = [at](Behaviour& b) { return object_of(at(b)); };
  } else if constexpr (is_vector<T>::value) {
    using E = typename is_vector<T>::element;
    if constexpr (is_link<E>) {
      f.list = [at](Behaviour& b) {
        std::vector<GameObject*> out;
        for (const auto& e : at(b)) out.push_back(object_of(e));
        return out;
      };
    } else {
      static_assert(is_plain<E>, "lists of plain values or links only");
      f.list = nullptr;
      // Joins the elements with commas into one text: the ints 1, 2, 3 read as "1,2,3".
      f.get = [at](Behaviour& b) {
        std::string s;
        for (const auto& e : at(b)) s += (s.empty() ? "" : ",") + format_value(to_value(e));
        return Value(s);
      };
    }
  } else {
    // T is never plain in this branch, so the assertion always fails here; it depends on T so that
    // supported types still compile.
    static_assert(is_plain<T>, "a reflected field is bool, int, float, text, a link or a list");
  }
  return f;
}
}  // namespace reflect_detail

template <class C>
class Describer {
 public:
  explicit Describer(std::string class_name) { info_.name = std::move(class_name); }

  // A member of the controller.
  template <class T, class Owner>
  Describer& field(std::string name, T Owner::*member) {
    // Owner may be a base of C, which lets a derived controller describe members it inherits.
    static_assert(std::is_base_of_v<Owner, C>);
    return add_field(reflect_detail::describe_storage<T>(
        std::move(name), [member](Behaviour& b) -> T& { return static_cast<C&>(b).*member; }));
  }
  // A class-wide value (one per match mode, shared by every instance).
  template <class T>
  Describer& shared(std::string name, T* global) {
    // Only the pointer is kept, so the value must outlive the description; the instance passed in
    // is ignored.
    return add_field(reflect_detail::describe_storage<T>(
        std::move(name), [global](Behaviour&) -> T& { return *global; }));
  }
  template <class T>
  Describer& shared(std::string name, ClassWide<T>* global) {
    // get() is called on every access instead of once here, so each read or write goes to what it
    // returns at that moment.
    return add_field(reflect_detail::describe_storage<T>(
        std::move(name), [global](Behaviour&) -> T& { return global->get(); }));
  }

  // A public operation. A name is described once: of two under one name, a button or a script
  // would run whichever came first.
  template <class Owner>
  Describer& op(std::string name, void (Owner::*fn)()) {
    return add_op(make_op(std::move(name), fn));
  }
  template <class Owner>
  Describer& op(std::string name, void (Owner::*fn)(int)) {
    return add_op(make_op(std::move(name), fn));
  }
  template <class Owner>
  Describer& op(std::string name, void (Owner::*fn)(float)) {
    return add_op(make_op(std::move(name), fn));
  }
  template <class Owner>
  Describer& op(std::string name, void (Owner::*fn)(std::string)) {
    return add_op(make_op(std::move(name), fn));
  }
  template <class Owner>
  Describer& op(std::string name, void (Owner::*fn)(const std::string&)) {
    return add_op(make_op(std::move(name), fn));
  }

  // A derived controller's own version of an operation its base described: it takes the base's
  // place under the same name. A name the base did not describe is refused, so a misspelt name
  // does not quietly become a second operation.
  template <class Fn>
  Describer& replace_op(std::string name, Fn fn) {
    // The entry is replaced whole but keeps its place in the list, so the new version may take a
    // different kind of argument.
    for (OpInfo& o : info_.ops)
      if (o.name == name) {
        o = make_op(std::move(name), fn);
        return *this;
      }
    fail(info_.name + " replaces the operation '" + name + "', which it does not have");
  }

  // Moves the description out, so call it last and only once.
  ClassInfo take() { return std::move(info_); }

 private:
  Describer& add_field(FieldInfo f) {
    // Members and class-wide values share one set of names, while operations have their own, so a
    // field and an operation may carry the same name.
    check(!info_.field(f.name), info_.name + " describes the field '" + f.name + "' twice");
    info_.fields.push_back(std::move(f));
    return *this;
  }
  Describer& add_op(OpInfo o) {
    check(!info_.op(o.name), info_.name + " describes the operation '" + o.name + "' twice");
    info_.ops.push_back(std::move(o));
    return *this;
  }

  // Each overload fixes the ArgKind and the matching conversion. Calling through a pointer to a
  // virtual method still dispatches virtually, so an override in a derived class runs without
  // being described again.
  template <class Owner>
  static OpInfo make_op(std::string name, void (Owner::*fn)()) {
    return {std::move(name), ArgKind::None,
            [fn](Behaviour& b, const Value&) { (static_cast<C&>(b).*fn)(); }};
  }
  template <class Owner>
  static OpInfo make_op(std::string name, void (Owner::*fn)(int)) {
    return {std::move(name), ArgKind::Int, [fn](Behaviour& b, const Value& v) {
              (static_cast<C&>(b).*fn)(reflect_detail::from_value<int>(v));
            }};
  }
  template <class Owner>
  static OpInfo make_op(std::string name, void (Owner::*fn)(float)) {
    return {std::move(name), ArgKind::Float, [fn](Behaviour& b, const Value& v) {
              (static_cast<C&>(b).*fn)(reflect_detail::from_value<float>(v));
            }};
  }
  template <class Owner>
  static OpInfo make_op(std::string name, void (Owner::*fn)(std::string)) {
    return {std::move(name), ArgKind::Text, [fn](Behaviour& b, const Value& v) {
              (static_cast<C&>(b).*fn)(reflect_detail::from_value<std::string>(v));
            }};
  }
  template <class Owner>
  static OpInfo make_op(std::string name, void (Owner::*fn)(const std::string&)) {
    // The text is a temporary that lives only until the call returns, so an operation that needs
    // it later must copy it.
    return {std::move(name), ArgKind::Text, [fn](Behaviour& b, const Value& v) {
              (static_cast<C&>(b).*fn)(reflect_detail::from_value<std::string>(v));
            }};
  }

  ClassInfo info_;
};

}  // namespace pawnrise
