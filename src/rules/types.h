#pragma once

// The vocabulary every match mode shares: colours, path indices, safe squares, timings, the
// money of the offline match. A number of the game is written here once.

#include <array>
#include <optional>
#include <string_view>

namespace pawnrise::rules {

// In turn order. The value doubles as an index into per-colour tables.
enum class Colour { Blue = 0, Red = 1, Green = 2, Yellow = 3 };

inline constexpr int kColourCount = 4;
inline constexpr std::array<Colour, kColourCount> kTurnOrder = {Colour::Blue, Colour::Red,
                                                                Colour::Green, Colour::Yellow};

constexpr int index_of(Colour c) {
  return static_cast<int>(c);
}

// The colour text is also the pin tag, the `FindColor` value and the prefix of field names.
constexpr std::string_view colour_text(Colour c) {
  constexpr std::array<std::string_view, kColourCount> names = {"Blue", "Red", "Green", "Yellow"};
  return names[static_cast<std::size_t>(index_of(c))];
}

// The whole text, as the area counters compare it.
constexpr std::optional<Colour> colour_from_text(std::string_view text) {
  for (Colour c : kTurnOrder)
    if (colour_text(c) == text) return c;
  return std::nullopt;
}

// Only the first letter, as the move check and the capture step look at a tag.
constexpr std::optional<Colour> colour_from_letter(std::string_view tag) {
  if (tag.empty()) return std::nullopt;
  switch (tag.front()) {
    case 'B':
      return Colour::Blue;
    case 'R':
      return Colour::Red;
    case 'G':
      return Colour::Green;
    case 'Y':
      return Colour::Yellow;
    default:
      return std::nullopt;
  }
}

// Path indices of a colour's own path.
inline constexpr int kEntryIndex = 0;
inline constexpr int kLastLoopIndex = 50;  // the colour travels 51 of the loop's 52 squares
inline constexpr int kFirstHomeColumnIndex = 51;
inline constexpr int kFinishIndex = 56;
inline constexpr int kWaypointsPerPath = 57;
inline constexpr int kLoopSquares = 52;
inline constexpr int kEntrySpacing = 13;  // entry squares of consecutive colours on the loop
inline constexpr int kHomeColumnLength = 5;

// Where the arriving pin's own index is one of these, nobody is captured: the four entry squares
// and the square 8 after each. Because all paths share one loop with entries 13 apart, the same
// eight squares come out whichever colour arrives.
inline constexpr std::array<int, 8> kSafeIndices = {0, 8, 13, 21, 26, 34, 39, 47};

constexpr bool is_safe_index(int index) {
  for (int s : kSafeIndices)
    if (s == index) return true;
  return false;
}

inline constexpr int kPinsPerColour = 4;
inline constexpr int kDieFaces = 6;
inline constexpr int kSix = 6;

// Die values stored in one turn: after a third six the turn is forfeited.
inline constexpr int kRecordSlots = 3;

// Drawing scales of a pin (x and y).
inline constexpr float kYardScale = 1.0f;
inline constexpr float kBoardScale = 0.8f;
inline constexpr float kSharedScale = 0.5f;
// A pin sharing a square moves this far in x and in y, in board-layer units.
inline constexpr float kShareShift = 15.0f;
// Scale of the die once it shows a face.
inline constexpr float kDieFaceScale = 0.6f;

// The move timer, in seconds, restarted at every action.
inline constexpr float kMoveTime = 20.0f;
// Reading of the timer while the die spins, so the ring shows empty.
inline constexpr float kTimerSpinning = -1.0f;

// Waits of a turn, in seconds of real time.
inline constexpr double kSpinTime = 0.5;
inline constexpr double kTripleSixTurnChange = 0.25;
inline constexpr double kQuickMessageTime = 1.0;
inline constexpr double kHalfStep = 0.05;  // a walk step is two halves: lift, then land
inline constexpr double kEnterHandBack = 0.005;
inline constexpr double kWalkEndPause = 0.5;
inline constexpr double kHandBack = 0.25;
inline constexpr double kEndOfTurnWait = 0.75;
inline constexpr double kTurnChangeWait = 0.25;
inline constexpr double kFinishPause = 0.25;
inline constexpr double kNoMoveCheck = 1.0;
inline constexpr double kExtraTurnPicture = 1.0;

// The offline match's rule variants, under "Rule".
enum class Rule { Classic, Master, Quick, Other };

constexpr Rule rule_from_text(std::string_view text) {
  if (text == "Classic") return Rule::Classic;
  if (text == "Master") return Rule::Master;
  if (text == "Quick") return Rule::Quick;
  return Rule::Other;
}

}  // namespace pawnrise::rules
