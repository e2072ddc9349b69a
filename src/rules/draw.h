#pragma once

// A match that can never end: every pin of every colour still playing waits where no value of
// the die can move it (at the end of the loop, its home column shut because its colour never
// captured), so no pin will ever move again. Every mode ends such a match as a draw: the entry
// fee comes back, the match counts as played but neither won nor lost, and the screen's draw
// panel says why.

#include <string>
#include <string_view>

namespace pawnrise {
class App;
}

namespace pawnrise::rules {

// The draw panel every match screen builds, and its line naming the fee given back.
inline constexpr std::string_view kDrawPanel = "DrawPanel";
inline constexpr std::string_view kDrawRefundLine = "Refund";
inline constexpr const char* kDrawTitle = "Draw";
inline constexpr const char* kDrawReason = "No pin can move any more";
// The result caption on the cover, as "You won the game" is for a win.
inline constexpr const char* kDrawCaption = "The game is a draw";

std::string draw_refund_line(float fee);   // "Your 400 coins are returned"
std::string draw_refund_toast(float fee);  // "400 coins are returned"

// Shows the screen's draw panel with the fee given back; nothing when the screen has none.
void show_draw_panel(App& app, float fee);

}  // namespace pawnrise::rules
