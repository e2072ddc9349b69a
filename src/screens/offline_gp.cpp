// The screen "OffLine_GP": the offline match's board, pins, die, record, timer, bars and the
// in-match panels, laid out on the 1080 x 1920 canvas (origin at the centre, y up).
//
// Pictures this screen names (registered in the resource catalogue below, painted by the desktop):
//   Boards/Board0                          the board, drawn from rules/board_geometry.h
//   Pins/Blue  Pins/Red  Pins/Green  Pins/Yellow   the pins
//   Pins/Highlight  Pins/Badge             a pin's highlight ring and its stack badge
//   Dice/1 .. Dice/6                       the die faces (also the record's small dice)
//   Dice/Holder                            the record holder's tray
//   Dice/Timer_Blue  Dice/Timer_Red  Dice/Timer_Green  Dice/Timer_Yellow   the timer ring looks
//   Icons/Arrow  Icons/Lock  Icons/ExtraTurn  Icons/Pause  Icons/Coin  Icons/Indicator
//   Panels/Background  Panels/TopBar  Panels/Bar  Panels/Quick  Panels/Result  Panels/Pause
//   Panels/Profile  Panels/NoNetwork  Panels/Cover  Panels/Button
//   Avatars/0 .. Avatars/23                the avatar set
// Sounds: DiceRoll, PinStep, PinKill.
//
// Roots, in draw order. "gamePanelsManager" (the in-match panels' controller) comes first so that
// its fixed step (the network watch, which sets the game-time scale to 1) runs before the match
// controller's (which sets it to 0 once the match is complete): a complete match then stands still
// under its result panel.

#include <string>
#include <vector>

#include "frontend/profile.h"
#include "platform/app.h"
#include "platform/overlap.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "rules/board_geometry.h"
#include "rules/game_panels_manager.h"
#include "rules/offline_match.h"
#include "rules/player_selection.h"

namespace pawnrise::screens {
namespace {

using namespace rules;
namespace board = rules::board;

constexpr float kPinPictureSize = 80;

const char* pin_picture(Colour c) {
  switch (c) {
    case Colour::Blue:
      return "Pins/Blue";
    case Colour::Red:
      return "Pins/Red";
    case Colour::Green:
      return "Pins/Green";
    case Colour::Yellow:
      break;
  }
  return "Pins/Yellow";
}

std::string timer_picture(Colour c) {
  return "Dice/Timer_" + std::string(colour_text(c));
}
std::string face_picture(int v) {
  return "Dice/" + std::to_string(v);
}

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

void register_resources(Resources& r) {
  r.add_picture("Boards/Board0", 1200, 1200);
  for (Colour c : kTurnOrder) {
    r.add_picture(pin_picture(c), 80, 80);
    r.add_picture(timer_picture(c), 128, 128);
  }
  r.add_picture("Pins/Highlight", 96, 96);
  r.add_picture("Pins/Badge", 36, 36);
  for (int v = 1; v <= kDieFaces; ++v) r.add_picture(face_picture(v), 128, 128);
  r.add_picture("Dice/Holder", 220, 70);
  r.add_picture("Icons/Arrow", 80, 60);
  r.add_picture("Icons/Lock", 90, 90);
  r.add_picture("Icons/ExtraTurn", 420, 150);
  r.add_picture("Icons/Pause", 100, 100);
  r.add_picture("Icons/Coin", 60, 60);
  r.add_picture("Icons/Indicator", 480, 480);
  for (const char* p :
       {"Panels/Background", "Panels/TopBar", "Panels/Bar", "Panels/Quick", "Panels/Result",
        "Panels/Pause", "Panels/Profile", "Panels/NoNetwork", "Panels/Cover", "Panels/Button"})
    r.add_picture(p, 512, 512);
  for (int i = 0; i < frontend::kAvatarCount; ++i)
    r.add_picture(frontend::avatar_picture(i), 128, 128);
  for (const char* s : {"DiceRoll", "PinStep", "PinKill"}) r.add_sound(s);
}

// --- small builders
GameObject& node(GameObject& parent, std::string name, float x, float y, float w = 0, float h = 0) {
  GameObject& o = parent.add_child(std::move(name));
  Transform& t = o.transform();
  t.x = x;
  t.y = y;
  t.width = w;
  t.height = h;
  return o;
}

Image& picture(GameObject& o, const std::string& path) {
  return o.add<Image>(path);
}

Text& label(GameObject& parent, std::string name, float x, float y, float w, float h,
            std::string text, float size = 40) {
  GameObject& o = node(parent, std::move(name), x, y, w, h);
  return o.add<Text>(std::move(text), size);
}

Button& button(GameObject& parent, std::string name, float x, float y, float w, float h,
               const std::string& caption, Behaviour& target, const std::string& op,
               Value arg = {}) {
  GameObject& o = node(parent, std::move(name), x, y, w, h);
  picture(o, "Panels/Button");
  Button& b = o.add<Button>();
  b.bind(target, op, std::move(arg));
  if (!caption.empty()) label(o, "Caption", 0, 0, w, h, caption, 40);
  return b;
}

// A panel covering the whole canvas, keeping taps from what lies beneath. Hidden at first.
GameObject& panel(GameObject& parent, std::string name, const std::string& background,
                  float w = 1080, float h = 1920) {
  GameObject& o = node(parent, std::move(name), 0, 0, w, h);
  Image& img = picture(o, background);
  img.blocks_taps = true;
  o.set_active(false);
  return o;
}

// --- the board
struct BoardParts {
  std::array<GameObject*, kColourCount> paths{};
  std::array<std::array<GameObject*, kPinsPerColour>, kColourCount> pins{};
  std::array<GameObject*, kColourCount> locks{};
};

void build_paths(GameObject& layer, BoardParts& parts) {
  for (Colour c : kTurnOrder) {
    GameObject& path = node(layer, std::string(colour_text(c)) + "Path", 0, 0);
    for (int i = 0; i < kWaypointsPerPath; ++i) {
      const board::Point p = board::waypoint(c, i);
      node(path, std::to_string(i), p.x, p.y);
    }
    parts.paths[static_cast<std::size_t>(index_of(c))] = &path;
  }
}

void build_areas(GameObject& layer) {
  for (int p = 0; p < kLoopSquares; ++p) {
    const board::Counter kind = board::counter_on(p);
    if (kind == board::Counter::None) continue;
    const board::Point centre = board::cell_centre(board::loop_cell(p));
    const bool stop = kind == board::Counter::Stop;
    GameObject& o =
        node(layer, (stop ? "StopSquare_" : "SafeSquare_") + std::to_string(p), centre.x, centre.y);
    o.set_tag(std::string(stop ? kStopPositionTag : kDontKillAreaTag));
    o.add<Area>(Area::circle(board::kCounterRadius));
    if (stop)
      o.add<At_StopPosition>();
    else
      o.add<Offline_Dont_KillArea>();
  }
  for (Colour c : kTurnOrder) {
    const board::Rect r = board::yard_area(c);
    GameObject& o = node(layer, std::string(colour_text(c)) + "Yard", r.cx, r.cy);
    // Pins take any untagged object they meet for another pin.
    o.set_tag(std::string(kDontKillAreaTag));
    o.add<Area>(Area::box(r.w, r.h));
    o.add<Oflline_Pin_Original_PositionSize>();
  }
}

void build_yard_marks(GameObject& layer, BoardParts& parts) {
  for (Colour c : kTurnOrder) {
    const board::Rect r = board::yard_rect(c);
    GameObject& indicator = node(layer, std::string(colour_text(c)) + "_ColorIndicator", r.cx, r.cy,
                                 r.w - 20, r.h - 20);
    indicator.set_tag(std::string(colour_text(c)) + "ColoreIndicator");
    picture(indicator, "Icons/Indicator").color = colour_tint(c);
    indicator.add<AnimationSwitch>("blink");
  }
  GameObject& locks = node(layer, "All_Locks", 0, 0);
  locks.set_tag("All_Locks");
  for (Colour c : kTurnOrder) {
    const board::Rect r = board::yard_rect(c);
    GameObject& lock = node(locks, std::string(colour_text(c)) + "_Lock_Image", r.cx, r.cy, 90, 90);
    picture(lock, "Icons/Lock");
    parts.locks[static_cast<std::size_t>(index_of(c))] = &lock;
  }
}

void build_pins(GameObject& layer, GameObject& dice, GameObject& extra_turn, BoardParts& parts) {
  for (Colour c : kTurnOrder) {
    for (int i = 0; i < kPinsPerColour; ++i) {
      const board::Point spot = board::yard_spot(c, i);
      GameObject& o = node(layer, std::string(colour_text(c)) + "Pin_" + std::to_string(i + 1),
                           spot.x, spot.y, kPinPictureSize, kPinPictureSize);
      o.set_tag(std::string(colour_text(c)));
      o.add<Area>(Area::circle(board::kPinRadius));
      picture(node(o, "PinImage", 0, 0, kPinPictureSize, kPinPictureSize), pin_picture(c));
      GameObject& highlight = node(o, "Blinker", 0, 0, 96, 96);
      highlight.set_tag(std::string(kBlinkerTag));
      picture(highlight, "Pins/Highlight");
      highlight.set_active(false);
      for (int b = 2; b <= kPinsPerColour; ++b) {
        GameObject& badge = node(o, "Badge" + std::to_string(b), 30, 30, 36, 36);
        picture(badge, "Pins/Badge");
        label(badge, "Count", 0, 0, 36, 36, std::to_string(b), 26);
        badge.set_active(false);
      }
      Pin& pin = o.add<Pin>();
      pin.Path = *parts.paths[static_cast<std::size_t>(index_of(c))];
      pin.HomePositionSaver = {spot.x, spot.y, 0};
      pin.Roll = dice;
      pin.FindColor = std::string(colour_text(c));
      pin.PinJumpingClip = "PinStep";
      pin.PinKillClip = "PinKill";
      pin.ExtraTurnImage = extra_turn;
      parts.pins[static_cast<std::size_t>(index_of(c))][static_cast<std::size_t>(i)] = &o;
    }
  }
}

void fit_play_area(GameObject& root) {
  Transform& t = root.transform();
  t.y = board::kPlayAreaRaise + board::kPlayAreaScale * t.y;
  t.sx *= board::kPlayAreaScale;
  t.sy *= board::kPlayAreaScale;
}

void build(App& app) {
  register_resources(app.resources());

  GameObject& gpm_root = app.create_root("gamePanelsManager");
  GamePanelsManager& gpm = gpm_root.add<GamePanelsManager>();
  for (int i = 0; i < frontend::kAvatarCount; ++i)
    gpm.AllAvatarPictures.push_back(frontend::avatar_picture(i));

  // The player-count choice lives on the main menu; this hidden copy lets a session on this
  // screen alone choose the colours (it never starts, so it never clears them).
  GameObject& selection = app.create_root("PlayerSelection");
  selection.add<PlayerSelection>();
  selection.set_active(false);

  // --- background, top bar and player bars
  GameObject& back = app.create_root("Background");
  picture(node(back, "BackgroundImage", 0, 0, 1080, 1920), "Panels/Background");
  GameObject& top = node(back, "TopBar", 0, 880, 1080, 140);
  picture(top, "Panels/TopBar");
  GameObject& pause = node(top, "PauseButton", -470, 0, 100, 100);
  picture(pause, "Icons/Pause");
  pause.add<Button>().bind(gpm, "Exit_Button");
  // The hidden trigger of the forced-die panel: the game's title on the top bar.
  GameObject& trigger = node(top, "Trigger_1to6", -250, 0, 260, 100);
  trigger.add<Text>("Pawnrise", 48);
  trigger.add<Button>().bind(gpm, "OpenClose_Panel_1to6");
  GameObject& coins = node(top, "Coins", 80, 0, 260, 100);
  picture(node(coins, "CoinIcon", -100, 0, 60, 60), "Icons/Coin");
  Text& coins_text = label(coins, "CoinsTopBar", 30, 0, 180, 80, "0");
  Text& user_name = label(top, "UserName", 300, 0, 200, 80, "", 34);
  GameObject& profile = node(top, "ProfileButton", 465, 0, 110, 110);
  Image& pic_in_game = picture(node(profile, "ProfilePic_in_Game", 0, 0, 100, 100), "");
  profile.add<Button>().bind(gpm, "OpenProfilePanel");

  GameObject& bar_root = app.create_root("PlayerBars");
  fit_play_area(bar_root);
  std::array<GameObject*, kColourCount> bars{};
  std::array<Text*, kColourCount> win_status{};
  Image* blue_bar_pic = nullptr;
  Text* blue_bar_name = nullptr;
  for (Colour c : kTurnOrder) {
    const bool left = c == Colour::Blue || c == Colour::Red;
    const bool bottom = c == Colour::Blue || c == Colour::Yellow;
    GameObject& bar = node(bar_root, std::string(colour_text(c)) + "Bar", left ? -300.f : 300.f,
                           bottom ? -850.f : 705.f, 460, 110);
    picture(bar, "Panels/Bar").color = colour_tint(c);
    if (c == Colour::Blue) {
      blue_bar_pic = &picture(node(bar, "ProfilePic_BlueProfile", -170, 0, 90, 90), "");
      blue_bar_name = &label(bar, "UserName_Blue", 20, 0, 240, 80, "", 34);
    } else {
      label(bar, std::string(colour_text(c)) + "Name", 20, 0, 240, 80, std::string(colour_text(c)),
            34);
    }
    win_status[static_cast<std::size_t>(index_of(c))] =
        &label(bar, std::string(colour_text(c)) + "_WinStatus_Text", 190, 0, 60, 80, "", 44);
    bars[static_cast<std::size_t>(index_of(c))] = &bar;
  }

  // --- the board: a root in the die's units, the board layer in its own units inside it
  GameObject& board_root = app.create_root("Board");
  board_root.transform().y = board::kDieOriginY;
  board_root.transform().sx = board_root.transform().sy = board::kDieUnitPixels;
  fit_play_area(board_root);
  GameObject& layer = node(board_root, "BoardLayer", 0,
                           (board::kBoardCentreY - board::kDieOriginY) / board::kDieUnitPixels);
  layer.transform().sx = layer.transform().sy = board::kLayerPixelsPerUnit / board::kDieUnitPixels;
  GameObject& board_image =
      node(layer, "BoardImage", 0, 0, board::kBoardExtent, board::kBoardExtent);
  board_image.set_tag("Board_Image");
  picture(board_image, "Boards/Board0");

  BoardParts parts;
  build_paths(layer, parts);
  build_yard_marks(layer, parts);
  build_areas(layer);

  const TurnLayout blue_turn = OfflineMode::layout(Colour::Blue);
  GameObject& die = node(board_root, "DicePosition", blue_turn.die_x, blue_turn.die_y, 1.4f, 1.4f);
  die.transform().sx = die.transform().sy = kDieFaceScale;
  GameObject& face = node(die, "spriteRenderer", 0, 0, 1.4f, 1.4f);
  picture(face, face_picture(1));
  GameObject& spin = node(die, "anim", 0, 0, 1.4f, 1.4f);
  spin.add<AnimationSwitch>("spin");

  // --- what sits around the board on the screen layer
  GameObject& hud = app.create_root("Hud");
  fit_play_area(hud);
  GameObject& arrows = node(hud, "Arrow_DiceIndicator_Holder", 0, 0);
  std::array<GameObject*, kColourCount> arrow{};
  for (Colour c : kTurnOrder) {
    const TurnLayout l = OfflineMode::layout(c);
    const bool left = c == Colour::Blue || c == Colour::Red;
    GameObject& a = node(arrows, std::string(colour_text(c)) + "_ArrowDice_Image",
                         left ? -120.f : 130.f, l.holder_y, 80, 60);
    picture(a, "Icons/Arrow").color = colour_tint(c);
    a.transform().rotation = left ? 0 : 180;
    a.set_active(c == Colour::Blue);
    arrow[static_cast<std::size_t>(index_of(c))] = &a;
  }
  GameObject& holder =
      node(hud, "DataBase_Dices_Holder_Position", blue_turn.holder_x, blue_turn.holder_y, 220, 70);
  picture(holder, "Dice/Holder");
  std::array<GameObject*, kRecordSlots> record_images{};
  for (int s = 0; s < kRecordSlots; ++s) {
    GameObject& img = node(holder, "Dice_BD_Image" + std::to_string(s + 1),
                           static_cast<float>(s - 1) * 70.f, 0, 60, 60);
    picture(img, face_picture(1));
    img.set_active(false);
    record_images[static_cast<std::size_t>(s)] = &img;
  }
  GameObject& ring = node(hud, "timerImage", blue_turn.ring_x, blue_turn.ring_y, 120, 120);
  Image& ring_image = picture(ring, timer_picture(Colour::Blue));
  ring_image.fill = FillMethod::Radial;
  GameObject& quick = node(hud, "QuickActionPanel", 0, board::kBoardCentreY, 720, 160);
  picture(quick, "Panels/Quick");
  label(quick, "Message", 0, 0, 680, 140, "", 52);
  quick.set_active(false);
  GameObject& extra_turn = node(hud, "ExtraTurnImage", 0, board::kBoardCentreY + 140, 420, 150);
  picture(extra_turn, "Icons/ExtraTurn");
  extra_turn.set_active(false);

  // The pins come last in the board layer, in front of the board's marks; the die's controller
  // is created after them so every pin exists when the match starts.
  build_pins(layer, die, extra_turn, parts);
  Dice2D_Rotation& match = die.add<Dice2D_Rotation>();

  // --- panels over the board
  GameObject& panels = app.create_root("Panels");
  auto result_buttons = [&](GameObject& p) {
    button(p, "Home", -220, -500, 360, 130, "Home", gpm, "GoToMainMenu");
    button(p, "PlayAgain", 220, -500, 360, 130, "Play Again", gpm, "offline_restart_btn");
  };
  GameObject& winners4 = panel(panels, "WinnerPanel", "Panels/Result");
  label(winners4, "Title", 0, 500, 900, 120, "Game Complete", 72);
  std::vector<ObjRef> places4;
  for (int i = 0; i < 3; ++i) {
    GameObject& row =
        node(winners4, "Place" + std::to_string(i + 1), 0, 250.f - 150.f * i, 800, 120);
    label(row, "Number", -300, 0, 120, 110, std::to_string(i + 1), 64);
    label(row, "Winners_Position", 60, 0, 560, 110, "", 60);
    places4.push_back(*row.child(1));
  }
  result_buttons(winners4);
  GameObject& winners3 = panel(panels, "WinnerPanel_3p", "Panels/Result");
  label(winners3, "Title", 0, 500, 900, 120, "Game Complete", 72);
  std::vector<ObjRef> places3;
  for (int i = 0; i < 2; ++i) {
    GameObject& row =
        node(winners3, "Place" + std::to_string(i + 1), 0, 250.f - 150.f * i, 800, 120);
    label(row, "Number", -300, 0, 120, 110, std::to_string(i + 1), 64);
    label(row, "Winners_Position_3p", 60, 0, 560, 110, "", 60);
    places3.push_back(*row.child(1));
  }
  result_buttons(winners3);
  std::array<GameObject*, kColourCount> victory{};
  for (Colour c : kTurnOrder) {
    GameObject& p =
        panel(panels, std::string(colour_text(c)) + "_PlayerVictoryPanel", "Panels/Result");
    label(p, "Title", 0, 300, 900, 160, std::string(colour_text(c)) + " Wins!", 90).color =
        colour_tint(c);
    result_buttons(p);
    victory[static_cast<std::size_t>(index_of(c))] = &p;
  }

  GameObject& quit = panel(panels, "Quit_panel", "Panels/Pause");
  label(quit, "Title", 0, 300, 800, 120, "Paused", 72);
  button(quit, "Resume", 0, 100, 480, 130, "Resume", gpm, "Cross_Resume_Btn");
  button(quit, "Home", 0, -60, 480, 130, "Home", gpm, "GoToMainMenu");
  button(quit, "Quit", 0, -220, 480, 130, "Quit Game", gpm, "QuitGame");

  GameObject& profile_panel = panel(panels, "ProfilePanel", "Panels/Profile");
  Image& pic_in_panel =
      picture(node(profile_panel, "ProfilePic_ProfilePanel", 0, 400, 220, 220), "");
  Text& profile_name = label(profile_panel, "ProfileName", 0, 230, 800, 90, "", 56);
  Text& profile_coins = label(profile_panel, "ProfileCoins", 0, 120, 800, 80, "0", 48);
  Text& total_games = label(profile_panel, "ProfileTotalGames", 0, 20, 800, 80, "0", 44);
  Text& win_games = label(profile_panel, "ProfileWinGames", 0, -80, 800, 80, "0", 44);
  Text& lose_games = label(profile_panel, "ProfileLoseGames", 0, -180, 800, 80, "0", 44);
  button(profile_panel, "RateUs", 0, -340, 420, 120, "Rate Us", gpm, "RateUs");
  button(profile_panel, "Close", 0, -500, 420, 120, "Close", gpm, "CloseProfilePanel");

  GameObject& no_network = panel(panels, "InternetConnectionPanel", "Panels/NoNetwork");
  label(no_network, "Message", 0, 150, 900, 200, "No Internet Connection", 60);
  button(no_network, "Retry", 0, -150, 420, 130, "Retry", gpm, "AfterCheckConnection");

  GameObject& forced = panel(panels, "Panel_1to6", "Panels/Quick", 1000, 220);
  forced.transform().y = 700;
  button(forced, "Random", -420, 0, 120, 120, "R", match, "SpecificNumberShow", 0);
  for (int v = 1; v <= kDieFaces; ++v)
    button(forced, std::to_string(v), -420.f + 130.f * v, 0, 120, 120, std::to_string(v), match,
           "SpecificNumberShow", v);

  // --- the cover shown while an advertisement is asked for, over everything
  GameObject& cover_panel = app.create_root("Show_Intenstitial_Ads_Panel");
  GameObject& cover = panel(cover_panel, "Cover", "Panels/Cover");
  picture(node(cover, "Logo", 0, 300, 400, 400), "Icons/Indicator");
  label(cover, "Title", 0, 40, 900, 120, "Pawnrise", 80);
  label(cover, "ResultCaption", 0, -120, 900, 120, "", 60);
  label(cover, "LoadingCaption", 0, -300, 900, 100, "", 44);

  // --- the controllers' links
  gpm.Quit_panel = quit;
  gpm.Arrow_DiceIndicator_Holder = arrows;
  gpm.Dice = die;
  gpm.Show_Intenstitial_Ads_Panel = cover_panel;
  gpm.ProfilePic_in_Game = pic_in_game.object();
  gpm.ProfilePic_BlueProfile = blue_bar_pic->object();
  gpm.ProfilePic_ProfilePanel = pic_in_panel.object();
  gpm.UserName = user_name.object();
  gpm.UserName_Blue = blue_bar_name->object();
  gpm.BlueBar = *bars[0];
  gpm.RedBar = *bars[1];
  gpm.GreenBar = *bars[2];
  gpm.YellowBar = *bars[3];
  gpm.InternetConnectionPanel = no_network;
  gpm.ProfilePanel = profile_panel;
  gpm.ProfileName = profile_name.object();
  gpm.CoinsTopBar = coins_text.object();
  gpm.ProfileCoins = profile_coins.object();
  gpm.ProfileTotalGames = total_games.object();
  gpm.ProfileWinGames = win_games.object();
  gpm.ProfileLoseGames = lose_games.object();
  gpm.Panel_1to6 = forced;

  std::array<ObjRef*, kColourCount* kPinsPerColour> pin_fields = {
      &match.BluePin_1,   &match.BluePin_2,   &match.BluePin_3,   &match.BluePin_4,
      &match.RedPin_1,    &match.RedPin_2,    &match.RedPin_3,    &match.RedPin_4,
      &match.GreenPin_1,  &match.GreenPin_2,  &match.GreenPin_3,  &match.GreenPin_4,
      &match.YellowPin_1, &match.YellowPin_2, &match.YellowPin_3, &match.YellowPin_4};
  for (int c = 0; c < kColourCount; ++c)
    for (int i = 0; i < kPinsPerColour; ++i)
      *pin_fields[static_cast<std::size_t>(c * kPinsPerColour + i)] =
          *parts.pins[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)];
  match.Dice_BD_Image1 = *record_images[0];
  match.Dice_BD_Image2 = *record_images[1];
  match.Dice_BD_Image3 = *record_images[2];
  match.spriteRenderer = face;
  match.spriteArray = {""};
  for (int v = 1; v <= kDieFaces; ++v) match.spriteArray.push_back(face_picture(v));
  match.anim = spin;
  match.DiceClip = "DiceRoll";
  match.DicePosition = die;
  match.Blue_ArrowDice_Image = *arrow[0];
  match.Red_ArrowDice_Image = *arrow[1];
  match.Green_ArrowDice_Image = *arrow[2];
  match.Yellow_ArrowDice_Image = *arrow[3];
  match.DataBase_Dices_Holder_Position = holder;
  match.timerImage = ring;
  match.QuickActionPanel = quick;
  match.blue = timer_picture(Colour::Blue);
  match.red = timer_picture(Colour::Red);
  match.green = timer_picture(Colour::Green);
  match.yellow = timer_picture(Colour::Yellow);
  match.Blue_PlayerVictoryPanel = *victory[0];
  match.Red_PlayerVictoryPanel = *victory[1];
  match.Green_PlayerVictoryPanel = *victory[2];
  match.Yellow_PlayerVictoryPanel = *victory[3];
  match.gamePanelsManager = gpm_root;
  match.Blue_Lock_Image = *parts.locks[0];
  match.Red_Lock_Image = *parts.locks[1];
  match.Green_Lock_Image = *parts.locks[2];
  match.Yellow_Lock_Image = *parts.locks[3];
  match.Blue_WinStatus_Text = win_status[0]->object();
  match.Red_WinStatus_Text = win_status[1]->object();
  match.Green_WinStatus_Text = win_status[2]->object();
  match.Yellow_WinStatus_Text = win_status[3]->object();
  match.WinnerPanel = winners4;
  match.Winners_Position = places4;
  match.WinnerPanel_3p = winners3;
  match.Winners_Position_3p = places3;
}

const ScreenRegistrar registrar("OffLine_GP", build);

}  // namespace
}  // namespace pawnrise::screens
