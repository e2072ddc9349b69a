#pragma once

// The sounds of a match's moments that the rules do not sound themselves: a pin reaching home,
// and the result, greeted with a fanfare or a fall. It only reads the match. The result's sounds
// belong to the screen, not to the game: they are heard over the game's audio, which the
// two-colour modes pause once the match is won or lost.

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "rules/pin_core.h"

namespace pawnrise::screens {

inline constexpr const char* kWinClip = "Match_Win";
inline constexpr const char* kLoseClip = "Match_Lose";
inline constexpr const char* kPinHomeClip = "Pin_Home";

class MatchSounds : public Behaviour {
 public:
  // A result panel and the clip that greets it when it comes up.
  void greet(GameObject& panel, const char* clip);
  // A pin of colour `colour` (any number that tells the colours apart), watched for reaching
  // the finish.
  void watch_pin(int colour, GameObject& pin);

  void update() override;

 private:
  struct Result {
    Handle panel;
    const char* clip;
    bool shown = false;
  };
  struct Watched {
    int colour;
    Ref<rules::PinCore> pin;
    bool home = false;
    bool arrived = false;  // home this frame, not the last
  };
  void play(const char* clip, bool over_pause);

  std::vector<Result> results_;
  std::vector<Watched> pins_;
  bool seen_ = false;  // the first frame only notes how things stand
};

}  // namespace pawnrise::screens
