/*
 * Turns a match snapshot into one line of checksummed text and back. encode() writes the words in
 * a fixed order and adds the checksum last; decode() checks size, checksum, word count and version
 * before it reads the words in that same order, then has well_formed() judge whether the values
 * agree with each other. The helpers accept one spelling for each number and text, and a failure
 * at any step gives nothing instead of a partly filled value. The two directions share no table of
 * fields, so a change to the order in one must be made in the other.
 */
#include "rules/match_snapshot.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <span>

#include "game/wallet.h"
#include "rules/move_rules.h"

namespace pawnrise::rules {
namespace {

// One line of words separated by single spaces:
//   PRMATCH <version> <mode> <colours> :<rule> :<difficulty> <16 pins> <killers> <ranks>
//   <to move> <extra turn> <fee> <balance> <my points> <opponent points> <emoji owed>
//   <random source> :<opponent name> :<opponent picture> <checksum>
// A pin is H (yard) or B (board), its index, and * when it rests after a walk. Texts start
// with ':' and escape every byte outside [A-Za-z0-9_./-] as %XX, so a text never holds a space
// and an empty one is a word of its own. The checksum (FNV-1a, 32 bits) covers everything
// before it.
constexpr std::string_view kMagic = "PRMATCH";

// Indexed by MatchKind: encode() looks a letter up by the mode's number and decode() turns the
// letter's position back into the mode, so the order must follow the enum.
constexpr std::array<char, 4> kModeLetters = {'O', 'C', 'V', 'T'};
constexpr std::array<std::string_view, 3> kRules = {"Classic", "Master", "Quick"};
constexpr std::array<std::string_view, 4> kDifficulties = {"Basic", "Standard", "Advance",
                                                           "Expert"};

// The product wraps modulo 2^32, which unsigned arithmetic guarantees; an empty text gives the
// starting value.
std::uint32_t fnv1a(std::string_view text) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

// escaped() and unescaped() both rely on this set. Widening it makes older texts that escape the
// added bytes unreadable, as unescaped() refuses an escape it did not need.
bool plain_byte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.' || c == '/' || c == '-';
}

// "Al B" becomes ":Al%20B". Reading bytes as unsigned keeps the shift between 0 and 15 for bytes
// above 127, so the digit lookup stays inside the table.
std::string escaped(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = ":";
  for (unsigned char c : text) {
    if (plain_byte(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Upper case only, as escaped() writes it; "%2f" is refused.
std::optional<int> hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

std::optional<std::string> unescaped(std::string_view word) {
  if (word.empty() || word.front() != ':') return std::nullopt;
  std::string out;
  for (std::size_t i = 1; i < word.size(); ++i) {
    const char c = word[i];
    if (c != '%') {
      if (!plain_byte(static_cast<unsigned char>(c))) return std::nullopt;
      out += c;
      continue;
    }
    // Both digits must lie inside the word: in ":%20" the '%' is at 1 and the last digit at 3 of 4
    // characters, while ":%2" stops here.
    if (i + 2 >= word.size()) return std::nullopt;
    const std::optional<int> hi = hex_digit(word[i + 1]), lo = hex_digit(word[i + 2]);
    if (!hi || !lo) return std::nullopt;
    const auto byte = static_cast<unsigned char>(*hi * 16 + *lo);
    // One way to write each text: a byte that could stand plain is never escaped.
    if (plain_byte(byte)) return std::nullopt;
    out += static_cast<char>(byte);
    i += 2;
  }
  // The limit counts decoded bytes, so 96 escaped bytes pass although they take 288 characters in
  // the word.
  if (out.size() > kMaxSnapshotText) return std::nullopt;
  return out;
}

// Reads a whole word as a number or gives nothing. Twenty characters hold the largest 64-bit value
// in decimal, and a number too big for Int is caught by the error from_chars reports. Base 16
// allows leading zeros because its words have a fixed width, which the callers check.
template <class Int>
std::optional<Int> whole(std::string_view word, int base = 10) {
  Int v{};
  // Digits only: no sign, no leading zeros but for 0 itself, the whole word.
  if (word.empty() || word.size() > 20) return std::nullopt;
  if (base == 10 && word.size() > 1 && word.front() == '0') return std::nullopt;
  for (char c : word)
    if (!((c >= '0' && c <= '9') || (base == 16 && c >= 'a' && c <= 'f'))) return std::nullopt;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v, base);
  if (ec != std::errc{} || end != word.data() + word.size()) return std::nullopt;
  return v;
}

// Read as long long so that a word such as 2147483648 is compared with the range before it is
// narrowed to int.
std::optional<int> bounded(std::string_view word, int lo, int hi) {
  const std::optional<long long> v = whole<long long>(word);
  if (!v || *v < lo || *v > hi) return std::nullopt;
  return static_cast<int>(*v);
}

std::optional<bool> flag(std::string_view word) {
  if (word == "0") return false;
  if (word == "1") return true;
  return std::nullopt;
}

// Reading a letter back works only while the colours' names start with different letters.
char colour_letter(Colour c) {
  return colour_text(c).front();
}

std::optional<Colour> colour_of_letter(char c) {
  for (Colour x : kTurnOrder)
    if (colour_letter(x) == c) return x;
  return std::nullopt;
}

// The "-" for an empty set keeps the word from vanishing between two spaces.
std::string colour_word(const std::array<bool, kColourCount>& set) {
  std::string out;
  for (Colour c : kTurnOrder)
    if (set[static_cast<std::size_t>(index_of(c))]) out += colour_letter(c);
  return out.empty() ? "-" : out;
}

// Colours in turn order, each once.
std::optional<std::array<bool, kColourCount>> colour_set(std::string_view word) {
  std::array<bool, kColourCount> set{};
  if (word == "-") return set;
  int last = -1;
  for (char ch : word) {
    const std::optional<Colour> c = colour_of_letter(ch);
    // The index must rise with each letter, which refuses repeats and wrong order at once: "BG"
    // gives indexes 0 and 2 and passes, "GB" fails on its second letter.
    if (!c || index_of(*c) <= last) return std::nullopt;
    last = index_of(*c);
    set[static_cast<std::size_t>(last)] = true;
  }
  return set;
}

// Keeps empty words, so a doubled or trailing space changes the word count instead of being
// skipped: "a " gives "a" and an empty word. The words are views into `text`, which must outlive
// them.
std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find(' ', start);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    out.push_back(text.substr(start, stop - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

bool one_of(std::string_view text, std::span<const std::string_view> choices) {
  return std::find(choices.begin(), choices.end(), text) != choices.end();
}

std::size_t at(Colour c) {
  return static_cast<std::size_t>(index_of(c));
}

}  // namespace

std::string_view match_screen(MatchKind kind) {
  switch (kind) {
    case MatchKind::Offline:
      return "OffLine_GP";
    case MatchKind::Computer:
      return "Computer_GP";
    case MatchKind::OneVsOne:
      return "Online_GP";
    case MatchKind::Tournament:
      break;
  }
  return "Tournament_GP";
}

std::optional<MatchKind> match_kind_of_screen(std::string_view screen) {
  // Searching through match_screen() keeps both directions on one set of names.
  for (MatchKind k :
       {MatchKind::Offline, MatchKind::Computer, MatchKind::OneVsOne, MatchKind::Tournament})
    if (match_screen(k) == screen) return k;
  return std::nullopt;
}

// The checks build on each other: the seating is settled first, the rule text is checked before it
// is converted, and pin indexes are in range before they are used to tell whether a colour has
// finished. encode() doesn't call this, so a value that fails here can still be written but will
// not be read back.
bool well_formed(const MatchSnapshot& s) {
  const bool offline = s.mode == MatchKind::Offline;
  const Seating seating =
      seating_from_flags(s.playing[0], s.playing[1], s.playing[2], s.playing[3]);
  if (seating == Seating::None) return false;
  if (!offline && seating != Seating::Two) return false;
  // An offline match without one of the three rules (nothing in the store) plays under none.
  if (!s.rule.empty() && (!offline || !one_of(s.rule, kRules))) return false;
  // True on one side only is an error: a computer match needs one of the four difficulties, and no
  // other mode may name one. The next line also refuses any other text there, such as "Hard" in an
  // offline match, which passes this test.
  if ((s.mode == MatchKind::Computer) != one_of(s.difficulty, kDifficulties)) return false;
  if (s.mode != MatchKind::Computer && !s.difficulty.empty()) return false;
  // Modes other than offline carry no rule text and are judged by the Master rule.
  const Rule rule = offline ? rule_from_text(s.rule) : Rule::Master;

  for (Colour c : kTurnOrder) {
    for (const PinSnapshot& p : s.pins[at(c)]) {
      if (p.index < 0 || p.index > kFinishIndex) return false;
      // Only a killer walks into its home column.
      if (!p.at_home && p.index > kLastLoopIndex && !s.killer[at(c)]) return false;
      // Nobody sits on the seats of a colour that does not play.
      if (!s.playing[at(c)] && (!p.at_home || p.index != kEntryIndex)) return false;
    }
    // Offline, a colour without a seat may still carry a killer flag; in the other modes it may
    // not.
    if (!s.playing[at(c)] && s.killer[at(c)] && !offline) return false;
  }

  // Asks the shared rules, with the four pins' indexes, so that finishing means the same here as
  // in play.
  auto finished = [&](Colour c) {
    std::array<int, kPinsPerColour> finals{};
    for (int i = 0; i < kPinsPerColour; ++i)
      finals[static_cast<std::size_t>(i)] = s.pins[at(c)][static_cast<std::size_t>(i)].index;
    return colour_finished(rule, finals);
  };
  // Ranks: distinct playing colours that have finished. A match whose ranking or result is
  // complete has no stable point left.
  std::array<bool, kColourCount> ranked{};
  for (Colour c : s.finish_order) {
    if (!s.playing[at(c)] || ranked[at(c)] || !finished(c)) return false;
    ranked[at(c)] = true;
  }
  // The number of ranks that completes a ranking. One fewer is the most a running match can have:
  // two with four seats, one with three, none with two. The test for zero below keeps the unsigned
  // subtraction from wrapping to a huge limit.
  const std::size_t places = seating == Seating::Four ? 3 : seating == Seating::Three ? 2 : 0;
  if (s.finish_order.size() > (places == 0 ? 0 : places - 1)) return false;
  // The other direction of the rank check: a finished colour must also be ranked. With two seats
  // no rank is allowed, so a finished colour there always refuses the snapshot.
  for (Colour c : kTurnOrder)
    if (s.playing[at(c)] && finished(c) && !ranked[at(c)]) return false;

  // The colour to move must be seated and unranked, or the resumed turn would belong to a colour
  // that is out of play.
  if (!s.playing[at(s.to_move)] || ranked[at(s.to_move)]) return false;
  if (s.fee_paid < 0 || s.fee_paid > kMaxFee) return false;
  if (s.balance < 0 || static_cast<float>(s.balance) > game::kBalanceCeiling) return false;
  if (s.my_points < 0 || s.opponent_points < 0) return false;
  if (s.mode != MatchKind::Tournament && (s.my_points != 0 || s.opponent_points != 0)) return false;
  if (s.emoji_replies_owed < 0 || s.emoji_replies_owed > kMaxEmojiRepliesOwed) return false;
  // Only these two modes have a named opponent; elsewhere the name, the picture and the emoji
  // count must be empty or zero.
  const bool opponent_mode = s.mode == MatchKind::OneVsOne || s.mode == MatchKind::Tournament;
  if (!opponent_mode &&
      (s.emoji_replies_owed != 0 || !s.opponent_name.empty() || !s.opponent_picture.empty()))
    return false;
  if (s.opponent_name.size() > kMaxSnapshotText || s.opponent_picture.size() > kMaxSnapshotText)
    return false;
  return true;
}

// Every word is preceded by its space, so the magic word is the only one without. The caller
// vouches for the value: the mode must be one of the four, as it indexes the letter table.
std::string encode(const MatchSnapshot& s) {
  std::string out(kMagic);
  auto word = [&out](std::string_view w) {
    out += ' ';
    out += w;
  };
  word(std::to_string(MatchSnapshot::kVersion));
  word(std::string(1, kModeLetters[static_cast<std::size_t>(s.mode)]));
  word(colour_word(s.playing));
  word(escaped(s.rule));
  word(escaped(s.difficulty));
  // A pin in the yard with index 0 is "H0"; one at rest on index 17 after a walk is "B17*".
  for (Colour c : kTurnOrder)
    for (const PinSnapshot& p : s.pins[at(c)])
      word(std::string(p.at_home ? "H" : "B") + std::to_string(p.index) + (p.on_final ? "*" : ""));
  std::string killers;
  // One digit per colour by index, so "0100" sets the flag of index 1 alone.
  for (bool k : s.killer) killers += k ? '1' : '0';
  word(killers);
  std::string ranks;
  for (Colour c : s.finish_order) ranks += colour_letter(c);
  word(ranks.empty() ? "-" : ranks);
  word(std::string(1, colour_letter(s.to_move)));
  word(s.extra_turn ? "1" : "0");
  for (int n : {s.fee_paid, s.balance, s.my_points, s.opponent_points, s.emoji_replies_owed})
    word(std::to_string(n));
  // Sixteen digits and the closing zero byte. The zero padding matters, as decode() takes exactly
  // sixteen digits.
  char random[17];
  std::snprintf(random, sizeof random, "%016llx", static_cast<unsigned long long>(s.random_state));
  word(random);
  word(escaped(s.opponent_name));
  word(escaped(s.opponent_picture));
  char sum[9];
  // Taken before word() adds the separating space, so it covers the text up to but not including
  // that space, the same stretch decode() hashes.
  std::snprintf(sum, sizeof sum, "%08x", static_cast<unsigned>(fnv1a(out)));
  word(sum);
  return out;
}

// The text may come from the store or from another computer, so nothing about it is assumed.
std::optional<MatchSnapshot> decode(std::string_view text) {
  // Refused by length before any hashing or splitting is done.
  if (text.size() > kMaxEncodedSize) return std::nullopt;
  const std::size_t last_space = text.rfind(' ');
  if (last_space == std::string_view::npos) return std::nullopt;
  // Exactly eight lower-case digits, as encode() writes them; a shorter spelling of the same
  // number is refused.
  const std::optional<std::uint32_t> sum =
      text.size() - last_space - 1 == 8 ? whole<std::uint32_t>(text.substr(last_space + 1), 16)
                                        : std::nullopt;
  if (!sum || *sum != fnv1a(text.substr(0, last_space))) return std::nullopt;

  const std::vector<std::string_view> w = words_of(text.substr(0, last_space));
  constexpr std::size_t kPinWords = kColourCount * kPinsPerColour;
  // 6 words from the magic to the difficulty, 16 pins, then 12 from the killers to the opponent's
  // picture: 34 in all. The exact count, checked next, is what lets the reads below step through
  // `w` without testing its end.
  constexpr std::size_t kWords = 6 + kPinWords + 12;
  if (w.size() != kWords || w[0] != kMagic) return std::nullopt;
  // An unreadable version is an empty optional, which never equals the number, so it is refused
  // along with any other version.
  if (bounded(w[1], 0, 1'000'000) != MatchSnapshot::kVersion) return std::nullopt;

  MatchSnapshot s;
  std::size_t i = 2;
  if (w[i].size() != 1) return std::nullopt;
  const auto mode = std::find(kModeLetters.begin(), kModeLetters.end(), w[i][0]);
  if (mode == kModeLetters.end()) return std::nullopt;
  s.mode = static_cast<MatchKind>(mode - kModeLetters.begin());
  ++i;
  const auto playing = colour_set(w[i++]);
  std::optional<std::string> rule = unescaped(w[i++]);
  std::optional<std::string> difficulty = unescaped(w[i++]);
  if (!playing || !rule || !difficulty) return std::nullopt;
  s.playing = *playing;
  s.rule = std::move(*rule);
  s.difficulty = std::move(*difficulty);

  // Pins come colour by colour in turn order, four to a colour, as encode() writes them.
  for (Colour c : kTurnOrder)
    for (PinSnapshot& p : s.pins[at(c)]) {
      std::string_view pw = w[i++];
      // A letter and at least one more character, so something is left for back() once the letter
      // is gone. "B*" gets this far, loses its star and is then refused as an empty number.
      if (pw.size() < 2 || (pw[0] != 'H' && pw[0] != 'B')) return std::nullopt;
      p.at_home = pw[0] == 'H';
      pw.remove_prefix(1);
      p.on_final = pw.back() == '*';
      if (p.on_final) pw.remove_suffix(1);
      const std::optional<int> index = bounded(pw, 0, kFinishIndex);
      if (!index) return std::nullopt;
      p.index = *index;
    }

  const std::string_view killers = w[i++];
  if (killers.size() != kColourCount) return std::nullopt;
  for (std::size_t k = 0; k < kColourCount; ++k) {
    const std::optional<bool> f = flag(killers.substr(k, 1));
    if (!f) return std::nullopt;
    s.killer[k] = *f;
  }
  const std::string_view ranks = w[i++];
  if (ranks != "-") {
    // Checks letters and length only; repeated, unfinished or surplus ranks are left to
    // well_formed().
    if (ranks.empty() || ranks.size() > kColourCount) return std::nullopt;
    for (char ch : ranks) {
      const std::optional<Colour> c = colour_of_letter(ch);
      if (!c) return std::nullopt;
      s.finish_order.push_back(*c);
    }
  }
  const std::string_view to_move = w[i++];
  const std::optional<Colour> mover =
      to_move.size() == 1 ? colour_of_letter(to_move[0]) : std::nullopt;
  const std::optional<bool> extra = flag(w[i++]);
  if (!mover || !extra) return std::nullopt;
  s.to_move = *mover;
  s.extra_turn = *extra;

  constexpr int kIntMax = 2147483647;
  // The ranges here keep each number inside an int. The tighter ceiling on the balance, and the
  // points being zero outside a tournament, are checked in well_formed().
  const std::optional<int> fee = bounded(w[i++], 0, kMaxFee);
  const std::optional<int> balance = bounded(w[i++], 0, kIntMax);
  const std::optional<int> mine = bounded(w[i++], 0, kIntMax);
  const std::optional<int> theirs = bounded(w[i++], 0, kIntMax);
  const std::optional<int> owed = bounded(w[i++], 0, kMaxEmojiRepliesOwed);
  if (!fee || !balance || !mine || !theirs || !owed) return std::nullopt;
  s.fee_paid = *fee;
  s.balance = *balance;
  s.my_points = *mine;
  s.opponent_points = *theirs;
  s.emoji_replies_owed = *owed;

  const std::string_view random = w[i++];
  // The width is tested first because whole() would also take a shorter hex number.
  const std::optional<std::uint64_t> state =
      random.size() == 16 ? whole<std::uint64_t>(random, 16) : std::nullopt;
  std::optional<std::string> name = unescaped(w[i++]);
  std::optional<std::string> picture = unescaped(w[i++]);
  if (!state || !name || !picture) return std::nullopt;
  s.random_state = *state;
  s.opponent_name = std::move(*name);
  s.opponent_picture = std::move(*picture);

  // Each word has been read by now, but words that are fine alone can still disagree, such as a
  // colour to move that has no seat.
  if (!well_formed(s)) return std::nullopt;
  return s;
}

}  // namespace pawnrise::rules
