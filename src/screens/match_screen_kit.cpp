#include "screens/match_screen_kit.h"

#include <algorithm>

#include "rules/draw.h"

#include "frontend/board_shop.h"
#include "game/coin_text.h"
#include "game/keys.h"
#include "game/profile.h"
#include "game/wallet.h"
#include "platform/prefs.h"
#include "platform/resources.h"

namespace pawnrise::screens::match_kit {

// Registration goes through this same helper, so the name asked for and the name registered cannot
// drift apart.
std::string pin_picture(Colour c) {
  return "Pins/" + std::string(rules::colour_text(c));
}
std::string timer_picture(Colour c) {
  return "Dice/Timer_" + std::string(rules::colour_text(c));
}
// Registered names run from 1 to rules::kDieFaces, so face_picture(1) gives "Dice/1"; a value
// outside that range yields a name register_match_resources does not add.
std::string face_picture(int v) {
  return "Dice/" + std::to_string(v);
}

bool colour_shapes_on(App& app) {
  return app.prefs().get_int(keys::ColourBlindShapes) == 1;
}
std::string shape_picture(Colour c) {
  return "Shapes/" + std::string(rules::colour_text(c));
}
std::string pin_shape_picture(Colour c) {
  return "PinShapes/" + std::string(rules::colour_text(c));
}

void add_shape_mark(GameObject& o, Colour c, float x, float y, float size) {
  App& app = o.app();
  if (!colour_shapes_on(app)) return;
  app.resources().add_picture(shape_picture(c), 64, 64);
  picture(node(o, std::string(kShapeMark), x, y, size, size), shape_picture(c));
}

// Yellow breaks out of the switch and shares the last return, which also gives a defined result
// for a value outside the four colours. With no default case, a compiler can still warn when a new
// colour is left out.
Color colour_tint(Colour c) {
  switch (c) {
    case Colour::Blue:
      return {0.16f, 0.42f, 0.9f, 1};
    case Colour::Red:
      return {0.88f, 0.2f, 0.2f, 1};
    case Colour::Green:
      return {0.18f, 0.68f, 0.3f, 1};
    case Colour::Yellow:
      break;
  }
  return {0.96f, 0.78f, 0.12f, 1};
}

void register_match_resources(Resources& r, std::span<const Colour> colours) {
  for (int n = 0; n < frontend::kBoardCount; ++n)
    r.add_picture(frontend::board_picture(n), 1200, 1200);
  for (Colour c : colours) {
    r.add_picture(pin_picture(c), 80, 80);
    r.add_picture(timer_picture(c), 128, 128);
  }
  r.add_picture("Pins/Highlight", 96, 96);
  r.add_picture("Pins/Badge", 36, 36);
  r.add_picture("Pins/Number", 46, 46);
  for (int v = 1; v <= rules::kDieFaces; ++v) r.add_picture(face_picture(v), 128, 128);
  r.add_picture("Dice/Holder", 220, 70);
  r.add_picture("Dice/Timer_Warm", 128, 128);
  r.add_picture("Icons/Arrow", 80, 60);
  r.add_picture("Icons/Lock", 90, 90);
  r.add_picture("Icons/ExtraTurn", 420, 150);
  r.add_picture("Icons/Pause", 100, 100);
  r.add_picture("Icons/Coin", 60, 60);
  r.add_picture("Icons/Indicator", 480, 480);
  for (const char* p :
       {"Panels/Background", "Panels/TopBar", "Panels/Bar", "Panels/Quick", "Panels/Result",
        "Panels/Defeat", "Panels/Pause", "Panels/Profile", "Panels/NoNetwork", "Panels/Cover",
        "Panels/Button", "Panels/Card", "Panels/Glass"})
    r.add_picture(p, 512, 512);
  for (const std::string& a : game::avatar_set()) r.add_picture(a, 128, 128);
  // The in-match dialogs are drawn like the menus' own.
  kit::register_scene_pictures(r);
  for (const char* icon : {"Icons/Play", "Icons/Home", "Icons/Exit", "Icons/Star", "Icons/Network",
                           "Icons/Refresh", "Icons/Trophy", "Icons/Dice"})
    r.add_picture(icon, 96, 96);
  r.add_picture("UI/Logo", 400, 400);
  for (const char* s : {"DiceRoll", "PinStep", "PinKill", "Timer_Tick", "Turn_Start", "Match_Win",
                        "Match_Lose", "Pin_Home", "Coin_Land"})
    r.add_sound(s);
}

// Returns the Text and not its node, so a caller can go on to set colour or alignment, and can
// still reach the node through object().
Text& label(GameObject& parent, std::string name, float x, float y, float w, float h,
            std::string text, float size) {
  GameObject& o = node(parent, std::move(name), x, y, w, h);
  return o.add<Text>(std::move(text), size);
}

Button& button(GameObject& parent, std::string name, float x, float y, float w, float h,
               const std::string& caption, Behaviour& target, const std::string& op, Value arg,
               const char* face) {
  GameObject& o = node(parent, std::move(name), x, y, w, h);
  picture(o, face);
  Button& b = o.add<Button>();
  b.bind(target, op, std::move(arg));
  // The face's lip sits below its middle; the caption rides on the face, as on the menus.
  if (!caption.empty())
    kit::label(o, "Caption", 0, h * 0.04f, w, h, caption, std::min(h * 0.34f, 48.0f),
               kit::colour::white, true);
  return b;
}

// The panel starts hidden and sits at its parent's origin; a caller that wants it elsewhere moves
// the transform afterwards. Its background blocks taps, so a touch between its buttons does not
// fall through to what lies behind.
GameObject& panel(GameObject& parent, std::string name, const std::string& background, float w,
                  float h) {
  GameObject& o = node(parent, std::move(name), 0, 0, w, h);
  Image& img = picture(o, background);
  img.blocks_taps = true;
  o.set_active(false);
  return o;
}

void build_top_bar(GameObject& back, rules::GamePanelsManager& gpm) {
  // Toasts stand just under the bar, clear of the board, the cards and the die.
  node(back, "ToastPlace", 0, 748).set_tag("ToastPlace");
  // A violet band like the menus' panels, so its texts are light.
  GameObject& top = node(back, "TopBar", 0, 880, 1080, 140);
  picture(top, "Panels/TopBar");
  GameObject& pause = node(top, "PauseButton", -470, 0, 100, 100);
  picture(pause, "Icons/Pause");
  pause.add<Button>().bind(gpm, "Exit_Button");
  // The Back key pauses a match, as the pause button does; an open panel's close mark, tagged
  // the same and built later, comes first.
  pause.set_tag("BackButton");
  // The hidden trigger of the forced-die panel: the game's title on the top bar, in the gold of
  // the menu's title.
  GameObject& trigger = node(top, "Trigger_1to6", -312, 0, 200, 100);
  Text& title = trigger.add<Text>("Pawnrise", 38);
  title.color = kit::colour::gold;
  title.bold = true;
  trigger.add<Button>().bind(gpm, "OpenClose_Panel_1to6");
  // The balance sits left of the middle so the name beside the picture has room for fifteen
  // letters on one line at a size that still reads on the smallest window; coin and amount lie
  // in a dark well, as the points chips do.
  GameObject& coins = node(top, "Coins", -72, 0, 240, 100);
  picture(node(coins, "Well", -8, 0, 240, 76), "Panels/Bar").color = kWellTint;
  picture(node(coins, "CoinIcon", -90, 0, 60, 60), "Icons/Coin");
  Text& balance = label(coins, "CoinsTopBar", 25, 0, 150, 80, "0");
  balance.color = kit::colour::white;
  balance.bold = true;
  balance.object().add<game::CoinText>();
  gpm.CoinsTopBar = balance.object();
  Text& name = kit::one_line(label(top, "UserName", 228, 0, 344, 80, "", 34));
  name.align = TextAlign::Right;
  name.color = kit::colour::soft;
  gpm.UserName = name.object();
  // The player's picture in the round frame every player's picture has.
  GameObject& profile = node(top, "ProfileButton", 465, 0, 110, 110);
  gpm.ProfilePic_in_Game =
      *kit::framed_picture(profile, "PictureRing", 0, 0, 110, "", true, "ProfilePic_in_Game")
           .child(0);
  profile.add<Button>().bind(gpm, "OpenProfilePanel");
}

GameObject& build_prize_row(GameObject& panel, float y, const std::string& amount) {
  // The icon ends at -95 and the amount's box begins at -90. Left alignment keeps the figure
  // beside the coin however short it is.
  GameObject& coin = node(panel, "Prize", 0, y, 600, 160);
  picture(node(coin, "CoinIcon", -150, 0, 110, 110), "Icons/Coin");
  kit::label(coin, "Amount", 60, 0, 300, 120, amount, 64, kit::colour::gold, true, TextAlign::Left);
  return coin;
}

// Puts a button with no operation, and no size to tap, under the Back key's tag. While the panel
// is open Back finds this button and nothing happens, instead of reaching the pause button. As
// with the close marks, it must be built after the top bar to come first.
void hold_back_key(GameObject& panel) {
  GameObject& hold = node(panel, "BackKeyHold", 0, 0, 0, 0);
  hold.add<Button>();
  hold.set_tag("BackButton");
}

namespace {

class PutAwayUnderPanels : public Behaviour {
 public:
  Handle panels;
  void update() override {
    const GameObject* all = panels.get();
    if (!all) return;
    for (const auto& p : all->children()) {
      if (p.get() == &object() || !p->active_self()) continue;
      if (const Image* img = p->get<Image>(); img && img->blocks_taps) {
        object().set_active(false);
        return;
      }
    }
  }
};

}  // namespace

void put_away_under_panels(GameObject& picker, GameObject& panels) {
  picker.add<PutAwayUnderPanels>().panels = panels.handle();
}

namespace {

// A panel in the menus' dialog style: the dimmed canvas that keeps taps from the match, and a
// dialog sheet of w x h under its title ribbon. The panel's own children lie on the sheet, so a
// button keeps its path ("Quit_panel/Resume") whatever the panel looks like.
GameObject& dialog(GameObject& parent, std::string name, const std::string& title, float w,
                   float h) {
  return *kit::dimmed_sheet(parent, std::move(name), "Sheet", title, w, h, 0, kit::Shown::InPlace)
              .parent();
}

GameObject& dialog_button(GameObject& panel, std::string name, float y, const std::string& face,
                          const std::string& caption, const std::string& icon, Behaviour& target,
                          const std::string& op) {
  return kit::button(panel, std::move(name), 0, y, 560, 150, face, caption, {{&target, op}}, icon);
}

// The round close mark at a dialog's top right corner.
void close_mark(GameObject& panel, float w, float h, Behaviour& target, const std::string& op) {
  kit::close_mark(panel, "CloseMark", w, h, {{&target, op}});
}

// One line of the profile's record: a caption on the left, its value (the manager's text) on
// the right.
ObjRef stat_row(GameObject& panel, const std::string& name, const std::string& caption,
                const std::string& icon, float y) {
  // The row takes the name with "Row" added, because the value label below keeps the plain name
  // and is a child of the panel, not of the row. Moving a line therefore means giving the same y
  // to both.
  GameObject& row = kit::image(panel, name + "Row", "Panels/Glass", 0, y, 700, 96);
  kit::image(row, "Icon", icon, -300, 0, 60, 60);
  kit::label(row, "Caption", -40, 0, 420, 80, caption, 40, kit::colour::soft, true,
             TextAlign::Left);
  return kit::label(panel, name, 210, y, 240, 80, "0", 46, kit::colour::gold, true,
                    TextAlign::Right)
      .object();
}

// The CoinText goes on the value's own object, next to its Text, just as for the balance on the
// top bar.
ObjRef coin_row(GameObject& panel, float y) {
  ObjRef coins = stat_row(panel, "ProfileCoins", "Coins", "Icons/Coin", y);
  coins->add<game::CoinText>();
  return coins;
}

}  // namespace

GameObject& build_match_panels(App& app, GameObject& panels, rules::GamePanelsManager& gpm,
                               const std::string& home_op) {
  // The pause panel. Quitting the app from a match costs coins: say so before the tap.
  constexpr float kPauseW = 840, kPauseH = 940;
  GameObject& quit = dialog(panels, "Quit_panel", "Paused", kPauseW, kPauseH);
  close_mark(quit, kPauseW, kPauseH, gpm, "Cross_Resume_Btn");
  dialog_button(quit, "Resume", 210, kit::kForwardFace, "Resume", "Icons/Play", gpm,
                "Cross_Resume_Btn");
  dialog_button(quit, "Home", 30, kit::kHomeFace, "Home", "Icons/Home", gpm, home_op);
  dialog_button(quit, "Quit", -150, "Buttons/Red", "Quit Game", "Icons/Exit", gpm, "QuitGame");
  kit::label(quit, "QuitWarning", 0, -290, 760, 70,
             "Quitting the game costs " + game::coins_text(game::kQuitPenalty) + " coins", 36,
             kit::colour::soft);
  gpm.Quit_panel = quit;

  // The player's own profile: picture, name and the record with its captions.
  constexpr float kProfileW = 860, kProfileH = 1240;
  GameObject& profile = dialog(panels, "ProfilePanel", "Profile", kProfileW, kProfileH);
  close_mark(profile, kProfileW, kProfileH, gpm, "CloseProfilePanel");
  gpm.ProfilePic_ProfilePanel =
      *kit::framed_picture(profile, "PictureRing", 0, 390, 250, "", true, "ProfilePic_ProfilePanel")
           .child(0);
  gpm.ProfileName = kit::one_line(kit::label(profile, "ProfileName", 0, 215, 760, 90, "", 56,
                                             kit::colour::white, true))
                        .object();
  gpm.ProfileCoins = coin_row(profile, 90);
  gpm.ProfileTotalGames = stat_row(profile, "ProfileTotalGames", "Games played", "Icons/Dice", -20);
  gpm.ProfileWinGames = stat_row(profile, "ProfileWinGames", "Won", "Icons/Trophy", -130);
  gpm.ProfileLoseGames = stat_row(profile, "ProfileLoseGames", "Lost", "Icons/Close", -240);
  kit::button(profile, "RateUs", -150, -440, 330, 140, "Buttons/Gold", "Rate Us",
              {{&gpm, "RateUs"}}, "Icons/Star");
  kit::button(profile, "Close", 190, -440, 280, 140, "Buttons/Violet", "Close",
              {{&gpm, "CloseProfilePanel"}});
  gpm.ProfilePanel = profile;

  constexpr float kNetW = 820, kNetH = 720;
  GameObject& no_network = dialog(panels, "InternetConnectionPanel", "Offline", kNetW, kNetH);
  kit::image(no_network, "Icon", "Icons/Network", 0, 140, 170, 170);
  kit::label(no_network, "Message", 0, -20, 740, 90, "No Internet Connection", 52,
             kit::colour::white, true);
  kit::label(no_network, "Hint", 0, -95, 740, 70, "Check your connection and try again", 36,
             kit::colour::soft);
  dialog_button(no_network, "Retry", -230, "Buttons/Green", "Retry", "Icons/Refresh", gpm,
                "AfterCheckConnection");
  gpm.InternetConnectionPanel = no_network;

  GameObject& forced = panel(panels, "Panel_1to6", "Panels/Quick", 1000, 220);
  forced.transform().y = 700;
  gpm.Panel_1to6 = forced;

  // --- the cover shown while an advertisement is asked for, over everything
  GameObject& cover_panel = app.create_root("Show_Intenstitial_Ads_Panel");
  GameObject& cover = panel(cover_panel, "Cover", "Panels/Cover");
  picture(node(cover, "Logo", 0, 330, 380, 380), "UI/Logo");
  label(cover, "Title", 0, 60, 900, 120, "Pawnrise", 88);
  label(cover, "ResultCaption", 0, -110, 900, 120, "", 64);
  label(cover, "LoadingCaption", 0, -300, 900, 100, "", 44);
  for (const char* name : {"Title", "ResultCaption", "LoadingCaption"})
    if (GameObject* o = cover.find_child(name))
      if (Text* t = o->get<Text>()) {
        t->color =
            std::string_view(name) == "ResultCaption" ? kit::colour::gold : kit::colour::white;
        t->bold = true;
      }
  gpm.Show_Intenstitial_Ads_Panel = cover_panel;
  return forced;
}

GameObject& build_draw_panel(GameObject& panels, rules::GamePanelsManager& gpm,
                             const std::string& home_op, const std::string& restart_op) {
  // Nobody won: the plain sheet, without a win's stars and confetti or a loss's slate.
  GameObject& p = panel(panels, std::string(rules::kDrawPanel), "Panels/Pause");
  kit::one_line(kit::label(p, "Title", 0, kResultTitleY, 800, 120, rules::kDrawTitle, 76,
                           kit::colour::white, true),
                0.7f);
  kit::one_line(kit::label(p, "Line", 0, 400, 860, 90, rules::kDrawReason, 48, kit::colour::white),
                0.7f);
  kit::one_line(kit::label(p, std::string(rules::kDrawRefundLine), 0, 290, 860, 90, "", 48,
                           kit::colour::soft),
                0.7f);
  picture(node(p, "Mark", 0, -40, 240, 240), "Icons/Dice");
  button(p, "Home", -220, -500, 360, 130, "Home", gpm, home_op, {}, kit::kHomeFace);
  button(p, "PlayAgain", 220, -500, 360, 130, "Play Again", gpm, restart_op, {}, kit::kForwardFace);
  return p;
}

// Each button passes its number as the operation's argument: 0 for Random, otherwise the face
// itself. Call it once per panel, since a second call would add a second set of buttons.
void bind_forced_die(GameObject& forced, Behaviour& match) {
  button(forced, "Random", -420, 0, 120, 120, "R", match, "SpecificNumberShow", 0);
  // Buttons are 120 wide at steps of 130: face 1 is centred at -290 and face 6 at 360, ending at
  // 420. A seventh would end at 550, past the panel's edge at 500.
  for (int v = 1; v <= rules::kDieFaces; ++v)
    button(forced, std::to_string(v), -420.f + 130.f * v, 0, 120, 120, std::to_string(v), match,
           "SpecificNumberShow", v);
}

BoardRoots build_board(App& app) {
  GameObject& root = app.create_root("Board");
  root.transform().y = board::kDieOriginY;
  root.transform().sx = root.transform().sy = board::kDieUnitPixels;
  GameObject& layer = node(root, "BoardLayer", 0,
                           (board::kBoardCentreY - board::kDieOriginY) / board::kDieUnitPixels);
  layer.transform().sx = layer.transform().sy = board::kLayerPixelsPerUnit / board::kDieUnitPixels;
  GameObject& board_image =
      node(layer, "BoardImage", 0, 0, board::kBoardExtent, board::kBoardExtent);
  board_image.set_tag("Board_Image");
  picture(board_image, "Boards/Board0");
  // The board bought and chosen in the shop.
  board_image.add<frontend::ApplyBoard>();
  // Over whichever skin is chosen: each yard's and each home column's shape.
  if (colour_shapes_on(app)) {
    app.resources().add_picture(std::string(kBoardShapes), 1200, 1200);
    picture(
        node(board_image, std::string(kShapeMark), 0, 0, board::kBoardExtent, board::kBoardExtent),
        std::string(kBoardShapes));
  }
  return {&root, &layer};
}

// The waypoints are bare nodes that mark positions, named by index from "0" up. The path node sits
// at the layer's origin without a scale, so the points stay in layer units.
GameObject& build_path(GameObject& layer, Colour c) {
  GameObject& path = node(layer, std::string(rules::colour_text(c)) + "Path", 0, 0);
  for (int i = 0; i < rules::kWaypointsPerPath; ++i) {
    const board::Point p = board::waypoint(c, i);
    node(path, std::to_string(i), p.x, p.y);
  }
  return path;
}

namespace {

// `c` moved a share `k` of the way to white.
Color lightened(Color c, float k) {
  // Each channel covers the share k of its distance to 1 and alpha is kept. Blue's red channel at
  // k = 0.6 goes from 0.16 to 0.16 + 0.84 * 0.6 = 0.664.
  return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}

}  // namespace

namespace {

// A yard's glow is always there and only lit, by its blink, on its colour's turn: its shapes show
// while it is lit.
class GlowShapes : public Behaviour {
 public:
  GameObject* marks = nullptr;
  void update() override {
    const AnimationSwitch* glow = object().get<AnimationSwitch>();
    const bool lit = glow && glow->playing;
    if (marks && marks->active_self() != lit) marks->set_active(lit);
  }
};

}  // namespace

GameObject& build_colour_indicator(GameObject& layer, Colour c) {
  const board::Rect r = board::yard_rect(c);
  GameObject& indicator = node(layer, std::string(rules::colour_text(c)) + "_ColorIndicator", r.cx,
                               r.cy, r.w - 20, r.h - 20);
  indicator.set_tag(std::string(rules::colour_text(c)) + "ColoreIndicator");
  // A pale glow of the colour, so it reads over the yard's own full colour.
  const Color pale = lightened(colour_tint(c), 0.6f);
  picture(indicator, "Icons/Indicator").color = pale;
  indicator.add<AnimationSwitch>("blink").keyed_color = pale;
  // With colour shapes on, the glow carries its colour's shape at each corner, on the yard's
  // coloured rim, so whose turn it lights reads without telling the colours apart.
  if (colour_shapes_on(layer.app())) {
    GameObject& marks = node(indicator, "GlowShapes", 0, 0);
    const float mark = r.w * 0.13f, dx = (r.w - 20) / 2 - mark * 0.62f,
                dy = (r.h - 20) / 2 - mark * 0.62f;
    for (float sx : {-1.f, 1.f})
      for (float sy : {-1.f, 1.f}) add_shape_mark(marks, c, sx * dx, sy * dy, mark);
    marks.set_active(false);
    indicator.add<GlowShapes>().marks = &marks;
  }
  return indicator;
}

// The yard's centre is given in layer units, so the parent must share the layer's origin and
// scale.
GameObject& build_lock(GameObject& parent, Colour c) {
  const board::Rect r = board::yard_rect(c);
  GameObject& lock =
      node(parent, std::string(rules::colour_text(c)) + "_Lock_Image", r.cx, r.cy, 90, 90);
  picture(lock, "Icons/Lock");
  return lock;
}

// Positions and sizes are in the board root's units, not pixels. The face and the spin are
// siblings under the die, so moving the die carries both while each can be shown or hidden alone.
DieParts build_die(GameObject& board_root, const rules::TurnLayout& first) {
  GameObject& die = node(board_root, "DicePosition", first.die_x, first.die_y, 1.4f, 1.4f);
  die.transform().sx = die.transform().sy = rules::kDieFaceScale;
  GameObject& face = node(die, "spriteRenderer", 0, 0, 1.4f, 1.4f);
  picture(face, face_picture(1));
  GameObject& spin = node(die, "anim", 0, 0, 1.4f, 1.4f);
  spin.add<AnimationSwitch>("spin");
  return {&die, &face, &spin};
}

GameObject& build_arrow(GameObject& arrows, Colour c, bool left, float y) {
  GameObject& a = node(arrows, std::string(rules::colour_text(c)) + "_ArrowDice_Image",
                       left ? -120.f : 130.f, y, 80, 60);
  picture(a, "Icons/Arrow").color = colour_tint(c);
  a.transform().rotation = left ? 0 : 180;
  // On the arrow's tail, turned back upright.
  add_shape_mark(a, c, -16, 0, 34);
  if (GameObject* mark = a.find_child(kShapeMark))
    mark->transform().rotation = -a.transform().rotation;
  a.set_active(c == Colour::Blue);
  return a;
}

// Places the marks for the first turn, from the same kind of layout that build_die takes. The
// pointers returned refer to nodes under hud and are of use just as long as those nodes exist.
TurnMarks build_turn_marks(GameObject& hud, const rules::TurnLayout& first) {
  TurnMarks m;
  m.holder = &node(hud, "DataBase_Dices_Holder_Position", first.holder_x, first.holder_y, 220, 70);
  picture(*m.holder, "Dice/Holder");
  for (int s = 0; s < rules::kRecordSlots; ++s) {
    // Names count from 1 and the array from 0, so slot 0 is "Dice_BD_Image1". Slots 0, 1 and 2 are
    // centred at -70, 0 and 70, and at 60 wide leave 10 between them.
    GameObject& img = node(*m.holder, "Dice_BD_Image" + std::to_string(s + 1),
                           static_cast<float>(s - 1) * 70.f, 0, 60, 60);
    picture(img, face_picture(1));
    img.set_active(false);
    m.record_images[static_cast<std::size_t>(s)] = &img;
  }
  // Wide enough to run round the picture of the card it stands on.
  m.ring = &node(hud, "timerImage", first.ring_x, first.ring_y, 156, 156);
  // The radial fill lets the ring be drawn as a part of a circle rather than always whole.
  picture(*m.ring, timer_picture(Colour::Blue)).fill = FillMethod::Radial;
  m.quick = &node(hud, "QuickActionPanel", 0, board::kBoardCentreY, 720, 160);
  picture(*m.quick, "Panels/Quick");
  label(*m.quick, "Message", 0, 0, 680, 140, "", 52);
  m.quick->set_active(false);
  m.extra_turn = &node(hud, "ExtraTurnImage", 0, board::kBoardCentreY + 140, 420, 150);
  picture(*m.extra_turn, "Icons/ExtraTurn");
  m.extra_turn->set_active(false);
  return m;
}

}  // namespace pawnrise::screens::match_kit
