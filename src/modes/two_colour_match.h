#pragma once

// The two-colour match in which the player plays Blue and the device plays Green: what the
// versus-computer and the one-versus-one controllers share on top of the match rules of every
// mode. It adds the match start, the per-frame move timer with the device's think time, the
// two-colour turn change with its die cover, and the result given once with its coins and
// statistics. A mode's controller is
// `class Computer_Dice : public TwoColourDice<Computer_Dice, ComputerMode>` and supplies only:
//
//   float& think_mark();          the timer reading below which the device acts
//   modes::Strategy strategy();   how the device picks among its offered pins
//
// and may replace `float next_think_mark()`, the mark drawn at each reset of the timer on the
// device's turn (1.5 s of think time unless the mode says otherwise).
//
// and its traits add, beside those of rules/match_mode.h:
//
//   static constexpr ResultTerms kResult;   prize, toasts, events and banners of the result

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/counters.h"
#include "game/keys.h"
#include "game/wallet.h"
#include "modes/computer_choice.h"
#include "modes/seat_view.h"
#include "platform/analytics.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/error.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "rules/draw.h"
#include "rules/game_panels_manager.h"
#include "rules/match_dice.h"
#include "rules/match_pin.h"
#include "rules/match_resume.h"
#include "services/ad_layer.h"

namespace pawnrise::modes {

using rules::Colour;

// The device starts to act once the timer has run this far below its full 20 s: 1.5 s of think
// time after every reset.
inline constexpr float kThinkMark = 18.5f;

// A result as one mode words and pays it.
struct ResultTerms {
  game::MatchMoney money;  // a win adds the prize to "Coins"
  bool loss_names_fee;     // a loss reminds the player of the fee taken at entry
  const char* win_event;   // analytics
  const char* lose_event;
  const char* win_caption;  // the cover's result caption; null leaves it
  const char* lose_caption;
  bool banners_after;                // a win asks for an adaptive banner, a loss for a banner
  const char* draw_event = nullptr;  // analytics of a match no pin can finish (rules/draw.h)
};

inline constexpr const char* kBottom = "BOTTOM";

template <class Self, class Mode>
class TwoColourDice : public rules::MatchDice<Self, Mode> {
 public:
  using Base = rules::MatchDice<Self, Mode>;
  using PinClass = typename Mode::PinClass;

  ObjRef Dont_Click_DicePanel;
  ObjRef VictoryPanel, DefeatPanel;
  ObjRef RedBar, YellowBar;

  static constexpr std::array<Colour, 2> kSeats = {Colour::Blue, Colour::Green};

  // The fields and operations both two-colour controllers show; each adds its own after these.
  static void describe_two_colour(Describer<Self>& d) {
    Base::describe_common_fields(d, kSeats);
    d.field("Dont_Click_DicePanel", &TwoColourDice::Dont_Click_DicePanel)
        .field("VictoryPanel", &TwoColourDice::VictoryPanel)
        .field("DefeatPanel", &TwoColourDice::DefeatPanel)
        .field("RedBar", &TwoColourDice::RedBar)
        .field("YellowBar", &TwoColourDice::YellowBar);
    Base::describe_common_ops(d);
    // A mode with its own result describes its own under the same name.
    d.op("Check_For_Winning", &Self::Check_For_Winning);
  }

  // --- this mode's part of the match start: both colours locked out of their home columns
  // until their first capture, the bars of the colours that do not play hidden
  void prepare_seats() override {
    for (Colour c : kSeats) this->app().prefs().set_int(rules::killer_key<Mode>(c), 0);
    for (const ObjRef& bar : {RedBar, YellowBar})
      if (bar) bar->set_active(false);
  }

  // --- the move timer, every frame of running game time
  void update() override {
    // A frame that continues a kept match starts the timer afresh on the next.
    if (this->watch_snapshot()) return;
    App& a = this->app();
    if (a.time().scale != 1.0f) return;
    a.audio().pause_all(Base::GameWin);
    const bool blue = to_move(Colour::Blue);
    // Exactly full: the first frame after a reset, when the ring moves to the mover's corner.
    if (Base::RemainingTime == rules::kMoveTime) {
      this->place_ring(blue ? Colour::Blue : Colour::Green);
      if (!blue) self().think_mark() = self().next_think_mark();
    }
    if (!rules::GamePanelsManager::pauseBool) Base::RemainingTime -= a.time().delta();
    this->show_timer_fill();
    if (blue) {
      if (Base::RemainingTime < 0) act_for_the_player();
    } else if (to_move(Colour::Green) && self().think_mark() > Base::RemainingTime) {
      act_for_the_device();
    }
  }

  // The die answers the player's finger only on Blue's turn.
  bool may_roll_now() override { return to_move(Colour::Blue); }

  // The think mark drawn at every reset of the timer on the device's turn.
  float next_think_mark() { return kThinkMark; }

  // The device's roll: as a tap, but the move timer runs on, so the think time keeps counting.
  void device_roll() {
    if (!Base::Diceclick || self().match_complete()) return;
    this->set_spinning(true);
    rules::play_effect(this->app(), this->Audiosound, this->DiceClip);
    this->start_sequence(this->Rolling());
  }

  // --- what the shared turn change asks of a mode
  rules::Seating seating() const override { return rules::Seating::Two; }
  std::array<bool, rules::kColourCount> finished_flags() const override { return {}; }
  void give_turn_to(Colour to) override { this->switch_to(to); }
  // The device's die must not answer the player's finger.
  void on_turn_given(Colour to) override {
    if (Dont_Click_DicePanel) Dont_Click_DicePanel->set_active(to == Colour::Green);
  }

  // --- the result, once per match
  void Check_For_Winning() {
    if (Base::GameWin) return;
    if (finished(Colour::Blue))
      give_result(true);
    else if (finished(Colour::Green))
      give_result(false);
  }

  // Whatever the result, the match closes the same way: banners go, the result's interstitial is
  // asked for, and nothing more is played.
  void close_the_match(App& a) {
    // Before any coins or counts: a match kept now would pay again when continued.
    rules::forget_match_snapshot(a);
    ads::destroy_all_banners(a);
    if (this->gamePanelsManager)
      if (auto* gpm = this->gamePanelsManager->template get<rules::GamePanelsManager>())
        gpm->ShowInterstitial_WinLoss();
    Base::GameWin = true;
  }

  // No pin can ever move again: a draw. The fee comes back and the match counts as played only.
  void end_in_draw() {
    App& a = this->app();
    PrefStore& prefs = a.prefs();
    constexpr ResultTerms terms = Mode::kResult;
    close_the_match(a);
    rules::show_draw_panel(a, terms.money.fee);
    set_caption(rules::kDrawCaption);
    game::count_up(prefs, keys::TotalGames);
    game::credit(a, terms.money.fee);
    a.device().toast(rules::draw_refund_toast(terms.money.fee));
    if (terms.draw_event) a.analytics().log_event(terms.draw_event);
  }

  // Green's offered pins, pin 1 to 4: the order of both the pass and the fallback.
  std::vector<PinClass*> offered_green_pins() const {
    std::vector<PinClass*> out;
    for (int i = 0; i < rules::kPinsPerColour; ++i)
      if (PinClass* p = this->pin(Colour::Green, i); p && p->highlighted()) out.push_back(p);
    return out;
  }

 protected:
  Self& self() { return static_cast<Self&>(*this); }

  bool to_move(Colour c) const { return this->CurrentColor == rules::colour_text(c); }

  bool arrow_shown(Colour c) const {
    GameObject* a = this->arrow(c);
    return a && a->active_in_hierarchy();
  }

  bool any_highlight_shown() const {
    return !this->app().find_all_with_tag(rules::kBlinkerTag).empty();
  }

  void act_for_the_player() {
    if (!any_highlight_shown()) {
      if (arrow_shown(Colour::Blue)) this->on_tap();
      return;
    }
    this->act_for_the_player(Mode::kRandomTimeoutPick);
  }
  using Base::act_for_the_player;

  void act_for_the_device() {
    if (!any_highlight_shown()) {
      if (arrow_shown(Colour::Green)) device_roll();
      return;
    }
    const std::vector<PinClass*> offered = offered_green_pins();
    if (offered.empty()) return;
    std::vector<int> numbers;
    for (int i = 0; i < rules::kPinsPerColour; ++i)
      if (std::ranges::find(offered, this->pin(Colour::Green, i)) != offered.end())
        numbers.push_back(i);
    const PrefStore& prefs = this->app().prefs();
    const std::array<SeatView, 2> seats = {seat_view<Mode>(*this, prefs, Colour::Blue),
                                           seat_view<Mode>(*this, prefs, Colour::Green)};
    MatchView view{seats, Colour::Green, numbers, Base::DiceCurrentValue};
    view.later = later_values(this->record());
    view.extra_turn = this->ExtraTurn;
    const int pick = choose_pin(self().strategy(), view, this->app().random());
    check(pick >= 0 && pick < static_cast<int>(offered.size()), [pick] {
      return "the device chose pin " + std::to_string(pick) + ", which is not offered";
    });
    offered[static_cast<std::size_t>(pick)]->PinClick();
  }

  bool finished(Colour c) const {
    std::array<int, rules::kPinsPerColour> finals{};
    for (int i = 0; i < rules::kPinsPerColour; ++i)
      if (const PinClass* p = this->pin(c, i))
        finals[static_cast<std::size_t>(i)] = p->PinFinalValue;
    // Every two-colour match needs all four pins home.
    return rules::colour_finished(rules::Rule::Master, finals);
  }

  void give_result(bool won) {
    App& a = this->app();
    PrefStore& prefs = a.prefs();
    constexpr ResultTerms terms = Mode::kResult;
    close_the_match(a);
    if (const ObjRef& panel = won ? VictoryPanel : DefeatPanel) panel->set_active(true);
    if (const char* caption = won ? terms.win_caption : terms.lose_caption) set_caption(caption);
    game::count_up(prefs, keys::TotalGames);
    if (won) {
      game::count_up(prefs, keys::WinGames);
      game::credit(a, terms.money.prize);
      a.device().toast(game::coins_added_text(terms.money.prize));
    } else {
      game::count_up(prefs, keys::LoseGames);
      if (terms.loss_names_fee) a.device().toast(game::coins_deducted_text(terms.money.fee));
    }
    if (terms.banners_after) {
      if (won)
        ads::adaptive(a, kBottom);
      else
        ads::banner(a, kBottom);
    }
    a.analytics().log_event(won ? terms.win_event : terms.lose_event);
  }

  void set_caption(const std::string& caption) { rules::set_result_caption(this->app(), caption); }
};

// The pin of a two-colour mode: the shared pin, which takes its yard spot from where the screen
// put it and starts every match in its yard.
template <class Self, class Mode>
class TwoColourPin : public rules::MatchPin<Self, Mode> {
 public:
  void on_start() override {
    rules::MatchPin<Self, Mode>::on_start();
    const Transform& t = this->object().transform();
    this->HomePositionSaver = {t.x, t.y, t.z};
    this->PinAtHome = true;
    this->PinCurrentValue = this->PinFinalValue = rules::kEntryIndex;
    this->PinIsMoving = false;
  }
};

}  // namespace pawnrise::modes
