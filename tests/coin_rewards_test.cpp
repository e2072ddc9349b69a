// Coins outside matches: rewarded videos from every button that asks for one, the daily reward
// panel's buttons, and the coin top-up panel opened from the coin checks.

#include <string>
#include <vector>

#include "game/wallet.h"
#include "menu_fixture.h"
#include "platform/device.h"
#include "services/ads_manager.h"

namespace pawnrise::menu_test {
namespace {

// These tests earn coins outside matches and check when and how often each source pays. A tap on a
// video button starts a video in the ads manager, simulated time runs on, and the reward reaches
// the Coins pref only when the video has played to its end; the menu's coin text is compared after
// a further frame. The fixture sets the network state and the prefs before it loads the main menu,
// so the menu starts from them.
struct RewardMenu : MenuGame {
  explicit RewardMenu(float coins, bool network = true) {
    app->device().override_network(network);
    prefs().set_text(keys::StartGame, "nothing");
    prefs().set_int(keys::isLogin, 1);
    prefs().set_float(keys::Coins, coins);
    screen("MainMenu");
  }
  float coins() { return prefs().get_float(keys::Coins); }
  AdsManager2022& ads() { return *AdsManager2022::instance(); }
  // The extra tenth of a second carries the wait past the end instead of stopping right on it.
  void watch_to_the_end() { wait(AdsManager2022::kRewardedLasts + 0.1); }
};

// Each panel with a video button: how to open it, and the button's path.
struct VideoButton {
  const char* open_op;
  const char* button;
};
const VideoButton kVideoButtons[] = {
    {"CoinsBundle_Btn", "CoinsBundle_Panel/Dialog/Video_Btn"},
    {"DailyReward_Btn", "DailyRewardPanel/Dialog/Video_Btn"},
    {"Shop_Btn", "Shop_Panel/Dialog/ShopVideo_Btn"},
};

// Walks down from Canvas one name at a time. The full path is needed because Video_Btn exists in
// more than one panel, so the name alone would not tell which is meant.
GameObject& at_path(MenuGame& g, const std::string& path) {
  GameObject* o = &g.object("Canvas");
  std::size_t from = 0;
  // A missing part makes the pointer null and ends the loop, and the throw below then names the
  // whole path.
  while (o && from <= path.size()) {
    const std::size_t slash = path.find('/', from);
    // For the last part slash is npos, and substr cuts the oversized length down to the end of the
    // string.
    o = o->find_child(path.substr(from, slash - from));
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
  if (!o) throw std::runtime_error("no " + path);
  return *o;
}

TEST(RewardedVideos, TwoWatchedToTheEndAddTwoThousandFromEveryVideoButton) {
  for (const VideoButton& v : kVideoButtons) {
    SCOPED_TRACE(v.button);
    RewardMenu g(300);
    ASSERT_TRUE(g.menu().call_op(v.open_op));
    g.frame();
    for (int video = 1; video <= 2; ++video) {
      g.app->tap(at_path(g, v.button));
      g.frame();
      EXPECT_TRUE(g.ads().rewarded_showing());
      // Stops 0.2 s before the end, when nothing may be paid yet; the next 0.3 s passes the end by
      // 0.1 s. The first video takes 300 to 1300, the second 1300 to 2300.
      g.wait(AdsManager2022::kRewardedLasts - 0.2);
      EXPECT_EQ(g.coins(), 300 + 1000 * (video - 1));
      g.wait(0.3);
      EXPECT_EQ(g.coins(), 300 + 1000 * video);
      // The next video must be loaded by now, as the second pass taps the same button straight
      // away.
      EXPECT_TRUE(g.ads().rewarded_loaded());
    }
    EXPECT_EQ(g.count("events", "A_rewarded_successful_coin_1000"), 2);
    EXPECT_EQ(g.count("toasts", "1000 coins successfully Added"), 2);
    g.frame();
    EXPECT_EQ(g.text(g.menu().textCoins), "2300");
  }
}

TEST(RewardedVideos, NothingIsPaidForAVideoClosedEarlyOrAskedForWhileOneIsPlaying) {
  RewardMenu g(1000);
  g.menu().CoinsBundle_Btn();
  g.frame();
  GameObject& button = at_path(g, "CoinsBundle_Panel/Dialog/Video_Btn");
  g.app->tap(button);
  g.frame();
  g.wait(AdsManager2022::kCloseButtonAfter + 0.1);
  g.ads().CloseRewarded();
  // Waits a full video's length after the early close, so a reward still pending from it would
  // show up.
  g.watch_to_the_end();
  EXPECT_EQ(g.coins(), 1000);
  EXPECT_EQ(g.count("ads", "closed"), 1);
  EXPECT_TRUE(g.ads().rewarded_loaded());

  // A video while another plays: the second ask is dropped, one reward comes.
  g.app->tap(button);
  g.frame();
  g.wait(1);
  g.ads().ShowRewardedAd();
  g.watch_to_the_end();
  // The second wait gives a queued video time to finish; had the dropped ask been kept, the
  // balance would reach 3000.
  g.watch_to_the_end();
  EXPECT_EQ(g.coins(), 2000);
  EXPECT_EQ(g.count("ads", "rewarded"), 2);
}

TEST(RewardedVideos, AVideoThatEndsOnAnotherScreenStillPays) {
  RewardMenu g(1000);
  g.menu().CoinsBundle_Btn();
  g.frame();
  g.app->tap(at_path(g, "CoinsBundle_Panel/Dialog/Video_Btn"));
  g.frame();
  // Leaves the menu while the video plays, so the payment cannot depend on the menu still being on
  // screen.
  g.screen("SpinWheel");
  g.watch_to_the_end();
  EXPECT_EQ(g.coins(), 2000);
}

TEST(DailyReward, ThePanelNeedsTheNetworkAndEachButtonCreditsItsAmount) {
  {
    RewardMenu g(1000, false);
    g.tap("DailyReward_Btn");
    EXPECT_FALSE(g.shown("DailyRewardPanel"));
    EXPECT_EQ(g.count("toasts", "Check your internet connection"), 1);
  }
  struct Case {
    const char* button;
    float after;
  };
  // Each figure is the balance after one credit from 1000: Collect adds 100 and the chest 50000.
  // Two visits therefore end at 1200 and 101000.
  for (const Case& c : {Case{"Collect_Btn", 1100}, Case{"Chest_Btn", 51000}}) {
    SCOPED_TRACE(c.button);
    RewardMenu g(1000);
    for (int visit = 0; visit < 2; ++visit) {
      g.tap("DailyReward_Btn");
      ASSERT_TRUE(g.shown("DailyRewardPanel"));
      g.app->tap(at_path(g, std::string("DailyRewardPanel/Dialog/") + c.button));
      g.frame();
      g.tap_in("DailyRewardPanel", "Close");
      EXPECT_FALSE(g.shown("DailyRewardPanel"));
    }
    // No once-a-day limit: two visits, two credits.
    EXPECT_EQ(g.coins(), 1000 + 2 * (c.after - 1000));
    EXPECT_EQ(g.text(g.menu().textCoins), game::coins_text(g.coins()));
    // The list covers everything since the menu was created, so neither the credits nor the panel
    // may show a toast.
    EXPECT_EQ(g.journal().take("toasts"), std::vector<std::string>{});
  }
  RewardMenu g(1000);
  g.menu().Toast_Msg_1000();
  g.menu().AddCoinsForRevardedVideo();
  // Neither operation changes the balance; one of them only shows its toast.
  EXPECT_EQ(g.coins(), 1000);
  EXPECT_EQ(g.count("toasts", "1k Coins are Added"), 1);
}

TEST(CoinTopUp, EveryCoinCheckShopButtonOpensItAndClosingItLetsAToppedUpPlayerPlay) {
  struct Case {
    const char* entry;  // the operation that opens the coin check
    const char* shop;   // its shop button
    const char* play;   // its play button
  };
  const Case cases[] = {
      {"Active_Coin_Check_Offline", "ShopBtn_Offline", "playBtn_Offline"},
      {"Active_Coin_Check_Computer", "ShopBtn_Computer", "playBtn_Computer"},
      {"Online_1V1_Players", "ShopBtn", "playBtn"},
      {"London_Btn", "ShopBtn_Tournament", "playBtn_Tournament"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // With no coins the check shows its shop button in place of the play button.
    RewardMenu g(0);
    g.prefs().set_int(keys::LondonModelock, 0);
    ASSERT_TRUE(g.menu().call_op(c.entry));
    g.frame();
    ASSERT_TRUE(g.shown(c.shop));
    EXPECT_FALSE(g.shown(c.play));
    // Counted after the entry operation, which may log these events itself, so that only later
    // ones make the difference below.
    const int offline_checks = g.count("events", "A_Offline");
    const int computer_checks = g.count("events", "A_Computer");
    g.tap(c.shop);
    ASSERT_TRUE(g.shown("CoinsBundle_Panel"));
    // Drawn over the coin check: a finger on its video button reaches that button.
    GameObject& video = at_path(g, "CoinsBundle_Panel/Dialog/Video_Btn");
    EXPECT_EQ(g.app->target_at(video.world().x, video.world().y), &video);
    g.tap_in("CoinsBundle_Panel", "FreeCoins_Btn");
    g.tap_in("CoinsBundle_Panel", "Daily_Btn");  // the daily reward opens over it
    g.tap_in("DailyRewardPanel", "Chest_Btn");
    g.tap_in("DailyRewardPanel", "Close");
    // 100 from the free coins button and 50000 from the chest, starting at 0.
    EXPECT_EQ(g.coins(), 50100);
    g.tap_in("CoinsBundle_Panel", "Close");
    EXPECT_FALSE(g.shown("CoinsBundle_Panel"));
    // The coin check was never reopened: closing the top-up is enough to swap the shop button for
    // the play button.
    EXPECT_TRUE(g.shown(c.play));
    EXPECT_FALSE(g.shown(c.shop));
    // Both counts rise by one in all four cases, whichever check the player came from.
    EXPECT_EQ(g.count("events", "A_Offline"), offline_checks + 1);
    EXPECT_EQ(g.count("events", "A_Computer"), computer_checks + 1);
  }
}

}  // namespace
}  // namespace pawnrise::menu_test
