/*
 * Sells board skins for coins and paints the chosen one on the board images. Which boards are
 * owned, which is in use and whether the whole set was bought live in the preference store, seeded
 * in on_created. Selecting a board sets currentopenBoard and PurchasingCoins, and buying or
 * applying acts on those values, so a selection has to come first. Images collected by tag are
 * repainted at once, while ApplyBoard reads the same stored number whenever its own image is
 * shown.
 */
#include "frontend/board_shop.h"

#include <algorithm>
#include <charconv>

#include "frontend/level_manager.h"
#include "game/keys.h"
#include "game/profile.h"
#include "game/wallet.h"
#include "platform/app.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "services/ad_layer.h"

namespace pawnrise::frontend {
namespace {

constexpr const char* kLocked = "lock";
constexpr const char* kOwned = "unlock";
constexpr const char* kBoardImageTag = "Board_Image";

using ui::show;

// The resource lookup is tried first; if it finds nothing, the sprite comes from an Image built on
// the same path. An object without an Image is left alone.
void set_picture_named(GameObject& o, const std::string& path) {
  if (Image* img = o.get<Image>()) {
    if (std::optional<Sprite> s = o.app().resources().picture(path)) {
      img->sprite = *s;
    } else {
      img->sprite = Image(path).sprite;
    }
  }
}

int current_board(App& app) {
  return app.prefs().get_int(keys::Current_Board);
}

// A whole number, or 0 when the text is anything else.
int whole_number(const std::string& text) {
  int n = 0;
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, n);
  // from_chars stops at the first character that is no digit, so "1,500" would pass as 1 without
  // the test for the end. "750" gives 750; an empty text or one too large for an int fails through
  // ec.
  return ec == std::errc() && at == end ? n : 0;
}

Text* price_text(const ObjRef& buy) {
  GameObject* first = buy ? buy->child(0) : nullptr;
  return first ? first->get<Text>() : nullptr;
}

}  // namespace

std::string board_picture(int n) {
  // 4 gives "Boards/Board4", while 6 or -1 gives "Boards/Board0".
  return "Boards/Board" + std::to_string(n >= 0 && n < kBoardCount ? n : 0);
}

void ShopBoards::describe(Describer<ShopBoards>& d) {
  using S = ShopBoards;
  d.field("ShowBoard_OnPanel", &S::ShowBoard_OnPanel)
      .field("currentopenBoard", &S::currentopenBoard)
      .field("respawns", &S::respawns)
      .field("ApplyBtnBoard", &S::ApplyBtnBoard)
      .field("PurchasewithcoinsBtnBoard", &S::PurchasewithcoinsBtnBoard)
      .field("AppliedButton", &S::AppliedButton)
      .field("Allboards_btn", &S::Allboards_btn)
      .field("LM", &S::LM)
      .field("PurchasingCoins", &S::PurchasingCoins);
  d.op("SelectedBoard", &S::SelectedBoard)
      .op("Purchase_With_CoinBtn_Method", &S::Purchase_With_CoinBtn_Method)
      .op("YesUnlockAllBoards", &S::YesUnlockAllBoards)
      .op("ApplyButtonMethod", &S::ApplyButtonMethod)
      .op("DefaultBoard", &S::DefaultBoard)
      .op("Rewarded_Vedio_Btn_Method", &S::Rewarded_Vedio_Btn_Method)
      .op("showMsg", &S::showMsg);
}

void ShopBoards::on_created() {
  PrefStore& p = app().prefs();
  // Only missing keys are written, so boards bought in an earlier run stay bought. Board 0 gets no
  // entry here because it is never for sale.
  for (int n = 1; n < kBoardCount; ++n)
    if (!p.has(keys::Board(n))) p.set_text(keys::Board(n), kLocked);
  if (!p.has(keys::Current_Board)) p.set_int(keys::Current_Board, 0);
  if (!p.has(keys::AllBoardUnlock)) p.set_text(keys::AllBoardUnlock, "No");
  if (p.get_text(keys::AllBoardUnlock) == "Yes" && Allboards_btn)
    if (Button* b = Allboards_btn->get<Button>()) b->interactable = false;
}

void ShopBoards::on_start() {
  // When no menu controller is found, LM keeps what it held; if that is empty, refresh_menu_coins
  // does nothing.
  if (LevelManager* lm = app().find_behaviour<LevelManager>()) LM = lm->object();
  collect_board_images();
  paint_collected(current_board(app()));
}

void ShopBoards::collect_board_images() {
  for (GameObject* o : app().find_all_with_tag(kBoardImageTag)) {
    // Objects are compared by identity, so collecting again before a repaint adds just the images
    // not yet listed.
    const bool known = std::any_of(respawns.begin(), respawns.end(),
                                   [o](const ObjRef& r) { return r.get() == o; });
    if (!known) respawns.emplace_back(*o);
  }
}

void ShopBoards::paint_collected(int board) {
  const std::string path = board_picture(board);
  for (const ObjRef& r : respawns)
    if (r) set_picture_named(*r.get(), path);
}

void ShopBoards::refresh_menu_coins() {
  if (LevelManager* lm = LM ? LM->get<LevelManager>() : nullptr) lm->Setcoins();
}

void ShopBoards::SelectedBoard(int Board_number) {
  PrefStore& p = app().prefs();
  // Both buttons go off first, so the stored state turns on at most one of them.
  show(ApplyBtnBoard, false);
  show(PurchasewithcoinsBtnBoard, false);
  show(ShowBoard_OnPanel, true);
  if (GameObject* frame = ShowBoard_OnPanel ? ShowBoard_OnPanel->child(0) : nullptr)
    if (GameObject* preview = frame->child(1))
      set_picture_named(*preview, board_picture(Board_number));
  currentopenBoard = Board_number;
  const std::string state = p.get_text(keys::Board(Board_number));
  if (state == kOwned) show(ApplyBtnBoard, true);
  if (state == kLocked) show(PurchasewithcoinsBtnBoard, true);
  if (Text* t = price_text(PurchasewithcoinsBtnBoard)) {
    t->text = game::coins_text(game::board_price(Board_number));
    // The amount to charge is parsed back from the label just written, which ties the purchase to
    // the price on the panel.
    PurchasingCoins = whole_number(t->text);
  } else {
    PurchasingCoins = 0;
  }
  show(AppliedButton, current_board(app()) == Board_number);
}

void ShopBoards::Purchase_With_CoinBtn_Method() {
  App& a = app();
  const std::string key = keys::Board(currentopenBoard);
  // The state turns to owned after payment, so a second press stops here and takes no more coins.
  if (a.prefs().get_text(key) != kLocked) return;
  // Payment comes before any change to the store: when it is refused, the board stays locked and
  // the buttons stay as they are.
  if (!game::spend(a, static_cast<float>(PurchasingCoins))) {
    showMsg("Not Enough Coins");
    return;
  }
  refresh_menu_coins();
  showMsg(std::to_string(PurchasingCoins) + " are deducted");
  a.prefs().set_text(key, kOwned);
  show(ApplyBtnBoard, true);
  show(PurchasewithcoinsBtnBoard, false);
}

// The price is the same whatever boards are owned already.
void ShopBoards::YesUnlockAllBoards() {
  App& a = app();
  PrefStore& p = a.prefs();
  if (p.get_text(keys::AllBoardUnlock) != "No") return;
  if (!game::spend(a, game::kAllBoardsPrice)) {
    showMsg("Not Enough Coins");
    return;
  }
  // Boards already owned are written again with the same value, which does no harm.
  for (int n = 1; n < kBoardCount; ++n) p.set_text(keys::Board(n), kOwned);
  refresh_menu_coins();
  if (Allboards_btn)
    if (Button* b = Allboards_btn->get<Button>()) b->interactable = false;
  p.set_text(keys::AllBoardUnlock, "Yes");
  showMsg(game::spent_text(game::kAllBoardsPrice));
}

void ShopBoards::ApplyButtonMethod() {
  // The number is stored as well as painted, so an ApplyBoard image shown later matches those
  // painted below.
  app().prefs().set_int(keys::Current_Board, currentopenBoard);
  showMsg("Board Applied Succefully");
  show(AppliedButton, true);
  show(ShowBoard_OnPanel, false);
  // Images may have appeared since on_start, so the list is topped up before painting.
  collect_board_images();
  paint_collected(currentopenBoard);
}

void ShopBoards::DefaultBoard() {
  show(AppliedButton, false);
  currentopenBoard = 0;
  app().prefs().set_int(keys::Current_Board, 0);
  collect_board_images();
  showMsg("Default Board Applied");
  paint_collected(0);
}

void ShopBoards::Rewarded_Vedio_Btn_Method() {
  ads::show_rewarded(app());
}

void ShopBoards::showMsg(std::string text) {
  app().device().toast(std::move(text), ToastLength::Short);
}

void ApplyBoard::describe(Describer<ApplyBoard>&) {}

// Reading the store at each showing lets an image that was hidden when a board was applied catch
// up without being in respawns.
void ApplyBoard::on_shown() {
  set_picture_named(object(), board_picture(current_board(app())));
}

}  // namespace pawnrise::frontend
