#pragma once

// The knockout brackets of 4 and 8 players on "Tournament_Menu". Each visit shows the stage the
// player has reached (the matches they have won so far), draws or decides who is in it, stores
// who the player meets next, and then loads "Tournament_GP" by itself after a fixed run of timed
// steps. The player's own matches are played there; every other match of the bracket is a coin
// toss made here when the following stage is shown.

#include <optional>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/resources.h"

namespace pawnrise::tournament {

// Seconds of game time between the steps of a stage.
inline constexpr double kFirstDraw = 0.5;  // the first entrant's draw, and every later slot's
inline constexpr double kDrawStep = 0.5;   // between two first-stage draws
inline constexpr double kReelToName = 5;   // a drawn entrant's name shows this long after
inline constexpr double kNameToMatch = 0.5;

// The stage of a bracket whose final the player has won: its progress key's value then.
inline constexpr int kFourPlayersWon = 2;
inline constexpr int kEightPlayersWon = 3;

// Home from a tournament that is over, the way the match screens go home: the main menu opens
// on nothing.
void leave_finished_tournament(App& a);

class Tournament_4 : public Controller<Tournament_4> {
 public:
  static constexpr const char* kClassName = "Tournament_4";
  static void describe(Describer<Tournament_4>& d);

  // Slot 0 the player, slots 1..3 entrants 1..3; then the final's two slots.
  std::vector<ObjRef> Semifinal, SemiFinalPlayerName, FinalImages, FinalPlayerName;
  std::vector<std::string> AllAvatarPictures;

  void on_start() override;

  void GoTo_SemiFinal();
  void GoTo_Final();
  void SecondPlayer_connect();
  void ThirdPlayer_connect();
  void FourthPlayer_Connect();
  void SecondPlayer_SetName();
  void ThirdPlayer_SetName();
  void FourthPlayer_SetName();
  void Connect_2ndPlayer_Final();
  void Connect_2ndPlayer_Final_Invoke();
  void Set_Final_PlayersData();
  void StartTournament();
  void ShowToast_Msg(std::string text);
  std::optional<Sprite> LoadSprite(const std::string& path);
  // Home from a tournament that is over, as the match screens go home.
  void Home_Btn();

 private:
  // The final won: every stage as it was decided, the player the champion.
  void show_finished();
};

class Tournament_8 : public Controller<Tournament_8> {
 public:
  static constexpr const char* kClassName = "Tournament_8";
  static void describe(Describer<Tournament_8>& d);

  // Slot 0 the player, slots 1..7 entrants 1..7; then the semi-finals' four and the final's two.
  std::vector<ObjRef> playerImage, playerName, Semifinal, SemiFinalPlayerName, FinalImages,
      FinalPlayerName;
  std::vector<std::string> AllAvatarPictures;

  void on_start() override;

  void GoTo_QuaterFinal();
  void GoTo_SemiFinal();
  void GoToFinal();
  void SecondPlayer_connect();
  void ThirdPlayer_connect();
  void FourthPlayer_Connect();
  void FifthPlayer_Connect();
  void SixthPlayer_Connect();
  void SeventhPlayer_Connect();
  void EigthPlayer_Connect();
  void SecondPlayer_SetName();
  void ThirdPlayer_SetName();
  void FourthPlayer_SetName();
  void FifthPlayer_SetName();
  void SixthPlayer_SetName();
  void SeventhPlayer_SetName();
  void EigthPlayer_SetName();
  void Connect_2ndPlayer_SemiFinal();
  void Connect_2ndPlayer_SemiFinal_Invoke();
  void Connect_3rdPlayer_SemiFinal();
  void Connect_3rdPlayer_SemiFinal_Invoke();
  void Connect_4thPlayer_SemiFinal();
  void Connect_4thPlayer_SemiFinal_Invoke();
  void Connect_2ndPlayer_Final();
  void Connect_2ndPlayer_Final_Invoke();
  void SetQuaterFinal_Players();
  void SetSemiFinal_Players();
  void StartTournament();
  void ShowToast_Msg(std::string text);
  std::optional<Sprite> LoadSprite(const std::string& path);
  void Home_Btn();

 private:
  void show_finished();
  void connect(int k, const char* set_name_op);
  void set_name(int k);
};

}  // namespace pawnrise::tournament
