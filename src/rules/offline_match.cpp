/*
 * Runs what the shared dice and pin code leave to this mode: the opening, the move timer, the
 * ranking, the prize or draw, and the saved ranks. prepare_seats sets the starting state,
 * fixed_update then counts the move time down and plays for an idle player, and Check_For_Winning
 * ranks a colour or ends the match. GameWin joins them: once set, it stops a second prize and
 * freezes game time. A seat gate, when present, is asked about taps, rolls and timer moves, and is
 * told of moves and turns. Four seats rank in one total and list, three seats in the _3p pair.
 */
#include "rules/offline_match.h"

#include "game/keys.h"
#include "game/wallet.h"
#include "platform/analytics.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "rules/draw.h"
#include "rules/game_panels_manager.h"
#include "rules/match_resume.h"
#include "rules/player_selection.h"
#include "services/ad_layer.h"

namespace pawnrise::rules {

void Dice2D_Rotation::describe(Describer<Dice2D_Rotation>& d) {
  using D = Dice2D_Rotation;
  describe_common_fields(d, kTurnOrder);
  d.field("Blue_PlayerVictoryPanel", &D::Blue_PlayerVictoryPanel)
      .field("Red_PlayerVictoryPanel", &D::Red_PlayerVictoryPanel)
      .field("Green_PlayerVictoryPanel", &D::Green_PlayerVictoryPanel)
      .field("Yellow_PlayerVictoryPanel", &D::Yellow_PlayerVictoryPanel)
      .field("BluePlayer_Win", &D::BluePlayer_Win)
      .field("RedPlayer_Win", &D::RedPlayer_Win)
      .field("GreenPlayer_Win", &D::GreenPlayer_Win)
      .field("YellowPlayer_Win", &D::YellowPlayer_Win)
      .field("TotalPlayerwin", &D::TotalPlayerwin)
      .field("Blue_WinStatus_Text", &D::Blue_WinStatus_Text)
      .field("Red_WinStatus_Text", &D::Red_WinStatus_Text)
      .field("Green_WinStatus_Text", &D::Green_WinStatus_Text)
      .field("Yellow_WinStatus_Text", &D::Yellow_WinStatus_Text)
      .field("ArrayForWinners", &D::ArrayForWinners)
      .field("WinnerPanel", &D::WinnerPanel)
      .field("Winners_Position", &D::Winners_Position)
      .field("TotalPlayerwin_3p", &D::TotalPlayerwin_3p)
      .field("ArrayForWinners_3p", &D::ArrayForWinners_3p)
      .field("WinnerPanel_3p", &D::WinnerPanel_3p)
      .field("Winners_Position_3p", &D::Winners_Position_3p);
  describe_common_ops(d);
  d.op("Check_For_Winning", &D::Check_For_Winning)
      .op("Blue_to_Red_ColorSwitch", &D::Blue_to_Red_ColorSwitch)
      .op("Red_to_Green_ColorSwitch", &D::Red_to_Green_ColorSwitch)
      .op("Green_to_Yellow_ColorSwitch", &D::Green_to_Yellow_ColorSwitch)
      .op("Yellow_to_Blue_ColorSwitch", &D::Yellow_to_Blue_ColorSwitch)
      .op("Blue_to_Green_ColorSwitch", &D::Blue_to_Green_ColorSwitch)
      .op("Green_to_Blue_ColorSwitch", &D::Green_to_Blue_ColorSwitch)
      .op("Blue_ArrowIndicator_On_Only", &D::Blue_ArrowIndicator_On_Only)
      .op("Red_ArrowIndicator_On_Only", &D::Red_ArrowIndicator_On_Only)
      .op("Green_ArrowIndicator_On_Only", &D::Green_ArrowIndicator_On_Only)
      .op("Yellow_ArrowIndicator_On_Only", &D::Yellow_ArrowIndicator_On_Only)
      .op("Blue_Sibling_OnTopLayerShow", &D::Blue_Sibling_OnTopLayerShow)
      .op("Red_Sibling_OnTopLayerShow", &D::Red_Sibling_OnTopLayerShow)
      .op("Green_Sibling_OnTopLayerShow", &D::Green_Sibling_OnTopLayerShow)
      .op("Yellow_Sibling_OnTopLayerShow", &D::Yellow_Sibling_OnTopLayerShow);
}

// The gate is put the question only while its acting count is zero; otherwise the tap goes
// straight on to PinClick. A pin whose colour cannot be read is not held back here either.
void Pin::on_tap() {
  SeatGate* gate = Dice2D_Rotation::seat_gate;
  if (gate && gate->acting == 0)
    if (const std::optional<Colour> c = colour(); c && !gate->finger_moves(*c, number())) return;
  PinClick();
}

// The gate must hear of the move first, because the shared PinClick turns the highlights off and
// changes the pin's values. The conditions match that method's own early returns, so a tap it
// would ignore is not reported as a move.
void Pin::PinClick() {
  if (SeatGate* gate = Dice2D_Rotation::seat_gate)
    if (const std::optional<Colour> c = colour(); c && highlighted() && !dice().match_complete())
      gate->moved(*c, number());
  MatchPin::PinClick();
}

// Finds the pin by comparing addresses with the match's own list: the pin held at index 2 answers
// 3.
int Pin::number() {
  if (const std::optional<Colour> c = colour())
    for (int i = 0; i < kPinsPerColour; ++i)
      if (dice().pin(*c, i) == this) return i + 1;
  return 0;
}

// Without a gate every roll is allowed. With one, a CurrentColor text that names no colour refuses
// the roll.
bool Dice2D_Rotation::may_roll_now() {
  SeatGate* gate = seat_gate;
  if (!gate) return true;
  const std::optional<Colour> c = colour_from_text(CurrentColor);
  return c && gate->may_roll(*c);
}

void Dice2D_Rotation::on_turn_given(Colour to) {
  if (SeatGate* gate = seat_gate) gate->turn_given(to);
}

Seating Dice2D_Rotation::seating() const {
  return PlayerSelection::seating();
}

// The colour before the receiver depends on the seating: Green follows Blue with two seats but Red
// with more, and Blue follows Yellow with four seats but Green with fewer. Ops with the same
// receiver call the same switch_to, so the choice decides which named op runs and not who gets the
// turn.
void Dice2D_Rotation::give_turn_to(Colour to) {
  const bool two = seating() == Seating::Two;
  switch (to) {
    case Colour::Red:
      Blue_to_Red_ColorSwitch();
      break;
    case Colour::Green:
      two ? Blue_to_Green_ColorSwitch() : Red_to_Green_ColorSwitch();
      break;
    case Colour::Yellow:
      Green_to_Yellow_ColorSwitch();
      break;
    case Colour::Blue:
      seating() == Seating::Four ? Yellow_to_Blue_ColorSwitch() : Green_to_Blue_ColorSwitch();
      break;
  }
}

// Must run before restore_mode, since it clears the totals and win flags that the restored ranks
// build on. The killer flags live in the preferences and outlast a match, so each of the three
// named rules writes all four again.
void Dice2D_Rotation::prepare_seats() {
  App& a = app();
  PrefStore& prefs = a.prefs();
  TotalPlayerwin = TotalPlayerwin_3p = 0;
  BluePlayer_Win = RedPlayer_Win = GreenPlayer_Win = YellowPlayer_Win = false;

  switch (rule_from_text(prefs.get_text(keys::Rule))) {
    case Rule::Classic:
      // A flag of 1 opens a colour's home column, so here nobody needs a capture first; the other
      // two named rules start at 0.
      for (Colour c : kTurnOrder) prefs.set_int(killer_key<OfflineMode>(c), 1);
      if (GameObject* locks = a.find_with_tag("All_Locks")) locks->set_active(false);
      break;
    case Rule::Master:
      for (Colour c : kTurnOrder) prefs.set_int(killer_key<OfflineMode>(c), 0);
      break;
    case Rule::Quick:
      for (Colour c : kTurnOrder) {
        prefs.set_int(killer_key<OfflineMode>(c), 0);
        if (Pin* p = pin(c, 0)) {
          p->PinAtHome = false;
          // The values come before BigInSize, which places the pin on the waypoint PinCurrentValue
          // names. Both are equal because no walk is pending.
          p->PinCurrentValue = p->PinFinalValue = kEntryIndex;
          p->BigInSize();
        }
      }
      break;
    case Rule::Other:
      break;
  }

  // Hiding comes after the rule's opening, so a first pin that Quick put on the board for an
  // unused colour disappears here too.
  const Seating s = seating();
  for (int i = 0; i < kPinsPerColour; ++i) {
    if (s == Seating::Three || s == Seating::Two)
      if (GameObject* o = pin_object(Colour::Yellow, i)) o->set_active(false);
    if (s == Seating::Two)
      if (GameObject* o = pin_object(Colour::Red, i)) o->set_active(false);
  }
  // A yard nobody plays keeps no lock either.
  if (s == Seating::Three || s == Seating::Two)
    if (Yellow_Lock_Image) Yellow_Lock_Image->set_active(false);
  if (s == Seating::Two)
    if (Red_Lock_Image) Red_Lock_Image->set_active(false);
}

void Dice2D_Rotation::fixed_update() {
  // Fixed steps may come before the match has started; the timer only runs in a match.
  if (!started()) return;
  App& a = app();
  // Once a complete match has set the scale to 0, later steps stop here until something sets it
  // back to 1.
  if (a.time().scale != 1.0f) return;
  // This step comes after the in-match panels' network watch, so a complete match stands still.
  a.set_time_scale(GameWin ? 0.0f : 1.0f);
  if (!GamePanelsManager::pauseBool) RemainingTime -= a.time().delta();
  show_timer_fill();
  if (RemainingTime < 0) {
    // When the gate refuses, RemainingTime stays below zero, so the gate is asked again on the
    // next step. Without a gate the timer acts even if the colour text cannot be read.
    SeatGate* gate = seat_gate;
    const std::optional<Colour> c = colour_from_text(CurrentColor);
    if (gate && (!c || !gate->timer_acts(*c))) return;
    // Lives to the end of this block, so it covers the whole of act_for_the_player, including a
    // pin move made there.
    GateActing timer(gate);
    act_for_the_player(OfflineMode::kRandomTimeoutPick);
  }
}

// Yellow leaves the switch and is returned at the end, so every path gives back a real flag to
// write to.
bool& Dice2D_Rotation::win_flag(Colour c) {
  switch (c) {
    case Colour::Blue:
      return BluePlayer_Win;
    case Colour::Red:
      return RedPlayer_Win;
    case Colour::Green:
      return GreenPlayer_Win;
    case Colour::Yellow:
      break;
  }
  return YellowPlayer_Win;
}

const ObjRef& Dice2D_Rotation::win_status_text(Colour c) const {
  switch (c) {
    case Colour::Blue:
      return Blue_WinStatus_Text;
    case Colour::Red:
      return Red_WinStatus_Text;
    case Colour::Green:
      return Green_WinStatus_Text;
    case Colour::Yellow:
      break;
  }
  return Yellow_WinStatus_Text;
}

// Gives the colour the next place. With one colour already ranked, total goes from 1 to 2, the
// text shows "2" and the name goes into order[1]. A total beyond the list still counts but stores
// no name.
void Dice2D_Rotation::rank(Colour c, int& total, std::vector<std::string>& order) {
  win_flag(c) = true;
  ++total;
  if (const ObjRef& t = win_status_text(c))
    if (Text* text = t->get<Text>()) text->text = std::to_string(total);
  if (total >= 1 && total <= static_cast<int>(order.size()))
    order[static_cast<std::size_t>(total - 1)] = std::string(colour_text(c));
  // The pin's finish grants an extra turn before it asks for the result; a colour that has just
  // been ranked has no use for it.
  ExtraTurn = false;
}

// Shows the end of the match but neither sets GameWin nor moves coins, which is left to the
// callers. An empty panel is allowed, as a draw uses it.
void Dice2D_Rotation::complete_match(const ObjRef& panel, const std::string& caption) {
  App& a = app();
  ads::destroy_all_banners(a);
  if (gamePanelsManager)
    if (auto* gpm = gamePanelsManager->get<GamePanelsManager>()) gpm->ShowInterstitial_WinLoss();
  if (panel) panel->set_active(true);
  set_result_caption(a, caption);
}

void Dice2D_Rotation::capture_mode(MatchSnapshot& s) const {
  // The rule as the match plays it: a text that names none of the three plays under none.
  const std::string rule = app().prefs().get_text(keys::Rule);
  if (rule_from_text(rule) != Rule::Other) s.rule = rule;
  s.fee_paid = static_cast<int>(game::kOffline.fee);
  const bool four = seating() == Seating::Four;
  const int total = four ? TotalPlayerwin : TotalPlayerwin_3p;
  const std::vector<std::string>& order = four ? ArrayForWinners : ArrayForWinners_3p;
  // Stops at total because places not yet taken hold no colour name. With two seats nobody is
  // ranked, so nothing is added.
  for (int i = 0; i < total && i < static_cast<int>(order.size()); ++i)
    if (std::optional<Colour> c = colour_from_text(order[static_cast<std::size_t>(i)]))
      s.finish_order.push_back(*c);
}

// Replays the ranking in its saved order: Green then Blue gives Green place 1 and Blue place 2.
// Each rank also clears ExtraTurn, so an extra turn set before this would be lost.
void Dice2D_Rotation::restore_mode(const MatchSnapshot& s) {
  const bool four = seating() == Seating::Four;
  int& total = four ? TotalPlayerwin : TotalPlayerwin_3p;
  std::vector<std::string>& order = four ? ArrayForWinners : ArrayForWinners_3p;
  for (Colour c : s.finish_order) rank(c, total, order);
}

void Dice2D_Rotation::end_in_draw() {
  App& a = app();
  // Before the fee comes back: a match kept now would pay again when continued.
  forget_match_snapshot(a);
  // From here Check_For_Winning returns at once, so a draw cannot also pay a prize.
  GameWin = true;
  complete_match(ObjRef{}, kDrawCaption);
  // A friendly match took no fee, so none comes back.
  if (seat_gate && seat_gate.get()->friendly()) return;
  show_draw_panel(a, game::kOffline.fee);
  game::credit(a, game::kOffline.fee);
  a.device().toast(draw_refund_toast(game::kOffline.fee));
  a.analytics().log_event("A_Offline_Draw");
}

void Dice2D_Rotation::Check_For_Winning() {
  // A complete match gives no second result and pays once.
  if (GameWin) return;
  App& a = app();
  const Rule rule = rule_from_text(a.prefs().get_text(keys::Rule));
  // Reads PinFinalValue, the square a pin is heading for. A pin the match does not hold counts as
  // 0.
  auto finished = [&](Colour c) {
    std::array<int, kPinsPerColour> finals{};
    for (int i = 0; i < kPinsPerColour; ++i)
      if (Pin* p = pin(c, i)) finals[static_cast<std::size_t>(i)] = p->PinFinalValue;
    return colour_finished(rule, finals);
  };
  auto pay = [&] {
    // Before the prize: a match kept now would pay again when continued.
    forget_match_snapshot(a);
    // Set before the friendly check, so a friendly match ends as well, just without coins.
    GameWin = true;
    if (seat_gate && seat_gate.get()->friendly()) return;
    game::credit(a, game::kOffline.prize);
    a.device().toast(game::coins_added_text(game::kOffline.prize));
  };

  const Seating s = seating();
  if (s == Seating::Two) {
    // Two seats use no ranks: the first finished colour ends the match. pay sets GameWin, and
    // testing it on each pass keeps the second colour from being paid too.
    for (Colour c : {Colour::Blue, Colour::Green}) {
      if (GameWin || !finished(c)) continue;
      const bool quick = rule == Rule::Quick;
      const std::string caption =
          quick ? std::string(colour_text(c)) + " player win" : std::string("Game Complete");
      complete_match(c == Colour::Blue ? Blue_PlayerVictoryPanel : Green_PlayerVictoryPanel,
                     caption);
      pay();
      if (quick) a.analytics().log_event("A_Offfline_Winning_2Player");
    }
    return;
  }
  if (s != Seating::Four && s != Seating::Three) return;

  const bool four = s == Seating::Four;
  // This is not the turn order. It matters when two unranked colours have finished by the same
  // call: the earlier one here takes the better place.
  const std::vector<Colour> order =
      four ? std::vector<Colour>{Colour::Blue, Colour::Green, Colour::Red, Colour::Yellow}
           : std::vector<Colour>{Colour::Blue, Colour::Green, Colour::Red};
  int& total = four ? TotalPlayerwin : TotalPlayerwin_3p;
  std::vector<std::string>& winners = four ? ArrayForWinners : ArrayForWinners_3p;
  // The match ends when one colour is left unfinished, so four seats fill three places and three
  // seats fill two.
  const int places = four ? 3 : 2;
  for (Colour c : order) {
    if (win_flag(c) || !finished(c)) continue;
    rank(c, total, winners);
    if (total == places) {
      complete_match(four ? WinnerPanel : WinnerPanel_3p, "Game Complete");
      const std::vector<ObjRef>& shown = four ? Winners_Position : Winners_Position_3p;
      for (int i = 0; i < places && i < static_cast<int>(shown.size()); ++i)
        if (const ObjRef& t = shown[static_cast<std::size_t>(i)])
          if (Text* text = t->get<Text>()) text->text = winners[static_cast<std::size_t>(i)];
      pay();
      if (four)
        a.analytics().log_event("A_Offfline_Winning_4Player");
      else if (rule == Rule::Quick)
        a.analytics().log_event("A_Offfline_Winning_3Player");
    }
    // One colour is ranked per call, and the return leaves any other for the next call. The move
    // time starts afresh for whoever plays on.
    RemainingTime = kMoveTime;
    if (timerImage) timerImage->set_active(true);
    return;
  }
}

}  // namespace pawnrise::rules
