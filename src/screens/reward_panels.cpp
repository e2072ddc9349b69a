/*
 * Builds the menu's board shop, with its preview, and the coin bundle and daily reward panels,
 * then hooks a coin flight to all three. Buttons carry no logic of their own: they bind operations
 * by name on the LevelManager or on the ShopBoards added to the canvas, and each builder hands the
 * handles of its panel and texts back to those two. Board cards take no part in that; they read
 * the preferences at every update and so follow a purchase or a change of board by themselves. The
 * coin flight finds its panels through the LevelManager's handles, so it has to be built after the
 * panels.
 */
#include "screens/reward_panels.h"

#include <string>

#include "frontend/board_shop.h"
#include "frontend/level_manager.h"
#include "frontend/rewarded_video.h"
#include "game/coin_text.h"
#include "game/keys.h"
#include "game/profile.h"
#include "game/wallet.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "screens/coin_flight.h"
#include "screens/menu_kit.h"

namespace pawnrise::screens {
namespace {

using frontend::LevelManager;
using frontend::ShopBoards;
using namespace kit;

constexpr float kRewardDialogWidth = 940;
constexpr Color kOwnedGreen{0.55f, 0.95f, 0.6f, 1};

// Indexed by board number, like board_picture and keys::Board, so the order must match theirs. A
// name too few compiles and leaves a null entry, which the card's label would be given.
const char* const kBoardNames[frontend::kBoardCount] = {"Classic", "Wood",  "Neon Night",
                                                        "Ocean",   "Candy", "Royal"};

// Every menu button clicks first, then runs its operations.
GameObject& reward_button(GameObject& parent, LevelManager& lm, std::string name, float x, float y,
                          float w, float h, const char* face, const std::string& caption,
                          std::initializer_list<Op> ops, const char* icon = "") {
  // Made with no operations so that the click can be bound first; the rest follow in the order
  // given, each with its argument. Targets are dereferenced here, so none may be null.
  GameObject& b = button(parent, std::move(name), x, y, w, h, face, caption, {}, icon);
  Button& btn = b.need<Button>();
  btn.bind(lm, "clickSoundPlay");
  for (const Op& o : ops) btn.bind(*o.target, o.name, o.arg);
  return b;
}

// What watching a rewarded video pays, on every button that offers one.
std::string video_caption() {
  return game::plus_coins_text("Watch a video", game::kRewardedVideo);
}

GameObject& video_button(GameObject& parent, LevelManager& lm, float y) {
  GameObject& b =
      reward_button(parent, lm, "Video_Btn", 0, y, 660, 140, "Buttons/Green", video_caption(),
                    {{&lm, "AddCoinsForRevardedVideo"}}, "Icons/Video");
  // The shop's own video button goes without this link: it is built directly by reward_button and
  // runs an operation of ShopBoards instead.
  b.add<frontend::Rewarded_Link>();
  return b;
}

// A shop card keeps its status line and lock mark in step with the store: the price while the
// board is locked, "Owned" once bought, "In use" for the board every board image shows.
class BoardCardLook : public Behaviour {
 public:
  // Has to be set after the behaviour is added: left at 0, the card would pass for the free board
  // and show as owned.
  int board = 0;
  ObjRef status, lock, coin;

  void update() override {
    PrefStore& p = app().prefs();
    // Board 0 needs no stored entry; any other board is owned only when its key holds exactly
    // "unlock".
    const bool owned = board == 0 || p.get_text(keys::Board(board)) == "unlock";
    const bool in_use = p.get_int(keys::Current_Board) == board;
    Text* t = status ? status->get<Text>() : nullptr;
    if (t) {
      // In use wins over owned. With board 0 in use and board 3 unlocked, card 3 reads "Owned" in
      // white; were it locked, it would show its price in gold with the coin and lock visible.
      t->text = in_use ? "In use" : owned ? "Owned" : game::coins_text(game::board_price(board));
      t->color = in_use ? kOwnedGreen : owned ? colour::white : colour::gold;
    }
    // Without its coin the status sits in the card's middle.
    if (status) status->transform().x = owned ? 0 : 20;
    if (lock) lock->set_active(!owned);
    if (coin) coin->set_active(!owned);
  }
};

void build_board_card(GameObject& grid, LevelManager& lm, ShopBoards& shop, int n, float x,
                      float y) {
  const std::string name = "BoardCard_" + std::to_string(n);
  // Board 0 is free: its card puts it back in use at once; the others open their preview.
  GameObject& card =
      n == 0 ? reward_button(grid, lm, name, x, y, 280, 400, "", "", {{&shop, "DefaultBoard"}})
             : reward_button(grid, lm, name, x, y, 280, 400, "", "", {{&shop, "SelectedBoard", n}});
  picture(card, "Panels/Glass");
  image(card, "Thumb", frontend::board_picture(n), 0, 55, 240, 240);
  label(card, "Name", 0, -100, 260, 50, kBoardNames[n], 36, colour::white, true);
  auto& look = card.add<BoardCardLook>();
  look.board = n;
  look.coin = image(card, "Coin", "Coins/Coin", -70, -152, 46, 46);
  look.status = label(card, "Status", 20, -152, 200, 56, "", 38, colour::gold, true).object();
  GameObject& lock = image(card, "Lock", "Buttons/Violet", 95, 150, 76, 76);
  image(lock, "Icon", "Icons/Lock", 0, 3, 44, 44);
  look.lock = lock;
}

// The preview over the shop: the board large, with the button that fits it (buy or apply) or
// the mark that it is in use.
void build_preview(GameObject& dialog, LevelManager& lm, ShopBoards& shop) {
  // As large as the canvas, not the dialog, so the dimming picture covers the whole shop and keeps
  // taps from the cards beneath while a board is previewed.
  GameObject& panel = node(dialog, "ShowBoard_OnPanel", 0, 0, kCanvasWidth, kCanvasHeight);
  picture(panel, "Panels/Dim").blocks_taps = true;
  panel.set_active(false);
  GameObject& frame = image(panel, "Frame", "Panels/Dialog", 0, 0, 860, 1160);
  GameObject& ribbon = image(frame, "Title", "Panels/Header", 0, 570, 600, 130);
  label(ribbon, "Text", 0, 6, 580, 120, "Preview", 58, colour::white, true);
  // Board 1 and the price "0" below are just starting values. Board 0 never gets here from its
  // card, which applies it directly.
  image(frame, "Preview", frontend::board_picture(1), 0, 90, 720, 720);

  // Buy and apply share one place and size, so only one of them may be active when the preview
  // shows. ShopBoards gets both handles for that choice.
  GameObject& buy = reward_button(frame, lm, "PurchasewithcoinsBtnBoard", 0, -410, 520, 150,
                                  "Buttons/Gold", "", {{&shop, "Purchase_With_CoinBtn_Method"}});
  label(buy, "Price", 40, 6, 300, 120, "0", 60, colour::white, true);
  image(buy, "Coin", "Coins/Coin", -130, 6, 80, 80);
  shop.PurchasewithcoinsBtnBoard = buy;
  shop.ApplyBtnBoard = reward_button(frame, lm, "ApplyBtnBoard", 0, -410, 520, 150, "Buttons/Green",
                                     "Apply", {{&shop, "ApplyButtonMethod"}});
  // A plain mark despite its name: it has a tick and a text but no click. It fits between the
  // picture, which ends at -270, and the button's centre at -410.
  GameObject& applied = node(frame, "AppliedButton", 0, -320, 520, 70);
  image(applied, "Tick", "UI/Tick", -120, 0, 64, 64);
  label(applied, "Text", 40, 0, 260, 64, "In use", 46, kOwnedGreen, true);
  applied.set_active(false);
  shop.AppliedButton = applied;

  GameObject& close = close_button(frame, {});
  Button& b = close.need<Button>();
  // Holds a handle rather than a reference and tests it, in case the panel is gone by the time of
  // the tap. Only the preview closes; the shop under it stays open.
  b.on_click.push_back([p = panel.handle()] {
    if (p) p->set_active(false);
  });
  shop.ShowBoard_OnPanel = panel;
}

}  // namespace

void register_reward_pictures(Resources& r) {
  for (int n = 0; n < frontend::kBoardCount; ++n)
    r.add_picture(frontend::board_picture(n), 1200, 1200);
  r.add_picture("Icons/Lock", 96, 96);
}

void build_shop_panel(GameObject& canvas, LevelManager& lm) {
  GameObject& d = dialog_panel(canvas, "Shop_Panel", "Board Shop", kRewardDialogWidth, 1560);
  // Sits on the canvas, not on the panel, so hiding the shop does not switch it off.
  ShopBoards& shop = canvas.add<ShopBoards>();

  // Created ahead of the cards and the buy button, which hold pictures with the same name;
  // build_reward_coin_flight asks for a "Coin" by name alone.
  image(d, "Coin", "Coins/Coin", -380, 620, 64, 64);
  lm.TextCoinsShop =
      label(d, "TextCoinsShop", -190, 620, 300, 70, "0", 52, colour::gold, true, TextAlign::Left)
          .object();
  label(d, "InUseCaption", 160, 620, 200, 50, "Your board", 34, colour::soft, true,
        TextAlign::Right);
  GameObject& mine = image(d, "BoardInUse", frontend::board_picture(0), 340, 620, 120, 120);
  mine.set_tag("Board_Image");
  mine.add<frontend::ApplyBoard>();

  GameObject& grid = node(d, "Boards", 0, 130, 900, 840);
  // Three columns, two rows: board 4 gets column 1 and the lower row, so x 0 and y -215. Cards of
  // 280 by 400 leave gaps of 15 and 30. A seventh board would land on top of board 3, so raising
  // kBoardCount needs a new layout here.
  for (int n = 0; n < frontend::kBoardCount; ++n)
    build_board_card(grid, lm, shop, n, (static_cast<float>(n % 3) - 1) * 295, n < 3 ? 215 : -215);

  shop.Allboards_btn = reward_button(d, lm, "Allboards_btn", 0, -440, 720, 140, "Buttons/Gold",
                                     game::buy_for_text("All boards", game::kAllBoardsPrice),
                                     {{&shop, "YesUnlockAllBoards"}}, "Icons/Shop");
  reward_button(d, lm, "ShopVideo_Btn", 0, -600, 720, 140, "Buttons/Green", video_caption(),
                {{&shop, "Rewarded_Vedio_Btn_Method"}}, "Icons/Video");
  GameObject& close = close_button(d, {});
  Button& b = close.need<Button>();
  b.bind(lm, "clickSoundPlay");
  b.bind(lm, "ShopPanel_CrosBtn");
  // Comes last so that the preview lies above the grid and buttons made before it.
  build_preview(d, lm, shop);
  // dialog_panel returns the inner dialog; its parent is the whole panel, which is what gets shown
  // and hidden.
  lm.Shop_Panel = *d.parent();
}

void build_coin_bundle_panel(GameObject& canvas, LevelManager& lm) {
  GameObject& d = dialog_panel(canvas, "CoinsBundle_Panel", "Get Coins", kRewardDialogWidth, 1040);
  image(d, "Pile", "Coins/Pile", 0, 270, 220, 220);
  image(d, "Coin", "Coins/Coin", -150, 110, 64, 64);
  lm.coinbundleText =
      label(d, "coinbundleText", 40, 110, 300, 70, "0", 60, colour::gold, true, TextAlign::Left)
          .object();
  video_button(d, lm, -50);
  // Runs the same AddCoins as the daily panel's collect button, and both captions take their
  // amount from kDailyCoins.
  reward_button(d, lm, "FreeCoins_Btn", 0, -210, 660, 140, "Buttons/Blue",
                game::plus_coins_text("Free coins", game::kDailyCoins), {{&lm, "AddCoins"}},
                "Icons/Plus");
  reward_button(d, lm, "Daily_Btn", 0, -370, 660, 140, "Buttons/Gold", "Daily reward",
                {{&lm, "DailyReward_Btn"}}, "Icons/Gift");
  GameObject& close = close_button(d, {});
  Button& b = close.need<Button>();
  b.bind(lm, "clickSoundPlay");
  b.bind(lm, "CoinsBundlePanel_CrosBtn");
  lm.CoinsBundle_Panel = *d.parent();
}

void build_daily_reward_panel(GameObject& canvas, LevelManager& lm) {
  GameObject& d =
      dialog_panel(canvas, "DailyRewardPanel", "Daily Reward", kRewardDialogWidth, 1100);
  GameObject& badge = image(d, "Badge", "Buttons/Green", 0, 330, 220, 220);
  image(badge, "Icon", "Icons/Gift", 0, 6, 150, 150);
  label(d, "Line", 0, 185, 800, 70, "Your coins are waiting!", 46, colour::white, true);
  image(d, "Coin", "Coins/Coin", -110, 100, 56, 56);
  // This balance carries its own CoinText, where the other two panels give their text to the
  // LevelManager.
  label(d, "Balance", 50, 100, 260, 64, "0", 50, colour::gold, true, TextAlign::Left)
      .object()
      .add<game::CoinText>();
  reward_button(d, lm, "Collect_Btn", 0, -40, 660, 140, "Buttons/Blue",
                game::collect_text(game::kDailyCoins), {{&lm, "AddCoins"}}, "Icons/Calendar");
  video_button(d, lm, -200);
  // The caption's amount comes from kCoinChest while the operation has a figure in its name, so
  // check both when changing the chest.
  reward_button(d, lm, "Chest_Btn", 0, -360, 660, 140, "Buttons/Gold",
                game::plus_coins_text("Coin chest", game::kCoinChest), {{&lm, "Add_5000_Coins"}},
                "Icons/Gift");
  GameObject& close = close_button(d, {});
  Button& b = close.need<Button>();
  b.bind(lm, "clickSoundPlay");
  b.bind(lm, "CloseDailyReward_Panel");
  lm.DailyRewardPanel = *d.parent();
}

// Call after the three panel builders: a panel whose handle is still empty is skipped without a
// word.
void build_reward_coin_flight(App& app, LevelManager& lm) {
  CoinFlight& f = build_coin_flight(app);
  struct Payer {
    GameObject* panel;
    const char* source;  // where the coins come from
    const char* amount;  // the balance the panel shows
  };
  for (const Payer& p : {Payer{lm.DailyRewardPanel.get(), "Badge", "Balance"},
                         Payer{lm.CoinsBundle_Panel.get(), "Pile", "coinbundleText"},
                         Payer{lm.Shop_Panel.get(), "ShopVideo_Btn", "TextCoinsShop"}}) {
    if (!p.panel) continue;
    GameObject* source = p.panel->find_child(p.source);
    GameObject* coin = p.panel->find_child("Coin");
    GameObject* amount = p.panel->find_child(p.amount);
    // All three children must be found by name, or that panel simply gets no flight; renaming one
    // in its builder means renaming it in the table above.
    if (source && coin && amount) f.pays_from(*p.panel, *source, *coin, *amount);
  }
}

}  // namespace pawnrise::screens
