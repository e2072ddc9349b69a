// The screen "Tournament_GP": the two-colour board against the entrant the bracket named, with
// the opponent's card on the bar above the board and the emoji exchange as on "Online_GP", and
// the tournament's own panels over the board: the quarter- and semi-final victories that lead
// back to the bracket, the waiting panel of the scheduled modes, and the victory and defeat of
// the tournament. No control on it wins or loses a match.

#include <algorithm>
#include <string>

#include "game/keys.h"
#include "modes/tournament_match.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "screens/two_colour_screen.h"
#include "tournament/entrants.h"
#include "tournament/match_progress.h"
#include "tournament/opponent_names.h"

namespace pawnrise::screens {
namespace {

using namespace two_colour;

// A white icon on a violet disc, as the menus show their marks.
GameObject& medal(GameObject& parent, std::string name, const char* icon, float y, float size) {
  GameObject& disc = node(parent, std::move(name), 0, y, size, size);
  picture(disc, "Buttons/Violet");
  picture(node(disc, "Icon", 0, 0, size * 0.62f, size * 0.62f), icon);
  return disc;
}

// The points a player has earned this match, on a chip at their card's picture: the group
// tables are decided by them. Each time they grow, the gain rises from the chip and fades.
class PointsChip : public Behaviour {
 public:
  std::string_view key;
  Text* count = nullptr;
  GameObject* gain = nullptr;
  static constexpr double kRiseSeconds = 0.9;
  static constexpr float kRise = 90;

  void update() override {
    const int now = app().prefs().get_int(key);
    const double t = app().time().real;
    if (count && now != shown_) {
      if (now > shown_ && shown_ >= 0 && gain) {
        if (Text* g = gain->get<Text>()) g->text = "+" + std::to_string(now - shown_);
        gain->set_active(true);
        rose_at_ = t;
      }
      shown_ = now;
      count->text = std::to_string(now);
    }
    if (!gain || !gain->active_self()) return;
    const float u = static_cast<float>(std::clamp((t - rose_at_) / kRiseSeconds, 0.0, 1.0));
    gain->transform().y = start_y_ + kRise * (1 - (1 - u) * (1 - u));
    if (Text* g = gain->get<Text>()) g->color.a = u < 0.6f ? 1.f : (1 - u) / 0.4f;
    if (u >= 1) gain->set_active(false);
  }
  void on_start() override {
    if (gain) start_y_ = gain->transform().y;
    update();
  }

 private:
  int shown_ = -1;
  double rose_at_ = 0;
  float start_y_ = 0;
};

// A chip with the points of `key` by the picture of the card `bar`, toward the board; the gain
// rises on `over`, above the board.
void points_chip(GameObject& bar, GameObject& over, std::string_view key, bool above) {
  GameObject* frame = bar.find_child("PictureFrame");
  if (!frame) return;
  const float dy = (above ? 1.f : -1.f) * (kCardPicture / 2 + 24);
  GameObject& chip = node(*frame, "PointsChip", 0, dy, 150, 52);
  picture(chip, "Panels/Bar").color = Color{0.16f, 0.09f, 0.32f, 0.95f};
  picture(node(chip, "Star", -48, 0, 40, 40), "Icons/Star");
  Text& count = label(chip, "Points", 18, 0, 96, 50, "0", 34);
  count.bold = true;
  count.color = Color{1.0f, 0.82f, 0.3f, 1};
  kit::one_line(count);
  const WorldPlacement at = frame->world(), base = over.world();
  GameObject& gain =
      node(over, "PointsGain", at.x - base.x, at.y - base.y + dy + (above ? 40.f : -40.f), 200, 60);
  Text& g = gain.add<Text>("", 42);
  g.bold = true;
  g.color = Color{1.0f, 0.86f, 0.35f, 1};
  gain.set_active(false);
  auto& look = chip.add<PointsChip>();
  look.key = key;
  look.count = &count;
  look.gain = &gain;
}

// A stage's panel wears the slate sheet of a defeat while it tells of one, so a lost group match
// never shows the stars, rays and confetti of a win.
class StageSheetLook : public Behaviour {
 public:
  GameObject* defeat_mark = nullptr;
  void update() override {
    Image* sheet = object().get<Image>();
    if (!sheet || !defeat_mark) return;
    const char* want = defeat_mark->active_self() ? "Panels/Defeat" : "Panels/Result";
    if (sheet->sprite.path != want) sheet->sprite = Image(want).sprite;
  }
};

// A stage's panel: its box (title, line, the victory mark and the defeat line, the last hidden)
// and the ways on: back to the bracket and home.
GameObject& stage_panel(const Built& built, const char* name, const char* title, const char* line) {
  GameObject& p = panel(*built.panels, name, "Panels/Result");
  GameObject& box = result_box(p, title, line);
  medal(box, "VictoryMark", "Icons/Trophy", -330, 260);
  // A mark the player could take for a button would invite a tap that does nothing.
  GameObject& defeat =
      kit::label(box, "DefeatMark", 0, -330, 800, 100, "Better luck next time", 48, kLostInk)
          .object();
  defeat.set_active(false);
  p.add<StageSheetLook>().defeat_mark = &defeat;
  rules::GamePanelsManager& gpm = *built.gpm;
  button(p, "NextMatch", 0, -320, 520, 140, "Next Match", gpm, "OnTournamentVictoryPanel_btn");
  button(p, "Home", 0, -500, 520, 130, "Home", gpm, "OnTournamentVictoryPanel_lose");
  // A knockout defeat ends the tournament: no next match, home or a new entry as after a final.
  GameObject& over = node(p, "TournamentOver", 0, 0, 0, 0);
  over.set_active(false);
  button(over, "NewTournament", 0, -320, 520, 140, "New Tournament", gpm,
         "Tournament_Restart_Button");
  button(over, "Home", 0, -500, 520, 130, "Home", gpm, "Home_Quit_Btn");
  match_kit::hold_back_key(p);
  return p;
}

void register_tournament_resources(Resources& r) {
  // The bracket's entrants, whom the opponent's card shows: the 4- and 8-player brackets' by
  // folder, the group tournaments' by name. The card reads them from the keys when the match
  // starts, whether or not a bracket screen was shown in this run.
  tournament::register_entrant_pictures(r);
  tournament::register_opponent_pictures(r);
  r.add_picture("Icons/Trophy", 256, 256);
  r.add_picture("Icons/Bell", 256, 256);
}

void build(App& app) {
  using namespace modes;
  register_tournament_resources(app.resources());
  // After the final the tournament is over: home clears what it left, play again opens a new
  // entry.
  const Words words = {"",          "Home_Quit_Btn", "Tournament_Restart_Button",
                       "Champion!", "You Lose",      "Out of the tournament",
                       nullptr};
  Built built = build_two_colour_screen<Tournament_Ludo_Dice, Tournament_Ludo_Pin,
                                        Tournament_AtStopPosition, Tournament_DontKillPosition,
                                        Tournament_Pins_Original_Position_And_Size>(app, words);
  Tournament_Ludo_Dice& match = *app.find_behaviour<Tournament_Ludo_Dice>();
  match.progress = &tournament::match_progress();

  Tournament_ProfilePIc_Name& card = built.opponent_bar->add<Tournament_ProfilePIc_Name>();
  card.progress = match.progress;
  card.Opponent_NameText = built.opponent_name->object();
  card.OpponentProfile_Pic = built.opponent_picture->object();

  build_emoji_exchange(built, match);
  points_chip(*built.player_bar, *built.hud, keys::MyPoints, true);
  points_chip(*built.opponent_bar, *built.hud, keys::OpponentPoints, false);

  // The final's prize flies from its trophy.
  built.coins->pays_from(*match.VictoryPanel,
                         medal(*match.VictoryPanel, "Trophy", "Icons/Trophy", kResultMiddleY, 220));
  match.QuaterFinalVictoryPanel =
      stage_panel(built, "QuaterFinalVictoryPanel", "Quarter-final won", "On to the semi-final");
  match.SemiFinalVictoryPanel =
      stage_panel(built, "SemiFinalVictoryPanel", "Semi-final won", "On to the final");

  // The wait for the next match in the scheduled modes: nothing to play until the notification.
  GameObject& waiting = panel(*built.panels, "Tournament_Panel", "Panels/Result");
  GameObject& box = result_box(waiting, "Match won", "");
  medal(box, "Bell", "Icons/Bell", -330, 260);
  button(waiting, "Home", 0, -500, 520, 130, "Home", *built.gpm, "OnTournamentVictoryPanel_lose");
  match_kit::hold_back_key(waiting);
  match.Tournament_Panel = waiting;
  // Every match won on the way greets its panel as the final's victory does.
  for (GameObject* won : {&*match.QuaterFinalVictoryPanel, &*match.SemiFinalVictoryPanel, &waiting})
    built.sounds->greet(*won, kWinClip);
}

const ScreenRegistrar registrar("Tournament_GP", build);

}  // namespace
}  // namespace pawnrise::screens
