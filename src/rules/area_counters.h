#pragma once

// The board areas every mode shares: the stop-square counter that lays the colours of a shared
// safe square out in corners, the safe-square counter that only redraws a single-colour square
// normally, and the yard area that keeps a colour's waiting pins at full size on their spots.

#include <array>

#include "platform/behaviour.h"
#include "rules/match_mode.h"
#include "rules/types.h"

namespace pawnrise::rules {

template <class Self, class Mode>
class SquareCounter : public Controller<Self> {
 public:
  using PinClass = typename Mode::PinClass;

  int TotalPins = 0;
  int BluePins_Counter = 0;
  int GreenPins_Counter = 0;
  int RedPins_Counter = 0;
  int YellowPins_Counter = 0;

  // The offline counters know four colours; the two-colour modes describe only Blue and Green.
  static void describe_counts(Describer<Self>& d, bool four_colours) {
    d.field("TotalPins", &SquareCounter::TotalPins)
        .field("BluePins_Counter", &SquareCounter::BluePins_Counter)
        .field("GreenPins_Counter", &SquareCounter::GreenPins_Counter);
    if (four_colours)
      d.field("RedPins_Counter", &SquareCounter::RedPins_Counter)
          .field("YellowPins_Counter", &SquareCounter::YellowPins_Counter);
  }

  void on_overlap_enter(GameObject& other) override { count(other, +1); }
  void on_overlap_exit(GameObject& other) override { count(other, -1); }
  void on_overlap_stay(GameObject& other) override {
    if (PinClass* p = other.get<PinClass>()) static_cast<Self&>(*this).CheckPins(*p);
  }

 protected:
  // Pins of colours other than X's now on the square, by the whole tag.
  int foes_of(const PinClass& x) const {
    const std::optional<Colour> own = colour_from_text(x.object().tag());
    int foes = 0;
    for (Colour c : kTurnOrder)
      if (!own || c != *own) foes += counter(c);
    return foes;
  }

 private:
  int& counter(Colour c) {
    switch (c) {
      case Colour::Blue:
        return BluePins_Counter;
      case Colour::Red:
        return RedPins_Counter;
      case Colour::Green:
        return GreenPins_Counter;
      case Colour::Yellow:
        break;
    }
    return YellowPins_Counter;
  }
  int counter(Colour c) const { return const_cast<SquareCounter*>(this)->counter(c); }

  void count(GameObject& other, int delta) {
    PinClass* p = other.get<PinClass>();
    if (!p) return;
    TotalPins += delta;
    if (std::optional<Colour> c = colour_from_text(other.tag())) counter(*c) += delta;
    static_cast<Self&>(*this).CheckPins(*p);
  }
};

// On a square where pins of different colours stand together, each is drawn small in its
// colour's corner; a pin left alone is drawn normally again.
template <class Self, class Mode>
class StopSquareCounter : public SquareCounter<Self, Mode> {
 public:
  using PinClass = typename Mode::PinClass;
  void CheckPins(PinClass& x) {
    if (this->foes_of(x) == 0) {
      x.BigInSize();
    } else if (this->TotalPins >= 2) {
      const std::optional<Colour> c = colour_from_text(x.object().tag());
      const Shift s = c ? Mode::corner(*c) : Shift{0, 0};
      x.SmallInSize(s.x, s.y, 0);
    }
  }
};

// Only redraws a pin normally while no other colour shares its square.
template <class Self, class Mode>
class SafeSquareCounter : public SquareCounter<Self, Mode> {
 public:
  using PinClass = typename Mode::PinClass;
  void CheckPins(PinClass& x) {
    if (this->foes_of(x) == 0) x.BigInSize();
  }
};

// Over a yard: any pin it overlaps is put back at full size on its yard spot, every fixed step.
template <class Self, class Mode>
class YardArea : public Controller<Self> {
 public:
  using PinClass = typename Mode::PinClass;
  void on_overlap_stay(GameObject& other) override {
    if (PinClass* p = other.get<PinClass>()) p->BigInSize_WhenKill();
  }
};

}  // namespace pawnrise::rules
