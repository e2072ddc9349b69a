/*
 * Plays friends' matches between several simulated computers in one process and compares what
 * their screens show. The fixture gives a host and two friends; `open()` has the host open a room
 * and the friends join it, and a test then starts the match and lets frames or seconds pass.
 * Friends' wishes travel to the host as intents, which it plays or refuses, and the friends'
 * screens follow by playing its events. The tests therefore let time pass between an action and
 * the check of it, and compare boards, match sums and counters across computers.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "friends_fixture.h"
#include "game/wallet.h"
#include "net/protocol.h"
#include "net/room.h"
#include "platform/device.h"
#include "rules/game_panels_manager.h"
#include "rules/match_resume.h"
#include "rules/offline_match.h"
#include "screens/friends_emoji.h"

namespace pawnrise::testing {
namespace friends_room_test {

using net::Intent;
using net::IntentKind;
using net::Room;
using net::SeatKind;
using rules::Colour;

// Where every pin stands and who ranked where: what a player sees of a finished game.
struct Board {
  // The first index is the colour's `index_of`, the second the pin counted from 0. The zeros set
  // here are not the yard, which is -1.
  std::array<std::array<int, 4>, 4> pins{};  // PinFinalValue, or -1 in the yard
  std::vector<std::string> ranking;
  std::array<bool, 4> won{};
  bool operator==(const Board&) const = default;
};

// A computer with no match on screen gives the default board, so two such computers would compare
// equal. The tests also check `complete()`, which is false without a match, to show that the
// boards compared are real ones.
Board board_of(Computer& c) {
  Board b;
  rules::Dice2D_Rotation* d = Computers::dice(c);
  if (!d) return b;
  for (Colour col : rules::kTurnOrder)
    for (int i = 0; i < 4; ++i)
      if (rules::Pin* p = d->pin(col, i))
        b.pins[static_cast<std::size_t>(rules::index_of(col))][static_cast<std::size_t>(i)] =
            p->PinAtHome ? -1 : p->PinFinalValue;
  b.ranking = d->ArrayForWinners;
  b.won = {d->BluePlayer_Win, d->RedPlayer_Win, d->GreenPlayer_Win, d->YellowPlayer_Win};
  return b;
}

// `computers` must stay the first member: members are set up in the order they are declared, and
// the three references are bound to what its `add()` returns. Some tests add a fourth computer and
// go on using `host`, `ari` and `bo`, so `add()` must leave earlier computers where they are.
struct FriendsRoom : ::testing::Test {
  Computers computers;
  Computer& host = computers.add("Hana", 11);
  Computer& ari = computers.add("Ari", 22);
  Computer& bo = computers.add("Bo", 33);

  // The host opens a room of four colours; Ari and Bo join it by address and code.
  void open(std::array<SeatKind, 4> seats, rules::Rule rule = rules::Rule::Classic) {
    net::RoomSetup setup{4, rule, seats};
    ASSERT_TRUE(computers.on(host, [&] { return host.friends().host(setup, 0); }))
        << host.friends().error();
    // The room reports its port and code after hosting has succeeded, so both are read here and
    // not before.
    const std::string where = "127.0.0.1:" + std::to_string(host.room().port());
    const std::string code = host.room().code();
    // Ari joins first and so gets the first Friend seat. A true `join()` says no more than that
    // the attempt has begun: it is true for a wrong code as well, and the host's answer shows some
    // frames later in the room's status.
    for (Computer* f : {&ari, &bo})
      ASSERT_TRUE(computers.on(*f, [&] { return f->friends().join(where, code); }));
    computers.frames(3);
  }
  bool complete(Computer& c) {
    return computers.on(c, [&] {
      rules::Dice2D_Rotation* d = Computers::dice(c);
      return d && d->match_complete();
    });
  }
  int refused() { return host.room().counters().refused_intents; }
  std::uint32_t sum(Computer& c) {
    return computers.on(c, [&] { return c.room().match_sum(); });
  }
};

TEST_F(FriendsRoom, ASeededMatchOfFourColoursOverThreeGamesEndsAlikeOnEveryScreen) {
  open({SeatKind::Host, SeatKind::Friend, SeatKind::Friend, SeatKind::Standard});
  ASSERT_EQ(host.room().state().seats[1].name, "Ari");
  ASSERT_EQ(host.room().state().seats[2].name, "Bo");
  EXPECT_EQ(ari.room().state().seats[2].name, "Bo") << "every screen sees the seats";
  // The seats of a computer are a bit mask, with bit n for seat n: Ari on seat 1 has 1 << 1 = 2,
  // Bo on seat 2 has 1 << 2 = 4.
  EXPECT_EQ(ari.room().my_seats(), 1 << 1);
  EXPECT_EQ(bo.room().my_seats(), 1 << 2);
  const float coins = computers.on(host, [&] { return game::balance(*host.app); });

  for (int game = 1; game <= 3; ++game) {
    SCOPED_TRACE("game " + std::to_string(game));
    ASSERT_TRUE(computers.on(host, [&] { return host.room().start(); }));
    computers.frames(5);
    // The same room is started again for games 2 and 3. If the finished board of the game before
    // still stood here, the wait below would end at once and compare the old result.
    ASSERT_FALSE(complete(host));
    ASSERT_TRUE(computers.until([&] { return complete(host); }, 3600));
    // The wait above watches the host alone. Two more seconds let the friends' screens play the
    // last events before they are compared.
    computers.seconds(2);
    const Board seen = computers.on(host, [&] { return board_of(host); });
    EXPECT_EQ(seen.ranking.size(), 3u);
    EXPECT_NE(seen.ranking[2], "") << "three places ranked";
    for (Computer* f : {&ari, &bo}) {
      EXPECT_TRUE(complete(*f)) << f->name;
      EXPECT_EQ(computers.on(*f, [&] { return board_of(*f); }), seen) << f->name;
      EXPECT_EQ(f->room().match_frames(), host.room().match_frames()) << f->name;
      EXPECT_EQ(f->room().counters().drift, 0) << f->name;
      EXPECT_EQ(f->room().game(), static_cast<std::uint32_t>(game));
      EXPECT_FALSE(computers.on(*f, [&] { return rules::match_kept(*f->app); }))
          << "no computer's store keeps a friends' match to continue alone";
    }
  }
  // This gives the check of refusals its weight: zero refusals would also come out if the friends
  // had sent nothing at all.
  EXPECT_GT(host.room().counters().played_intents, 100);
  EXPECT_EQ(refused(), 0) << "players who tap only in turn are never refused";
  EXPECT_EQ(computers.on(host, [&] { return game::balance(*host.app); }), coins)
      << "a friendly match costs and pays nothing";
}

// An emoji a friend picks shows over that friend's card on every screen for a few seconds, and
// again when the same one is sent twice.
TEST_F(FriendsRoom, AFriendsEmojiShowsOverTheirCardOnEveryScreen) {
  open({SeatKind::Host, SeatKind::Friend, SeatKind::Friend, SeatKind::Basic});
  ASSERT_TRUE(computers.on(host, [&] { return host.room().start(); }));
  computers.frames(5);
  // Returns the path of the picture over Red's card, or an empty string if the bubble is absent or
  // hidden, so one comparison covers both "which emoji" and "no emoji".
  auto bubble = [&](Computer& on) {
    return computers.on(on, [&]() -> std::string {
      GameObject* b = on.app->find_any("Red_Emoji");
      if (!b || !b->active_in_hierarchy()) return "";
      return b->get<Image>()->sprite.path;
    });
  };
  // Picks the emoji through Ari's own screen, as a player would. The four frames let it go from
  // Ari to the host and out to Bo before a bubble is read.
  auto send = [&](int index) {
    computers.on(ari, [&] {
      ari.app->find_behaviour<screens::FriendsEmoji>()->Send(index);
      return true;
    });
    computers.frames(4);
  };
  EXPECT_TRUE(computers.on(ari, [&] {
    return ari.app->find_behaviour<screens::FriendsEmoji>()->EmojiButton->active_in_hierarchy();
  })) << "a player of the room has the chat button";
  send(5);
  for (Computer* c : {&host, &ari, &bo}) EXPECT_EQ(bubble(*c), "Emoji/5") << c->name;
  // Half a second beyond the showing time, so the check does not fall on the very moment the
  // bubble goes.
  computers.seconds(screens::FriendsEmoji::kShownFor + 0.5);
  for (Computer* c : {&host, &ari, &bo}) EXPECT_EQ(bubble(*c), "") << c->name;
  send(5);
  EXPECT_EQ(bubble(bo), "Emoji/5") << "the same emoji again shows again";
  EXPECT_EQ(refused(), 0);
}

// The Expert takes computer seats of a room too: it plays only what the host offers it, and
// every screen ends the match as the host does.
TEST_F(FriendsRoom, TheExpertPlaysAComputerSeatToTheEndAlikeOnEveryScreen) {
  // `open()` lets Bo join too, but Ari has the one Friend seat here, so Ari's screen is the one
  // compared with the host's.
  open({SeatKind::Host, SeatKind::Friend, SeatKind::Expert, SeatKind::Expert});
  ASSERT_TRUE(computers.on(host, [&] { return host.room().start(); }));
  computers.frames(5);
  ASSERT_TRUE(computers.until([&] { return complete(host); }, 3600));
  computers.seconds(2);
  const Board seen = computers.on(host, [&] { return board_of(host); });
  EXPECT_EQ(seen.ranking.size(), 3u);
  EXPECT_TRUE(complete(ari));
  EXPECT_EQ(computers.on(ari, [&] { return board_of(ari); }), seen);
  EXPECT_EQ(ari.room().counters().drift, 0);
  EXPECT_EQ(refused(), 0);
  computers.on(ari, [&] {
    EXPECT_FALSE(ari.app->find_behaviour<screens::FriendsEmoji>()->EmojiButton->active_self())
        << "the result panel has the screen";
    // Which of the two panels a screen has may differ, so one that is not found is passed over.
    for (const char* panel : {"WinnerPanel_3p", "WinnerPanel"})
      if (GameObject* p = ari.app->find_any(panel)) {
        EXPECT_FALSE(p->find_child("Prize")->active_self()) << "a friendly match pays nothing";
        EXPECT_FALSE(p->find_child("PlayAgain")->active_self()) << "the host starts the next";
      }
    ari.app->find_behaviour<rules::GamePanelsManager>()->GoToMainMenu();
    return true;
  });
  computers.seconds(3);
  EXPECT_EQ(ari.friends().room(), nullptr) << "home from the result leaves the room";
}

}  // namespace friends_room_test
}  // namespace pawnrise::testing

namespace pawnrise::testing {
namespace friends_room_test {

// What a refused intent must leave as it was: the board, the record, the die, the turn and the
// events every screen was sent.
struct Still {
  std::uint32_t sum;
  std::string record;
  bool die_released;
  std::string turn;
  // Counted on Ari's computer, unlike the other fields, which are read from the host. It would
  // rise if a refused intent still made the host send an event.
  int events;
  bool operator==(const Still&) const = default;
};

// Drives a match by hand. Intents are handed straight to Ari's room instead of through taps, so
// Ari's screen cannot hold back a wrong one and the host has to judge it.
struct RefusedIntents : FriendsRoom {
  // Runs two frames before it reads, which is also what carries a message just sent to the host.
  // It needs a match on the host's screen, as the dice pointer is used without a check.
  Still still() {
    computers.frames(2);
    return computers.on(host, [&] {
      rules::Dice2D_Rotation* d = Computers::dice(host);
      return Still{host.room().match_sum(), host.app->prefs().get_text(keys::DataBase),
                   rules::Dice2D_Rotation::Diceclick.get(), d->CurrentColor,
                   ari.room().counters().events_played};
    });
  }
  void send(const Intent& i) {
    computers.on(ari, [&] { ari.room().send_intent(i); });
  }
  // The value has to be forced before the tap, because the tap starts the roll. The second that
  // follows lets the roll end and its outcome take effect.
  void roll_on_host(int value) {
    computers.on(host, [&] {
      host.room().force_die(value);
      host.app->tap(*Computers::dice(host)->DicePosition);
    });
    computers.seconds(1);
  }
  // Waits for the colour and for the released die together, since a roll is accepted only when
  // both hold. The frames after it let the friends' screens hear of the turn.
  void turn_is(Colour c) {
    ASSERT_TRUE(computers.until(
        [&] {
          return computers.on(host, [&] {
            return Computers::dice(host)->CurrentColor == rules::colour_text(c) &&
                   rules::Dice2D_Rotation::Diceclick;
          });
        },
        30));
    computers.frames(3);
  }
};

TEST_F(RefusedIntents, AFriendCannotActForAnotherColourOutOfTurnOrWithAPinNotOffered) {
  // With `plays` off, no simulated player taps by itself. The exact counts of played and refused
  // intents below rest on that, and so does the fourth seat being the host's and not a computer
  // player's.
  for (Computer* c : {&host, &ari, &bo}) c->plays = false;
  open({SeatKind::Host, SeatKind::Friend, SeatKind::Friend, SeatKind::Host});
  ASSERT_TRUE(computers.on(host, [&] { return host.room().start(); }));
  computers.frames(5);
  turn_is(Colour::Blue);

  struct Case {
    const char* what;
    Intent intent;
  };
  // Ari holds Red, so each case breaks one or both of two rules: the colour must be the sender's
  // own, and a roll or pin must come in turn. The third value of a pin intent counts pins from 1.
  const Case blue_to_move[] = {
      {"a roll for Red while Blue is to move", {IntentKind::Roll, Colour::Red, 0}},
      {"a roll for Blue, the host's colour", {IntentKind::Roll, Colour::Blue, 0}},
      {"a pin of Blue", {IntentKind::Pin, Colour::Blue, 1}},
      {"a pin of Red out of turn", {IntentKind::Pin, Colour::Red, 1}},
      {"an emoji from Green's seat", {IntentKind::Emoji, Colour::Green, 2}},
  };
  int refusals = 0;
  for (const Case& c : blue_to_move) {
    SCOPED_TRACE(c.what);
    const Still before = still();
    send(c.intent);
    // The order matters: `still()` runs the frames in which the intent reaches the host, so the
    // count of refusals is right only after it. Each message must add exactly one: 5 after this
    // table, 6 after the early pin, 9 after the three yard pins.
    EXPECT_EQ(still(), before);
    EXPECT_EQ(refused(), ++refusals);
  }

  // Blue rolls a three with every pin in the yard: the turn goes to Red.
  roll_on_host(3);
  turn_is(Colour::Red);
  {
    SCOPED_TRACE("a pin before Red has rolled");
    const Still before = still();
    send({IntentKind::Pin, Colour::Red, 1});
    EXPECT_EQ(still(), before);
    EXPECT_EQ(refused(), ++refusals);
  }
  // A six and a three: the six brings Red's first pin out, then the three offers that pin alone.
  computers.on(host, [&] { host.room().force_die(6); });
  send({IntentKind::Roll, Colour::Red, 0});
  computers.seconds(1);
  computers.on(host, [&] { host.room().force_die(3); });
  send({IntentKind::Roll, Colour::Red, 0});
  computers.seconds(1);
  send({IntentKind::Pin, Colour::Red, 1});
  computers.seconds(1);
  for (int pin : {2, 3, 4}) {
    SCOPED_TRACE("Red's pin " + std::to_string(pin) + " in the yard on a three");
    const Still before = still();
    send({IntentKind::Pin, Colour::Red, static_cast<std::uint8_t>(pin)});
    EXPECT_EQ(still(), before);
    EXPECT_EQ(refused(), ++refusals);
  }
  // Two rolls and the pin that the six brought out make 3; the refused pins add nothing. The move
  // by three below makes it 4.
  EXPECT_EQ(host.room().counters().played_intents, 3);
  send({IntentKind::Pin, Colour::Red, 1});
  computers.seconds(2);
  EXPECT_EQ(host.room().counters().played_intents, 4);
  // Pin 1 of the intent is index 0 here. It came out on the entry square with the six and went
  // three squares on, hence `kEntryIndex + 3`.
  EXPECT_EQ(
      computers.on(host, [&] { return Computers::dice(host)->pin(Colour::Red, 0)->PinFinalValue; }),
      rules::kEntryIndex + 3);
  EXPECT_EQ(sum(ari), sum(host));
  EXPECT_EQ(sum(bo), sum(host));
}

TEST_F(RefusedIntents, MessagesThatCannotBeReadAreDroppedAndAfterAFewTheLineIsClosed) {
  for (Computer* c : {&host, &ari, &bo}) c->plays = false;
  open({SeatKind::Host, SeatKind::Friend, SeatKind::Friend, SeatKind::Host});
  ASSERT_TRUE(computers.on(host, [&] { return host.room().start(); }));
  computers.frames(5);
  turn_is(Colour::Blue);

  // Three of the four messages start as valid intents and get a single fault: one byte over the
  // size limit, a last byte of 9 where pins go from 1 to 4, or one byte too many at the end. All
  // must count as malformed and not as refused intents, which is why `refused()` stays 0.
  std::vector<std::uint8_t> oversized = net::encode(Intent{IntentKind::Roll, Colour::Red, 0});
  oversized.resize(net::kMaxMessage + 1, 0);
  std::vector<std::uint8_t> bad_pin = net::encode(Intent{IntentKind::Pin, Colour::Red, 1});
  bad_pin.back() = 9;
  std::vector<std::uint8_t> trailing = net::encode(Intent{IntentKind::Roll, Colour::Red, 0});
  trailing.push_back(0);
  const std::vector<std::vector<std::uint8_t>> damaged = {
      {0x01, 0x02, 0x03}, oversized, bad_pin, trailing};
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE("damaged message " + std::to_string(i));
    const Still before = still();
    computers.on(ari, [&] { ari.room().send_raw(damaged[i]); });
    computers.frames(2);
    EXPECT_EQ(host.room().counters().malformed, static_cast<int>(i) + 1);
    // The limit is 3, so this is reached at i = 2, with the bad pin. Ari is back on a new line two
    // seconds later and sends the fourth message over it. The host's count runs on across the two
    // lines and ends at 4.
    if (i + 1 == static_cast<std::size_t>(net::kMalformedLimit)) {
      EXPECT_EQ(host.room().card_name(Colour::Red), "Reconnecting\u2026")
          << "the third closes the line";
      computers.seconds(2);
      EXPECT_EQ(host.room().card_name(Colour::Red), "Ari") << "the seat is taken back";
    }
    // For the third message a closed line and a reconnect lie between the two readings, so the
    // match sum alone is compared and not the whole `Still`.
    EXPECT_EQ(still().sum, before.sum);
  }
  EXPECT_EQ(refused(), 0);
}

// A silent line: the host's address answers nothing at all.
class Silent final : public Transport {
 public:
  bool host(std::uint16_t) override { return false; }
  std::uint16_t port() const override { return 0; }
  // Accepts the attempt, while `poll()` brings neither a connection nor a disconnection. The
  // joining room can then end its wait by its own clock alone.
  bool connect(const std::string&, std::uint16_t) override { return true; }
  void send(PeerId, int, std::span<const std::uint8_t>) override {}
  void disconnect(PeerId) override {}
  void close() override {}
  void poll(std::vector<NetEvent>&) override {}
};

TEST_F(FriendsRoom, AJoiningComputerIsToldClearlyWhyItCannotJoin) {
  Computer& cy = computers.add("Cy", 44);
  open({SeatKind::Host, SeatKind::Friend, SeatKind::Friend, SeatKind::Basic});
  const std::string where = "127.0.0.1:" + std::to_string(host.room().port());
  const std::string code = host.room().code();
  std::string wrong = code;
  // Changes the first character to one that surely differs and keeps the length, so the code
  // passes the check of its form on Cy's computer and is turned down by the host.
  wrong[0] = wrong[0] == 'A' ? 'B' : 'A';
  auto join = [&](const std::string& c) {
    EXPECT_TRUE(computers.on(cy, [&] { return cy.friends().join(where, c); }));
    computers.frames(3);
    return cy.room().status();
  };
  // The room is full already, so these answers also fix the order of the host's checks: the code
  // comes before the free seats, and after the start "already started" comes before "full".
  EXPECT_EQ(join(wrong), "Wrong room code");
  EXPECT_EQ(join(code), "The room is full");
  EXPECT_EQ(join(" " + std::string(code.begin(), code.end())), "The room is full")
      << "a code is read as typed, spaces aside";
  ASSERT_TRUE(computers.on(host, [&] { return host.room().start(); }));
  computers.frames(5);
  EXPECT_EQ(join(code), "The match has already started");
  EXPECT_EQ(cy.room().phase(), Room::Phase::Closed);
  EXPECT_EQ(host.room().state().seats[1].name, "Ari");
  EXPECT_EQ(host.room().state().seats[2].name, "Bo");

  // Another version of the game says which it is, and is told so.
  auto other = computers.network().endpoint();
  other->connect("127.0.0.1", host.room().port());
  computers.frames(1);
  // The code is right, but the match is running and the seats are taken. The answer must still
  // name the version, so the version is judged before those two.
  net::Hello hello{code, "0.0.1", "Old", 0, 0, 0, 0};
  other->send(1, kControlChannel, net::encode(hello));
  computers.frames(2);
  std::vector<NetEvent> answer;
  other->poll(answer);
  // The first event is the connection itself and the second the host's answer, so two are needed
  // before `answer[1]` is read.
  ASSERT_GE(answer.size(), 2u);
  const std::optional<net::Message> m = net::decode(answer[1].data);
  ASSERT_TRUE(m && std::holds_alternative<net::Refused>(*m));
  EXPECT_EQ(std::get<net::Refused>(*m).reason, net::Refusal::Version);

  cy.friends().make_transport = [] { return std::make_unique<Silent>(); };
  EXPECT_TRUE(computers.on(cy, [&] { return cy.friends().join(where, code); }));
  // 4.9 seconds fall just short of the limit of 5, and 0.2 more make 5.1, just past it.
  computers.seconds(4.9);
  EXPECT_EQ(cy.room().phase(), Room::Phase::Connecting);
  computers.seconds(0.2);
  EXPECT_EQ(cy.room().status(), "No answer from the host in 5 seconds");
  // A code of the wrong length makes `join()` itself fail, with the reason in `friends().error()`
  // and not in a room's status.
  EXPECT_FALSE(computers.on(cy, [&] { return cy.friends().join(where, "ABC"); }));
  EXPECT_EQ(cy.friends().error(), "A room code is six letters and digits");
}

TEST_F(FriendsRoom, AFriendWhoDropsMidTurnIsPlayedByTheTimerAndTakesTheSeatBack) {
  open({SeatKind::Host, SeatKind::Friend, SeatKind::Friend, SeatKind::Advance});
  ASSERT_TRUE(computers.on(host, [&] { return host.room().start(); }));
  computers.frames(5);
  // Play until it is Ari's turn with the die released, then pull Ari's cable.
  ASSERT_TRUE(computers.until(
      [&] {
        return computers.on(host, [&] {
          return Computers::dice(host)->CurrentColor == "Red" && rules::Dice2D_Rotation::Diceclick;
        });
      },
      120));
  // Must be read before the line is cut, as the base for the check that nothing more arrived.
  const int events_before = ari.room().counters().events_played;
  computers.drop(ari);
  computers.frames(2);
  EXPECT_EQ(host.room().card_name(Colour::Red), "Reconnecting\u2026");
  EXPECT_EQ(bo.room().card_name(Colour::Red), "Reconnecting\u2026") << "on every screen";
  EXPECT_TRUE(ari.room().reconnecting());
  EXPECT_EQ(ari.room().status(), "Reconnecting\u2026");

  // Red's turns go on by the move timer, on the host, while the line stays down.
  const int turns_of_red = [&] {
    int red_moves = 0;
    for (int s = 0; s < 45; ++s) {
      const std::string before =
          computers.on(host, [&] { return Computers::dice(host)->CurrentColor; });
      computers.seconds(1);
      const std::string after =
          computers.on(host, [&] { return Computers::dice(host)->CurrentColor; });
      if (before == "Red" && after != "Red") ++red_moves;
    }
    return red_moves;
  }();
  EXPECT_GE(turns_of_red, 1) << "the timer played Red's turn";
  EXPECT_EQ(ari.room().counters().events_played, events_before) << "nothing reached Ari";

  computers.back(ari);
  computers.seconds(3);
  EXPECT_FALSE(ari.room().reconnecting());
  EXPECT_EQ(host.room().card_name(Colour::Red), "Ari");
  EXPECT_EQ(ari.room().my_seats(), 1 << 1);
  // Ari's screen plays what it missed and catches up; then every screen agrees.
  ASSERT_TRUE(computers.until([&] { return complete(host); }, 3600));
  // Far longer than the two seconds of the undisturbed matches, because Ari's screen may still
  // have events from the gap to play through.
  computers.seconds(60);
  EXPECT_TRUE(complete(ari));
  EXPECT_EQ(computers.on(ari, [&] { return board_of(ari); }),
            computers.on(host, [&] { return board_of(host); }));
  EXPECT_EQ(ari.room().counters().drift, 0);
}

TEST_F(FriendsRoom, TheHostLeavingEndsTheMatchOnEveryScreen) {
  open({SeatKind::Host, SeatKind::Friend, SeatKind::Friend, SeatKind::Basic});
  ASSERT_TRUE(computers.on(host, [&] { return host.room().start(); }));
  computers.seconds(10);
  computers.on(host, [&] { host.friends().leave(); });
  computers.frames(3);
  for (Computer* f : {&ari, &bo}) {
    SCOPED_TRACE(f->name);
    EXPECT_EQ(f->room().status(), "The host has left the match");
    EXPECT_EQ(f->room().phase(), Room::Phase::Closed);
    EXPECT_EQ(f->app->current_screen(), "MainMenu");
    const auto toast = computers.on(*f, [&] { return f->app->device().current_toast(); });
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->text, "The host has left the match");
    // `seat_gate` is a static member, so it does not go away with the room: closing the room has
    // to clear it, or it would still be set for the next match.
    EXPECT_EQ(rules::Dice2D_Rotation::seat_gate.get(), nullptr);
  }
}

}  // namespace friends_room_test
}  // namespace pawnrise::testing

namespace pawnrise::testing {
namespace friends_room_test {

TEST_F(FriendsRoom, AScreenThatDriftsOrJoinsAfreshPlaysOnFromTheHostsSnapshot) {
  Computer& cy = computers.add("Ari", 55);  // a new computer of Ari's, with nothing of the match
  cy.plays = false;
  open({SeatKind::Host, SeatKind::Friend, SeatKind::Friend, SeatKind::Basic});
  ASSERT_TRUE(computers.on(host, [&] { return host.room().start(); }));
  computers.seconds(30);

  // Bo's screen has a pin where the host has none: the next turn's checksum tells.
  computers.on(bo, [&] {
    rules::Pin* p = Computers::dice(bo)->pin(Colour::Yellow, 3);
    p->PinFinalValue += 7;
    p->PinAtHome = false;
    return 0;
  });
  // Long enough for a turn to pass, as the sums are compared at a turn. The drift and the snapshot
  // that mends it are then counted on Bo's side, and the snapshot on the host's too.
  computers.seconds(15);
  EXPECT_GE(bo.room().counters().drift, 1);
  EXPECT_GE(bo.room().counters().snapshots, 1);
  EXPECT_GE(host.room().counters().snapshots, 1);

  // Ari's computer is gone for good; another joins with the code and takes the seat back.
  computers.drop(ari);
  ari.plays = false;
  // The host must notice the loss before Cy asks, for a room whose seats are all held answers that
  // it is full.
  computers.frames(2);
  const std::string where = "127.0.0.1:" + std::to_string(host.room().port());
  ASSERT_TRUE(computers.on(cy, [&] { return cy.friends().join(where, host.room().code()); }));
  cy.plays = true;
  computers.seconds(3);
  EXPECT_EQ(host.room().card_name(Colour::Red), "Ari");
  EXPECT_EQ(cy.room().my_seats(), 1 << 1);
  EXPECT_GE(cy.room().counters().snapshots, 1);

  // The text after `<<` is built only if the wait fails. It then tells where the host's match
  // stood: screen, colour to move, die, record and time left.
  ASSERT_TRUE(computers.until([&] { return complete(host); }, 3600)) << computers.on(host, [&] {
    rules::Dice2D_Rotation* d = Computers::dice(host);
    return host.app->current_screen() + " " + (d ? d->CurrentColor : "-") + " " +
           std::to_string(rules::Dice2D_Rotation::Diceclick.get()) + " " +
           host.app->prefs().get_text(keys::DataBase) + " " +
           std::to_string(rules::Dice2D_Rotation::RemainingTime.get());
  });
  computers.seconds(30);
  for (Computer* f : {&bo, &cy}) {
    SCOPED_TRACE(f->name);
    EXPECT_TRUE(complete(*f));
    EXPECT_EQ(computers.on(*f, [&] { return board_of(*f); }),
              computers.on(host, [&] { return board_of(host); }));
  }
}

}  // namespace friends_room_test
}  // namespace pawnrise::testing
