// The match snapshot as a value: what it writes reads back the same, and a text that is not a
// whole, valid snapshot of this version is refused as a whole.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "rules/match_snapshot.h"

namespace pawnrise::testing {
namespace snapshot_value {

using rules::Colour;
using rules::MatchKind;
using rules::MatchSnapshot;
using rules::PinSnapshot;

std::size_t at(Colour c) {
  return static_cast<std::size_t>(rules::index_of(c));
}

// Four colours under Quick, Green already ranked first, Red with a pin in its home column.
MatchSnapshot four_colour_match() {
  MatchSnapshot s;
  s.mode = MatchKind::Offline;
  s.playing = {true, true, true, true};
  s.rule = "Quick";
  s.pins[at(Colour::Blue)] = {PinSnapshot{false, 12, true}, PinSnapshot{true, 30, false},
                              PinSnapshot{}, PinSnapshot{false, 0, false}};
  // Index 53 lies in the home column, where a pin is accepted only if its colour is a killer, so
  // Red needs its flag in killer below. Blue has none, and its pins stay short of 52.
  s.pins[at(Colour::Red)] = {PinSnapshot{false, 53, true}, PinSnapshot{}, PinSnapshot{},
                             PinSnapshot{}};
  // 56 is the finish. Under Quick this one pin is enough to finish Green, so finish_order has to
  // list Green and to_move has to name another colour.
  s.pins[at(Colour::Green)] = {PinSnapshot{false, 56, false}, PinSnapshot{}, PinSnapshot{},
                               PinSnapshot{}};
  s.killer = {false, true, true, false};
  s.finish_order = {Colour::Green};
  s.to_move = Colour::Yellow;
  s.extra_turn = true;
  s.fee_paid = 200;
  s.balance = 16777216;
  // The sixteen hex digits all differ and the top bit is set, so a lost half or a swapped digit
  // would show.
  s.random_state = 0xfedcba9876543210ull;
  return s;
}

// The refusal test at the end edits the encoded form of this value by searching for exact words
// such as " 300 " and " B47* ", so changing a field here means changing those searches too.
MatchSnapshot tournament_match() {
  MatchSnapshot s;
  s.mode = MatchKind::Tournament;
  s.playing = {true, false, true, false};
  s.pins[at(Colour::Green)][2] = {false, 47, true};
  s.to_move = Colour::Green;
  s.fee_paid = 5000;
  s.balance = 0;
  // The largest signed 32-bit value must still read back; one more, 2147483648, is refused below.
  s.my_points = 2147483647;
  s.opponent_points = 300;
  // Spaces separate the words of the encoded text and a percent sign opens an escape, so both have
  // to be escaped for this name to come back, as do the bytes of ë.
  s.opponent_name = "Zoë 100% sure: a b";
  s.opponent_picture = "pic_32/Zoë";
  s.emoji_replies_owed = 2;
  s.random_state = 1;
  return s;
}

TEST(MatchSnapshotValue, WhatIsWrittenReadsBackTheSame) {
  for (const MatchSnapshot& s : {four_colour_match(), tournament_match()}) {
    ASSERT_TRUE(rules::well_formed(s));
    const std::string text = rules::encode(s);
    EXPECT_LE(text.size(), rules::kMaxEncodedSize);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    const std::optional<MatchSnapshot> back = rules::decode(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ(*back, s) << text;
    EXPECT_EQ(rules::encode(*back), text);
  }
}

TEST(MatchSnapshotValue, EveryModeReadsBackWithItsOwnScreen) {
  for (MatchKind k :
       {MatchKind::Offline, MatchKind::Computer, MatchKind::OneVsOne, MatchKind::Tournament})
    EXPECT_EQ(rules::match_kind_of_screen(rules::match_screen(k)), k);
  EXPECT_EQ(rules::match_kind_of_screen("MainMenu"), std::nullopt);
}

// A value that does not hold together is refused even with a good checksum.
TEST(MatchSnapshotValue, AValueThatDoesNotHoldTogetherIsRefused) {
  struct Case {
    const char* what;
    std::function<void(MatchSnapshot&)> change;
  };
  const std::vector<Case> cases = {
      {"two colours that are not Blue and Green",
       [](MatchSnapshot& s) {
         s.playing = {true, true, false, false};
       }},
      {"a rule outside the offline match",
       [](MatchSnapshot& s) {
         s = tournament_match();
         s.rule = "Classic";
       }},
      {"an unknown rule", [](MatchSnapshot& s) { s.rule = "Other"; }},
      {"a difficulty outside the versus-computer match",
       [](MatchSnapshot& s) { s.difficulty = "Advance"; }},
      {"a pin past the finish", [](MatchSnapshot& s) { s.pins[0][0].index = 57; }},
      {"a pin of a colour that is no killer in its home column",
       [](MatchSnapshot& s) {
         s.pins[at(Colour::Blue)][0] = {false, 52, true};
       }},
      {"a finished colour left unranked", [](MatchSnapshot& s) { s.finish_order.clear(); }},
      {"a colour ranked twice",
       [](MatchSnapshot& s) {
         s.finish_order = {Colour::Green, Colour::Green};
       }},
      {"an unfinished colour ranked",
       [](MatchSnapshot& s) { s.finish_order.push_back(Colour::Blue); }},
      {"a ranked colour to move", [](MatchSnapshot& s) { s.to_move = Colour::Green; }},
      {"a negative fee", [](MatchSnapshot& s) { s.fee_paid = -1; }},
      {"points outside the tournament", [](MatchSnapshot& s) { s.my_points = 100; }},
      {"emoji owed outside the opponent matches",
       [](MatchSnapshot& s) { s.emoji_replies_owed = 1; }},
      {"an opponent outside the opponent matches",
       [](MatchSnapshot& s) { s.opponent_name = "Ann"; }},
  };
  for (const Case& c : cases) {
    MatchSnapshot s = four_colour_match();
    c.change(s);
    EXPECT_FALSE(rules::well_formed(s)) << c.what;
    // encode writes the broken value with a matching checksum, so decode can refuse it only by
    // checking the value itself.
    EXPECT_EQ(rules::decode(rules::encode(s)), std::nullopt) << c.what;
  }

  // The accepted counterpart of the first case: Blue and Green may play as two. Without Red and
  // Yellow, Red's pins are cleared and the turn goes from Yellow to Blue; Green's pin moves from
  // 56 back to 40 so that an empty finish_order is right.
  MatchSnapshot pass_and_play = four_colour_match();
  pass_and_play.playing = {true, false, true, false};
  pass_and_play.pins[at(Colour::Red)] = {};
  pass_and_play.finish_order.clear();
  pass_and_play.pins[at(Colour::Green)][0] = {false, 40, true};
  pass_and_play.to_move = Colour::Blue;
  EXPECT_TRUE(rules::well_formed(pass_and_play));
  pass_and_play.pins[at(Colour::Yellow)][3] = {false, 5, true};
  EXPECT_FALSE(rules::well_formed(pass_and_play)) << "a pin on the board of a seat nobody plays";
}

// Texts as the store or a peer might hand them over: cut short, altered, from another version.
TEST(MatchSnapshotValue, ATextThatIsNotAWholeSnapshotIsRefused) {
  const std::string good = rules::encode(tournament_match());
  // The checksum is the last word, so the last space is the one before it. The body taken below
  // stops short of that space, which the checksum does not cover.
  const std::size_t sum_at = good.rfind(' ') + 1;
  // Rewrites the text before the checksum and signs it again, as a careful forger would.
  auto resigned = [&](std::string body) {
    // This is 32-bit FNV-1a: xor in a byte, then multiply, wrapping modulo 2^32. Reading the bytes
    // as unsigned char keeps those above 127, such as raw UTF-8, from being sign-extended.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : body) h = (h ^ c) * 16777619u;
    char sum[9];
    std::snprintf(sum, sizeof sum, "%08x", static_cast<unsigned>(h));
    return body + " " + sum;
  };
  const std::string body = good.substr(0, sum_at - 1);
  auto replaced = [&](std::string_view from, std::string_view to) {
    std::string b = body;
    const std::size_t p = b.find(from);
    // If the searched words are gone, the body stays unchanged and would decode well, so the
    // failed search is reported here and not just as a puzzling acceptance later.
    EXPECT_NE(p, std::string::npos) << from;
    if (p != std::string::npos) b.replace(p, from.size(), to);
    return resigned(b);
  };
  // An untouched body signed this way is accepted, so the re-signed cases below are refused for
  // their edit and not for their checksum.
  ASSERT_TRUE(rules::decode(resigned(body)).has_value()) << "the forger's checksum is right";

  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"cut short", good.substr(0, good.size() / 2)},
      {"one digit changed",
       [&] {
         // Turns 300 into 400 but keeps the old checksum, unlike the cases that go through
         // replaced.
         std::string t = good;
         const std::size_t p = t.find(" 300 ");
         t[p + 1] = '4';
         return t;
       }()},
      {"a wrong checksum", good.substr(0, sum_at) + "00000000"},
      {"a newer version", replaced("PRMATCH 1 ", "PRMATCH 2 ")},
      {"an unknown mode", replaced("PRMATCH 1 T ", "PRMATCH 1 X ")},
      {"colours out of turn order", replaced(" T BG ", " T GB ")},
      {"a word too many", resigned(body + " 0")},
      {"a double space", replaced(" T BG ", " T  BG ")},
      {"a pin index with a sign", replaced(" B47* ", " B+47* ")},
      {"a pin index with a leading zero", replaced(" B47* ", " B047* ")},
      {"points past the 32-bit range", replaced(" 2147483647 ", " 2147483648 ")},
      {"a random source of the wrong length", replaced(" 0000000000000001 ", " 1 ")},
      {"a text escaped where it need not be", replaced(":pic_32/", ":pic%5F32/")},
      {"a text with a raw byte outside the plain set", replaced(":pic_32/", ":pic_32#")},
      {"a text cut inside an escape",
       [&] {
         // The body ends with the escaped last byte of the picture's ë, a percent sign and two hex
         // digits, so dropping two characters leaves a bare percent sign.
         std::string b = body;
         b.erase(b.size() - 2);
         return resigned(b);
       }()},
      {"too long", resigned(body + std::string(rules::kMaxEncodedSize, 'x'))},
  };
  for (const auto& [what, text] : cases) EXPECT_EQ(rules::decode(text), std::nullopt) << what;
}

}  // namespace snapshot_value
}  // namespace pawnrise::testing
