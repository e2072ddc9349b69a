// The screen "Tournament_GP": the two-colour board against the entrant the bracket named, with
// the opponent's card on the bar above the board and the emoji exchange as on "Online_GP", and
// the tournament's own panels over the board: the quarter- and semi-final victories that lead
// back to the bracket, the waiting panel of the scheduled modes, and the victory and defeat of
// the tournament. No control on it wins or loses a match.

#include <algorithm>
#include <array>
#include <string>

#include "game/keys.h"
#include "game/wallet.h"
#include "modes/tournament_match.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "screens/two_colour_screen.h"
#include "tournament/entrants.h"
#include "tournament/match_progress.h"
#include "tournament/opponent_names.h"
#include "tournament/road_ahead.h"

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
  picture(chip, "Panels/Bar").color = match_kit::kWellTint;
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

// --- what comes next, on every panel of a stage won or a group match played
//
// Under the panel's line: whom the next match is against (the player's picture facing the
// opponent, or the two of the tie whose winner the player meets), the ladder of the
// tournament's stages with the next one lit, and what the city pays for the title.
constexpr int kMostRungs = 5;
constexpr float kCaptionY = 255, kVersusY = 120, kNamesY = 15, kLadderY = -85, kPrizeY = -180;
constexpr float kFace = 150, kYouX = -300;
constexpr float kLadderWidth = 860, kRungGap = 14, kRungHeight = 72;

struct RungLook {
  Color face;
  Color ink;
  const char* mark;  // drawn at the rung's corner, or none
};
RungLook rung_look(tournament::Rung::State s) {
  using S = tournament::Rung::State;
  switch (s) {
    case S::Won:
      return {{0.2f, 0.68f, 0.42f, 1}, kit::colour::white, "Icons/Check"};
    case S::Lost:
      return {{0.55f, 0.27f, 0.36f, 1}, kit::colour::soft, "Icons/Close"};
    case S::Next:
      return {{1.0f, 0.78f, 0.25f, 1}, kit::colour::ink, nullptr};
    case S::Ahead:
      break;
  }
  return {{0.3f, 0.24f, 0.5f, 0.95f}, kit::colour::soft, nullptr};
}

// `o` and everything on it at `alpha`.
void fade(GameObject& o, float alpha) {
  if (Image* img = o.get<Image>()) img->color.a = alpha;
  for (const auto& c : o.children()) fade(*c, alpha);
}

class RoadLook : public Behaviour {
 public:
  Text* caption = nullptr;
  GameObject* versus = nullptr;
  const Image* player_card = nullptr;  // the player's picture on their card
  Image* you = nullptr;
  GameObject* vs = nullptr;
  std::array<GameObject*, 2> faces{};  // a ring with the picture (child 0) and the name (child 1)
  GameObject* either = nullptr;
  GameObject* ladder = nullptr;
  std::array<GameObject*, kMostRungs> rungs{};  // a chip with its title (child 0), mark (child 1)
  GameObject* prize_row = nullptr;
  Text* prize = nullptr;
  // The mark over the player's picture (a won stage's crown, the bell): it stands only with
  // the picture. Faded rather than hidden, as the stage's defeat form hides the crown itself.
  GameObject* mark = nullptr;

  void on_shown() override { fill(tournament::road_ahead(app().prefs())); }

 private:
  void fill(const tournament::Road& road) {
    const tournament::Rung* next = road.next_rung();
    if (caption) {
      if (next && road.group_day > 0)
        caption->text = "Next: group match " + std::to_string(road.group_day) + " of 3";
      else if (next)
        caption->text = "Next: the " + std::string(next->stage);
      else
        caption->text.clear();
      for (const tournament::Rung& r : road.rungs)
        if (r.state == tournament::Rung::State::Lost)
          caption->text = "Out in the " + std::string(r.stage);
    }
    fill_versus(road);
    fill_ladder(road);
    if (prize_row) prize_row->set_active(road.prize > 0);
    if (prize && road.prize > 0)
      prize->text = "The " + std::string(road.city) + " final pays " + game::coins_text(road.prize);
  }

  void fill_versus(const tournament::Road& road) {
    const std::size_t n = road.next.size();
    if (versus) versus->set_active(n > 0);
    if (mark) fade(*mark, n > 0 ? 1.f : 0.f);
    if (n == 0) return;
    if (you && player_card) you->sprite = player_card->sprite;
    // One opponent stands across from the player; two of a tie stand side by side, "or"
    // between them.
    const std::array<float, 2> xs =
        n == 1 ? std::array<float, 2>{180, 0} : std::array<float, 2>{60, 300};
    if (vs) vs->transform().x = n == 1 ? -60.f : -150.f;
    if (either) either->set_active(n == 2);
    for (std::size_t i = 0; i < faces.size(); ++i) {
      GameObject* f = faces[i];
      if (!f) continue;
      f->set_active(i < n);
      if (i >= n) continue;
      f->transform().x = xs[i];
      if (GameObject* pic = f->child(0))
        if (Image* img = pic->get<Image>()) *img = Image(road.next[i].picture);
      if (GameObject* name = f->child(1))
        if (Text* t = name->get<Text>()) t->text = road.next[i].name;
    }
  }

  void fill_ladder(const tournament::Road& road) {
    const int n = std::min(static_cast<int>(road.rungs.size()), kMostRungs);
    if (ladder) ladder->set_active(n > 0);
    if (n == 0) return;
    const float w = std::min(
        190.f, (kLadderWidth - kRungGap * static_cast<float>(n - 1)) / static_cast<float>(n));
    const float first = -(w + kRungGap) * static_cast<float>(n - 1) / 2;
    for (int i = 0; i < kMostRungs; ++i) {
      GameObject* chip = rungs[static_cast<std::size_t>(i)];
      if (!chip) continue;
      chip->set_active(i < n);
      if (i >= n) continue;
      const tournament::Rung& r = road.rungs[static_cast<std::size_t>(i)];
      const RungLook look = rung_look(r.state);
      chip->transform().x = first + (w + kRungGap) * static_cast<float>(i);
      chip->transform().width = w;
      if (Image* face = chip->get<Image>()) face->color = look.face;
      if (GameObject* title = chip->child(0)) {
        title->transform().width = w - 16;
        if (Text* t = title->get<Text>()) {
          t->text = std::string(r.title);
          t->color = look.ink;
        }
      }
      if (GameObject* mark = chip->child(1)) {
        mark->set_active(look.mark != nullptr);
        mark->transform().x = w / 2 - 8;
        if (look.mark)
          if (Image* img = mark->get<Image>()) *img = Image(look.mark);
      }
    }
  }
};

// The road's parts on `panel`, below its line; `player_card` is the player's card picture.
RoadLook& build_road(GameObject& panel, const Image* player_card) {
  GameObject& road = node(panel, "Road", 0, 0, 0, 0);
  auto& look = road.add<RoadLook>();
  look.player_card = player_card;
  Text& caption = label(road, "NextCaption", 0, kCaptionY, 860, 70, "", 42);
  caption.bold = true;
  caption.color = kit::colour::gold;
  kit::one_line(caption);
  look.caption = &caption;

  GameObject& versus = node(road, "NextMatch_Versus", 0, kVersusY, 0, 0);
  look.versus = &versus;
  GameObject& you = kit::framed_picture(versus, "You", kYouX, 0, kFace, "", true);
  look.you = you.child(0)->get<Image>();
  kit::label(versus, "YouName", kYouX, kNamesY - kVersusY, 220, 50, "You", 36, kit::colour::gold,
             true);
  Text& vs = label(versus, "VS", -60, 0, 140, 90, "VS", 56);
  vs.bold = true;
  vs.color = kit::colour::gold;
  look.vs = &vs.object();
  for (std::size_t i = 0; i < look.faces.size(); ++i) {
    GameObject& face =
        kit::framed_picture(versus, "Opponent_" + std::to_string(i + 1), 0, 0, kFace, "", false);
    kit::one_line(
        kit::label(face, "Name", 0, kNamesY - kVersusY, 230, 50, "", 36, kit::colour::white, true),
        0.92f);
    look.faces[i] = &face;
  }
  look.either = &kit::label(versus, "Or", 180, 0, 100, 60, "or", 38, kit::colour::soft).object();

  GameObject& ladder = node(road, "Ladder", 0, kLadderY, kLadderWidth, kRungHeight);
  look.ladder = &ladder;
  picture(node(ladder, "Rail", 0, 0, kLadderWidth - 60, 8), "").color = {1.0f, 0.82f, 0.3f, 0.45f};
  for (int i = 0; i < kMostRungs; ++i) {
    GameObject& chip = node(ladder, "Rung_" + std::to_string(i + 1), 0, 0, 160, kRungHeight);
    picture(chip, "Panels/Bar");
    kit::one_line(label(chip, "Title", 0, 0, 144, kRungHeight, "", 34), 0.97f).bold = true;
    picture(node(chip, "Mark", 0, kRungHeight / 2 - 6, 40, 40), "Icons/Check");
    look.rungs[static_cast<std::size_t>(i)] = &chip;
  }

  GameObject& prize = node(road, "Prize", 0, kPrizeY, 860, 64);
  look.prize_row = &prize;
  picture(node(prize, "Coin", -330, 0, 60, 60), "Icons/Coin");
  Text& amount =
      kit::label(prize, "Amount", 50, 0, 680, 64, "", 40, kit::colour::gold, true, TextAlign::Left);
  kit::one_line(amount);
  look.prize = &amount;
  return look;
}

// The player's picture on their card, which the match fills when it starts.
const Image* player_card_picture(const Built& built) {
  GameObject* frame = built.player_bar ? built.player_bar->find_child("PictureFrame") : nullptr;
  GameObject* pic = frame ? frame->find_child("ProfilePic_BlueProfile") : nullptr;
  return pic ? pic->get<Image>() : nullptr;
}

// A stage's panel: its box (title, line, the victory mark and the defeat line, the last hidden),
// the road ahead, and the ways on: the next match and home.
GameObject& stage_panel(const Built& built, const char* name, const char* title, const char* line) {
  GameObject& p = panel(*built.panels, name, "Panels/Result");
  GameObject& box = result_box(p, title, line);
  // The winner's crown, over the player's picture on the road.
  GameObject& crown = node(box, "VictoryMark", kYouX, kVersusY + kFace / 2 + 22 - 420, 96, 96);
  picture(crown, "Icons/Crown").color = kit::colour::gold;
  // A mark the player could take for a button would invite a tap that does nothing.
  GameObject& defeat =
      kit::label(box, "DefeatMark", 0, -90, 800, 60, "Better luck next time", 40, kLostInk)
          .object();
  defeat.set_active(false);
  p.add<StageSheetLook>().defeat_mark = &defeat;
  build_road(p, player_card_picture(built)).mark = &crown;
  rules::GamePanelsManager& gpm = *built.gpm;
  button(p, "NextMatch", 0, -320, 520, 140, "Next Match", gpm, "OnTournamentVictoryPanel_btn", {},
         kit::kForwardFace);
  button(p, "Home", 0, -500, 520, 130, "Home", gpm, "OnTournamentVictoryPanel_lose", {},
         kit::kHomeFace);
  // A knockout defeat ends the tournament: no next match, home or a new entry as after a final.
  GameObject& over = node(p, "TournamentOver", 0, 0, 0, 0);
  over.set_active(false);
  button(over, "NewTournament", 0, -320, 520, 140, "New Tournament", gpm,
         "Tournament_Restart_Button", {}, kit::kForwardFace);
  button(over, "Home", 0, -500, 520, 130, "Home", gpm, "Home_Quit_Btn", {}, kit::kHomeFace);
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
  for (const char* icon : {"Icons/Crown", "Icons/Check", "Icons/Close", "Icons/Coin"})
    r.add_picture(icon, 96, 96);
}

void build_tournament_gp(App& app) {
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
  // The bell stands where a won stage's crown does, over the player's picture.
  GameObject& bell = medal(box, "Bell", "Icons/Bell", kVersusY + kFace / 2 + 30 - 420, 90);
  bell.transform().x = kYouX;
  build_road(waiting, player_card_picture(built)).mark = &bell;
  button(waiting, "Home", 0, -500, 520, 130, "Home", *built.gpm, "OnTournamentVictoryPanel_lose",
         {}, kit::kHomeFace);
  match_kit::hold_back_key(waiting);
  match.Tournament_Panel = waiting;
  // Every match won on the way greets its panel as the final's victory does.
  for (GameObject* won : {&*match.QuaterFinalVictoryPanel, &*match.SemiFinalVictoryPanel, &waiting})
    built.sounds->greet(*won, kWinClip);
}

const ScreenRegistrar tournament_gp_registrar("Tournament_GP", build_tournament_gp);

}  // namespace
}  // namespace pawnrise::screens
