#pragma once

// The cities panel of the tournament entry: its lock marks and prize texts, and the carousel of
// the six city cards with their live player counts and the description of the city in the
// middle.

#include <string>

#include "platform/behaviour.h"

namespace pawnrise {
class App;
}

namespace pawnrise::tournament {

// Each city's lock mark from its lock flag: 1 shows "Lock" and the padlock, 0 "Unlocked" and no
// padlock; any other value leaves both as they are (yet the city's button treats it as locked).
void refresh_lock_labels(App& app);

// Writes the six final prizes for the stored size into the prize texts; another size value
// leaves them as they are.
void refresh_prize_texts(App& app);

// On the cities panel: every time it is shown, the lock marks and the prizes are brought up to
// date.
class CitiesPanel_OnShow : public Controller<CitiesPanel_OnShow> {
 public:
  static constexpr const char* kClassName = "CitiesPanel_OnShow";
  static void describe(Describer<CitiesPanel_OnShow>&) {}
  void on_shown() override;
};

// On the carousel's centre area. While the panel is shown, each city's card tells how many
// players are online there, redrawn now and then; the card that reaches the middle sparkles and
// shows its city's description.
class Tounament_Btn_SizeController : public Controller<Tounament_Btn_SizeController> {
 public:
  static constexpr const char* kClassName = "Tounament_Btn_SizeController";
  static void describe(Describer<Tounament_Btn_SizeController>& d);

  // The cities' cards: the online count is child 0 of child 0 of their child 2.
  ObjRef LondonInfo, ParisInfo, NewYorkInfo, SingaporeInfo, TokyoInfo, TorontoInfo;
  ObjRef Londontext, Paristext, Newyorktext, singapretext, tokyotext, torontotext;

  // Real seconds before the first redraw and between later ones, both ends included.
  static constexpr float kFirstRedrawMin = 5, kFirstRedrawMax = 10;
  static constexpr float kRedrawMin = 5, kRedrawMax = 30;

  void on_shown() override;
  void on_overlap_enter(GameObject& other) override;
  void on_overlap_exit(GameObject& other) override;

  // Shows the description of the city named `mode` ("New York") and hides the other five.
  void SetActive_ModeInfo(std::string mode);

 private:
  void draw_counts();
  Task redraw_counts();
};

}  // namespace pawnrise::tournament
