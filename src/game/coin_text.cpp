/*
 * Formats the stored balance on each update and assigns it to the Text only when the string
 * differs.
 */
#include "game/coin_text.h"

#include "game/wallet.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace pawnrise::game {

void CoinText::update() {
  Text* t = object().get<Text>();
  if (!t) return;
  std::string now = coins_text(balance(app()));
  if (t->text != now) t->text = std::move(now);
}

}  // namespace pawnrise::game
