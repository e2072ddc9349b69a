// The 16- and 32-player bracket screens: the draw when a tournament begins, the group table, the
// knockout columns as the matches played say, the record panels and the countdown.

#include "tournament/group_bracket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "clip_test_support.h"
#include "game/keys.h"
#include "platform/app.h"
#include "platform/data_folder.h"
#include "platform/png_io.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "temp_dir.h"
#include "tournament/opponent_names.h"

namespace pawnrise::tournament {
namespace {

// Drives the real bracket screen headlessly: each test writes a tournament's state into a fresh
// app's preferences, loads the menu screen and compares what is stored and shown with what that
// state calls for. Preferences are the only input, so they have to be in place before open(). The
// number of matches played decides which part of the screen is exercised: none leads to a new
// draw, a started group stage to the table, a finished one to the knockout columns. Calling open()
// again on the same fixture loads the screen anew over the same store, which is how a tournament
// is carried from one round to the next.
constexpr double kFrame = 1.0 / 60;

struct Bracket {
  App app;
  int players;

  // The seed goes to the app, so a test can vary the draw or hold it fixed. The played and won
  // counters are left unset; a test that wants a tournament under way sets them itself.
  explicit Bracket(int n, std::uint64_t seed = 1, std::filesystem::path data = {})
      : app(AppConfig{std::move(data), seed}), players(n) {
    PrefStore& p = app.prefs();
    p.set_text(keys::UserName, "Robin");
    p.set_int(keys::ProfilePic, 3);
    p.set_text(keys::NumberOfPlayers_InTournament, "NumberOfPlayers_" + std::to_string(n));
    p.set_text(keys::TournamentMode, "LiveTour");
    p.set_text(keys::Tournament_WhichCity, "ParisMode");
  }
  // The format pointer is dereferenced unchecked, so players must be a size group_format knows;
  // these tests use 16 and 32.
  const GroupFormat& f() const { return *group_format(players); }
  PrefStore& prefs() { return app.prefs(); }
  // The ASSERT ends only this helper, not the calling test. The single frame already counts
  // towards the countdown.
  void open() {
    ASSERT_TRUE(app.load_screen_now("Tournament_Menu"));
    app.frame(kFrame);
  }
  // Looked up afresh on each call, so after a second open() it finds the new screen's bracket. The
  // active check picks the bracket for the size in play, and the exception fails the test if none
  // is shown.
  GroupBracket& t() {
    for (Behaviour* b : app.behaviours())
      if (auto* g = dynamic_cast<GroupBracket*>(b); g && g->object().active_in_hierarchy())
        return *g;
    throw std::runtime_error("no bracket of that size is shown");
  }
  // Name keys count from 0, with the player at 0, while the record keys count from 1: name(8)
  // belongs to entrant 9.
  std::string name(int i) { return prefs().get_text(name_key(f(), i)); }
  static std::string text(const ObjRef& o) {
    const Text* t = o ? o->get<Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  static std::string picture(const ObjRef& o) {
    const Image* i = o ? o->get<Image>() : nullptr;
    return i ? i->sprite.path : "<none>";
  }
  // The group table's points column from the top.
  std::vector<std::string> points_from_top() {
    // Rows are read in child order, so a table sorted by moving its rows shows up here as a
    // changed sequence.
    std::vector<std::string> out;
    GameObject& table = *t().GroupStages_panel;
    for (int i = 0; i < table.child_count(); ++i)
      out.push_back(text(ObjRef(*table.child(i)->child(4))));
    return out;
  }
  void set_points(const std::array<int, 4>& points) {
    // Entrants 1 to 4 are the player's own group, the one the table shows.
    for (int i = 0; i < 4; ++i) prefs().set_int(keys::group_points(players, i + 1), points[i]);
  }
};

// Gives -1 for a name that is not in the table, which then fails the lower bound of a slice check.
int table_index(const std::string& name) {
  auto it = std::find(kOpponentNames.begin(), kOpponentNames.end(), name);
  return it == kOpponentNames.end() ? -1 : static_cast<int>(it - kOpponentNames.begin());
}

TEST(GroupBracketDraw, ANewTournamentDrawsEveryOpponentFromItsSlice) {
  for (int players : {16, 32})
    for (std::uint64_t seed : {1u, 2u, 3u}) {
      Bracket g(players, seed);
      // What an abandoned tournament left behind is cleared.
      g.prefs().set_int(keys::group_points(players, 5), 777);
      g.prefs().set_int(keys::group_winmatches(players, players), 2);
      g.open();
      EXPECT_EQ(g.name(0), "Robin");
      std::set<std::string> names;
      for (int k = 1; k < players; ++k) {
        // A slice is half open: first belongs to it, end does not.
        const Slice s = draw_slice(g.f(), k);
        const int at = table_index(g.name(k));
        EXPECT_GE(at, s.first) << players << " players, opponent " << k;
        EXPECT_LT(at, s.end) << players << " players, opponent " << k;
        names.insert(g.name(k));
        // The first-round arrays have no place for the player, so opponent k sits at k - 1.
        EXPECT_EQ(Bracket::picture(g.t().first_images[k - 1]), "pic_32/" + g.name(k));
        EXPECT_EQ(Bracket::text(g.t().first_names[k - 1]), g.name(k));
      }
      // The set drops repeats, so 15 names for 16 players means that no opponent was drawn twice.
      EXPECT_EQ(static_cast<int>(names.size()), players - 1);
      EXPECT_EQ(g.prefs().get_int(keys::group_points(players, 5)), 0);
      EXPECT_EQ(g.prefs().get_int(keys::group_winmatches(players, players)), 0);
      EXPECT_EQ(g.t().Last_Index, draw_slice(g.f(), players - 1).end);
    }
}

TEST(GroupBracketCountdown, ContinueWakesSixSecondsAfterTheScreenStarts) {
  Bracket g(16);
  g.open();
  struct Step {
    double at;
    const char* text;
    bool awake;
  };
  // open() has already run one frame. Step times are absolute, so the first step runs 0.5 s less
  // that frame.
  double now = kFrame;
  // Each number stands for one second: "5" at 0.5 s, "0" at 5.5 s. The steps at 5.95 and 6.1 s
  // close in on the moment of waking, since "0" alone does not enable the button.
  for (const Step& s :
       {Step{0.5, "5", false}, Step{1.5, "4", false}, Step{4.5, "1", false}, Step{5.5, "0", false},
        Step{5.95, "0", false}, Step{6.1, "start game", true}}) {
    g.app.run_for(s.at - now, 60);
    now = s.at;
    EXPECT_EQ(Bracket::text(g.t().TimerText), s.text) << "at " << s.at << " s";
    EXPECT_EQ(g.t().ContinueBtn->get<Button>()->interactable, s.awake) << "at " << s.at << " s";
  }
  const auto& ops = g.t().ContinueBtn->get<Button>()->bindings();
  EXPECT_NE(std::find(ops.begin(), ops.end(), "Tournament_16.NextScene"), ops.end());
}

TEST(GroupBracketTable, RowsFollowThePointsOnceAMatchIsPlayed) {
  struct Case {
    int played;
    std::array<int, 4> points;
    std::vector<std::string> from_top;
  };
  const Case cases[] = {
      {1, {100, 300, 200, 50}, {"300", "200", "100", "50"}},
      {2, {700, 700, 700, 700}, {"700", "700", "700", "700"}},
      {0, {100, 300, 200, 50}, {"0", "0", "0", "0"}},  // a new draw clears the table first
  };
  for (int players : {16, 32})
    for (const Case& c : cases) {
      Bracket g(players);
      g.prefs().set_int(g.f().played_key, c.played);
      // With matches already played nothing is drawn, so the names have to be supplied here.
      for (int i = 0; i < players; ++i) g.prefs().set_text(name_key(g.f(), i), kOpponentNames[i]);
      g.set_points(c.points);
      g.open();
      EXPECT_EQ(g.points_from_top(), c.from_top) << players << " players, played " << c.played;
    }
  // Equal points keep the player's row on top; the row that moves carries its name along.
  Bracket g(16);
  g.prefs().set_int(g.f().played_key, 1);
  for (int i = 0; i < 16; ++i) g.prefs().set_text(name_key(g.f(), i), kOpponentNames[i]);
  // Entrant 2 leads with 900; the player, on 500 like the other two, has to come second, ahead of
  // both.
  g.set_points({500, 900, 500, 500});
  g.open();
  GameObject& table = *g.t().GroupStages_panel;
  // The name label hangs under the row's picture, hence the two steps down from the row.
  EXPECT_EQ(Bracket::text(ObjRef(*table.child(0)->child(0)->child(0))), kOpponentNames[1]);
  EXPECT_EQ(Bracket::text(ObjRef(*table.child(1)->child(0)->child(0))), kOpponentNames[0]);
}

TEST(GroupBracketKnockout, TheFirstColumnShowsThePlayerAndTheOtherQualifiers) {
  for (int players : {16, 32}) {
    Bracket g(players);
    const GroupFormat& f = g.f();
    g.prefs().set_int(f.played_key, kGroupMatchDays);
    // Slot 0 is given a name as well, to show that the player takes that place on screen whatever
    // the store holds there.
    for (int q = 0; q < f.qualifiers(); ++q)
      g.prefs().set_text(column_key(f, f.qualifiers(), q), kOpponentNames[20 + q]);
    g.open();
    // Half the entrants qualify, so the first knockout column has 8 places for 16 players and 16
    // for 32.
    auto& images = f.players == 16 ? g.t().PlayerImage8 : g.t().PlayerImage16;
    auto& names = f.players == 16 ? g.t().PlayerName8 : g.t().PlayerName16;
    EXPECT_TRUE(g.t().column_object(f.qualifiers())->object()->active_self());
    EXPECT_EQ(Bracket::text(names[0]), "Robin");
    EXPECT_EQ(Bracket::picture(images[0]), "Avatars/3");
    for (int q = 1; q < f.qualifiers(); ++q) {
      EXPECT_EQ(Bracket::text(names[q]), kOpponentNames[20 + q]) << players << " slot " << q;
      EXPECT_EQ(Bracket::picture(images[q]), "pic_32/" + std::string(kOpponentNames[20 + q]));
    }
    for (const ObjRef& n : names)
      EXPECT_NE(Bracket::text(n), kOpponentNames[20]) << "the qualifier the player replaced";
    EXPECT_FALSE(g.t().column_object(f.qualifiers() / 2)->object()->active_self());
  }
}

TEST(GroupBracketKnockout, EachLaterColumnIsDrawnWhenFirstReachedAndShownAfterwards) {
  Bracket g(16, 11);
  const GroupFormat& f = g.f();
  for (int q = 0; q < 8; ++q) g.prefs().set_text(column_key(f, 8, q), "Q" + std::to_string(q));
  // Three group matches and a won quarter-final: the semi-final column is reached but has not been
  // drawn yet.
  g.prefs().set_int(f.played_key, 4);
  g.prefs().set_int(f.wins_key, 1);
  g.open();
  std::vector<std::string> semi;
  for (int p = 1; p <= 3; ++p) {
    semi.push_back(g.prefs().get_text(column_key(f, 4, p)));
    // Slot p is filled by one of the two quarter-finalists at 2p and 2p + 1: slot 1 by Q2 or Q3,
    // slot 3 by Q6 or Q7. Slot 0 is the player's.
    const std::set<std::string> pair = {"Q" + std::to_string(2 * p),
                                        "Q" + std::to_string(2 * p + 1)};
    EXPECT_TRUE(pair.contains(semi.back())) << "slot " << p << " holds " << semi.back();
    EXPECT_EQ(Bracket::text(g.t().PlayerName4[p]), "");  // no portrait for a made-up name
  }
  EXPECT_TRUE(g.t().player_4s->active_self());
  EXPECT_FALSE(g.t().player_2s->active_self());

  // The semi-final won: the final is drawn from the two other semi-finalists; the semi-finals
  // stay as they were drawn.
  g.prefs().set_int(f.played_key, 5);
  g.prefs().set_int(f.wins_key, 2);
  g.open();
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(g.prefs().get_text(column_key(f, 4, p)), semi[p - 1]);
  const std::string final_opponent = g.prefs().get_text(keys::T16_2_Player1);
  // semi starts at slot 1, so semi[1] and semi[2] are slots 2 and 3, the other semi-final. semi[0]
  // is the opponent the player has just beaten.
  EXPECT_TRUE(final_opponent == semi[1] || final_opponent == semi[2]) << final_opponent;
  EXPECT_TRUE(g.t().player_2s->active_self());
  EXPECT_TRUE(g.t().ContinueBtn->active_self());
}

TEST(GroupBracketKnockout, AfterTheTitleTheWholeBracketShowsAndNoMatchFollows) {
  for (int players : {16, 32}) {
    Bracket g(players);
    const GroupFormat& f = g.f();
    // Fills every column down to the final with names that tell stage and slot, so S21 is slot 1
    // of the final and a fresh draw would overwrite it.
    for (int stage = f.qualifiers(); stage >= 2; stage /= 2)
      for (int s = 0; s < stage; ++s)
        g.prefs().set_text(column_key(f, stage, s),
                           "S" + std::to_string(stage) + std::to_string(s));
    g.prefs().set_int(f.played_key, kGroupMatchDays + f.wins_to_win);
    g.prefs().set_int(f.wins_key, f.wins_to_win);
    g.open();
    EXPECT_FALSE(g.t().ContinueBtn->active_self()) << players;
    EXPECT_EQ(Bracket::text(g.t().TimerText), "Champion");
    for (int stage = f.qualifiers(); stage >= 2; stage /= 2)
      EXPECT_TRUE(g.t().column_object(stage)->object()->active_self()) << players << " " << stage;
    EXPECT_EQ(g.prefs().get_text(keys::group_stage_player(players, 2, 1)), "S21")
        << "nothing is drawn again";
  }
}

TEST(GroupBracketKnockout, AKnockedOutPlayerSeesTheBracketAndNoNextMatch) {
  Bracket g(16);
  const GroupFormat& f = g.f();
  for (int q = 0; q < 8; ++q) g.prefs().set_text(column_key(f, 8, q), "Q" + std::to_string(q));
  g.prefs().set_text(column_key(f, 4, 1), "Q2");
  // Two knockout matches played but one won means the player is out. The same five matches with
  // two wins would lead to the final.
  g.prefs().set_int(f.played_key, 5);  // the semi-final lost
  g.prefs().set_int(f.wins_key, 1);
  g.open();
  EXPECT_FALSE(g.t().ContinueBtn->active_self());
  EXPECT_TRUE(g.t().player_4s->active_self());
  EXPECT_FALSE(g.t().player_2s->active_self());
  // Checks that the key is absent, not merely empty.
  EXPECT_FALSE(g.prefs().has(keys::T16_2_Player1)) << "no final is drawn for the player";
  EXPECT_EQ(Bracket::text(g.t().PlayerName4[1]), "");
}

// Both pages keep what they show inside the space under the tabs, from the first group match to
// the title, and while the groups play the knockout page shows its waiting card alone.
TEST(GroupBracketPages, EveryPageKeepsItsContentInsideItsClipAtEveryStage) {
  for (int players : {16, 32}) {
    const GroupFormat& f = *group_format(players);
    for (int played = 0; played <= kGroupMatchDays + f.wins_to_win; ++played) {
      SCOPED_TRACE(std::to_string(players) + " players, " + std::to_string(played) + " played");
      Bracket g(players, 5);
      g.prefs().set_text(keys::UserName, "Maximilianus XV");
      g.prefs().set_int(f.played_key, played);
      // Every knockout match counts as won, and max keeps the count at 0 during the groups: 2
      // played gives 0 wins, 4 played gives 1.
      g.prefs().set_int(f.wins_key, std::max(0, played - kGroupMatchDays));
      g.open();
      g.app.run_for(1, 60);
      GameObject* root = g.app.find_any("NumberOfPlayers_" + std::to_string(players));
      ASSERT_NE(root, nullptr);
      for (const char* page : {"Groups_Page", "Knockout_Page"}) {
        GameObject* p = root->find_child(page);
        ASSERT_NE(p, nullptr);
        ASSERT_NE(p->get<ClipRect>(), nullptr) << page;
        const bool groups = std::string(page) == "Groups_Page";
        // Each page is opened through its own tab before it is measured, because the check wants
        // it active.
        root->find_child(groups ? "Table_Button" : "Knockout_Tab")->need<Button>().click();
        g.app.run_for(0.1, 60);
        ASSERT_TRUE(p->active_in_hierarchy()) << page;
        EXPECT_EQ(clip_test::strays(*p), std::vector<std::string>{}) << page;
      }
      // Relies on the loop having ended on the knockout page: active_in_hierarchy would be false
      // for both objects if the groups page were the one open.
      const bool waiting = played < kGroupMatchDays;
      EXPECT_EQ(root->find_child("Knockout_Waiting")->active_in_hierarchy(), waiting);
      EXPECT_EQ(root->find_child("Columns_Ahead")->active_in_hierarchy(), !waiting);
    }
  }
}

TEST(GroupBracketRecords, ARecordPanelShowsTheEntrantsNameAndNumbers) {
  Bracket g(32);
  // A count above zero keeps the screen from drawing anew and clearing the records written below.
  g.prefs().set_int(g.f().played_key, 2);
  for (int i = 0; i < 32; ++i) g.prefs().set_text(name_key(g.f(), i), kOpponentNames[i]);
  g.prefs().set_text(name_key(g.f(), 0), "Robin");
  const Record r1{2, 1, 1, 3150}, r9{2, 2, 0, 4400};
  // Takes the entrant's number counted from 1, whereas panels count from 0: entrant 9's record
  // appears on panel 8.
  auto put = [&](int entrant, const Record& r) {
    g.prefs().set_int(keys::group_totalmatches(32, entrant), r.total);
    g.prefs().set_int(keys::group_winmatches(32, entrant), r.wins);
    g.prefs().set_int(keys::group_losematches(32, entrant), r.losses);
    g.prefs().set_int(keys::group_points(32, entrant), r.points);
  };
  put(1, r1);
  put(9, r9);
  g.open();
  struct Case {
    int panel;
    std::vector<std::string> lines;
  };
  for (const Case& c : {Case{0,
                             {"Name: Robin", "Total Matches: 2", "Win Matches: 1",
                              "Lose Matches: 1", "Total Points: 3150"}},
                        Case{8,
                             {"Name: " + std::string(kOpponentNames[8]), "Total Matches: 2",
                              "Win Matches: 2", "Lose Matches: 0", "Total Points: 4400"}}}) {
    g.t().Click_OnProfile(c.panel);
    // Looks at all 32 panels, so the second case also proves that opening panel 8 closes panel 0.
    for (int i = 0; i < 32; ++i)
      EXPECT_EQ(g.t().panel[i]->active_self(), i == c.panel) << "panel " << i;
    GameObject& card = *g.t().panel[c.panel]->child(0);
    for (int line = 0; line < 5; ++line)
      EXPECT_EQ(Bracket::text(ObjRef(*card.child(line))), c.lines[line]) << c.panel;
  }
  g.t().Close_OnProfile(8);
  EXPECT_FALSE(g.t().panel[8]->active_self());
  // A finger on entrant 9's place in group C opens that record; numbers outside the draw do
  // nothing.
  g.app.tap(*g.t().object().find_child("Entrant_8"));
  g.app.frame(kFrame);
  EXPECT_TRUE(g.t().panel[8]->active_self());
  // Panel 8 is open from the tap. The numbers just outside 0 to 31 must neither open another panel
  // nor close this one.
  g.t().Click_OnProfile(-1);
  g.t().Click_OnProfile(32);
  EXPECT_TRUE(g.t().panel[8]->active_self());
}

// The custom picture stands for the player wherever the bracket shows them; when it cannot be
// read the player's places keep the picture they were laid out with.
TEST(GroupBracketPictures, TheCustomPictureShowsInThePlayersPlaces) {
  for (bool readable : {true, false}) {
    // Declared before the bracket, so the folder outlives the app that reads from it.
    testing_support::TempDir dir;
    if (readable) {
      // 4 by 4 pixels of four bytes each make the 64 bytes.
      Picture face{4, 4, std::vector<std::uint8_t>(64, 200)};
      ASSERT_TRUE(write_png(dir.path() / data_files::ProfilePicture, face));
    }
    Bracket g(16, 1, dir.path());
    // 100 selects the custom picture instead of a numbered avatar such as the fixture's 3.
    g.prefs().set_int(keys::ProfilePic, 100);
    g.prefs().set_int(g.f().played_key, kGroupMatchDays);
    g.open();
    const std::string expected = readable ? "profile" : "Avatars/0";
    // A picture read from the data folder carries pixels and is known by its name; a built-in one
    // is known by its path.
    auto shown = [](const ObjRef& o) {
      const Image* i = o->get<Image>();
      return i->sprite.pixels ? i->sprite.name : i->sprite.path;
    };
    EXPECT_EQ(shown(g.t().ProfileImage), expected);
    EXPECT_EQ(shown(g.t().PlayerImage8[0]), expected);
    // The final is not reached yet, but the player's place in it must already have the picture.
    EXPECT_EQ(shown(g.t().PlayerImage2[0]), expected);
    EXPECT_EQ(shown(g.t().Pic_In_Heirarchy[0]), expected);
    EXPECT_EQ(shown(ObjRef(*g.t().GroupStages_panel->child(0)->child(0))), expected);
  }
}

}  // namespace
}  // namespace pawnrise::tournament
