/*
 * Keeps a Text showing the current balance, formatting it again only when needed.
 */
#include "game/coin_text.h"

#include <bit>

#include "game/wallet.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace pawnrise::game {

void CoinText::update() {
  Text* t = object().get<Text>();
  if (!t) return;
  const float coins = balance(app());
  // Compared as bits, so even a NaN balance matches itself and is not formatted every frame.
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(coins);
  if (written_bits_ == bits && t->text == written_) return;
  written_ = coins_text(coins);
  written_bits_ = bits;
  if (t->text != written_) t->text = written_;
}

}  // namespace pawnrise::game
