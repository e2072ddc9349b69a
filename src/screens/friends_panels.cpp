/*
 * Lays out the friends' menu and wires it up, leaving what the buttons do to one FriendsMenu added
 * to the canvas. Every button made here plays the click sound through the level manager and calls
 * a FriendsMenu operation by its name, some with an argument. The four dialogs are built in turn,
 * and each one's outer object is stored in the menu's matching field. Rows for the seats follow
 * rules::kTurnOrder in both the host's setup and the lobby, so a row's position means the same
 * colour in each.
 */
#include "screens/friends_panels.h"

#include <string>

#include "frontend/level_manager.h"
#include "net/friends_menu.h"
#include "rules/types.h"
#include "screens/colour_marks.h"
#include "screens/menu_kit.h"

namespace pawnrise::screens {

using namespace kit;
using net::FriendsMenu;

namespace {

constexpr float kWidth = 900;

// Makes the button with no bindings of its own, then adds two: the click sound, and `op` on the
// menu with `arg`. `op` is looked up as text, so it has to match an operation FriendsMenu offers
// under that name.
GameObject& bound(GameObject& parent, const std::string& name, float x, float y, float w, float h,
                  const std::string& face, const std::string& caption, frontend::LevelManager& lm,
                  FriendsMenu& menu, const std::string& op, Value arg = {},
                  const std::string& icon = "") {
  GameObject& b = kit::button(parent, name, x, y, w, h, face, caption, {}, icon);
  Button& button = b.need<Button>();
  button.bind(lm, "clickSoundPlay");
  button.bind(menu, op, std::move(arg));
  return b;
}

// Goes through the same two bindings as bound(), but on the dialog's own close button. All four
// dialogs therefore close by the same operation, CloseFriends.
void closer(GameObject& dialog, frontend::LevelManager& lm, FriendsMenu& menu) {
  Button& b = close_button(dialog, {}).need<Button>();
  b.bind(lm, "clickSoundPlay");
  b.bind(menu, "CloseFriends");
}

}  // namespace

void build_friends_panels(GameObject& canvas, frontend::LevelManager& lm) {
  FriendsMenu& menu = canvas.add<FriendsMenu>();
  // Without a "PlayButtons" child there is no Friends entry, but the panels below are still built
  // and handed to the menu.
  if (GameObject* modes = canvas.find_child("PlayButtons")) {
    GameObject& b = bound(*modes, "Friends_Btn", 0, -290, 470, 150, "Buttons/Green", "Friends", lm,
                          menu, "OpenFriends", {}, "Icons/Share");
    if (GameObject* caption = b.find_child("Caption"))
      if (Text* t = caption->get<Text>()) one_line(*t, 0.7f);
  }

  // Host or join.
  GameObject& choice = dialog_panel(canvas, "FriendsPanel", "Friends", kWidth, 760);
  label(choice, "Question", 0, 200, 780, 70, "Play with friends on their own computers", 40,
        colour::white, true);
  bound(choice, "HostRoom_Btn", 0, 40, 640, 150, "Buttons/Blue", "Host a room", lm, menu,
        "ShowHost");
  bound(choice, "JoinRoom_Btn", 0, -150, 640, 150, "Buttons/Violet", "Join a room", lm, menu,
        "ShowJoin");
  closer(choice, lm, menu);
  // Content is placed in the dialog that dialog_panel returns, while the menu gets that dialog's
  // parent, so showing or hiding the field takes in the whole panel. The other three panels do
  // likewise.
  menu.FriendsPanel = *choice.parent();

  // The host's setup.
  GameObject& host = dialog_panel(canvas, "HostPanel", "Host a room", kWidth, 1420);
  label(host, "ColoursCaption", 0, 560, 780, 60, "Colours", 40, colour::soft, true);
  // Puts 2, 3 and 4 at x -250, 0 and 250. The number is the caption, part of the object's name and
  // the argument to SetColours; 4 starts out gold.
  for (int n = 2; n <= 4; ++n)
    bound(host, "Colours_" + std::to_string(n), -250.0f + 250.0f * static_cast<float>(n - 2), 470,
          220, 110, n == 4 ? "Buttons/Gold" : "Buttons/Blue", std::to_string(n), lm, menu,
          "SetColours", Value(n));
  label(host, "RuleCaption", 0, 360, 780, 60, "Rule", 40, colour::soft, true);
  // Each text serves as caption, object name and the argument to SetRule, so rewording one for
  // display also changes what the menu receives.
  const char* rules_shown[] = {"Classic", "Master", "Quick"};
  for (int i = 0; i < 3; ++i)
    bound(host, std::string("Rule_") + rules_shown[i], -270.0f + 270.0f * static_cast<float>(i),
          270, 250, 110, i == 0 ? "Buttons/Gold" : "Buttons/Blue", rules_shown[i], lm, menu,
          "SetRule", Value(std::string(rules_shown[i])));
  label(host, "SeatsCaption", 0, 160, 780, 60, "Tap a seat to change who plays it", 36,
        colour::soft, true);
  // One caption per seat in turn order, so this needs at least kColourCount entries. They are only
  // the texts first drawn: nothing here passes them to the menu as the seats' kinds, so the two
  // have to be kept in step.
  const char* first_kind[] = {"This computer", "A friend", "A friend", "Computer: Standard"};
  for (int i = 0; i < rules::kColourCount; ++i) {
    const std::string colour(rules::colour_text(rules::kTurnOrder[static_cast<std::size_t>(i)]));
    GameObject& row =
        node(host, "SeatRow_" + colour, 0, 60.0f - 130.0f * static_cast<float>(i), 780, 120);
    add_following_shape_mark(
        image(row, "SeatPicture_" + colour, "Seats/" + colour, -320, 0, 90, 90),
        rules::kTurnOrder[static_cast<std::size_t>(i)], 50);
    // CycleSeat receives the row's position in kTurnOrder, counted from 0 at the top, not a
    // colour's name or its index_of.
    GameObject& b = bound(row, "SeatKind_" + colour, 70, 0, 560, 110, "Buttons/Violet",
                          first_kind[i], lm, menu, "CycleSeat", Value(i));
    if (GameObject* caption = b.find_child("Caption")) {
      // The new name is unique to the colour, so the caption can be found without going through
      // its button. A later search of this button for "Caption" will miss it.
      caption->set_name("SeatKind_" + colour + "_Caption");
      if (Text* t = caption->get<Text>()) one_line(*t, 0.7f);
    }
  }
  bound(host, "OpenRoom_Btn", 0, -520, 560, 140, "Buttons/Green", "Open the room", lm, menu,
        "OpenRoom");
  label(host, "HostStatus", 0, -630, 800, 60, "", 34, colour::gold, true);
  closer(host, lm, menu);
  menu.HostPanel = *host.parent();

  // The lobby: where friends reach this computer, the code, the seats as they fill.
  GameObject& lobby = dialog_panel(canvas, "LobbyPanel", "Room", kWidth, 1480);
  label(lobby, "LobbyWhere", 0, 590, 820, 60, "", 34, colour::soft, true);
  label(lobby, "CodeCaption", 0, 510, 780, 50, "Room code", 36, colour::soft, true);
  label(lobby, "RoomCode", 0, 430, 780, 100, "", 86, colour::gold, true);
  bound(lobby, "CopyInvitation_Btn", 0, 310, 520, 120, "Buttons/Violet", "Copy invitation", lm,
        menu, "CopyInvitation");
  // Rows stand at y 170, 30, -110 and -250 for four colours: a pitch of 140 against a height of
  // 130 leaves a gap of 10.
  for (int i = 0; i < rules::kColourCount; ++i) {
    const std::string colour(rules::colour_text(rules::kTurnOrder[static_cast<std::size_t>(i)]));
    GameObject& row =
        node(lobby, "LobbyRow_" + colour, 0, 170.0f - 140.0f * static_cast<float>(i), 800, 130);
    add_following_shape_mark(image(row, "LobbyPin_" + colour, "Seats/" + colour, -350, 0, 60, 60),
                             rules::kTurnOrder[static_cast<std::size_t>(i)], 36);
    image(row, "LobbyPicture_" + colour, "Seats/" + colour, -250, 0, 110, 110);
    one_line(label(row, "LobbyName_" + colour, 10, 0, 380, 70, "", 42, colour::white, true,
                   TextAlign::Left));
    label(row, "LobbyState_" + colour, 300, 0, 240, 60, "", 34, colour::soft, false,
          TextAlign::Right);
  }
  label(lobby, "LobbyStatus", 0, -400, 800, 60, "", 34, colour::soft, true);
  bound(lobby, "StartMatch_Btn", 0, -500, 560, 130, "Buttons/Green", "Start Match", lm, menu,
        "StartMatch");
  // Leaving and closing are separate operations: this button calls LeaveRoom, while the dialog's
  // close button calls CloseFriends.
  bound(lobby, "LeaveRoom_Btn", 0, -640, 400, 110, "Buttons/Red", "Leave", lm, menu, "LeaveRoom");
  closer(lobby, lm, menu);
  menu.LobbyPanel = *lobby.parent();

  // Joining: the host's address (its port after a colon if not the usual one) and the code.
  GameObject& join = dialog_panel(canvas, "JoinPanel", "Join a room", kWidth, 1000);
  label(join, "AddressCaption", 0, 320, 780, 60, "The host's address", 40, colour::soft, true);
  text_field(join, "Address_Field", 0, 230, 720, 110, "address:27415");
  // The lobby has a "CodeCaption" too, so a search by that name has to start inside the panel that
  // is meant.
  label(join, "CodeCaption", 0, 110, 780, 60, "Room code", 40, colour::soft, true);
  text_field(join, "Code_Field", 0, 20, 720, 110, "ABC234");
  bound(join, "Join_Btn", 0, -140, 520, 140, "Buttons/Green", "Join", lm, menu, "JoinRoom");
  label(join, "JoinStatus", 0, -290, 800, 120, "", 36, colour::gold, true);
  closer(join, lm, menu);
  menu.JoinPanel = *join.parent();
}

}  // namespace pawnrise::screens
