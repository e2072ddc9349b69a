#pragma once

// Decorations that act when their object is shown or hidden: a pop-in, an animation started out
// of step with its copies, and a scroll list put back to its top.

#include <cstdint>
#include <optional>

#include "platform/behaviour.h"
#include "platform/random.h"

namespace pawnrise::effects {

// Shown: nothing for half a second, then whole. Hidden: nothing.
class PopInOnShow : public Controller<PopInOnShow> {
 public:
  static constexpr const char* kClassName = "PopInOnShow";
  static void describe(Describer<PopInOnShow>&) {}
  static constexpr double kPopAfter = 0.5;

  void on_shown() override;
  void on_hidden() override;

 private:
  Task pop();
};

// Shown: after 1 to 10 s, drawn afresh each time, switches the object's animation on.
class Animation_delay : public Controller<Animation_delay> {
 public:
  static constexpr const char* kClassName = "Animation_delay";
  static void describe(Describer<Animation_delay>&) {}
  static constexpr float kShortest = 1, kLongest = 10;

  void on_shown() override;

 private:
  Task start_later(float delay);
  Random random_{0xde1a7};
};

// Shown: after 1 s the list stops, and its first item shows at the list's origin. Hidden: the
// first item is hidden.
class content_adjust : public Controller<content_adjust> {
 public:
  static constexpr const char* kClassName = "content_adjust";
  static void describe(Describer<content_adjust>& d);
  static constexpr double kAdjustAfter = 1.0;

  ObjRef scrollrect;

  void on_shown() override;
  void on_hidden() override;

 private:
  Task adjust();
};

}  // namespace pawnrise::effects
