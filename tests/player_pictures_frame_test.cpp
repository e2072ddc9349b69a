// Every player's picture on a match screen sits in the one round frame the game gives a player's
// picture everywhere (the tournament's entrants, the menus): a round ring, the picture on it at
// the same share of its size. The top bar, the profile panel, the cards and the result seats of
// every mode are looked at.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/keys.h"
#include "menu_fixture.h"
#include "rules/player_selection.h"
#include "screens/scene_kit.h"

namespace pawnrise::menu_test {
namespace {

bool is_player_picture(const Image& img) {
  const std::string& p = img.sprite.path;
  return p.starts_with("Avatars/") || p.starts_with("Pic/") || p.starts_with("AVATAR/") ||
         img.sprite.pixels != nullptr;
}

bool is_round_frame(const GameObject* o) {
  const Image* img = o ? o->get<Image>() : nullptr;
  if (!img) return false;
  const std::string& p = img->sprite.path;
  return p == "UI/PlayerRing" || p == "UI/PictureRing" || p.starts_with("SeatRings/");
}

void player_pictures(GameObject& o, std::vector<GameObject*>& found) {
  if (const Image* img = o.get<Image>(); img && is_player_picture(*img)) found.push_back(&o);
  for (const auto& c : o.children()) player_pictures(*c, found);
}

TEST(PlayerPictures, EveryPlayersPictureInAMatchSitsInTheOneRoundFrame) {
  struct Screen {
    const char* name;
    std::vector<const char*> seats;  // the result seats to fill by showing their panels
    std::size_t pictures;            // the players' pictures it shows
  };
  const Screen screens[] = {
      // The top bar, the profile panel, the card and the result seat of the player, Blue.
      {"OffLine_GP", {"BlueSeat"}, 4},
      {"Computer_GP", {"BlueSeat", "GreenSeat"}, 4},
      // And the opponent's card and result seat.
      {"Online_GP", {"BlueSeat", "GreenSeat"}, 6},
      {"Tournament_GP", {"BlueSeat", "GreenSeat"}, 4},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    MenuGame g;
    g.prefs().set_text(keys::UserName, "Robin");
    g.prefs().set_int(keys::ProfilePic, 3);
    g.prefs().set_text(keys::Opponent_Name, "Imani");
    g.prefs().set_text(keys::Opponent_Pic, "7");
    g.prefs().set_text(keys::NumberOfPlayers_InTournament, "NumberOfPlayers_4");
    g.prefs().set_text(keys::TournamentMode, "LiveTour");
    g.prefs().set_text(keys::Tournament_WhichCity, "LondonMode");
    rules::PlayerSelection::BluePlayerEnable = rules::PlayerSelection::GreenPlayerEnable = true;
    rules::PlayerSelection::RedPlayerEnable = rules::PlayerSelection::YellowPlayerEnable = true;
    g.screen(s.name);
    g.wait(1);
    // The result seats copy their card's picture while their panel shows.
    for (const char* seat : s.seats)
      for (GameObject* o = &g.object(seat); o; o = o->parent()) o->set_active(true);
    g.frame();
    std::vector<GameObject*> found;
    for (GameObject* root : g.app->roots()) player_pictures(*root, found);
    std::vector<std::string> names;
    for (GameObject* pic : found) {
      names.push_back(pic->name());
      const GameObject* frame = pic->parent();
      ASSERT_TRUE(is_round_frame(frame)) << pic->name() << " is not in the round frame";
      EXPECT_FLOAT_EQ(pic->transform().width, frame->transform().width * screens::kit::kFramedShare)
          << pic->name();
      EXPECT_FLOAT_EQ(pic->transform().height, pic->transform().width) << pic->name();
      EXPECT_FLOAT_EQ(frame->transform().height, frame->transform().width) << pic->name();
    }
    // The player's own picture is among them: on the top bar, the profile panel and the card.
    for (const char* own : {"ProfilePic_in_Game", "ProfilePic_ProfilePanel"})
      EXPECT_NE(std::find(names.begin(), names.end(), own), names.end()) << own;
    EXPECT_EQ(found.size(), s.pictures);
    // Whatever a card shows (a pin for a seat nobody named, the computer's die), it shows it in
    // the same frame.
    // (The two-colour screens keep bare bars for the colours that do not play.)
    int cards = 0;
    for (const char* bar : {"BlueBar", "RedBar", "GreenBar", "YellowBar"})
      if (GameObject* frame = g.object(bar).find_child("PictureFrame")) {
        ++cards;
        EXPECT_TRUE(is_round_frame(frame)) << bar;
      }
    EXPECT_EQ(cards, std::string(s.name) == "OffLine_GP" ? 4 : 2);
  }
}

// The one-versus-one search, the way into that match, shows both players so too.
TEST(PlayerPictures, TheSearchShowsBothPlayersInTheRoundFrame) {
  MenuGame g;
  g.prefs().set_text(keys::StartGame, "nothing");
  g.prefs().set_int(keys::isLogin, 1);
  g.prefs().set_float(keys::Coins, 5000);
  g.prefs().set_int(keys::ProfilePic, 3);
  g.screen("MainMenu");
  frontend::LevelManager& lm = *g.app->find_behaviour<frontend::LevelManager>();
  lm.Online_1V1_Players();
  lm.Play_1V1_GameScene();
  lm.Online_RuleAcknowledgement();
  g.wait(3.3);
  ASSERT_TRUE(g.shown("Connecting_Panel"));
  std::vector<GameObject*> found;
  player_pictures(g.object("Connecting_Panel"), found);
  ASSERT_EQ(found.size(), 2u) << "the player's picture and the opponent found";
  for (GameObject* pic : found) {
    EXPECT_TRUE(is_round_frame(pic->parent())) << pic->name();
    EXPECT_FLOAT_EQ(pic->transform().width,
                    pic->parent()->transform().width * screens::kit::kFramedShare)
        << pic->name();
  }
}

}  // namespace
}  // namespace pawnrise::menu_test
