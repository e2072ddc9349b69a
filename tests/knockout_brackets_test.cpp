// The 4- and 8-player brackets of "Tournament_Menu": who is drawn from which folders, what the
// store remembers of every stage, the coin tosses of the other ties and when the match loads.

#include <algorithm>
#include <map>
#include <string>

#include "menu_fixture.h"
#include "platform/device.h"
#include "platform/png_io.h"
#include "tournament/entrants.h"
#include "tournament/knockout.h"
#include "tournament/reel.h"
#include "tournament/tournament_mode_controller.h"

namespace pawnrise::menu_test {
namespace {

using tournament::Tournament_4;
using tournament::Tournament_8;

// Gives the tests an app whose store already holds a player, a bracket size and a stage. The
// constructor only writes the store; nothing is drawn until open() loads the screen, so a test can
// still change a key between the two.
struct Bracket : MenuGame {
  Bracket(int players, int progress, std::uint64_t seed = 1, AppConfig config = {})
      : MenuGame(std::move(config)) {
    // The draws and tosses come from this generator, so a fixed seed makes a run repeatable, and
    // the loops below vary the seed to see different outcomes.
    app->random().reseed(seed);
    prefs().set_text(keys::UserName, "Robin");
    prefs().set_int(keys::ProfilePic, 5);
    prefs().set_text(keys::NumberOfPlayers_InTournament,
                     "NumberOfPlayers_" + std::to_string(players));
    // Only the chosen size's progress key is written. Progress counts from 0 for the first stage,
    // so Bracket(8, 2) stores 2 under Tournament_8Players and opens on the final.
    prefs().set_int(players == 4 ? keys::Tournament_4Players : keys::Tournament_8Players, progress);
  }
  void open() { screen("Tournament_Menu"); }
  int key(std::string_view k) { return prefs().get_int(k); }
  std::string name_key(int k) { return prefs().get_text(keys::PlayerName_(k)); }
  // The pictures on slot `s`'s reel, tile by tile.
  static GameObject& reel(const ObjRef& s) { return *s->child(0); }
  std::string tile(const ObjRef& s, int i) { return picture(*reel(s).child(i)); }
};

// Folders count from 1 and the name table from 0, so folder 1 reads index 0. The folder must be at
// least 1: 0 would turn into a huge index.
std::string name_of(int folder) {
  return std::string(tournament::kEntrantNames[static_cast<std::size_t>(folder - 1)]);
}

// A first stage run up to its last name: every tile and key checked against the entrant's
// range, and the lowest and highest folder each entrant's reel showed added to `seen`.
template <std::size_t N>
void check_first_stage(Bracket& g, const std::vector<ObjRef>& slots,
                       const std::vector<ObjRef>& names,
                       const std::array<tournament::DrawRange, N>& ranges,
                       std::map<int, std::pair<int, int>>& seen) {
  // Slot and name 0 belong to the player, so the drawn entrants start at 1. The ranges have no
  // entry for the player, hence k - 1 there and plain k for the slots: entrant 3 uses ranges[2]
  // and slots[3].
  for (int k = 1; k <= static_cast<int>(N); ++k) {
    SCOPED_TRACE("entrant " + std::to_string(k));
    const tournament::DrawRange r = ranges[static_cast<std::size_t>(k - 1)];
    const ObjRef& slot = slots[static_cast<std::size_t>(k)];
    GameObject& reel = Bracket::reel(slot);
    EXPECT_TRUE(reel.need<AnimationSwitch>().playing);
    for (int i = 0; i < tournament::kReelTiles; ++i) {
      const Transform& tr = reel.child(i)->transform();
      EXPECT_EQ(tr.x, 0);
      // Tiles are stacked 100 apart starting at 100, so tile 0 lies at 100 and tile 1 at 200.
      EXPECT_EQ(tr.y, 100.f * static_cast<float>(i + 1));
      const std::string shown = g.tile(slot, i);
      // A tile shows only a name, so its place in the table gives the folder back. This is the
      // reverse of name_of().
      const auto* at =
          std::find(tournament::kEntrantNames.begin(), tournament::kEntrantNames.end(), shown);
      // A failed assertion leaves this helper alone, not the calling test. It has to come before
      // the folder is worked out, which would otherwise be one past the last entrant.
      ASSERT_NE(at, tournament::kEntrantNames.end()) << "tile " << i << " shows " << shown;
      const int folder = static_cast<int>(at - tournament::kEntrantNames.begin()) + 1;
      EXPECT_GE(folder, r.lo);
      EXPECT_LE(folder, r.hi);
      // The first tile seen for an entrant sets both ends; later ones find that entry and widen it
      // through the references. Folders 9, 12 and 8 in turn leave {8, 12}.
      auto& [lo, hi] = seen.try_emplace(k, folder, folder).first->second;
      lo = std::min(lo, folder);
      hi = std::max(hi, folder);
    }
    // The stored folder is the reference for the rest: the resting tile, the stored name, the
    // stored winner and the label on screen must all agree with it.
    const int drawn = g.key(keys::playerImage(k));
    EXPECT_EQ(g.tile(slot, tournament::kRestingTile), name_of(drawn)) << "the last draw stands";
    EXPECT_EQ(g.name_key(k), name_of(drawn));
    EXPECT_EQ(g.key(keys::SemiFinal_Winner(k)), drawn);
    EXPECT_EQ(g.text(names[static_cast<std::size_t>(k)]), name_of(drawn));
  }
}

TEST(KnockoutBrackets, EntrantsComeFromTheirOwnFoldersAndFolderSeventeenNeverPlaysInFour) {
  // Kept outside the seed loop so that the extremes add up over all twelve seeds; a single run
  // need not reach both ends of a range.
  std::map<int, std::pair<int, int>> seen4, seen8;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    {
      Bracket g(4, 0, seed);
      g.open();
      // Stops 0.2 s before the match loads at 7.0 s, when the draws are finished but the bracket
      // is still there. The screen is asserted before the behaviour is dereferenced, as it is
      // looked up on the current screen.
      g.wait(6.8);
      ASSERT_EQ(g.app->current_screen(), "Tournament_Menu");
      auto& t = *g.app->find_behaviour<Tournament_4>();
      check_first_stage(g, t.Semifinal, t.SemiFinalPlayerName, tournament::kDrawRanges4, seen4);
    }
    {
      Bracket g(8, 0, seed);
      g.open();
      // The same margin before the 9.0 s at which an 8-player first stage loads its match.
      g.wait(8.8);
      ASSERT_EQ(g.app->current_screen(), "Tournament_Menu");
      auto& t = *g.app->find_behaviour<Tournament_8>();
      check_first_stage(g, t.playerImage, t.playerName, tournament::kDrawRanges8, seen8);
    }
  }
  // Every range is reached at both of its ends: none is cut short by one.
  const std::map<int, std::pair<int, int>> want4{{1, {1, 16}}, {2, {18, 33}}, {3, {34, 50}}};
  // The eight-player ranges join without a gap from 1 to 50, while the four-player ones step from
  // 16 to 18 and so leave out 17.
  const std::map<int, std::pair<int, int>> want8{{1, {1, 7}},   {2, {8, 14}},  {3, {15, 21}},
                                                 {4, {22, 27}}, {5, {28, 34}}, {6, {35, 42}},
                                                 {7, {43, 50}}};
  EXPECT_EQ(seen4, want4);
  EXPECT_EQ(seen8, want8);
}

TEST(KnockoutBrackets, EachStageLoadsTheMatchAtItsOwnMoment) {
  struct Case {
    int players, progress;
    double loads_at;
  };
  for (const Case c :
       {Case{4, 0, 7.0}, Case{4, 1, 6.0}, Case{8, 0, 9.0}, Case{8, 1, 7.5}, Case{8, 2, 6.0}}) {
    SCOPED_TRACE(std::to_string(c.players) + " players, progress " + std::to_string(c.progress));
    Bracket g(c.players, c.progress);
    g.open();
    // The two waits close in on the moment from both sides: for 7.0 s the menu must still be up at
    // about 6.9 s and the match loaded by about 7.05 s.
    g.wait(c.loads_at - 0.1);
    EXPECT_EQ(g.app->current_screen(), "Tournament_Menu");
    g.wait(0.15);
    EXPECT_EQ(g.app->current_screen(), "Tournament_GP");
  }
}

TEST(KnockoutBrackets, AStageBeyondTheLastStartsNothingAndShowsOnlyThePlayer) {
  // The last stage is progress 1 for four players and 2 for eight, so these are one past each end,
  // plus one below the first stage.
  for (const auto& [players, progress] : {std::pair{4, 2}, std::pair{8, 3}, std::pair{8, -1}}) {
    Bracket g(players, progress);
    // Folders start at 1, so a 0 that survives proves that no draw was stored.
    g.prefs().set_int(keys::playerImage(1), 0);
    g.open();
    // Well past 9.0 s, the latest moment at which any valid stage loads its match.
    g.wait(15);
    EXPECT_EQ(g.app->current_screen(), "Tournament_Menu");
    EXPECT_EQ(g.key(keys::playerImage(1)), 0) << "no draw";
    EXPECT_FALSE(g.prefs().has(keys::SemiFinalRandom22)) << "no toss";
  }
}

// An 8-player first stage as the store would hold it after the player won their quarter-final.
void remember_quarter_final(PrefStore& p) {
  // One folder from each entrant's own eight-player range, all different, so a stored winner
  // points to exactly one entrant.
  const int drawn[] = {3, 9, 20, 25, 30, 40, 45};
  for (int k = 1; k <= 7; ++k) {
    p.set_int(keys::playerImage(k), drawn[k - 1]);
    p.set_int(keys::SemiFinal_Winner(k), drawn[k - 1]);
    p.set_text(keys::PlayerName_(k), name_of(drawn[k - 1]));
  }
}

TEST(KnockoutBrackets, TheEightPlayerSemiFinalOpponentIsTheWinnerOfTwoAndThreeNeverEntrantOne) {
  std::map<int, int> opponents;
  for (std::uint64_t seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Bracket g(8, 1, seed);
    remember_quarter_final(g.prefs());
    g.open();
    auto& t = *g.app->find_behaviour<Tournament_8>();
    // Checked before any waiting: the earlier stage must be restored from the store as the screen
    // opens, not drawn again.
    for (int k = 1; k <= 7; ++k) {
      EXPECT_EQ(g.tile(t.playerImage[static_cast<std::size_t>(k)], tournament::kRestingTile),
                g.name_key(k));
      EXPECT_EQ(g.text(t.playerName[static_cast<std::size_t>(k)]), g.name_key(k));
    }
    EXPECT_EQ(g.text(t.SemiFinalPlayerName[0]), "Robin");
    g.wait(7.3);
    ASSERT_EQ(g.app->current_screen(), "Tournament_Menu");
    struct Tie {
      std::string_view toss;
      int first, second;
      std::string_view stored;
      int slot;
    };
    // A toss of 1 sends the first entrant through and 2 the second. If SemiFinalRandom33 is 2,
    // entrant 5 wins, so folder 30 must be in Final_OpponentWinner1 and on semi-final slot 2.
    for (const Tie& tie : {Tie{"SemiFinalRandom22", 2, 3, keys::SemiFinal_OpponentWinner, 1},
                           Tie{"SemiFinalRandom33", 4, 5, keys::Final_OpponentWinner1, 2},
                           Tie{"SemiFinalRandom44", 6, 7, keys::Final_OpponentWinner2, 3}}) {
      SCOPED_TRACE(tie.toss);
      const int side = g.key(tie.toss);
      ASSERT_TRUE(side == 1 || side == 2);
      const int winner = g.key(keys::SemiFinal_Winner(side == 1 ? tie.first : tie.second));
      EXPECT_EQ(g.key(tie.stored), winner);
      EXPECT_EQ(g.text(t.SemiFinalPlayerName[static_cast<std::size_t>(tie.slot)]), name_of(winner));
      EXPECT_EQ(g.tile(t.Semifinal[static_cast<std::size_t>(tie.slot)], tournament::kRestingTile),
                name_of(winner));
    }
    EXPECT_NE(g.key(keys::SemiFinal_OpponentWinner), g.key(keys::SemiFinal_Winner(1)));
    const int shuffle = g.key(keys::SemiFinalRandom2);
    EXPECT_GE(shuffle, 1);
    EXPECT_LE(shuffle, 19);
    ++opponents[g.key(keys::SemiFinal_OpponentWinner)];
  }
  // Only entrants 2 and 3 can be counted here, folders 9 and 20, so two keys mean that each of
  // them won under some seed.
  EXPECT_EQ(opponents.size(), 2u) << "the coin falls both ways";
}

TEST(KnockoutBrackets, TheFinalsOpponentFollowsTheStoredTossesAndChangesOnReopening) {
  // 4 players: the winner of entrants 2 and 3.
  std::map<int, int> four, eight;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Bracket g(4, 1, seed);
    // The four-player final reads the same winner keys, so the eight-player data serves here too;
    // only entrants 2 and 3 matter, which makes the opponent folder 9 or 20.
    remember_quarter_final(g.prefs());
    g.open();
    auto& t = *g.app->find_behaviour<Tournament_4>();
    EXPECT_EQ(g.text(t.FinalPlayerName[0]), "Robin");
    g.wait(5.8);
    const int side = g.key(keys::SemiFinalRandom22);
    const int winner = g.key(keys::SemiFinal_Winner(side == 1 ? 2 : 3));
    EXPECT_EQ(g.key(keys::SemiFinal_OpponentWinner), winner);
    EXPECT_EQ(g.text(t.FinalPlayerName[1]), name_of(winner));
    EXPECT_EQ(g.tile(t.FinalImages[1], tournament::kRestingTile), name_of(winner));
    ++four[winner];
  }
  // 8 players: the semi-finals as stored, the other semi-final decided now.
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Bracket g(8, 2, seed);
    remember_quarter_final(g.prefs());
    // The tosses and winners have to tell one story: 2 picks entrant 3 (folder 20), 1 picks
    // entrant 4 (25) and 2 picks entrant 7 (45). The last two are also stored as winners below.
    g.prefs().set_int(keys::SemiFinalRandom22, 2);
    g.prefs().set_int(keys::SemiFinalRandom33, 1);
    g.prefs().set_int(keys::SemiFinalRandom44, 2);
    g.prefs().set_int(keys::Final_OpponentWinner1, 25);
    g.prefs().set_int(keys::Final_OpponentWinner2, 45);
    g.open();
    auto& t = *g.app->find_behaviour<Tournament_8>();
    EXPECT_EQ(g.text(t.SemiFinalPlayerName[1]), name_of(20));
    EXPECT_EQ(g.text(t.SemiFinalPlayerName[2]), name_of(25));
    EXPECT_EQ(g.text(t.SemiFinalPlayerName[3]), name_of(45));
    g.wait(5.8);
    const int side = g.key(keys::SemiFinalRandom111);
    // The remaining semi-final is between the two stored winners, so its toss chooses between 25
    // and 45.
    const int winner = side == 1 ? 25 : 45;
    EXPECT_EQ(g.key(keys::Final_OpponentWinner), winner);
    EXPECT_EQ(g.text(t.FinalPlayerName[1]), name_of(winner));
    ++eight[winner];
  }
  EXPECT_EQ(four.size(), 2u);
  EXPECT_EQ(eight.size(), 2u);
}

TEST(KnockoutBrackets, TheScreenShowsOnlyTheChosenSizesRootAndClearsTheTray) {
  struct Case {
    const char* size;
    const char* shown;  // empty: none
  };
  for (const Case c : {Case{"NumberOfPlayers_4", "NumberOfPlayers_4"},
                       Case{"NumberOfPlayers_8", "NumberOfPlayers_8"},
                       Case{"NumberOfPlayers_5", ""}, Case{"", ""}}) {
    SCOPED_TRACE(c.size);
    Bracket g(4, 0);
    // Replaces the size the constructor stored. With an unknown or empty size, neither root's name
    // matches, so both must be hidden.
    g.prefs().set_text(keys::NumberOfPlayers_InTournament, c.size);
    g.app->device().post({"Pawnrise", "Weekly 7 days tournament is ready", "smallicon", "largeicon",
                          0, "channel_id"});
    g.app->device().tick(0.1);
    // Makes sure the notification is really on display first; otherwise the empty tray after
    // opening would prove nothing.
    ASSERT_EQ(g.app->device().displayed().size(), 1u);
    g.open();
    EXPECT_TRUE(g.app->device().displayed().empty());
    auto& modes = *g.app->find_behaviour<tournament::TournamentMode_Controller>();
    for (const ObjRef* root : {&modes.NumberOfPlayers_4, &modes.NumberOfPlayers_8})
      EXPECT_EQ((*root)->active_self(), (*root)->name() == c.shown) << (*root)->name();
  }
}

TEST(KnockoutBrackets, ThePlayersSlotShowsTheirNameAndPictureByTheRuleOfEveryScreen) {
  struct Case {
    int profile_pic;
    bool file, folder;
    std::string picture;
  };
  // Picture 5 is shown by its number. With 100 the result depends on the data folder: "profile"
  // when the file exists, no picture when the folder lacks it, and "0" when the app has no folder
  // at all.
  for (const Case& c : {Case{5, false, true, "5"}, Case{100, true, true, "profile"},
                        Case{100, false, true, ""}, Case{100, false, false, "0"}}) {
    SCOPED_TRACE(std::to_string(c.profile_pic) + (c.file ? " with file" : ""));
    // Declared before the game so that it is destroyed after it; the folder stays in place for as
    // long as the app may read from it.
    TempFolder folder("bracket-picture");
    if (c.file) {
      Picture square{64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 90)};
      ASSERT_TRUE(write_png(folder.path / "profile.png", square));
    }
    Bracket g(8, 0, 1, c.folder ? AppConfig{folder.path} : AppConfig{});
    g.prefs().set_int(keys::ProfilePic, c.profile_pic);
    g.open();
    auto& t = *g.app->find_behaviour<Tournament_8>();
    EXPECT_EQ(g.text(t.playerName[0]), "Robin");
    // In the player's slot the first child is the picture itself, whereas in a drawn entrant's
    // slot it is the reel that holds the tiles.
    EXPECT_EQ(g.picture(*t.playerImage[0]->child(0)), c.picture);
  }
}

TEST(KnockoutBrackets, QuestionMarksPopInAndLeaveWithinFiveSeconds) {
  Bracket g(8, 0);
  g.open();
  auto marks = [&] {
    int n = 0;
    // Counts the marks that still exist as direct children, whether visible or not, so a mark that
    // was only hidden would keep the count above zero.
    for (const auto& c : g.object("NumberOfPlayers_8").children()) n += c->name() == "Questionmark";
    return n;
  };
  g.wait(1.05);
  EXPECT_EQ(marks(), 7) << "none goes before 1.1 s";
  g.wait(4);
  EXPECT_EQ(marks(), 0);
}

}  // namespace
}  // namespace pawnrise::menu_test
