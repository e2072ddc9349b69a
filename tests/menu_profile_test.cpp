/*
 * Exercises the player's profile: guest names, the name editor, the avatar and own-picture choice,
 * and the coin sums of the wallet. A test writes stored keys first and then loads MainMenu,
 * because the menu fills its texts and pictures from those keys; it then taps like a player and
 * compares the stored values with what the screen shows. Where a profile.png matters, the app gets
 * a temporary folder as its data folder, and the file is read back to see what was kept. The
 * wallet and guest-name tests call the game functions directly and load no screen.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "game/profile.h"
#include "game/wallet.h"
#include "menu_fixture.h"
#include "platform/png_io.h"

namespace pawnrise::menu_test {
namespace {

using frontend::LevelManager;

// Stored as a named player coming from nowhere in particular, so the menu opens bare, without
// FB_Panel over its buttons. The screen is not loaded here: callers still have keys to set, and
// must call screen("MainMenu") themselves.
MenuGame menu(AppConfig config = {}) {
  MenuGame g(std::move(config));
  g.prefs().set_text(keys::StartGame, "nothing");
  g.prefs().set_int(keys::isLogin, 1);
  return g;
}

// Where the tick mark stands against the avatar cell it should mark.
void expect_tick_on(MenuGame& g, int cell) {
  // Cells are counted as children of All_Content, and the child index equals the avatar number.
  // The positions must match exactly, and whether the mark is visible is not tested.
  LevelManager& lm = g.menu();
  const GameObject& c = *lm.All_Content->child(cell);
  EXPECT_EQ(lm.TickMark_Image->world().x, c.world().x) << "cell " << cell;
  EXPECT_EQ(lm.TickMark_Image->world().y, c.world().y) << "cell " << cell;
}

TEST(MenuProfile, GuestNamesRunFromGuest1ToGuest999) {
  MenuGame g;
  // No zero and no leading zero pass: Guest7 and Guest999 match, Guest0, Guest007 and Guest1000 do
  // not.
  const std::regex form("Guest[1-9][0-9]{0,2}");
  int lowest = 1000, highest = 0;
  // With 999 equally likely names, one given name stays undrawn in 20000 tries about twice in a
  // billion runs, so both ends of the range can be expected to turn up.
  for (int i = 0; i < 20000; ++i) {
    const std::string name = game::guest_name(*g.app);
    ASSERT_TRUE(std::regex_match(name, form)) << name;
    // The match above has to come first: it guarantees that digits follow the five letters of
    // "Guest", which std::stoi needs to avoid throwing.
    const int n = std::stoi(name.substr(5));
    lowest = std::min(lowest, n);
    highest = std::max(highest, n);
  }
  EXPECT_EQ(lowest, 1);
  EXPECT_EQ(highest, 999);
}

TEST(MenuProfile, AFreshMenuNamesAGuestShowsAvatarZeroAndEmptyStatistics) {
  MenuGame g = menu();
  // The splash writes these zeros on a fresh install, and it does not run in this test.
  g.prefs().set_int(keys::TotalGames, 0);
  g.prefs().set_int(keys::WinGames, 0);
  g.prefs().set_int(keys::LoseGames, 0);
  g.screen("MainMenu");
  LevelManager& lm = g.menu();
  // The menu draws the name while loading and stores it, so the test cannot know it beforehand and
  // compares each text with the stored key.
  const std::string name = g.prefs().get_text(keys::UserName);
  EXPECT_TRUE(name.starts_with("Guest")) << name;
  for (const ObjRef* o :
       {&lm.UserNameText_MainMenu, &lm.UserNameText_UserProfile, &lm.UserName_Connecting_Panel,
        &lm.UserNameText_ProfilePanel, &lm.userInputField})
    EXPECT_EQ(g.text(*o), name) << (*o)->name();
  EXPECT_EQ(g.prefs().get_int(keys::ProfilePic), 0);
  EXPECT_EQ(g.picture(lm.ProfilePic_In_MainMenu), "0");
  expect_tick_on(g, 0);

  g.tap("ProfilePic_In_MainMenu");
  ASSERT_TRUE(g.shown("UserProfile_Panel"));
  for (const ObjRef* o : {&lm.totalGames, &lm.WinGames, &lm.LoseGames}) EXPECT_EQ(g.text(*o), "0");
  // No coins were set by this test, so this is the starting balance.
  EXPECT_EQ(g.text(lm.textCoins), "1000");
}

TEST(MenuProfile, TheNameEditorSavesThreeToFifteenUtf16UnitsWithoutTrimming) {
  struct Case {
    std::string typed;
    bool saved;
  };
  // The emoji and accent rows tell UTF-16 units from other counts. Eight é are 16 bytes but 8
  // units, so counting bytes would refuse them. One die is 4 bytes but 2 units, so counting bytes
  // would accept it. Two dice are 2 characters but 4 units, so counting characters would refuse
  // them.
  const Case cases[] = {
      {"Bob", true},
      {"Bo", false},
      {"ABCDEFGHIJKLMNO", true},
      {"ABCDEFGHIJKLMNOP", false},
      {"   ", true},
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
       true},                                      // 8 x é, 16 bytes
      {"\xF0\x9F\x8E\xB2", false},                 // one die emoji: two units
      {"\xF0\x9F\x8E\xB2\xF0\x9F\x8E\xB2", true},  // two: four units
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.typed + "\"");
    MenuGame g = menu();
    g.prefs().set_text(keys::UserName, "Maya");
    g.screen("MainMenu");
    g.tap("EditProfileBtn");
    ASSERT_TRUE(g.shown("ProfilePic_InputName_panel"));
    g.object("userInputField").need<InputField>().type(c.typed);
    g.tap("SaveName_Btn");
    EXPECT_EQ(g.prefs().get_text(keys::UserName), c.saved ? c.typed : "Maya");
    // A refused name leaves the editor open, so the player can correct it; a saved one closes it.
    EXPECT_EQ(g.shown("ProfilePic_InputName_panel"), !c.saved);
    EXPECT_EQ(g.count("toasts", "Name is out of range"), c.saved ? 0 : 1);
    EXPECT_EQ(g.text(g.menu().UserNameText_MainMenu), c.saved ? c.typed : "Maya");
  }
}

TEST(MenuProfile, AStoredNameLongerThanAProfileAllowsShowsCutToFifteenUnitsOnEveryScreen) {
  const std::string die = "\xF0\x9F\x8E\xB2";  // two units
  struct Case {
    std::string stored, shown;
  };
  // The limit counts units, and the die needs two. After 13 letters it fills units 14 and 15 and
  // only the Z is lost. After 14 letters it would end at unit 16, so it is dropped whole and 14
  // units remain.
  const Case cases[] = {
      {"Maya", "Maya"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNO"},
      {"ABCDEFGHIJKLM" + die + "Z", "ABCDEFGHIJKLM" + die},
      {"ABCDEFGHIJKLMN" + die, "ABCDEFGHIJKLMN"},  // a character is never split
      {std::string(65536, 'x'), std::string(15, 'x')},
  };
  // A fifteen-unit name is at most 60 bytes: anything longer is told by its length alone.
  auto brief = [](const std::string& s) {
    // An uncut name still fails the comparison: 65536 x become twenty x, dots and the size, which
    // differs from fifteen x.
    return s.size() <= 60 ? s : s.substr(0, 20) + "... " + std::to_string(s.size()) + " bytes";
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(brief(c.stored));
    MenuGame g = menu();
    g.prefs().set_text(keys::UserName, c.stored);
    g.screen("MainMenu");
    LevelManager& lm = g.menu();
    // Opening the editor and closing it without saving must not write the shortened name back; the
    // stored key is compared at the end.
    g.tap("EditProfileBtn");
    g.tap_in("ProfilePic_InputName_panel", "Close");
    for (const ObjRef* o : {&lm.UserNameText_MainMenu, &lm.UserNameText_UserProfile,
                            &lm.UserName_Connecting_Panel, &lm.UserNameText_ProfilePanel})
      EXPECT_EQ(brief(g.text(*o)), c.shown) << (*o)->name();
    g.screen("Computer_GP");
    EXPECT_EQ(brief(g.text(g.object("UserName_Blue"))), c.shown);
    // Compared inside EXPECT_TRUE, so a failure does not print both 65536-byte strings.
    EXPECT_TRUE(g.prefs().get_text(keys::UserName) == c.stored) << "reading never rewrites it";
  }
}

TEST(MenuProfile, TheNameFieldTakesOneUnitPastTheLongestNameSoTheToastStillSaysWhy) {
  MenuGame g = menu();
  g.prefs().set_text(keys::UserName, "Maya");
  g.screen("MainMenu");
  g.tap("EditProfileBtn");
  InputField& field = g.object("userInputField").need<InputField>();
  // The field holds 16 units, one more than a name may have. Stopping at 15 would turn an overlong
  // name into a valid one and save it cut, without a word to the player.
  field.type(std::string(65536, 'y'));
  EXPECT_EQ(field.text, std::string(16, 'y'));
  g.tap("SaveName_Btn");
  EXPECT_EQ(g.count("toasts", "Name is out of range"), 1);
  EXPECT_EQ(g.prefs().get_text(keys::UserName), "Maya");
}

TEST(MenuProfile, SavingAnEmptyNameDrawsANewGuestAndReturnsToAvatarZero) {
  MenuGame g = menu();
  g.prefs().set_text(keys::UserName, "Maya");
  g.prefs().set_int(keys::ProfilePic, 9);
  g.screen("MainMenu");
  // The mark has to start away from cell 0, or the check after saving would pass even if it never
  // moved.
  expect_tick_on(g, 9);
  g.tap("EditProfileBtn");
  // Empty text is a case of its own, not a name that is too short: it is replaced by a guest name,
  // where "Bo" is refused.
  g.object("userInputField").need<InputField>().type("");
  g.tap("SaveName_Btn");
  const std::string name = g.prefs().get_text(keys::UserName);
  EXPECT_TRUE(std::regex_match(name, std::regex("Guest[1-9][0-9]{0,2}"))) << name;
  EXPECT_EQ(g.text(g.menu().UserNameText_MainMenu), name);
  EXPECT_EQ(g.text(g.menu().userInputField), name);
  EXPECT_EQ(g.prefs().get_int(keys::ProfilePic), 0);
  EXPECT_EQ(g.picture(g.menu().ProfilePic_In_MainMenu), "0");
  expect_tick_on(g, 0);
  // Unlike an ordinary save, this one keeps the editor open, with the new guest name in the field.
  EXPECT_TRUE(g.shown("ProfilePic_InputName_panel"));
}

TEST(MenuProfile, OpeningTheEditorChoosesTheGuestRouteAndAnAvatarTapIsKept) {
  // Built without menu(), since isLogin has to stay unset for FB_Panel to appear.
  MenuGame g(AppConfig{});
  g.prefs().set_text(keys::StartGame, "nothing");
  g.screen("MainMenu");
  ASSERT_TRUE(g.shown("FB_Panel"));
  g.tap("Guest_Btn");
  EXPECT_FALSE(g.shown("FB_Panel"));
  EXPECT_EQ(g.prefs().get_int(keys::isLogin), 1);
  // Taps answer on shown buttons only, so the guest button must already have brought up the avatar
  // cells. The choice is stored by the tap itself, with no press of SaveName_Btn.
  g.tap("Avatar_17");
  EXPECT_EQ(g.prefs().get_int(keys::ProfilePic), 17);
  EXPECT_EQ(g.picture(g.menu().ProfilePic_in_UserProfilePanel), "17");
  expect_tick_on(g, 17);
}

TEST(MenuProfile, TheCustomPictureShowsWhenProfilePngIsThereAndNothingWhenItIsNot) {
  for (bool with_file : {true, false}) {
    SCOPED_TRACE(with_file ? "with profile.png" : "without profile.png");
    TempFolder folder("menu-picture");
    if (with_file) {
      Picture square{128, 128, std::vector<std::uint8_t>(128 * 128 * 4, 90)};
      ASSERT_TRUE(write_png(folder.path / "profile.png", square));
    }
    // The folder is declared before the game and is therefore destroyed after it, so the app never
    // outlives its data folder.
    MenuGame g = menu(AppConfig{folder.path});
    g.prefs().set_int(keys::ProfilePic, game::kCustomPicture);
    g.screen("MainMenu");
    LevelManager& lm = g.menu();
    for (const ObjRef* o : {&lm.ProfilePic_In_MainMenu, &lm.ProfilePic_in_UserProfilePanel,
                            &lm.ProfilePic_Connecting_Panel, &lm.FB_useerDp_inWellcomFBPanel}) {
      const Image& img = (*o)->need<Image>();
      // With the file missing the image stays empty; it does not fall back to a numbered avatar.
      EXPECT_EQ(img.sprite.pixels != nullptr, with_file) << (*o)->name();
      EXPECT_EQ(img.picture(), with_file ? "profile" : "") << (*o)->name();
    }
    // A missing file does not reset the choice either: the key keeps its value, and the tick mark
    // rests on cell 0 in both cases.
    EXPECT_EQ(g.prefs().get_int(keys::ProfilePic), game::kCustomPicture);
    EXPECT_TRUE(lm.FB_DataShow_Obj->active_self());
    expect_tick_on(g, 0);
  }
}

TEST(MenuProfile, AHugeCustomPictureIsShownAndKeptAtTheSizeTheGameDrawsIt) {
  TempFolder folder("menu-big-picture");
  const std::filesystem::path file = folder.path / "profile.png";
  Picture wide{1200, 600, std::vector<std::uint8_t>(1200 * 600 * 4, 255)};
  for (std::size_t i = 0; i < wide.rgba.size(); i += 4) wide.rgba[i + 1] = 0;  // magenta
  ASSERT_TRUE(write_png(file, wide));
  MenuGame g = menu(AppConfig{folder.path});
  g.prefs().set_int(keys::ProfilePic, game::kCustomPicture);
  g.screen("MainMenu");
  const Image& img = g.menu().ProfilePic_In_MainMenu->need<Image>();
  ASSERT_NE(img.sprite.pixels, nullptr);
  EXPECT_EQ(img.sprite.pixels->width, game::kCustomPictureSide);
  // The longer side is brought down to the limit and the other follows in proportion, so 1200 x
  // 600 keeps its two-to-one shape.
  EXPECT_EQ(img.sprite.pixels->height, game::kCustomPictureSide / 2);
  // Bytes 1 and 2 are green and blue of the first pixel. The source has one colour throughout, so
  // scaling must return exactly 0 and 255.
  EXPECT_EQ(img.sprite.pixels->rgba[1], 0);
  EXPECT_EQ(img.sprite.pixels->rgba[2], 255);
  // The file itself was made small, so later screens do not decode the big one again.
  const std::optional<Picture> kept = read_png(file);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->width, game::kCustomPictureSide);
  EXPECT_EQ(kept->height, game::kCustomPictureSide / 2);

  // A picture the social account hands over is stored at that size too.
  Picture tall{300, 900, std::vector<std::uint8_t>(300 * 900 * 4, 200)};
  GraphResult reply;
  reply.texture = tall;
  // Called directly with a made-up reply, in place of a real sign-in; it overwrites the same
  // profile.png.
  g.menu().DisplayProfilePic(reply);
  const std::optional<Picture> stored = read_png(file);
  ASSERT_TRUE(stored);
  // 300 is a third of 900, so the width is a third of the longer side in whole pixels.
  EXPECT_EQ(stored->width, 85);
  EXPECT_EQ(stored->height, game::kCustomPictureSide);
  EXPECT_EQ(g.prefs().get_int(keys::ProfilePic), game::kCustomPicture);
}

// The rings are round, so a square picture of the player's own must show round inside them on
// every place, whether it came from profile.png or from the social account.
TEST(MenuProfile, TheCustomPictureShowsRoundWhileTheFileKeepsItsCorners) {
  TempFolder folder("menu-round-picture");
  const std::filesystem::path file = folder.path / "profile.png";
  ASSERT_TRUE(write_png(file, Picture{64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 255)}));
  MenuGame g = menu(AppConfig{folder.path});
  g.prefs().set_int(keys::ProfilePic, game::kCustomPicture);
  g.screen("MainMenu");
  LevelManager& lm = g.menu();
  const auto expect_round = [](const Image& img, const std::string& where) {
    ASSERT_NE(img.sprite.pixels, nullptr) << where;
    const Picture& p = *img.sprite.pixels;
    const auto alpha = [&p](int x, int y) {
      // Four bytes per pixel, row by row, with alpha last: in a 64-wide picture alpha(0, 63) is
      // byte 63 * 64 * 4 + 3 = 16131.
      return static_cast<int>(p.rgba[static_cast<std::size_t>(y * p.width + x) * 4 + 3]);
    };
    const int w = p.width, h = p.height;
    EXPECT_EQ(alpha(0, 0), 0) << where;
    EXPECT_EQ(alpha(w - 1, 0), 0) << where;
    EXPECT_EQ(alpha(0, h - 1), 0) << where;
    EXPECT_EQ(alpha(w - 1, h - 1), 0) << where;
    EXPECT_EQ(alpha(w / 2, h / 2), 255) << where;
  };
  for (const ObjRef* o : {&lm.ProfilePic_In_MainMenu, &lm.ProfilePic_in_UserProfilePanel,
                          &lm.ProfilePic_Connecting_Panel, &lm.FB_useerDp_inWellcomFBPanel})
    expect_round((*o)->need<Image>(), (*o)->name());
  std::optional<Picture> kept = read_png(file);
  ASSERT_TRUE(kept);
  // Rounding touches the shown copy only; the first pixel in the file, a corner, is still opaque.
  EXPECT_EQ(kept->rgba[3], 255);

  GraphResult reply;
  reply.texture = Picture{40, 40, std::vector<std::uint8_t>(40 * 40 * 4, 200)};
  // The fill above also set alpha to 200, and the check of the middle wants 255.
  for (std::size_t i = 3; i < reply.texture->rgba.size(); i += 4) reply.texture->rgba[i] = 255;
  lm.DisplayProfilePic(reply);
  for (const ObjRef* o : {&lm.ProfilePic_In_MainMenu, &lm.FB_useerDp_inWellcomFBPanel})
    expect_round((*o)->need<Image>(), (*o)->name() + " after signing in");
  kept = read_png(file);
  ASSERT_TRUE(kept);
  // A width of 40 shows that the new picture replaced the 64-wide one and that small pictures are
  // not enlarged.
  EXPECT_EQ(kept->width, 40);
  EXPECT_EQ(kept->rgba[3], 255);
}

TEST(MenuProfile, SpendsNeedTheWholePriceAndCreditsStopWhereFloatsStayExact) {
  MenuGame g;
  struct Spend {
    float balance, price;
    bool taken;
    float left;
  };
  // A price equal to the balance is taken and leaves 0; one coin short is refused and leaves the
  // balance untouched.
  for (const Spend& s : {Spend{200, 200, true, 0}, Spend{199, 200, false, 199},
                         Spend{1000, 200, true, 800}, Spend{0, 100, false, 0}}) {
    g.prefs().set_float(keys::Coins, s.balance);
    EXPECT_EQ(game::spend(*g.app, s.price), s.taken) << s.balance << " - " << s.price;
    EXPECT_EQ(g.prefs().get_float(keys::Coins), s.left) << s.balance << " - " << s.price;
  }
  // Fifty-thousand credits land on whole numbers up to the ceiling, then hold there.
  g.prefs().set_float(keys::Coins, 1000);
  for (int i = 1; i <= 400; ++i) {
    game::credit(*g.app, 50000);
    // The ceiling is 2^24, up to which a float holds each whole number exactly. Credit 335 gives
    // 16751000; credit 336 would give 16801000, so the balance stops at 16777216 from there on.
    // The expected sum is made in doubles to stay exact itself.
    const double exact = std::min(1000.0 + 50000.0 * i, 16777216.0);
    ASSERT_EQ(static_cast<double>(g.prefs().get_float(keys::Coins)), exact) << "after " << i;
  }
  // Large balances must print as plain digits; a stream's default float format would give
  // 1.67772e+07.
  EXPECT_EQ(game::coins_text(g.prefs().get_float(keys::Coins)), "16777216");
  EXPECT_EQ(game::coins_text(1000), "1000");
  EXPECT_EQ(game::coins_text(10000000), "10000000");
}

}  // namespace
}  // namespace pawnrise::menu_test
