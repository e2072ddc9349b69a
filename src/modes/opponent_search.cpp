/*
 * Holds the name tables and draws a simulated opponent from them. The row is drawn first and fixes
 * both the name and the half of the pictures, so the order of kOpponentNames matters: moving a
 * name across the line between rows 20 and 21 changes which pictures it can get.
 */
#include "modes/opponent_search.h"

namespace pawnrise::modes {

// Given names from many languages, as players pick them for themselves.
const std::array<std::string_view, kOpponentRows> kOpponentNames = {
    // Rows 0 to 20: pictures 1 to 15.
    "Aarav", "Mei", "Kwame", "Sofia", "Hiroshi", "Amara", "Mateo", "Leila", "Dmitri", "Priya",
    "Oluwaseun", "Ingrid", "Tariq", "Yuki", "Santiago", "Nadia", "Bao", "Freya", "Emeka", "Lucia",
    "Arjun",
    // Rows 21 to 39: pictures 16 to 30.
    "Zainab", "Kenji", "Astrid", "Diego", "Fatima", "Liam", "Ananya", "Chidi", "Elena", "Omar",
    "Sakura", "Tomasz", "Aisha", "Rafael", "Ngozi", "Seo-yeon", "Mikael", "Imani", "Farid"};

const std::array<std::string_view, kSearchRollNames> kSearchRoll = {
    "Noah",  "Layla", "Ravi",   "Chen",  "Olga",  "Kofi",   "Isabela", "Hamid",
    "Akira", "Zara",  "Pedro",  "Anika", "Yusuf", "Mariam", "Luca",    "Thandiwe",
    "Jun",   "Selin", "Mateus", "Aylin", "Sven",  "Esi",    "Ibrahim", "Carmen",
    "Hoang", "Nia",   "Viktor", "Rania", "Kai",   "Amani",  "Joaquin", "Meera",
    "Oskar", "Fiona", "Tunde",  "Hana",  "Arash", "Lina"};

// Takes the number as text because the opponent's card passes it straight from the store.
std::string opponent_picture(std::string_view number) {
  std::string path = "Pic/";
  path += number;
  return path;
}

Opponent draw_opponent(Random& random) {
  Opponent o;
  o.row = random.range(0, kOpponentRows);
  o.name = std::string(kOpponentNames[static_cast<std::size_t>(o.row)]);
  // range leaves out its upper bound, hence the + 1: row 21 draws from 16 to 30, row 20 from 1 to
  // 15.
  o.picture = o.row >= kFirstRowOfSecondHalf
                  ? random.range(kLastPictureOfFirstHalf + 1, kLastPicture + 1)
                  : random.range(kFirstPicture, kLastPictureOfFirstHalf + 1);
  return o;
}

}  // namespace pawnrise::modes
