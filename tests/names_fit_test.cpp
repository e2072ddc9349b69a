// A fifteen-letter name with a space in it stays on one line wherever the game shows it: the
// menu's card and profile panels, the opponent search, the match's top bar, cards and profile
// panel, the offline ranking and the tournament brackets. A name on a text that wraps would
// break at the space into two small lines.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "script/session.h"

namespace pawnrise::testing {
namespace {

// The player's settings below spell this name out again inside a script line. Change both
// together, or the search finds no text and every place fails.
constexpr const char* kName = "Maximilianus XV";

// Walks the tree depth first and collects each object whose text contains the name, so a label
// with more words around it counts too. It does not ask whether an object is active, so texts on
// closed panels are held to the same rule. The pointers are borrowed from the session's objects.
void texts_holding(const GameObject& o, std::vector<const GameObject*>& found) {
  if (const Text* t = o.get<Text>(); t && t->text.find(kName) != std::string::npos)
    found.push_back(&o);
  for (const auto& c : o.children()) texts_holding(*c, found);
}

// One place to look at: a label for failure messages and the script lines that lead there once the
// player's settings are written.
struct Where {
  const char* what;
  std::vector<std::string> lines;
};

TEST(NamesFit, AFifteenLetterNameIsOneLineEverywhereItShows) {
  // The seed makes each run repeat the same random choices, and the quotes keep the name's space
  // inside one value.
  const std::vector<std::string> player = {
      "seed 3", "pref set UserName text \"Maximilianus XV\"", "pref set Coins float 5000",
      "pref set StartGame text nothing", "pref set isLogin int 1"};
  // Builds the script for one bracket size. The settings come before the screen line so that the
  // screen finds them when it starts. The caller passes the progress key because its form changes
  // with the size: Tournament_4Players for four, TournamentCounter_16Players for sixteen.
  auto bracket = [](int players, const char* progress_key) {
    return std::vector<std::string>{
        "pref set NumberOfPlayers_InTournament text NumberOfPlayers_" + std::to_string(players),
        "pref set Tournament_WhichCity text LondonMode",
        "pref set TournamentMode text LiveTour",
        std::string("pref set ") + progress_key + " int 0",
        "screen Tournament_Menu",
        "wait 0.5"};
  };
  // The pass-and-play row brings Blue, Red and Green home in turn, with a check for winning after
  // each, and then expects the winner panel, so that the ranking is really up when the texts are
  // searched.
  const std::vector<Where> places = {
      {"the menu's card and profile panels",
       {"screen MainMenu", "call LevelManager.UserProfile_open", "wait 0.2"}},
      {"the opponent search",
       {"screen MainMenu", "call LevelManager.Online_1V1_Players",
        "call LevelManager.Play_1V1_GameScene", "call LevelManager.Online_RuleAcknowledgement",
        "wait 3.3"}},
      {"a match's top bar, card and profile",
       {"screen Computer_GP", "wait 0.5", "call GamePanelsManager.OpenProfilePanel", "wait 0.2"}},
      {"the pass-and-play cards and ranking",
       {"screen OffLine_GP",
        "call PlayerSelection.FourPlayersGame",
        "wait 0.5",
        "set Dice2D_Rotation.BluePin_1.PinFinalValue 56",
        "set Dice2D_Rotation.BluePin_2.PinFinalValue 56",
        "set Dice2D_Rotation.BluePin_3.PinFinalValue 56",
        "set Dice2D_Rotation.BluePin_4.PinFinalValue 56",
        "call Dice2D_Rotation.Check_For_Winning",
        "set Dice2D_Rotation.RedPin_1.PinFinalValue 56",
        "set Dice2D_Rotation.RedPin_2.PinFinalValue 56",
        "set Dice2D_Rotation.RedPin_3.PinFinalValue 56",
        "set Dice2D_Rotation.RedPin_4.PinFinalValue 56",
        "call Dice2D_Rotation.Check_For_Winning",
        "set Dice2D_Rotation.GreenPin_1.PinFinalValue 56",
        "set Dice2D_Rotation.GreenPin_2.PinFinalValue 56",
        "set Dice2D_Rotation.GreenPin_3.PinFinalValue 56",
        "set Dice2D_Rotation.GreenPin_4.PinFinalValue 56",
        "call Dice2D_Rotation.Check_For_Winning",
        "wait 0.5",
        "expect shown Dice2D_Rotation.WinnerPanel == 1"}},
      {"the four-player bracket", bracket(4, "Tournament_4Players")},
      {"the eight-player bracket", bracket(8, "Tournament_8Players")},
      {"the sixteen-player groups and a record",
       [&] {
         std::vector<std::string> l = bracket(16, "TournamentCounter_16Players");
         // The profile is opened after the bracket's own lines, when the screen has already run
         // for half a second.
         l.push_back("call Tournament_16.Click_OnProfile 0");
         return l;
       }()},
      {"the thirty-two-player groups", bracket(32, "TournamentCounter_32Players")},
  };
  for (const Where& w : places) {
    // A new session in memory for each place keeps settings and open panels of one place out of
    // the next.
    ScriptSession session({.data_folder = std::nullopt, .in_memory = true});
    std::ostringstream out;
    std::string why;
    // The player's lines must run first, since the name has to be stored before a screen shows it.
    std::vector<std::string> lines = player;
    lines.insert(lines.end(), w.lines.begin(), w.lines.end());
    // A line that fails ends the whole test, because the lines after it would run on a screen that
    // is not the one meant.
    for (const std::string& line : lines)
      ASSERT_EQ(session.run_line(line, out, why), ScriptSession::kOk)
          << w.what << ": " << line << ": " << why;
    std::vector<const GameObject*> found;
    for (const GameObject* root : session.app().roots()) texts_holding(*root, found);
    // Without this a place that shows no name would pass, as the loop below would have nothing to
    // check.
    EXPECT_FALSE(found.empty()) << w.what << " shows the name nowhere";
    // The rule is checked on the text's wrap setting; no width is measured.
    for (const GameObject* o : found)
      EXPECT_FALSE(o->get<Text>()->wrap) << w.what << ": " << o->name() << " may wrap the name";
  }
}

}  // namespace
}  // namespace pawnrise::testing
