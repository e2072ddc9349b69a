// The main menu's way into a tournament: the network test, mode and size, the six cities with
// their unlock costs and entry fees at the edges of the balance, the lock marks and prizes of the
// cities panel, the carousel, and the entry into "Tournament_Menu".

#include <string>

#include "menu_fixture.h"
#include "platform/device.h"
#include "tournament/city_carousel.h"

namespace pawnrise::menu_test {
namespace {

using frontend::LevelManager;

struct CityCase {
  const char* mode;
  const char* button;
  const char* carousel;
  float unlock, fee;
  const char* unlocked_toast;
};
// Other tests pair their own arrays with this table by index and pick cities by position,
// kCities[4] being Tokyo, so the order is part of their meaning.
const CityCase kCities[] = {
    {"LondonMode", "London_Btn", "London", 2500, 1000, "Unlock London Mode, 2500 coins deducted"},
    {"ParisMode", "Paris_Btn", "Paris", 5000, 2000, "Unlock Paris Mode, 5000 coins deducted"},
    {"NewYorkMode", "NewYork_Btn", "NewYork", 8500, 3000,
     "Unlock New York Mode, 8500 coins deducted"},
    {"SingaporeMode", "Singapore_Btn", "Singapore", 10000, 4000,
     "Unlock Singapore Mode, 10000 coins deducted"},
    {"TokyoMode", "Tokyo_Btn", "Tokyo", 15000, 5000, "Unlock Tokyo Mode, 15000 coins deducted"},
    {"TorontoMode", "Toronto_Btn", "Toronto", 20000, 6000,
     "Unlock Toronto Mode, 20000 coins deducted"},
};

// Walks the main menu to the cities panel, so a test starts with the six cards showing. The
// preferences go in before the screen is made: with StartGame at "Tournament" the menu would open
// on the size choice by itself. `locks` is written for all six cities, 1 for locked and 0 for
// open.
struct TourMenu : MenuGame {
  explicit TourMenu(float coins, int locks = 1, const char* size = "NumberOfPlayers_8") {
    prefs().set_text(keys::StartGame, "nothing");
    prefs().set_int(keys::isLogin, 1);
    prefs().set_float(keys::Coins, coins);
    for (const CityCase& c : kCities) prefs().set_int(keys::city_lock(c.mode), locks);
    screen("MainMenu");
    LevelManager& lm = menu();
    lm.Tournament_1V1_Players();
    lm.Select_Tournament_Mode("LiveTour");
    lm.OpenTournamentMode_Panel();
    lm.OpenCity_Panel(size);
    frame();
  }
  // This name hides the overloads of MenuGame inside TourMenu, which is why a lookup by object
  // name is written g.MenuGame::shown further down.
  bool shown(const ObjRef& o) { return o && o->active_in_hierarchy(); }
  float coins() { return prefs().get_float(keys::Coins); }
  // A failed ASSERT leaves only this helper; the calling test records the failure and carries on.
  void press(const CityCase& c) { ASSERT_TRUE(menu().call_op(c.button)); }
  GameObject& card(const CityCase& c) { return object(c.carousel); }
  std::string lock_label(const CityCase& c) {
    return card(c).child(0)->find_child("LockText")->need<Text>().text;
  }
  bool padlock(const CityCase& c) { return card(c).child(0)->find_child("Padlock")->active_self(); }
  // Which of play (with home) and shop the coin check offers.
  std::string offer() {
    // Play and home must agree and shop must be their opposite; a panel only half switched comes
    // out as "mixed" and matches neither expected word.
    LevelManager& lm = menu();
    if (shown(lm.playBtn_Tournament) && shown(lm.HomeBtn_Tournament) &&
        !shown(lm.ShopBtn_Tournament))
      return "play";
    if (!shown(lm.playBtn_Tournament) && !shown(lm.HomeBtn_Tournament) &&
        shown(lm.ShopBtn_Tournament))
      return "shop";
    return "mixed";
  }
};

TEST(TournamentEntry, ALockedCityIsBoughtOnlyWithItsWholeUnlockCost) {
  for (const CityCase& c : kCities) {
    SCOPED_TRACE(c.mode);
    struct Balance {
      float coins;
      bool unlocks;
      const char* offer;
    };
    // The four balances sit on both sides of the two thresholds. For London, with 2500 to unlock
    // and a fee of 1000: 2499 buys nothing, 2500 leaves 0 and 3499 leaves 999, both short of the
    // fee, and 3500 leaves exactly 1000, enough to play.
    for (const Balance b :
         {Balance{c.unlock - 1, false, ""}, Balance{c.unlock, true, "shop"},
          Balance{c.unlock + c.fee - 1, true, "shop"}, Balance{c.unlock + c.fee, true, "play"}}) {
      SCOPED_TRACE(b.coins);
      // A purchase changes both the lock and the balance, so each balance gets a game of its own.
      TourMenu g(b.coins);
      g.press(c);
      // The choice is stored even when the purchase is refused.
      EXPECT_EQ(g.prefs().get_text(keys::Tournament_WhichCity), c.mode);
      EXPECT_EQ(g.prefs().get_int(keys::city_lock(c.mode)), b.unlocks ? 0 : 1);
      EXPECT_FLOAT_EQ(g.coins(), b.unlocks ? b.coins - c.unlock : b.coins);
      EXPECT_EQ(g.count("toasts", c.unlocked_toast), b.unlocks ? 1 : 0);
      EXPECT_EQ(
          g.count("toasts", "Your coin is less then " + std::to_string(static_cast<int>(c.unlock))),
          b.unlocks ? 0 : 1);
      EXPECT_EQ(g.shown(g.menu().Check_Coins_Panel_Tournament), b.unlocks);
      if (b.unlocks) {
        EXPECT_EQ(g.offer(), b.offer);
      }
      EXPECT_EQ(g.lock_label(c), b.unlocks ? "Unlocked" : "Lock");
      EXPECT_EQ(g.padlock(c), !b.unlocks);
    }
  }
}

TEST(TournamentEntry, AnOpenCityTakesItsFeeAtPlayAndOpensTheBracketAfterTheCover) {
  for (const CityCase& c : kCities) {
    SCOPED_TRACE(c.mode);
    {
      TourMenu g(c.fee - 1, 0);
      g.press(c);
      EXPECT_EQ(g.offer(), "shop");
      EXPECT_FLOAT_EQ(g.coins(), c.fee - 1) << "an open city costs nothing to look at";
    }
    TourMenu g(c.fee, 0);
    // Progress left by earlier brackets. Paying clears both keys, although the size chosen here is
    // eight.
    g.prefs().set_int(keys::Tournament_4Players, 1);
    g.prefs().set_int(keys::Tournament_8Players, 2);
    g.press(c);
    ASSERT_EQ(g.offer(), "play");
    g.menu().GoTo_8PlayersTournament();
    EXPECT_FLOAT_EQ(g.coins(), 0);
    EXPECT_EQ(g.count("toasts", std::to_string(static_cast<int>(c.fee)) + " Coins are Deducted"),
              1);
    EXPECT_EQ(g.prefs().get_int(keys::Tournament_4Players), 0);
    EXPECT_EQ(g.prefs().get_int(keys::Tournament_8Players), 0);
    EXPECT_TRUE(g.shown(g.menu().Show_Intenstitial_Ads_Panel));
    // The screen changes between 0.85 and 0.95 s after payment, behind the panel shown above.
    g.wait(0.85);
    EXPECT_EQ(g.app->current_screen(), "MainMenu");
    g.wait(0.1);
    EXPECT_EQ(g.app->current_screen(), "Tournament_Menu");
  }
}

TEST(TournamentEntry, TheFeeIsCheckedAgainWhenTakenSoASpentBalanceStaysOnTheCoinCheck) {
  TourMenu g(1000, 0);
  g.press(kCities[0]);
  ASSERT_EQ(g.offer(), "play");
  g.prefs().set_float(keys::Coins, 999);  // spent elsewhere while the panel stood open
  g.menu().GoTo_8PlayersTournament();
  EXPECT_FLOAT_EQ(g.coins(), 999);
  EXPECT_EQ(g.count("toasts", "Your coin is less then 1000"), 1);
  EXPECT_EQ(g.count("toasts", "1000 Coins are Deducted"), 0);
  EXPECT_EQ(g.offer(), "shop");
  // Well past the 0.95 s within which a paid entry changes screen, so a change merely delayed
  // would show up.
  g.wait(2);
  EXPECT_EQ(g.app->current_screen(), "MainMenu");
}

TEST(TournamentEntry, ALockFlagOtherThanZeroOrOneLeavesTheMarksYetLocksTheButton) {
  TourMenu g(10000, 0);
  g.prefs().set_int(keys::ParisModelock, 2);
  g.press(kCities[1]);
  EXPECT_FLOAT_EQ(g.coins(), 5000) << "bought like a locked city";
  EXPECT_EQ(g.prefs().get_int(keys::ParisModelock), 0);
  TourMenu h(10000, 1);
  // Set after the panel was laid out with 1. A refresh redraws the marks only for 0 and 1, so a 2
  // keeps whatever stood there before.
  h.prefs().set_int(keys::TokyoModelock, 2);
  h.press(kCities[0]);  // any city button refreshes the marks
  EXPECT_EQ(h.lock_label(kCities[4]), "Lock") << "as laid out at the last refresh";
  EXPECT_TRUE(h.padlock(kCities[4]));
  EXPECT_EQ(h.lock_label(kCities[0]), "Unlocked");
}

TEST(TournamentEntry, TheCitiesPanelShowsEachCitysPrizeForTheChosenSize) {
  struct Case {
    const char* size;
    const char* prizes[6];
  };
  // Each prize is the city's entry fee times the number of players: London at 4 gives 1000 x 4 =
  // 4000, Toronto at 32 gives 6000 x 32 = 192000.
  for (const Case& c :
       {Case{"NumberOfPlayers_4", {"4000", "8000", "12000", "16000", "20000", "24000"}},
        Case{"NumberOfPlayers_8", {"8000", "16000", "24000", "32000", "40000", "48000"}},
        Case{"NumberOfPlayers_16", {"16000", "32000", "48000", "64000", "80000", "96000"}},
        Case{"NumberOfPlayers_32", {"32000", "64000", "96000", "128000", "160000", "192000"}}}) {
    SCOPED_TRACE(c.size);
    TourMenu g(0, 1, c.size);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(g.card(kCities[i]).child(0)->find_child("PrizeBox")->child(0)->need<Text>().text,
                c.prizes[i]);
  }
  TourMenu g(0, 1, "NumberOfPlayers_8");
  g.menu().CitiesPanel_To_MainMenu();
  EXPECT_TRUE(g.shown(g.menu().PlayerSelection_Tournament)) << "back goes to the size choice";
  // Were the prize computed for any number, London would read 12000 here; twelve isn't one of the
  // four sizes, so the 8000 of the last choice stays.
  g.menu().OpenCity_Panel("NumberOfPlayers_12");
  EXPECT_EQ(g.card(kCities[0]).child(0)->find_child("PrizeBox")->child(0)->need<Text>().text,
            "8000")
      << "another size leaves the prizes";
}

TEST(TournamentEntry, ChoosingASizeStartsAnyGroupTournamentAfresh) {
  MenuGame g;
  g.prefs().set_text(keys::StartGame, "nothing");
  g.prefs().set_int(keys::isLogin, 1);
  for (std::string_view k : {keys::TournamentCounter_16Players, keys::TournamentCounter_32Players,
                             keys::WinMatches_in_16players, keys::WinMatches_in_32players})
    g.prefs().set_int(k, 3);
  g.screen("MainMenu");
  // Choosing 32 clears the 16-player counters as well, so no old group run survives a change of
  // size.
  g.menu().OpenCity_Panel("NumberOfPlayers_32");
  EXPECT_EQ(g.prefs().get_text(keys::NumberOfPlayers_InTournament), "NumberOfPlayers_32");
  for (std::string_view k : {keys::TournamentCounter_16Players, keys::TournamentCounter_32Players,
                             keys::WinMatches_in_16players, keys::WinMatches_in_32players})
    EXPECT_EQ(g.prefs().get_int(k), 0) << k;
}

TEST(TournamentEntry, TheMenusTournamentButtonNeedsTheNetworkAndComingBackOpensTheSizes) {
  for (bool network : {false, true}) {
    MenuGame g;
    g.app->device().override_network(network);
    g.prefs().set_text(keys::StartGame, "nothing");
    g.prefs().set_int(keys::isLogin, 1);
    g.screen("MainMenu");
    g.tap("Play_Btn");
    g.tap("Tournament_Btn");
    EXPECT_EQ(g.shown("TournamentModePanel"), network);
    EXPECT_EQ(g.count("toasts", "Check Internet Connection!"), network ? 0 : 1);
    EXPECT_EQ(g.count("events", "A_Tournament"), network ? 1 : 0);
  }
  // Nothing is tapped here: the stored StartGame value alone takes the menu to the size choice,
  // past the mode panel.
  MenuGame g;
  g.prefs().set_text(keys::StartGame, "Tournament");
  g.screen("MainMenu");
  EXPECT_TRUE(g.shown("PlayerSelection_Tournament"));
  EXPECT_FALSE(g.shown("TournamentModePanel"));
}

TEST(TournamentEntry, ClosingTheShopRefreshesTheLockMarksWhileTheCitiesShow) {
  TourMenu g(0, 1);
  g.prefs().set_int(keys::TorontoModelock, 0);  // bought in another way meanwhile
  // Writing the preference redraws nothing, so the old mark still stands until the shop is closed.
  EXPECT_EQ(g.lock_label(kCities[5]), "Lock");
  g.menu().Shop_Btn();
  g.menu().ShopPanel_CrosBtn();
  EXPECT_EQ(g.lock_label(kCities[5]), "Unlocked");
  EXPECT_FALSE(g.padlock(kCities[5]));
}

TEST(TournamentEntry, TheCarouselCountsPlayersInEachCitysRangeAndDescribesTheMiddleCity) {
  TourMenu g(0);
  struct Range {
    int lo, hi;
  };
  // Inclusive bounds in the order of kCities, so Tokyo at index 4 must lie within 120 to 129.
  const Range ranges[] = {{200, 219}, {150, 169}, {90, 99}, {110, 129}, {120, 129}, {130, 149}};
  auto count_of = [&](int i) {
    return std::stoi(g.card(kCities[i]).child(2)->child(0)->child(0)->need<Text>().text);
  };
  // The counts may change while the carousel stands, so six readings ten seconds apart are held to
  // the ranges rather than one.
  for (int step = 0; step < 6; ++step) {
    for (int i = 0; i < 6; ++i) {
      EXPECT_GE(count_of(i), ranges[i].lo) << kCities[i].mode;
      EXPECT_LE(count_of(i), ranges[i].hi) << kCities[i].mode;
    }
    g.wait(10);
  }
  const char* texts[] = {"Londontext",   "Paristext", "Newyorktext",
                         "singapretext", "tokyotext", "torontotext"};
  // The slider's value is the city's index: 4 brings Tokyo to the middle, and only its text may
  // show.
  g.object("Cities_Swipe").need<Slider>().set_value(4);
  g.wait(1);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(g.MenuGame::shown(texts[i]), i == 4) << texts[i];
}

}  // namespace
}  // namespace pawnrise::menu_test
