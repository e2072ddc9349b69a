// The screen "Tournament_Menu": the knockout bracket of the chosen size, laid out top to bottom
// on the 1080 x 1920 canvas (origin at the centre, y up). The player's half of the bracket runs
// down from the top towards the final in the middle, the other half up from the bottom; lines
// join every pair of slots to the slot its winner moves on to, and the player's road to the final
// is drawn in gold. Each entrant slot holds a reel of 20 tiles that rolls as the entrant is drawn.

#include "screens/tournament_menu.h"

#include <map>
#include <string>
#include <vector>

#include "game/keys.h"
#include "game/profile.h"
#include "game/wallet.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "screens/menu_kit.h"
#include "tournament/cities.h"
#include "tournament/entrants.h"
#include "tournament/knockout.h"
#include "tournament/questionmark_code.h"
#include "tournament/reel.h"
#include "tournament/tournament_mode_controller.h"

namespace pawnrise::screens {
namespace {

using namespace kit;

using tournament::kReelTiles;
using tournament::kTilePitch;

constexpr Color kPathGold{1.0f, 0.8f, 0.25f, 1};
constexpr Color kLine{0.78f, 0.72f, 1.0f, 0.55f};
constexpr Color kPlate{0.12f, 0.07f, 0.26f, 0.92f};
constexpr float kLineWidth = 8;
constexpr float kPlateHeight = 46;

std::map<int, BracketRootBuilder>& extra_roots() {
  static std::map<int, BracketRootBuilder> roots;
  return roots;
}

// One place in the bracket: a frame, the picture (child 0: the player's picture or an entrant's
// reel) and the name plate over its lower edge (child 1), whose text is returned with it.
struct Slot {
  GameObject* slot;
  GameObject* name;
  float x, y, size;
  float top() const { return y + size / 2 + 8; }
  float bottom() const { return y - size / 2 - kPlateHeight / 2; }
};

// The player's slots of the stages not being played wait with a question mark: the bracket
// controller puts the player only into the slots of the stage it runs.
Slot slot(GameObject& parent, const std::string& name, float x, float y, float size, bool player,
          bool reached = true) {
  // The round frame every player's picture has, gold for the player.
  GameObject& frame =
      image(parent, name, player ? "UI/PlayerRing" : "UI/PictureRing", x, y, size + 22, size + 22);
  if (player) {
    image(frame, "Picture", reached ? game::avatar_picture(0) : "UI/Question", 0, 0, size, size);
  } else {
    // The reel's own units keep the tiles 100 apart; its scale fits one tile to the window.
    GameObject& reel = node(frame, "Reel", 0, 0, size, size);
    reel.transform().sx = reel.transform().sy = size / kTilePitch;
    reel.add<AnimationSwitch>("reel");
    for (int i = 0; i < kReelTiles; ++i) {
      GameObject& tile = image(reel, "Tile_" + std::to_string(i), "UI/Question", 0,
                               kTilePitch * static_cast<float>(i + 1), kTilePitch, kTilePitch);
      tile.get<Image>()->color = Color{1, 1, 1, 1};
    }
    reel.add<tournament::ReelLook>();
  }
  GameObject& plate = node(frame, "NamePlate", 0, -size / 2, size + 50, kPlateHeight);
  Image& p = plate.add<Image>();
  p.color = kPlate;
  p.corner_radius = kPlateHeight / 2;
  Text& t = one_line(label(plate, "Name", 0, 0, size + 40, kPlateHeight, player ? "" : "...", 34,
                           colour::white, true),
                     kLeastText / 34);
  return {&frame, &t.object(), x, y, size};
}

void bracket_segment(GameObject& parent, float x1, float y1, float x2, float y2, bool gold) {
  const float w = std::max(std::abs(x2 - x1), 0.f) + kLineWidth;
  const float h = std::max(std::abs(y2 - y1), 0.f) + kLineWidth;
  GameObject& s = node(parent, "Line", (x1 + x2) / 2, (y1 + y2) / 2, w, h);
  Image& img = s.add<Image>();
  img.color = gold ? kPathGold : kLine;
}

// Joins a pair to the slot its winner moves to. `down` says the pair lies above that slot.
// `gold_side` 0 or 1 marks the side the player comes from, -1 none.
void fork(GameObject& lines, const Slot& a, const Slot& b, const Slot& next, bool down,
          int gold_side) {
  const float from_a = down ? a.bottom() : a.top();
  const float from_b = down ? b.bottom() : b.top();
  const float to = down ? next.top() : next.bottom();
  // The bar runs halfway between the pair's nearer edge and the slot it leads to.
  const float bar_y = ((down ? std::min(from_a, from_b) : std::max(from_a, from_b)) + to) / 2;
  bracket_segment(lines, a.x, from_a, a.x, bar_y, gold_side == 0);
  bracket_segment(lines, b.x, from_b, b.x, bar_y, gold_side == 1);
  bracket_segment(lines, a.x, bar_y, next.x, bar_y, gold_side == 0);
  bracket_segment(lines, next.x, bar_y, b.x, bar_y, gold_side == 1);
  bracket_segment(lines, next.x, bar_y, next.x, to, gold_side >= 0);
}

// A mark over a slot still waiting for its player; it pulses a while, then goes.
void question_mark(GameObject& parent, const Slot& s) {
  GameObject& q = image(parent, "Questionmark", "UI/Question", s.x + s.size / 2 - 8,
                        s.y + s.size / 2 - 8, 64, 64);
  q.add<AnimationSwitch>("pulse");
  q.add<tournament::Questionmark_code>();
}

std::string mode_words(const std::string& mode) {
  static const std::map<std::string, std::string, std::less<>> kWords{
      {"LiveTour", "Live"},      {"Daily24Hours", "24 hours"}, {"Daily48Hours", "48 hours"},
      {"Weekly7Days", "7 days"}, {"Weekly14Days", "14 days"},  {"Weekly30Days", "30 days"}};
  auto it = kWords.find(mode);
  return it == kWords.end() ? std::string() : it->second;
}

// The trophy and prize beside the final.
void final_marks(GameObject& root, float y, int players) {
  image(root, "Trophy", "Icons/Trophy", -330, y + 30, 150, 150);
  label(root, "FinalCaption", -330, y - 80, 260, 60, "FINAL", 44, colour::gold, true);
  const App& a = root.app();
  if (const game::City* c = game::city_of(a.prefs().get_text(keys::Tournament_WhichCity))) {
    label(root, "PrizeCaption", 330, y + 40, 300, 50, "Prize", 36, colour::soft, true);
    image(root, "PrizeCoin", "Coins/Coin", 250, y - 30, 64, 64);
    label(root, "PrizeText", 395, y - 30, 200, 70,
          game::coins_text(game::tournament_prize(*c, players)), 52, colour::gold, true,
          TextAlign::Left);
  }
}

// A finished bracket: the champion named beside the player's final slot, and the way home in
// place of the stage line (no match follows, so nothing else would ever leave the screen).
template <class Bracket>
void finished_marks(GameObject& root, const Slot& champion, Bracket& t) {
  GameObject& mark = node(root, "Champion", champion.x + 280, champion.y, 300, 120);
  Image& plate = mark.add<Image>();
  plate.color = kPlate;
  plate.corner_radius = 30;
  image(mark, "Trophy", "Icons/Trophy", -100, 0, 80, 80);
  label(mark, "Caption", 40, 0, 200, 60, "Champion", 40, colour::gold, true);
  GameObject& home = button(root, "Home", 0, -850, 460, 130, "Buttons/Blue", "Home",
                            {{&t, "Home_Btn"}}, "Icons/Home");
  home.set_tag("BackButton");
}

std::vector<ObjRef> refs(const std::vector<Slot>& slots, bool names) {
  std::vector<ObjRef> out;
  for (const Slot& s : slots) out.push_back(names ? ObjRef(*s.name) : ObjRef(*s.slot));
  return out;
}

GameObject& build_four(GameObject& canvas) {
  App& a = canvas.app();
  GameObject& root = node(canvas, "NumberOfPlayers_4", 0, 0, kCanvasWidth, kCanvasHeight);
  const int progress = a.prefs().get_int(keys::Tournament_4Players);
  static const char* kStage[] = {"Semi-final", "Final"};
  const bool finished = progress == tournament::kFourPlayersWon;
  bracket_header(root,
                 progress >= 0 && progress < tournament::kFourPlayersWon ? kStage[progress] : "");
  GameObject& lines = node(root, "Lines", 0, 0);

  constexpr float kSemi = 190, kFinal = 200, kCentre = -50;
  std::vector<Slot> semi{slot(root, "Semifinal_0", -250, 470, kSemi, true),
                         slot(root, "Semifinal_1", 250, 470, kSemi, false),
                         slot(root, "Semifinal_2", -250, -570, kSemi, false),
                         slot(root, "Semifinal_3", 250, -570, kSemi, false)};
  std::vector<Slot> fin{slot(root, "Final_0", 0, kCentre + 190, kFinal, true, progress >= 1),
                        slot(root, "Final_1", 0, kCentre - 190, kFinal, false)};
  fork(lines, semi[0], semi[1], fin[0], true, 0);
  fork(lines, semi[2], semi[3], fin[1], false, -1);
  final_marks(root, kCentre, 4);
  if (progress == 0)
    for (int i = 1; i <= 3; ++i) question_mark(root, semi[static_cast<std::size_t>(i)]);
  if (progress == 1) question_mark(root, fin[1]);

  auto& t = root.add<tournament::Tournament_4>();
  t.Semifinal = refs(semi, false);
  t.SemiFinalPlayerName = refs(semi, true);
  t.FinalImages = refs(fin, false);
  t.FinalPlayerName = refs(fin, true);
  t.AllAvatarPictures = game::avatar_set();
  if (finished) finished_marks(root, fin[0], t);
  return root;
}

GameObject& build_eight(GameObject& canvas) {
  App& a = canvas.app();
  GameObject& root = node(canvas, "NumberOfPlayers_8", 0, 0, kCanvasWidth, kCanvasHeight);
  const int progress = a.prefs().get_int(keys::Tournament_8Players);
  static const char* kStage[] = {"Quarter-final", "Semi-final", "Final"};
  const bool finished = progress == tournament::kEightPlayersWon;
  bracket_header(root,
                 progress >= 0 && progress < tournament::kEightPlayersWon ? kStage[progress] : "");
  GameObject& lines = node(root, "Lines", 0, 0);

  constexpr float kQuarter = 150, kSemi = 160, kFinal = 180, kCentre = -40;
  constexpr float kQx[] = {-390, -130, 130, 390};
  std::vector<Slot> quarter;
  for (int i = 0; i < 8; ++i) {
    const float y = i < 4 ? kCentre + 600 : kCentre - 600;
    quarter.push_back(
        slot(root, "playerImage_" + std::to_string(i), kQx[i % 4], y, kQuarter, i == 0));
  }
  std::vector<Slot> semi{slot(root, "Semifinal_0", -260, kCentre + 340, kSemi, true, progress >= 1),
                         slot(root, "Semifinal_1", 260, kCentre + 340, kSemi, false),
                         slot(root, "Semifinal_2", -260, kCentre - 340, kSemi, false),
                         slot(root, "Semifinal_3", 260, kCentre - 340, kSemi, false)};
  std::vector<Slot> fin{slot(root, "Final_0", 0, kCentre + 125, kFinal, true, progress >= 2),
                        slot(root, "Final_1", 0, kCentre - 125, kFinal, false)};
  fork(lines, quarter[0], quarter[1], semi[0], true, 0);
  fork(lines, quarter[2], quarter[3], semi[1], true, -1);
  fork(lines, quarter[4], quarter[5], semi[2], false, -1);
  fork(lines, quarter[6], quarter[7], semi[3], false, -1);
  fork(lines, semi[0], semi[1], fin[0], true, 0);
  fork(lines, semi[2], semi[3], fin[1], false, -1);
  final_marks(root, kCentre, 8);
  if (progress == 0)
    for (int i = 1; i < 8; ++i) question_mark(root, quarter[static_cast<std::size_t>(i)]);
  if (progress == 1)
    for (int i = 1; i < 4; ++i) question_mark(root, semi[static_cast<std::size_t>(i)]);
  if (progress == 2) question_mark(root, fin[1]);

  auto& t = root.add<tournament::Tournament_8>();
  t.playerImage = refs(quarter, false);
  t.playerName = refs(quarter, true);
  t.Semifinal = refs(semi, false);
  t.SemiFinalPlayerName = refs(semi, true);
  t.FinalImages = refs(fin, false);
  t.FinalPlayerName = refs(fin, true);
  t.AllAvatarPictures = game::avatar_set();
  if (finished) finished_marks(root, fin[0], t);
  return root;
}

void register_tournament_menu_resources(Resources& r) {
  register_kit_pictures(r);
  r.add_picture("Backgrounds/0", 1080, 1920);
  r.add_picture("UI/Question", 128, 128);
  r.add_picture("Icons/Trophy", 96, 96);
  r.add_picture("Coins/Coin", 96, 96);
  r.add_picture("Icons/Home", 96, 96);
  for (std::size_t i = 0; i < game::kCities.size(); ++i)
    r.add_picture("Cities/" + std::to_string(i), 380, 300);
  for (const std::string& p : game::avatar_set()) r.add_picture(p, 128, 128);
  tournament::register_entrant_pictures(r);
}

void build_tournament_menu(App& app) {
  register_tournament_menu_resources(app.resources());
  GameObject& canvas = app.create_root("Canvas");
  canvas.transform().width = kCanvasWidth;
  canvas.transform().height = kCanvasHeight;
  image(canvas, "Background", "Backgrounds/0", 0, 0, kCanvasWidth, kCanvasHeight);
  auto& modes = canvas.add<tournament::TournamentMode_Controller>();

  std::map<int, ObjRef*> fields{{4, &modes.NumberOfPlayers_4},
                                {8, &modes.NumberOfPlayers_8},
                                {16, &modes.NumberOfPlayers_16},
                                {32, &modes.NumberOfPlayers_32}};
  auto place = [&](int players, GameObject& root) {
    root.set_active(false);
    *fields[players] = root;
  };
  place(4, build_four(canvas));
  place(8, build_eight(canvas));
  for (const auto& [players, builder] : extra_roots())
    if (fields.contains(players)) place(players, builder(canvas));
}

const ScreenRegistrar tournament_menu_registrar("Tournament_Menu", build_tournament_menu);

}  // namespace

BracketRootRegistrar::BracketRootRegistrar(int players, BracketRootBuilder builder) {
  extra_roots()[players] = std::move(builder);
}

void bracket_header(GameObject& root, const char* stage) {
  const App& a = root.app();
  const PrefStore& p = a.prefs();
  std::string where;
  if (const game::City* c = game::city_of(p.get_text(keys::Tournament_WhichCity)))
    where = std::string(c->name);
  if (auto n = tournament::players_in(p.get_text(keys::NumberOfPlayers_InTournament)))
    where += (where.empty() ? "" : "  -  ") + std::to_string(*n) + " players";
  const std::string mode = mode_words(p.get_text(keys::TournamentMode));
  if (!mode.empty()) where += (where.empty() ? "" : "  -  ") + mode;
  GameObject& bar = image(root, "Header", "Panels/Header", 0, 850, 820, 150);
  label(bar, "Title", 0, 8, 760, 120, "Tournament", 66, colour::white, true);
  label(root, "Where", 0, 745, 1000, 56, where, 38, colour::soft, true);
  // The city's own card, its landmark, as the carousel showed it, at the right under the ribbon.
  if (const game::City* c = game::city_of(p.get_text(keys::Tournament_WhichCity)))
    image(root, "CityPicture", "Cities/" + std::to_string(c - game::kCities.data()), 468, 708, 130,
          102);
  label(root, "Stage", 0, -880, 1000, 70, stage, 50, colour::gold, true);
}

}  // namespace pawnrise::screens
