// The screen "OffLine_GP": the offline match's board, pins, die, record, timer, bars and the
// in-match panels, laid out on the 1080 x 1920 canvas (origin at the centre, y up).
//
// Pictures this screen names (registered by the match screens' kit, painted by the desktop):
//   Boards/Board0 .. Boards/Board5         the board in use, drawn from rules/board_geometry.h
//   Pins/Blue  Pins/Red  Pins/Green  Pins/Yellow   the pins
//   Pins/Highlight  Pins/Badge             a pin's highlight ring and its stack badge
//   Dice/1 .. Dice/6                       the die faces (also the record's small dice)
//   Dice/Holder                            the record holder's tray
//   Dice/Timer_Blue  Dice/Timer_Red  Dice/Timer_Green  Dice/Timer_Yellow   the timer ring looks
//   Icons/Arrow  Icons/Lock  Icons/ExtraTurn  Icons/Pause  Icons/Coin  Icons/Indicator
//   Panels/Background  Panels/TopBar  Panels/Bar  Panels/Quick  Panels/Result  Panels/Pause
//   Panels/Profile  Panels/NoNetwork  Panels/Cover  Panels/Button
//   Avatars/0 .. Avatars/23                the avatar set
// Sounds: DiceRoll, PinStep, PinKill, Pin_Home, Match_Win.
//
// Roots, in draw order. "gamePanelsManager" (the in-match panels' controller) comes first so that
// its fixed step (the network watch, which sets the game-time scale to 1) runs before the match
// controller's (which sets it to 0 once the match is complete): a complete match then stands still
// under its result panel.

#include <array>
#include <string>
#include <vector>

#include "game/keys.h"
#include "game/profile.h"
#include "game/wallet.h"
#include "platform/app.h"
#include "platform/ui.h"
#include "rules/board_geometry.h"
#include "rules/draw.h"
#include "rules/game_panels_manager.h"
#include "rules/offline_match.h"
#include "rules/player_selection.h"
#include "screens/coin_flight.h"
#include "screens/friends_emoji.h"
#include "screens/match_screen_kit.h"
#include "screens/match_sounds.h"
#include "screens/seat_cards.h"

namespace pawnrise::screens {
namespace {

using namespace rules;
using namespace match_kit;

// A ranking row shows the pin of the colour written into its place, and the player's own name
// beside Blue, the seat the device's owner plays.
class RankRowLook : public Behaviour {
 public:
  void update() override {
    GameObject& row = object();
    const Text* place = row.child(1) ? row.child(1)->get<Text>() : nullptr;
    if (!place || place->text == shown_) return;
    shown_ = place->text;
    std::string pin, shape, who;
    for (Colour c : kTurnOrder)
      if (colour_text(c) == shown_) {
        pin = pin_picture(c);
        shape = pin_shape_picture(c);
        if (c == Colour::Blue) who = game::user_name(row.app());
      }
    if (GameObject* w = row.child(2))
      if (Text* t = w->get<Text>()) t->text = who;
    if (GameObject* seat = row.child(3))
      if (Image* img = seat->get<Image>()) {
        img->sprite = Image(pin).sprite;
        img->color.a = pin.empty() ? 0.f : 1.f;
        // The pin wears its colour's shape as the board's pins do.
        if (GameObject* mark = seat->find_child(kShapeMark))
          if (Image* m = mark->get<Image>()) {
            m->sprite = Image(shape).sprite;
            m->color.a = shape.empty() ? 0.f : 1.f;
          }
      }
  }

 private:
  std::string shown_;
};

constexpr float kPlaceBadge = 58;

// The badge of a finished colour's place shows only once it holds a number.
class PlaceBadge : public Behaviour {
 public:
  void update() override {
    Image* img = object().get<Image>();
    const Text* t = object().get<Text>();
    if (img && t) img->color.a = t->text.empty() ? 0.f : 1.f;
  }
};

void fit_play_area(GameObject& root) {
  Transform& t = root.transform();
  t.y = board::kPlayAreaRaise + board::kPlayAreaScale * t.y;
  t.sx *= board::kPlayAreaScale;
  t.sy *= board::kPlayAreaScale;
}

void build_offline_gp(App& app) {
  register_match_resources(app.resources(), kTurnOrder);
  register_seat_pictures(app.resources(), kTurnOrder);

  GameObject& gpm_root = app.create_root("gamePanelsManager");
  GamePanelsManager& gpm = gpm_root.add<GamePanelsManager>();
  gpm.AllAvatarPictures = game::avatar_set();

  // The player-count choice lives on the main menu; this hidden copy lets a session on this
  // screen alone choose the colours (it never starts, so it never clears them).
  GameObject& selection = app.create_root("PlayerSelection");
  selection.add<PlayerSelection>();
  selection.set_active(false);

  // --- background, top bar and player bars
  GameObject& back = app.create_root("Background");
  picture(node(back, "BackgroundImage", 0, 0, 1080, 1920), "Panels/Background");
  build_top_bar(back, gpm);

  // Each colour's card at its own corner, its picture where the colour's timer ring stands.
  GameObject& bar_root = app.create_root("PlayerBars");
  fit_play_area(bar_root);
  std::array<SeatCard, kColourCount> cards{};
  std::array<Text*, kColourCount> win_status{};
  for (Colour c : kTurnOrder) {
    const std::string colour(colour_text(c));
    const TurnLayout l = OfflineMode::layout(c);
    const bool blue = c == Colour::Blue;
    SeatCard card =
        build_seat_card(bar_root, c, l.ring_x, l.ring_y, blue ? "UserName_Blue" : colour + "Name",
                        blue ? "ProfilePic_BlueProfile" : colour + "Picture");
    if (blue) {
      gpm.ProfilePic_BlueProfile = card.picture->object();
      gpm.UserName_Blue = card.name->object();
    } else {
      // The friends sharing the device have no profile: their pin stands for them.
      card.name->text = colour;
      card.picture->sprite = Image(pin_picture(c)).sprite;
    }
    // A finished colour's place: a gold badge on the picture's inner shoulder.
    const float inward = l.ring_x < 0 ? 1.f : -1.f;
    const float outward = l.ring_y < 0 ? -1.f : 1.f;
    GameObject& badge = node(*card.frame, colour + "_WinStatus_Text", inward * kCardPicture * 0.36f,
                             outward * kCardPicture * 0.36f, kPlaceBadge, kPlaceBadge);
    picture(badge, "Pins/Badge");
    Text& place = badge.add<Text>("", kPlaceBadge * 0.62f);
    place.bold = true;
    place.wrap = false;
    badge.add<PlaceBadge>();
    win_status[static_cast<std::size_t>(index_of(c))] = &place;
    cards[static_cast<std::size_t>(index_of(c))] = card;
  }

  // --- the board: a root in the die's units, the board layer in its own units inside it
  const BoardRoots board_roots = build_board(app);
  fit_play_area(*board_roots.root);
  GameObject& layer = *board_roots.layer;
  std::array<GameObject*, kColourCount> paths{};
  for (Colour c : kTurnOrder) paths[static_cast<std::size_t>(index_of(c))] = &build_path(layer, c);
  for (Colour c : kTurnOrder) build_colour_indicator(layer, c);
  GameObject& all_locks = node(layer, "All_Locks", 0, 0);
  all_locks.set_tag("All_Locks");
  std::array<GameObject*, kColourCount> locks{};
  for (Colour c : kTurnOrder)
    locks[static_cast<std::size_t>(index_of(c))] = &build_lock(all_locks, c);
  build_areas<At_StopPosition, Offline_Dont_KillArea, Oflline_Pin_Original_PositionSize>(
      layer, kTurnOrder);

  const TurnLayout blue_turn = OfflineMode::layout(Colour::Blue);
  const DieParts die = build_die(*board_roots.root, blue_turn);

  // --- what sits around the board on the screen layer
  GameObject& hud = app.create_root("Hud");
  fit_play_area(hud);
  GameObject& arrows = node(hud, "Arrow_DiceIndicator_Holder", 0, 0);
  std::array<GameObject*, kColourCount> arrow{};
  for (Colour c : kTurnOrder)
    arrow[static_cast<std::size_t>(index_of(c))] = &build_arrow(
        arrows, c, c == Colour::Blue || c == Colour::Red, OfflineMode::layout(c).holder_y);
  const TurnMarks marks = build_turn_marks(hud, blue_turn);
  // The beat round the die while it waits for a tap, over the face.
  GameObject& halo = node(*die.die, "DieHalo", 0, 0, 1.9f, 1.9f);
  picture(halo, "Dice/Halo");
  halo.set_active(false);
  SeatCardLight& light = hud.add<SeatCardLight>();
  light.ring = marks.ring;
  light.die_halo = &halo;
  light.every_seat_plays = true;
  for (const SeatCard& card : cards) light.add(card);

  // The pins come last in the board layer, in front of the board's marks; the die's controller
  // is created after them so every pin exists when the match starts.
  std::array<std::array<GameObject*, kPinsPerColour>, kColourCount> pins{};
  for (Colour c : kTurnOrder)
    for (int i = 0; i < kPinsPerColour; ++i)
      pins[static_cast<std::size_t>(index_of(c))][static_cast<std::size_t>(i)] = &build_pin<Pin>(
          layer, c, i, *paths[static_cast<std::size_t>(index_of(c))], *die.die, *marks.extra_turn);
  Dice2D_Rotation& match = die.die->add<Dice2D_Rotation>();
  // Only reads the match: whoever is to move rolls on this device.
  light.die_is_yours = [] {
    return Dice2D_Rotation::Diceclick && !Dice2D_Rotation::GameWin && !GamePanelsManager::pauseBool;
  };
  light.remaining = [] { return static_cast<float>(Dice2D_Rotation::RemainingTime); };
  MatchSounds& sounds = hud.add<MatchSounds>();
  for (std::size_t c = 0; c < pins.size(); ++c)
    for (GameObject* p : pins[c]) sounds.watch_pin(static_cast<int>(c), *p);

  // --- panels over the board
  GameObject& panels = app.create_root("Panels");
  // Every complete offline match pays the same.
  const std::string prize = "+" + game::coins_text(game::kOffline.prize);
  auto result_buttons = [&](GameObject& p) {
    button(p, "Home", -220, -500, 360, 130, "Home", gpm, "GoToMainMenu", {}, kit::kHomeFace);
    button(p, "PlayAgain", 220, -500, 360, 130, "Play Again", gpm, "offline_restart_btn", {},
           kit::kForwardFace);
    hold_back_key(p);
  };
  // The ranking panels: four colours rank three places, three colours two.
  auto winners = [&](const std::string& name, const std::string& place_name, int places,
                     std::vector<ObjRef>& shown) -> GameObject& {
    GameObject& p = panel(panels, name, "Panels/Result");
    kit::label(p, "Title", 0, kResultTitleY, 800, 120, "Game Complete", 72, kit::colour::white,
               true);
    for (int i = 0; i < places; ++i) {
      GameObject& row = node(p, "Place" + std::to_string(i + 1), 0, 330.f - 170.f * i, 800, 140);
      kit::label(row, "Number", -300, 0, 120, 110, std::to_string(i + 1), 64, kit::colour::gold,
                 true);
      kit::label(row, place_name, 20, 14, 480, 80, "", 56, kit::colour::white, true);
      kit::one_line(kit::label(row, "Who", 20, -46, 480, 50, "", 34, kit::colour::soft),
                    kit::kLeastText / 34);
      GameObject& seat = node(row, "Seat", 300, 0, 100, 100);
      picture(seat, "").color.a = 0;
      if (colour_shapes_on(app))
        picture(node(seat, std::string(kShapeMark), 0, 0, 100, 100), "").color.a = 0;
      row.add<RankRowLook>();
      shown.push_back(*row.child(1));
    }
    build_prize_row(p, 330.f - 170.f * static_cast<float>(places) - 40.f, prize);
    result_buttons(p);
    return p;
  };
  match.WinnerPanel = winners("WinnerPanel", "Winners_Position", 3, match.Winners_Position);
  match.WinnerPanel_3p =
      winners("WinnerPanel_3p", "Winners_Position_3p", 2, match.Winners_Position_3p);
  std::array<GameObject*, kColourCount> victory{};
  for (Colour c : kTurnOrder) {
    GameObject& p =
        panel(panels, std::string(colour_text(c)) + "_PlayerVictoryPanel", "Panels/Result");
    kit::label(p, "Title", 0, kResultTitleY, 800, 120, std::string(colour_text(c)) + " Wins!", 76,
               kit::colour::white, true);
    // The winning seat as its card shows it: the player's picture and name for Blue.
    build_result_seat(p, cards[static_cast<std::size_t>(index_of(c))], c, 0, 200, true);
    build_prize_row(p, -160, prize);
    victory[static_cast<std::size_t>(index_of(c))] = &p;
    result_buttons(p);
  }
  // Whoever wins a match of the device's players, the result is greeted with the fanfare.
  sounds.greet(*match.WinnerPanel, kWinClip);
  sounds.greet(*match.WinnerPanel_3p, kWinClip);
  for (GameObject* p : victory) sounds.greet(*p, kWinClip);
  build_draw_panel(panels, gpm, "GoToMainMenu", "offline_restart_btn");
  bind_forced_die(build_match_panels(app, panels, gpm, "GoToMainMenu"), match);
  // The prize flies from the result's coin, a draw's refund from its line.
  CoinFlight& coins = build_coin_flight(app, gpm);
  std::vector<GameObject*> results = {&*match.WinnerPanel, &*match.WinnerPanel_3p};
  results.insert(results.end(), victory.begin(), victory.end());
  for (GameObject* p : results)
    if (GameObject* coin = p->find_child("CoinIcon")) coins.pays_from(*p, *coin);
  // A friendly match pays nothing, so its results show no prize; the room's host starts its
  // next game, so Home is the way on.
  if (Dice2D_Rotation::seat_gate && Dice2D_Rotation::seat_gate.get()->friendly())
    for (GameObject* p : results)
      for (const char* part : {"Prize", "PlayAgain"})
        if (GameObject* o = p->find_child(part)) o->set_active(false);
  if (GameObject* draw = panels.find_child(kDrawPanel))
    coins.pays_from(*draw, *draw->find_child(kDrawRefundLine));

  // --- the controllers' links
  gpm.Arrow_DiceIndicator_Holder = arrows;
  gpm.Dice = *die.die;
  gpm.BlueBar = *cards[0].bar;
  gpm.RedBar = *cards[1].bar;
  gpm.GreenBar = *cards[2].bar;
  gpm.YellowBar = *cards[3].bar;

  std::array<ObjRef*, kColourCount* kPinsPerColour> pin_links = {
      &match.BluePin_1,   &match.BluePin_2,   &match.BluePin_3,   &match.BluePin_4,
      &match.RedPin_1,    &match.RedPin_2,    &match.RedPin_3,    &match.RedPin_4,
      &match.GreenPin_1,  &match.GreenPin_2,  &match.GreenPin_3,  &match.GreenPin_4,
      &match.YellowPin_1, &match.YellowPin_2, &match.YellowPin_3, &match.YellowPin_4};
  for (int c = 0; c < kColourCount; ++c)
    for (int i = 0; i < kPinsPerColour; ++i)
      *pin_links[static_cast<std::size_t>(c * kPinsPerColour + i)] =
          *pins[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)];
  link_die(match, die, marks, gpm_root);
  match.Blue_ArrowDice_Image = *arrow[0];
  match.Red_ArrowDice_Image = *arrow[1];
  match.Green_ArrowDice_Image = *arrow[2];
  match.Yellow_ArrowDice_Image = *arrow[3];
  match.blue = timer_picture(Colour::Blue);
  match.red = timer_picture(Colour::Red);
  match.green = timer_picture(Colour::Green);
  match.yellow = timer_picture(Colour::Yellow);
  match.Blue_PlayerVictoryPanel = *victory[0];
  match.Red_PlayerVictoryPanel = *victory[1];
  match.Green_PlayerVictoryPanel = *victory[2];
  match.Yellow_PlayerVictoryPanel = *victory[3];
  match.Blue_Lock_Image = *locks[0];
  match.Red_Lock_Image = *locks[1];
  match.Green_Lock_Image = *locks[2];
  match.Yellow_Lock_Image = *locks[3];
  match.Blue_WinStatus_Text = win_status[0]->object();
  match.Red_WinStatus_Text = win_status[1]->object();
  match.Green_WinStatus_Text = win_status[2]->object();
  match.Yellow_WinStatus_Text = win_status[3]->object();
  build_friends_emoji(app);
}

const ScreenRegistrar offline_gp_registrar("OffLine_GP", build_offline_gp);

}  // namespace
}  // namespace pawnrise::screens
