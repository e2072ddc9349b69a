// The turn cues of every match: whose card is lit and carries the ring, when the die beats for
// the one to roll, and how the ring warms and ticks through a move's last seconds.

#include "screens/seat_cards.h"

#include <gtest/gtest.h>

#include <cmath>

#include "offline_fixture.h"
#include "screens/match_screen_kit.h"
#include "two_colour_fixture.h"

namespace pawnrise::testing {
namespace {

TEST(RingCue, WarmsAndTicksOnlyThroughTheLastSeconds) {
  struct Case {
    float previous, remaining;
    bool warm, tick;
  };
  const Case cases[] = {
      {20.0f, 19.98f, false, false},  // early in the move: the colour's own ring
      {5.1f, 5.02f, false, false},    // just over five seconds left: not yet
      {5.02f, 5.0f, false, true},     // five seconds left: the first tick
      {5.0f, 4.98f, true, false},     // into the last five: warm, no tick within a second
      {4.5f, 4.48f, true, false},     // within a second: no tick
      {1.01f, 0.99f, true, true},     // the last whole second
      {0.02f, 0.0f, false, false},    // run out: the timeout takes over
      {3.0f, 20.0f, false, false},    // the timer was reset: no tick, cold again
      {-1.0f, 3.5f, true, false},     // a first look mid-move does not tick
  };
  for (const Case& c : cases) {
    const screens::RingCue cue = screens::ring_cue(c.previous, c.remaining);
    EXPECT_EQ(cue.warmth > 0, c.warm) << c.previous << " -> " << c.remaining;
    EXPECT_EQ(cue.tick, c.tick) << c.previous << " -> " << c.remaining;
  }
  EXPECT_LT(screens::ring_cue(5, 4.9f).warmth, screens::ring_cue(2, 1.9f).warmth);
}

GameObject& card_picture(App& app, const char* bar) {
  GameObject* frame = app.find_any(std::string(bar))->find_child("PictureFrame");
  EXPECT_NE(frame, nullptr);
  return *frame;
}

template <class Dice>
void expect_ring_on(TwoColourMatch<Dice>& m, const char* lit_bar, const char* dark_bar) {
  const WorldPlacement ring = m.dice().timerImage->world();
  const WorldPlacement pic = card_picture(m.app, lit_bar).world();
  EXPECT_NEAR(ring.x, pic.x, 1) << lit_bar;
  EXPECT_NEAR(ring.y, pic.y, 1) << lit_bar;
  const std::string colour = std::string(lit_bar).substr(0, std::string(lit_bar).size() - 3);
  const std::string other = std::string(dark_bar).substr(0, std::string(dark_bar).size() - 3);
  EXPECT_TRUE(m.app.find_any(colour + "TurnGlow")->active_in_hierarchy());
  EXPECT_FALSE(m.app.find_any(other + "TurnGlow")->active_in_hierarchy());
}

template <class Dice>
void check_cards_follow_the_turn() {
  TwoColourMatch<Dice> m;
  m.start();
  m.frames(2);
  // Each card at its own colour's corner: Blue's bottom left, Green's top right.
  const WorldPlacement blue = card_picture(m.app, "BlueBar").world();
  const WorldPlacement green = card_picture(m.app, "GreenBar").world();
  EXPECT_LT(blue.x, 0);
  EXPECT_LT(blue.y, 0);
  EXPECT_GT(green.x, 0);
  EXPECT_GT(green.y, 0);
  expect_ring_on(m, "BlueBar", "GreenBar");
  EXPECT_TRUE(m.app.find_any("DieHalo")->active_in_hierarchy());
  m.give_green_the_turn();
  m.frames(2);
  expect_ring_on(m, "GreenBar", "BlueBar");
  EXPECT_FALSE(m.app.find_any("DieHalo")->active_in_hierarchy());
}

TEST(SeatCards, TheCardOfTheColourToMoveCarriesTheRingAndTheDieBeatsOnlyForThePlayer) {
  check_cards_follow_the_turn<modes::Computer_Dice>();
  check_cards_follow_the_turn<modes::One_Vs_One_Ludo_Dice>();
  check_cards_follow_the_turn<modes::Tournament_Ludo_Dice>();
}

template <class Dice>
void check_result_names_both_players(bool player_wins) {
  TwoColourMatch<Dice> m;
  m.prefs().set_text(keys::UserName, "Maximilianus XV");
  m.prefs().set_int(keys::ProfilePic, 4);
  m.prefs().set_text(keys::Opponent_Name, "Imani");
  m.prefs().set_text(keys::Opponent_Pic, "7");
  m.start();
  m.frames(1);
  const Colour winner = player_wins ? Colour::Blue : Colour::Green;
  for (int n = 1; n <= 4; ++n) m.pin(winner, n).PinFinalValue = rules::kFinishIndex;
  m.dice().Check_For_Winning();
  m.frames(2);
  GameObject& panel = player_wins ? *m.dice().VictoryPanel : *m.dice().DefeatPanel;
  ASSERT_TRUE(panel.active_in_hierarchy());
  struct Seat {
    const char* seat;
    const char* card;
    bool crowned;
  };
  const Seat seats[] = {{"BlueSeat", "BlueBar", player_wins},
                        {"GreenSeat", "GreenBar", !player_wins}};
  for (const Seat& s : seats) {
    GameObject* seat = panel.find_child(s.seat);
    ASSERT_NE(seat, nullptr) << s.seat;
    GameObject& card = *m.app.find_any(s.card);
    const Text* card_name = nullptr;
    for (const auto& c : card.children())
      if (const Text* t = c->get<Text>(); t && !t->text.empty()) card_name = t;
    ASSERT_NE(card_name, nullptr) << s.card << " shows a name";
    EXPECT_EQ(seat->find_child("Name")->get<Text>()->text, card_name->text) << s.seat;
    const Image* card_picture = card.find_child("PictureFrame")->child(0)->get<Image>();
    EXPECT_FALSE(card_picture->sprite.path.empty()) << s.card;
    EXPECT_EQ(seat->find_child("Picture")->get<Image>()->sprite.path, card_picture->sprite.path)
        << s.seat;
    EXPECT_EQ(seat->find_child("Crown") != nullptr, s.crowned) << s.seat;
  }
}

TEST(ResultSeats, AResultShowsBothPlayersWithTheirPicturesAndNamesAndCrownsTheWinner) {
  for (bool player_wins : {true, false}) {
    check_result_names_both_players<modes::Computer_Dice>(player_wins);
    check_result_names_both_players<modes::One_Vs_One_Ludo_Dice>(player_wins);
  }
}

struct OfflineSeatCards : OfflineMatch {
  GameObject& card(Colour c) { return *app.find_any(std::string(rules::colour_text(c)) + "Bar"); }
  bool glowing(Colour c) {
    return app.find_any(std::string(rules::colour_text(c)) + "TurnGlow")->active_in_hierarchy();
  }
  // How bright the card's plate is against its colour's own tint: 1 lit, below when dimmed.
  float brightness(Colour c) {
    const Color k = card(c).get<Image>()->color;
    const Color own = screens::match_kit::colour_tint(c);
    return (k.r + k.g + k.b) / (own.r + own.g + own.b);
  }
};

TEST_F(OfflineSeatCards, TheColourToMoveHasItsCardLitUnderTheRingAndAbsentColoursNoCard) {
  struct Case {
    int colours;
    std::vector<Colour> seated, absent;
  };
  const std::vector<Case> cases = {
      {4, {Colour::Blue, Colour::Red, Colour::Green, Colour::Yellow}, {}},
      {3, {Colour::Blue, Colour::Red, Colour::Green}, {Colour::Yellow}},
      {2, {Colour::Blue, Colour::Green}, {Colour::Red, Colour::Yellow}},
  };
  for (const Case& k : cases) {
    // The rule that keeps every colour locked out of its home column until its first capture.
    start(k.colours, "Master");
    for (Colour c : k.absent) {
      EXPECT_FALSE(card(c).active_in_hierarchy()) << k.colours;
      EXPECT_FALSE(dice().lock_image(c)->active_in_hierarchy()) << k.colours << " colours";
    }
    for (Colour c : k.seated) EXPECT_TRUE(dice().lock_image(c)->active_in_hierarchy());
    for (Colour mover : k.seated) {
      dice().switch_to(mover);
      frames(2);
      const std::string name(rules::colour_text(mover));
      ASSERT_TRUE(card(mover).active_in_hierarchy()) << name;
      // The ring stands round the mover's picture, at the mover's own corner of the screen.
      const WorldPlacement ring = dice().timerImage->world();
      const WorldPlacement pic = card(mover).find_child("PictureFrame")->world();
      EXPECT_NEAR(ring.x, pic.x, 1) << name;
      EXPECT_NEAR(ring.y, pic.y, 1) << name;
      const bool left = mover == Colour::Blue || mover == Colour::Red;
      const bool bottom = mover == Colour::Blue || mover == Colour::Yellow;
      EXPECT_EQ(pic.x < 0, left) << name;
      EXPECT_EQ(pic.y < 0, bottom) << name;
      for (Colour other : k.seated) {
        if (other == mover) continue;
        EXPECT_FALSE(glowing(other)) << name << " moves, " << rules::colour_text(other) << " waits";
        EXPECT_LT(brightness(other), 0.8f) << rules::colour_text(other) << " is dimmed";
      }
      EXPECT_TRUE(glowing(mover)) << name;
      EXPECT_FLOAT_EQ(brightness(mover), 1) << name;
      // Whoever is to move rolls here, so the die beats for every colour until it is tapped.
      EXPECT_TRUE(app.find_any("DieHalo")->active_in_hierarchy()) << name;
    }
    tap(die());
    frames(1);
    EXPECT_FALSE(app.find_any("DieHalo")->active_in_hierarchy()) << "the die spins";
  }
}

TEST_F(OfflineSeatCards, EachTurnComingRoundChimesAndTheLastSecondsTick) {
  start(4);
  auto heard = [&](const char* clip) { return app.journal().count("sounds", clip); };
  const int chimes = heard("Turn_Start");
  dice().switch_to(Colour::Red);
  frames(2);
  dice().switch_to(Colour::Green);
  frames(2);
  EXPECT_EQ(heard("Turn_Start") - chimes, 2);
  const int ticks = heard("Timer_Tick");
  wait(rules::kMoveTime - 5.5);
  EXPECT_EQ(heard("Timer_Tick") - ticks, 0);
  wait(4.9);
  EXPECT_EQ(heard("Timer_Tick") - ticks, 5);
}

}  // namespace
}  // namespace pawnrise::testing
