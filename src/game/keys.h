#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

// Every preference key the game reads or writes. Code names a key through this header only, so
// a misspelt key is a compile error rather than a silently empty value. Numbered families are
// functions; their index is written in decimal without leading zeros.
namespace pawnrise::keys {

namespace detail {
// Appends piece by piece: GCC 12 at -O3 flags `"text" + std::string(...)` with a false
// -Wrestrict, which would break the release build.
inline std::string join(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out += p;
  return out;
}
inline std::string numbered(std::string_view stem, int i) {
  return join({stem, std::to_string(i)});
}
}  // namespace detail

// Match rules and modes
inline constexpr std::string_view DataBase = "DataBase";
inline constexpr std::string_view IsBlueKiller_Offline = "IsBlueKiller_Offline";
inline constexpr std::string_view IsRedKiller_Offline = "IsRedKiller_Offline";
inline constexpr std::string_view IsGreenKiller_Offline = "IsGreenKiller_Offline";
inline constexpr std::string_view IsYellowKiller_Offline = "IsYellowKiller_Offline";
inline constexpr std::string_view IsBlueKiller_Computer = "IsBlueKiller_Computer";
inline constexpr std::string_view IsGreenKiller_Computer = "IsGreenKiller_Computer";
inline constexpr std::string_view IsBlueKiller_Online = "IsBlueKiller_Online";
inline constexpr std::string_view IsGreenKiller_Online = "IsGreenKiller_Online";
inline constexpr std::string_view IsBlueKiller_Tournament = "IsBlueKiller_Tournament";
inline constexpr std::string_view IsGreenKiller_Tournament = "IsGreenKiller_Tournament";
inline constexpr std::string_view Rule = "Rule";
inline constexpr std::string_view Computer_mode = "Computer_mode";
inline constexpr std::string_view Opponent_Name = "Opponent_Name";
// The running match at its last stable point (rules/match_snapshot.h); empty when no match runs.
inline constexpr std::string_view MatchSnapshot = "MatchSnapshot";
inline constexpr std::string_view Opponent_Pic = "Opponent_Pic";

// The mode suffixes of the killer flags.
namespace mode_suffix {
inline constexpr std::string_view Offline = "_Offline";
inline constexpr std::string_view Computer = "_Computer";
inline constexpr std::string_view Online = "_Online";
inline constexpr std::string_view Tournament = "_Tournament";
}  // namespace mode_suffix

// The killer flag of a colour ("Blue", "Red", "Green", "Yellow") in one mode, for code shared
// by the modes: killer("Green", mode_suffix::Online) is IsGreenKiller_Online.
inline std::string killer(std::string_view colour, std::string_view mode_suffix) {
  return detail::join({"Is", colour, "Killer", mode_suffix});
}

// Navigation and first run
inline constexpr std::string_view StartGame = "StartGame";
inline constexpr std::string_view isLogin = "isLogin";
inline constexpr std::string_view UserAgreement = "UserAgreement";

// Profile, statistics and economy
inline constexpr std::string_view Coins = "Coins";
inline constexpr std::string_view UserName = "UserName";
inline constexpr std::string_view ProfilePic = "ProfilePic";
inline constexpr std::string_view TotalGames = "TotalGames";
inline constexpr std::string_view WinGames = "WinGames";
inline constexpr std::string_view LoseGames = "LoseGames";
inline constexpr std::string_view dayis = "dayis";
inline constexpr std::string_view Current_Board = "Current_Board";
inline constexpr std::string_view AllBoardUnlock = "AllBoardUnlock";

// Lock state of board skin n (1..5).
inline std::string Board(int n) {
  return detail::numbered("Board", n);
}

// Sound
inline constexpr std::string_view MusicSavedValue = "MusicSavedValue";
inline constexpr std::string_view SoundSavedValue = "SoundSavedValue";

// Looks: 1 gives every colour a shape as well on the match screens (int, 0 when never set).
inline constexpr std::string_view ColourBlindShapes = "ColourBlindShapes";

// Tournaments
inline constexpr std::string_view TournamentMode = "TournamentMode";
inline constexpr std::string_view NumberOfPlayers_InTournament = "NumberOfPlayers_InTournament";
inline constexpr std::string_view Tournament_WhichCity = "Tournament_WhichCity";
inline constexpr std::string_view LondonModelock = "LondonModelock";
inline constexpr std::string_view ParisModelock = "ParisModelock";
inline constexpr std::string_view NewYorkModelock = "NewYorkModelock";
inline constexpr std::string_view SingaporeModelock = "SingaporeModelock";
inline constexpr std::string_view TokyoModelock = "TokyoModelock";
inline constexpr std::string_view TorontoModelock = "TorontoModelock";
inline constexpr std::string_view NotificationStatus = "NotificationStatus";
inline constexpr std::string_view IsTournamentPause = "IsTournamentPause";
inline constexpr std::string_view Tournament_4Players = "Tournament_4Players";
inline constexpr std::string_view Tournament_8Players = "Tournament_8Players";
inline constexpr std::string_view TournamentCounter_16Players = "TournamentCounter_16Players";
inline constexpr std::string_view TournamentCounter_32Players = "TournamentCounter_32Players";
inline constexpr std::string_view WinMatches_in_16players = "WinMatches_in_16players";
inline constexpr std::string_view WinMatches_in_32players = "WinMatches_in_32players";
inline constexpr std::string_view MyPoints = "MyPoints";
inline constexpr std::string_view OpponentPoints = "OpponentPoints";
inline constexpr std::string_view SemiFinalRandom2 = "SemiFinalRandom2";
inline constexpr std::string_view SemiFinalRandom22 = "SemiFinalRandom22";
inline constexpr std::string_view SemiFinalRandom33 = "SemiFinalRandom33";
inline constexpr std::string_view SemiFinalRandom44 = "SemiFinalRandom44";
inline constexpr std::string_view SemiFinalRandom111 = "SemiFinalRandom111";
inline constexpr std::string_view SemiFinal_OpponentWinner = "SemiFinal_OpponentWinner";
inline constexpr std::string_view Final_OpponentWinner = "Final_OpponentWinner";
inline constexpr std::string_view Final_OpponentWinner1 = "Final_OpponentWinner1";
inline constexpr std::string_view Final_OpponentWinner2 = "Final_OpponentWinner2";
inline constexpr std::string_view T16_2_Player1 = "T16_2_Player1";
inline constexpr std::string_view T32_2_Player1 = "T32_2_Player1";

// The lock flag of a tournament city, named by its "Tournament_WhichCity" value:
// city_lock("LondonMode") is LondonModelock.
inline std::string city_lock(std::string_view city) {
  return detail::join({city, "lock"});
}

// Knockout entrants 1..7.
inline std::string playerImage(int i) {
  return detail::numbered("playerImage", i);
}
inline std::string PlayerName_(int i) {
  return detail::numbered("PlayerName_", i);
}
inline std::string SemiFinal_Winner(int i) {
  return detail::numbered("SemiFinal_Winner", i);
}

// Group-stage tournaments of `players` (16 or 32) entrants, for code shared by both sizes.
// Entrant names by index 0..players-1 (index 0 is the player).
inline std::string SetPlayerof(int players, int i) {
  return detail::join({"SetPlayerof", std::to_string(players), "_", std::to_string(i)});
}
// The record of entrant i (1..players). Note the capital P of "totalmatches_Player".
inline std::string group_totalmatches(int players, int i) {
  return detail::join({"T", std::to_string(players), "_totalmatches_Player", std::to_string(i)});
}
inline std::string group_winmatches(int players, int i) {
  return detail::join({"T", std::to_string(players), "_winmatches_player", std::to_string(i)});
}
inline std::string group_losematches(int players, int i) {
  return detail::join({"T", std::to_string(players), "_losematches_player", std::to_string(i)});
}
inline std::string group_points(int players, int i) {
  return detail::join({"T", std::to_string(players), "_points_player", std::to_string(i)});
}
// Entrant i drawn into the stage of `stage` players after the group stage:
// group_stage_player(16, 8, 3) is "T16_8_Player3".
inline std::string group_stage_player(int players, int stage, int i) {
  return detail::join(
      {"T", std::to_string(players), "_", std::to_string(stage), "_Player", std::to_string(i)});
}

inline std::string SetPlayerof16_(int i) {
  return SetPlayerof(16, i);
}
inline std::string SetPlayerof32_(int i) {
  return SetPlayerof(32, i);
}
inline std::string T16_totalmatches_Player(int i) {
  return group_totalmatches(16, i);
}
inline std::string T16_winmatches_player(int i) {
  return group_winmatches(16, i);
}
inline std::string T16_losematches_player(int i) {
  return group_losematches(16, i);
}
inline std::string T16_points_player(int i) {
  return group_points(16, i);
}
inline std::string T32_totalmatches_Player(int i) {
  return group_totalmatches(32, i);
}
inline std::string T32_winmatches_player(int i) {
  return group_winmatches(32, i);
}
inline std::string T32_losematches_player(int i) {
  return group_losematches(32, i);
}
inline std::string T32_points_player(int i) {
  return group_points(32, i);
}
inline std::string T16_8_Player(int i) {
  return group_stage_player(16, 8, i);
}  // 0..7
inline std::string T32_16_Player(int i) {
  return group_stage_player(32, 16, i);
}  // 0..15
inline std::string T16_4_Player(int i) {
  return group_stage_player(16, 4, i);
}  // 1..3
inline std::string T32_8_Player(int i) {
  return group_stage_player(32, 8, i);
}  // 1..7
inline std::string T32_4_Player(int i) {
  return group_stage_player(32, 4, i);
}  // 1..3

// Services
inline constexpr std::string_view FirebaseKey = "FirebaseKey";

// Every key that is not part of a numbered family, for checks over the whole catalogue.
inline constexpr std::array fixed = {
    DataBase,
    IsBlueKiller_Offline,
    IsRedKiller_Offline,
    IsGreenKiller_Offline,
    IsYellowKiller_Offline,
    IsBlueKiller_Computer,
    IsGreenKiller_Computer,
    IsBlueKiller_Online,
    IsGreenKiller_Online,
    IsBlueKiller_Tournament,
    IsGreenKiller_Tournament,
    Rule,
    Computer_mode,
    Opponent_Name,
    MatchSnapshot,
    Opponent_Pic,
    StartGame,
    isLogin,
    UserAgreement,
    Coins,
    UserName,
    ProfilePic,
    TotalGames,
    WinGames,
    LoseGames,
    dayis,
    Current_Board,
    AllBoardUnlock,
    MusicSavedValue,
    SoundSavedValue,
    ColourBlindShapes,
    TournamentMode,
    NumberOfPlayers_InTournament,
    Tournament_WhichCity,
    LondonModelock,
    ParisModelock,
    NewYorkModelock,
    SingaporeModelock,
    TokyoModelock,
    TorontoModelock,
    NotificationStatus,
    IsTournamentPause,
    Tournament_4Players,
    Tournament_8Players,
    TournamentCounter_16Players,
    TournamentCounter_32Players,
    WinMatches_in_16players,
    WinMatches_in_32players,
    MyPoints,
    OpponentPoints,
    SemiFinalRandom2,
    SemiFinalRandom22,
    SemiFinalRandom33,
    SemiFinalRandom44,
    SemiFinalRandom111,
    SemiFinal_OpponentWinner,
    Final_OpponentWinner,
    Final_OpponentWinner1,
    Final_OpponentWinner2,
    T16_2_Player1,
    T32_2_Player1,
    FirebaseKey,
};

}  // namespace pawnrise::keys
