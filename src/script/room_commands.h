#pragma once

// The script's commands and queries for rooms of friends: `room host ...`, `room join ...`,
// `room start`, intents, and `room phase`, `room seats` and the like.

#include <string>
#include <vector>

namespace pawnrise {

class App;

namespace room_script {

struct Outcome {
  enum class Kind { Done, Usage, Refused } kind = Kind::Done;
  std::string text;  // the usage, or why it could not be done
};

// The words after "room" that make a command rather than a query.
bool is_command(const std::vector<std::string>& words);
Outcome command(App& app, const std::vector<std::string>& words);
Outcome query(App& app, const std::vector<std::string>& words, std::string& answer);

inline constexpr const char* kCommandUsage =
    "room host COLOURS RULE SEATS [PORT] | join ADDRESS CODE | rejoin | start | leave | "
    "intent roll|pin N|emoji K [COLOUR] | raw HEX | force N | autoplay on|off | addresses LIST | "
    "fixed-code CODE | probe HEX | pump SECONDS full|match | linger SECONDS";
inline constexpr const char* kQueryUsage =
    "room phase|code|port|status|seats|mine|game|turn|complete|sum|frames|counters|board|"
    "ranking|card COLOUR|emoji COLOUR";

}  // namespace room_script
}  // namespace pawnrise
