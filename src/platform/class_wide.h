#pragma once

#include <any>
#include <utility>
#include <vector>

namespace pawnrise {

// Every class-wide value of the program, so that a game that ends takes its class-wide state
// with it and the next one starts from the first values, as a fresh start of the program would.
class ClassWideValues {
 public:
  // Puts every class-wide value back to its first value (the App does it when the last one ends).
  static void reset_all();

  // Every class-wide value as it is now. Several games in one process (a room's host and its
  // friends in a test) each keep their own: a game's values are put back before it runs and
  // taken again after, as each would have them in a process of its own.
  class Set {
   public:
    // The values as they are now.
    static Set take();
    // Makes them the values again.
    void put() const;

   private:
    std::vector<std::any> values_;
  };

 protected:
  struct Entry {
    void* value;
    void (*reset)(void*);
    std::any (*save)(void*);
    void (*load)(void*, const std::any&);
  };
  static void add(Entry e);

 private:
  static std::vector<Entry>& entries();
};

// A value shared by every instance of a controller class, such as whose turn it is or whether
// the match was won. Declare it `static inline ClassWide<T> Name{first}` (static storage only: it
// registers itself and is never forgotten). It reads and writes as a plain T.
template <class T>
class ClassWide : ClassWideValues {
 public:
  explicit ClassWide(T first) : first_(first), value_(first) {
    add({this,
         [](void* self) {
           auto* v = static_cast<ClassWide*>(self);
           v->value_ = v->first_;
         },
         [](void* self) { return std::any(static_cast<ClassWide*>(self)->value_); },
         [](void* self, const std::any& a) {
           static_cast<ClassWide*>(self)->value_ = std::any_cast<const T&>(a);
         }});
  }
  ClassWide(const ClassWide&) = delete;
  ClassWide& operator=(const ClassWide& other) {
    value_ = other.value_;
    return *this;
  }
  ClassWide& operator=(T v) {
    value_ = std::move(v);
    return *this;
  }

  operator T&() { return value_; }              // NOLINT
  operator const T&() const { return value_; }  // NOLINT
  T& get() { return value_; }
  const T& get() const { return value_; }

  template <class U>
  ClassWide& operator+=(const U& u) {
    value_ += u;
    return *this;
  }
  template <class U>
  ClassWide& operator-=(const U& u) {
    value_ -= u;
    return *this;
  }
  ClassWide& operator++() {
    ++value_;
    return *this;
  }
  T operator++(int) { return value_++; }
  ClassWide& operator--() {
    --value_;
    return *this;
  }
  T operator--(int) { return value_--; }

 private:
  T first_;
  T value_;
};

}  // namespace pawnrise
