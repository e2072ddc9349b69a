/*
 * Turns the words of a scripted room line into calls on FriendsRoom and on the Room it holds, and
 * reads that room's state back as text. The second word picks the branch in both entry points: one
 * acts, the other fills in an answer. A Usage outcome means the line is badly written, Refused
 * means it cannot be done in the present state, and a default Outcome means it worked. Settings
 * and the calls that open a room run before the room is looked up; the other commands need one to
 * be held.
 */
#include "script/room_commands.h"

#include <charconv>
#include <chrono>
#include <sstream>
#include <thread>

#include "net/friends_room.h"
#include "platform/app.h"
#include "rules/offline_match.h"

namespace pawnrise::room_script {
namespace {

using net::Room;
using Kind = Outcome::Kind;

// The whole string must be one decimal int. "12x" stops before the end, "" has no digits and
// "99999999999" overflows, so each gives nothing. A minus sign is accepted, which is why callers
// check the range themselves.
std::optional<int> number(const std::string& s) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Matching is exact and case-sensitive. "none" is not accepted, so a script cannot ask for an
// Empty seat by name.
std::optional<net::SeatKind> seat_kind(const std::string& s) {
  if (s == "here") return net::SeatKind::Host;
  if (s == "friend") return net::SeatKind::Friend;
  if (s == "basic") return net::SeatKind::Basic;
  if (s == "standard") return net::SeatKind::Standard;
  if (s == "advance") return net::SeatKind::Advance;
  if (s == "expert") return net::SeatKind::Expert;
  return std::nullopt;
}

const char* seat_text(net::SeatKind k) {
  switch (k) {
    case net::SeatKind::Host:
      return "here";
    case net::SeatKind::Friend:
      return "friend";
    case net::SeatKind::Basic:
      return "basic";
    case net::SeatKind::Standard:
      return "standard";
    case net::SeatKind::Advance:
      return "advance";
    case net::SeatKind::Expert:
      return "expert";
    case net::SeatKind::Empty:
      break;
  }
  return "none";
}

// A room that is still held but over reads "closed"; query answers "none" when there is no room at
// all.
const char* phase_text(Room::Phase p) {
  switch (p) {
    case Room::Phase::Connecting:
      return "connecting";
    case Room::Phase::Lobby:
      return "lobby";
    case Room::Phase::Match:
      return "match";
    case Room::Phase::Closed:
      break;
  }
  return "closed";
}

// Null unless the match screen is loaded. Running a frame can change the screen, so look it up
// again afterwards instead of keeping the pointer.
rules::Dice2D_Rotation* match(App& app) {
  if (app.current_screen() != "OffLine_GP") return nullptr;
  return app.find_behaviour<rules::Dice2D_Rotation>();
}

}  // namespace

// The list must hold each word that command branches on. The size test also matters to command,
// which reads the second word unchecked.
bool is_command(const std::vector<std::string>& w) {
  static const char* const kCommands[] = {"host",       "join",  "rejoin", "start",    "leave",
                                          "intent",     "raw",   "force",  "autoplay", "addresses",
                                          "fixed-code", "probe", "pump",   "linger"};
  if (w.size() < 2) return false;
  for (const char* c : kCommands)
    if (w[1] == c) return true;
  return false;
}

Outcome command(App& app, const std::vector<std::string>& w) {
  net::FriendsRoom* friends = net::FriendsRoom::of(app);
  if (!friends) return {Kind::Refused, "this game keeps no room"};
  const std::string& what = w[1];
  const std::size_t n = w.size();
  auto refused = [&](const std::string& why) { return Outcome{Kind::Refused, why}; };
  if (what == "host") {
    if (n < 5 || n > 6) return {Kind::Usage, "room host 2|3|4 Classic|Master|Quick SEATS [PORT]"};
    net::RoomSetup setup;
    const std::optional<int> colours = number(w[2]);
    if (!colours || *colours < 2 || *colours > 4) return {Kind::Usage, "room host 2|3|4 ..."};
    setup.colours = *colours;
    setup.rule = rules::rule_from_text(w[3]);
    if (setup.rule == rules::Rule::Other)
      return {Kind::Usage, "room host N Classic|Master|Quick ..."};
    // SEATS: the seated colours' seats in turn order, comma-separated.
    std::vector<net::SeatKind> kinds;
    // An empty item, as in "here,,friend", fails seat_kind, but one trailing comma adds no item.
    std::stringstream list(w[4]);
    for (std::string item; std::getline(list, item, ',');) {
      const std::optional<net::SeatKind> k = seat_kind(item);
      if (!k) return {Kind::Usage, "a seat is here, friend, basic, standard or advance"};
      kinds.push_back(*k);
    }
    // This count is what keeps kinds[next++] below within the list.
    if (static_cast<int>(kinds.size()) != setup.colours)
      return {Kind::Usage, "room host: one seat for each colour"};
    // setup.seats has a slot for every colour while the script lists only the seated ones, so the
    // kinds are dealt out in order. If slots 0 and 2 were the seated ones, "here,friend" would put
    // here in 0 and friend in 2.
    const std::array<bool, net::kSeats> seated = net::seated_colours(setup.colours);
    std::size_t next = 0;
    for (int i = 0; i < net::kSeats; ++i)
      if (seated[static_cast<std::size_t>(i)])
        setup.seats[static_cast<std::size_t>(i)] = kinds[next++];
    int port = net::kDefaultPort;
    if (n == 6) {
      const std::optional<int> p = number(w[5]);
      // The upper limit keeps the cast to 16 bits exact. 0 is let through as well; the port query
      // reads back the room's own number.
      if (!p || *p < 0 || *p > 65535) return {Kind::Usage, "room host ... [PORT]: 0 to 65535"};
      port = *p;
    }
    if (!friends->host(setup, static_cast<std::uint16_t>(port))) return refused(friends->error());
    return {};
  }
  if (what == "join") {
    if (n != 4) return {Kind::Usage, "room join ADDRESS CODE"};
    if (!friends->join(w[2], w[3])) return refused(friends->error());
    return {};
  }
  // This setting and the next two are kept on FriendsRoom, not on a Room, so a script can set them
  // before it hosts or joins.
  if (what == "autoplay") {
    if (n != 3 || (w[2] != "on" && w[2] != "off")) return {Kind::Usage, "room autoplay on|off"};
    friends->autoplay = w[2] == "on";
    return {};
  }
  if (what == "addresses") {
    if (n != 3) return {Kind::Usage, "room addresses A[,B...]"};
    friends->shown_addresses.clear();
    std::stringstream list(w[2]);
    for (std::string item; std::getline(list, item, ',');) friends->shown_addresses.push_back(item);
    return {};
  }
  if (what == "fixed-code") {
    if (n != 3 || !net::is_code(w[2])) return {Kind::Usage, "room fixed-code CODE"};
    friends->fixed_code = w[2];
    return {};
  }
  // Everything below needs a held room, even rejoin, which therefore works only while FriendsRoom
  // still has its Room.
  Room* room = friends->room();
  if (!room) return refused("this computer is in no room");
  if (what == "pump") {
    // Frames in step with real time, so another game's messages can arrive between them, until
    // every seat is taken (full) or the match has started here (match), for at most SECONDS.
    const std::optional<int> secs = n == 4 ? number(w[2]) : std::nullopt;
    if (!secs || *secs < 1 || *secs > 60 || (w[3] != "full" && w[3] != "match"))
      return {Kind::Usage, "room pump SECONDS full|match"};
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(*secs);
    for (;;) {
      // The goal is tested before the deadline, so a room already there returns without running a
      // frame, and one that gets there on the last frame still counts. For match the phase alone
      // is not enough: this game's own screen must have loaded and started too.
      const bool done = w[3] == "full" ? room->can_start()
                                       : room->phase() == Room::Phase::Match && match(app) &&
                                             match(app)->started();
      if (done) return {};
      if (room->phase() == Room::Phase::Closed || std::chrono::steady_clock::now() > end)
        return refused("the room did not get there: " + room->status());
      // Game time moves 1/60 s a pass and the sleep is 16 ms, so 60 passes play one second and
      // take at least 0.96 s of real time.
      app.frame(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
  }
  if (what == "linger") {
    // Real time passes and nothing runs: what was sent goes on its way while the screen stays.
    const std::optional<int> secs = n == 3 ? number(w[2]) : std::nullopt;
    if (!secs || *secs < 1 || *secs > 30) return {Kind::Usage, "room linger SECONDS"};
    // The sleep blocks this thread, and no frame is run meanwhile.
    std::this_thread::sleep_for(std::chrono::seconds(*secs));
    return {};
  }
  if (what == "rejoin") {
    if (!friends->rejoin()) return refused("no seat to take back");
  } else if (what == "start") {
    if (!room->start()) return refused("the match cannot start now");
  } else if (what == "leave") {
    friends->leave();
  } else if (what == "force") {
    const std::optional<int> v = n == 3 ? number(w[2]) : std::nullopt;
    if (!v || *v < 0 || *v > 6) return {Kind::Usage, "room force 0..6"};
    room->force_die(*v);
  } else if (what == "raw" || what == "probe") {
    // Two digits make a byte, so the length must be even. An empty string passes and gives a
    // message of no bytes.
    if (n != 3 || w[2].size() % 2 != 0) return {Kind::Usage, "room raw|probe HEX"};
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < w[2].size(); i += 2) {
      unsigned v = 0;
      // Each pair must be used up whole: "1f00" gives 31 and 0, while "0g" stops after one digit
      // and is turned down. Two hex digits reach 255 at most, so the cast loses nothing.
      const auto [end, ec] = std::from_chars(w[2].data() + i, w[2].data() + i + 2, v, 16);
      if (ec != std::errc() || end != w[2].data() + i + 2)
        return {Kind::Usage, "room raw|probe HEX"};
      bytes.push_back(static_cast<std::uint8_t>(v));
    }
    if (what == "probe") {
      if (!room->is_host()) return refused("only a host is probed");
      friends->probe(std::move(bytes));
    } else {
      room->send_raw(bytes);
    }
  } else if (what == "intent") {
    if (n < 3 || n > 5) return {Kind::Usage, "room intent roll|pin N|emoji K [COLOUR]"};
    net::Intent intent;
    // Index of the optional colour word: 3 in "roll Red", 4 in "pin 2 Red", where the argument
    // comes first.
    std::size_t colour_at = 3;
    if (w[2] == "roll") {
      intent.kind = net::IntentKind::Roll;
    } else if ((w[2] == "pin" || w[2] == "emoji") && n >= 4) {
      intent.kind = w[2] == "pin" ? net::IntentKind::Pin : net::IntentKind::Emoji;
      const std::optional<int> arg = number(w[3]);
      // The range is that of the byte it is stored in, not of real pins, so a script can send a
      // pin number such as 200.
      if (!arg || *arg < 0 || *arg > 255) return {Kind::Usage, "room intent pin N|emoji K"};
      intent.arg = static_cast<std::uint8_t>(*arg);
      colour_at = 4;
    } else {
      return {Kind::Usage, "room intent roll|pin N|emoji K [COLOUR]"};
    }
    // A colour given in the line wins; otherwise it is the one whose turn it is in the loaded
    // match. Away from the match screen the colour must be named.
    std::optional<rules::Colour> c;
    if (n > colour_at) {
      c = rules::colour_from_text(w[colour_at]);
    } else if (rules::Dice2D_Rotation* d = match(app)) {
      c = rules::colour_from_text(d->CurrentColor);
    }
    if (!c) return {Kind::Usage, "room intent ... COLOUR: Blue, Red, Green or Yellow"};
    intent.colour = *c;
    // Only a joined computer sends intents. The host shows an emoji directly and is refused roll
    // and pin, after the line has passed its usage checks.
    if (room->is_host()) {
      if (intent.kind != net::IntentKind::Emoji)
        return refused("the host taps its own die and pins");
      room->emoji(intent.colour, intent.arg);
    } else {
      room->send_intent(intent);
    }
  } else {
    return {Kind::Usage, kCommandUsage};
  }
  return {};
}

// The answer is written only on success; on Usage or Refused it keeps what the caller had in it.
// Phase and error are answered even without a room.
Outcome query(App& app, const std::vector<std::string>& w, std::string& answer) {
  net::FriendsRoom* friends = net::FriendsRoom::of(app);
  Room* room = friends ? friends->room() : nullptr;
  if (w.size() < 2 || w.size() > 3) return {Kind::Usage, kQueryUsage};
  const std::string& what = w[1];
  if (what == "phase") {
    answer = room ? phase_text(room->phase()) : "none";
    return {};
  }
  if (what == "error") {
    answer = friends ? friends->error() : "";
    return {};
  }
  if (!room) return {Kind::Refused, "this computer is in no room"};
  // Null away from the match screen; turn, board and ranking then answer with empty text, and
  // complete with 0.
  rules::Dice2D_Rotation* d = match(app);
  std::ostringstream out;
  if (what == "code") {
    out << room->code();
  } else if (what == "port") {
    out << room->port();
  } else if (what == "status") {
    out << room->status();
  } else if (what == "seats") {
    // Each seated colour: Colour:kind[:name[:connected|dropped|open]].
    const char* sep = "";
    for (rules::Colour c : rules::kTurnOrder) {
      // Output follows turn order but seats are stored by colour index, hence index_of.
      const net::SeatInfo& s = room->state().seats[static_cast<std::size_t>(rules::index_of(c))];
      if (s.kind == net::SeatKind::Empty) continue;
      out << sep << rules::colour_text(c) << ':' << seat_text(s.kind);
      // An open friend seat keeps its empty name field, as in "Red:friend::open", so the state is
      // always the fourth field.
      if (s.kind == net::SeatKind::Friend)
        out << ':' << (s.taken ? s.name : "") << ':'
            << (!s.taken      ? "open"
                : s.connected ? "connected"
                              : "dropped");
      else
        out << ':' << s.name;
      sep = " ";
    }
  } else if (what == "mine") {
    const char* sep = "";
    for (rules::Colour c : rules::kTurnOrder)
      if (room->owns(c)) {
        out << sep << rules::colour_text(c);
        sep = " ";
      }
  } else if (what == "game") {
    out << room->game();
  } else if (what == "turn") {
    out << (d ? d->CurrentColor : "");
  } else if (what == "complete") {
    out << (d && d->match_complete() ? 1 : 0);
  } else if (what == "sum") {
    out << room->match_sum();
  } else if (what == "frames") {
    out << room->match_frames();
  } else if (what == "counters") {
    const Room::Counters& k = room->counters();
    out << "malformed=" << k.malformed << " throttled=" << k.throttled
        << " refused=" << k.refused_intents << " played=" << k.played_intents
        << " events=" << k.events_played << " drift=" << k.drift;
  } else if (what == "board") {
    // Every seated colour's pins: their squares, y for one in the yard.
    const char* sep = "";
    for (rules::Colour c : rules::kTurnOrder) {
      if (!d || room->state().seats[static_cast<std::size_t>(rules::index_of(c))].kind ==
                    net::SeatKind::Empty)
        continue;
      out << sep << rules::colour_text(c) << ':';
      for (int i = 0; i < rules::kPinsPerColour; ++i) {
        const rules::Pin* p = d->pin(c, i);
        out << (i ? "," : "");
        // A pin that cannot be found is also written as y, so each colour keeps its full number of
        // entries: "Blue:y,5" for one in the yard and one on 5.
        if (!p || p->PinAtHome)
          out << 'y';
        else
          out << p->PinFinalValue;
      }
      sep = " ";
    }
  } else if (what == "ranking") {
    const char* sep = "";
    if (d)
      for (const std::string& c : room->colours() == 4 ? d->ArrayForWinners : d->ArrayForWinners_3p)
        if (!c.empty()) {
          out << sep << c;
          sep = " ";
        }
  } else if (what == "card" || what == "emoji") {
    const std::optional<rules::Colour> c =
        w.size() == 3 ? rules::colour_from_text(w[2]) : std::nullopt;
    if (!c) return {Kind::Usage, "room card|emoji Blue|Red|Green|Yellow"};
    if (what == "card")
      out << room->card_name(*c);
    else
      out << room->last_emoji(*c);
  } else {
    return {Kind::Usage, kQueryUsage};
  }
  answer = out.str();
  return {};
}

}  // namespace pawnrise::room_script
