/*
 * Checks what a friends' room takes in from outside: bytes from the network, names chosen by other
 * players, and codes and addresses typed by hand. Messages are encoded, decoded and encoded again,
 * while many of the refusal cases take a well-formed Roll and change one byte, so that decode has
 * a single thing to notice. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "net/friends_room.h"
#include "net/protocol.h"
#include "net/room_code.h"

namespace pawnrise::net {
namespace friends_protocol_test {

using rules::Colour;
using Bytes = std::vector<std::uint8_t>;

// Compares bytes rather than fields: the decoded message is encoded again and must give the same
// bytes. Several values sit at the edge of what is accepted, such as pin 4, die face 6, the last
// emoji and a snapshot text of kMaxSnapshotText, which must still fit in kMaxMessage with its
// header.
TEST(FriendsProtocol, EveryMessageReadsBackAsItWasWritten) {
  RoomState room;
  room.rule = 2;
  room.seats[0] = {SeatKind::Host, true, true, "Hana", 3};
  room.seats[1] = {SeatKind::Friend, true, false, "Ari", 23};
  // Seat 2 is skipped and keeps its defaults, so an untouched seat makes the trip as well.
  room.seats[3] = {SeatKind::Advance, true, true, "Computer", 0};
  const std::vector<Message> all = {
      Hello{"AB3DEF", "0.1.0", "Ari", 7, 0x1122334455667788ull, 2, 40},
      Intent{IntentKind::Pin, Colour::Yellow, 4},
      Intent{IntentKind::Emoji, Colour::Red, kEmojiCount - 1},
      Drift{12},
      Welcome{99, 0b0110},
      Refused{Refusal::Started},
      room,
      Start{3},
      Event{3, 17, EventKind::Rolled, Colour::Green, 6},
      Check{3, 9, 0xdeadbeef},
      Closing{},
      Snapshot{3, 10, 4, std::string(kMaxSnapshotText, 's')},
  };
  for (const Message& m : all) {
    const Bytes b = encode(m);
    EXPECT_LE(b.size(), kMaxMessage);
    const std::optional<Message> back = decode(b);
    ASSERT_TRUE(back) << "type " << int(b[3]);
    EXPECT_EQ(encode(*back), b);
  }
}

TEST(FriendsProtocol, DecodingRefusesAnythingShortLongForeignOrOutOfRange) {
  // In these bytes the header takes 0 to 3, with the version at 2 and the type at 3; the intent is
  // at 4, the colour at 5 and the argument at 6. The helper below changes one of them in a copy
  // and leaves the original whole for the next case.
  const Bytes roll = encode(Intent{IntentKind::Roll, Colour::Red, 0});
  auto with = [&](std::size_t at, std::uint8_t v) {
    Bytes b = roll;
    b[at] = v;
    return b;
  };
  Bytes trailing = roll;
  trailing.push_back(0);
  Bytes huge = encode(Hello{"AB3DEF", "0.1.0", "Ari", 0, 0, 0, 0});
  huge.resize(kMaxMessage + 1, 0);
  Bytes long_name = encode(Hello{"AB3DEF", "0.1.0", "", 0, 0, 0, 0});
  // Offset 17 is the length byte of the name: 4 for the header, 1 + 6 for the code AB3DEF and 1 +
  // 5 for the version 0.1.0. Changing it alone claims a name one byte over the limit.
  long_name[4 + 1 + 6 + 1 + 5] = static_cast<std::uint8_t>(kMaxNameBytes + 1);
  struct Case {
    const char* what;
    Bytes bytes;
  };
  const Case cases[] = {
      {"nothing", {}},
      {"a header alone", Bytes(roll.begin(), roll.begin() + 4)},
      {"cut short", Bytes(roll.begin(), roll.end() - 1)},
      {"a byte left over", trailing},
      {"over the size limit", huge},
      {"another game's bytes", with(0, 'X')},
      {"another version", with(2, kProtocolVersion + 1)},
      {"an unknown type", with(3, 99)},
      {"an unknown intent", with(4, 7)},
      {"a fifth colour", with(5, 4)},
      {"a roll with an argument", with(6, 1)},
      {"a pin 0", encode(Intent{IntentKind::Pin, Colour::Red, 0})},
      {"a pin 5", encode(Intent{IntentKind::Pin, Colour::Red, 5})},
      {"an emoji past the set", encode(Intent{IntentKind::Emoji, Colour::Red, kEmojiCount})},
      {"a die face 7", encode(Event{1, 0, EventKind::Rolled, Colour::Red, 7})},
      {"a name longer than any", long_name},
  };
  for (const Case& c : cases) EXPECT_FALSE(decode(c.bytes)) << c.what;
  EXPECT_EQ(version_of(with(2, 9)), 9) << "the version still reads, for a clear refusal";
}

// Only the escape byte of a terminal sequence is dropped, so its printable [2J stays. An emoji
// counts as two units: seven make 14, and an eighth would reach 16, past 15. The word after \xae
// is a literal of its own because its first letter is a hex digit and would be read as part of the
// escape.
TEST(FriendsProtocol, NamesLoseControlAndDirectionCharactersAndKeepFifteenUnits) {
  const struct {
    std::string raw, shown;
  } cases[] = {
      {"Ari", "Ari"},
      {"A\x01r\x1b[2Ji\x7f", "Ar[2Ji"},
      {"\xe2\x80\xae"
       "evil"
       "\xe2\x80\xac",
       "evil"},                                        // right-to-left override and its pop
      {"\xe2\x81\xa6x\xe2\x81\xa9\xe2\x80\x8f", "x"},  // isolates and a direction mark
      {"bad\xff\xc0\x80utf", "badutf"},                // broken and overlong bytes
      {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmno"},
      {"\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80"
       "\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80",
       "\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80"
       "\xf0\x9f\x98\x80\xf0\x9f\x98\x80"},  // two units each: seven fit, not half of the eighth
      {"Zo\xc3\xab", "Zo\xc3\xab"},
  };
  for (const auto& c : cases) EXPECT_EQ(clean_name(c.raw), c.shown) << c.raw;
}

TEST(FriendsProtocol, RoomCodesComeFromTheSystemAndAreReadAsTyped) {
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    const std::optional<std::string> code = new_room_code();
    ASSERT_TRUE(code);
    EXPECT_TRUE(is_code(*code)) << *code;
    EXPECT_EQ(code->find_first_of("01IO"), std::string::npos) << *code;
    seen.insert(*code);
  }
  // Leaves room for a few chance repeats among the 50 draws; a source starting from the same seed
  // on each call would give just one code.
  EXPECT_GT(seen.size(), 45u) << "no seed makes them repeat";
  // Typed codes are normalised before they are checked: spaces and the hyphen go, and letters
  // become capitals. is_code then wants six characters, so five and seven both fail.
  EXPECT_EQ(normal_code(" ab3-def "), "AB3DEF");
  EXPECT_TRUE(is_code(normal_code("ab3def")));
  EXPECT_FALSE(is_code("AB3DE"));
  EXPECT_FALSE(is_code("AB3DE!"));
  EXPECT_FALSE(is_code("AB3DEFG"));
}

// An address without a port gets kDefaultPort. IPv6 has colons of its own, so ::1 is read as all
// host and needs brackets to carry a port. Ports 0 and 70000 lie outside 1 to 65535, and 12ab is
// refused rather than read as 12.
TEST(FriendsProtocol, AnAddressMayNameItsPort) {
  const struct {
    const char* typed;
    std::optional<RoomAddress> read;
  } cases[] = {
      {"127.0.0.1", RoomAddress{"127.0.0.1", kDefaultPort}},
      {" 127.0.0.1 : 4000", RoomAddress{"127.0.0.1", 4000}},
      {"game.example:27000", RoomAddress{"game.example", 27000}},
      {"[::1]:4000", RoomAddress{"::1", 4000}},
      {"::1", RoomAddress{"::1", kDefaultPort}},
      {"127.0.0.1:0", std::nullopt},
      {"127.0.0.1:70000", std::nullopt},
      {"127.0.0.1:12ab", std::nullopt},
      {":4000", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<RoomAddress> a = parse_address(c.typed);
    // Has to stop the test on a mismatch, because the lines below read c.read whenever a holds a
    // value.
    ASSERT_EQ(a.has_value(), c.read.has_value()) << c.typed;
    if (a) {
      EXPECT_EQ(a->host, c.read->host) << c.typed;
      EXPECT_EQ(a->port, c.read->port) << c.typed;
    }
  }
}

}  // namespace friends_protocol_test
}  // namespace pawnrise::net
