/*
 * Runs the Friends panels on top of the room that FriendsRoom holds. The setup taps change only
 * colours_, rule_ and seats_, and refresh_setup() redraws the host panel from them; OpenRoom()
 * hands all three over as a RoomSetup. From then on update() reads the room each frame, moves
 * between the join panel and the lobby by the room's phase, and lets refresh_lobby() fill in the
 * texts. Screen objects are looked up by name at each use, and one that is absent is skipped.
 */
#include "net/friends_menu.h"

#include "game/profile.h"
#include "net/friends_room.h"
#include "platform/app.h"
#include "platform/device.h"
#include "platform/local_addresses.h"
#include "platform/ui.h"

namespace pawnrise::net {
namespace {

// The computer kinds must keep the prefix "Computer: ", because refresh_lobby() cuts that many
// characters off to get the lobby's shorter text.
const char* seat_caption(SeatKind k) {
  switch (k) {
    case SeatKind::Host:
      return "This computer";
    case SeatKind::Friend:
      return "A friend";
    case SeatKind::Basic:
      return "Computer: Basic";
    case SeatKind::Standard:
      return "Computer: Standard";
    case SeatKind::Advance:
      return "Computer: Advance";
    case SeatKind::Expert:
      return "Computer: Expert";
    case SeatKind::Empty:
      break;
  }
  return "";
}

// The order of repeated taps on a seat. Expert falls to the default and wraps round to Host, as
// Empty does, so a tap never yields an Empty seat.
SeatKind next_kind(SeatKind k) {
  switch (k) {
    case SeatKind::Host:
      return SeatKind::Friend;
    case SeatKind::Friend:
      return SeatKind::Basic;
    case SeatKind::Basic:
      return SeatKind::Standard;
    case SeatKind::Standard:
      return SeatKind::Advance;
    case SeatKind::Advance:
      return SeatKind::Expert;
    default:
      return SeatKind::Host;
  }
}

// refresh_setup() appends this word to "Rule_" to find the rule's button, so the words must match
// the names of the screen's objects.
std::string_view rule_name(rules::Rule r) {
  switch (r) {
    case rules::Rule::Master:
      return "Master";
    case rules::Rule::Quick:
      return "Quick";
    default:
      return "Classic";
  }
}

}  // namespace

void FriendsMenu::describe(Describer<FriendsMenu>& d) {
  using F = FriendsMenu;
  d.field("FriendsPanel", &F::FriendsPanel)
      .field("HostPanel", &F::HostPanel)
      .field("LobbyPanel", &F::LobbyPanel)
      .field("JoinPanel", &F::JoinPanel)
      .op("OpenFriends", &F::OpenFriends)
      .op("CloseFriends", &F::CloseFriends)
      .op("ShowHost", &F::ShowHost)
      .op("ShowJoin", &F::ShowJoin)
      .op("SetColours", &F::SetColours)
      .op("SetRule", &F::SetRule)
      .op("CycleSeat", &F::CycleSeat)
      .op("OpenRoom", &F::OpenRoom)
      .op("CopyInvitation", &F::CopyInvitation)
      .op("StartMatch", &F::StartMatch)
      .op("LeaveRoom", &F::LeaveRoom)
      .op("JoinRoom", &F::JoinRoom);
}

Text* FriendsMenu::text(const std::string& name) const {
  GameObject* o = app().find_any(name);
  return o ? o->get<Text>() : nullptr;
}

// Picks the panel by the address of the member, not by the object it refers to. The argument must
// be one of the four members itself; a copy matches none of them and hides them all.
void FriendsMenu::show_only(const ObjRef& panel) {
  for (const ObjRef* p : {&FriendsPanel, &HostPanel, &LobbyPanel, &JoinPanel})
    if (*p) (*p)->set_active(p == &panel);
}

void FriendsMenu::OpenFriends() {
  FriendsRoom* friends = FriendsRoom::of(app());
  // Back in the menu from a room still open (a lobby): its panel again.
  if (friends && friends->room() && friends->room()->phase() != Room::Phase::Closed)
    return show_only(LobbyPanel);
  show_only(FriendsPanel);
}
void FriendsMenu::CloseFriends() {
  // A temporary is none of the four members, so every panel is hidden. The room itself is left
  // alone, and OpenFriends() returns to its lobby.
  show_only(ObjRef{});
}
void FriendsMenu::ShowHost() {
  // Nothing redraws the setup each frame, so it is brought up to date before it is shown.
  refresh_setup();
  show_only(HostPanel);
}
void FriendsMenu::ShowJoin() {
  if (Text* t = text("JoinStatus")) t->text.clear();
  show_only(JoinPanel);
}

void FriendsMenu::SetColours(int colours) {
  if (colours < 2 || colours > 4) return;
  colours_ = colours;
  refresh_setup();
}
void FriendsMenu::SetRule(std::string rule) {
  const rules::Rule r = rules::rule_from_text(rule);
  // Text read as Other is refused, so rule_ never holds it and the earlier choice stands.
  if (r == rules::Rule::Other) return;
  rule_ = r;
  refresh_setup();
}
void FriendsMenu::CycleSeat(int colour) {
  if (colour < 0 || colour >= kSeats) return;
  // seats_ keeps a kind for every colour, seated or not, so going from four colours to two and
  // back restores the earlier choices.
  SeatKind& k = seats_[static_cast<std::size_t>(colour)];
  k = next_kind(k);
  refresh_setup();
}

void FriendsMenu::refresh_setup() {
  const std::array<bool, kSeats> seated = seated_colours(colours_);
  for (int n = 2; n <= 4; ++n)
    if (GameObject* b = app().find_any("Colours_" + std::to_string(n)))
      if (Image* img = b->get<Image>())
        img->sprite = Image(n == colours_ ? "Buttons/Gold" : "Buttons/Blue").sprite;
  for (rules::Rule r : {rules::Rule::Classic, rules::Rule::Master, rules::Rule::Quick})
    if (GameObject* b = app().find_any("Rule_" + std::string(rule_name(r))))
      if (Image* img = b->get<Image>())
        img->sprite = Image(r == rule_ ? "Buttons/Gold" : "Buttons/Blue").sprite;
  // Captions are written for hidden rows too, so a row that comes back with a larger number of
  // colours is already right.
  for (rules::Colour c : rules::kTurnOrder) {
    const auto i = static_cast<std::size_t>(rules::index_of(c));
    if (GameObject* row = app().find_any("SeatRow_" + std::string(rules::colour_text(c))))
      row->set_active(seated[i]);
    if (Text* t = text("SeatKind_" + std::string(rules::colour_text(c)) + "_Caption"))
      t->text = seat_caption(seats_[i]);
  }
}

void FriendsMenu::OpenRoom() {
  FriendsRoom* friends = FriendsRoom::of(app());
  if (!friends) return;
  RoomSetup setup{colours_, rule_, seats_};
  // host() leaves any earlier room before it opens the new one, so a failure here ends with no
  // room at all. The setup panel stays up and shows the reason.
  if (!friends->host(setup)) {
    if (Text* t = text("HostStatus")) t->text = friends->error();
    return;
  }
  if (Text* t = text("HostStatus")) t->text.clear();
  show_only(LobbyPanel);
}

std::vector<std::string> FriendsMenu::addresses() const {
  FriendsRoom* friends = FriendsRoom::of(app());
  // Preset addresses replace the computer's own list; the two are not merged.
  if (friends && !friends->shown_addresses.empty()) return friends->shown_addresses;
  return local_addresses();
}

std::string FriendsMenu::invitation() const {
  FriendsRoom* friends = FriendsRoom::of(app());
  const Room* room = friends ? friends->room() : nullptr;
  // The empty text tells CopyInvitation() that there is nothing to copy, so it shows no toast
  // either.
  if (!room || !room->is_host()) return "";
  std::string where;
  // Each address carries the port: addresses a and b at port 5000 give "a:5000 or b:5000".
  for (const std::string& a : addresses())
    where += (where.empty() ? "" : " or ") + a + ":" + std::to_string(room->port());
  if (where.empty()) where = "this computer's address, port " + std::to_string(room->port());
  return "Join my Pawnrise room: Friends > Join a room, address " + where + ", code " +
         room->code();
}

void FriendsMenu::CopyInvitation() {
  const std::string text = invitation();
  if (text.empty()) return;
  app().device().copy_to_clipboard(text);
  app().device().toast("Invitation copied", ToastLength::Short);
}

void FriendsMenu::StartMatch() {
  FriendsRoom* friends = FriendsRoom::of(app());
  if (friends && friends->room() && friends->room()->is_host()) friends->room()->start();
}

void FriendsMenu::LeaveRoom() {
  if (FriendsRoom* friends = FriendsRoom::of(app())) friends->leave();
  show_only(FriendsPanel);
}

void FriendsMenu::JoinRoom() {
  FriendsRoom* friends = FriendsRoom::of(app());
  if (!friends) return;
  // A missing field reads as empty text; for the address, parse_address() refuses that and join()
  // fails with a message.
  auto field = [&](const char* name) {
    GameObject* o = app().find_any(name);
    InputField* f = o ? o->get<InputField>() : nullptr;
    return f ? f->text : std::string();
  };
  Text* status = text("JoinStatus");
  // Success means only that a room object exists, not that the host has answered. update() watches
  // its phase and then opens the lobby or shows why the room closed.
  if (!friends->join(field("Address_Field"), field("Code_Field"))) {
    if (status) status->text = friends->error();
    return;
  }
  if (status) status->text = "Connecting\u2026";
}

void FriendsMenu::refresh_lobby(const Room& room) {
  std::string where;
  for (const std::string& a : addresses()) where += (where.empty() ? "" : ", ") + a;
  if (Text* t = text("LobbyWhere")) {
    t->text = room.is_host() ? "Address " + (where.empty() ? std::string("unknown") : where) +
                                   "  Port " + std::to_string(room.port())
                             : "Host " + room.address() + "  Port " + std::to_string(room.port());
  }
  if (Text* t = text("RoomCode")) t->text = room.code();
  if (GameObject* copy = app().find_any("CopyInvitation_Btn")) copy->set_active(room.is_host());
  for (rules::Colour c : rules::kTurnOrder) {
    const std::string colour(rules::colour_text(c));
    const SeatInfo& s = room.state().seats[static_cast<std::size_t>(rules::index_of(c))];
    if (GameObject* row = app().find_any("LobbyRow_" + colour))
      row->set_active(s.kind != SeatKind::Empty);
    std::string name = s.name, state;
    switch (s.kind) {
      case SeatKind::Host:
        state = "Host";
        break;
      case SeatKind::Friend:
        // An untaken seat is waiting; a taken one has joined while its line is up and is
        // reconnecting while it is down.
        state = !s.taken ? "Waiting\u2026" : s.connected ? "Joined" : "Reconnecting\u2026";
        if (!s.taken) name = "A friend";
        break;
      case SeatKind::Empty:
        break;
      default:
        // Only the computer kinds get here: "Computer: Basic" loses its first 10 characters and
        // shows "Basic".
        state = std::string(seat_caption(s.kind)).substr(std::string_view("Computer: ").size());
        break;
    }
    // Stands after the switch to replace the "Joined" of a guest's own seat; on the host's
    // computer the text stays as it was.
    if (room.owns(c) && !room.is_host()) state = "You";
    if (Text* t = text("LobbyName_" + colour)) t->text = name;
    if (Text* t = text("LobbyState_" + colour)) t->text = state;
    if (GameObject* p = app().find_any("LobbyPicture_" + colour))
      if (Image* img = p->get<Image>()) {
        // A computer, or a friend's seat still open, has no person to picture and shows the
        // colour's seat image.
        const bool seat_picture = is_computer(s.kind) || (s.kind == SeatKind::Friend && !s.taken);
        const std::string want = seat_picture ? "Seats/" + colour : game::avatar_picture(s.picture);
        if (img->sprite.path != want) img->sprite = Image(want).sprite;
      }
  }
  if (GameObject* start = app().find_any("StartMatch_Btn")) {
    // Guests do not see the button. The host sees it from the start, but it cannot be pressed
    // until can_start() holds.
    start->set_active(room.is_host());
    if (Button* b = start->get<Button>()) b->interactable = room.can_start();
  }
  if (Text* t = text("LobbyStatus"))
    t->text = room.is_host() ? (room.can_start() ? "" : "Waiting for every friend to join")
                             : "Waiting for the host to start the match";
}

void FriendsMenu::update() {
  FriendsRoom* friends = FriendsRoom::of(app());
  const Room* room = friends ? friends->room() : nullptr;
  if (!room) return;
  const bool joining = JoinPanel && JoinPanel->active_self();
  if (!room->is_host() && joining) {
    if (room->phase() == Room::Phase::Lobby) {
      show_only(LobbyPanel);
    } else if (room->phase() == Room::Phase::Closed) {
      if (Text* t = text("JoinStatus"))
        if (t->text != room->status()) t->text = room->status();
    }
  }
  // Tested after the switch above, so a lobby opened in this frame is also filled in this frame.
  if (LobbyPanel && LobbyPanel->active_self()) {
    if (room->phase() == Room::Phase::Closed) {
      // Both choices are members, so show_only() still receives a member's own address.
      show_only(room->is_host() ? FriendsPanel : JoinPanel);
      if (Text* t = text("JoinStatus")) t->text = room->status();
      return;
    }
    refresh_lobby(*room);
  }
}

}  // namespace pawnrise::net
