#pragma once

// Where the ad layer's stand-in shows its house cards on the canvas, and what a finger on them
// does. Header-only and free of SDL: the renderer draws from this layout and the input asks it
// first, so what is drawn is what takes the tap.

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/canvas.h"
#include "platform/app.h"
#include "screens/keys.h"
#include "services/ads_manager.h"

namespace pawnrise::desktop {

// A rectangle on the canvas by its centre and size (origin at the centre, y up).
struct CanvasRect {
  float cx = 0, cy = 0, w = 0, h = 0;
  bool contains(float x, float y) const {
    return std::fabs(x - cx) <= w / 2 && std::fabs(y - cy) <= h / 2;
  }
};

struct AdLayout {
  enum class Kind { Banner, Rectangle, Adaptive };
  struct Banner {
    Kind kind;
    CanvasRect rect;
  };
  // At most one of each kind; held in place, so laying the ads out each frame allocates nothing.
  struct Banners {
    std::array<Banner, 3> slots{};
    std::size_t count = 0;
    void push_back(const Banner& b) { slots[count++] = b; }
    const Banner* begin() const { return slots.data(); }
    const Banner* end() const { return slots.data() + count; }
    bool empty() const { return count == 0; }
    const Banner& front() const { return slots[0]; }
    std::size_t size() const { return count; }
  } banners;
  bool full_screen = false;  // an interstitial or a rewarded video covers everything
  bool rewarded = false;
  CanvasRect card;                  // the full-screen card
  std::optional<CanvasRect> close;  // the full-screen ad's close button, once it shows
  float progress = 0;               // the rewarded video's run, 0 to 1
  std::string_view placement;       // the ad layer's own text, valid while it stands
};

// Banners keep the proportions of their phone sizes (320 x 50, 300 x 250, full-width adaptive)
// across the 1080-pixel canvas.
inline AdLayout ad_layout(const AdsManager2022& ads) {
  AdLayout l;
  auto place = [&](AdLayout::Kind kind, const std::string& position, float w, float h) {
    if (position.empty()) return;
    float edge = kCanvasHeight / 2 - h / 2;
    l.banners.push_back({kind, {0, position == "TOP" ? edge : -edge, w, h}});
  };
  place(AdLayout::Kind::Rectangle, ads.rectangle_position(), 780, 650);
  place(AdLayout::Kind::Banner, ads.banner_position(), 1080, 170);
  place(AdLayout::Kind::Adaptive, ads.adaptive_position(), 1080, 190);
  l.full_screen = ads.interstitial_showing() || ads.rewarded_showing();
  l.rewarded = ads.rewarded_showing();
  l.placement = ads.interstitial_placement();
  l.card = {0, 0, 920, 1400};
  if ((ads.interstitial_showing() && ads.interstitial_close_shown()) || ads.rewarded_close_shown())
    l.close = CanvasRect{l.card.cx + l.card.w / 2 - 70, l.card.cy + l.card.h / 2 - 70, 110, 110};
  if (l.rewarded)
    l.progress =
        static_cast<float>(std::fmin(1.0, ads.overlay_seconds() / AdsManager2022::kRewardedLasts));
  return l;
}

// A finger at a canvas point, asked of the ad layer before the game: the close button closes
// the full-screen ad (a rewarded video closed before its end pays nothing); a full-screen ad or a
// banner under the finger keeps the tap, as an ad view over the game does on a phone. True when the
// ad layer took the tap.
inline bool ad_takes_tap(App&, float x, float y) {
  AdsManager2022* ads = AdsManager2022::instance();
  if (!ads) return false;
  AdLayout l = ad_layout(*ads);
  if (l.close && l.close->contains(x, y)) {
    if (l.rewarded) {
      ads->CloseRewarded();
    } else {
      ads->CloseInterstitial();
    }
    return true;
  }
  if (l.full_screen) return true;
  for (const auto& b : l.banners)
    if (b.rect.contains(x, y)) return true;
  return false;
}

// True while an ad covers the whole screen: keys that stand for taps do nothing then.
inline bool ad_covers_screen() {
  return keys::ad_covers_screen();
}

// The house cards: tips about the game's own modes, shown where an ad would be. Kept as strings,
// so drawing a card each frame makes none. A full-screen card shows the mode in the game's own
// pictures (`art`: pins, dice, the wheel, a board), placed in the card's art box by fractions of
// its size (x, y from its centre, y up; size of its width; a turn in degrees), a white icon
// in gold when asked.
struct HouseArt {
  std::string picture;
  float x = 0, y = 0, size = 0, turn = 0;
  bool gold = false;
};
struct HouseCard {
  std::string picture;
  std::string title;
  std::string line;
  std::array<HouseArt, 4> art{};
};
inline const std::array<HouseCard, 6>& house_cards() {
  static const std::array<HouseCard, 6> cards = {{
      {"Icons/Profile",
       "Pass and play",
       "Two to four friends share one device: classic, quick or master rules.",
       {{{"Pins/Blue", -0.3f, -0.05f, 0.26f, -8},
         {"Pins/Red", -0.1f, 0.06f, 0.26f, -3},
         {"Pins/Green", 0.1f, 0.06f, 0.26f, 3},
         {"Pins/Yellow", 0.3f, -0.05f, 0.26f, 8}}}},
      {"Icons/Dice",
       "Beat the computer",
       "Four difficulties, from a gentle start to a sharp rival.",
       {{{"Dice/6", -0.16f, 0.02f, 0.4f, -12}, {"Dice/3", 0.2f, -0.08f, 0.3f, 16}}}},
      {"Icons/Chat",
       "One versus one",
       "Enter for 500 coins, win 1000, and trade emoji as you play.",
       {{{"Pins/Blue", -0.22f, 0, 0.34f, -6},
         {"Pins/Green", 0.22f, 0, 0.34f, 6},
         {"Coins/Coin", 0, -0.2f, 0.2f, 0}}}},
      {"Icons/Trophy",
       "Tournaments",
       "Knock-outs of 4 or 8 and group stages of 16 or 32 in six cities.",
       {{{"Coins/Pile", 0, -0.08f, 0.6f, 0}, {"Icons/Trophy", 0, 0.13f, 0.36f, 0, true}}}},
      {"Icons/Wheel",
       "Daily spin",
       "Spin the prize wheel once a day and collect your daily reward.",
       {{{"Wheel/Wheel", 0, -0.02f, 0.62f, 18}, {"Wheel/Pointer", 0, 0.3f, 0.12f, 0}}}},
      {"Icons/Shop",
       "Board shop",
       "Six boards to collect: wood, neon night, ocean, candy and royal.",
       {{{"Boards/Board2", -0.12f, 0.04f, 0.5f, -10}, {"Boards/Board4", 0.14f, -0.04f, 0.5f, 8}}}},
  }};
  return cards;
}

// How far a card's art reaches from its box's centre, as fractions of the box's width: half its
// width and half its height, each picture counted as the square it turns in. A smaller place
// than the full-screen box (a banner's pane) fits the art by it, so a wide row of pins fills a
// strip as well as a tall wheel does.
struct ArtReach {
  float half_w = 0, half_h = 0;
};
inline ArtReach art_reach(const HouseCard& card) {
  ArtReach r;
  for (const HouseArt& a : card.art) {
    if (a.picture.empty()) continue;
    const float turn = a.turn * 3.14159265f / 180;
    const float half = a.size / 2 * (std::fabs(std::cos(turn)) + std::fabs(std::sin(turn)));
    r.half_w = std::fmax(r.half_w, std::fabs(a.x) + half);
    r.half_h = std::fmax(r.half_h, std::fabs(a.y) + half);
  }
  return r;
}

// The width of the box that fits a card's art in a place w x h, a margin left round it.
inline float art_box_for(const HouseCard& card, float w, float h) {
  const ArtReach r = art_reach(card);
  if (r.half_w <= 0 || r.half_h <= 0) return 0;
  return 0.9f * std::fmin(w / (2 * r.half_w), h / (2 * r.half_h));
}

// Which card a slot shows: stable for a placement, different between placements.
inline const HouseCard& house_card(std::size_t slot) {
  return house_cards()[slot % house_cards().size()];
}

}  // namespace pawnrise::desktop
