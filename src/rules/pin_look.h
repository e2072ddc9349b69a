#pragma once

// What draws a pin's way between the places the rules put it. The rules move a pin in jumps (a
// square per step of a walk, the yard at once on a capture); a look told of each jump can draw
// the way there, within the rules' own times: the rules never wait for it and it changes nothing
// they read.

namespace pawnrise::rules {

// Where a pin stands in its board layer and how large it is drawn.
struct PinSpot {
  float x = 0, y = 0;
  float scale = 1;
  bool operator==(const PinSpot&) const = default;
};

// How the pin came to its new place.
enum class PinMove {
  Step,      // one square further along its walk
  Enter,     // from its yard onto its entry square, on a six
  Captured,  // sent home to its yard by a foe ending its walk on it
  Layout,    // drawn smaller, shifted or back to its own size where it stands
};

class PinLook {
 public:
  // Called after each change of the pin's place or size, with where it stood before.
  virtual void pin_moved(PinSpot before, PinMove how) = 0;

 protected:
  ~PinLook() = default;
};

}  // namespace pawnrise::rules
