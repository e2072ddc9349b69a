/*
 * Runs one room, as its host or as a friend who joined it. Transport events enter through
 * receive(), and update() moves the match on each frame. The host decides everything: it checks
 * intents, plays them on its own match, and the seat gate methods at the end log and send the
 * resulting events. A friend's screen sends taps as intents and replays the host's events in
 * order. After each turn both sides compare a checksum, and a screen that differs gets the last
 * snapshot and the events since.
 */
#include "net/room.h"

#include <sys/random.h>

#include <algorithm>

#include "game/keys.h"
#include "game/profile.h"
#include "modes/computer_choice.h"
#include "modes/seat_view.h"
#include "net/room_code.h"
#include "platform/app.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "rules/match_resume.h"
#include "rules/match_snapshot.h"
#include "rules/offline_match.h"
#include "rules/player_selection.h"

namespace pawnrise::net {

using rules::Colour;
using rules::Dice2D_Rotation;

namespace {

constexpr std::string_view kMatchScreen = "OffLine_GP";
// Also serves as a marker: a Welcome clears status_ only if it still equals this text, so other
// messages stay.
constexpr std::string_view kReconnecting = "Reconnecting\u2026";

// Zero stands for "no token" in a Hello and in a free seat, so it is never handed out. A failed or
// short read also sets zero and is tried again.
std::uint64_t new_token() {
  std::uint64_t t = 0;
  while (t == 0)
    if (getrandom(&t, sizeof t, 0) != static_cast<ssize_t>(sizeof t)) t = 0;
  return t;
}

std::string_view rule_text(std::uint8_t rule) {
  switch (rule) {
    case 1:
      return "Master";
    case 2:
      return "Quick";
    default:
      return "Classic";
  }
}

// The inverse of rule_text() for the wire; both fall back to Classic, so the two switches have to
// agree.
std::uint8_t rule_byte(rules::Rule r) {
  switch (r) {
    case rules::Rule::Master:
      return 1;
    case rules::Rule::Quick:
      return 2;
    default:
      return 0;
  }
}

Colour colour_at(int i) {
  return rules::kTurnOrder[static_cast<std::size_t>(i)];
}

// Blue and Green face each other across the board, as Red and Yellow do: the computer's choice
// reads its colour against the one opposite.
Colour opposite(Colour c) {
  // Two steps on in a turn order of four: Yellow is 3, and (3 + 2) % 4 = 1 is Red.
  return colour_at((rules::index_of(c) + 2) % rules::kColourCount);
}

// Expert has no strategy here and would come out as Basic; play_computer() handles that kind
// before it calls this.
modes::Strategy strategy_of(SeatKind k) {
  switch (k) {
    case SeatKind::Standard:
      return modes::Strategy::Standard;
    case SeatKind::Advance:
      return modes::Strategy::Advance;
    default:
      return modes::Strategy::Basic;
  }
}

std::string refusal_text(Refusal r) {
  switch (r) {
    case Refusal::WrongCode:
      return "Wrong room code";
    case Refusal::Full:
      return "The room is full";
    case Refusal::Started:
      return "The match has already started";
    case Refusal::Version:
      return "The host plays a different version of the game";
    case Refusal::Malformed:
      break;
  }
  return "The host could not read this computer's request";
}

int own_picture(const App& app) {
  const int p = app.prefs().get_int(keys::ProfilePic);
  // A stored picture outside the set falls back to the first, so the cast to one byte for the wire
  // loses nothing.
  return p >= 0 && p < game::kAvatarCount ? p : 0;
}

}  // namespace

std::array<bool, kSeats> seated_colours(int colours) {
  // By colour index: Blue, Red, Green, Yellow. Two colours take Blue and Green, who face each
  // other; a third adds Red and a fourth Yellow.
  return {true, colours >= 3, true, colours >= 4};
}

Room::Room(App& app, std::unique_ptr<Transport> transport, bool host)
    : app_(app), transport_(std::move(transport)), host_(host) {}

Room::~Room() {
  leave();
  // Repeated here because leave() returns at once for a closed room, and close_with() does not
  // forget the transport. The app's listener holds a pointer to this room, so it has to go before
  // the room does.
  app_.forget(*transport_);
  if (Dice2D_Rotation::seat_gate == this) Dice2D_Rotation::seat_gate = nullptr;
}

// Settles seats, rule and code before it opens the port, so a setup that is refused never listens.
// Each null return leaves its reason in `error`.
std::unique_ptr<Room> Room::host(App& app, std::unique_ptr<Transport> transport,
                                 const RoomSetup& setup, std::uint16_t port, std::string& error,
                                 const std::string& fixed_code) {
  if (setup.colours < 2 || setup.colours > 4) {
    error = "A room has two, three or four colours";
    return nullptr;
  }
  std::unique_ptr<Room> room(new Room(app, std::move(transport), true));
  const std::array<bool, kSeats> seated = seated_colours(setup.colours);
  bool here = false;
  for (int i = 0; i < kSeats; ++i) {
    SeatInfo& s = room->state_.seats[static_cast<std::size_t>(i)];
    // A colour outside the chosen count is emptied whatever the setup says. A seated colour left
    // Empty becomes a seat on this computer.
    s.kind = seated[static_cast<std::size_t>(i)] ? setup.seats[static_cast<std::size_t>(i)]
                                                 : SeatKind::Empty;
    if (seated[static_cast<std::size_t>(i)] && s.kind == SeatKind::Empty) s.kind = SeatKind::Host;
    if (s.kind == SeatKind::Host) {
      here = true;
      // mine_ has the same layout as Welcome's seats: bit i is colour i.
      room->mine_ |= static_cast<std::uint8_t>(1 << i);
      s.name = clean_name(game::ensure_user_name(app));
      s.picture = static_cast<std::uint8_t>(own_picture(app));
      s.taken = s.connected = true;
    } else if (is_computer(s.kind)) {
      s.name = "Computer";
      s.taken = s.connected = true;
    }
  }
  if (!here) {
    error = "At least one colour is played on this computer";
    return nullptr;
  }
  room->state_.rule = rule_byte(setup.rule);
  // A fixed code is used only if it is already in normal form; any other value, the empty string
  // included, means a freshly drawn code.
  const std::optional<std::string> code =
      is_code(fixed_code) ? std::optional<std::string>(fixed_code) : new_room_code();
  if (!code) {
    error = "The system gave no random numbers for a room code";
    return nullptr;
  }
  room->code_ = *code;
  if (!room->transport_->host(port)) {
    error = "The port " + std::to_string(port) + " is in use";
    return nullptr;
  }
  room->phase_ = Phase::Lobby;
  room->listen();
  return room;
}

// Only begins the connection. The Hello goes out when the transport reports Connected, and the
// phase changes when a Welcome comes back.
std::unique_ptr<Room> Room::join(App& app, std::unique_ptr<Transport> transport,
                                 const std::string& address, std::uint16_t port,
                                 const std::string& code, std::string& error) {
  std::unique_ptr<Room> room(new Room(app, std::move(transport), false));
  room->code_ = normal_code(code);
  room->address_ = address;
  room->host_port_ = port;
  if (!is_code(room->code_)) {
    error = "A room code is six letters and digits";
    return nullptr;
  }
  if (!room->transport_->connect(address, port)) {
    error = "That address cannot be reached";
    return nullptr;
  }
  // Starts the clock that update() holds against kJoinTimeout.
  room->asked_at_ = app.time().real;
  room->listen();
  return room;
}

// Takes a lost seat back over a new transport. It needs the token from an earlier Welcome, so a
// host, or a computer that was never let in, gets false.
bool Room::rejoin(std::unique_ptr<Transport> transport) {
  if (host_ || token_ == 0) return false;
  // The app must let go of the old transport before the assignment below destroys it.
  app_.forget(*transport_);
  transport_ = std::move(transport);
  if (phase_ == Phase::Closed) return false;
  if (!transport_->connect(address_, host_port_)) return false;
  // A running match keeps its phase, so its screen stays up and the join timeout in update() does
  // not apply to it.
  if (phase_ != Phase::Match) phase_ = Phase::Connecting;
  answered_ = false;
  host_peer_ = 0;
  asked_at_ = app_.time().real;
  if (!reconnecting_) status_.clear();
  listen();
  return true;
}

void Room::listen() {
  app_.listen(*transport_, [this](NetEvent& e) { receive(e); });
}

std::uint16_t Room::port() const {
  return host_ ? transport_->port() : host_port_;
}

int Room::colours() const {
  int n = 0;
  for (const SeatInfo& s : state_.seats) n += s.kind != SeatKind::Empty;
  return n;
}

std::string Room::card_name(Colour c) const {
  const SeatInfo& s = state_.seats[static_cast<std::size_t>(rules::index_of(c))];
  // Only a friend's seat that is held but cut off shows this; an open seat shows its own, possibly
  // empty, name.
  if (s.kind == SeatKind::Friend && s.taken && !s.connected) return std::string(kReconnecting);
  return s.name;
}

// --- sending

void Room::send(PeerId peer, const Message& m, int channel) {
  const std::vector<std::uint8_t> bytes = encode(m);
  transport_->send(peer, channel, bytes);
}

void Room::broadcast(const Message& m, int channel) {
  // Encoded once for all peers. Those still waiting for their Hello to be accepted are skipped, so
  // nothing about the room reaches a computer that has not given the code.
  const std::vector<std::uint8_t> bytes = encode(m);
  for (const auto& [id, p] : peers_)
    if (p.joined) transport_->send(id, channel, bytes);
}

void Room::broadcast_state() {
  broadcast(state_);
}

void Room::broadcast_event(EventKind kind, Colour c, int value) {
  // The index is the log's size before the event is added, which keeps the numbers free of gaps:
  // with 7 events logged the new one is number 7. That lets a friend's count of played events
  // serve as the place to resume from.
  Event e{game_, static_cast<std::uint32_t>(log_.size()), kind, c,
          static_cast<std::uint8_t>(value)};
  log_.push_back(e);
  broadcast(e, kMatchChannel);
}

// --- what arrives

void Room::receive(NetEvent& e) {
  // Closing a room can itself bring late events; once closed, none of them may change the status
  // or the seats.
  if (phase_ == Phase::Closed) return;
  if (host_) {
    host_receives(e.peer, e);
  } else {
    guest_receives(e);
  }
}

void Room::malformed_from(PeerId peer) {
  ++counters_.malformed;
  auto it = peers_.find(peer);
  // At the limit peer_gone() erases the peer's entry, so callers return straight after this call
  // and do not touch their Peer reference again.
  if (it != peers_.end() && ++it->second.malformed >= kMalformedLimit) {
    transport_->disconnect(peer);
    peer_gone(peer);
  }
}

void Room::host_receives(PeerId peer, const NetEvent& e) {
  switch (e.kind) {
    case NetEvent::Kind::Connected:
      // A fresh entry that has not joined: until its Hello is accepted it can do nothing else and
      // receives no broadcasts.
      peers_[peer] = Peer{};
      return;
    case NetEvent::Kind::Disconnected:
      peer_gone(peer);
      return;
    case NetEvent::Kind::Message:
      break;
  }
  auto it = peers_.find(peer);
  // A peer that was refused or dropped may still have messages on the way; its entry is gone and
  // they are ignored.
  if (it == peers_.end()) return;
  Peer& p = it->second;
  const std::optional<Message> m = decode(e.data);
  if (!m) {
    // A computer of another version is told so, rather than counted as noise.
    const std::optional<std::uint8_t> v = version_of(e.data);
    if (!p.joined && v && *v != kProtocolVersion) {
      refuse(peer, Refusal::Version);
      return;
    }
    malformed_from(peer);
    return;
  }
  if (const Hello* h = std::get_if<Hello>(&*m)) {
    // One Hello for each connection; a second one could otherwise take another seat.
    if (p.joined) return malformed_from(peer);
    welcome(peer, *h);
    return;
  }
  if (!p.joined) return malformed_from(peer);
  if (const Intent* i = std::get_if<Intent>(&*m)) {
    // A sliding window of one second: an intent at 10.0 stops counting at 11.0. Throttled intents
    // are not recorded, so a flood does not lengthen its own wait.
    const double now = app_.time().real;
    while (!p.recent.empty() && now - p.recent.front() >= 1.0) p.recent.pop_front();
    if (static_cast<int>(p.recent.size()) >= kMaxIntentsPerSecond) {
      ++counters_.throttled;
      return;
    }
    p.recent.push_back(now);
    host_intent(peer, p, *i);
    return;
  }
  if (std::holds_alternative<Drift>(*m)) {
    // That screen disagrees: the match from its latest stable point, and every event since.
    ++counters_.drift;
    send_snapshot(peer);
    return;
  }
  // What is left are the host's own message types, which no friend should send.
  malformed_from(peer);
}

void Room::refuse(PeerId peer, Refusal why) {
  // The reason has to be sent before the line is cut. The entry is erased directly because a
  // refused peer holds no seat for peer_gone() to release.
  send(peer, Refused{why});
  transport_->disconnect(peer);
  peers_.erase(peer);
}

void Room::welcome(PeerId peer, const Hello& h) {
  // The code comes first, so a computer without it learns nothing else about the room, such as
  // whether it is full or has started.
  if (h.code != code_) return refuse(peer, Refusal::WrongCode);
  if (h.version != PAWNRISE_VERSION) return refuse(peer, Refusal::Version);
  // Stays -1 until a seat is found. A token counts only while its seat has no peer, so it cannot
  // push out a computer that is still connected.
  int seat = -1;
  // A seat taken back: its token, or, from a computer that lost it, a dropped friend's seat.
  for (int i = 0; i < kSeats && h.token != 0; ++i)
    if (seats_[static_cast<std::size_t>(i)].token == h.token &&
        seats_[static_cast<std::size_t>(i)].peer == 0)
      seat = i;
  const std::string name = clean_name(h.name);
  // During a match only a dropped friend's seat can be taken: first one with the same name, then
  // any other. An untouched seat is no use, as start() waits for every friend.
  if (seat < 0 && phase_ == Phase::Match) {
    for (int i = 0; i < kSeats && seat < 0; ++i) {
      const SeatInfo& s = state_.seats[static_cast<std::size_t>(i)];
      if (s.kind == SeatKind::Friend && s.taken && !s.connected && s.name == name) seat = i;
    }
    for (int i = 0; i < kSeats && seat < 0; ++i) {
      const SeatInfo& s = state_.seats[static_cast<std::size_t>(i)];
      if (s.kind == SeatKind::Friend && s.taken && !s.connected) seat = i;
    }
    if (seat < 0) return refuse(peer, Refusal::Started);
  }
  if (seat < 0) {
    for (int i = 0; i < kSeats && seat < 0; ++i) {
      const SeatInfo& s = state_.seats[static_cast<std::size_t>(i)];
      if (s.kind == SeatKind::Friend && !s.taken) seat = i;
    }
    if (seat < 0) return refuse(peer, Refusal::Full);
  }
  // Has to be read before `taken` is set below; it tells a seat taken back from one taken for the
  // first time.
  const bool back = state_.seats[static_cast<std::size_t>(seat)].taken;
  SeatInfo& s = state_.seats[static_cast<std::size_t>(seat)];
  Seat& held = seats_[static_cast<std::size_t>(seat)];
  // A seat taken back keeps its token, name and picture, so the other screens go on showing the
  // same player.
  if (!back) held.token = new_token();
  held.peer = peer;
  s.taken = s.connected = true;
  if (!back || s.name.empty()) s.name = name.empty() ? "Friend" : name;
  if (!back) s.picture = h.picture < game::kAvatarCount ? h.picture : 0;
  Peer& p = peers_[peer];
  p.joined = true;
  p.seat = seat;
  // The Welcome goes first, so the friend knows its colours before the room's state and the match
  // arrive. Seat 2 is sent as 1 << 2 = 4.
  send(peer, Welcome{held.token, static_cast<std::uint8_t>(1 << seat)});
  broadcast_state();
  if (phase_ == Phase::Match) {
    // The game so far, from where that screen stopped (all of it for a new screen).
    send(peer, Start{game_});
    // `have` is the number of the next event that screen needs. A screen that has played none gets
    // the snapshot path instead.
    if (h.game == game_ && h.have > 0) {
      // A screen still in this game: what it missed.
      const std::uint32_t from = std::min<std::uint32_t>(h.have, log_.size());
      for (std::size_t k = from; k < log_.size(); ++k) send(peer, log_[k], kMatchChannel);
    } else {
      send_snapshot(peer);
    }
  }
}

// A snapshot that stands before event 30, with 33 logged, is followed by events 30, 31 and 32. If
// none has been taken yet, the whole log is sent from event 0.
void Room::send_snapshot(PeerId peer) {
  std::uint32_t from = 0;
  if (!snapshot_.empty()) {
    send(peer, Snapshot{game_, snapshot_from_, snapshot_turn_, snapshot_}, kMatchChannel);
    ++counters_.snapshots;
    from = snapshot_from_;
  }
  for (std::size_t k = from; k < log_.size(); ++k) send(peer, log_[k], kMatchChannel);
}

void Room::peer_gone(PeerId peer) {
  auto it = peers_.find(peer);
  if (it == peers_.end()) return;
  const int seat = it->second.seat;
  peers_.erase(it);
  // A peer that left before it was let in holds no seat, so there is nothing to tell the others.
  if (seat < 0) return;
  Seat& held = seats_[static_cast<std::size_t>(seat)];
  if (held.peer != peer) return;
  // Zero marks the seat as free to take back. In a match its token, name and `taken` stay, and
  // that is what welcome() looks for.
  held.peer = 0;
  SeatInfo& s = state_.seats[static_cast<std::size_t>(seat)];
  s.connected = false;
  if (phase_ != Phase::Match) {
    // In the lobby the seat opens again for anyone with the code.
    s.taken = false;
    s.name.clear();
    held.token = 0;
  }
  broadcast_state();
}

// The host's check of an intent: it comes from the computer whose seat it names, for the colour
// to move, and is legal now. A refused one changes nothing.
void Room::host_intent(PeerId /*peer*/, Peer& p, const Intent& i) {
  // The seat comes from the host's own record of the peer, not from the message, so naming another
  // colour gets a friend nowhere.
  const bool own = p.seat == rules::index_of(i.colour);
  Dice2D_Rotation* d = phase_ == Phase::Match ? dice() : nullptr;
  if (!own || !d) {
    ++counters_.refused_intents;
    return;
  }
  // Emoji are handled before the turn check, since they may be sent at any time during a match.
  if (i.kind == IntentKind::Emoji) {
    ++counters_.played_intents;
    show_emoji(i.colour, i.arg);
    broadcast_event(EventKind::Emoji, i.colour, i.arg);
    return;
  }
  const bool to_move = d->CurrentColor == rules::colour_text(i.colour) && !d->match_complete();
  if (!to_move) {
    ++counters_.refused_intents;
    return;
  }
  // may_roll() lets a colour without a seat on this computer roll only while acting is above zero,
  // which this guard is here for. The events are not sent from this method: may_roll() and moved()
  // do that.
  rules::GateActing acting(this);
  if (i.kind == IntentKind::Roll) {
    // Diceclick is true while the die waits for a tap and false once it spins, so a second roll
    // intent in the same turn is refused here.
    if (!Dice2D_Rotation::Diceclick) {
      ++counters_.refused_intents;
      return;
    }
    d->on_tap();
    // A die that did not start (still spinning from a released turn) stays released.
    if (Dice2D_Rotation::Diceclick) {
      ++counters_.refused_intents;
      return;
    }
  } else {
    // Pins count from 1 on the wire and from 0 in the match. Only a pin the match itself
    // highlights can move, so the rules are not checked again here.
    rules::Pin* pin = d->pin(i.colour, i.arg - 1);
    if (!pin || !pin->highlighted()) {
      ++counters_.refused_intents;
      return;
    }
    pin->PinClick();
  }
  ++counters_.played_intents;
}

void Room::guest_receives(const NetEvent& e) {
  switch (e.kind) {
    case NetEvent::Kind::Connected:
      host_peer_ = e.peer;
      // The same Hello serves to join and to return: the token names the seat, and game_ and
      // next_event_ tell the host how much this screen has already played.
      send(e.peer, Hello{code_, PAWNRISE_VERSION, clean_name(game::ensure_user_name(app_)),
                         static_cast<std::uint8_t>(own_picture(app_)), token_, game_, next_event_});
      return;
    case NetEvent::Kind::Disconnected: {
      const double now = app_.time().real;
      host_peer_ = 0;
      // A refusal is final, so it rules out the retries that a dropped line gets.
      if (phase_ == Phase::Match && !refused_) {
        // A line that drops mid-match: try again, the seat's token in hand, for a while.
        if (!reconnecting_) {
          reconnecting_ = true;
          // Set only on the first drop. Failed retries bring further Disconnected events, and
          // those must not extend the time allowed.
          dropped_at_ = now;
          status_ = std::string(kReconnecting);
        }
        answered_ = false;
        retry_at_ = now + kRetryEvery;
        return;
      }
      if (!answered_) {
        // Turned away: the reason came first and is kept.
        if (status_.empty()) status_ = "No answer from the host";
        phase_ = Phase::Closed;
        return;
      }
      close_with("The host has closed the room");
      return;
    }
    case NetEvent::Kind::Message:
      break;
  }
  const std::optional<Message> m = decode(e.data);
  if (!m) {
    // The host is not cut off for this, unlike a friend that sends too many bad messages; the
    // message is simply passed over.
    ++counters_.malformed;
    return;
  }
  std::visit(
      [&](const auto& msg) {
        using T = std::decay_t<decltype(msg)>;
        if constexpr (std::is_same_v<T, Welcome>) {
          answered_ = true;
          reconnecting_ = false;
          if (status_ == kReconnecting) status_.clear();
          token_ = msg.token;
          mine_ = msg.seats;
          if (phase_ == Phase::Connecting) phase_ = Phase::Lobby;
        } else if constexpr (std::is_same_v<T, Refused>) {
          // The host disconnects right after a refusal. With answered_ false, that event takes the
          // branch that keeps this reason.
          answered_ = false;
          refused_ = true;
          status_ = refusal_text(msg.reason);
          if (phase_ == Phase::Match) close_with(status_);
        } else if constexpr (std::is_same_v<T, RoomState>) {
          state_ = msg;
        } else if constexpr (std::is_same_v<T, Start>) {
          // A screen that took its seat back with its match still running keeps it. A reload would
          // lose the place from which the host sends the missed events.
          if (phase_ == Phase::Match && msg.game == game_ && dice()) return;  // back in the same
          game_ = msg.game;
          // Events count from 0 in each game, and queued events or checksums of the last game must
          // not be matched against this one.
          next_event_ = 0;
          pending_.clear();
          host_sums_.clear();
          my_sums_.clear();
          load_match();
        } else if constexpr (std::is_same_v<T, Snapshot>) {
          if (msg.game != game_) return;
          const std::optional<rules::MatchSnapshot> s = rules::decode(msg.text);
          if (!s || s->mode != rules::MatchKind::Offline) {
            ++counters_.malformed;
            return;
          }
          // The screen starts again from the snapshot; the events from `from` on follow.
          pending_.clear();
          host_sums_.clear();
          my_sums_.clear();
          // Events before the snapshot are already part of it. Starting the count at `from` makes
          // play_events() drop any copy of them that still arrives.
          next_event_ = msg.from;
          turns_ = msg.turn;
          ++counters_.snapshots;
          // The gate and the phase are set before the match resumes, so its first calls already
          // find this room in charge.
          Dice2D_Rotation::seat_gate = this;
          Dice2D_Rotation::specificNumber = 0;
          phase_ = Phase::Match;
          // Three updates with a running match during which no event is played. The turn handed
          // out as the match starts up also falls in this time, and turn_given() leaves it out.
          resuming_ = 3;
          rules::resume_match(app_, *s);
        } else if constexpr (std::is_same_v<T, Event>) {
          // Only queued: the match may be loading or moving a pin, and play_events() waits until
          // it is ready.
          if (msg.game == game_) pending_.push_back(msg);
        } else if constexpr (std::is_same_v<T, Check>) {
          if (msg.game != game_) return;
          // Either side's checksum can come first, so both are stored by turn and compared when
          // the second one arrives.
          host_sums_[msg.turn] = msg.sum;
          compare_sum(msg.turn);
        } else if constexpr (std::is_same_v<T, Closing>) {
          close_with(phase_ == Phase::Match ? "The host has left the match"
                                            : "The host has closed the room");
        } else {
          ++counters_.malformed;  // a friend's message, sent to a friend
        }
      },
      *m);
}

void Room::close_with(const std::string& message) {
  if (phase_ == Phase::Closed) return;
  // Read before the phase changes, as only a match in progress leads back to the main menu. The
  // phase is closed before the transport, so events the close brings are ignored.
  const bool in_match = phase_ == Phase::Match;
  phase_ = Phase::Closed;
  status_ = message;
  transport_->close();
  if (Dice2D_Rotation::seat_gate == this) Dice2D_Rotation::seat_gate = nullptr;
  app_.device().toast(message);
  if (in_match) app_.load_screen("MainMenu");
}

// --- the match

rules::Dice2D_Rotation* Room::dice() const {
  // Null while a screen is loading as well as on another screen, since the match found then would
  // be the one about to go. Callers take null to mean "not now".
  if (app_.current_screen() != kMatchScreen || !app_.pending_screen().empty()) return nullptr;
  Dice2D_Rotation* d = app_.find_behaviour<Dice2D_Rotation>();
  return d && d->started() ? d : nullptr;
}

void Room::load_match() {
  // Worked out from the number of seats in state_, so a friend needs the RoomState before the
  // Start. The host sends them in that order.
  const std::array<bool, kSeats> seated = seated_colours(colours());
  rules::PlayerSelection::BluePlayerEnable = seated[0];
  rules::PlayerSelection::RedPlayerEnable = seated[1];
  rules::PlayerSelection::GreenPlayerEnable = seated[2];
  rules::PlayerSelection::YellowPlayerEnable = seated[3];
  Dice2D_Rotation::specificNumber = 0;
  // The match takes its rule from the preferences, so the room's rule overwrites the one stored on
  // this computer.
  app_.prefs().set_text(keys::Rule, rule_text(state_.rule));
  Dice2D_Rotation::seat_gate = this;
  phase_ = Phase::Match;
  match_frames_ = 0;
  turns_ = 0;
  computer_wait_ = 0;
  // -1 means no emoji; 0 is a real one.
  emoji_.fill(-1);
  app_.load_screen(std::string(kMatchScreen));
}

// Each friend's seat has to be filled and still connected. This also holds during a match, where
// start() uses it for the next game.
bool Room::can_start() const {
  if (!host_ || phase_ == Phase::Closed) return false;
  for (const SeatInfo& s : state_.seats)
    if (s.kind == SeatKind::Friend && !(s.taken && s.connected)) return false;
  return true;
}

bool Room::start() {
  if (!can_start()) return false;
  if (phase_ == Phase::Match)
    if (Dice2D_Rotation* d = dice(); d && !d->match_complete()) return false;
  // The new number is what lets friends ignore anything late from the last game. The log starts
  // empty because its size numbers the events, and an empty snapshot_ means none has been taken
  // yet.
  ++game_;
  log_.clear();
  snapshot_.clear();
  snapshot_from_ = 0;
  load_match();
  broadcast(Start{game_});
  return true;
}

void Room::leave() {
  if (phase_ == Phase::Closed) return;
  // Sent while the transport is still open, so friends learn that the room closed and do not start
  // reconnecting. Unlike close_with(), this shows no message and loads no screen.
  if (host_) broadcast(Closing{});
  phase_ = Phase::Closed;
  app_.forget(*transport_);
  transport_->close();
  if (Dice2D_Rotation::seat_gate == this) Dice2D_Rotation::seat_gate = nullptr;
}

void Room::send_intent(const Intent& intent) {
  // Without a connected host the intent is dropped, not queued, so a tap made while the line is
  // down does not act later.
  if (!host_ && host_peer_ != 0 && phase_ != Phase::Closed) send(host_peer_, intent);
}

// Sends bytes just as given, without encode(), so they need not be a valid message.
void Room::send_raw(std::span<const std::uint8_t> bytes) {
  if (!host_ && host_peer_ != 0 && phase_ != Phase::Closed)
    transport_->send(host_peer_, kControlChannel, bytes);
}

void Room::emoji(Colour c, int index) {
  if (!owns(c) || index < 0 || index >= kEmojiCount || phase_ != Phase::Match) return;
  if (host_) {
    show_emoji(c, index);
    broadcast_event(EventKind::Emoji, c, index);
  } else {
    // A friend's own emoji does not show at once; it appears when the host's event comes back, in
    // the same order as on the other screens.
    send_intent(Intent{IntentKind::Emoji, c, static_cast<std::uint8_t>(index)});
  }
}

void Room::show_emoji(Colour c, int index) {
  emoji_[static_cast<std::size_t>(rules::index_of(c))] = index;
  // Counted apart from the index, so that the same emoji sent twice still shows as a change.
  ++emoji_shown_[static_cast<std::size_t>(rules::index_of(c))];
  ++counters_.emoji_shown;
}

void Room::update() {
  const double now = app_.time().real;
  if (reconnecting_ && phase_ == Phase::Match) {
    // Measured from the first drop, so however many retries are made, the match ends after
    // kReconnectFor.
    if (now - dropped_at_ > kReconnectFor) {
      close_with("The host has left the match");
      return;
    }
    if (now >= retry_at_ && host_peer_ == 0 && reconnect_with) {
      // Set before the attempt, so one that fails at once still waits kRetryEvery before the next.
      // Each attempt gets a new transport.
      retry_at_ = now + kRetryEvery;
      rejoin(reconnect_with());
    }
  }
  if (phase_ == Phase::Connecting && !answered_ && app_.time().real - asked_at_ > kJoinTimeout) {
    status_ = "No answer from the host in 5 seconds";
    phase_ = Phase::Closed;
    app_.forget(*transport_);
    transport_->close();
    return;
  }
  if (phase_ != Phase::Match) return;
  Dice2D_Rotation* d = dice();
  // While the match loads nothing is played and resuming_ does not count down, so its updates are
  // all spent on a live match.
  if (!d) return;
  if (!d->match_complete()) ++match_frames_;
  if (host_) {
    play_computer(*d);
  } else if (resuming_ > 0) {
    --resuming_;
  } else {
    play_events();
  }
}

// The computer's seats, on the host: the same wait before each roll and move, then the die or
// the pin its strategy picks among those offered.
void Room::play_computer(Dice2D_Rotation& d) {
  const std::optional<Colour> c = rules::colour_from_text(d.CurrentColor);
  if (!c || d.match_complete()) return;
  const SeatKind kind = state_.seats[static_cast<std::size_t>(rules::index_of(*c))].kind;
  if (!is_computer(kind)) {
    computer_wait_ = 0;
    return;
  }
  std::vector<rules::Pin*> offered;
  for (int i = 0; i < rules::kPinsPerColour; ++i)
    if (rules::Pin* p = d.pin(*c, i); p && p->highlighted()) offered.push_back(p);
  // Neither a pin to choose nor a die to roll: something is still moving. Clearing the wait gives
  // the next choice its full thinking time.
  if (offered.empty() && !Dice2D_Rotation::Diceclick) {
    computer_wait_ = 0;
    return;
  }
  computer_wait_ += app_.time().delta();
  if (computer_wait_ < kComputerThinkTime) return;
  computer_wait_ = 0;
  rules::GateActing acting(this);
  if (offered.empty()) {
    d.on_tap();
    return;
  }
  if (kind == SeatKind::Expert) {
    // The pick is a position among the offered pins, not a pin number.
    offered[static_cast<std::size_t>(expert_pick(d, *c, offered))]->PinClick();
    return;
  }
  // Built in the same order as `offered`, so the position the strategy returns fits both lists.
  std::vector<modes::Candidate> candidates;
  for (const rules::Pin* p : offered) candidates.push_back({p->PinCurrentValue, p->PinAtHome});
  modes::BoardView view{candidates, Dice2D_Rotation::DiceCurrentValue, {}};
  // The field is called blue, but it gets the pins of whichever colour sits opposite the one to
  // move: Yellow's turn puts Red's pins here.
  for (int i = 0; i < rules::kPinsPerColour; ++i)
    if (const rules::Pin* o = d.pin(opposite(*c), i))
      view.blue[static_cast<std::size_t>(i)] = o->PinCurrentValue;
  const int pick = modes::choose_candidate(strategy_of(kind), view, app_.random());
  offered[static_cast<std::size_t>(pick)]->PinClick();
}

// The Expert weighs the whole board: every seated colour in turn order, those home already
// counted out, and the values still to play after the one now played.
int Room::expert_pick(const Dice2D_Rotation& d, Colour mover,
                      const std::vector<rules::Pin*>& offered) const {
  std::vector<Colour> colours;
  std::array<bool, rules::kColourCount> finished{};
  for (int i = 0; i < rules::kColourCount; ++i) {
    const Colour c = colour_at(i);
    if (state_.seats[static_cast<std::size_t>(rules::index_of(c))].kind == SeatKind::Empty)
      continue;
    colours.push_back(c);
    // A colour counts as home until one of its pins is found short of the finish. Empty seats were
    // skipped above and stay false.
    bool home = true;
    for (int p = 0; p < rules::kPinsPerColour; ++p)
      if (const rules::Pin* pin = d.pin(c, p))
        home = home && pin->PinCurrentValue == rules::kFinishIndex;
    finished[static_cast<std::size_t>(rules::index_of(c))] = home;
  }
  // Pin numbers from 0 in rising order, the order in which play_computer() filled `offered`. With
  // pins 1 and 3 offered this is {1, 3}, and a result of 1 means pin 3 in both lists.
  std::vector<int> numbers;
  for (int p = 0; p < rules::kPinsPerColour; ++p)
    for (const rules::Pin* o : offered)
      if (o == d.pin(mover, p)) numbers.push_back(p);
  return modes::expert_pick_on<rules::OfflineMode>(d, app_.prefs(), mover, colours, numbers,
                                                   rules::rule_from_text(rule_text(state_.rule)),
                                                   finished);
}

// A friend's screen plays the host's events in order, each once its own match is ready for it:
// a roll when the die is released for that colour, a move once that pin is offered.
void Room::play_events() {
  while (!pending_.empty()) {
    // A copy, as the entry is popped while its values may still be needed.
    const Event e = pending_.front();
    if (e.index < next_event_) {
      pending_.pop_front();  // already played (sent again on taking the seat back)
      continue;
    }
    // Stops at the first event the match is not ready for and tries it again next frame. Skipping
    // ahead would play a move before its roll.
    if (!play(e)) return;
    pending_.pop_front();
    ++next_event_;
    ++counters_.events_played;
  }
}

bool Room::play(const Event& e) {
  Dice2D_Rotation* d = dice();
  if (!d) return false;
  // An emoji needs no turn, so it is played before the colour is checked, though it still waits
  // behind earlier events.
  if (e.kind == EventKind::Emoji) {
    show_emoji(e.colour, e.value);
    return true;
  }
  if (d->CurrentColor != rules::colour_text(e.colour) || d->match_complete()) return false;
  rules::GateActing acting(this);
  if (e.kind == EventKind::Rolled) {
    if (!Dice2D_Rotation::Diceclick) return false;
    // The host's value has to be in place before the tap, because the die starts spinning with it.
    Dice2D_Rotation::specificNumber = e.value;
    d->on_tap();
    // Still released means the die did not start. Returning false keeps the roll in the queue, so
    // it is neither lost nor counted as played.
    return !Dice2D_Rotation::Diceclick;
  }
  rules::Pin* pin = d->pin(e.colour, e.value - 1);
  if (!pin || !pin->highlighted()) return false;
  pin->PinClick();
  return true;
}

// --- the match's seat gate

bool Room::may_roll(Colour c) {
  // On the host a permitted roll is also where the value is drawn and sent, so returning true
  // commits all screens to it.
  if (host_) {
    const bool here =
        acting > 0 ||
        state_.seats[static_cast<std::size_t>(rules::index_of(c))].kind == SeatKind::Host;
    if (!here) return false;
    // The die starts from a stable point: the match as it stands is what a screen that drifts
    // or joins afresh plays on from.
    if (Dice2D_Rotation* d = dice())
      if (std::optional<rules::MatchSnapshot> s = d->take_snapshot()) {
        snapshot_ = rules::encode(*s);
        // Taken before this roll is logged, so the roll is the first event played after the
        // snapshot. If no snapshot can be taken now, the last one stays valid with its own
        // starting event.
        snapshot_from_ = static_cast<std::uint32_t>(log_.size());
        snapshot_turn_ = turns_;
      }
    // The host draws the value as the die starts, so every screen spins with it at once.
    const int v = forced_ != 0 ? forced_ : app_.random().range(1, 7);
    Dice2D_Rotation::specificNumber = v;
    broadcast_event(EventKind::Rolled, c, v);
    return true;
  }
  if (acting > 0) return true;
  // A friend's tap only asks. The false keeps the die still until the host's Rolled event is
  // played, which passes through the line above.
  if (owns(c)) send_intent(Intent{IntentKind::Roll, c, 0});
  return false;
}

bool Room::finger_moves(Colour c, int number) {
  if (host_)
    return state_.seats[static_cast<std::size_t>(rules::index_of(c))].kind == SeatKind::Host;
  // A number below 1 names no pin, and the host's decode() would refuse it. The pin stays put
  // until the host's Moved event arrives.
  if (owns(c) && number >= 1)
    send_intent(Intent{IntentKind::Pin, c, static_cast<std::uint8_t>(number)});
  return false;
}

bool Room::timer_acts(Colour /*c*/) {
  // Only the host's timer plays for a player, a friend whose line dropped included.
  return host_;
}

void Room::moved(Colour c, int number) {
  // A friend's match calls this too while it replays a move, but only the host may add to the log.
  if (host_) broadcast_event(EventKind::Moved, c, number);
}

void Room::turn_given(Colour /*to*/) {
  // A screen taking up a snapshot hands the turn to the colour to move as it starts: no turn of
  // the match, and the count goes on from the snapshot's.
  if (!host_ && resuming_ > 0) return;
  // Both sides count turns alike, so the number pairs the two checksums even when one screen is
  // some turns behind.
  ++turns_;
  if (host_) {
    broadcast(Check{game_, turns_, match_sum()}, kMatchChannel);
    return;
  }
  my_sums_[turns_] = match_sum();
  compare_sum(turns_);
}

// Called when either checksum arrives, and does nothing until both are there. The pair is then
// erased whether or not it matched, so the maps hold only turns still waiting for the other side.
void Room::compare_sum(std::uint32_t turn) {
  auto mine = my_sums_.find(turn);
  auto theirs = host_sums_.find(turn);
  if (mine == my_sums_.end() || theirs == host_sums_.end()) return;
  if (mine->second != theirs->second) {
    ++counters_.drift;
    // The host answers with its latest snapshot and the events after it, which puts this screen
    // back in step.
    send(host_peer_, Drift{turn});
  }
  my_sums_.erase(mine);
  host_sums_.erase(theirs);
}

// Both sides must visit the same pins in the same order, as the hash depends on it. Without a
// running match the result is 0.
std::uint32_t Room::match_sum() const {
  Dice2D_Rotation* d = dice();
  if (!d) return 0;
  // FNV-1a over every pin's place and the colour to move.
  std::uint32_t h = 2166136261u;
  auto mix = [&h](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      h ^= (v >> (8 * i)) & 0xff;
      h *= 16777619u;
    }
  };
  // Each pin gives its place doubled plus one bit for home, so place 5 gives 10 on the board and
  // 11 at home. Pins the match does not have are left out.
  for (Colour c : rules::kTurnOrder)
    for (int i = 0; i < rules::kPinsPerColour; ++i)
      if (const rules::Pin* p = d->pin(c, i))
        mix(static_cast<std::uint32_t>(p->PinFinalValue * 2 + (p->PinAtHome ? 1 : 0)));
  const std::optional<Colour> c = rules::colour_from_text(d->CurrentColor);
  // 9 is outside the colour indexes, so a colour that cannot be read does not look like one of the
  // four.
  mix(c ? static_cast<std::uint32_t>(rules::index_of(*c)) : 9u);
  return h;
}

}  // namespace pawnrise::net
