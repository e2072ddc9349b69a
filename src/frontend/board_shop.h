#pragma once

// The board shop of the main menu: six board skins, board 0 free and the default, boards 1 to 5
// bought one by one or all at once, and the board in use, which every board image shows.

#include <string>
#include <vector>

#include "platform/behaviour.h"

namespace pawnrise::frontend {

inline constexpr int kBoardCount = 6;  // boards 0 to 5

// "Boards/Board<n>"; a number outside 0 to 5 (a damaged store) names the default board.
std::string board_picture(int n);

class ShopBoards : public Controller<ShopBoards> {
 public:
  static constexpr const char* kClassName = "ShopBoards";
  static void describe(Describer<ShopBoards>& d);

  ObjRef ShowBoard_OnPanel;  // child 0's child 1 is the preview image
  int currentopenBoard = 0;
  std::vector<ObjRef> respawns;
  ObjRef ApplyBtnBoard;
  ObjRef PurchasewithcoinsBtnBoard;  // child 0 is the price text
  ObjRef AppliedButton;
  ObjRef Allboards_btn;
  ObjRef LM;  // the object carrying the main menu's controller
  int PurchasingCoins = 0;

  void SelectedBoard(int Board_number);
  void Purchase_With_CoinBtn_Method();
  void YesUnlockAllBoards();
  void ApplyButtonMethod();
  void DefaultBoard();
  void Rewarded_Vedio_Btn_Method();
  void showMsg(std::string text);

  void on_created() override;
  void on_start() override;

 private:
  void refresh_menu_coins();
  void collect_board_images();
  void paint_collected(int board);
};

// On a board image: each time it is shown it takes the picture of the board in use.
class ApplyBoard : public Controller<ApplyBoard> {
 public:
  static constexpr const char* kClassName = "ApplyBoard";
  static void describe(Describer<ApplyBoard>& d);

  void on_shown() override;
};

}  // namespace pawnrise::frontend
