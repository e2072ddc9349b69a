// The 16- and 32-player roots of "Tournament_Menu". Two pages share the space under the header:
// "Groups" holds the player's group table and every group with its four entrants (the first
// column), "Knockout" the columns after the groups, joined as a bracket with the player's road
// in gold. The page of the next match opens first; the tabs switch. At 32 entrants neither page
// would be legible holding both, which is why they are pages.

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/keys.h"
#include "game/profile.h"
#include "game/wallet.h"
#include "platform/app.h"
#include "platform/focus.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/steering.h"
#include "platform/ui.h"
#include "screens/menu_kit.h"
#include "screens/tournament_menu.h"
#include "tournament/group_bracket.h"
#include "tournament/opponent_names.h"

namespace pawnrise::screens {
namespace {

using namespace kit;
using tournament::GroupBracket;
using tournament::GroupFormat;

constexpr Color kGold{1.0f, 0.8f, 0.25f, 1};
constexpr Color kLine{0.78f, 0.72f, 1.0f, 0.55f};
constexpr Color kPlate{0.12f, 0.07f, 0.26f, 0.92f};
constexpr Color kPlayerPlate{0.42f, 0.29f, 0.05f, 0.95f};
constexpr Color kCard{0.2f, 0.13f, 0.4f, 0.9f};
constexpr Color kFaint{0.86f, 0.82f, 1.0f, 0.75f};
// Segments are lengthened by this width as well as drawn with it, so two that meet at a corner
// overlap and leave no notch.
constexpr float kLineWidth = 6;
// The smallest text a page shows, in canvas units: about 11 pixels in a 360 x 640 window.

// Top and bottom of the space the pages share.
constexpr float kPageTop = 590;
// The page nodes sit at the root's centre, so a height given to a page's child is also a height in
// the root. The two bounds lie 1290 units apart.
constexpr float kPageBottom = -700;

// One letter per group, indexed by group number. The 32-player format's groups of four need eight
// letters, so a format with more groups needs a longer string.
const char* const kGroupLetters = "ABCDEFGH";

// Lays the group table's rows out by their order among their siblings, so moving a row moves it
// on screen too.
class StackedRows : public Behaviour {
 public:
  StackedRows(float top, float pitch) : top_(top), pitch_(pitch) {}
  // Sibling 0 goes at top and each later one a pitch lower: with 445 and 86 the four rows stand at
  // 445, 359, 273 and 187. Every child takes a place, so the object must hold nothing but rows.
  void update() override {
    GameObject& o = object();
    for (int i = 0; i < o.child_count(); ++i)
      o.child(i)->transform().y = top_ - pitch_ * static_cast<float>(i);
  }
  // Lays the rows out as the table appears, so an order changed in the meantime shows correctly
  // without waiting for the next update.
  void on_shown() override { update(); }

 private:
  float top_, pitch_;
};

// The continue button looks asleep until it can be pressed.
class WakingButtonLook : public Behaviour {
 public:
  // Polls the button's state on each update, so whoever changes interactable need not know about
  // the look. It needs a Button and an Image on the same object and does nothing if either is
  // absent.
  void update() override {
    const Button* b = object().get<Button>();
    Image* face = object().get<Image>();
    if (!b || !face) return;
    face->color = b->interactable ? Color{1, 1, 1, 1} : Color{0.55f, 0.55f, 0.6f, 0.8f};
  }
  void on_start() override { update(); }
};

// The two pages and their tabs. The knockout page waits with the player's group until the first
// column is reached.
class BracketPages : public Controller<BracketPages> {
 public:
  static constexpr const char* kClassName = "BracketPages";
  static void describe(Describer<BracketPages>& d) {
    d.field("Groups_Page", &BracketPages::Groups_Page)
        .field("Knockout_Page", &BracketPages::Knockout_Page)
        .field("Groups_Tab", &BracketPages::Groups_Tab)
        .field("Knockout_Tab", &BracketPages::Knockout_Tab)
        .field("Knockout_Waiting", &BracketPages::Knockout_Waiting)
        .field("First_Column", &BracketPages::First_Column)
        .field("Columns_Ahead", &BracketPages::Columns_Ahead)
        .op("ShowGroups", &BracketPages::ShowGroups)
        .op("ShowKnockout", &BracketPages::ShowKnockout);
  }

  ObjRef Groups_Page, Knockout_Page, Groups_Tab, Knockout_Tab, Knockout_Waiting, First_Column,
      Columns_Ahead;
  // A view, not a copy: the text must outlive this component. build_root points it at the key held
  // by the tournament format.
  std::string_view played_key;

  void ShowGroups() { show(true); }
  void ShowKnockout() { show(false); }

  void on_start() override {
    // Both pages are always in reach; the one of the next match opens first.
    if (Groups_Tab) Groups_Tab->set_active(true);
    show(app().prefs().get_int(played_key) < tournament::kGroupMatchDays);
  }
  void update() override {
    if (!Knockout_Waiting || !First_Column) return;
    // While the groups play, their card stands alone: the bracket it waits for stays hidden.
    const bool waiting = !First_Column->active_self();
    if (Knockout_Waiting->active_self() != waiting) Knockout_Waiting->set_active(waiting);
    if (Columns_Ahead && Columns_Ahead->active_self() == waiting)
      Columns_Ahead->set_active(!waiting);
  }

 private:
  // Exactly one page is left on. The closing update settles the waiting panel at once, so the
  // knockout page does not open with a stale one.
  void show(bool groups) {
    if (Groups_Page) Groups_Page->set_active(groups);
    if (Knockout_Page) Knockout_Page->set_active(!groups);
    face(Groups_Tab, groups);
    face(Knockout_Tab, !groups);
    update();
  }
  // Gold marks the tab of the open page, violet the other. A picture absent from the catalogue
  // gives an empty sprite instead of failing.
  void face(const ObjRef& tab, bool chosen) {
    if (!tab) return;
    if (Image* img = tab->get<Image>())
      img->set_sprite(tab->app()
                          .resources()
                          .picture(chosen ? "Buttons/Gold" : "Buttons/Violet")
                          .value_or(Sprite{}));
  }
};

// Gives an object a plain coloured face. Callers pass half the height as the radius to get
// pill-shaped ends.
Image& plate(GameObject& o, Color c, float radius) {
  Image& img = o.add<Image>();
  img.color = c;
  img.corner_radius = radius;
  return img;
}

// Draws a horizontal or vertical line as a rectangle about its midpoint. From x 0 to 12 at one
// height it is 18 wide and 6 high. A slanted pair of points would come out as a filled box, so
// callers split every turn into straight pieces.
void segment(GameObject& parent, float x1, float y1, float x2, float y2, bool gold) {
  const float w = std::abs(x2 - x1) + kLineWidth;
  const float h = std::abs(y2 - y1) + kLineWidth;
  GameObject& s = node(parent, "Line", (x1 + x2) / 2, (y1 + y2) / 2, w, h);
  s.add<Image>().color = gold ? kGold : kLine;
}

// --- the groups page

// One entrant of a group card: a button opening the entrant's record.
void entrant_cell(GameObject& card, GroupBracket& t, int index, float x, float y, float w, float h,
                  std::vector<ObjRef>& pictures, std::vector<ObjRef>& names) {
  GameObject& cell = node(card, "Entrant_" + std::to_string(index), x, y, w, h);
  plate(cell, index == 0 ? kPlayerPlate : kPlate, h / 2);
  cell.add<Button>().bind(t, "Click_OnProfile", index);
  const float face = h - 10;
  GameObject& pic =
      image(cell, "Picture", game::avatar_picture(0), -w / 2 + face / 2 + 6, 0, face, face);
  // The cells are narrow: a long name is cut with an ellipsis rather than shrunk past what the
  // smallest window can still show legibly.
  Text& name = one_line(
      label(cell, "Name", face / 2 + 8, 0, w - face - 24, h, "", std::max(kLeastText, h * 0.42f),
            index == 0 ? kGold : colour::white, true, TextAlign::Left),
      1.0f);
  if (index == 0) {
    t.ProfileImage = pic;
    t.ProfileName = name.object();
  } else {
    pictures.push_back(pic);
    names.push_back(name.object());
  }
}

void group_cards(GameObject& page, GroupBracket& t, const GroupFormat& f) {
  const bool big = f.players == 32;
  const float card_w = 510, card_h = big ? 176 : 250;
  const float top = big ? 30 : 20, pitch = big ? 190 : 272;
  const float cell_w = 240, cell_h = big ? 58 : 86;
  std::vector<ObjRef> pictures, names;
  for (int g = 0; g < f.groups(); ++g) {
    const float x = g % 2 == 0 ? -260.0f : 260.0f;
    const float y = top - pitch * static_cast<float>(g / 2);
    GameObject& card = node(page, std::string("Group_") + kGroupLetters[g], x, y, card_w, card_h);
    plate(card, kCard, 28);
    label(card, "Title", 0, card_h / 2 - 24, card_w, 40, std::string("Group ") + kGroupLetters[g],
          34, g == 0 ? kGold : colour::soft, true);
    for (int m = 0; m < tournament::kGroupSize; ++m) {
      const float cx = m % 2 == 0 ? -cell_w / 2 - 6 : cell_w / 2 + 6;
      const float cy = -14 + (m < 2 ? 1.0f : -1.0f) * (cell_h / 2 + 4);
      entrant_cell(card, t, 4 * g + m, cx, cy, cell_w, cell_h, pictures, names);
    }
  }
  t.first_images = pictures;
  t.first_names = names;
}

// The player's group table: a heading and four rows (picture with the name on it, then total,
// wins, losses and points). The player's row is gold wherever the ordering puts it.
void group_table(GameObject& page, GroupBracket& t) {
  constexpr float kRowW = 1000, kRowH = 80, kPitch = 86, kFirstRow = 445;
  constexpr float kCols[] = {90, 200, 310, 430};
  const char* const kHeads[] = {"P", "W", "L", "Pts"};
  label(page, "Table_Title", -300, 560, 380, 50, "Your group", 38, kGold, true, TextAlign::Left);
  for (int c = 0; c < 4; ++c)
    label(page, std::string("Head_") + kHeads[c], kCols[c], 505, 110, 40, kHeads[c], 34, kFaint,
          true);
  label(page, "Table_Rule", 110, 560, 560, 40, "The top two go on", 34, kFaint, false,
        TextAlign::Right);
  // The cut between the places that go on and those that do not.
  GameObject& cut = node(page, "Qualify_Line", 0, kFirstRow - 1.5f * kPitch, kRowW - 40, 4);
  cut.add<Image>().color = Color{kGold.r, kGold.g, kGold.b, 0.8f};
  GameObject& table = node(page, "GroupStages_panel", 0, 0, kRowW, 4 * kPitch);
  table.add<StackedRows>(kFirstRow, kPitch);
  std::vector<ObjRef> points;
  for (int i = 0; i < tournament::kGroupSize; ++i) {
    GameObject& row =
        node(table, "Row_" + std::to_string(i), 0, kFirstRow - kPitch * i, kRowW, kRowH);
    plate(row, i == 0 ? kPlayerPlate : kPlate, kRowH / 2);
    GameObject& pic = image(row, "Picture", game::avatar_picture(0), -kRowW / 2 + 50, 0, 66, 66);
    one_line(label(pic, "Name", 210, 0, 330, kRowH, "", 36, i == 0 ? kGold : colour::white, true,
                   TextAlign::Left),
             kLeastText / 36);
    for (int c = 0; c < 4; ++c) {
      Text& cell = label(row, std::string("Cell_") + kHeads[c], kCols[c], 0, 120, kRowH, "0",
                         c == 3 ? 36 : 34, c == 3 ? kGold : colour::white, c == 3);
      if (c == 3) points.push_back(cell.object());
    }
  }
  t.GroupStages_panel = table;
  t.playersData = points;
}

// --- the knockout page

struct Column {
  // The number of entrants in the column, which is also its number of slots: 16, 8, 4 or 2.
  int stage;
  float x;
  // Slot centres from top to bottom. Slots 2j and 2j + 1 of one column feed slot j of the next.
  std::vector<float> ys;
};

// Works out the positions of every column first, then builds the faint places, the columns with
// their lines, and the trophy. The columns start hidden and are handed to the bracket to be
// switched on.
void knockout_columns(GameObject& page, GroupBracket& t, const GroupFormat& f) {
  const bool big = f.players == 32;
  const float slot_w = big ? 238 : 260, slot_h = big ? 60 : 96;
  const float top = kPageTop - 40, bottom = kPageBottom + 30;
  std::vector<Column> columns;
  {
    Column first{f.qualifiers(), 0, {}};
    const float pitch = (top - bottom) / static_cast<float>(first.stage);
    // Slots are centred in equal shares of the height. Sixteen slots share 1220 units at 76.25
    // each, so the first stands at 511.875; eight get 152.5 each, and the first stands at 473.75.
    for (int j = 0; j < first.stage; ++j) first.ys.push_back(top - pitch * (j + 0.5f));
    columns.push_back(first);
  }
  // Halves the column until the final pair, so 16 gives columns of 16, 8, 4 and 2. Each new slot
  // is midway between the two that feed it: 473.75 and 321.25 give 397.5.
  while (columns.back().stage > 2) {
    const Column& prev = columns.back();
    Column next{prev.stage / 2, 0, {}};
    for (int j = 0; j < next.stage; ++j)
      next.ys.push_back((prev.ys[2 * j] + prev.ys[2 * j + 1]) / 2);
    // This may move the vector's storage and leave prev dangling, so nothing may read prev after
    // it.
    columns.push_back(next);
  }
  // Half the canvas width is 540, so the first column starts 14 units in from the left edge. At 32
  // players the four columns stand at -407, -145, 117 and 379, and the last ends at 498.
  const float left = -540 + slot_w / 2 + 14;
  const float step = big ? 262 : 300;
  for (std::size_t c = 0; c < columns.size(); ++c)
    columns[c].x = left + step * static_cast<float>(c);

  // Where the columns not yet reached will stand, faintly, so the road to the final shows.
  GameObject& ghosts = node(page, "Columns_Ahead", 0, 0);
  // The first column gets no faint places; the waiting panel stands in for it. The others are
  // added before the real columns, which then cover them slot for slot once shown.
  for (std::size_t c = 1; c < columns.size(); ++c)
    for (float y : columns[c].ys) {
      GameObject& g = node(ghosts, "Ahead", columns[c].x, y, slot_w, slot_h);
      plate(g, Color{0.12f, 0.07f, 0.26f, 0.45f}, slot_h / 2);
      image(g, "Mark", "UI/Question", 0, 0, slot_h * 0.7f, slot_h * 0.7f).get<Image>()->color =
          Color{1, 1, 1, 0.35f};
    }
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const Column& col = columns[c];
    GameObject& holder = node(page, "player_" + std::to_string(col.stage) + "s", 0, 0);
    // The connecting lines are children of this holder too, so a column and the road leading into
    // it appear together.
    holder.set_active(false);
    if (c > 0) {
      // The lines that bring the winners of the column before into this one.
      const Column& prev = columns[c - 1];
      const float from = prev.x + slot_w / 2, to = col.x - slot_w / 2;
      const float mid = (from + to) / 2;
      // The player keeps slot 0 in each column, so the gold road runs from the upper feeder of
      // slot 0 and the other lines stay pale.
      for (int j = 0; j < col.stage; ++j) {
        const float ya = prev.ys[2 * j], yb = prev.ys[2 * j + 1], y = col.ys[j];
        segment(holder, from, ya, mid, ya, j == 0);
        segment(holder, from, yb, mid, yb, false);
        segment(holder, mid, ya, mid, yb, false);
        // Added after the pale upright so that it lies over its upper half: gold from the player's
        // height down to the middle, pale below, where the rival comes from.
        if (j == 0) segment(holder, mid, ya, mid, y, true);
        segment(holder, mid, y, to, y, j == 0);
      }
    }
    // Filled in slot order, with the player first. Unlike the lists of the groups page, these
    // include the player.
    std::vector<ObjRef> pictures, names;
    for (int j = 0; j < col.stage; ++j) {
      GameObject& s = node(holder, "Slot_" + std::to_string(j), col.x, col.ys[j], slot_w, slot_h);
      plate(s, j == 0 ? kPlayerPlate : kPlate, slot_h / 2);
      const float face = slot_h - 10;
      GameObject& pic =
          image(s, "Picture", game::avatar_picture(0), -slot_w / 2 + face / 2 + 6, 0, face, face);
      Text& name =
          one_line(label(s, "Name", face / 2 + 8, 0, slot_w - face - 24, slot_h, "", big ? 25 : 34,
                         j == 0 ? kGold : colour::white, true, TextAlign::Left));
      pictures.push_back(pic);
      names.push_back(name.object());
    }
    ObjRef holder_ref(holder);
    // Each size has its own three fields in the bracket. A 16-player tournament starts at 8 and
    // never fills the fields for 16.
    switch (col.stage) {
      case 16:
        t.PlayerImage16 = pictures, t.PlayerName16 = names, t.player_16s = holder_ref;
        break;
      case 8:
        t.PlayerImage8 = pictures, t.PlayerName8 = names, t.player_8s = holder_ref;
        break;
      case 4:
        t.PlayerImage4 = pictures, t.PlayerName4 = names, t.player_4s = holder_ref;
        break;
      default:
        t.PlayerImage2 = pictures, t.PlayerName2 = names, t.player_2s = holder_ref;
        break;
    }
  }
  // The trophy sits between the two finalists.
  const Column& final_column = columns.back();
  // Belongs to the faint places, not to the final's column, so the trophy shows before the final
  // is reached. The finalists stand at 245 and -365, which puts it at -60.
  GameObject& trophy = node(ghosts, "Champion", final_column.x,
                            (final_column.ys[0] + final_column.ys[1]) / 2, 200, 200);
  image(trophy, "Trophy", "Icons/Trophy", 0, 20, 130, 130);
  label(trophy, "Caption", 0, -70, 220, 44, "FINAL", 34, kGold, true);
}

// Shown on the knockout page while the groups are still being played, on a card of its own: who
// goes on, the player's group and what the final pays.
GameObject& knockout_waiting(GameObject& page, GroupBracket& t, const GroupFormat& f) {
  GameObject& w = image(page, "Knockout_Waiting", "Panels/Dialog", 0, -55, 960, 1040);
  image(w, "Trophy", "Icons/Trophy", 0, 360, 170, 170).get<Image>()->color = kGold;
  label(w, "Text", 0, 185, 840, 160,
        "The top two of every group go on to the last " + std::to_string(f.qualifiers()) +
            ". You play on whatever your place.",
        40, colour::soft, true);
  label(w, "Caption", 0, 40, 600, 50, "Your group", 36, kGold, true);
  std::vector<ObjRef> faces;
  for (int i = 0; i < tournament::kGroupSize; ++i) {
    GameObject& frame = framed_picture(w, "Face_" + std::to_string(i), -330 + 220.0f * i, -110, 190,
                                       game::avatar_picture(0), i == 0);
    faces.push_back(*frame.child(0));
  }
  t.Pic_In_Heirarchy = faces;
  const PrefStore& prefs = page.app().prefs();
  if (const game::City* city = game::city_of(prefs.get_text(keys::Tournament_WhichCity))) {
    GameObject& prize = node(w, "Prize", 0, -330, 760, 80);
    image(prize, "Coin", "Coins/Coin", -300, 0, 70, 70);
    label(prize, "Text", 30, 0, 560, 80,
          "The final pays " + game::coins_text(game::tournament_prize(*city, f.players)), 42, kGold,
          true, TextAlign::Left);
  }
  return w;
}

// --- record panels

void record_panels(GameObject& root, GroupBracket& t, const GroupFormat& f) {
  GameObject& holder = node(root, "Record_Panels", 0, 0);
  std::vector<ObjRef> panels;
  for (int i = 0; i < f.players; ++i) {
    GameObject& p = node(holder, "panel_" + std::to_string(i), 0, 0, kCanvasWidth, kCanvasHeight);
    picture(p, "Panels/Dim").blocks_taps = true;
    p.add<RaisedWhenShown>();
    p.set_active(false);
    GameObject& card = image(p, "Record", "Panels/Dialog", 0, 0, 820, 760);
    const char* const kStarts[] = {
        "Name: ", "Total Matches: ", "Win Matches: ", "Lose Matches: ", "Total Points: "};
    for (int c = 0; c < 5; ++c)
      one_line(label(card, "Text_" + std::to_string(c), 0, 20 - 74.0f * c, 700, 64, kStarts[c],
                     c == 0 ? 46 : 38, c == 0 ? kGold : colour::white, c == 0));
    GameObject& ribbon = image(card, "Title", "Panels/Header", 0, 370, 560, 120);
    label(ribbon, "Text", 0, 6, 520, 110, "Record", 54, colour::white, true);
    framed_picture(card, "Portrait_Frame", 0, 190, 200, game::avatar_picture(0), i == 0,
                   "Portrait");
    close_button(card, {{&t, "Close_OnProfile", i}});
    panels.push_back(p);
  }
  t.panel = panels;
}

// --- the root

// A page: the space under the tabs, whose content it clips, and the content laid out from the
// canvas's centre (returned).
GameObject& page(GameObject& root, std::string name) {
  constexpr float kMiddle = (kPageTop + kPageBottom) / 2;
  GameObject& p = node(root, std::move(name), 0, kMiddle, kCanvasWidth, kPageTop - kPageBottom);
  p.add<ClipRect>();
  return node(p, "Content", 0, -kMiddle);
}

// Left shows the groups and Right the knockout, with the focus on a tab or on a page, or
// nowhere; a focus on a tab goes with it to the chosen one. A record panel open over the pages
// keeps the arrows to itself.
void steer_pages(GameObject& root,
                 std::initializer_list<std::reference_wrapper<GameObject>> parts) {
  for (GameObject& part : parts)
    part.add<Steered>().arrows = [at = root.handle()](const App& app, Focus& focus, int dx, int) {
      BracketPages* pages = at ? at->get<BracketPages>() : nullptr;
      if (!pages || dx == 0) return false;
      const GameObject* now = focus.current(app);
      const bool on_tab =
          now && (now == pages->Groups_Tab.get() || now == pages->Knockout_Tab.get());
      if (dx < 0)
        pages->ShowGroups();
      else
        pages->ShowKnockout();
      if (on_tab) focus.set(dx < 0 ? pages->Groups_Tab.get() : pages->Knockout_Tab.get());
      return true;
    };
}

template <class Bracket>
GameObject& build_root(GameObject& canvas, const GroupFormat& f) {
  App& app = canvas.app();
  tournament::register_opponent_pictures(app.resources());

  GameObject& root = node(canvas, "NumberOfPlayers_" + std::to_string(f.players), 0, 0,
                          kCanvasWidth, kCanvasHeight);
  auto& t = root.add<Bracket>();
  auto& pages = root.add<BracketPages>();
  pages.played_key = f.played_key;
  t.AllAvatarPictures = game::avatar_set();
  t.Name.assign(tournament::kOpponentNames.begin(), tournament::kOpponentNames.end());

  const int played = app.prefs().get_int(f.played_key);
  const int stage = tournament::next_stage(f, played);
  std::string caption =
      "Group match " + std::to_string(static_cast<long long>(played) + 1) + " of 3";
  if (stage == 2)
    caption = "Final";
  else if (stage == 4)
    caption = "Semi-final";
  else if (stage == 8 && f.players == 32)
    caption = "Quarter-final";
  else if (stage > 0)
    caption = "Last " + std::to_string(stage);
  else if (stage < 0)
    caption = "Tournament won";
  if (tournament::knocked_out(app.prefs(), f)) caption = "Out of the tournament";
  bracket_header(root, "");

  GameObject& cross = button(root, "CrossBtn", -468, 862, 110, 110, "Buttons/Red", "",
                             {{&t, "CrossBtn"}}, "Icons/Close");
  cross.set_tag("BackButton");

  GameObject& groups_tab = button(root, "Table_Button", -200, 660, 380, 96, "Buttons/Gold",
                                  "Groups", {{&pages, "ShowGroups"}});
  groups_tab.set_active(false);
  GameObject& knockout_tab = button(root, "Knockout_Tab", 200, 660, 380, 96, "Buttons/Violet",
                                    "Knockout", {{&pages, "ShowKnockout"}});
  t.Table_Button = groups_tab;

  GameObject& groups = page(root, "Groups_Page");
  group_table(groups, t);
  group_cards(groups, t, f);
  label(groups, "Hint", 0, -668, 900, 44, "Tap anyone to see their record", 34, kFaint, false);
  GameObject& knockout = page(root, "Knockout_Page");
  knockout.parent()->set_active(false);
  knockout_columns(knockout, t, f);
  GameObject& waiting = knockout_waiting(knockout, t, f);

  // The countdown and the way on to the match.
  label(root, "Next_Caption", -270, -755, 460, 50, caption, 34, colour::soft, true);
  GameObject& timer = node(root, "Timer", -270, -830, 360, 84);
  plate(timer, kPlate, 40);
  Text& timer_text = label(timer, "TimerText", 0, 0, 340, 80, "5", 44, kGold, true);
  t.TimerText = timer_text.object();
  GameObject& go = button(root, "ContinueBtn", 210, -800, 460, 150, "Buttons/Green", "Play",
                          {{&t, "NextScene"}});
  go.add<WakingButtonLook>();
  t.ContinueBtn = go;
  // A decided tournament has no match to go on to; this is its way home, for the Back key too.
  GameObject& home = button(root, "Home_Button", 210, -800, 460, 150, "Buttons/Blue", "Home",
                            {{&t, "Home_Btn"}}, "Icons/Home");
  home.set_tag("BackButton");
  home.set_active(false);
  t.Home_Button = home;

  record_panels(root, t, f);

  steer_pages(root, {groups_tab, knockout_tab, *groups.parent(), *knockout.parent()});
  pages.Groups_Page = *groups.parent();
  pages.Knockout_Page = *knockout.parent();
  pages.Groups_Tab = groups_tab;
  pages.Knockout_Tab = knockout_tab;
  pages.Knockout_Waiting = waiting;
  pages.First_Column = *t.column_object(f.qualifiers());
  pages.Columns_Ahead = *knockout.find_child("Columns_Ahead");
  return root;
}

// Constructed at program start, which ties the player count to its builder. The count, the bracket
// type and the format must agree, here and in the entry below.
const BracketRootRegistrar sixteen(16, [](GameObject& canvas) -> GameObject& {
  return build_root<tournament::Tournament_16>(canvas, tournament::kGroupOf16);
});
const BracketRootRegistrar thirty_two(32, [](GameObject& canvas) -> GameObject& {
  return build_root<tournament::Tournament_32>(canvas, tournament::kGroupOf32);
});

}  // namespace
}  // namespace pawnrise::screens
