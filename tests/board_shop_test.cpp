// The board shop: first values, buying at the edge of the balance, buying all, applying, the
// default board, and the board in use on every board image of the menu and of the matches.

#include <string>
#include <vector>

#include "frontend/board_shop.h"
#include "game/wallet.h"
#include "menu_fixture.h"
#include "platform/device.h"

namespace pawnrise::menu_test {
namespace {

using frontend::ShopBoards;

// These tests drive the board shop through its own buttons and operations, then read the result
// back from the prefs, the toasts and the pictures on screen. The fixture writes the prefs, loads
// the main menu and opens the shop. SelectedBoard(n) has to come before buying or applying, since
// those operations take no board number. Taking the toasts also empties them, so a test calls
// toasts() just before the step whose messages it wants to see alone.
struct ShopMenu : MenuGame {
  // A negative balance keeps the one stored in the data folder.
  explicit ShopMenu(float coins, AppConfig config = {}) : MenuGame(std::move(config)) {
    prefs().set_text(keys::StartGame, "nothing");
    prefs().set_int(keys::isLogin, 1);
    // Zero is a real balance and is stored; only a number below zero leaves the pref untouched.
    if (coins >= 0) prefs().set_float(keys::Coins, coins);
    screen("MainMenu");
    tap("Shop_Btn");
  }
  // Looked up again on each call, so a test can go on using shop() after screen() has loaded the
  // menu anew.
  ShopBoards& shop() { return *app->find_behaviour<ShopBoards>(); }
  float coins() { return prefs().get_float(keys::Coins); }
  bool shown(const ObjRef& o) { return o && o->active_in_hierarchy(); }
  std::vector<std::string> toasts() { return journal().take("toasts"); }
  // The picture is found by position, as the second child of the panel's first child, so
  // reordering the panel's children breaks this.
  std::string preview() { return picture(ObjRef(*shop().ShowBoard_OnPanel->child(0)->child(1))); }
  // The pictures of every shown board image, as the player sees them.
  std::vector<std::string> board_images() {
    std::vector<std::string> out;
    // One entry for each tagged object, so comparing with a one-element list also fails when an
    // image is missing or doubled.
    for (GameObject* o : app->find_all_with_tag("Board_Image")) out.push_back(picture(ObjRef(*o)));
    return out;
  }
};

TEST(BoardShop, FirstValuesAreWrittenOnceAndKeptAfterwards) {
  ShopMenu g(1000);
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(g.prefs().get_text(keys::Board(n)), "lock") << n;
  // The type is checked besides the value, so a 0 stored as text or as a float fails here.
  EXPECT_EQ(g.prefs().type(keys::Current_Board), PrefType::Int);
  EXPECT_EQ(g.prefs().get_int(keys::Current_Board), 0);
  EXPECT_EQ(g.prefs().get_text(keys::AllBoardUnlock), "No");

  g.prefs().set_text(keys::Board(2), "unlock");
  g.prefs().set_int(keys::Current_Board, 2);
  // Loading the menu again runs the first-value step a second time; if it wrote without looking,
  // board 2 would be locked again and the board in use would be 0.
  g.screen("MainMenu");
  EXPECT_EQ(g.prefs().get_text(keys::Board(2)), "unlock");
  EXPECT_EQ(g.prefs().get_int(keys::Current_Board), 2);
}

TEST(BoardShop, EachBoardSellsForItsPriceAtExactlyThatBalanceAndNotOneCoinLess) {
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    const float price = game::board_price(n);
    {
      ShopMenu g(price - 1);
      g.shop().SelectedBoard(n);
      EXPECT_EQ(g.preview(), "Board" + std::to_string(n));
      EXPECT_EQ(g.shop().PurchasingCoins, static_cast<int>(price));
      EXPECT_TRUE(g.shown(g.shop().PurchasewithcoinsBtnBoard));
      EXPECT_FALSE(g.shown(g.shop().ApplyBtnBoard));
      // Drops what opening and selecting may have shown, leaving only the purchase's toast to
      // compare.
      g.toasts();
      g.shop().Purchase_With_CoinBtn_Method();
      EXPECT_EQ(g.toasts(), std::vector<std::string>{"toast \"Not Enough Coins\" short"});
      EXPECT_EQ(g.coins(), price - 1);
      EXPECT_EQ(g.prefs().get_text(keys::Board(n)), "lock");
    }
    // A fresh menu holding exactly the price, so a balance test that demanded more than the price
    // would refuse the sale here.
    ShopMenu g(price);
    g.shop().SelectedBoard(n);
    g.toasts();
    g.app->tap(*g.shop().PurchasewithcoinsBtnBoard);
    g.frame();
    EXPECT_EQ(g.coins(), 0);
    EXPECT_EQ(g.toasts(), std::vector<std::string>{"toast \"" + game::coins_text(price) +
                                                   " are deducted\" short"});
    EXPECT_EQ(g.prefs().get_text(keys::Board(n)), "unlock");
    EXPECT_TRUE(g.shown(g.shop().ApplyBtnBoard));
    EXPECT_FALSE(g.shown(g.shop().PurchasewithcoinsBtnBoard));
    EXPECT_EQ(g.text(g.menu().TextCoinsShop), "0");
    // Owned boards are not sold twice.
    g.prefs().set_float(keys::Coins, 100000);
    // Called directly because the buy button is hidden once the board is owned.
    g.shop().Purchase_With_CoinBtn_Method();
    EXPECT_EQ(g.coins(), 100000);
  }
}

TEST(BoardShop, BuyingAllCostsTheSameWhateverIsOwnedAndOnlyOnce) {
  // 22500 coins: boards 1 and 2 take 7500 together, and the 15000 left is exactly the price of all
  // boards, with nothing taken off for the two already owned.
  ShopMenu g(2500 + 5000 + 15000);
  for (int n : {1, 2}) {
    g.shop().SelectedBoard(n);
    g.shop().Purchase_With_CoinBtn_Method();
  }
  EXPECT_EQ(g.coins(), 15000);
  g.toasts();
  g.tap_in("Shop_Panel", "Allboards_btn");
  EXPECT_EQ(g.coins(), 0);
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(g.prefs().get_text(keys::Board(n)), "unlock") << n;
  EXPECT_EQ(g.prefs().get_text(keys::AllBoardUnlock), "Yes");
  EXPECT_EQ(g.toasts(), std::vector<std::string>{"toast \"15000 Coins Deducted\" short"});
  EXPECT_FALSE(g.shop().Allboards_btn->need<Button>().interactable);

  // Later visits keep the button shut, and the operation takes nothing.
  g.prefs().set_float(keys::Coins, 20000);
  g.screen("MainMenu");
  EXPECT_FALSE(g.shop().Allboards_btn->need<Button>().interactable);
  // The button is shut, so the operation is called directly to show that it guards itself as well.
  g.shop().YesUnlockAllBoards();
  EXPECT_EQ(g.coins(), 20000);
  EXPECT_EQ(g.toasts(), std::vector<std::string>{});

  ShopMenu poor(14999);
  poor.toasts();
  poor.shop().YesUnlockAllBoards();
  EXPECT_EQ(poor.toasts(), std::vector<std::string>{"toast \"Not Enough Coins\" short"});
  EXPECT_EQ(poor.prefs().get_text(keys::AllBoardUnlock), "No");
  EXPECT_EQ(poor.coins(), 14999);
}

TEST(BoardShop, ThePreviewShowsTheInUseMarkOnlyForTheBoardInUse) {
  ShopMenu g(100000);
  // Unlocked through the pref, without a purchase: board 3 is owned but not yet in use, so the
  // preview offers Apply.
  g.prefs().set_text(keys::Board(3), "unlock");
  g.shop().SelectedBoard(3);
  EXPECT_FALSE(g.shown(g.shop().AppliedButton));
  EXPECT_TRUE(g.shown(g.shop().ApplyBtnBoard));
  g.toasts();
  g.shop().ApplyButtonMethod();
  EXPECT_EQ(g.toasts(), std::vector<std::string>{"toast \"Board Applied Succefully\" short"});
  EXPECT_FALSE(g.shown(g.shop().ShowBoard_OnPanel));
  for (int n = 1; n <= 5; ++n) {
    // Applying closed the preview, so each pass opens it again before the mark is read.
    g.shop().SelectedBoard(n);
    EXPECT_EQ(g.shown(g.shop().AppliedButton), n == 3) << n;
  }
}

TEST(BoardShop, TheAppliedBoardShowsOnEveryBoardImageAndEveryMatchAfterARestart) {
  TempFolder folder("board-shop");
  {
    // The inner block ends the first app before the second opens the same folder; only what was
    // saved there can carry the board over.
    ShopMenu first(7500, AppConfig{folder.path});
    first.shop().SelectedBoard(3);
    first.shop().Purchase_With_CoinBtn_Method();
    first.shop().ApplyButtonMethod();
    EXPECT_EQ(first.board_images(), std::vector<std::string>{"Board3"});
  }
  ShopMenu g(-1, AppConfig{folder.path});
  EXPECT_EQ(g.board_images(), std::vector<std::string>{"Board3"});
  for (const char* match : {"OffLine_GP", "Computer_GP", "Online_GP", "Tournament_GP"}) {
    SCOPED_TRACE(match);
    g.screen(match);
    EXPECT_EQ(g.board_images(), std::vector<std::string>{"Board3"});
  }

  // Back to the default while board 3 is in use: board 0 everywhere, no in-use mark.
  g.screen("MainMenu");
  g.tap("Shop_Btn");
  g.shop().SelectedBoard(3);
  EXPECT_TRUE(g.shown(g.shop().AppliedButton));
  // Closes the preview by hand with its in-use mark still switched on, the state the default
  // board's card has to clear.
  g.shop().ShowBoard_OnPanel->set_active(false);
  g.toasts();
  g.tap_in("Shop_Panel", "BoardCard_0");
  EXPECT_EQ(g.toasts(), std::vector<std::string>{"toast \"Default Board Applied\" short"});
  EXPECT_EQ(g.prefs().get_int(keys::Current_Board), 0);
  // active_self() is needed here: under the closed panel the mark counts as hidden in the
  // hierarchy even if it was never switched off.
  EXPECT_FALSE(g.shop().AppliedButton->active_self());
  EXPECT_EQ(g.board_images(), std::vector<std::string>{"Board0"});
  g.screen("OffLine_GP");
  EXPECT_EQ(g.board_images(), std::vector<std::string>{"Board0"});
}

TEST(BoardShop, ABoardNumberOutsideTheSixShowsTheDefaultBoard) {
  ShopMenu g(0);
  // The boards run from 0 to 5. The 9 is written after the menu has loaded, so the match screen
  // meets it as it stands.
  g.prefs().set_int(keys::Current_Board, 9);
  g.screen("OffLine_GP");
  EXPECT_EQ(g.board_images(), std::vector<std::string>{"Board0"});
}

}  // namespace
}  // namespace pawnrise::menu_test
