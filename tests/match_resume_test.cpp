// A match the process lost comes back from the main menu: Continue plays on from its last
// stable point, Give up drops it and changes nothing else, an unreadable one is dropped with a
// toast, and every way a match ends on purpose keeps nothing to continue.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/keys.h"
#include "game/wallet.h"
#include "menu_fixture.h"
#include "modes/one_vs_one_match.h"
#include "platform/device.h"
#include "rules/game_panels_manager.h"
#include "rules/match_resume.h"
#include "rules/offline_match.h"
#include "rules/pin_core.h"
#include "rules/player_selection.h"

namespace pawnrise::testing {
namespace match_resume {

using menu_test::MenuGame;
using menu_test::TempFolder;
using rules::Colour;

// Games built on the same folder share one store, which is how a later MenuGame finds the match an
// earlier one left behind. The fixed seed keeps the timer's rolls the same from run to run.
AppConfig in(const TempFolder& folder) {
  AppConfig c;
  c.data_folder = folder.path;
  c.seed = 9;
  return c;
}

// Three colours play a few turns on the pass-and-play board and the game ends without a word,
// as a killed process does: the store keeps the last stable point.
std::string lose_a_match(const TempFolder& folder) {
  MenuGame g(in(folder));
  g.screen("MainMenu");
  // The seats are static members shared by the games in this process, so all four are set, Yellow
  // included, before the match screen loads.
  rules::PlayerSelection::BluePlayerEnable = rules::PlayerSelection::RedPlayerEnable =
      rules::PlayerSelection::GreenPlayerEnable = true;
  rules::PlayerSelection::YellowPlayerEnable = false;
  g.prefs().set_float(keys::Coins, 700);
  g.screen("OffLine_GP");
  g.wait(50);  // the move timer rolls for Blue, then for Red
  return g.prefs().get_text(keys::MatchSnapshot);
}

// Turns the store into a map that compares with ==. Each value joins the type number with the
// text, int and float readings, so a change of type alone still counts as a change.
std::map<std::string, std::string> store_of(PrefStore& prefs) {
  std::map<std::string, std::string> out;
  for (const std::string& k : prefs.keys())
    out[k] = std::to_string(static_cast<int>(prefs.type(k))) + ":" + prefs.get_text(k) + ":" +
             std::to_string(prefs.get_int(k)) + ":" + std::to_string(prefs.get_float(k));
  return out;
}

TEST(MatchResume, ContinuePlaysOnFromTheLastStablePointWithTheTimerFull) {
  TempFolder folder("resume-continue");
  const std::string kept = lose_a_match(folder);
  const std::optional<rules::MatchSnapshot> s = rules::decode(kept);
  ASSERT_TRUE(s.has_value()) << kept;
  // Blue opens a match, so a new game would also show Blue to move. Asking for another colour lets
  // the turn checks below tell a resumed match from a new one.
  ASSERT_NE(s->to_move, Colour::Blue) << "the timer has played some turns";

  MenuGame g(in(folder));
  g.screen("MainMenu");
  EXPECT_TRUE(g.shown("ContinueMatch_Panel"));
  EXPECT_EQ(g.text(g.menu().ContinueMatch_Text),
            "Pass & Play, " + std::string(rules::colour_text(s->to_move)) + " to move");
  g.tap_in("ContinueMatch_Panel", "Continue_Btn");  // the match screen loads after this frame
  g.frame();                                        // and plays on from the snapshot in this one
  ASSERT_EQ(g.app->current_screen(), "OffLine_GP");
  auto& d = *g.app->find_behaviour<rules::Dice2D_Rotation>();
  EXPECT_EQ(d.CurrentColor, rules::colour_text(s->to_move));
  EXPECT_TRUE(rules::Dice2D_Rotation::Diceclick);
  EXPECT_EQ(rules::Dice2D_Rotation::RemainingTime, rules::kMoveTime);
  EXPECT_EQ(g.prefs().get_text(keys::DataBase), "000");
  EXPECT_EQ(d.ExtraTurn, s->extra_turn);
  EXPECT_FALSE(rules::PlayerSelection::YellowPlayerEnable);
  EXPECT_FALSE(d.YellowPin_1->active_self()) << "the seats come back as they were";
  for (Colour c : {Colour::Blue, Colour::Red, Colour::Green})
    for (int i = 0; i < rules::kPinsPerColour; ++i) {
      const rules::PinCore& p = *d.pin(c, i);
      const rules::PinSnapshot& want =
          s->pins[static_cast<std::size_t>(rules::index_of(c))][static_cast<std::size_t>(i)];
      EXPECT_EQ((rules::PinSnapshot{p.PinAtHome, p.PinCurrentValue, p.PinOnFinalPosition}), want)
          << rules::colour_text(c) << " pin " << i + 1;
      EXPECT_EQ(p.PinFinalValue, want.index);
      // The killer flag is checked in the store, where it is kept as 1 or 0 under a key for the
      // colour, not on the pins.
      EXPECT_EQ(g.prefs().get_int(rules::killer_key<rules::OfflineMode>(c)),
                s->killer[static_cast<std::size_t>(rules::index_of(c))] ? 1 : 0);
    }
  EXPECT_EQ(game::balance(*g.app), 700) << "no fee is taken again";
  EXPECT_EQ(s->balance, 700);
  // Resuming must not draw from the random source: one extra draw would shift the later rolls, and
  // the match would go on differently than without the break.
  EXPECT_EQ(g.app->random().state(), s->random_state);
  EXPECT_EQ(g.prefs().get_text(keys::MatchSnapshot), kept) << "still kept while it runs";

  // Play goes on: the timer moves for the colour to move.
  g.wait(25);
  EXPECT_NE(g.prefs().get_text(keys::MatchSnapshot), kept);
}

TEST(MatchResume, GiveUpDropsTheMatchAndChangesNothingElse) {
  TempFolder folder("resume-give-up");
  ASSERT_FALSE(lose_a_match(folder).empty());
  MenuGame g(in(folder));
  g.screen("MainMenu");
  ASSERT_TRUE(g.shown("ContinueMatch_Panel"));
  g.back();
  EXPECT_TRUE(g.shown("ContinueMatch_Panel")) << "Back leaves the choice open";
  // Taken after the menu has loaded and Back was pressed, so what those wrote is in both maps and
  // only the effect of GiveUp_Btn can differ.
  std::map<std::string, std::string> before = store_of(g.prefs());
  g.tap_in("ContinueMatch_Panel", "GiveUp_Btn");
  EXPECT_FALSE(g.shown("ContinueMatch_Panel"));
  EXPECT_EQ(g.app->current_screen(), "MainMenu");
  EXPECT_FALSE(rules::match_kept(*g.app));
  std::map<std::string, std::string> after = store_of(g.prefs());
  // The kept match is the one entry allowed to change, so it leaves both sides; erasing an absent
  // key does nothing.
  before.erase(std::string(keys::MatchSnapshot));
  after.erase(std::string(keys::MatchSnapshot));
  EXPECT_EQ(after, before) << "no penalty, nothing else written";
  EXPECT_EQ(g.count("toasts", "toast \"100 coins are deducted!\" long"), 0);

  // Opened while g is still alive, so the drop has to be visible in the folder by now and cannot
  // wait for g to be destroyed.
  MenuGame again(in(folder));
  again.screen("MainMenu");
  EXPECT_FALSE(again.shown("ContinueMatch_Panel"));
}

TEST(MatchResume, ASnapshotThatCannotBeReadIsDroppedWithAToast) {
  TempFolder folder("resume-unreadable");
  std::string kept = lose_a_match(folder);
  ASSERT_FALSE(kept.empty());
  {
    // The inner scope ends this game before the next one opens the folder, so the next one starts
    // from the damaged text.
    MenuGame damage(in(folder));
    // A '1' becomes '2' and anything else becomes '1', so the middle character is sure to change
    // while the length stays the same.
    kept[kept.size() / 2] = kept[kept.size() / 2] == '1' ? '2' : '1';
    damage.prefs().set_text(keys::MatchSnapshot, kept);
  }
  MenuGame g(in(folder));
  g.screen("MainMenu");
  EXPECT_FALSE(g.shown("ContinueMatch_Panel"));
  EXPECT_FALSE(rules::match_kept(*g.app));
  ASSERT_TRUE(g.app->device().current_toast().has_value());
  EXPECT_EQ(g.app->device().current_toast()->text, rules::kUnreadableMatchToast);
}

// Home, quitting, playing again and the tournament's panels leave on purpose; none leaves a
// match to continue.
TEST(MatchResume, EveryWayOutOfAMatchKeepsNothingToContinue) {
  for (const char* op :
       {"Home_Quit_Btn", "Home_Quit_Btn_computer", "GoToMainMenu", "offline_restart_btn",
        "Computer_Restart_Button", "One_Vs_One_Restart_Button", "Tournament_Restart_Button",
        "OnTournamentVictoryPanel_btn", "OnTournamentVictoryPanel_lose", "QuitGame"}) {
    MenuGame g;
    g.screen("MainMenu");
    rules::PlayerSelection::BluePlayerEnable = rules::PlayerSelection::GreenPlayerEnable = true;
    g.screen("OffLine_GP");
    g.wait(1);
    // Without a kept match at this point, the last check would pass even for an operation that
    // drops nothing.
    ASSERT_TRUE(rules::match_kept(*g.app)) << op;
    auto* panels = g.app->find_behaviour<rules::GamePanelsManager>();
    ASSERT_NE(panels, nullptr);
    // Operations are looked up by name at run time, so a renamed one gives null here and not a
    // compile error.
    const OpInfo* info = panels->class_info().op(op);
    ASSERT_NE(info, nullptr) << op;
    info->call(*panels, Value{});
    EXPECT_FALSE(rules::match_kept(*g.app)) << op;
  }
}

TEST(MatchResume, ClosingTheWindowFromAMatchQuitsItButNotTheOfferToContinue) {
  TempFolder folder("resume-window");
  ASSERT_FALSE(lose_a_match(folder).empty());
  {
    MenuGame g(in(folder));
    g.screen("MainMenu");
    ASSERT_TRUE(g.shown("ContinueMatch_Panel"));
    // The offer is on screen but no match is running, so this must not count as quitting; the next
    // game needs the snapshot.
    rules::window_closed(*g.app);
    EXPECT_TRUE(rules::match_kept(*g.app)) << "the player has not chosen yet";
  }
  MenuGame g(in(folder));
  g.screen("MainMenu");
  ASSERT_TRUE(g.shown("ContinueMatch_Panel"));
  g.tap_in("ContinueMatch_Panel", "Continue_Btn");
  g.frame();
  ASSERT_EQ(g.app->current_screen(), "OffLine_GP");
  // The same call now meets a running match, and there closing the window is leaving on purpose.
  rules::window_closed(*g.app);
  EXPECT_FALSE(rules::match_kept(*g.app));
}

// The opponent on the card and a reply the opponent still owes come back with the match, even
// when the store's last opponent search drew someone else since.
TEST(MatchResume, AnOpponentMatchComesBackWithItsOpponentAndTheRepliesOwed) {
  TempFolder folder("resume-opponent");
  std::string kept, picture;
  {
    MenuGame g(in(folder));
    g.prefs().set_text(keys::Opponent_Name, "Mira");
    g.prefs().set_text(keys::Opponent_Pic, "7");
    g.app->device().override_network(true);
    g.screen("Online_GP");
    g.frame();
    auto& d = *g.app->find_behaviour<modes::One_Vs_One_Ludo_Dice>();
    // Sending an emoji makes the opponent owe a reply. The one frame after it lets the store keep
    // a snapshot before that reply is given, hence the expected count of 1.
    d.Set_EmojiPlyer1(2);
    g.frame();
    kept = g.prefs().get_text(keys::MatchSnapshot);
    picture = g.picture(g.app->find_behaviour<modes::ProfilePIc_Name>()->OpponentProfile_Pic);
  }
  const std::optional<rules::MatchSnapshot> s = rules::decode(kept);
  ASSERT_TRUE(s.has_value()) << kept;
  EXPECT_EQ(s->opponent_name, "Mira");
  EXPECT_EQ(s->opponent_picture, "Pic/7");
  EXPECT_EQ(s->emoji_replies_owed, 1);
  EXPECT_EQ(s->fee_paid, game::kOneVsOne.fee);

  MenuGame g(in(folder));
  // Plays the part of a later search: a card filled from the store instead of the snapshot would
  // show this name and picture 9.
  g.prefs().set_text(keys::Opponent_Name, "Someone else");
  g.prefs().set_text(keys::Opponent_Pic, "9");
  g.app->device().override_network(true);
  g.screen("MainMenu");
  g.tap_in("ContinueMatch_Panel", "Continue_Btn");
  g.frame();
  ASSERT_EQ(g.app->current_screen(), "Online_GP");
  auto& card = *g.app->find_behaviour<modes::ProfilePIc_Name>();
  EXPECT_EQ(g.text(card.Opponent_NameText), "Mira");
  EXPECT_EQ(g.picture(card.OpponentProfile_Pic), picture);
  auto& d = *g.app->find_behaviour<modes::One_Vs_One_Ludo_Dice>();
  bool replied = false;
  // Looks after each frame, for at most 60 * 8 = 480 frames, and stops once the emoji shows, so
  // one that hides again later is not missed.
  for (int f = 0; f < 60 * 8 && !replied; ++f) {
    g.frame();
    replied = d.Player2_Emoji->active_self();
  }
  EXPECT_TRUE(replied) << "the owed reply comes within its longest delay";
}

}  // namespace match_resume
}  // namespace pawnrise::testing
