/*
 * Builds the four dialogs a player passes on the way into a tournament: play mode, number of
 * players, city, and the entry fee check. The buttons decide nothing themselves: they bind named
 * operations of LevelManager, which also receives references to the panels and to the texts and
 * buttons it works with. In the city dialog the swipe slider holds the chosen position; dragging,
 * arrows, keys and wheel change it, and CarouselLook reads it at each update to glide, scale and
 * restack the cards. City data is matched by index, so the arrays here must keep the order of
 * tournament::kCityNames.
 */
#include "screens/tournament_entry_panels.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/level_manager.h"
#include "game/keys.h"
#include "game/wallet.h"
#include "platform/app.h"
#include "platform/focus.h"
#include "platform/overlap.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/steering.h"
#include "platform/ui.h"
#include "screens/menu_kit.h"
#include "tournament/cities.h"
#include "tournament/city_carousel.h"

namespace pawnrise::screens {
namespace {

using namespace kit;
using frontend::LevelManager;

constexpr float kTournamentDialogWidth = 940;
constexpr float kCityCardWidth = 430, kCityCardHeight = 600;
constexpr float kCarouselY = 120;
// The carousel shows the city in the middle whole and its two neighbours smaller and dimmed
// behind it, all inside the panel's frame; the cards further off wait hidden behind those.
constexpr float kClipWidth = 920, kClipHeight = 840;
// At 1.1 a card with its online pill reaches (300 + 44 + 32) * 1.1 = 413.6 above the middle, just
// inside half the clip height of 420. A larger middle scale would cut the pill off.
constexpr float kMiddleScale = 1.1f, kNeighbourScale = 0.72f;
// A neighbour is 430 * 0.72 = 309.6 wide, so its outer edge stands at 300 + 154.8 = 454.8, inside
// half the clip width of 460.
constexpr float kNeighbourOffset = 300;  // from the middle to a neighbour's centre
// At rest the neighbours are exactly one card away and show, while the next ones, two away, are
// hidden. The extra quarter lets a card appear while it is still gliding in.
constexpr float kFarthestShown = 1.25f;  // in cards from the middle

// The Op refers to the LevelManager by address, so lm has to outlive whatever is bound through it.
// An operation without an argument carries an empty Value.
Op tournament_op(LevelManager& lm, const char* op, Value arg = {}) {
  return {&lm, op, std::move(arg)};
}

// Makes a menu button whose click sound is bound ahead of its operations, which then follow in
// list order. Callers rely on that order, as with the mode buttons, which select a mode before
// they open the next panel.
GameObject& tournament_button(GameObject& parent, const std::string& name, float x, float y,
                              float w, float h, const char* face, const std::string& caption,
                              LevelManager& lm, std::initializer_list<Op> ops,
                              const char* icon = "") {
  // The operations are held back from button() with an empty list, because bindings made there
  // would come before the click sound.
  GameObject& b = button(parent, name, x, y, w, h, face, caption, {}, icon);
  Button& btn = b.need<Button>();
  btn.bind(lm, "clickSoundPlay");
  for (const Op& o : ops) btn.bind(*o.target, o.name, o.arg);
  return b;
}

// Gives a dialog's close button the same sound-first binding. It does not hide the panel: that is
// left to the given operations or to a handler the caller adds.
GameObject& close(GameObject& dialog, LevelManager& lm, std::initializer_list<Op> ops) {
  GameObject& c = close_button(dialog, {});
  Button& b = c.need<Button>();
  b.bind(lm, "clickSoundPlay");
  for (const Op& o : ops) b.bind(*o.target, o.name, o.arg);
  return c;
}

// A coin mark with a balance text beside it.
ObjRef coin_text(GameObject& parent, const std::string& name, float x, float y, float w) {
  // The coin's centre stands 30 left of the text box's left edge: with x = 40 and w = 260 that is
  // 40 - 130 - 30 = -120.
  image(parent, name + "_Coin", "Coins/Coin", x - w / 2 - 30, y, 64, 64);
  // The "0" is only a starting text; the returned reference is what lets LevelManager reach the
  // label later.
  return label(parent, name, x, y, w, 70, "0", 50, colour::gold, true, TextAlign::Left).object();
}

// Where a card stands `d` cards from the middle (negative to the left) and how large: the
// middle one whole, its neighbours smaller behind it, those further off shrinking behind them.
struct CardPlace {
  // x is the offset of the card's centre from the strip's origin, and veil is the alpha of the
  // dark cover, from 0 in the middle to 0.5.
  float x, scale, veil;
};
// Half a card to the right, d = 0.5 gives x = 150, scale 1.1 - 0.38 * 0.5 = 0.91 and veil 0.25.
// Both formulas give 300, 0.72 and 0.5 at a distance of one card, so nothing jumps where they
// meet.
CardPlace card_place(float d) {
  const float a = std::fabs(d), side = d < 0 ? -1.f : 1.f;
  if (a <= 1)
    return {d * kNeighbourOffset, kMiddleScale + (kNeighbourScale - kMiddleScale) * a, 0.5f * a};
  // Beyond a neighbour the cards bunch up, 150 apart instead of 300. The scale reaches zero at 1.9
  // cards and is negative after that, so kFarthestShown has to stay below 1.9.
  return {side * (kNeighbourOffset + (a - 1) * 150), kNeighbourScale - (a - 1) * 0.8f, 0.5f};
}

// Slides the carousel to the card the swipe bar points at: the cards take their places about
// the middle, the nearer drawn over the further, and each arrow shows only while there is a city
// that way.
class CarouselLook : public Behaviour {
 public:
  // Set by build_cities after the behaviour is added. Without strip or swipe the update does
  // nothing; a missing arrow is merely skipped.
  ObjRef strip, swipe, prev, next;
  void update() override {
    const Slider* s = swipe ? swipe->get<Slider>() : nullptr;
    if (!strip || !s) return;
    const double now = app().time().real;
    // The first update counts as a full second, which makes the easing factor 1 and puts the cards
    // straight at the slider's value instead of gliding there from 0.
    const float dt = last_ < 0 ? 1.f : static_cast<float>(now - last_);
    last_ = now;
    // Covers a share of the remaining way that grows with the time passed: at 60 updates a second
    // about 0.15 of it. The cap at 1 keeps a long gap, from a ninth of a second up, from
    // overshooting the target.
    at_ += (s->value - at_) * std::min(1.f, dt * 9);
    // Easing alone would only creep towards the target; the snap ends the glide with the middle
    // card at a distance of exactly 0.
    if (std::fabs(s->value - at_) < 0.002f) at_ = s->value;
    // Collects the cards with their negated distance, so an ascending sort puts the furthest
    // first. Moving siblings has to wait until the loop over the strip's children is done.
    std::vector<std::pair<float, GameObject*>> order;
    for (const auto& card : strip->children()) {
      // The place comes from the card's name, since the restacking below changes its position
      // among the children.
      const float d = static_cast<float>(index_of(*card)) - at_;
      const CardPlace p = card_place(d);
      Transform& t = card->transform();
      t.x = p.x;
      t.sx = t.sy = p.scale;
      const bool shown = std::fabs(d) < kFarthestShown;
      if (card->active_self() != shown) card->set_active(shown);
      if (GameObject* veil = card->find_child("Veil"))
        if (Image* img = veil->get<Image>()) img->color.a = p.veil;
      // Only the middle city's online count shows: the neighbours' would crowd the frame.
      if (GameObject* pill = card->child(2)) {
        // Child 2 is the pill that city_card adds after the face and the hint. Halfway through a
        // turn both cards are at 0.5, so neither count shows.
        const bool counted = std::fabs(d) < 0.5f;
        if (pill->active_self() != counted) pill->set_active(counted);
      }
      // A neighbour's small print would stand too small to read: it fades as the card leaves
      // the middle, and the neighbour shows its picture, name and prize.
      fade_small_print(*card, std::clamp(1 - 2.5f * std::fabs(d), 0.f, 1.f));
      order.push_back({-std::fabs(d), card.get()});
    }
    // The nearest card is drawn last, over its neighbours; reordered only when it changes.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Finds the first child out of place and sends that one and all after it to the end in sorted
    // order; the ones before it already stand right. This needs the strip to hold nothing but
    // cards, as the indexes are compared directly.
    for (std::size_t i = 0; i < order.size(); ++i)
      if (strip->child(static_cast<int>(i)) != order[i].second) {
        // With children A B C D and a wanted order A C B D, the mismatch is at index 1; moving C,
        // B and D to the end in turn gives A C B D.
        for (std::size_t j = i; j < order.size(); ++j) order[j].second->set_as_last_sibling();
        break;
      }
    // Compares the slider's value and not the gliding position, so an arrow disappears as soon as
    // the end is chosen, before the cards arrive.
    if (prev && prev->active_self() != (s->value > s->min_value))
      prev->set_active(s->value > s->min_value);
    if (next && next->active_self() != (s->value < s->max_value))
      next->set_active(s->value < s->max_value);
  }

 private:
  // Replaces the alpha of the small texts with the given one. The caller's formula gives 1 in the
  // middle, 0.5 at a distance of 0.2 cards and 0 from 0.4 on. The parts are found by the names
  // city_card gives them, and a renamed part would silently stop fading.
  static void fade_small_print(GameObject& card, float alpha) {
    GameObject* face = card.find_child("Face");
    if (!face) return;
    // The padlock picture itself keeps its alpha, so a locked neighbour still shows as locked;
    // only the cost text on it fades.
    GameObject* lock = face->find_child("Padlock");
    for (GameObject* o : {face->find_child("PrizeCaption"), face->find_child("Fee"),
                          face->find_child("LockText"), lock ? lock->find_child("Cost") : nullptr})
      if (Text* t = o ? o->get<Text>() : nullptr) t->color.a = alpha;
  }
  // The card's city in the table's order, whatever its place among the strip's children.
  static int index_of(const GameObject& card) {
    for (std::size_t i = 0; i < tournament::kCityNames.size(); ++i)
      if (tournament::kCityNames[i].carousel == card.name()) return static_cast<int>(i);
    // A card whose name is not in the table is treated as the first city and would lie on that
    // card's place.
    return 0;
  }
  // Real time of the previous update; negative means there has been none yet.
  double last_ = -1;
  // The position shown now, in cards: it trails the slider and is fractional during a glide.
  float at_ = 0;
};

// The coin check names the chosen city's fee and prize as it is shown.
class FeeLine : public Behaviour {
 public:
  // Reads the stored choice afresh at each update, so the line follows a change of city or size
  // without being told.
  void update() override {
    const PrefStore& p = app().prefs();
    const game::City* c = game::city_of(p.get_text(keys::Tournament_WhichCity));
    const std::optional<int> n =
        tournament::players_in(p.get_text(keys::NumberOfPlayers_InTournament));
    Text* t = object().get<Text>();
    // With no known city stored, the text stays as it was.
    if (!t || !c) return;
    t->text = std::string(c->name) + ": entry " + game::coins_text(c->fee) + " coins";
    // The prize depends on the number of players too, so it is left out when the stored size
    // cannot be read.
    if (n) t->text += " - the final pays " + game::coins_text(game::tournament_prize(*c, *n));
  }
};

void build_tournament_modes(GameObject& canvas, LevelManager& lm) {
  GameObject& d =
      dialog_panel(canvas, "TournamentModePanel", "Tournament", kTournamentDialogWidth, 1100);
  label(d, "Question", 0, 390, 800, 70, "How do you want to play?", 46, colour::white, true);
  struct Mode {
    const char* value;
    const char* caption;
    const char* face;
    const char* icon;
  };
  // The value goes to Select_Tournament_Mode as it stands and also names the button, so its
  // spelling matters beyond this table; the caption is only for show.
  const Mode modes[] = {{"LiveTour", "Live", "Buttons/Red", "Icons/Network"},
                        {"Daily24Hours", "24 Hours", "Buttons/Blue", "Icons/Calendar"},
                        {"Daily48Hours", "48 Hours", "Buttons/Blue", "Icons/Calendar"},
                        {"Weekly7Days", "7 Days", "Buttons/Violet", "Icons/Calendar"},
                        {"Weekly14Days", "14 Days", "Buttons/Violet", "Icons/Calendar"},
                        {"Weekly30Days", "30 Days", "Buttons/Green", "Icons/Calendar"}};
  for (int i = 0; i < 6; ++i) {
    const Mode& m = modes[i];
    const float x = i % 2 == 0 ? -210 : 210;
    // Two buttons to a row: the integer division makes index 3 row 1, at x = 210 and y = 220 - 190
    // = 30.
    const float y = 220 - static_cast<float>(i / 2) * 190;
    tournament_button(d, std::string(m.value) + "_Btn", x, y, 400, 160, m.face, m.caption, lm,
                      {tournament_op(lm, "Select_Tournament_Mode", std::string(m.value)),
                       tournament_op(lm, "OnClick_LiveDailyWeekly"),
                       tournament_op(lm, "OpenTournamentMode_Panel")},
                      m.icon);
  }
  label(d, "Hint", 0, -350, 820, 110,
        // Two lines of their own, so neither ends with a word left alone.
        "Live: your next match follows at once.\nOthers: a notice says when it is ready.", 34,
        colour::soft);
  // The operation bound here leaves the panel alone, so a handler of the button's own hides it. It
  // keeps a handle and checks it, in case the panel is gone by then.
  close(d, lm, {tournament_op(lm, "Destroy_AdaptiveAll")})
      .need<Button>()
      .on_click.push_back([panel = d.parent()->handle()] {
        if (panel) panel->set_active(false);
      });
  // The dialog's parent is the whole panel, and that is the object to show or hide, not the inner
  // d.
  lm.TournamentModePanel = *d.parent();
}

void build_sizes(GameObject& canvas, LevelManager& lm) {
  GameObject& d =
      dialog_panel(canvas, "PlayerSelection_Tournament", "Players", kTournamentDialogWidth, 900);
  label(d, "Question", 0, 300, 800, 70, "How many players?", 46, colour::white, true);
  struct Size {
    int players;
    const char* face;
    const char* caption;
  };
  const Size sizes[] = {{4, "Buttons/Green", "Knock-out"},
                        {8, "Buttons/Blue", "Knock-out"},
                        {16, "Buttons/Violet", "Groups"},
                        {32, "Buttons/Red", "Groups"}};
  for (int i = 0; i < 4; ++i) {
    const Size& s = sizes[i];
    const float x = i % 2 == 0 ? -210 : 210;
    const float y = 100 - static_cast<float>(i / 2) * 250;
    // The size travels inside the argument's text, for example "NumberOfPlayers_16", not as a
    // number.
    GameObject& b = tournament_button(
        d, "Players_" + std::to_string(s.players), x, y, 400, 210, s.face,
        std::to_string(s.players) + " Players", lm,
        {tournament_op(lm, "OpenCity_Panel", "NumberOfPlayers_" + std::to_string(s.players))}, "");
    // Child 0 is the button's caption; it moves up by 24 to make room for the line with the kind
    // of tournament below it.
    if (GameObject* caption = b.child(0)) {
      caption->transform().y += 24;
      caption->need<Text>().font_size = 52;
    }
    label(b, "Kind", 0, -50, 360, 50, s.caption, 32, colour::white);
  }
  label(d, "Hint", 0, -330, 820, 90,
        "Knock-out: win every match to the final. Groups: the best of each group go on.", 34,
        colour::soft);
  GameObject& c = close_button(d, {});
  Button& b = c.need<Button>();
  b.bind(lm, "clickSoundPlay");
  // Closing here needs no LevelManager operation besides the sound: the panel is just hidden.
  b.on_click.push_back([panel = d.parent()->handle()] {
    if (panel) panel->set_active(false);
  });
  lm.PlayerSelection_Tournament = *d.parent();
}

// One text per city, in table order. The comparisons of fee and prize are fixed wording, so a
// change to the cities' money has to be carried over here by hand.
const char* const kCityText[] = {
    "London: the river city where the game grew up. Friendly tables, a good first prize.",
    "Paris: fast players and long nights. Twice the fee, twice the prize of London.",
    "New York: the city that never rolls a one. Bring a strong nerve.",
    "Singapore: sharp, patient players. A place for the serious.",
    "Tokyo: the masters' city. Every capture counts here.",
    "Toronto: the greatest table of all, with the richest final."};
// The operation a tap on each card runs, by the same city index.
const char* const kCityOps[] = {"London_Btn",    "Paris_Btn", "NewYork_Btn",
                                "Singapore_Btn", "Tokyo_Btn", "Toronto_Btn"};

// A city's card: the face (child 0, with the sparkles as its children 12 to 15), a hint
// (child 1) and the online-players pill (child 2, its count the first text of its row).
GameObject& city_card(GameObject& strip, int i, LevelManager& lm) {
  const tournament::CityNames& names = tournament::kCityNames[static_cast<std::size_t>(i)];
  const game::City& money = tournament::money_of(names);
  // The whole card is one button. Its x is only a starting place, which CarouselLook overwrites.
  // The name is the key by which index_of and the arrow steering find the card.
  GameObject& card = tournament_button(
      strip, std::string(names.carousel), card_place(static_cast<float>(i)).x, 0, kCityCardWidth,
      kCityCardHeight, "Panels/Card", "", lm, {tournament_op(lm, kCityOps[i])});
  card.set_tag("Tournament_Btns");
  // Much narrower than the card on purpose: with the centre area 40 wide, a card meets it only
  // near the middle, and two cards, 300 apart there, cannot meet it together.
  card.add<Area>(Area::box(60, kCityCardHeight));

  GameObject& face = node(card, "Face", 0, 0, kCityCardWidth, kCityCardHeight);
  image(face, "Picture", "Cities/" + std::to_string(i), 0, 110, 380, 300);                 // 0
  image(face, "Ribbon", "Panels/Header", 0, 255, 360, 90);                                 // 1
  label(face, "Name", 0, 260, 340, 80, std::string(money.name), 46, colour::white, true);  // 2
  label(face, "PrizeCaption", 0, -80, 380, 50, "Final prize", 32, colour::ink, true);      // 3
  image(face, "PrizeCoin", "Coins/Coin", -80, -140, 60, 60);                               // 4
  GameObject& prize = node(face, "PrizeBox", 40, -140, 200, 70);                           // 5
  // The prize text below starts empty; the tag on its box is the way to find it and fill it in.
  prize.set_tag(std::string(names.prize_text_tag));
  label(prize, "Text", 0, 0, 200, 70, "", 50, Color{0.85f, 0.5f, 0.05f, 1}, true, TextAlign::Left);
  one_line(label(face, "Fee", 0, -200, 380, 50, "Entry " + game::coins_text(money.fee) + " coins",
                 32, colour::ink));                                           // 6
  GameObject& lock = image(face, "Padlock", "Icons/Lock", 0, 110, 150, 150);  // 7
  lock.set_tag(std::string(names.lock_image_tag));
  image(lock, "CostCoin", "Coins/Coin", -70, -120, 50, 50);
  label(lock, "Cost", 25, -120, 160, 60, game::coins_text(money.unlock_cost), 40, colour::gold,
        true, TextAlign::Left);
  label(face, "LockText", 0, -245, 380, 44, "Lock", 30, Color{0.45f, 0.35f, 0.7f, 1}, true)
      .object()
      .set_tag(std::string(names.lock_label_tag));  // 8
  // Empty nodes that hold places 9 to 11, so the sparkles stay children 12 to 15. A new part for
  // the face should take one of these places instead of shifting them.
  node(face, "Spacer_9", 0, 0);
  node(face, "Spacer_10", 0, 0);
  node(face, "Spacer_11", 0, 0);
  const float sparkle[][2] = {{-170, 230}, {175, 200}, {-160, -30}, {165, -60}};
  for (int s = 0; s < 4; ++s) {  // 12..15
    GameObject& star = image(face, "Sparkle_" + std::to_string(s), "Icons/Star", sparkle[s][0],
                             sparkle[s][1], 46, 46);
    star.add<AnimationSwitch>("pulse");
  }

  // Empty, but it has to stay: it keeps the online pill at child 2, where CarouselLook looks for
  // it.
  label(card, "Hint", 0, -kCityCardHeight / 2 - 40, 380, 40, "", 28, colour::soft);  // 1
  GameObject& pill = image(card, "Online", "Panels/Bar", 0, kCityCardHeight / 2 + 44, 300, 64);
  GameObject& row = node(pill, "Row", 0, 0, 280, 60);
  label(row, "Count", -60, 0, 110, 56, "0", 36, Color{0.1f, 0.6f, 0.25f, 1}, true,
        TextAlign::Right);
  label(row, "Caption", 75, 0, 140, 56, "online", 32, colour::ink, false, TextAlign::Left);
  // Dims a neighbour of the middle card, so the eye stays on the middle.
  Image& veil = node(card, "Veil", 0, 0, kCityCardWidth - 12, kCityCardHeight - 12).add<Image>();
  // Starts clear, and CarouselLook sets the alpha from the card's distance. Being added after the
  // face, the veil is drawn over it.
  veil.color = Color{0.1f, 0.05f, 0.22f, 0};
  veil.corner_radius = 34;
  return card;
}

// Left and Right turn the carousel a city wherever the focus is on the panel, and a focus on a
// card moves on to the card coming to the middle; the wheel over the carousel turns it a city a
// notch.
void steer_carousel(GameObject& panel, GameObject& carousel, GameObject& swipe, GameObject& strip) {
  // Returns false when the slider is gone or the key was up or down, which leaves the key
  // unhandled. The handles let the handler outlast the objects it steers.
  panel.add<Steered>().arrows = [bar = swipe.handle(), cards = strip.handle()](
                                    const App& app, Focus& focus, int dx, int) {
    Slider* s = bar ? bar->get<Slider>() : nullptr;
    if (!s || dx == 0) return false;
    s->set_value(s->value + static_cast<float>(dx));
    GameObject* now = focus.current(app);
    // The focus moves only if it was on a card, that is on a child of the strip; on Back or an
    // arrow it stays. The slider's value serves as the table index, so its range has to match the
    // six cities.
    if (GameObject* row = cards.get(); now && row && now->parent() == row)
      if (GameObject* middle = row->find_child(
              tournament::kCityNames[static_cast<std::size_t>(std::lround(s->value))].carousel))
        focus.set(middle);
    return true;
  };
  // A fast turn may bring several notches in one call, and the carousel then moves that many
  // cities.
  carousel.add<Steered>().wheel = [bar = swipe.handle()](int notches) {
    Slider* s = bar ? bar->get<Slider>() : nullptr;
    if (!s) return false;
    s->set_value(s->value + static_cast<float>(notches));
    return true;
  };
}

void build_cities(GameObject& canvas, LevelManager& lm) {
  GameObject& d = dialog_panel(canvas, "CitiesPanel", "Choose a City", 1020, 1560, -20);
  GameObject& panel = *d.parent();
  lm.cityCoinText = coin_text(d, "cityCoinText", 40, 620, 260);

  GameObject& carousel = node(d, "Cities_Carousel", 0, kCarouselY, kClipWidth, kClipHeight);
  carousel.add<ClipRect>();
  // Has no size of its own: it is the origin at the carousel's middle from which the cards' x is
  // measured.
  GameObject& strip = node(carousel, "Strip", 0, 0, 0, 0);
  std::vector<GameObject*> cards;
  for (int i = 0; i < 6; ++i) cards.push_back(&city_card(strip, i, lm));

  // Stands still while the cards slide through it, as a sibling of the strip and not one of its
  // children.
  GameObject& centre = node(carousel, "CentreArea", 0, 0, 40, kCityCardHeight);
  centre.add<Area>(Area::box(40, kCityCardHeight));
  auto& sizes = centre.add<tournament::Tounament_Btn_SizeController>();
  using T = tournament::Tounament_Btn_SizeController;
  // Pointers to members let one loop fill the controller's separately named fields; both arrays
  // follow the city order, or a card would be paired with another city's text.
  ObjRef T::*info[] = {&T::LondonInfo,    &T::ParisInfo, &T::NewYorkInfo,
                       &T::SingaporeInfo, &T::TokyoInfo, &T::TorontoInfo};
  ObjRef T::*text[] = {&T::Londontext,   &T::Paristext, &T::Newyorktext,
                       &T::singapretext, &T::tokyotext, &T::torontotext};
  for (int i = 0; i < 6; ++i) {
    sizes.*info[i] = *cards[static_cast<std::size_t>(i)];
    Text& t = label(d, std::string(tournament::kCityNames[static_cast<std::size_t>(i)].info_text),
                    0, -330, 860, 130, kCityText[i], 36, colour::white);
    // The six texts share one place, so just one may show. The first matches the slider's starting
    // value of 0.
    t.object().set_active(i == 0);
    sizes.*text[i] = t.object();
  }

  // Swiping is dragging the bar of dots; the arrows step one city either way.
  GameObject& swipe = slider(d, "Cities_Swipe", 0, -460, 560, 0, 5, 0);
  // The slider rests on whole cities, while the smooth movement between them comes from
  // CarouselLook.
  swipe.need<Slider>().whole_numbers = true;
  steer_carousel(d, carousel, swipe, strip);
  auto& look = carousel.add<CarouselLook>();
  look.strip = strip;
  look.swipe = swipe;
  for (auto [name, step, icon] :
       {std::tuple{"Prev", -1.f, "Icons/Back"}, std::tuple{"Next", 1.f, "Icons/Play"}}) {
    GameObject& arrow = button(d, name, step * 370, -460, 110, 110, "Buttons/Violet", "", {}, icon);
    Button& b = arrow.need<Button>();
    b.bind(lm, "clickSoundPlay");
    // The step is both the change of value and, times 370, the side the arrow stands on, so the
    // two cannot disagree.
    b.on_click.push_back([bar = swipe.handle(), step] {
      if (Slider* s = bar ? bar->get<Slider>() : nullptr) s->set_value(s->value + step);
    });
    (step < 0 ? look.prev : look.next) = arrow;
  }

  GameObject& back =
      tournament_button(d, "Back_Btn", 0, -620, 440, 130, "Buttons/Grey", "Back", lm,
                        {tournament_op(lm, "CitiesPanel_To_MainMenu")}, "Icons/Back");
  back.set_tag("BackButton");
  panel.add<tournament::CitiesPanel_OnShow>();
  lm.CitiesPanel = panel;
}

void build_coin_check(GameObject& canvas, LevelManager& lm) {
  GameObject& d = dialog_panel(canvas, "Check_Coins_Panel_Tournament", "Entry Fee",
                               kTournamentDialogWidth, 980);
  image(d, "Pile", "Coins/Pile", 0, 240, 200, 200);
  // FeeLine writes to the Text on its own object, so it has to be added to the label itself.
  label(d, "Fee", 0, 90, 840, 70, "", 40, colour::white, true).object().add<FeeLine>();
  label(d, "BalanceCaption", -170, 0, 300, 60, "Your coins:", 38, colour::soft, false,
        TextAlign::Right);
  lm.tournamentCoinCheckText = coin_text(d, "tournamentCoinCheckText", 170, 0, 240);
  lm.playBtn_Tournament =
      tournament_button(d, "playBtn_Tournament", 0, -160, 560, 140, "Buttons/Green", "Play", lm,
                        {tournament_op(lm, "GoTo_8PlayersTournament")}, "Icons/Trophy");
  // Takes exactly the place of the Play button, so the two are alternatives and one has to be
  // hidden while the other shows. LevelManager gets references to both.
  lm.ShopBtn_Tournament =
      tournament_button(d, "ShopBtn_Tournament", 0, -160, 560, 140, "Buttons/Gold", "Get Coins", lm,
                        {tournament_op(lm, "PurchaseCoins_Tournament")}, "Icons/Shop");
  lm.HomeBtn_Tournament =
      tournament_button(d, "HomeBtn_Tournament", 0, -320, 400, 110, "Buttons/Grey", "Home", lm,
                        {tournament_op(lm, "CheckPanelTournament_To_MainMenu")});
  close(d, lm, {tournament_op(lm, "Cross_CheckCoinsPanel_Tournament")});
  lm.Check_Coins_Panel_Tournament = *d.parent();
}

}  // namespace

void build_tournament_entry_panels(GameObject& canvas, LevelManager& lm) {
  Resources& r = canvas.app().resources();
  // The names and the 380 by 300 size match the picture city_card places on each face.
  for (int i = 0; i < 6; ++i) r.add_picture("Cities/" + std::to_string(i), 380, 300);
  for (const char* icon : {"Icons/Lock", "Icons/Back", "Icons/Play", "Icons/Star"})
    r.add_picture(icon, 96, 96);
  // The panels are added to the canvas in the order the player meets them.
  build_tournament_modes(canvas, lm);
  build_sizes(canvas, lm);
  build_cities(canvas, lm);
  build_coin_check(canvas, lm);
}

}  // namespace pawnrise::screens
