/*
 * Runs the bracket screen of a tournament with a group stage and a knockout, for 16 or 32 players.
 * On start the number of matches played decides the path: a new tournament is drawn and stored, a
 * running one is shown from the prefs with the next knockout column decided now, and a finished
 * one is shown as it ended. The group table is then filled and sorted, and for a tournament still
 * open a countdown unlocks the continue button. Names, records and the match count live in the
 * prefs, so they must be written before the methods that show them run.
 */
#include "tournament/group_bracket.h"

#include <algorithm>

#include "game/keys.h"
#include "game/profile.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "tournament/knockout.h"
#include "tournament/opponent_names.h"

namespace pawnrise::tournament {

namespace {

// Does nothing for an empty reference or an object without a Text, so callers can pass optional
// screen parts unchecked.
void set_text(const ObjRef& o, const std::string& text) {
  if (!o) return;
  if (Text* t = o->get<Text>()) t->text = text;
}

// A missing object, one without a Text and one with an empty text all read the same.
std::string text_of(GameObject* o) {
  if (!o) return {};
  const Text* t = o->get<Text>();
  return t ? t->text : std::string();
}

// An empty picture draws nothing, rather than the plain rectangle an image without one is.
void set_picture(GameObject* o, std::optional<Sprite> sprite) {
  if (!o) return;
  Image* img = o->get<Image>();
  if (!img) return;
  // Only the alpha changes, so the image keeps its tint and becomes visible again when a later
  // call brings a picture.
  img->color.a = sprite ? 1.0f : 0.0f;
  img->set_sprite(sprite ? std::move(*sprite) : Sprite{});
}

// A template because each screen has its own Describer type while the members belong to the shared
// base. These fields are apart from the screen parts because Tournament_16 lists panel between the
// two groups and Tournament_32 lists it after both.
template <class C>
void describe_common(Describer<C>& d) {
  d.field("n1_Index", &GroupBracket::n1_Index)
      .field("Last_Index", &GroupBracket::Last_Index)
      .field("RandomNumber", &GroupBracket::RandomNumber)
      .field("a", &GroupBracket::a)
      .field("b", &GroupBracket::b);
}

template <class C>
void describe_screen_parts(Describer<C>& d) {
  d.field("AllAvatarPictures", &GroupBracket::AllAvatarPictures)
      .field("TimerText", &GroupBracket::TimerText)
      .field("ContinueBtn", &GroupBracket::ContinueBtn)
      .field("Home_Button", &GroupBracket::Home_Button)
      .field("GroupStages_panel", &GroupBracket::GroupStages_panel)
      .field("playersData", &GroupBracket::playersData)
      .field("PlayerData0123", &GroupBracket::PlayerData0123)
      .field("SiblingIndex", &GroupBracket::SiblingIndex)
      .field("TempMax", &GroupBracket::TempMax)
      .field("Pic_In_Heirarchy", &GroupBracket::Pic_In_Heirarchy)
      .field("Table_Button", &GroupBracket::Table_Button)
      .field("Profilepicpath", &GroupBracket::Profilepicpath);
}

template <class C>
void describe_ops(Describer<C>& d) {
  d.op("GetImages_FromResourefolder", &GroupBracket::GetImages_FromResourefolder)
      .op("GroupStages", &GroupBracket::GroupStages)
      .op("NextScene", &GroupBracket::NextScene)
      .op("Click_OnProfile", &GroupBracket::Click_OnProfile)
      .op("Close_OnProfile", &GroupBracket::Close_OnProfile)
      .op("CrossBtn", &GroupBracket::CrossBtn)
      .op("Home_Btn", &GroupBracket::Home_Btn);
}

}  // namespace

void Tournament_16::describe(Describer<Tournament_16>& d) {
  // The described names differ from the members: here "PlayerImage16" is first_images, the opening
  // column. In Tournament_32 that name is a knockout column of its own, and the opening column is
  // called "PlayerImage".
  d.field("ProfileImage", &GroupBracket::ProfileImage)
      .field("ProfileName", &GroupBracket::ProfileName)
      .field("PlayerImage16", &GroupBracket::first_images)
      .field("PlayerName16", &GroupBracket::first_names)
      .field("PlayerImage8", &GroupBracket::PlayerImage8)
      .field("PlayerName8", &GroupBracket::PlayerName8)
      .field("PlayerImage4", &GroupBracket::PlayerImage4)
      .field("PlayerName4", &GroupBracket::PlayerName4)
      .field("PlayerImage2", &GroupBracket::PlayerImage2)
      .field("PlayerName2", &GroupBracket::PlayerName2)
      .field("player_8s", &GroupBracket::player_8s)
      .field("player_4s", &GroupBracket::player_4s)
      .field("player_2s", &GroupBracket::player_2s)
      .field("Name", &GroupBracket::Name);
  describe_common(d);
  d.field("panel", &GroupBracket::panel);
  describe_screen_parts(d);
  describe_ops(d);
  d.op("Set_16Players_ImagesName", &Tournament_16::Set_16Players_ImagesName)
      .op("Set8Players", &Tournament_16::Set8Players)
      .op("Set4Players", &Tournament_16::Set4Players)
      .op("Set4Players_Again", &Tournament_16::Set4Players_Again)
      .op("Set2Players", &Tournament_16::Set2Players);
}

void Tournament_32::describe(Describer<Tournament_32>& d) {
  d.field("ProfileImage", &GroupBracket::ProfileImage)
      .field("ProfileName", &GroupBracket::ProfileName)
      .field("PlayerImage", &GroupBracket::first_images)
      .field("PlayerName", &GroupBracket::first_names)
      .field("PlayerImage16", &GroupBracket::PlayerImage16)
      .field("PlayerName16", &GroupBracket::PlayerName16)
      .field("PlayerImage8", &GroupBracket::PlayerImage8)
      .field("PlayerName8", &GroupBracket::PlayerName8)
      .field("PlayerImage4", &GroupBracket::PlayerImage4)
      .field("PlayerName4", &GroupBracket::PlayerName4)
      .field("PlayerImage2", &GroupBracket::PlayerImage2)
      .field("PlayerName2", &GroupBracket::PlayerName2)
      .field("player_16s", &GroupBracket::player_16s)
      .field("player_8s", &GroupBracket::player_8s)
      .field("player_4s", &GroupBracket::player_4s)
      .field("player_2s", &GroupBracket::player_2s)
      .field("Name", &GroupBracket::Name);
  describe_common(d);
  describe_screen_parts(d);
  d.field("panel", &GroupBracket::panel);
  describe_ops(d);
  d.op("Set_32Players_ImagesName", &Tournament_32::Set_32Players_ImagesName)
      .op("Set16Players", &Tournament_32::Set16Players)
      .op("Set8Players", &Tournament_32::Set8Players)
      .op("Set8Players_Again", &Tournament_32::Set8Players_Again)
      .op("Set4Players", &Tournament_32::Set4Players)
      .op("Set4Players_Again", &Tournament_32::Set4Players_Again)
      .op("Set2Players", &Tournament_32::Set2Players);
}

// The description is built on the first call and kept. A function-local static is initialised
// once, even when several threads call, and the returned reference stays valid while the program
// runs.
const ClassInfo& Tournament_16::class_info() const {
  static const ClassInfo info = [] {
    Describer<Tournament_16> d(kClassName);
    describe(d);
    return d.take();
  }();
  return info;
}

// Has a static of its own, as the two screens describe different names and operations.
const ClassInfo& Tournament_32::class_info() const {
  static const ClassInfo info = [] {
    Describer<Tournament_32> d(kClassName);
    describe(d);
    return d.take();
  }();
  return info;
}

// --- showing entrants

void GroupBracket::show_player_picture(const ObjRef& slot) {
  const std::optional<game::PlayerPicture> pic = game::player_picture(app(), AllAvatarPictures);
  // A custom picture that cannot be read leaves the slot as laid out.
  if (!pic || !pic->sprite) return;
  set_picture(slot.object(), pic->sprite);
}

void GroupBracket::show_entrant(const ObjRef& picture, const ObjRef& name, const std::string& who) {
  std::optional<Sprite> sprite = app().resources().picture(opponent_picture(who));
  // The name shown is the picture's own, so a name without a portrait shows nothing.
  set_text(name, sprite ? sprite->name : std::string());
  // Has to follow the line that reads the sprite's name, because the sprite is moved away here.
  set_picture(picture.object(), std::move(sprite));
}

void GroupBracket::on_shown() {
  Profilepicpath = game::custom_picture_path(app()).string();
  // Only a custom picture is redrawn on showing; with another choice the slots keep what they
  // have.
  if (app().prefs().get_int(keys::ProfilePic) != game::kCustomPicture) return;
  if (Profilepicpath.empty()) return;
  show_player_picture(ProfileImage);
  // From 16 qualifiers this visits the columns 16, 8, 4 and 2. The player holds slot 0 of a
  // column, so only its front image changes.
  for (int stage = format_.qualifiers(); stage >= 2; stage /= 2)
    if (auto* images = column_images(stage); images && !images->empty())
      show_player_picture(images->front());
}

// Draws the opponents and stores them by member number: 0 is the user, 1 to players - 1 are the
// others. on_start calls it as long as no match has been played, so a second visit before the
// first match draws afresh.
void GroupBracket::GetImages_FromResourefolder() {
  PrefStore& prefs = app().prefs();
  show_player_picture(ProfileImage);
  const std::string user = game::user_name(app());
  set_text(ProfileName, user);
  prefs.set_text(name_key(format_, 0), user);
  for (int k = 1; k < format_.players; ++k) {
    const Slice slice = draw_slice(format_, k);
    n1_Index = slice.first;
    Last_Index = slice.end;
    // The slice is half open: with first 3 and end 6 the index can be 3, 4 or 5.
    const int index = app().random().range(slice.first, slice.end);
    const std::string name =
        index < static_cast<int>(Name.size()) ? Name[static_cast<std::size_t>(index)] : "";
    // Stored even when empty, as happens for an index past the end of Name, so no name from an
    // earlier tournament stays behind under this key.
    prefs.set_text(name_key(format_, k), name);
    // The image and name lists hold opponents only, so member k sits at k - 1. A list that is too
    // short loses the display but not the stored name.
    const auto at = static_cast<std::size_t>(k - 1);
    if (at < first_images.size())
      show_entrant(first_images[at], at < first_names.size() ? first_names[at] : ObjRef(), name);
  }
  prefs.set_int(format_.played_key, 0);
}

// Shows the same slots as GetImages_FromResourefolder but from the stored names. It draws nothing
// at random and writes nothing, so the opponents stay the same from visit to visit.
void GroupBracket::show_first_column() {
  const PrefStore& prefs = app().prefs();
  show_player_picture(ProfileImage);
  set_text(ProfileName, prefs.get_text(name_key(format_, 0)));
  for (int k = 1; k < format_.players; ++k) {
    const auto at = static_cast<std::size_t>(k - 1);
    if (at < first_images.size())
      show_entrant(first_images[at], at < first_names.size() ? first_names[at] : ObjRef(),
                   prefs.get_text(name_key(format_, k)));
  }
}

std::vector<ObjRef>* GroupBracket::column_images(int stage) {
  switch (stage) {
    case 16:
      // With 16 players the sixteen are the opening column, held in first_images, so there is no
      // separate column and callers must expect null.
      return format_.players == 32 ? &PlayerImage16 : nullptr;
    case 8:
      return &PlayerImage8;
    case 4:
      return &PlayerImage4;
    case 2:
      return &PlayerImage2;
    default:
      return nullptr;
  }
}

std::vector<ObjRef>* GroupBracket::column_names(int stage) {
  switch (stage) {
    case 16:
      return format_.players == 32 ? &PlayerName16 : nullptr;
    case 8:
      return &PlayerName8;
    case 4:
      return &PlayerName4;
    case 2:
      return &PlayerName2;
    default:
      return nullptr;
  }
}

// A non-null result can still be an empty reference, when the screen has no such object linked;
// on_start tests for both.
ObjRef* GroupBracket::column_object(int stage) {
  switch (stage) {
    case 16:
      return &player_16s;
    case 8:
      return &player_8s;
    case 4:
      return &player_4s;
    case 2:
      return &player_2s;
    default:
      return nullptr;
  }
}

void GroupBracket::show_column(int stage) {
  std::vector<ObjRef>* images = column_images(stage);
  std::vector<ObjRef>* names = column_names(stage);
  if (!images || !names) return;
  const PrefStore& prefs = app().prefs();
  for (int slot = 0; slot < stage; ++slot) {
    const auto at = static_cast<std::size_t>(slot);
    // A list shorter than the stage gives empty references, which the helpers skip, so the slots
    // that do exist are still shown.
    const ObjRef picture = at < images->size() ? (*images)[at] : ObjRef();
    const ObjRef name = at < names->size() ? (*names)[at] : ObjRef();
    // The player's slot is read from the profile and not from the prefs, so a column should be
    // shown only for a stage the player has reached.
    if (slot == 0) {
      show_player_picture(picture);
      set_text(name, game::user_name(app()));
    } else {
      show_entrant(picture, name, prefs.get_text(column_key(format_, stage, slot)));
    }
  }
}

// The draw must come first, because show_column reads the slot names from the prefs. The picked
// number and the bounds of the last draw are kept in described fields.
void GroupBracket::draw_column_of(int stage) {
  const KnockoutDraw last = draw_column(app().prefs(), app().random(), format_, stage);
  RandomNumber = last.picked;
  a = last.low;
  b = last.high;
  show_column(stage);
}

// --- the visit

void GroupBracket::on_start() {
  set_text(TimerText, std::to_string(kCountdownFrom));
  // Locked until CountDown has run to its end, which is the one place here that unlocks it.
  if (ContinueBtn)
    if (Button* btn = ContinueBtn->get<Button>()) btn->interactable = false;

  PrefStore& prefs = app().prefs();
  const int played = prefs.get_int(format_.played_key);
  // As used below, the stage is 0 while group matches remain, the size of the next match's column
  // during the knockout, and negative when no match is left.
  const int stage = next_stage(format_, played);
  auto show = [](ObjRef* o) {
    if (o && *o) (*o)->set_active(true);
  };
  // A tournament decided, by a knockout defeat or by the title: the bracket as it stood at the
  // end, nothing more drawn, and no match to go on to (it would record nothing).
  const bool out = knocked_out(prefs, format_);
  // The title takes at least one knockout match, hence the test on the group days beside the
  // negative stage.
  if (out || (played > kGroupMatchDays && stage < 0)) {
    // After a defeat, played already counts the lost match, so played - 1 gives back the stage it
    // was played in, and the columns are shown down to that one. A champion's bracket is shown
    // down to the last two.
    const int last = out ? next_stage(format_, played - 1) : 2;
    show_first_column();
    for (int s = format_.qualifiers(); s >= last && s >= 2; s /= 2) {
      show_column(s);
      show(column_object(s));
    }
    GroupStages();
    set_text(TimerText, out ? "Knocked out" : "Champion");
    if (ContinueBtn) ContinueBtn->set_active(false);
    show(&Home_Button);
    // Leaves before CountDown is started, as its numbers would overwrite the text set above.
    return;
  }
  if (played == 0) {
    // This and the draw of names come before GroupStages below, which reads both records and names
    // from the prefs.
    reset_group_stage(prefs, format_);
    GetImages_FromResourefolder();
    show(&Table_Button);
  } else if (stage == 0) {
    show_first_column();
    show(&Table_Button);
  } else if (stage > 0) {
    show_first_column();
    // The qualifiers' column is shown from the prefs and not drawn here. With 16 qualifiers and a
    // next stage of 4, this shows 16, and the loop shows 8 as stored and draws 4. When the next
    // stage is the qualifiers' own column, the loop does not run and nothing is drawn.
    show_column(format_.qualifiers());
    show(column_object(format_.qualifiers()));
    // Every column up to the one of the next match: the earlier ones as they were decided, the
    // next match's column decided now.
    for (int s = format_.qualifiers() / 2; s >= stage; s /= 2) {
      if (s == stage)
        draw_column_of(s);
      else
        show_column(s);
      show(column_object(s));
    }
  }
  GroupStages();
  start_sequence(CountDown());
}

Task GroupBracket::CountDown() {
  // Zero is counted too, and each number stays for one game second, so a start at n takes n + 1
  // seconds. The wait is in game time and does not advance while that stands still.
  for (int n = kCountdownFrom; n >= 0; --n) {
    set_text(TimerText, std::to_string(n));
    co_await wait_game(1.0);
  }
  set_text(TimerText, "start game");
  if (ContinueBtn)
    if (Button* btn = ContinueBtn->get<Button>()) btn->interactable = true;
}

// Fills each row by member number, then sorts by moving the row objects among their siblings. It
// may run again on the same screen, as it is also a described operation.
void GroupBracket::GroupStages() {
  if (!GroupStages_panel) return;
  GameObject& table = *GroupStages_panel;
  const PrefStore& prefs = app().prefs();
  // The rows in the order they were laid out: the player's, then members 2..4.
  if (rows_.empty())
    for (int i = 0; i < table.child_count(); ++i) rows_.push_back(table.child(i)->handle());

  // rows_ is used in place of the table's children because the sort below moves them: on a second
  // call child 0 may be another member's row.
  for (int i = 0; i < static_cast<int>(rows_.size()) && i < kGroupSize; ++i) {
    GameObject* row = rows_[static_cast<std::size_t>(i)].get();
    if (!row) continue;
    GameObject* picture = row->child(0);
    const std::string name = prefs.get_text(name_key(format_, i));
    if (i == 0) {
      show_player_picture(picture ? ObjRef(*picture) : ObjRef());
    } else if (picture) {
      set_picture(picture, app().resources().picture(opponent_picture(name)));
    }
    if (picture) set_text(picture->child(0) ? ObjRef(*picture->child(0)) : ObjRef(), name);
    // Members count from 0 in the name keys and from 1 in the records, hence the + 1.
    const Record r = read_record(prefs, format_, i + 1);
    const int values[] = {r.total, r.wins, r.losses, r.points};
    // Child 0 of a row is the picture, so total, wins, losses and points go to children 1 to 4.
    for (int c = 0; c < 4; ++c)
      if (GameObject* cell = row->child(c + 1)) set_text(*cell, std::to_string(values[c]));
  }

  // Before the first match the table stays as laid out.
  if (prefs.get_int(format_.played_key) != 0) {
    std::vector<GameObject*> current;
    std::vector<long long> numbers;
    for (int i = 0; i < table.child_count(); ++i) {
      GameObject* row = table.child(i);
      current.push_back(row);
      long long n = 0;
      // The number to sort by is read back from the screen, so the cells have to be filled before
      // this. An entry of playersData finds its row by its parent, so the order of that list does
      // not matter; a row without an entry counts as 0.
      for (const ObjRef& data : playersData)
        if (data && data->parent() == row) n = digits_number(text_of(data.object()));
      numbers.push_back(n);
    }
    // order[pos] is the present child index of the row that belongs at place pos.
    const std::vector<int> order = table_order(numbers);
    for (std::size_t pos = 0; pos < order.size(); ++pos) {
      const auto from = static_cast<std::size_t>(order[pos]);
      SiblingIndex = static_cast<int>(pos);
      PlayerData0123 = order[pos];
      TempMax = static_cast<int>(numbers[from]);
      // Sending the rows to the end one after another leaves them in the wanted order: for {2, 0,
      // 1} the children go from 0 1 2 to 0 1 2, then 1 2 0, then 2 0 1. The pointers were
      // collected beforehand because child indexes shift with each move.
      current[from]->set_as_last_sibling();
    }
  }

  // These pictures follow the member number, not the place in the sorted table: the player first,
  // then members 1 to 3.
  if (!Pic_In_Heirarchy.empty()) show_player_picture(Pic_In_Heirarchy[0]);
  for (std::size_t i = 1; i < Pic_In_Heirarchy.size() && i < kGroupSize; ++i)
    set_picture(Pic_In_Heirarchy[i].object(),
                app().resources().picture(
                    opponent_picture(prefs.get_text(name_key(format_, static_cast<int>(i))))));
}

void GroupBracket::NextScene() {
  app().load_screen("Tournament_GP");
}

// Writes nothing to the prefs here, so the next visit finds the match count as it was.
void GroupBracket::CrossBtn() {
  app().load_screen("MainMenu");
}

void GroupBracket::Home_Btn() {
  leave_finished_tournament(app());
}

void GroupBracket::Click_OnProfile(int i) {
  // i is a member number, 0 for the player. It must fit both the panel list and the number of
  // players, since a name and a record are read for it.
  if (i < 0 || i >= static_cast<int>(panel.size()) || i >= format_.players) return;
  // Hides every panel first, so at most one is open even when the last was not closed. If panel i
  // has no object, all of them stay hidden.
  for (const ObjRef& p : panel)
    if (p) p->set_active(false);
  GameObject* shown = panel[static_cast<std::size_t>(i)].object();
  if (!shown) return;
  shown->set_active(true);
  GameObject* card = shown->child(0);
  if (!card) return;
  const PrefStore& prefs = app().prefs();
  // The same shift as in the group table: member 0 has record 1.
  const Record r = read_record(prefs, format_, i + 1);
  const std::string name = prefs.get_text(name_key(format_, i));
  const std::string lines[] = {"Name: " + name, "Total Matches: " + std::to_string(r.total),
                               "Win Matches: " + std::to_string(r.wins),
                               "Lose Matches: " + std::to_string(r.losses),
                               "Total Points: " + std::to_string(r.points)};
  // Children 0 to 4 of the card take the lines in the order listed; a missing child drops its own
  // line only.
  for (int c = 0; c < 5; ++c)
    if (GameObject* t = card->child(c)) set_text(*t, lines[c]);
  // The card's portrait, when it has one, shows whose record it is.
  if (GameObject* face = card->find_child("Portrait")) {
    // The player's picture comes from the profile and may be a custom one, so it cannot be looked
    // up by name as an opponent's is.
    if (i == 0)
      show_player_picture(*face);
    else
      set_picture(face, app().resources().picture(opponent_picture(name)));
  }
}

void GroupBracket::Close_OnProfile(int panelNumber) {
  // An index outside the list is ignored, as is a panel without an object; other panels are left
  // as they are.
  if (panelNumber < 0 || panelNumber >= static_cast<int>(panel.size())) return;
  if (const ObjRef& p = panel[static_cast<std::size_t>(panelNumber)]) p->set_active(false);
}

}  // namespace pawnrise::tournament
