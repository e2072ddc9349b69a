/*
 * Owns the one room this computer may be in and drives it. host() and join() drop the old room,
 * make a transport and keep either the new Room or the error. Each frame update() serves the probe
 * connection, leaves the room if the match screen is gone, and otherwise runs the room, shows its
 * names and pictures on the match screen and, with autoplay on, taps for the player. Other code
 * reaches the instance made at startup through of().
 */
#include "net/friends_room.h"

#include <charconv>

#include "game/profile.h"
#include "platform/app.h"
#include "platform/enet_transport.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "rules/offline_match.h"

namespace pawnrise::net {
namespace {

// of() looks the object up by this same name, so the two strings must agree.
const StartupRegistrar keep([](App& app) { app.create_root("FriendsRoom").add<FriendsRoom>(); });

std::optional<std::uint16_t> port_of(std::string_view text) {
  unsigned value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number from 1 to 65535: "5000x" leaves a character over, "70000" is
  // too large and empty text holds no number, so all three are refused.
  if (ec != std::errc() || end != text.data() + text.size() || value == 0 || value > 65535)
    return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

}  // namespace

std::optional<RoomAddress> parse_address(const std::string& typed) {
  std::string t;
  for (char ch : typed)
    if (ch != ' ' && ch != '\t') t.push_back(ch);
  if (t.empty() || t.size() > 255) return std::nullopt;
  RoomAddress a{t, kDefaultPort};
  // An address in brackets has colons of its own, so only what follows the ']' can be a port.
  // Nothing there keeps the default port; anything other than a colon and a valid port is refused.
  if (t.front() == '[') {
    const std::size_t close = t.find(']');
    if (close == std::string::npos) return std::nullopt;
    a.host = t.substr(1, close - 1);
    if (close + 1 < t.size()) {
      if (t[close + 1] != ':') return std::nullopt;
      const std::optional<std::uint16_t> p = port_of(std::string_view(t).substr(close + 2));
      if (!p) return std::nullopt;
      a.port = *p;
    }
  } else if (const std::size_t colon = t.find(':'); colon != std::string::npos) {
    // One colon: a port; more: an IPv6 address without one.
    if (t.find(':', colon + 1) == std::string::npos) {
      const std::optional<std::uint16_t> p = port_of(std::string_view(t).substr(colon + 1));
      if (!p) return std::nullopt;
      a.host = t.substr(0, colon);
      a.port = *p;
    }
  }
  // Text such as ":5000" or "[]" gets this far with no host in it.
  if (a.host.empty()) return std::nullopt;
  return a;
}

void FriendsRoom::describe(Describer<FriendsRoom>&) {}

FriendsRoom* FriendsRoom::of(App& app) {
  GameObject* o = app.find_any("FriendsRoom");
  return o ? o->get<FriendsRoom>() : nullptr;
}

// this_machine_only is read when the transport is made, so a later change does not reach a room
// already open.
static std::unique_ptr<Transport> new_transport(FriendsRoom& r) {
  if (r.make_transport) return r.make_transport();
  return std::make_unique<EnetTransport>(FriendsRoom::this_machine_only);
}

bool FriendsRoom::host(const RoomSetup& setup, std::uint16_t port) {
  // The old room is destroyed before the new one is made, so the two never exist together and
  // compete for a port.
  leave();
  error_.clear();
  room_ = Room::host(app(), new_transport(*this), setup, port, error_, fixed_code);
  return room_ != nullptr;
}

bool FriendsRoom::join(const std::string& address, const std::string& code) {
  // Comes before the address is parsed, so even an unreadable address costs the current room.
  leave();
  error_.clear();
  const std::optional<RoomAddress> a = parse_address(address);
  if (!a) {
    error_ = "Type the host's address, and its port after a colon if it is not the usual one";
    return false;
  }
  room_ = Room::join(app(), new_transport(*this), a->host, a->port, code, error_);
  // The captured this stays valid for the room's whole life, since room_ belongs to this object.
  if (room_) room_->reconnect_with = [this] { return new_transport(*this); };
  return room_ != nullptr;
}

bool FriendsRoom::rejoin() {
  return room_ && room_->rejoin(new_transport(*this));
}

void FriendsRoom::leave() {
  room_.reset();
}

void FriendsRoom::probe(std::vector<std::uint8_t> bytes) {
  if (!room_ || !room_->is_host()) return;
  if (!probe_) {
    probe_ = std::make_unique<EnetTransport>(true);
    probe_peer_ = 0;
    if (!probe_->connect("127.0.0.1", room_->port())) {
      probe_.reset();
      return;
    }
  }
  // The bytes only wait here; update() sends them, in order, once the connection is up.
  probe_queue_.push_back(std::move(bytes));
}

void FriendsRoom::update() {
  if (probe_) {
    std::vector<NetEvent> in;
    probe_->poll(in);
    for (const NetEvent& e : in) {
      if (e.kind == NetEvent::Kind::Connected) probe_peer_ = e.peer;
      if (e.kind == NetEvent::Kind::Disconnected) probe_peer_ = 0;
    }
    // Peer 0 stands for no connection. While it is 0 and no event has come, the queue goes on
    // waiting.
    if (probe_peer_ != 0) {
      for (const auto& b : probe_queue_) probe_->send(probe_peer_, kControlChannel, b);
      probe_queue_.clear();
    } else if (!in.empty()) {
      // Turned away or cut off: the next probe connects afresh.
      probe_.reset();
      probe_queue_.clear();
    }
  }
  if (!room_) return;
  // The match screen left for another (Home from the result or the pause panel): this computer
  // leaves the room, and a match played here later is the device's own again.
  App& a = app();
  // A pending screen means a change is still under way, for instance into the match, while the old
  // screen is still the current one. Leaving then would drop the room too early.
  if (room_->phase() == Room::Phase::Match && a.current_screen() != "OffLine_GP" &&
      a.pending_screen().empty()) {
    leave();
    return;
  }
  // Runs before the names and the autoplay, so both work from this frame's state of the room.
  room_->update();
  show_names();
  if (autoplay) play_for_me();
}

// Each colour's card on the match screen names its player, or says that a friend's line dropped.
void FriendsRoom::show_names() {
  App& a = app();
  if (room_->phase() != Room::Phase::Match || a.current_screen() != "OffLine_GP") return;
  // The cards hold plain pointers into the screen's objects, so they must be fetched again
  // whenever the tree changes. The initial cards_tree_, the largest value, forces the first
  // lookup.
  if (cards_tree_ != a.tree_version()) {
    for (rules::Colour c : rules::kTurnOrder) {
      const std::string colour(rules::colour_text(c));
      GameObject* o = a.find_any(c == rules::Colour::Blue ? "UserName_Blue" : colour + "Name");
      GameObject* p =
          a.find_any(c == rules::Colour::Blue ? "ProfilePic_BlueProfile" : colour + "Picture");
      cards_[static_cast<std::size_t>(rules::index_of(c))] = {o ? o->get<Text>() : nullptr,
                                                              p ? p->get<Image>() : nullptr};
    }
    cards_tree_ = a.tree_version();
  }
  for (rules::Colour c : rules::kTurnOrder) {
    const Card& card = cards_[static_cast<std::size_t>(rules::index_of(c))];
    Text* t = card.name;
    if (!t) continue;
    const std::string name = room_->card_name(c);
    if (!name.empty() && t->text != name) t->text = name;
    // A person's seat shows their picture; the computer's keeps its pin.
    const SeatInfo& s = room_->state().seats[static_cast<std::size_t>(rules::index_of(c))];
    if (s.kind != SeatKind::Host && !(s.kind == SeatKind::Friend && s.taken)) continue;
    Image* img = card.picture;
    const std::string want = game::avatar_picture(s.picture);
    if (img && img->sprite.path != want) {
      if (std::optional<Sprite> sprite = a.resources().picture(want)) {
        img->sprite = *sprite;
        // Stores the path that the test above compares, so the same picture is not loaded again on
        // the next frame.
        img->sprite.path = want;
      } else {
        img->sprite = Image(want).sprite;
      }
    }
  }
}

void FriendsRoom::play_for_me() {
  App& a = app();
  if (room_->phase() != Room::Phase::Match || a.current_screen() != "OffLine_GP") return;
  auto* d = a.find_behaviour<rules::Dice2D_Rotation>();
  // Taps are spaced by real time: after one at 10.0 s the next comes at 10.3 s at the earliest.
  if (!d || !d->started() || d->match_complete() || a.time().real < next_tap_) return;
  const std::optional<rules::Colour> turn = rules::colour_from_text(d->CurrentColor);
  if (!turn || !room_->owns(*turn)) return;
  // Offered pins come before the die, and the lowest-numbered one is taken. One tap ends the call.
  for (int i = 0; i < rules::kPinsPerColour; ++i)
    if (rules::Pin* p = d->pin(*turn, i); p && p->highlighted()) {
      a.tap(p->object());
      next_tap_ = a.time().real + 0.3;
      return;
    }
  if (rules::Dice2D_Rotation::Diceclick && d->DicePosition) {
    a.tap(*d->DicePosition);
    next_tap_ = a.time().real + 0.3;
  }
}

}  // namespace pawnrise::net
