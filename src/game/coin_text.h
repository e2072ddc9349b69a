#pragma once

// A text that shows the balance. It reads the store every frame, so every spend, credit,
// reward and refund shows on the next frame wherever on the screen it was made, without the
// place that changed the coins having to know which texts show them.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/behaviour.h"

namespace pawnrise::game {

// Sits on an object with a Text; writes the balance into it whenever the two differ.
class CoinText : public Behaviour {
 public:
  void update() override;

 private:
  // The balance last written and its text: while both stand, nothing is made again.
  std::optional<std::uint32_t> written_bits_;
  std::string written_;
};

}  // namespace pawnrise::game
