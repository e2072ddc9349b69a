// Whole seeded matches with every seating and rule and in both two-colour modes, played by a
// bot that taps as soon as it may: who wins in what order, after how many frames, and where
// every pin ends. The figures are fixed here, so a change that alters play anywhere shows, and
// the Debug and Release builds must agree on them exactly.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/keys.h"
#include "modes/computer_match.h"
#include "modes/one_vs_one_match.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "rules/offline_match.h"
#include "rules/player_selection.h"

namespace pawnrise::testing {
namespace {

using rules::Colour;

// The golden frame counts hold for this step only; another step length changes how many frames a
// match takes.
constexpr double kGoldenFrame = 1.0 / 20;
// Ends a match that never finishes, after 20000 s of game time; its result then differs from the
// golden text instead of hanging the test.
constexpr long kFrameLimit = 400000;

// Taps a random offered pin of `mover`, or else the die while it is released for `mover`.
template <class Dice>
void act(App& app, Random& random, bool only_blue) {
  // With only_blue the bot plays just the person's side: it does nothing on Green's turn, which
  // the screen plays by itself.
  Dice* d = app.find_behaviour<Dice>();
  if (!d || (only_blue && d->CurrentColor != "Blue")) return;
  std::vector<GameObject*> offered;
  // The tag sits on a marker that is a child of the pin, so the parent is what gets tapped.
  for (GameObject* h : app.find_all_with_tag(rules::kBlinkerTag))
    if (!only_blue || h->parent()->tag() == "Blue") offered.push_back(h->parent());
  if (!offered.empty()) {
    // The upper bound is exclusive: three offered pins give an index from 0 to 2. The bot's
    // generator advances only here, once for each pin chosen.
    app.tap(*offered[static_cast<std::size_t>(random.range(0, static_cast<int>(offered.size())))]);
    return;
  }
  if (Dice::Diceclick && d->DicePosition) app.tap(*d->DicePosition);
}

// Writes each colour's initial and its four final values, as in "B:56,56,56,54 ". The space after
// the fourth value also ends the whole text, so the golden strings end in a space.
template <class Dice>
std::string finals(const Dice& d, std::initializer_list<Colour> colours) {
  std::string out;
  for (Colour c : colours) {
    out += std::string(1, rules::colour_text(c)[0]) + ":";
    for (int i = 0; i < rules::kPinsPerColour; ++i)
      out += std::to_string(d.pin(c, i)->PinFinalValue) + (i < 3 ? "," : " ");
  }
  return out;
}

// Two colours are Blue and Green, three add Red and four add Yellow.
struct OfflineCase {
  int colours;
  const char* rule;
  const char* golden;
};

// The seating and the die's fields are static and outlive each App, so they are set again before
// every match.
std::string play_offline(int colours, const std::string& rule) {
  rules::PlayerSelection::BluePlayerEnable = rules::PlayerSelection::GreenPlayerEnable = true;
  rules::PlayerSelection::RedPlayerEnable = colours >= 3;
  rules::PlayerSelection::YellowPlayerEnable = colours == 4;
  rules::Dice2D_Rotation::specificNumber = 0;
  AppConfig config;
  // Gives every case its own seed from the colours and the length of the rule's name: two colours
  // with "Classic" is 2 * 100 + 7 = 207, with "Quick" 205. Renaming a rule would change its match.
  config.seed = static_cast<std::uint64_t>(colours * 100 + static_cast<int>(rule.size()));
  App app(config);
  app.prefs().set_text(keys::Rule, rule);
  app.prefs().set_float(keys::SoundSavedValue, 1);
  EXPECT_TRUE(app.load_screen_now("OffLine_GP"));
  // A separate generator, so the bot's choices draw nothing from the game's own random numbers.
  Random bot(config.seed + 1);
  long frames = 0;
  // GameWin is static as well: the loop relies on loading the screen to clear the value the
  // previous match left, or it would end at frame 0.
  while (!rules::Dice2D_Rotation::GameWin && frames < kFrameLimit) {
    act<rules::Dice2D_Rotation>(app, bot, false);
    app.frame(kGoldenFrame);
    ++frames;
  }
  const auto& d = *app.find_behaviour<rules::Dice2D_Rotation>();
  std::string winners;
  // Two players end on a victory panel; with more, the winners stand in an array in finishing
  // order. Unfilled places are skipped and the rest joined, as in "Green>Red".
  if (colours == 2) {
    winners = d.Blue_PlayerVictoryPanel->active_self()    ? "Blue"
              : d.Green_PlayerVictoryPanel->active_self() ? "Green"
                                                          : "none";
  } else {
    for (const std::string& w : colours == 4 ? d.ArrayForWinners : d.ArrayForWinners_3p)
      if (!w.empty()) winners += (winners.empty() ? "" : ">") + w;
  }
  const std::string pins =
      colours == 4   ? finals(d, {Colour::Blue, Colour::Red, Colour::Green, Colour::Yellow})
      : colours == 3 ? finals(d, {Colour::Blue, Colour::Red, Colour::Green})
                     : finals(d, {Colour::Blue, Colour::Green});
  return winners + " after " + std::to_string(frames) + " frames; " + pins;
}

TEST(GoldenMatches, OfflineEverySeatingAndRule) {
  // With three or four colours the match ends when one is left, so the list has one winner fewer
  // than there are colours. Under Classic and Master each winner has all four pins at 56; under
  // Quick one pin there is enough.
  const std::vector<OfflineCase> cases = {
      {2, "Classic", "Green after 7672 frames; B:56,56,56,54 G:56,56,56,56 "},
      {2, "Master", "Blue after 5754 frames; B:56,56,56,56 G:56,28,56,56 "},
      {2, "Quick", "Green after 2442 frames; B:21,0,0,27 G:56,38,31,0 "},
      {3, "Classic", "Green>Red after 10440 frames; B:56,55,45,56 R:56,56,56,56 G:56,56,56,56 "},
      {3, "Master", "Red>Blue after 8958 frames; B:56,56,56,56 R:56,56,56,56 G:30,39,55,56 "},
      {3, "Quick", "Blue>Green after 4041 frames; B:56,17,30,0 R:13,37,7,21 G:3,19,56,5 "},
      {4, "Classic",
       "Yellow>Blue>Green after 13425 frames; B:56,56,56,56 R:54,56,23,36 G:56,56,56,56 "
       "Y:56,56,56,56 "},
      {4, "Master",
       "Red>Green>Yellow after 17415 frames; B:56,38,56,56 R:56,56,56,56 G:56,56,56,56 "
       "Y:56,56,56,56 "},
      {4, "Quick",
       "Red>Yellow>Green after 5217 frames; B:48,50,5,34 R:56,0,3,19 G:15,56,30,49 Y:55,0,0,56 "},
  };
  for (const OfflineCase& c : cases)
    EXPECT_EQ(play_offline(c.colours, c.rule), c.golden) << c.colours << " " << c.rule;
}

// Plays one match as Blue against the screen's own Green. The statics belong to each Dice class,
// so the template resets those of the mode it is about to play.
template <class Dice>
std::string play_two_colour(const char* screen, std::uint64_t seed) {
  Dice::specificNumber = 0;
  AppConfig config;
  config.seed = seed;
  App app(config);
  app.prefs().set_float(keys::SoundSavedValue, 1);
  app.prefs().set_text(keys::Computer_mode, "Standard");
  // Fixes the network state, so the result does not depend on the machine that runs the test.
  app.device().override_network(true);
  EXPECT_TRUE(app.load_screen_now(screen));
  Random bot(seed + 1);
  long frames = 0;
  while (!Dice::GameWin && frames < kFrameLimit) {
    act<Dice>(app, bot, true);
    app.frame(kGoldenFrame);
    ++frames;
  }
  const Dice& d = *app.find_behaviour<Dice>();
  // The panels speak from Blue's side: a defeat means that Green has won.
  const std::string winner = d.VictoryPanel->active_self()  ? "Blue"
                             : d.DefeatPanel->active_self() ? "Green"
                                                            : "none";
  return winner + " after " + std::to_string(frames) + " frames; " +
         finals(d, {Colour::Blue, Colour::Green});
}

TEST(GoldenMatches, BothTwoColourModes) {
  EXPECT_EQ(play_two_colour<modes::Computer_Dice>("Computer_GP", 21),
            "Blue after 10721 frames; B:56,56,56,56 G:50,50,50,49 ");
  EXPECT_EQ(play_two_colour<modes::One_Vs_One_Ludo_Dice>("Online_GP", 22),
            "Green after 10717 frames; B:50,50,47,37 G:56,56,56,56 ");
}

}  // namespace
}  // namespace pawnrise::testing
