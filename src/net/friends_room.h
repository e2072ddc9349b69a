#pragma once

// The room this computer is in, if any, kept across screens: the lobby, the match and its result
// all reach it here. It runs the room every frame and makes the transport rooms talk over.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/room.h"
#include "platform/behaviour.h"

namespace pawnrise {
class Image;
class Text;
}  // namespace pawnrise

namespace pawnrise::net {

// "address", "address:port", "[v6 address]:port"; the port is the room's usual one when left out.
struct RoomAddress {
  std::string host;
  std::uint16_t port = 0;
};
inline constexpr std::uint16_t kDefaultPort = 27415;
std::optional<RoomAddress> parse_address(const std::string& typed);

class FriendsRoom : public Controller<FriendsRoom> {
 public:
  static constexpr const char* kClassName = "FriendsRoom";
  static void describe(Describer<FriendsRoom>& d);

  // The one on this game's persistent objects.
  static FriendsRoom* of(App& app);

  // Rooms of this process reach no other machine: set by scripted sessions, so a script (or the
  // fuzzer typing anything into the join panel) never listens beyond 127.0.0.1 nor looks up or
  // sends to another address.
  static inline bool this_machine_only = false;
  // Makes the transport of a new room: ENet over UDP, or what a test puts in its place.
  std::function<std::unique_ptr<Transport>()> make_transport;

  bool host(const RoomSetup& setup, std::uint16_t port = kDefaultPort);
  bool join(const std::string& address, const std::string& code);
  bool rejoin();
  void leave();

  Room* room() const { return room_.get(); }
  // This computer's player taps for its own colours as soon as they may (scripts, the fuzzer):
  // the released die, else the first offered pin, a few times a second.
  bool autoplay = false;
  // The addresses the lobby shows in place of this computer's own (scripts, pictures).
  std::vector<std::string> shown_addresses;
  // The code of the next room hosted, in place of one drawn from the system (pictures, tests).
  std::string fixed_code;
  // Why the last host or join did not happen.
  const std::string& error() const { return error_; }

  void update() override;

  // A second connection of this computer to its own room, for the fuzzer: `bytes` go to the
  // room's host as an outside computer's message would, once that connection is up.
  void probe(std::vector<std::uint8_t> bytes);

 private:
  void play_for_me();
  void show_names();
  // Each colour's name and picture on the match screen, looked up again only once the screen's
  // objects change.
  struct Card {
    Text* name = nullptr;
    Image* picture = nullptr;
  };
  std::array<Card, 4> cards_{};
  std::uint64_t cards_tree_ = ~std::uint64_t{0};
  std::unique_ptr<Room> room_;
  std::string error_;
  double next_tap_ = 0;
  std::unique_ptr<Transport> probe_;
  PeerId probe_peer_ = 0;
  std::vector<std::vector<std::uint8_t>> probe_queue_;
};

}  // namespace pawnrise::net
