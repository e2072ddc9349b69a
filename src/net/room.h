#pragma once

// A room of friends, each on their own computer. The host's game alone runs the rules: it draws
// every die value, runs the move timer and plays the computer's seats. A friend's computer sends
// intents (roll, tap pin N, emoji K); the host checks that the sender owns the colour to move and
// that the intent is legal now, plays it, and sends every screen what happened. Every screen
// plays those events through the same pass-and-play match with the values forced, so walks,
// captures and panels look the same everywhere. A small checksum after every turn tells a screen
// that has drifted.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "net/protocol.h"
#include "platform/transport.h"
#include "rules/seat_gate.h"
#include "rules/types.h"

namespace pawnrise {
class App;
namespace rules {
class Dice2D_Rotation;
class Pin;
}  // namespace rules
}  // namespace pawnrise

namespace pawnrise::net {

// --- limits of what a peer may do, beside the message limits in protocol.h
// A person taps the die or a pin a few times a second at most; a peer sending more is throttled:
// what goes past the limit within a second is dropped unread.
inline constexpr int kMaxIntentsPerSecond = 6;
// Messages that cannot be read, or that make no sense from that peer, are counted and dropped;
// after this many the connection is closed.
inline constexpr int kMalformedLimit = 3;
// A joining computer that hears nothing within this long gives up.
inline constexpr double kJoinTimeout = 5.0;
// A friend whose line dropped mid-match tries again this often, for this long, before it takes
// the host for gone.
inline constexpr double kRetryEvery = 1.0;
inline constexpr double kReconnectFor = 300.0;
// The computer's seats think this long (game time) before they roll or move.
inline constexpr double kComputerThinkTime = 1.0;

// The colours a room of `colours` seats: two Blue and Green, three add Red, four all.
std::array<bool, kSeats> seated_colours(int colours);

struct RoomSetup {
  int colours = 4;
  rules::Rule rule = rules::Rule::Classic;
  std::array<SeatKind, kSeats> seats{};  // by colour; colours not seated are Empty
};

class Room final : public rules::SeatGate {
 public:
  enum class Phase { Connecting, Lobby, Match, Closed };

  // Opens a room on `port` (0: any free one). None, and `error` said, when the setup makes no
  // room or the port cannot be had.
  static std::unique_ptr<Room> host(App& app, std::unique_ptr<Transport> transport,
                                    const RoomSetup& setup, std::uint16_t port, std::string& error,
                                    const std::string& fixed_code = "");
  // Starts joining the room at `address`:`port` with `code`.
  static std::unique_ptr<Room> join(App& app, std::unique_ptr<Transport> transport,
                                    const std::string& address, std::uint16_t port,
                                    const std::string& code, std::string& error);
  // Joins again with the same code, after the line dropped: the seat's token goes with it.
  bool rejoin(std::unique_ptr<Transport> transport);
  // How a friend's computer makes a new connection when its line drops mid-match; without one
  // it waits for rejoin().
  std::function<std::unique_ptr<Transport>()> reconnect_with;
  // A friend's computer whose line dropped and which is trying to get back.
  bool reconnecting() const { return reconnecting_; }
  ~Room() override;
  Room(const Room&) = delete;
  Room& operator=(const Room&) = delete;

  bool is_host() const { return host_; }
  Phase phase() const { return phase_; }
  const std::string& code() const { return code_; }
  std::uint16_t port() const;
  const std::string& address() const { return address_; }
  const RoomState& state() const { return state_; }
  int colours() const;
  // Bit i: colour i is played on this computer.
  std::uint8_t my_seats() const { return mine_; }
  bool owns(rules::Colour c) const { return (mine_ >> rules::index_of(c)) & 1; }
  // What the player is told now: why a join failed, that the host left, and so on.
  const std::string& status() const { return status_; }
  std::uint32_t game() const { return game_; }

  // The host: every friend seat is taken by a friend who is still there.
  bool can_start() const;
  // The host starts a game for everyone (again after a result: the next game).
  bool start();
  // Leaves the room: the host's leaving ends the match everywhere.
  void leave();
  // A friend's computer sends an intent as its player's finger would (scripts send any).
  void send_intent(const Intent& intent);
  // Sends raw bytes to the host, for the fuzzer.
  void send_raw(std::span<const std::uint8_t> bytes);
  // This computer's player sends an emoji from the seat of `c`.
  void emoji(rules::Colour c, int index);
  // The host forces its following die values (0: the random source again), as a test needs.
  void force_die(int value) { forced_ = value; }

  // Every frame, from the room's behaviour: timeouts, the computer's seats, the host's events.
  void update();

  struct Counters {
    int malformed = 0;        // messages refused whole
    int throttled = 0;        // intents dropped for coming too fast
    int refused_intents = 0;  // well-formed intents the host would not play
    int played_intents = 0;   // intents the host played
    int events_played = 0;    // events this screen has played
    int drift = 0;            // turns whose checksum disagreed with the host's
    int emoji_shown = 0;
    int snapshots = 0;  // snapshots sent (host) or played (friend)
  };
  const Counters& counters() const { return counters_; }
  // Frames of the current game on this screen, from its first frame to its result.
  long match_frames() const { return match_frames_; }
  // The last emoji shown at each colour's card, -1 for none.
  int last_emoji(rules::Colour c) const { return emoji_[rules::index_of(c)]; }
  // How many emoji colour `c` has shown: a screen shows each one once, even the same twice.
  int emoji_count(rules::Colour c) const { return emoji_shown_[rules::index_of(c)]; }
  // The card's name of a colour: the player's name, or "Reconnecting…" for a friend whose line
  // dropped.
  std::string card_name(rules::Colour c) const;
  // A checksum of what the match shows now; the same on every screen after the same turns.
  std::uint32_t match_sum() const;

  // --- the match's seat gate
  bool may_roll(rules::Colour c) override;
  bool finger_moves(rules::Colour c, int number) override;
  bool timer_acts(rules::Colour c) override;
  void moved(rules::Colour c, int number) override;
  void turn_given(rules::Colour to) override;

 private:
  struct Peer {
    bool joined = false;
    int seat = -1;  // colour index of its seat
    int malformed = 0;
    std::deque<double> recent;  // when its latest intents came, real time
  };
  struct Seat {
    std::uint64_t token = 0;
    PeerId peer = 0;  // 0: nobody there now
  };

  Room(App& app, std::unique_ptr<Transport> transport, bool host);
  void listen();
  void receive(NetEvent& e);
  void host_receives(PeerId peer, const NetEvent& e);
  void guest_receives(const NetEvent& e);
  void welcome(PeerId peer, const Hello& h);
  void refuse(PeerId peer, Refusal why);
  void host_intent(PeerId peer, Peer& p, const Intent& i);
  void peer_gone(PeerId peer);
  void malformed_from(PeerId peer);
  void send(PeerId peer, const Message& m, int channel = kControlChannel);
  void broadcast(const Message& m, int channel = kControlChannel);
  void broadcast_event(EventKind kind, rules::Colour c, int value);
  void broadcast_state();
  void load_match();
  void play_events();
  bool play(const Event& e);
  void play_computer(rules::Dice2D_Rotation& dice);
  int expert_pick(const rules::Dice2D_Rotation& dice, rules::Colour mover,
                  const std::vector<rules::Pin*>& offered) const;
  void show_emoji(rules::Colour c, int index);
  void close_with(const std::string& message);
  void compare_sum(std::uint32_t turn);
  rules::Dice2D_Rotation* dice() const;

  App& app_;
  std::unique_ptr<Transport> transport_;
  bool host_;
  Phase phase_ = Phase::Connecting;
  std::string code_, address_, status_;
  std::uint16_t host_port_ = 0;
  RoomState state_;
  std::uint8_t mine_ = 0;
  std::uint32_t game_ = 0;
  Counters counters_;
  long match_frames_ = 0;
  std::array<int, kSeats> emoji_{-1, -1, -1, -1};
  std::array<int, kSeats> emoji_shown_{};

  // --- the host's
  std::map<PeerId, Peer> peers_;
  std::array<Seat, kSeats> seats_{};
  std::vector<Event> log_;  // the game's events, for a friend taking a seat back
  // The match at its latest stable point, and the event it came just before.
  std::string snapshot_;
  std::uint32_t snapshot_from_ = 0, snapshot_turn_ = 0;
  void send_snapshot(PeerId peer);
  int forced_ = 0;
  std::uint32_t turns_ = 0;
  double computer_wait_ = 0;

  // --- a friend's
  PeerId host_peer_ = 0;
  std::uint64_t token_ = 0;
  double asked_at_ = 0;
  bool answered_ = false;
  bool reconnecting_ = false;
  bool refused_ = false;
  int resuming_ = 0;  // frames to let a resumed screen take its snapshot before playing on
  double dropped_at_ = 0, retry_at_ = 0;
  std::deque<Event> pending_;  // the host's events not yet played here
  std::uint32_t next_event_ = 0;
  std::map<std::uint32_t, std::uint32_t> host_sums_;  // by turn, the host's checksums
  std::map<std::uint32_t, std::uint32_t> my_sums_;
};

}  // namespace pawnrise::net
