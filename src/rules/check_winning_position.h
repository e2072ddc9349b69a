#pragma once

// A stand-alone turn rotation over the four colours, independent of the match controllers, with
// the small player record and the component that fills two of them with sample values.

#include <array>
#include <string>

#include "platform/behaviour.h"
#include "rules/types.h"

namespace pawnrise::rules {

class CheckWinningPosition : public Controller<CheckWinningPosition> {
 public:
  static constexpr const char* kClassName = "CheckWinningPosition";
  static void describe(Describer<CheckWinningPosition>& d);

  ObjRef CurronColorText;

  void on_start() override;
  // On to the next colour of Blue, Red, Green, Yellow that has not won; coming round past
  // Yellow it stops on Blue whether Blue has won or not.
  void ChangeColorToNextColor();
  // The colour to move has won: flag it and move on. Nothing if it had won already.
  void Win();

  const std::string& current_colour() const { return CurrentColor; }
  bool has_won(Colour c) const { return won_[static_cast<std::size_t>(index_of(c))]; }

 private:
  void show();

  std::string CurrentColor = "Blue";
  // RedPlayer_Win, GreenPlayer_Win, YellowPlayer_Win, BluePlayer_Win, by colour index.
  std::array<bool, kColourCount> won_{};
};

struct Player {
  std::string Name;
  int totalMatch = 0;
  int WonMatch = 0;
  int LoseMatch = 0;
};

class MainScript : public Controller<MainScript> {
 public:
  static constexpr const char* kClassName = "MainScript";
  static void describe(Describer<MainScript>&) {}

  void on_start() override;

  Player first, second;
};

}  // namespace pawnrise::rules
