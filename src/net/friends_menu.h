#pragma once

// The main menu's "Friends" panels: the choice between hosting and joining, the host's setup
// (colours, rule, who plays each colour), the lobby (where to reach this computer, the room code,
// the seats as friends join) and the join panel (address and code). It reads the room every
// frame, so what the panels show is always the room's own state.

#include <array>
#include <string>
#include <vector>

#include "net/room.h"
#include "platform/behaviour.h"
#include "platform/ui.h"

namespace pawnrise::net {

class FriendsMenu : public Controller<FriendsMenu> {
 public:
  static constexpr const char* kClassName = "FriendsMenu";
  static void describe(Describer<FriendsMenu>& d);

  ObjRef FriendsPanel, HostPanel, LobbyPanel, JoinPanel;

  void OpenFriends();
  void CloseFriends();
  void ShowHost();
  void ShowJoin();
  void SetColours(int colours);
  void SetRule(std::string rule);
  // The next kind of player for a colour's seat: this computer, a friend, the computer.
  void CycleSeat(int colour);
  void OpenRoom();
  void CopyInvitation();
  void StartMatch();
  void LeaveRoom();
  void JoinRoom();

  void update() override;

  // The invitation a friend needs, as copied: every address, the port and the code.
  std::string invitation() const;
  // This computer's addresses on its networks, as the lobby shows them.
  std::vector<std::string> addresses() const;

 private:
  void show_only(const ObjRef& panel);
  void refresh_setup();
  void refresh_lobby(const Room& room);
  Text* text(const std::string& name) const;

  int colours_ = 4;
  rules::Rule rule_ = rules::Rule::Classic;
  std::array<SeatKind, kSeats> seats_{SeatKind::Host, SeatKind::Friend, SeatKind::Friend,
                                      SeatKind::Standard};
};

}  // namespace pawnrise::net
