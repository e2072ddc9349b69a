/*
 * Checks how the desktop window's place and size are saved to a file, read back and tracked while
 * the window changes. The file tests work in a temporary directory and go through
 * save_window_state and load_window_state, while single lines go straight to
 * WindowState::from_text. The last test drives WindowedPlace with no file or real window. Without
 * PAWNRISE_HAVE_DESKTOP the file compiles to nothing.
 */
#ifdef PAWNRISE_HAVE_DESKTOP

#include "desktop/window_state.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "temp_dir.h"

namespace pawnrise::desktop {
namespace {

namespace fs = std::filesystem;

TEST(WindowState, WhereTheWindowStoodIsKeptAndReadBack) {
  testing_support::TempDir dir;
  // Both states go to the same directory, so the second save must replace the first. Its negative
  // x must survive the round trip.
  for (const WindowState& s :
       {WindowState{40, 60, 540, 960, false}, WindowState{-1200, 0, 1080, 1920, true}}) {
    ASSERT_TRUE(save_window_state(dir.path(), s));
    EXPECT_EQ(load_window_state(dir.path()), s);
  }
}

TEST(WindowState, ALineThatIsNotOneTheGameWroteOpensTheDefaultWindow) {
  // Apart from the empty line, each entry spoils a good line in one way: too few or too many
  // fields, a flag other than 0 or 1, a size or position out of range, a word for a number, or a
  // tab as separator.
  const char* damaged[] = {"",
                           "40 60 540",
                           "40 60 540 960 0 7",
                           "40 60 540 960 2",
                           "40 60 10 960 0",
                           "40 60 540 99999 0",
                           "40 60 -540 960 0",
                           "999999 60 540 960 0",
                           "forty 60 540 960 0",
                           "40 60 540 960 0 trailing",
                           "40\t60 540 960 0"};
  for (const char* line : damaged) EXPECT_FALSE(WindowState::from_text(line)) << line;
  // One newline at the end is accepted.
  EXPECT_TRUE(WindowState::from_text("40 60 540 960 0\n"));

  testing_support::TempDir dir;
  // The temporary stream closes at the end of this statement, so the text is on file before the
  // load reads it.
  std::ofstream(dir.path() / kWindowStateFile) << std::string(4096, '7');
  EXPECT_FALSE(load_window_state(dir.path())) << "a file far longer than a line";
  EXPECT_FALSE(load_window_state(dir.path() / "missing"));
}

TEST(WindowState, ALinkPlantedInTheFilesPlaceIsNeitherReadNorWrittenThrough) {
  testing_support::TempDir dir;
  const fs::path target = dir.path() / "elsewhere.txt";
  // The target holds a valid line, so the load below can fail only because of the link, not the
  // content.
  std::ofstream(target) << "40 60 540 960 0\n";
  fs::create_symlink(target, dir.path() / kWindowStateFile);
  EXPECT_FALSE(load_window_state(dir.path()));
  // Saving succeeds by putting a regular file where the link was.
  ASSERT_TRUE(save_window_state(dir.path(), WindowState{1, 2, 600, 900, false}));
  std::ifstream kept(target);
  std::string line;
  std::getline(kept, line);
  EXPECT_EQ(line, "40 60 540 960 0") << "the link's target is untouched";
  EXPECT_FALSE(fs::is_symlink(dir.path() / kWindowStateFile));
  EXPECT_EQ(load_window_state(dir.path()), (WindowState{1, 2, 600, 900, false}));
}

// Full screen and back: the moves and sizes of the full-screen window are not its windowed
// place, so leaving full screen goes back to the size and place it had before.
TEST(WindowState, LeavingFullScreenGoesBackToTheWindowedSizeAndPlace) {
  WindowedPlace place(WindowState{100, 50, 540, 960, false});
  place.resized(600, 1000, false);
  place.moved(120, 40, false);
  place.set_full_screen(true);
  // The last argument marks these events as full-screen ones, so 0, 0 and 1920 x 1080 leave the
  // stored 120, 40 and 600 x 1000 alone; only the flag differs between the two states expected.
  place.moved(0, 0, true);
  place.resized(1920, 1080, true);
  EXPECT_EQ(place.state(), (WindowState{120, 40, 600, 1000, true}));
  place.set_full_screen(false);
  EXPECT_EQ(place.state(), (WindowState{120, 40, 600, 1000, false}));
}

}  // namespace
}  // namespace pawnrise::desktop

#endif
