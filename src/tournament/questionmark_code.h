#pragma once

// A placeholder question mark on a bracket slot that is still waiting for its player: it pops in
// after a moment, pulses for a while and then goes away for good.

#include "platform/behaviour.h"

namespace pawnrise::tournament {

class Questionmark_code : public Controller<Questionmark_code> {
 public:
  static constexpr const char* kClassName = "Questionmark_code";
  static void describe(Describer<Questionmark_code>&) {}

  void on_start() override;

 private:
  Task appear_then_go();
};

}  // namespace pawnrise::tournament
