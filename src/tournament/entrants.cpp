/*
 * Holds the fifty entrant names and builds from a folder number the resource path under which each
 * portrait is registered.
 */
#include "tournament/entrants.h"

#include "platform/error.h"
#include "platform/resources.h"

namespace pawnrise::tournament {

// Players from many places, so a bracket looks like the wide world it claims to be.
const std::array<std::string_view, kEntrants> kEntrantNames{
    "Amara",   "Kenji",  "Sofia",  "Mateo",   "Priya",   "Olumide",  "Ingrid", "Rafael", "Mei",
    "Tariq",   "Ayesha", "Lukas",  "Nia",     "Hiroshi", "Camila",   "Dmitri", "Zainab", "Finn",
    "Leilani", "Arjun",  "Chiara", "Kwame",   "Yuna",    "Santiago", "Freya",  "Omar",   "Thandiwe",
    "Mikhail", "Ananya", "Diego",  "Saoirse", "Jun",     "Fatima",   "Emeka",  "Astrid", "Karim",
    "Lucia",   "Tenzin", "Noor",   "Pedro",   "Ewa",     "Kofi",     "Hana",   "Rustam", "Isabela",
    "Aroha",   "Viktor", "Malia",  "Bao",     "Elif"};

std::string entrant_folder(int n) {
  // The closing slash keeps folders apart as prefixes: "AVATAR/1/" does not match the start of
  // "AVATAR/10/".
  return "AVATAR/" + std::to_string(n) + "/";
}

std::string entrant_picture(int n) {
  // Folders count from 1 and the array from 0, so 1 gives "AVATAR/1/Amara" and 50 gives
  // "AVATAR/50/Elif". The range is checked before the number is used as an index.
  check(n >= 1 && n <= kEntrants, "entrant_picture: folders are numbered 1 to 50");
  return entrant_folder(n) + std::string(kEntrantNames[static_cast<std::size_t>(n - 1)]);
}

void register_entrant_pictures(Resources& r) {
  for (int n = 1; n <= kEntrants; ++n) r.add_picture(entrant_picture(n), 160, 160);
}

}  // namespace pawnrise::tournament
