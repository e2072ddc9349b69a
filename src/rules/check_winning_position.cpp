/*
 * Keeps a turn marker moving over the colours and remembers which have won. Win() flags the
 * current colour and then advances through ChangeColorToNextColor(), which skips flagged colours
 * and redraws the label.
 */
#include "rules/check_winning_position.h"

#include "platform/ui.h"

namespace pawnrise::rules {

void CheckWinningPosition::describe(Describer<CheckWinningPosition>& d) {
  d.field("CurronColorText", &CheckWinningPosition::CurronColorText)
      .field("CurrentColor", &CheckWinningPosition::CurrentColor)
      .op("ChangeColorToNextColor", &CheckWinningPosition::ChangeColorToNextColor)
      .op("Win", &CheckWinningPosition::Win);
}

void CheckWinningPosition::on_start() {
  won_.fill(false);
  show();
}

void CheckWinningPosition::ChangeColorToNextColor() {
  const std::optional<Colour> current = colour_from_text(CurrentColor);
  // Blue is the fallback when CurrentColor names no colour or no later one is free: from Green
  // with Yellow won, the loop tries only index 3 and leaves Blue.
  Colour next = Colour::Blue;
  if (current) {
    for (int i = index_of(*current) + 1; i < kColourCount; ++i) {
      if (!won_[static_cast<std::size_t>(i)]) {
        next = static_cast<Colour>(i);
        break;
      }
    }
  }
  CurrentColor = std::string(colour_text(next));
  show();
}

void CheckWinningPosition::Win() {
  for (Colour c : {Colour::Blue, Colour::Green, Colour::Red, Colour::Yellow}) {
    if (CurrentColor != colour_text(c)) continue;
    if (won_[static_cast<std::size_t>(index_of(c))]) return;
    won_[static_cast<std::size_t>(index_of(c))] = true;
    ChangeColorToNextColor();
    return;
  }
}

void CheckWinningPosition::show() {
  if (CurronColorText)
    if (Text* t = CurronColorText->get<Text>()) t->text = CurrentColor;
}

void MainScript::on_start() {
  // The values follow Player's field order: name, total, won, lost, so 10 = 6 + 4.
  first = {"Player 1", 10, 6, 4};
  second = {"Player 2", 8, 3, 5};
}

}  // namespace pawnrise::rules
