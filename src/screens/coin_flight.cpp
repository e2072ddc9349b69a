#include "screens/coin_flight.h"

#include <algorithm>
#include <cmath>

#include "game/keys.h"
#include "game/volume.h"
#include "game/wallet.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/ui.h"
#include "rules/game_panels_manager.h"
#include "screens/match_screen_kit.h"
#include "services/ads_manager.h"

namespace pawnrise::screens {

namespace {

// Eases in and out with zero slope at both ends: 0.25 gives about 0.16, 0.5 gives 0.5 and 1 gives
// 1.
double smooth(double p) {
  return p * p * (3 - 2 * p);
}

void show(GameObject* o, bool shown) {
  if (o && o->active_self() != shown) o->set_active(shown);
}

}  // namespace

void CoinFlight::pays_from(GameObject& panel, GameObject& source) {
  payers_.push_back({panel.handle(), source.handle(), {}, {}});
}

void CoinFlight::pays_from(GameObject& panel, GameObject& source, GameObject& coin,
                           GameObject& amount) {
  payers_.push_back({panel.handle(), source.handle(), coin.handle(), amount.handle()});
}

void CoinFlight::waits_for(GameObject& cover) {
  covers_.push_back(cover.handle());
}

// With several panels showing, the one registered first wins.
const CoinFlight::Payer* CoinFlight::showing() const {
  for (const Payer& p : payers_)
    if (p.panel && p.panel->active_in_hierarchy()) return &p;
  return nullptr;
}

bool CoinFlight::covered() const {
  for (const Handle& c : covers_)
    if (c && c->active_in_hierarchy()) return true;
  const AdsManager2022* ads = AdsManager2022::instance();
  return ads && (ads->interstitial_showing() || ads->rewarded_showing());
}

void CoinFlight::update() {
  const float balance = game::balance(app());
  const Payer* payer = showing();
  if (!payer) {
    // Nothing pays now: the next payment counts from here.
    base_ = balance;
    flight_start_ = -1;
    show(badge, false);
    uncover_amount();
    for (GameObject* c : coins) show(c, false);
    return;
  }
  // A spend counts down at once; each payment flies once, and a flight ends with its amount as
  // the base.
  if (base_ < 0 || balance < base_) base_ = balance;
  if (!flying() && balance > base_) {
    const bool hidden = covered();
    if (!hidden && payer->source && payer->source->active_in_hierarchy())
      begin(*payer);
    else if (hidden)
      // The cover may go in any part of a frame: the old amount stands ready beneath it, so the
      // frame it goes in never shows the new balance before the coins count up to it.
      hold(*payer);
  }
  if (flying()) {
    fly(app().time().real - flight_start_);
  } else if (badge_text && badge && badge->active_self()) {
    // Between flights the copy follows the balance it stands over.
    shown_ = std::min(balance, base_);
    const std::string now = game::coins_text(shown_);
    if (badge_text->text != now) badge_text->text = now;
  }
  beat();
}

void CoinFlight::begin(const Payer& p) {
  hold(p);
  from_ = base_;
  to_ = game::balance(app());
  flight_start_ = app().time().real;
  landed_ = 0;
  const WorldPlacement s = p.source->world();
  src_x_ = s.x;
  src_y_ = s.y;
}

void CoinFlight::hold(const Payer& p) {
  const Handle& amount = p.amount ? p.amount : balance_text;
  if (badge && badge->active_self() && covered_amount_ == amount) return;
  uncover_amount();  // the copy takes the amount's own ink
  place_badge(p.coin ? p.coin : balance_coin, amount);
  cover_amount(amount);
  shown_ = base_;
  if (badge_text) badge_text->text = game::coins_text(shown_);
  show(badge, true);
}

void CoinFlight::cover_amount(const Handle& amount) {
  // Restoring first matters if the same amount is still covered: its alpha would be saved as 0 and
  // the text would stay invisible after uncovering.
  uncover_amount();
  Text* t = amount ? amount->get<Text>() : nullptr;
  if (!t) return;
  covered_amount_ = amount;
  covered_alpha_ = t->color.a;
  t->color.a = 0;
}

void CoinFlight::uncover_amount() {
  if (Text* t = covered_amount_ ? covered_amount_->get<Text>() : nullptr)
    t->color.a = covered_alpha_;
  // Forgetting the handle makes a second call harmless; otherwise it would write the old alpha
  // over a later change.
  covered_amount_ = {};
}

// The world scale goes into width, height and font size, not into the copy's own scale, which beat
// overwrites on each update. A coin 60 wide at scale -0.5 gives 30, as fabs drops the mirroring.
void CoinFlight::place_badge(const Handle& coin, const Handle& amount) {
  if (!badge_coin || !badge_text) return;
  if (coin) {
    const WorldPlacement w = coin->world();
    Transform& t = badge_coin->transform();
    t.x = w.x;
    t.y = w.y;
    t.width = coin->transform().width * std::fabs(w.sx);
    t.height = coin->transform().height * std::fabs(w.sy);
  }
  if (amount) {
    const WorldPlacement w = amount->world();
    Transform& t = badge_text->object().transform();
    t.x = w.x;
    t.y = w.y;
    t.width = amount->transform().width * std::fabs(w.sx);
    t.height = amount->transform().height * std::fabs(w.sy);
    if (const Text* from = amount->get<Text>()) {
      badge_text->font_size = from->font_size * std::fabs(w.sy);
      badge_text->align = from->align;
      badge_text->color = light_balance ? Color{1, 1, 1, 1} : from->color;
      badge_text->bold = true;
      badge_text->wrap = false;
    }
  }
}

void CoinFlight::fly(double elapsed) {
  const double now = app().time().real;
  const Transform target = badge_coin ? badge_coin->transform() : Transform{};
  for (std::size_t i = 0; i < coins.size(); ++i) {
    GameObject* c = coins[i];
    // Coin i starts i * 0.06 s late, so coin 4 flies from 0.24 s to 0.84 s, which is kWholeTime. A
    // negative t means it has not started.
    const double t = elapsed - static_cast<double>(i) * kStagger;
    if (t < 0 || t >= kFlightTime) {
      show(c, false);
      // Coins land in index order, so landed_ lets each one clink once, even when a slow frame
      // lands several in the same call.
      if (t >= kFlightTime && static_cast<int>(i) >= landed_) {
        ++landed_;
        last_landing_ = now;
        play_clink();
      }
      continue;
    }
    // A curve bowed to one side or the other, so the coins fan out and gather again.
    const float e = static_cast<float>(smooth(t / kFlightTime));
    const float dx = target.x - src_x_, dy = target.y - src_y_;
    // The floor of 1 avoids dividing by zero when source and target coincide.
    const float len = std::max(1.0f, std::hypot(dx, dy));
    // Gives 110, -155, 200, -245 and 290 for the five coins. The control point sits that far off
    // the middle of the straight line, and the curve itself swings out half as far.
    const float bow = (i % 2 == 0 ? 1.f : -1.f) * (110.f + 45.f * static_cast<float>(i));
    const float cx = (src_x_ + target.x) / 2 - dy / len * bow;
    const float cy = (src_y_ + target.y) / 2 + dx / len * bow;
    const float u = 1 - e;
    Transform& ct = c->transform();
    ct.x = u * u * src_x_ + 2 * u * e * cx + e * e * target.x;
    ct.y = u * u * src_y_ + 2 * u * e * cy + e * e * target.y;
    // Shrinks from one and a half times the target's width to exactly that width on arrival, so a
    // 60 wide target is met by coins going from 90 to 60.
    const float size = std::max(target.width, 40.f) * (1.5f - 0.5f * e);
    ct.width = ct.height = size;
    show(c, true);
  }
  // The amount counts up while the coins land, and ends on the new balance.
  const double counting =
      std::clamp((elapsed - kFlightTime) / (kWholeTime - kFlightTime), 0.0, 1.0);
  // Counting starts with the first landing at 0.6 s and ends at 0.84 s: from 100 to 900, the copy
  // reads 500 at 0.72 s. Rounding keeps whole coins on show.
  shown_ = std::round(from_ + (to_ - from_) * static_cast<float>(counting));
  if (elapsed >= kWholeTime) {
    shown_ = to_;
    flight_start_ = -1;
    // Takes to_, not the live balance, so a payment that came in during this flight still exceeds
    // the base and gets its own flight.
    base_ = to_;
  }
  if (badge_text) badge_text->text = game::coins_text(shown_);
}

void CoinFlight::beat() {
  // Each landing gives the balance a little beat, which dies away after the last.
  const double since = app().time().real - last_landing_;
  // The scale is 1.3 at a landing and about 1.09 a tenth of a second later. The initial
  // last_landing_ of -10 keeps it at practically 1 before any coin has landed.
  const float k = 1 + 0.3f * static_cast<float>(std::exp(-since * 12));
  if (badge_coin) badge_coin->transform().sx = badge_coin->transform().sy = k;
  if (badge_text) badge_text->object().transform().sx = badge_text->object().transform().sy = k;
}

void CoinFlight::play_clink() {
  app().audio().play_over_pause(kCoinLandClip, game::saved_volume(app(), keys::SoundSavedValue));
}

CoinFlight& build_coin_flight(App& app, rules::GamePanelsManager& gpm) {
  CoinFlight& f = build_coin_flight(app);
  // The cover hides the balance's copy too, which waits beneath it with the old amount.
  if (GameObject* cover = gpm.Show_Intenstitial_Ads_Panel.get()) app.move_root_last(*cover);
  if (GameObject* text = gpm.CoinsTopBar.get()) {
    f.balance_text = text->handle();
    if (GameObject* coin = text->parent() ? text->parent()->find_child("CoinIcon") : nullptr)
      f.balance_coin = coin->handle();
  }
  if (GameObject* cover = gpm.Show_Intenstitial_Ads_Panel.get())
    if (GameObject* proper = cover->child(0)) f.waits_for(*proper);
  // Above the dimmed top bar the balance shows in white.
  f.light_balance = true;
  return f;
}

CoinFlight& build_coin_flight(App& app) {
  GameObject& root = app.create_root("CoinFlight");
  CoinFlight& f = root.add<CoinFlight>();
  GameObject& badge = match_kit::node(root, "Balance", 0, 0);
  badge.set_active(false);
  f.badge = &badge;
  f.badge_coin = &match_kit::node(badge, "Coin", 0, 0, 60, 60);
  match_kit::picture(*f.badge_coin, "Icons/Coin");
  f.badge_text = &match_kit::label(badge, "Amount", 0, 0, 160, 80, "");
  for (int i = 0; i < CoinFlight::kCoins; ++i) {
    GameObject& c = match_kit::node(root, "FlyingCoin_" + std::to_string(i), 0, 0, 60, 60);
    match_kit::picture(c, "Icons/Coin");
    c.set_active(false);
    // The place in this list sets both the coin's delay and its bow in fly.
    f.coins.push_back(&c);
  }
  return f;
}

}  // namespace pawnrise::screens
