#pragma once

// The bracket screens of the group-stage tournaments, `Tournament_16` and `Tournament_32`, on
// "Tournament_Menu". Each visit shows where the tournament stands: it draws the opponents when
// a tournament begins, shows everybody in their groups, the player's group table, the knockout
// columns reached so far (deciding the matches the player does not play), every entrant's record
// on request, and counts down before the player may go to the next match.

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/task.h"
#include "tournament/group_stage.h"

namespace pawnrise::tournament {

// Seconds the countdown runs from 5 to 0, then one more before the continue button wakes.
inline constexpr int kCountdownFrom = 5;

// What both sizes share. `Self` is the controller the game names; `f` its size.
class GroupBracket : public Behaviour {
 public:
  explicit GroupBracket(const GroupFormat& f) : format_(f) {}

  ObjRef ProfileImage, ProfileName;
  // The first column: opponent k's picture and name at index k-1.
  std::vector<ObjRef> first_images, first_names;
  // The knockout columns by their number of entrants; slot 0 is the player.
  std::vector<ObjRef> PlayerImage16, PlayerName16, PlayerImage8, PlayerName8, PlayerImage4,
      PlayerName4, PlayerImage2, PlayerName2;
  ObjRef player_16s, player_8s, player_4s, player_2s;
  std::vector<std::string> Name;
  int n1_Index = 1;
  int Last_Index = kFirstDrawIndex;
  int RandomNumber = 0;
  int a = 0, b = 0;
  std::vector<ObjRef> panel;
  std::vector<std::string> AllAvatarPictures;
  ObjRef TimerText, ContinueBtn, GroupStages_panel;
  // Shown in the continue button's place once the tournament is decided.
  ObjRef Home_Button;
  std::vector<ObjRef> playersData;
  int PlayerData0123 = 0, SiblingIndex = 0, TempMax = 0;
  std::vector<ObjRef> Pic_In_Heirarchy;
  ObjRef Table_Button;
  std::string Profilepicpath;

  // --- operations
  void GetImages_FromResourefolder();
  void show_first_column();  // Set_16Players_ImagesName / Set_32Players_ImagesName
  void GroupStages();
  void NextScene();
  void Click_OnProfile(int i);
  void Close_OnProfile(int panelNumber);
  void CrossBtn();
  void Home_Btn();
  Task CountDown();

  void on_shown() override;
  void on_start() override;

  const GroupFormat& format() const { return format_; }
  // The object holding the column of `stage` entrants; null for a stage this size has not.
  ObjRef* column_object(int stage);

 protected:
  // Shows the column of `stage` entrants from the names stored for it.
  void show_column(int stage);
  // Decides the column of `stage` from the one before it, then shows it.
  void draw_column_of(int stage);

 private:
  std::vector<ObjRef>* column_images(int stage);
  std::vector<ObjRef>* column_names(int stage);
  void show_player_picture(const ObjRef& slot);
  void show_entrant(const ObjRef& picture, const ObjRef& name, const std::string& who);

  const GroupFormat& format_;
  std::vector<Handle> rows_;  // the group table's rows as laid out
};

class Tournament_16 : public GroupBracket {
 public:
  static constexpr const char* kClassName = "Tournament_16";
  static void describe(Describer<Tournament_16>& d);
  const ClassInfo& class_info() const override;

  Tournament_16() : GroupBracket(kGroupOf16) {}

  void Set_16Players_ImagesName() { show_first_column(); }
  void Set8Players() { show_column(8); }
  void Set4Players() { draw_column_of(4); }
  void Set4Players_Again() { show_column(4); }
  void Set2Players() { draw_column_of(2); }
};

class Tournament_32 : public GroupBracket {
 public:
  static constexpr const char* kClassName = "Tournament_32";
  static void describe(Describer<Tournament_32>& d);
  const ClassInfo& class_info() const override;

  Tournament_32() : GroupBracket(kGroupOf32) {}

  void Set_32Players_ImagesName() { show_first_column(); }
  void Set16Players() { show_column(16); }
  void Set8Players() { draw_column_of(8); }
  void Set8Players_Again() { show_column(8); }
  void Set4Players() { draw_column_of(4); }
  void Set4Players_Again() { show_column(4); }
  void Set2Players() { draw_column_of(2); }
};

}  // namespace pawnrise::tournament
