// The stand-alone colour rotation: skips the colours that have won, and stops on Blue when it
// comes round past Yellow.

#include "rules/check_winning_position.h"

#include <gtest/gtest.h>

#include "platform/app.h"
#include "platform/ui.h"

namespace pawnrise::rules {
namespace {

struct Rotation : ::testing::Test {
  App app;
  CheckWinningPosition* rotation = nullptr;
  Text* shown = nullptr;
  void SetUp() override {
    GameObject& root = app.create_root("Rotation");
    GameObject& text = root.add_child("CurronColorText");
    shown = &text.add<Text>();
    rotation = &root.add<CheckWinningPosition>();
    rotation->CurronColorText = text;
    app.frame(0.02);
  }
};

TEST_F(Rotation, WinnersAreSkippedAndTheWrapStopsOnBlue) {
  EXPECT_EQ(shown->text, "Blue");
  rotation->ChangeColorToNextColor();
  EXPECT_EQ(shown->text, "Red");
  rotation->Win();  // Red has won: on to Green
  EXPECT_TRUE(rotation->has_won(Colour::Red));
  EXPECT_EQ(shown->text, "Green");
  rotation->ChangeColorToNextColor();
  rotation->ChangeColorToNextColor();
  EXPECT_EQ(shown->text, "Blue");
  rotation->ChangeColorToNextColor();
  EXPECT_EQ(shown->text, "Green") << "Red is skipped";
  rotation->ChangeColorToNextColor();
  rotation->Win();  // Yellow wins and the wrap lands on Blue
  EXPECT_EQ(shown->text, "Blue");
  rotation->Win();
  EXPECT_EQ(shown->text, "Green");
  rotation->ChangeColorToNextColor();  // Yellow has won: round to a Blue that has won too
  EXPECT_EQ(shown->text, "Blue");
  rotation->Win();  // Blue had won already: nothing happens
  EXPECT_EQ(shown->text, "Blue");
}

}  // namespace
}  // namespace pawnrise::rules
