/*
 * Starts the built binary through a shell and judges it by its exit code, its merged output and
 * the PNG files it writes. The process tests share one path: a fixture makes a folder named after
 * the test, session scripts are written into it, the runner collects the output and exit code, and
 * shots are read back from disk as pixels. The last test starts no process and calls the window
 * code's decision function directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "desktop/canvas.h"
#include "desktop/window.h"
#include "platform/png_io.h"
#include "rules/board_geometry.h"

// The desktop program seen from outside, as a player's tools would run it.

namespace pawnrise {
namespace {

namespace fs = std::filesystem;
namespace board = rules::board;

struct Outcome {
  // Stays -1 when the shell could not be started, and is set to -1 when the command was ended by a
  // signal, so neither passes for a real exit code.
  int code = -1;
  std::string out;
};

// Runs the program with `args`; a line starting with "env " is run as it stands.
Outcome run(const std::string& args) {
  Outcome r;
  // The shell splits this line and nothing is quoted, so paths in `args` must hold no spaces or
  // shell characters. The trailing redirection folds stderr into the pipe, which lets tests look
  // for error lines in `out`.
  std::string command =
      (args.rfind("env ", 0) == 0 ? args : std::string(PAWNRISE_BINARY) + " " + args) + " 2>&1";
  FILE* p = popen(command.c_str(), "r");
  if (!p) return r;
  // Read to the end before closing: a child with more output than the pipe holds would otherwise
  // block or be cut off.
  char buf[4096];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

struct DesktopProgram : ::testing::Test {
  // Built with the fixture, when the current test is already known; the test's name keeps the
  // folders of different tests apart.
  fs::path dir =
      fs::temp_directory_path() /
      ("pawnrise-desktop-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
       "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }

  fs::path script(const std::string& text) {
    fs::path f = dir / "session.pws";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before any program reads it. A second call in the same test overwrites the first script.
    std::ofstream(f) << text;
    return f;
  }
};

constexpr const char* kFourColourMatch =
    "seed 3\n"
    "screen OffLine_GP\n"
    "call PlayerSelection.FourPlayersGame\n"
    "wait 1\n";

enum class Hue { Blue, Red, Green, Yellow, Other };

// Compares channels by margins, not exact values, so shading does not matter. For example 250,
// 210, 40 is not red, since 250 is not above 210 + 80, but passes as yellow with a red-green gap
// of 40. Greys fail every margin and give Other.
Hue hue_of(const std::uint8_t* px) {
  int r = px[0], g = px[1], b = px[2];
  if (b > r + 60 && b > g + 20) return Hue::Blue;
  if (r > g + 80 && r > b + 80) return Hue::Red;
  if (g > r + 60 && g > b + 40) return Hue::Green;
  if (r > b + 100 && g > b + 70 && std::abs(r - g) < 80) return Hue::Yellow;
  return Hue::Other;
}

TEST_F(DesktopProgram, AShotOfAFourColourMatchShowsEachColourInItsOwnYardCorner) {
  fs::path png = dir / "match.png";
  Outcome r = run("shot --script " + script(kFourColourMatch).string() + " --out " + png.string() +
                  " --size 540x960");
  ASSERT_EQ(r.code, 0) << r.out;
  std::optional<Picture> pic = read_png(png);
  ASSERT_TRUE(pic);
  ASSERT_EQ(pic->width, 540);
  ASSERT_EQ(pic->height, 960);
  // Must be fitted to the same size as the shot, or the points below map to the wrong pixels.
  desktop::Letterbox box = desktop::Letterbox::fit(540, 960);
  struct Case {
    rules::Colour colour;
    Hue hue;
  };
  for (Case c :
       {Case{rules::Colour::Blue, Hue::Blue}, Case{rules::Colour::Red, Hue::Red},
        Case{rules::Colour::Green, Hue::Green}, Case{rules::Colour::Yellow, Hue::Yellow}}) {
    // The rim of the yard on its outer side, away from the pins and the lock in its middle.
    board::Rect yard = board::yard_rect(c.colour);
    // Left yards are probed to the left and right yards to the right. At 0.43 of the width from
    // the centre, the point lies 0.07 of the width inside the outer edge.
    float outward = yard.cx < 0 ? -1.0f : 1.0f;
    float ux = yard.cx + outward * yard.w * 0.43f, uy = yard.cy;
    // Board units become canvas units here. The board's centre is scaled with the play area, while
    // the raise is added after scaling.
    float x = board::kPlayAreaScale * ux * board::kLayerPixelsPerUnit;
    float y = board::kPlayAreaRaise +
              board::kPlayAreaScale * (board::kBoardCentreY + uy * board::kLayerPixelsPerUnit);
    int px = static_cast<int>(box.px(x)), py = static_cast<int>(box.py(y));
    const std::uint8_t* p = &pic->rgba[(static_cast<std::size_t>(py) * pic->width + px) * 4];
    EXPECT_EQ(hue_of(p), c.hue) << rules::colour_text(c.colour) << " yard at pixel " << px << ","
                                << py << " reads " << int(p[0]) << "," << int(p[1]) << ","
                                << int(p[2]);
  }
}

TEST_F(DesktopProgram, AShotIsWrittenAtTheAskedSizeAndBadSizesAreRefused) {
  fs::path f = script("seed 1\nscreen OffLine_GP\n");
  for (auto [size, w, h] : {std::tuple{"360x640", 360, 640}, std::tuple{"800x600", 800, 600}}) {
    fs::path png = dir / (std::string(size) + ".png");
    Outcome r = run("shot --script " + f.string() + " --out " + png.string() + " --size " + size);
    ASSERT_EQ(r.code, 0) << r.out;
    std::optional<Picture> pic = read_png(png);
    ASSERT_TRUE(pic) << size;
    EXPECT_EQ(pic->width, w);
    EXPECT_EQ(pic->height, h);
  }
  EXPECT_EQ(run("shot --script " + f.string() + " --out x.png --size 0x640").code, 2);
  EXPECT_EQ(run("shot --out x.png").code, 2);
}

TEST_F(DesktopProgram, EveryPictureAndSoundTheScreensAskForIsPaintedOrSynthesized) {
  Outcome r = run("assets --check");
  EXPECT_EQ(r.code, 0) << r.out;
  // The check must have seen the game's pictures, not an empty catalogue.
  Outcome list = run("assets");
  for (const char* name : {"picture Boards/Board0", "picture Boards/Board5", "picture Pic/30",
                           "picture Pins/Blue", "picture Dice/6"})
    EXPECT_NE(list.out.find(name), std::string::npos) << name << "\n" << list.out;
}

TEST_F(DesktopProgram, WithoutADisplayTheGameSaysHowToPlayHeadlessAndExitsWithOne) {
  // The variables are removed so that a display on the tester's machine cannot let the window
  // open.
  Outcome r = run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                  std::string(PAWNRISE_BINARY) + " --data-dir " + (dir / "data").string());
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("pawnrise script FILE"), std::string::npos) << r.out;
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
}

TEST_F(DesktopProgram, TheSettingsPanelIsDrawnWhateverVolumesTheStoreHolds) {
  for (const char* stored : {"nan", "inf", "-1", "7"}) {
    fs::path png = dir / "settings.png";
    Outcome r = run("shot --script " +
                    script(std::string("pref set MusicSavedValue float ") + stored +
                           "\npref set SoundSavedValue float " + stored +
                           "\npref set StartGame text nothing\npref set isLogin int 1\n"
                           "screen MainMenu\nwait 0.1\ntap Settings_Btn\nwait 0.1\n")
                        .string() +
                    " --out " + png.string() + " --size 270x480");
    EXPECT_EQ(r.code, 0) << stored << "\n" << r.out;
    EXPECT_TRUE(read_png(png)) << stored;
  }
}

TEST_F(DesktopProgram, AStoreThatCannotBeOpenedOrWrittenEndsTheProgramWithOneLine) {
  // A folder where the store or SQLite's shared memory should be: the store cannot be kept.
  for (const char* in_the_way : {"prefs.sqlite", "prefs.sqlite-shm"}) {
    const fs::path data = dir / in_the_way;
    // Makes the data folder and, inside it, a folder bearing the file's name.
    fs::create_directories(data / in_the_way);
    const std::string folder = " --data-dir " + data.string();
    // The dummy drivers need no screen or sound device, so the store is what stops the start.
    Outcome window = run("env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                         std::string(PAWNRISE_BINARY) + folder);
    EXPECT_EQ(window.code, 1) << in_the_way << "\n" << window.out;
    EXPECT_EQ(std::count(window.out.begin(), window.out.end(), '\n'), 1) << window.out;
    EXPECT_NE(window.out.find("Cannot open the saved data"), std::string::npos) << window.out;
    // Drops the leading space, as the runner puts its own after the binary's name.
    Outcome scripted = run(folder.substr(1) + " script " + script("pref set A int 1\n").string());
    EXPECT_EQ(scripted.code, 1) << in_the_way << "\n" << scripted.out;
  }
}

TEST_F(DesktopProgram, HelpListsEveryCommand) {
  Outcome r = run("--help");
  ASSERT_EQ(r.code, 0);
  for (const char* command :
       {"script FILE", "shot --script FILE --out PNG", "assets", "--version", "--data-dir DIR"})
    EXPECT_NE(r.out.find(command), std::string::npos) << command;
}

TEST(StartFailureBox, ShownOnlyWhereAWindowCanBeSeenAndNeverWhenTheRunOptedOut) {
  struct Case {
    const char* driver;
    bool opted_out;
    bool shown;
  };
  for (const Case& c :
       {Case{"x11", false, true}, Case{"wayland", false, true}, Case{"x11", true, false},
        Case{"dummy", false, false}, Case{"offscreen", false, false}, Case{"", false, false}})
    EXPECT_EQ(desktop::start_failure_box_wanted(c.driver, c.opted_out), c.shown)
        << c.driver << (c.opted_out ? " opted out" : "");
}

}  // namespace
}  // namespace pawnrise
