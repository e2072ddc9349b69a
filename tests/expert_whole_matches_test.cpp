// The Expert playing Green on "Computer_GP": chosen on the difficulty panel, it plays whole
// seeded matches against a player who taps a random offered pin, and every pin it moves is one
// the rules offered, moved by the value now played.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "menu_fixture.h"
#include "modes/computer_choice.h"
#include "modes/seat_view.h"
#include "platform/random.h"
#include "rules/offline_match.h"
#include "rules/player_selection.h"
#include "screens/mode_entry_panels.h"
#include "two_colour_fixture.h"

namespace pawnrise::testing::expert_matches {
namespace {

using modes::Computer_Dice;
using modes::ComputerMode;

// Follows a player from the main menu to the board: open the difficulty panel, tap the Expert
// button, pay, and arrive on the computer's screen. The choice is stored as text in the
// preferences, and the last check shows it has become Strategy::Expert on the dice behaviour
// there.
TEST(ExpertComputer, TheFourthButtonOfTheDifficultyPanelStoresExpertAndShowsItsOwnRules) {
  menu_test::MenuGame g;
  g.prefs().set_text(keys::StartGame, "nothing");
  g.prefs().set_int(keys::isLogin, 1);
  // Exactly one fee, so the balance after LoadLevelComputer must be 400 - 400 = 0.
  g.prefs().set_float(keys::Coins, 400);
  g.screen("MainMenu");
  frontend::LevelManager& lm = g.menu();
  if (!lm.ComputerSelectionModePanel) screens::build_mode_entry_panels(lm.object(), lm);
  lm.Active_Coin_Check_Computer();
  lm.ComputerCoinCheck_to_ComputerSelectionModePanel();
  GameObject* button = g.app->find_any("Expert_Btn");
  ASSERT_NE(button, nullptr);
  g.app->tap(*button);
  g.app->frame(1.0 / 60);
  EXPECT_EQ(g.prefs().get_text(keys::Computer_mode), "Expert");
  EXPECT_TRUE(lm.ExpertRuleAcknowledgement_computer->active_in_hierarchy());
  for (const ObjRef* other :
       {&lm.BasicRuleAcknowledgement_computer, &lm.StandardRuleAcknowledgement_computer,
        &lm.AdvanceRuleAcknowledgement_computer})
    EXPECT_FALSE((*other)->active_in_hierarchy());
  lm.LoadLevelComputer();
  EXPECT_FLOAT_EQ(g.prefs().get_float(keys::Coins), 0) << "the same 400 fee";
  g.wait(1);
  ASSERT_EQ(g.app->current_screen(), "Computer_GP");
  EXPECT_EQ(g.app->find_behaviour<Computer_Dice>()->strategy(), modes::Strategy::Expert);
}

// What the Expert is expected to move once Green's offer is taken.
struct Expected {
  int pin = -1;  // -1: no choice pending
  bool was_in_yard = false;
  int final_before = 0;
  int die = 0;
};

// Predicts first, then checks. When Green's pins light up, the board is turned into a MatchView
// and choose_pin names the pin; once that pin's highlight has gone out, its index must show the
// move. Had the game moved another pin, the predicted one would not have advanced and the check
// would fail.
TEST(ExpertComputer, MovesOnlyOfferedPinsByTheValueNowPlayedThroughWholeMatches) {
  constexpr int kMatches = 6;
  for (int m = 0; m < kMatches; ++m) {
    SCOPED_TRACE("match " + std::to_string(m));
    TwoColourMatch<Computer_Dice> g;
    // The game and the taps draw from separate sources, both seeded from m, so a match can be
    // replayed by its number and the taps never shift the game's rolls.
    g.app.random().reseed(static_cast<std::uint64_t>(1000 + m));
    g.prefs().set_text(keys::Computer_mode, "Expert");
    g.start();
    Random finger(static_cast<std::uint64_t>(m));
    Computer_Dice& d = g.dice();
    Expected expected;
    int green_moves = 0;
    // The cap turns a stuck match into a failure at the GameWin check instead of an endless loop.
    for (int frame = 0; frame < 200000 && !Computer_Dice::GameWin; ++frame) {
      std::vector<int> green;
      for (int i = 0; i < rules::kPinsPerColour; ++i)
        if (d.pin(Colour::Green, i)->highlighted()) green.push_back(i);
      // Runs only while no prediction is pending: an offer may stay lit for several frames, and
      // the expectation has to come from the board as it was before the move.
      if (!green.empty() && expected.pin < 0) {
        const PrefStore& prefs = g.prefs();
        const std::array<modes::SeatView, 2> seats = {
            modes::seat_view<ComputerMode>(d, prefs, Colour::Blue),
            modes::seat_view<ComputerMode>(d, prefs, Colour::Green)};
        modes::MatchView view{seats, Colour::Green, green, Computer_Dice::DiceCurrentValue};
        // Values still to be played can change the best pin: a 6 may be worth walking to a square
        // from which a stored 2 takes a pin.
        view.later = modes::later_values(d.record());
        view.extra_turn = d.ExtraTurn;
        Random unused(0);
        const int pick = modes::choose_pin(modes::Strategy::Expert, view, unused);
        ASSERT_GE(pick, 0);
        ASSERT_LT(pick, static_cast<int>(green.size()));
        // The pick is a position in the offered list, not a pin number: with green = {1, 3}, pick
        // 1 means pin 3.
        const int pin = green[static_cast<std::size_t>(pick)];
        const auto& p = *d.pin(Colour::Green, pin);
        const bool killer = prefs.get_int(rules::killer_key<ComputerMode>(Colour::Green)) == 1;
        ASSERT_TRUE(
            rules::may_move({p.PinAtHome, p.PinCurrentValue, p.PinFinalValue, p.PinOnFinalPosition},
                            Computer_Dice::DiceCurrentValue, killer));
        expected = Expected{pin, p.PinAtHome, p.PinFinalValue, Computer_Dice::DiceCurrentValue};
      }
      // Only Blue is tapped, so Green's moves come from the game itself. A lit pin goes before the
      // die, which is tapped only when no Blue pin is offered and Diceclick is set.
      if (d.CurrentColor == "Blue") {
        std::vector<GameObject*> blue;
        for (int i = 0; i < rules::kPinsPerColour; ++i)
          if (d.pin(Colour::Blue, i)->highlighted())
            blue.push_back(&d.pin(Colour::Blue, i)->object());
        if (!blue.empty())
          g.app.tap(
              *blue[static_cast<std::size_t>(finger.range(0, static_cast<int>(blue.size())))]);
        else if (Computer_Dice::Diceclick)
          g.app.tap(g.die());
      }
      g.frames(1);
      if (expected.pin >= 0 && !d.pin(Colour::Green, expected.pin)->highlighted()) {
        const auto& p = *d.pin(Colour::Green, expected.pin);
        // A pin leaving the yard lands on the entry square whatever the die shows; on the path, a
        // pin at 10 moved by a 5 must show 15.
        if (expected.was_in_yard)
          EXPECT_EQ(p.PinFinalValue, rules::kEntryIndex);
        else
          EXPECT_EQ(p.PinFinalValue, expected.final_before + expected.die);
        ++green_moves;
        expected = {};
      }
    }
    EXPECT_TRUE(Computer_Dice::GameWin) << "every match ends with a result";
    EXPECT_GT(green_moves, 20);
  }
}

// Four colours under the Master rule, every colour an Expert (as a friends' room may seat them):
// each pick is an offered pin, and the match goes on until a colour is home.
TEST(ExpertComputer, PlaysEveryColourOfAFourColourMatchWithOfferedPinsOnly) {
  using rules::Dice2D_Rotation;
  using rules::PlayerSelection;
  App app(AppConfig{{}, 4242});
  // These switches are class-wide and keep what an earlier test left in them, so all four are set
  // before the board loads.
  PlayerSelection::BluePlayerEnable = PlayerSelection::RedPlayerEnable =
      PlayerSelection::GreenPlayerEnable = PlayerSelection::YellowPlayerEnable = true;
  Dice2D_Rotation::specificNumber = 0;
  // Must name the same rule as the Rule::Master given to expert_pick_on below, or the picks would
  // be judged by other rules than the match uses.
  app.prefs().set_text(keys::Rule, "Master");
  ASSERT_TRUE(app.load_screen_now("OffLine_GP"));
  app.frame(kTwoColourFrame);
  Dice2D_Rotation& d = *app.find_behaviour<Dice2D_Rotation>();
  int picks = 0;
  // Stops as soon as a colour is home, which is why the count afterwards is expected to be 1.
  for (int frame = 0; frame < 400000 && d.TotalPlayerwin == 0 && !Dice2D_Rotation::GameWin;
       ++frame) {
    const std::optional<Colour> mover = rules::colour_from_text(d.CurrentColor);
    ASSERT_TRUE(mover.has_value());
    std::vector<int> offered;
    for (int i = 0; i < rules::kPinsPerColour; ++i)
      if (d.pin(*mover, i)->highlighted()) offered.push_back(i);
    if (!offered.empty()) {
      const int pick = modes::expert_pick_on<rules::OfflineMode>(
          d, app.prefs(), *mover, rules::kTurnOrder, offered, rules::Rule::Master,
          d.finished_flags());
      ASSERT_GE(pick, 0);
      ASSERT_LT(pick, static_cast<int>(offered.size()));
      app.tap(d.pin(*mover, offered[static_cast<std::size_t>(pick)])->object());
      ++picks;
    } else if (Dice2D_Rotation::Diceclick) {
      app.tap(*d.DicePosition);
    }
    app.frame(kTwoColourFrame);
  }
  EXPECT_EQ(d.TotalPlayerwin, 1) << "a colour came home";
  EXPECT_GT(picks, 100);
}

}  // namespace
}  // namespace pawnrise::testing::expert_matches
