#include "screens/seat_cards.h"

#include <cmath>

#include "game/keys.h"
#include "game/volume.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/resources.h"
#include "screens/match_screen_kit.h"

namespace pawnrise::screens {

std::string seat_ring_picture(rules::Colour c) {
  return "SeatRings/" + std::string(rules::colour_text(c));
}

SeatCard build_seat_card(GameObject& parent, rules::Colour c, float ring_x, float ring_y,
                         const std::string& name_field, const std::string& picture_field) {
  using match_kit::node;
  using match_kit::picture;
  const std::string colour(rules::colour_text(c));
  const float toward_middle = ring_x < 0 ? 1.f : -1.f;
  const float toward_edge = ring_y < 0 ? -1.f : 1.f;
  const float pic_dx = -toward_middle * (kCardWidth / 2 - kCardPicture / 2 + 10);
  const float pic_dy = -toward_edge * kCardPlateDrop;
  SeatCard card;
  // The glow lies under the card, so it is built first.
  card.glow =
      &node(parent, colour + "TurnGlow", ring_x, ring_y, kCardPicture + 90, kCardPicture + 90);
  picture(*card.glow, "Seats/Glow");
  card.glow->set_active(false);
  card.bar =
      &node(parent, colour + "Bar", ring_x - pic_dx, ring_y - pic_dy, kCardWidth, kCardHeight);
  picture(*card.bar, "Panels/Bar").color = match_kit::colour_tint(c);
  // The picture in the round frame of every player's picture, banded in the seat's colour.
  card.frame = &node(*card.bar, "PictureFrame", pic_dx, pic_dy, kCardPicture, kCardPicture);
  picture(*card.frame, seat_ring_picture(c));
  card.picture = &picture(node(*card.frame, picture_field, 0, 0, kCardPicture * kit::kFramedShare,
                               kCardPicture * kit::kFramedShare),
                          "");
  // The name fills the plate beside the picture on one line; with colour shapes on, the colour's
  // shape leads it, between the picture and the name.
  float near_edge = -kCardWidth / 2 + kCardPicture + 6;
  const float far_edge = kCardWidth / 2 - 16;
  if (match_kit::colour_shapes_on(parent.app())) {
    constexpr float kMark = 44;
    match_kit::add_shape_mark(*card.bar, c, toward_middle * (near_edge + kMark / 2 + 2), 0, kMark);
    near_edge += kMark + 8;
  }
  card.name = &match_kit::label(*card.bar, name_field, toward_middle * (near_edge + far_edge) / 2,
                                0, far_edge - near_edge, 80, "", 34);
  card.name->align = toward_middle > 0 ? TextAlign::Left : TextAlign::Right;
  // Regular, not bold: fifteen letters fit the plate whole at a size the smallest window reads.
  card.name->bold = false;
  // A card may stand in a play area drawn a little smaller (pass and play): its name is cut with
  // an ellipsis rather than shrunk, so it stays readable in the smallest window.
  kit::one_line(*card.name, 1.0f);
  card.name->color = {1, 1, 1, 1};
  return card;
}

namespace {

// Copies a card's picture and name onto its result seat while the panel shows.
class ResultSeatLook : public Behaviour {
 public:
  const Image* card_picture = nullptr;
  const Text* card_name = nullptr;
  Image* picture = nullptr;
  Text* name = nullptr;

  void update() override {
    if (card_picture && picture &&
        (picture->sprite.path != card_picture->sprite.path ||
         picture->sprite.pixels != card_picture->sprite.pixels)) {
      picture->sprite = card_picture->sprite;
      // A card without a picture leaves the disc bare rather than showing a blank square.
      const bool none = picture->sprite.path.empty() && !picture->sprite.pixels;
      picture->color.a = none ? 0.f : 1.f;
    }
    if (card_name && name && name->text != card_name->text) name->text = card_name->text;
  }
};

}  // namespace

GameObject& build_result_seat(GameObject& panel, const SeatCard& card, rules::Colour c, float x,
                              float y, bool winner) {
  using match_kit::node;
  using match_kit::picture;
  constexpr float kDisc = 230;
  const std::string colour(rules::colour_text(c));
  GameObject& seat = node(panel, colour + "Seat", x, y, kDisc, kDisc);
  Image& disc = picture(seat, seat_ring_picture(c));
  Image& pic = picture(
      node(seat, "Picture", 0, 0, kDisc * kit::kFramedShare, kDisc * kit::kFramedShare), "");
  pic.color.a = 0;
  Text& name = kit::one_line(kit::label(seat, "Name", 0, -kDisc / 2 - 42, 420, 64, "", 44,
                                        winner ? kit::colour::gold : kit::colour::soft, true),
                             kit::kLeastText / 44);
  if (winner) {
    picture(node(seat, "Crown", 0, kDisc / 2 + 30, 130, 100), "Match/Crown");
  } else {
    // The seat that did not win steps back.
    disc.color = {0.62f, 0.62f, 0.7f, 1};
    pic.color = {0.7f, 0.7f, 0.75f, 1};
  }
  // The colour's shape on the disc's lower shoulder, clear of the crown and the name.
  match_kit::add_shape_mark(seat, c, kDisc * 0.36f, -kDisc * 0.3f, 72);
  ResultSeatLook& look = seat.add<ResultSeatLook>();
  look.card_picture = card.picture;
  look.card_name = card.name;
  look.picture = &pic;
  look.name = &name;
  return seat;
}

void register_seat_pictures(Resources& r, std::span<const rules::Colour> colours) {
  r.add_picture("Match/Crown", 130, 100);
  r.add_picture("Seats/Glow", 256, 256);
  r.add_picture("Dice/Halo", 160, 160);
  for (rules::Colour c : colours) r.add_picture(seat_ring_picture(c), 160, 160);
}

void SeatCardLight::add(const SeatCard& card) {
  Card c;
  c.picture = card.frame;
  c.glow = card.glow;
  c.plate = card.bar ? card.bar->get<Image>() : nullptr;
  if (c.plate) c.tint = c.plate->color;
  cards.push_back(c);
}

RingCue ring_cue(float previous, float remaining) {
  RingCue cue;
  if (remaining <= 0 || remaining > kLastSeconds) return cue;
  cue.warmth = 1 - remaining / kLastSeconds;
  // One tick as each whole second of the last five goes by, none when the timer was reset.
  cue.tick = previous > remaining && std::ceil(previous) != std::ceil(remaining);
  return cue;
}

void SeatCardLight::update() {
  const float t = static_cast<float>(app().time().real);
  const float beat = 0.5f + 0.5f * std::sin(t * 6.0f);
  const bool ring_up = ring && ring->active_in_hierarchy();
  const WorldPlacement r = ring_up ? ring->world() : WorldPlacement{};
  int lit_now = -1;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    Card& c = cards[i];
    if (!c.picture || !c.glow) continue;
    bool lit = false;
    if (ring_up) {
      const WorldPlacement p = c.picture->world();
      lit = std::fabs(p.x - r.x) < 4 && std::fabs(p.y - r.y) < 4;
    }
    c.glow->set_active(lit);
    if (lit) lit_now = static_cast<int>(i);
    if (lit)
      if (Image* g = c.glow->get<Image>()) g->color.a = 0.6f + 0.4f * beat;
  }
  // The seats that wait dim, so the one to move stands out; with no one to move all are bright.
  for (Card& c : cards) {
    if (!c.plate) continue;
    const bool waits = lit_now != -1 && c.glow && !c.glow->active_self();
    const float k = waits ? kWaitingShade : 1.f;
    c.plate->color = {c.tint.r * k, c.tint.g * k, c.tint.b * k, c.tint.a};
  }
  // A turn coming round to a person at this device chimes: the player's (the first card), or
  // every seat's when they all play here.
  if (lit_now != last_lit_ && last_lit_ != -1 && lit_now != -1 &&
      (lit_now == 0 || every_seat_plays))
    play("Turn_Start");
  last_lit_ = lit_now;
  if (ring_up && remaining) {
    const float left = remaining();
    const RingCue cue = ring_cue(last_remaining_, left);
    last_remaining_ = left;
    if (Image* img = ring->get<Image>()) {
      // The colour's own ring turns hot and beats once a second; the turn's next ring look
      // comes back as soon as the timer is reset.
      if (cue.warmth > 0 && img->sprite.path != kWarmRing) {
        own_ring_ = img->sprite;
        img->sprite = Image(kWarmRing).sprite;
      } else if (cue.warmth == 0 && img->sprite.path == kWarmRing) {
        img->sprite = own_ring_;
      }
      const float pulse = cue.warmth > 0 ? 0.5f + 0.5f * std::cos(left * 2 * 3.14159265f) : 0;
      const float s = 1 + 0.1f * pulse;
      ring->transform().sx = s;
      ring->transform().sy = s;
    }
    if (cue.tick)
      app().audio().play_one_shot("Timer_Tick", game::saved_volume(app(), keys::SoundSavedValue));
  }
  if (die_halo) {
    const bool yours = die_is_yours && die_is_yours();
    die_halo->set_active(yours);
    if (yours) {
      const float s = 1 + 0.12f * beat;
      die_halo->transform().sx = s;
      die_halo->transform().sy = s;
      if (Image* h = die_halo->get<Image>()) h->color.a = 0.5f + 0.5f * beat;
    }
  }
}

void SeatCardLight::play(const char* clip) {
  app().audio().play_one_shot(clip, game::saved_volume(app(), keys::SoundSavedValue));
}

}  // namespace pawnrise::screens
