#include "screens/two_colour_screen.h"

#include "game/profile.h"
#include "modes/computer_match.h"
#include "rules/draw.h"
#include "screens/match_screen_kit.h"
#include "screens/seat_cards.h"

namespace pawnrise::screens::two_colour {

void register_resources(Resources& r) {
  match_kit::register_match_resources(r, kSeats);
  r.add_picture("Icons/Chat", 110, 110);
  r.add_picture("Buttons/Violet", 256, 256);
  r.add_picture("Icons/Dice", 150, 150);
  r.add_picture("Panels/Card", 512, 512);
  register_seat_pictures(r, kSeats);
  for (int i = 0; i < kEmojiPictures; ++i) r.add_picture(emoji_picture(i), 120, 120);
  for (int i = 1; i <= kOpponentPictures; ++i) r.add_picture("Pic/" + std::to_string(i), 128, 128);
}

namespace {

rules::TurnLayout seat_layout(Colour c) {
  return modes::two_colour_layout(c);
}

}  // namespace

Frame build_frame(App& app, const Words& words) {
  register_resources(app.resources());
  Frame f;

  GameObject& gpm_root = app.create_root("GamePanelsManager");
  rules::GamePanelsManager& gpm = gpm_root.add<rules::GamePanelsManager>();
  gpm.AllAvatarPictures = game::avatar_set();
  f.built.gpm = &gpm;

  // --- background, top bar and the two seats' bars
  GameObject& back = app.create_root("Background");
  picture(node(back, "BackgroundImage", 0, 0, 1080, 1920), "Panels/Background");
  match_kit::build_top_bar(back, gpm);

  auto seat_card = [&](Colour c, const char* name_field, const char* picture_field) {
    const rules::TurnLayout l = seat_layout(c);
    return build_seat_card(back, c, l.ring_x, l.ring_y, name_field, picture_field);
  };
  const SeatCard blue = seat_card(Colour::Blue, "UserName_Blue", "ProfilePic_BlueProfile");
  const SeatCard green = seat_card(Colour::Green, "Opponent_NameText", "OpponentProfile_Pic");
  GameObject& blue_bar = *blue.bar;
  GameObject& green_bar = *green.bar;
  Image* blue_pic = blue.picture;
  Text* blue_name = blue.name;
  green.name->text = words.opponent_name;
  f.bars = {&blue_bar, &green_bar};
  f.cards = {blue, green};
  f.built.player_bar = &blue_bar;
  f.built.opponent_bar = &green_bar;
  f.built.opponent_name = green.name;
  f.built.opponent_picture = green.picture;
  // The bars of the colours that do not play; the match hides them when it starts.
  f.red_bar = &node(back, "RedBar", -kGreenBarX, kGreenBarY, kBarWidth, kBarHeight);
  picture(*f.red_bar, "Panels/Bar").color = colour_tint(Colour::Red);
  f.yellow_bar = &node(back, "YellowBar", -kBlueBarX, kBlueBarY, kBarWidth, kBarHeight);
  picture(*f.yellow_bar, "Panels/Bar").color = colour_tint(Colour::Yellow);

  // --- the board: a root in the die's units, the board layer in its own units inside it
  const match_kit::BoardRoots board_roots = match_kit::build_board(app);
  f.board_root = board_roots.root;
  f.layer = board_roots.layer;
  GameObject& layer = *f.layer;
  for (std::size_t s = 0; s < kSeats.size(); ++s) {
    f.paths[s] = &match_kit::build_path(layer, kSeats[s]);
    match_kit::build_colour_indicator(layer, kSeats[s]);
  }
  // Both colours start locked out of their home columns until their first capture.
  for (std::size_t s = 0; s < kSeats.size(); ++s)
    f.locks[s] = &match_kit::build_lock(layer, kSeats[s]);

  const rules::TurnLayout blue_turn = seat_layout(Colour::Blue);
  f.die = match_kit::build_die(*f.board_root, blue_turn);
  // The beat round the die while it waits for the player's tap, over the face.
  GameObject& halo = node(*f.die.die, "DieHalo", 0, 0, 1.9f, 1.9f);
  picture(halo, "Dice/Halo");
  halo.set_active(false);

  // --- around the board, on the screen layer
  GameObject& hud = app.create_root("Hud");
  f.built.hud = &hud;
  GameObject& arrows = node(hud, "Arrow_DiceIndicator_Holder", 0, 0);
  for (std::size_t s = 0; s < kSeats.size(); ++s)
    f.arrows[s] = &match_kit::build_arrow(arrows, kSeats[s], kSeats[s] == Colour::Blue,
                                          seat_layout(kSeats[s]).holder_y);
  f.marks = match_kit::build_turn_marks(hud, blue_turn);
  SeatCardLight& light = hud.add<SeatCardLight>();
  light.ring = f.marks.ring;
  light.die_halo = &halo;
  light.add(blue);
  light.add(green);
  f.light = &light;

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
  f.built.sounds = &hud.add<MatchSounds>();
  f.built.sounds->greet(*f.victory, kWinClip);
  f.built.sounds->greet(*f.defeat, kLoseClip);

  f.forced = &match_kit::build_match_panels(app, panels, gpm, words.home_op);
  // A win's prize flies from the panel's coin, a draw's refund from its line.
  f.built.coins = &build_coin_flight(app, gpm);
  if (GameObject* prize = f.victory->find_child("CoinIcon"))
    f.built.coins->pays_from(*f.victory, *prize);
  if (GameObject* draw = panels.find_child(rules::kDrawPanel))
    if (GameObject* line = draw->find_child(rules::kDrawRefundLine))
      f.built.coins->pays_from(*draw, *line);

  gpm.Arrow_DiceIndicator_Holder = arrows;
  gpm.Dice = *f.die.die;
  gpm.ProfilePic_BlueProfile = blue_pic->object();
  gpm.UserName_Blue = blue_name->object();
  gpm.BlueBar = blue_bar;
  gpm.RedBar = *f.red_bar;
  gpm.GreenBar = green_bar;
  gpm.YellowBar = *f.yellow_bar;
  return f;
}

GameObject& result_box(GameObject& panel, const char* title, const char* line) {
  // The texts sit in a box at child 0, title first: the tournament's panels are read there. The
  // title fills the sheet's band, the line sits under it.
  constexpr float kBoxY = 420;
  GameObject& box = node(panel, "Box", 0, kBoxY, 900, 300);
  kit::one_line(kit::label(box, "Title", 0, match_kit::kResultTitleY - kBoxY, 800, 120, title, 76,
                           kit::colour::white, true),
                0.7f);
  kit::one_line(kit::label(box, "Line", 0, -20, 860, 90, line, 48, kit::colour::white), 0.7f);
  return box;
}

void build_result_panels(Frame& f, const Words& words) {
  rules::GamePanelsManager& gpm = *f.built.gpm;
  auto result = [&](const char* name, const char* title, const char* line, bool won,
                    const char* prize) {
    GameObject& p = panel(*f.built.panels, name, won ? "Panels/Result" : "Panels/Defeat");
    result_box(p, title, line);
    // Both players face each other, the winner crowned: the player left, the opponent right.
    build_result_seat(p, f.cards[0], Colour::Blue, -kResultSeatX, kResultSeatY, won);
    build_result_seat(p, f.cards[1], Colour::Green, kResultSeatX, kResultSeatY, !won);
    kit::label(p, "Versus", 0, kResultSeatY, 160, 120, "VS", 64, kit::colour::gold, true);
    if (prize) match_kit::build_prize_row(p, kResultMiddleY, prize);
    button(p, "Home", -220, -500, 360, 130, "Home", gpm, words.home_op, {}, kit::kHomeFace);
    button(p, "PlayAgain", 220, -500, 360, 130, "Play Again", gpm, words.restart_op, {},
           kit::kForwardFace);
    match_kit::hold_back_key(p);
    return &p;
  };
  f.victory = result("VictoryPanel", words.victory_title, "You won the game", true, words.prize);
  f.defeat = result("DefeatPanel", words.defeat_title, words.defeat_line, false, nullptr);
  // A sad face fills the defeat's middle where a win shows its prize.
  picture(node(*f.defeat, "Mark", 0, kResultMiddleY, 200, 200), emoji_picture(kSadEmoji));
  match_kit::build_draw_panel(*f.built.panels, gpm, words.home_op, words.restart_op);
}

namespace {
constexpr int kPickerColumns = 5;
constexpr float kPickerCell = 170;
}  // namespace

EmojiParts build_emoji_parts(const Built& built, Behaviour& match) {
  EmojiParts parts;
  // The bubbles rise from each card toward the board; hidden until an emoji is sent.
  const rules::TurnLayout blue = seat_layout(Colour::Blue);
  GameObject& mine = node(*built.hud, "Player1_Emoji", blue.ring_x, blue.ring_y + 150, 120, 120);
  picture(mine, emoji_picture(0));
  mine.set_active(false);
  GameObject& theirs =
      node(*built.hud, "Player2_Emoji", kGreenBarX - 150, kGreenBarY + 116, 120, 120);
  picture(theirs, emoji_picture(0));
  theirs.set_active(false);
  parts.mine = &mine;
  parts.theirs = &theirs;

  GameObject& chat = node(*built.player_bar, "EmojiButton", kBarWidth / 2 - 50, 0, 84, 84);
  picture(chat, "Buttons/Violet");
  picture(node(chat, "Icon", 0, 0, 56, 56), "Icons/Chat");
  chat.add<Button>().bind(match, "Active_EmojiChatPanel");
  // The player's name gives the chat button the plate's end.
  if (GameObject* name = built.player_bar->find_child("UserName_Blue")) {
    name->transform().width -= kChatRoom;
    name->transform().x -= kChatRoom / 2;
  }

  const int rows = (kEmojiPictures + kPickerColumns - 1) / kPickerColumns;
  GameObject& picker =
      panel(*built.panels, "EmojoChat_Panel", "Panels/Card", kPickerColumns * kPickerCell + 60,
            static_cast<float>(rows) * kPickerCell + 160);
  picker.transform().y = -300;
  label(picker, "Title", 0, picker.transform().height / 2 - 50, 600, 80, "Send an emoji", 44);
  for (int i = 0; i < kEmojiPictures; ++i) {
    const float x =
        (static_cast<float>(i % kPickerColumns) - (kPickerColumns - 1) / 2.f) * kPickerCell;
    const float y = ((rows - 1) / 2.f - static_cast<float>(i / kPickerColumns)) * kPickerCell - 30;
    GameObject& b = node(picker, "Emoji_" + std::to_string(i), x, y, 140, 140);
    picture(b, emoji_picture(i));
    b.add<Button>().bind(match, "Set_EmojiPlyer1", i);
  }
  // The round close mark of every other panel, which the Back key uses too.
  kit::close_mark(picker, "Close", picker.transform().width, picker.transform().height,
                  {{&match, "Close_EmojiChatPanel"}});
  match_kit::put_away_under_panels(picker, *built.panels);
  parts.picker = &picker;
  return parts;
}

}  // namespace pawnrise::screens::two_colour
