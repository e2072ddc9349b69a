#pragma once

// What lies ahead of the player in the tournament the store holds, read right after a result is
// recorded: the stages on the way to the title (each won, lost, next or still ahead), what the
// city pays for the title, and whom the next match is against. The stage panels of the match
// screen show it, so a won stage tells where it leads.

#include <string>
#include <string_view>
#include <vector>

namespace pawnrise {
class PrefStore;
}

namespace pawnrise::tournament {

struct Rung {
  enum class State { Won, Lost, Next, Ahead };
  std::string_view title;  // short, as a rung of the ladder shows it ("Semi", "Final")
  std::string_view stage;  // the stage's whole name ("semi-final")
  State state = State::Ahead;
  bool operator==(const Rung&) const = default;
};

// An entrant the player may meet: the picture's resource name and the display name.
struct Entrant {
  std::string picture;
  std::string name;
  bool operator==(const Entrant&) const = default;
};

struct Road {
  std::vector<Rung> rungs;  // the first stage first; the last is the final
  float prize = 0;          // the title's prize in the chosen city; 0 for none of the six
  std::string_view city;    // the city's name, empty for none of the six
  // The next match's opponent: one when the draw already named them, the two of the tie whose
  // winner the player meets while it is still to be played, none once the tournament is over
  // (or a store that names nobody).
  std::vector<Entrant> next;
  // The group match day coming (1 to 3), 0 after the groups and in the knockout sizes.
  int group_day = 0;

  const Rung* next_rung() const;
};

// The road of the tournament of "NumberOfPlayers_InTournament"; no rungs for another size.
Road road_ahead(const PrefStore& prefs);

}  // namespace pawnrise::tournament
