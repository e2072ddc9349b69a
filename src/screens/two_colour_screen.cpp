#include "screens/two_colour_screen.h"

#include "frontend/profile.h"
#include "modes/computer_match.h"

namespace pawnrise::screens::two_colour {

namespace {

rules::TurnLayout seat_layout(Colour c) {
  return modes::two_colour_layout(c);
}

}  // namespace

void register_resources(Resources& r) {
  r.add_picture("Boards/Board0", 1200, 1200);
  for (Colour c : kSeats) {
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
  r.add_picture("Icons/Chat", 110, 110);
  r.add_picture("Buttons/Violet", 256, 256);
  r.add_picture("Icons/Dice", 150, 150);
  for (const char* p : {"Panels/Background", "Panels/TopBar", "Panels/Bar", "Panels/Quick",
                        "Panels/Result", "Panels/Pause", "Panels/Profile", "Panels/NoNetwork",
                        "Panels/Cover", "Panels/Button", "Panels/Card"})
    r.add_picture(p, 512, 512);
  for (const std::string& a : frontend::avatar_set()) r.add_picture(a, 128, 128);
  for (int i = 0; i < kEmojiPictures; ++i) r.add_picture(emoji_picture(i), 120, 120);
  for (int i = 1; i <= kOpponentPictures; ++i) r.add_picture("Pic/" + std::to_string(i), 128, 128);
  for (const char* s : {"DiceRoll", "PinStep", "PinKill"}) r.add_sound(s);
}

GameObject& node(GameObject& parent, std::string name, float x, float y, float w, float h) {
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

namespace {

void build_top_bar(GameObject& back, rules::GamePanelsManager& gpm, Text*& coins_text,
                   Text*& user_name, Image*& pic_in_game) {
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
  coins_text = &label(coins, "CoinsTopBar", 30, 0, 180, 80, "0");
  user_name = &label(top, "UserName", 300, 0, 200, 80, "", 34);
  GameObject& profile = node(top, "ProfileButton", 465, 0, 110, 110);
  pic_in_game = &picture(node(profile, "ProfilePic_in_Game", 0, 0, 100, 100), "");
  profile.add<Button>().bind(gpm, "OpenProfilePanel");
}

// A seat's bar: picture, name and a tint of its colour, beside its die corner.
GameObject& seat_bar(GameObject& back, Colour c, float y, Image*& pic, Text*& name,
                     const std::string& name_field, const std::string& pic_field) {
  const bool blue = c == Colour::Blue;
  GameObject& bar = node(back, std::string(rules::colour_text(c)) + "Bar",
                         blue ? kBlueBarX : kGreenBarX, y, kBarWidth, kBarHeight);
  picture(bar, "Panels/Bar").color = seat_tint(c);
  GameObject& frame = node(bar, "PictureFrame", -kBarWidth / 2 + 58, 0, 100, 100);
  picture(frame, "Panels/Card");
  pic = &picture(node(frame, pic_field, 0, 0, 88, 88), "");
  name = &label(bar, name_field, 15, 0, 180, 90, "", 38);
  name->align = TextAlign::Left;
  name->bold = true;
  name->color = {1, 1, 1, 1};
  return bar;
}

}  // namespace

Frame build_frame(App& app, const Words& words) {
  register_resources(app.resources());
  Frame f;

  GameObject& gpm_root = app.create_root("GamePanelsManager");
  rules::GamePanelsManager& gpm = gpm_root.add<rules::GamePanelsManager>();
  gpm.AllAvatarPictures = frontend::avatar_set();
  f.built.gpm = &gpm;

  // --- background, top bar and the two seats' bars
  GameObject& back = app.create_root("Background");
  picture(node(back, "BackgroundImage", 0, 0, 1080, 1920), "Panels/Background");
  Text* coins_text = nullptr;
  Text* user_name = nullptr;
  Image* pic_in_game = nullptr;
  build_top_bar(back, gpm, coins_text, user_name, pic_in_game);

  Image* blue_pic = nullptr;
  Text* blue_name = nullptr;
  GameObject& blue_bar = seat_bar(back, Colour::Blue, kBlueBarY, blue_pic, blue_name,
                                  "UserName_Blue", "ProfilePic_BlueProfile");
  Image* green_pic = nullptr;
  Text* green_name = nullptr;
  GameObject& green_bar = seat_bar(back, Colour::Green, kGreenBarY, green_pic, green_name,
                                   "Opponent_NameText", "OpponentProfile_Pic");
  green_name->text = words.opponent_name;
  f.bars = {&blue_bar, &green_bar};
  f.built.player_bar = &blue_bar;
  f.built.opponent_bar = &green_bar;
  f.built.opponent_name = green_name;
  f.built.opponent_picture = green_pic;
  // The bars of the colours that do not play; the match hides them when it starts.
  f.red_bar = &node(back, "RedBar", kGreenBarX, kGreenBarY, kBarWidth, kBarHeight);
  picture(*f.red_bar, "Panels/Bar").color = seat_tint(Colour::Red);
  f.yellow_bar = &node(back, "YellowBar", kBlueBarX, kBlueBarY, kBarWidth, kBarHeight);
  picture(*f.yellow_bar, "Panels/Bar").color = seat_tint(Colour::Yellow);

  // --- the board: a root in the die's units, the board layer in its own units inside it
  GameObject& board_root = app.create_root("Board");
  board_root.transform().y = board::kDieOriginY;
  board_root.transform().sx = board_root.transform().sy = board::kDieUnitPixels;
  GameObject& layer = node(board_root, "BoardLayer", 0,
                           (board::kBoardCentreY - board::kDieOriginY) / board::kDieUnitPixels);
  layer.transform().sx = layer.transform().sy = board::kLayerPixelsPerUnit / board::kDieUnitPixels;
  GameObject& board_image =
      node(layer, "BoardImage", 0, 0, board::kBoardExtent, board::kBoardExtent);
  board_image.set_tag("Board_Image");
  picture(board_image, "Boards/Board0");
  f.board_root = &board_root;
  f.layer = &layer;

  for (std::size_t s = 0; s < kSeats.size(); ++s) {
    const Colour c = kSeats[s];
    GameObject& path = node(layer, std::string(rules::colour_text(c)) + "Path", 0, 0);
    for (int i = 0; i < rules::kWaypointsPerPath; ++i) {
      const board::Point p = board::waypoint(c, i);
      node(path, std::to_string(i), p.x, p.y);
    }
    f.paths[s] = &path;
    const board::Rect r = board::yard_rect(c);
    GameObject& indicator = node(layer, std::string(rules::colour_text(c)) + "_ColorIndicator",
                                 r.cx, r.cy, r.w - 20, r.h - 20);
    indicator.set_tag(std::string(rules::colour_text(c)) + "ColoreIndicator");
    picture(indicator, "Icons/Indicator").color = seat_tint(c);
    indicator.add<AnimationSwitch>("blink");
  }
  // Both colours start locked out of their home columns until their first capture.
  for (std::size_t s = 0; s < kSeats.size(); ++s) {
    const Colour c = kSeats[s];
    const board::Rect r = board::yard_rect(c);
    GameObject& lock =
        node(layer, std::string(rules::colour_text(c)) + "_Lock_Image", r.cx, r.cy, 90, 90);
    picture(lock, "Icons/Lock");
    f.locks[s] = &lock;
  }

  const rules::TurnLayout blue_turn = seat_layout(Colour::Blue);
  GameObject& die = node(board_root, "DicePosition", blue_turn.die_x, blue_turn.die_y, 1.4f, 1.4f);
  die.transform().sx = die.transform().sy = rules::kDieFaceScale;
  f.face = &node(die, "spriteRenderer", 0, 0, 1.4f, 1.4f);
  picture(*f.face, face_picture(1));
  f.spin = &node(die, "anim", 0, 0, 1.4f, 1.4f);
  f.spin->add<AnimationSwitch>("spin");
  f.die = &die;

  // --- around the board, on the screen layer
  GameObject& hud = app.create_root("Hud");
  f.built.hud = &hud;
  GameObject& arrows = node(hud, "Arrow_DiceIndicator_Holder", 0, 0);
  for (std::size_t s = 0; s < kSeats.size(); ++s) {
    const Colour c = kSeats[s];
    const rules::TurnLayout l = seat_layout(c);
    const bool left = c == Colour::Blue;
    GameObject& a = node(arrows, std::string(rules::colour_text(c)) + "_ArrowDice_Image",
                         left ? -120.f : 130.f, l.holder_y, 80, 60);
    picture(a, "Icons/Arrow").color = seat_tint(c);
    a.transform().rotation = left ? 0 : 180;
    a.set_active(c == Colour::Blue);
    f.arrows[s] = &a;
  }
  f.holder =
      &node(hud, "DataBase_Dices_Holder_Position", blue_turn.holder_x, blue_turn.holder_y, 220, 70);
  picture(*f.holder, "Dice/Holder");
  for (int s = 0; s < rules::kRecordSlots; ++s) {
    GameObject& img = node(*f.holder, "Dice_BD_Image" + std::to_string(s + 1),
                           static_cast<float>(s - 1) * 70.f, 0, 60, 60);
    picture(img, face_picture(1));
    img.set_active(false);
    f.record_images[static_cast<std::size_t>(s)] = &img;
  }
  f.ring = &node(hud, "timerImage", blue_turn.ring_x, blue_turn.ring_y, 120, 120);
  picture(*f.ring, timer_picture(Colour::Blue)).fill = FillMethod::Radial;
  f.quick = &node(hud, "QuickActionPanel", 0, board::kBoardCentreY, 720, 160);
  picture(*f.quick, "Panels/Quick");
  label(*f.quick, "Message", 0, 0, 680, 140, "", 52);
  f.quick->set_active(false);
  f.extra_turn = &node(hud, "ExtraTurnImage", 0, board::kBoardCentreY + 140, 420, 150);
  picture(*f.extra_turn, "Icons/ExtraTurn");
  f.extra_turn->set_active(false);

  // While the device is to move, clear sheets over the board and over both die corners keep the
  // player's finger off the die and off the device's offered pins; the bars, the emoji button
  // and the pause button stay in reach.
  f.die_cover =
      &node(hud, "Dont_Click_DicePanel", 0, board::kBoardCentreY, board::kBoardExtent, 1000);
  auto clear_sheet = [](GameObject& o) {
    Image& sheet = picture(o, "");
    sheet.color = {0, 0, 0, 0};
    sheet.blocks_taps = true;
  };
  clear_sheet(*f.die_cover);
  f.die_cover->transform().width = 1000;
  for (Colour c : kSeats) {
    const float die_y = board::kDieOriginY + seat_layout(c).die_y * board::kDieUnitPixels;
    clear_sheet(node(*f.die_cover, std::string(rules::colour_text(c)) + "DieCover", 0,
                     die_y - board::kBoardCentreY, 160, 160));
  }
  f.die_cover->set_active(false);

  // --- panels over the board
  GameObject& panels = app.create_root("Panels");
  f.built.panels = &panels;
  build_result_panels(f, words);

  GameObject& quit = panel(panels, "Quit_panel", "Panels/Pause");
  label(quit, "Title", 0, 300, 800, 120, "Paused", 72);
  button(quit, "Resume", 0, 100, 480, 130, "Resume", gpm, "Cross_Resume_Btn");
  button(quit, "Home", 0, -60, 480, 130, "Home", gpm, words.home_op);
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

  f.forced = &panel(panels, "Panel_1to6", "Panels/Quick", 1000, 220);
  f.forced->transform().y = 700;

  // --- the cover shown while an advertisement is asked for, over everything
  GameObject& cover_panel = app.create_root("Show_Intenstitial_Ads_Panel");
  GameObject& cover = panel(cover_panel, "Cover", "Panels/Cover");
  picture(node(cover, "Logo", 0, 300, 400, 400), "Icons/Indicator");
  label(cover, "Title", 0, 40, 900, 120, "Pawnrise", 80);
  label(cover, "ResultCaption", 0, -120, 900, 120, "", 60);
  label(cover, "LoadingCaption", 0, -300, 900, 100, "", 44);

  gpm.Quit_panel = quit;
  gpm.Arrow_DiceIndicator_Holder = arrows;
  gpm.Dice = die;
  gpm.Show_Intenstitial_Ads_Panel = cover_panel;
  gpm.ProfilePic_in_Game = pic_in_game->object();
  gpm.ProfilePic_BlueProfile = blue_pic->object();
  gpm.ProfilePic_ProfilePanel = pic_in_panel.object();
  gpm.UserName = user_name->object();
  gpm.UserName_Blue = blue_name->object();
  gpm.BlueBar = blue_bar;
  gpm.RedBar = *f.red_bar;
  gpm.GreenBar = green_bar;
  gpm.YellowBar = *f.yellow_bar;
  gpm.InternetConnectionPanel = no_network;
  gpm.ProfilePanel = profile_panel;
  gpm.ProfileName = profile_name.object();
  gpm.CoinsTopBar = coins_text->object();
  gpm.ProfileCoins = profile_coins.object();
  gpm.ProfileTotalGames = total_games.object();
  gpm.ProfileWinGames = win_games.object();
  gpm.ProfileLoseGames = lose_games.object();
  gpm.Panel_1to6 = *f.forced;
  return f;
}

void build_result_panels(Frame& f, const Words& words) {
  rules::GamePanelsManager& gpm = *f.built.gpm;
  auto result = [&](const char* name, const char* title, const char* line, Colour tint,
                    const char* prize) {
    GameObject& p = panel(*f.built.panels, name, "Panels/Result");
    label(p, "Title", 0, 420, 900, 160, title, 90).color = seat_tint(tint);
    label(p, "Line", 0, 240, 900, 120, line, 52);
    if (prize) {
      GameObject& coin = node(p, "Prize", 0, 40, 600, 160);
      picture(node(coin, "CoinIcon", -180, 0, 110, 110), "Icons/Coin");
      label(coin, "Amount", 60, 0, 360, 120, prize, 64);
    }
    button(p, "Home", -220, -500, 360, 130, "Home", gpm, words.home_op);
    button(p, "PlayAgain", 220, -500, 360, 130, "Play Again", gpm, words.restart_op);
    return &p;
  };
  f.victory =
      result("VictoryPanel", words.victory_title, "You won the game", Colour::Blue, words.prize);
  f.defeat = result("DefeatPanel", words.defeat_title, words.defeat_line, Colour::Green, nullptr);
}

void bind_forced_die(Frame& f, Behaviour& match) {
  button(*f.forced, "Random", -420, 0, 120, 120, "R", match, "SpecificNumberShow", 0);
  for (int v = 1; v <= rules::kDieFaces; ++v)
    button(*f.forced, std::to_string(v), -420.f + 130.f * v, 0, 120, 120, std::to_string(v), match,
           "SpecificNumberShow", v);
}

}  // namespace pawnrise::screens::two_colour
