/*
 * Fills the tournament's cities panel from the stored prefs. When the panel is shown, one
 * controller writes lock marks and prizes into objects found by tag, while another writes random
 * player counts into the cards and starts a sequence that redraws them. A card that enters the
 * centre area starts its sparkles and selects the description to show. The tables here, in
 * cities.h and in the wallet are matched by index, so a city must hold the same place in all
 * three.
 */
#include "tournament/city_carousel.h"

#include <functional>

#include "game/keys.h"
#include "game/wallet.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "tournament/cities.h"

namespace pawnrise::tournament {
namespace {

// Tagged objects, hidden ones too: a padlock once hidden must be found again to show it.
void each_tagged(App& app, std::string_view tag, const std::function<void(GameObject&)>& f) {
  // A std::function, since the lambda has to call itself by name. It visits an object before its
  // children, and f must not add or remove children, because the walk is iterating over them.
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    if (o.tag() == tag) f(o);
    for (const auto& c : o.children()) walk(*c);
  };
  for (GameObject* r : app.roots()) walk(*r);
}

using Widget = ObjRef Tounament_Btn_SizeController::*;
struct CityFields {
  Widget info, text;
};
// In the order of the cities' table.
constexpr CityFields kFields[] = {
    {&Tounament_Btn_SizeController::LondonInfo, &Tounament_Btn_SizeController::Londontext},
    {&Tounament_Btn_SizeController::ParisInfo, &Tounament_Btn_SizeController::Paristext},
    {&Tounament_Btn_SizeController::NewYorkInfo, &Tounament_Btn_SizeController::Newyorktext},
    {&Tounament_Btn_SizeController::SingaporeInfo, &Tounament_Btn_SizeController::singapretext},
    {&Tounament_Btn_SizeController::TokyoInfo, &Tounament_Btn_SizeController::tokyotext},
    {&Tounament_Btn_SizeController::TorontoInfo, &Tounament_Btn_SizeController::torontotext}};

}  // namespace

void refresh_lock_labels(App& app) {
  for (const CityNames& c : kCityNames) {
    const int lock = app.prefs().get_int(c.lock_key);
    if (lock != 0 && lock != 1) continue;
    each_tagged(app, c.lock_label_tag, [&](GameObject& o) {
      if (Text* t = o.get<Text>()) t->text = lock == 1 ? "Lock" : "Unlocked";
    });
    each_tagged(app, c.lock_image_tag, [&](GameObject& o) { o.set_active(lock == 1); });
  }
}

void refresh_prize_texts(App& app) {
  const std::optional<int> players =
      players_in(app.prefs().get_text(keys::NumberOfPlayers_InTournament));
  if (!players) return;
  for (const CityNames& c : kCityNames) {
    const std::string prize = game::coins_text(game::tournament_prize(money_of(c), *players));
    each_tagged(app, c.prize_text_tag, [&](GameObject& o) {
      // The tag is on the parent and the text on its first child, unlike the lock labels, where
      // the tagged object carries the text itself.
      if (GameObject* text = o.child(0))
        if (Text* t = text->get<Text>()) t->text = prize;
    });
  }
}

void CitiesPanel_OnShow::on_shown() {
  refresh_lock_labels(app());
  refresh_prize_texts(app());
}

void Tounament_Btn_SizeController::describe(Describer<Tounament_Btn_SizeController>& d) {
  using T = Tounament_Btn_SizeController;
  d.field("LondonInfo", &T::LondonInfo)
      .field("ParisInfo", &T::ParisInfo)
      .field("NewYorkInfo", &T::NewYorkInfo)
      .field("SingaporeInfo", &T::SingaporeInfo)
      .field("TokyoInfo", &T::TokyoInfo)
      .field("TorontoInfo", &T::TorontoInfo)
      .field("Londontext", &T::Londontext)
      .field("Paristext", &T::Paristext)
      .field("Newyorktext", &T::Newyorktext)
      .field("singapretext", &T::singapretext)
      .field("tokyotext", &T::tokyotext)
      .field("torontotext", &T::torontotext);
  d.op("SetActive_ModeInfo", &T::SetActive_ModeInfo);
}

// Every showing of the panel starts the counts afresh: hiding it ended the redraws.
void Tounament_Btn_SizeController::on_shown() {
  // Drawn once here, because the sequence waits 5 to 10 real seconds before its first redraw.
  draw_counts();
  start_sequence(redraw_counts());
}

void Tounament_Btn_SizeController::draw_counts() {
  App& a = app();
  for (std::size_t i = 0; i < kCityNames.size(); ++i) {
    // The integer range leaves out its upper end, hence the + 1: London asks for range(200, 220)
    // and gets 200 to 219. The number is drawn before the widget is looked up, so a missing widget
    // does not change how many random numbers are used.
    const int count = a.random().range(kCityNames[i].fewest_active, kCityNames[i].most_active + 1);
    const ObjRef& widget = this->*kFields[i].info;
    // A missing link anywhere on the path from the widget to its text skips this city only; the
    // others are still drawn.
    GameObject* pill = widget ? widget->child(2) : nullptr;
    GameObject* row = pill ? pill->child(0) : nullptr;
    GameObject* text = row ? row->child(0) : nullptr;
    if (Text* t = text ? text->get<Text>() : nullptr) t->text = std::to_string(count);
  }
}

// The waits are in real time, so the counts go on changing when game time stands still. The loop
// has no exit of its own and relies on being stopped when the panel is hidden.
Task Tounament_Btn_SizeController::redraw_counts() {
  App& a = app();
  co_await wait_real(a.random().range(kFirstRedrawMin, kFirstRedrawMax));
  for (;;) {
    draw_counts();
    co_await wait_real(a.random().range(kRedrawMin, kRedrawMax));
  }
}

void Tounament_Btn_SizeController::on_overlap_enter(GameObject& other) {
  const CityNames* city = nullptr;
  for (const CityNames& c : kCityNames)
    if (c.carousel == other.name()) city = &c;
  // Objects other than the city cards may enter the area; without a city's object name they change
  // nothing.
  if (!city) return;
  if (GameObject* face = other.child(0))
    for (int i = 12; i <= 15; ++i)
      if (GameObject* sparkle = face->child(i))
        if (AnimationSwitch* anim = sparkle->get<AnimationSwitch>()) {
          anim->playing = false;
          anim->playing = true;
        }
  // Passes the wallet's display name, not the card's object name, because SetActive_ModeInfo
  // searches the wallet's table.
  SetActive_ModeInfo(std::string(money_of(*city).name));
}

// Goes by tag where the enter handler goes by name, and sets the scale to 1 whatever it was
// before.
void Tounament_Btn_SizeController::on_overlap_exit(GameObject& other) {
  if (other.tag() == "Tournament_Btns") {
    other.transform().sx = 1;
    other.transform().sy = 1;
  }
}

void Tounament_Btn_SizeController::SetActive_ModeInfo(std::string mode) {
  const game::City* chosen = nullptr;
  for (const game::City& c : game::kCities)
    if (c.name == mode) chosen = &c;
  // Without this return an unknown name would hide all six descriptions, as no city would equal
  // the null pointer below.
  if (!chosen) return;
  for (std::size_t i = 0; i < kCityNames.size(); ++i) {
    const ObjRef& text = this->*kFields[i].text;
    // Comparing addresses works because chosen points into this same array. One index serves both
    // tables, whose equal length is asserted in cities.h.
    if (text) text->set_active(&game::kCities[i] == chosen);
  }
}

}  // namespace pawnrise::tournament
