#include "screens/match_screen_kit.h"

#include "frontend/board_shop.h"
#include "game/profile.h"
#include "platform/resources.h"

namespace pawnrise::screens::match_kit {

std::string pin_picture(Colour c) {
  return "Pins/" + std::string(rules::colour_text(c));
}
std::string timer_picture(Colour c) {
  return "Dice/Timer_" + std::string(rules::colour_text(c));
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

void register_match_resources(Resources& r, std::span<const Colour> colours) {
  for (int n = 0; n < frontend::kBoardCount; ++n)
    r.add_picture(frontend::board_picture(n), 1200, 1200);
  for (Colour c : colours) {
    r.add_picture(pin_picture(c), 80, 80);
    r.add_picture(timer_picture(c), 128, 128);
  }
  r.add_picture("Pins/Highlight", 96, 96);
  r.add_picture("Pins/Badge", 36, 36);
  for (int v = 1; v <= rules::kDieFaces; ++v) r.add_picture(face_picture(v), 128, 128);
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
  for (const std::string& a : game::avatar_set()) r.add_picture(a, 128, 128);
  for (const char* s : {"DiceRoll", "PinStep", "PinKill"}) r.add_sound(s);
}

Text& label(GameObject& parent, std::string name, float x, float y, float w, float h,
            std::string text, float size) {
  GameObject& o = node(parent, std::move(name), x, y, w, h);
  return o.add<Text>(std::move(text), size);
}

Button& button(GameObject& parent, std::string name, float x, float y, float w, float h,
               const std::string& caption, Behaviour& target, const std::string& op, Value arg) {
  GameObject& o = node(parent, std::move(name), x, y, w, h);
  picture(o, "Panels/Button");
  Button& b = o.add<Button>();
  b.bind(target, op, std::move(arg));
  if (!caption.empty()) label(o, "Caption", 0, 0, w, h, caption, 40);
  return b;
}

GameObject& panel(GameObject& parent, std::string name, const std::string& background, float w,
                  float h) {
  GameObject& o = node(parent, std::move(name), 0, 0, w, h);
  Image& img = picture(o, background);
  img.blocks_taps = true;
  o.set_active(false);
  return o;
}

void build_top_bar(GameObject& back, rules::GamePanelsManager& gpm) {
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
  gpm.CoinsTopBar = label(coins, "CoinsTopBar", 30, 0, 180, 80, "0").object();
  gpm.UserName = label(top, "UserName", 300, 0, 200, 80, "", 34).object();
  GameObject& profile = node(top, "ProfileButton", 465, 0, 110, 110);
  gpm.ProfilePic_in_Game =
      picture(node(profile, "ProfilePic_in_Game", 0, 0, 100, 100), "").object();
  profile.add<Button>().bind(gpm, "OpenProfilePanel");
}

GameObject& build_match_panels(App& app, GameObject& panels, rules::GamePanelsManager& gpm,
                               const std::string& home_op) {
  GameObject& quit = panel(panels, "Quit_panel", "Panels/Pause");
  label(quit, "Title", 0, 300, 800, 120, "Paused", 72);
  button(quit, "Resume", 0, 100, 480, 130, "Resume", gpm, "Cross_Resume_Btn");
  button(quit, "Home", 0, -60, 480, 130, "Home", gpm, home_op);
  button(quit, "Quit", 0, -220, 480, 130, "Quit Game", gpm, "QuitGame");
  gpm.Quit_panel = quit;

  GameObject& profile = panel(panels, "ProfilePanel", "Panels/Profile");
  gpm.ProfilePic_ProfilePanel =
      picture(node(profile, "ProfilePic_ProfilePanel", 0, 400, 220, 220), "").object();
  gpm.ProfileName = label(profile, "ProfileName", 0, 230, 800, 90, "", 56).object();
  gpm.ProfileCoins = label(profile, "ProfileCoins", 0, 120, 800, 80, "0", 48).object();
  gpm.ProfileTotalGames = label(profile, "ProfileTotalGames", 0, 20, 800, 80, "0", 44).object();
  gpm.ProfileWinGames = label(profile, "ProfileWinGames", 0, -80, 800, 80, "0", 44).object();
  gpm.ProfileLoseGames = label(profile, "ProfileLoseGames", 0, -180, 800, 80, "0", 44).object();
  button(profile, "RateUs", 0, -340, 420, 120, "Rate Us", gpm, "RateUs");
  button(profile, "Close", 0, -500, 420, 120, "Close", gpm, "CloseProfilePanel");
  gpm.ProfilePanel = profile;

  GameObject& no_network = panel(panels, "InternetConnectionPanel", "Panels/NoNetwork");
  label(no_network, "Message", 0, 150, 900, 200, "No Internet Connection", 60);
  button(no_network, "Retry", 0, -150, 420, 130, "Retry", gpm, "AfterCheckConnection");
  gpm.InternetConnectionPanel = no_network;

  GameObject& forced = panel(panels, "Panel_1to6", "Panels/Quick", 1000, 220);
  forced.transform().y = 700;
  gpm.Panel_1to6 = forced;

  // --- the cover shown while an advertisement is asked for, over everything
  GameObject& cover_panel = app.create_root("Show_Intenstitial_Ads_Panel");
  GameObject& cover = panel(cover_panel, "Cover", "Panels/Cover");
  picture(node(cover, "Logo", 0, 300, 400, 400), "Icons/Indicator");
  label(cover, "Title", 0, 40, 900, 120, "Pawnrise", 80);
  label(cover, "ResultCaption", 0, -120, 900, 120, "", 60);
  label(cover, "LoadingCaption", 0, -300, 900, 100, "", 44);
  gpm.Show_Intenstitial_Ads_Panel = cover_panel;
  return forced;
}

void bind_forced_die(GameObject& forced, Behaviour& match) {
  button(forced, "Random", -420, 0, 120, 120, "R", match, "SpecificNumberShow", 0);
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
  return {&root, &layer};
}

GameObject& build_path(GameObject& layer, Colour c) {
  GameObject& path = node(layer, std::string(rules::colour_text(c)) + "Path", 0, 0);
  for (int i = 0; i < rules::kWaypointsPerPath; ++i) {
    const board::Point p = board::waypoint(c, i);
    node(path, std::to_string(i), p.x, p.y);
  }
  return path;
}

GameObject& build_colour_indicator(GameObject& layer, Colour c) {
  const board::Rect r = board::yard_rect(c);
  GameObject& indicator = node(layer, std::string(rules::colour_text(c)) + "_ColorIndicator", r.cx,
                               r.cy, r.w - 20, r.h - 20);
  indicator.set_tag(std::string(rules::colour_text(c)) + "ColoreIndicator");
  picture(indicator, "Icons/Indicator").color = colour_tint(c);
  indicator.add<AnimationSwitch>("blink");
  return indicator;
}

GameObject& build_lock(GameObject& parent, Colour c) {
  const board::Rect r = board::yard_rect(c);
  GameObject& lock =
      node(parent, std::string(rules::colour_text(c)) + "_Lock_Image", r.cx, r.cy, 90, 90);
  picture(lock, "Icons/Lock");
  return lock;
}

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
  a.set_active(c == Colour::Blue);
  return a;
}

TurnMarks build_turn_marks(GameObject& hud, const rules::TurnLayout& first) {
  TurnMarks m;
  m.holder = &node(hud, "DataBase_Dices_Holder_Position", first.holder_x, first.holder_y, 220, 70);
  picture(*m.holder, "Dice/Holder");
  for (int s = 0; s < rules::kRecordSlots; ++s) {
    GameObject& img = node(*m.holder, "Dice_BD_Image" + std::to_string(s + 1),
                           static_cast<float>(s - 1) * 70.f, 0, 60, 60);
    picture(img, face_picture(1));
    img.set_active(false);
    m.record_images[static_cast<std::size_t>(s)] = &img;
  }
  m.ring = &node(hud, "timerImage", first.ring_x, first.ring_y, 120, 120);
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
