/*
 * Collects a list of screens, each as the script lines that lead to it, from the picture scripts
 * in docs and from a table written here. For every one of them the test plays the lines in a fresh
 * session, then draws the state they end in once, into a single hidden window shared by the whole
 * run. A probe set on the renderer before that drawing receives each text with its pixel size, and
 * the sizes are checked there. Screens passed through on the way are not drawn, so a panel is
 * measured only if some script ends on it.
 */
#ifdef PAWNRISE_HAVE_DESKTOP

// Every text a player meets stays readable in the smallest window the game supports, 360 x 640:
// nothing is drawn below 11 pixels there. A text too long for its box wraps, takes a second
// line or ends with an ellipsis instead of shrinking. The screens are played as scripts and
// drawn, and every text the renderer draws is measured as drawn.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/headless.h"
#include "desktop/renderer.h"
#include "platform/app.h"
#include "script/session.h"

namespace pawnrise::testing {
namespace {

constexpr int kSmallestWidth = 360, kSmallestHeight = 640;
// The limit is inclusive: a text at 11 px passes, one at 10 px fails.
constexpr int kReadablePx = 11;

// The name is a borrowed pointer, so it must point at text that outlives the list: a string
// literal, or an entry of the static names in docs_pictures.
struct Place {
  const char* what;
  std::vector<std::string> lines;
};

// Order matters, as the lines are run in turn: the first list is the setup, the second what
// follows it. With the menu's two lines and a tap, the result opens the screen, waits, then taps.
std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Run ahead of a place's own lines, so these preferences are set before its screen line loads
// anything; the fixed seed comes first of all.
const std::vector<std::string> kPlayer = {"seed 3",
                                          "pref set UserName text \"Maximilianus XV\"",
                                          "pref set Coins float 5000",
                                          "pref set StartGame text nothing",
                                          "pref set isLogin int 1",
                                          "pref set UserAgreement int 1"};

// Gives preference lines only, so the caller must add the screen line after them. For 8 players
// the first line ends in NumberOfPlayers_8; the progress key is passed in because its name does
// not follow one pattern across sizes.
std::vector<std::string> tournament(int players, const char* progress_key, const char* city,
                                    const char* mode = "LiveTour") {
  return {"pref set NumberOfPlayers_InTournament text NumberOfPlayers_" + std::to_string(players),
          std::string("pref set Tournament_WhichCity text ") + city,
          std::string("pref set TournamentMode text ") + mode,
          std::string("pref set ") + progress_key + " int 0"};
}

// The four pins are set before the check is called, since the check has to find them there. These
// lines belong after the one that opens Tournament_GP.
const std::vector<std::string> kBlueWins = {"set Tournament_Ludo_Dice.BluePin_1.PinFinalValue 56",
                                            "set Tournament_Ludo_Dice.BluePin_2.PinFinalValue 56",
                                            "set Tournament_Ludo_Dice.BluePin_3.PinFinalValue 56",
                                            "set Tournament_Ludo_Dice.BluePin_4.PinFinalValue 56",
                                            "call Tournament_Ludo_Dice.Check_For_Winning",
                                            "wait 2"};

// The README's pictures, each a screen a player meets; a friends' match needs a room, so its
// pictures are left to the lobby's own.
std::vector<Place> docs_pictures() {
  std::vector<Place> out;
  // Static so that the pointers handed out in the places stay valid after this function returns.
  static std::vector<std::string> names;
  // The directory is read in no particular order, which does no harm because each place gets its
  // own session.
  for (const auto& e :
       std::filesystem::directory_iterator(std::filesystem::path(PAWNRISE_SOURCE_DIR) / "docs")) {
    if (e.path().extension() != ".pws") continue;
    if (e.path().filename().string().rfind("friends-", 0) == 0) continue;
    std::ifstream in(e.path());
    Place p{nullptr, {}};
    for (std::string line; std::getline(in, line);) p.lines.push_back(line);
    names.push_back(e.path().filename().string());
    out.push_back(std::move(p));
  }
  // The pointers are taken only once the list is complete: adding a name can move the strings and
  // leave earlier pointers dangling. Both lists grew together, so the same index pairs a script
  // with its file name.
  for (std::size_t i = 0; i < out.size(); ++i) out[i].what = names[i].c_str();
  return out;
}

std::vector<Place> places() {
  const std::vector<std::string> menu = {"screen MainMenu", "wait 1"};
  std::vector<Place> all = docs_pictures();
  std::vector<Place> more = {
      {"the main menu", menu},
      {"the share panel", with(menu, {"tap Share_Btn", "wait 0.5"})},
      {"the share sheet with its link",
       with(menu, {"tap Share_Btn", "wait 0.5", "tap ShareVia_Btn", "wait 0.5"})},
      {"more games", with(menu, {"tap Share_Btn", "wait 0.5", "tap MoreGames_Btn", "wait 0.5"})},
      {"the settings", with(menu, {"tap Settings_Btn", "wait 0.5"})},
      {"the shop", with(menu, {"tap Shop_Btn", "wait 0.5"})},
      {"the daily reward", with(menu, {"tap DailyReward_Btn", "wait 0.5"})},
      {"the rating", with(menu, {"tap RateUs_Btn", "wait 0.5"})},
      {"the welcome and the friends panel",
       with(menu, {"call LevelManager.FBLogin", "wait 1", "tap WellcomeFBPanel/Friends_Btn",
                   "wait 0.5"})},
      {"a full-screen house ad",
       with(menu, {"call AdsManager2022.Call_Interstitial_Buttons_All",
                   "call AdsManager2022.Call_Interstitial_Buttons_All", "wait 1"})},
      {"a rewarded video", with(menu, {"call AdsManager2022.ShowRewardedAd", "wait 1"})},
      {"the profile panel", with(menu, {"call LevelManager.UserProfile_open", "wait 0.5"})},
      {"the spin wheel", {"screen SpinWheel", "wait 1"}},
      {"the 16-player groups", with(tournament(16, "TournamentCounter_16Players", "TorontoMode"),
                                    {"screen Tournament_Menu", "wait 1"})},
      {"the 16-player knockout page",
       with(tournament(16, "TournamentCounter_16Players", "TorontoMode"),
            {"screen Tournament_Menu", "wait 1", "tap Knockout_Tab", "wait 0.5"})},
      {"the 32-player groups", with(tournament(32, "TournamentCounter_32Players", "SingaporeMode"),
                                    {"screen Tournament_Menu", "wait 1"})},
      {"the 32-player knockout page",
       with(tournament(32, "TournamentCounter_32Players", "SingaporeMode"),
            {"screen Tournament_Menu", "wait 1", "tap Knockout_Tab", "wait 0.5"})},
      {"the 8-player bracket", with(tournament(8, "Tournament_8Players", "ParisMode"),
                                    {"screen Tournament_Menu", "wait 4"})},
      {"a quarter-final won",
       with(with(tournament(8, "Tournament_8Players", "ParisMode"),
                 {"pref set SemiFinal_Winner2 int 9", "pref set SemiFinal_Winner3 int 18",
                  "screen Tournament_GP", "wait 1"}),
            kBlueWins)},
      {"a match against the computer", {"screen Computer_GP", "wait 1"}},
  };
  all.insert(all.end(), more.begin(), more.end());
  return all;
}

TEST(TextSizes, NoTextIsDrawnBelowElevenPixelsInTheSmallestWindow) {
  std::string error;
  auto window = desktop::HeadlessWindow::open(kSmallestWidth, kSmallestHeight, error);
  ASSERT_TRUE(window) << error;
  for (const Place& place : places()) {
    SCOPED_TRACE(place.what);
    // Kept in memory and made anew for each place, so preferences set by one script do not reach
    // the next.
    ScriptSession session({.data_folder = std::nullopt, .in_memory = true});
    std::ostringstream out;
    std::string why;
    // A README picture's script sets its own player; the others play as a long-named one.
    const bool own = place.lines.size() > 0 && place.lines[0].rfind("#", 0) == 0;
    // A script line that fails ends the whole test, since whatever was drawn after it would not be
    // the screen named.
    for (const std::string& line : own ? place.lines : with(kPlayer, place.lines))
      ASSERT_EQ(session.run_line(line, out, why), ScriptSession::kOk) << line << ": " << why;
    desktop::Renderer renderer(window->renderer(), desktop::Renderer::Keep::Nothing);
    int texts = 0;
    // Must be set before the draw below. The check inside does not stop at a failure, so one run
    // lists every text that is too small.
    renderer.set_text_probe([&](const std::string& text, int px) {
      ++texts;
      EXPECT_GE(px, kReadablePx) << "\"" << text << "\" at " << px << " px";
    });
    renderer.draw(session.app());
    // Without this a blank frame would pass, as the probe would never have been called.
    EXPECT_GT(texts, 0) << "nothing was drawn";
  }
}

}  // namespace
}  // namespace pawnrise::testing

#endif
