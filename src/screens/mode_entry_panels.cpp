/*
 * Fills the menu's panels for entering a match against the computer or another player, and adds
 * the difficulty and rules dialogs. Buttons carry the names of LevelManager operations, while the
 * objects those operations need are stored in the manager's links as they are built. Parts that
 * belong in one of the menu's own panels are skipped if that panel or its sheet is not found. The
 * search card is partly rearranged from what the menu already put there, so the menu's panels must
 * be built first.
 */
#include "screens/mode_entry_panels.h"

#include <algorithm>
#include <string>

#include "frontend/level_manager.h"
#include "game/wallet.h"
#include "platform/app.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "screens/menu_kit.h"

namespace pawnrise::screens {
namespace {

using namespace kit;
using frontend::LevelManager;

constexpr float kEntryDialogWidth = 900;
constexpr int kOpponentPictures = 30;

// The dialog sheet inside one of the menu's panels.
GameObject* entry_dialog(GameObject& canvas, const char* panel) {
  // Null when either the panel or its sheet is missing; the callers then leave that part unbuilt
  // and its links unset.
  GameObject* p = canvas.find_child(panel);
  return p ? p->find_child("Dialog") : nullptr;
}

Op entry_op(LevelManager& lm, const char* op, Value arg = {}) {
  return {&lm, op, std::move(arg)};
}

// Every menu button clicks first.
GameObject& entry_button(GameObject& parent, const char* name, float x, float y, float w, float h,
                         const char* face, const char* caption, LevelManager& lm, const char* op,
                         Value arg = {}, const char* icon = "") {
  return button(parent, name, x, y, w, h, face, caption,
                {entry_op(lm, "clickSoundPlay"), entry_op(lm, op, std::move(arg))}, icon);
}

Text& entry_paragraph(GameObject& parent, const char* name, float y, const char* text) {
  // The block is centred on y: at 130 and 360 high it reaches from 310 down to -50, which keeps it
  // above the prize line at -170 on the rules sheets.
  Text& t = label(parent, name, 0, y, 760, 360, text, 40, colour::white);
  t.wrap = true;
  return t;
}

void fee_line(GameObject& dialog, const std::string& text) {
  // One line across the sheet: a wrapped price would leave its amount alone below.
  one_line(label(dialog, "Fee", 0, 230, 800, 70, text, 44, colour::soft, true), 0.7f);
}

void build_computer(GameObject& canvas, LevelManager& lm) {
  if (GameObject* check = entry_dialog(canvas, "Check_Coins_Panel_Computer")) {
    // The link goes to the whole panel, the sheet's parent, so that switching it takes the dimmed
    // backdrop along with the sheet.
    lm.Check_Coins_Panel_Computer = *check->parent();
    fee_line(*check, game::entry_and_prize_text(game::kVersusComputer));
    // Play and Get Coins share one spot and size, so one has to be hidden while the other shows.
    // Neither is hidden here; both are linked so the manager can switch them.
    lm.playBtn_Computer =
        entry_button(*check, "playBtn_Computer", 0, -110, 520, 150, "Buttons/Green", "Play", lm,
                     "ComputerCoinCheck_to_ComputerSelectionModePanel");
    lm.ShopBtn_Computer =
        entry_button(*check, "ShopBtn_Computer", 0, -110, 520, 150, "Buttons/Gold", "Get Coins", lm,
                     "CoinsBundle_Btn", {}, "Icons/Shop");
    lm.HomeBtn_Computer = entry_button(*check, "HomeBtn_Computer", 0, -280, 520, 130,
                                       "Buttons/Blue", "Home", lm, "DeActive_Coin_Check_Computer");
  }

  // Named because the close button's place is worked out from it as well as the sheet's size.
  constexpr float kPickHeight = 1080;
  GameObject& pick = dialog_panel(canvas, "ComputerSelectionModePanel", "Difficulty",
                                  kEntryDialogWidth, kPickHeight);
  label(pick, "Question", 0, 360, 760, 70, "How strong a computer?", 46, colour::white, true);
  struct Level {
    const char* name;
    const char* caption;
    const char* face;
    float y;
  };
  // The name makes the button's object name and is also the argument handed to
  // SelectionComputerMode, so renaming a level changes what the manager receives; the caption can
  // change freely. Rows are 180 apart and 150 high, leaving gaps of 30.
  const Level levels[] = {{"Basic", "Basic", "Buttons/Green", 200},
                          {"Standard", "Standard", "Buttons/Blue", 20},
                          {"Advance", "Advance", "Buttons/Red", -160},
                          {"Expert", "Expert", "Buttons/Gold", -340}};
  for (const Level& l : levels)
    entry_button(pick, (std::string(l.name) + "_Btn").c_str(), 0, l.y, 600, 150, l.face, l.caption,
                 lm, "SelectionComputerMode", std::string(l.name));
  // Set 60 in from the top right corner: 900 / 2 - 60 = 390 across and 1080 / 2 - 60 = 480 up. The
  // tag lets the Back key use it.
  button(pick, "Close", kEntryDialogWidth / 2 - 60, kPickHeight / 2 - 60, 110, 110, "Buttons/Red",
         "", {entry_op(lm, "clickSoundPlay"), entry_op(lm, "ComputerSelectionPanel_Deactive")},
         "Icons/Close")
      .set_tag("BackButton");
  lm.ComputerSelectionModePanel = *pick.parent();

  // One sheet serves all four levels. Their paragraphs lie on the same spot, and the prize, Play
  // and close button below are shared.
  GameObject& rules =
      dialog_panel(canvas, "RuleAcknowledgement_Computerpanel", "Rules", kEntryDialogWidth, 1000);
  // The leading space separates this sentence from the level's own text, to which it is appended.
  const char* kCommon = " Capture a pin of the computer before yours may enter the home column.";
  lm.BasicRuleAcknowledgement_computer =
      entry_paragraph(
          rules, "BasicRuleAcknowledgement_computer", 130,
          (std::string("Basic: the computer takes a capture or brings a pin out when it "
                       "can, and otherwise moves its first pin.") +
           kCommon)
              .c_str())
          .object();
  lm.StandardRuleAcknowledgement_computer =
      entry_paragraph(
          rules, "StandardRuleAcknowledgement_computer", 130,
          (std::string("Standard: the computer also heads for the safe squares.") + kCommon)
              .c_str())
          .object();
  lm.AdvanceRuleAcknowledgement_computer =
      entry_paragraph(rules, "AdvanceRuleAcknowledgement_computer", 130,
                      (std::string("Advance: the computer also keeps behind your pins, where you "
                                   "cannot catch it.") +
                       kCommon)
                          .c_str())
          .object();
  lm.ExpertRuleAcknowledgement_computer =
      entry_paragraph(
          rules, "ExpertRuleAcknowledgement_computer", 130,
          (std::string("Expert: the computer weighs every move against the chances of the "
                       "die, yours and its own.") +
           kCommon)
              .c_str())
          .object();
  // All four start hidden, since they would otherwise be drawn over one another; the links let the
  // manager show the chosen level's text. The list holds pointers so the loop works on the
  // manager's own links.
  for (const ObjRef* r :
       {&lm.BasicRuleAcknowledgement_computer, &lm.StandardRuleAcknowledgement_computer,
        &lm.AdvanceRuleAcknowledgement_computer, &lm.ExpertRuleAcknowledgement_computer})
    (*r)->set_active(false);
  // The prize is the same whichever level was picked.
  label(rules, "Prize", 0, -170, 760, 70, game::win_takes_text(game::kVersusComputer.prize), 44,
        colour::gold, true);
  entry_button(rules, "Play_Btn", 0, -330, 520, 150, "Buttons/Green", "Play", lm,
               "LoadLevelComputer");
  lm.RuleAcknowledgement_Computerpanel = *rules.parent();
  // The named operations are the same two as on the difficulty panel's close button, so a further
  // listener hides this rules panel itself. It keeps a handle and tests it before use, rather than
  // holding a bare pointer.
  close_button(rules,
               {entry_op(lm, "clickSoundPlay"), entry_op(lm, "ComputerSelectionPanel_Deactive")})
      .need<Button>()
      .on_click.push_back([panel = rules.parent()->handle()] {
        if (panel) panel->set_active(false);
      });
}

// The search panel's line says the opponent is found once the rolling names stop.
class SearchCaption : public Behaviour {
 public:
  // Set by build_online right after the behaviour is added. While it is null, or the object has no
  // AnimationSwitch, the caption stays on the searching line.
  GameObject* rolling = nullptr;
  void update() override {
    const AnimationSwitch* spin = rolling ? rolling->get<AnimationSwitch>() : nullptr;
    if (Text* t = object().get<Text>())
      t->text = spin && !spin->playing ? "Opponent found!" : "Finding a player...";
  }
};

void build_online(GameObject& canvas, LevelManager& lm) {
  if (GameObject* check = entry_dialog(canvas, "Check_Coins_Panel")) {
    fee_line(*check, game::entry_and_prize_text(game::kOneVsOne));
    // As in the computer's check, Play and Get Coins occupy one spot and rely on the manager to
    // show the right one.
    lm.playBtn = entry_button(*check, "playBtn", 0, -110, 520, 150, "Buttons/Green", "Play", lm,
                              "Play_1V1_GameScene");
    lm.ShopBtn = entry_button(*check, "ShopBtn", 0, -110, 520, 150, "Buttons/Gold", "Get Coins", lm,
                              "PurchaseCoins_1v1", {}, "Icons/Shop");
    lm.HomeBtn = entry_button(*check, "HomeBtn", 0, -280, 520, 130, "Buttons/Blue", "Home", lm,
                              "Cross_CheckCoinsPanel");
  }

  GameObject& rules =
      dialog_panel(canvas, "RuleAcknowledgement_onlinepanel", "1 vs 1", kEntryDialogWidth, 1000);
  entry_paragraph(
      rules, "Rules", 130,
      "Play Blue against a player from anywhere in the world. Capture one of their pins "
      "before yours may enter the home column. The first to bring all four pins home wins.");
  label(rules, "Prize", 0, -170, 760, 70, game::win_takes_text(game::kOneVsOne.prize), 44,
        colour::gold, true);
  entry_button(rules, "Play_Btn", 0, -330, 520, 150, "Buttons/Green", "Find a player", lm,
               "Online_RuleAcknowledgement");
  lm.RuleAcknowledgement_onlinepanel = *rules.parent();

  // The card is mirrored about its middle: the player's picture and name move to -220, the
  // opponent's are added at 220, and "VS" stands between the pictures at height 120.
  if (GameObject* search = entry_dialog(canvas, "Connecting_Panel")) {
    // The player on the left, the opponent being found on the right, each in the round frame
    // of every player's picture.
    for (const char* mine : {"PictureRing_Connecting_Panel", "UserName_Connecting_Panel"})
      if (GameObject* o = search->find_child(mine)) o->transform().x = -220;
    if (GameObject* ring = search->find_child("PictureRing_Connecting_Panel"))
      ring->transform().y = 120;
    label(*search, "Versus", 0, 120, 160, 120, "VS", 72, colour::gold, true);
    // Takes the picture inside the ring, not the ring itself, so the switch and the manager's link
    // act on the picture while the frame stays as it is.
    GameObject& theirs = *framed_picture(*search, "OpponentRing_Connecting_Panel", 220, 120, 250,
                                         "UI/Question", false, "OpponentPic_Connecting_Panel")
                              .child(0);
    // Starts as playing, which SearchCaption reads as still searching; the caption changes once
    // this turns false.
    theirs.add<AnimationSwitch>("search").playing = true;
    lm.OpponentPic_Connecting_Panel = theirs;
    lm.Player2Name_Connecting_Panel = label(*search, "Player2Name_Connecting_Panel", 220, -20, 380,
                                            80, "", 52, colour::gold, true)
                                          .object();
    // The text given here is a first value, since SearchCaption rewrites it every frame.
    label(*search, "Searching", 0, -200, 760, 70, "Finding a player...", 42, colour::soft)
        .object()
        .add<SearchCaption>()
        .rolling = &theirs;
    // Both names on one line under their pictures, each within its half of the panel.
    for (const char* name : {"UserName_Connecting_Panel", "Player2Name_Connecting_Panel"})
      if (GameObject* o = search->find_child(name)) {
        // At 360 wide and centred on -220 and 220, the names cover -400 to -40 and 40 to 400, so
        // they cannot meet in the middle. This replaces the 380 given to the opponent's label
        // above.
        o->transform().width = 360;
        if (Text* t = o->get<Text>()) {
          // Lowers a larger size to 36, as with the opponent's 52, and leaves a smaller one alone.
          t->font_size = std::min(t->font_size, 36.f);
          one_line(*t);
        }
      }
    if (GameObject* close = search->find_child("Close")) {
      Button& b = close->need<Button>();
      // Drops what the menu had bound to this button; otherwise those listeners would run beside
      // the two bound below.
      b.on_click.clear();
      b.bind(lm, "clickSoundPlay");
      b.bind(lm, "ConnectingPanel_Cross_Btn");
    }
  }
}

}  // namespace

// Registers the pictures before the builders that name them run. The two builders do not depend on
// each other's order, but nothing here checks for an earlier call, so a second one would add the
// dialogs and buttons again.
void build_mode_entry_panels(GameObject& canvas, LevelManager& lm) {
  Resources& r = canvas.app().resources();
  // Picture names count from 1, so the loop covers "Pic/1" to "Pic/30".
  for (int i = 1; i <= kOpponentPictures; ++i) r.add_picture("Pic/" + std::to_string(i), 128, 128);
  r.add_picture("UI/Question", 128, 128);
  build_computer(canvas, lm);
  build_online(canvas, lm);
}

}  // namespace pawnrise::screens
