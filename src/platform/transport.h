#pragma once

// A connection between computers for a room of friends: one side hosts on a port, the others
// connect to it; messages travel on numbered channels, reliable and in order per channel.
//
// Nothing arrives behind the game's back: a transport keeps what came in until App's frame hands
// it over, on the main thread, right after queued taps and the Back key (see App::frame). Two
// implementations: ENet over UDP (enet_transport.h) and an in-process loopback for tests
// (loopback_transport.h), so a room's rules run deterministically in one process.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace pawnrise {

using PeerId = std::uint32_t;

struct NetEvent {
  enum class Kind { Connected, Disconnected, Message };
  Kind kind = Kind::Message;
  PeerId peer = 0;
  int channel = 0;
  std::vector<std::uint8_t> data;  // a message's bytes, as the peer sent them: outside input
};

class Transport {
 public:
  virtual ~Transport() = default;

  // Listens on `port` (0: a free port the system picks). False when the port cannot be had.
  virtual bool host(std::uint16_t port) = 0;
  // The port listened on, once hosting.
  virtual std::uint16_t port() const = 0;
  // Starts connecting to a host; Connected (or Disconnected, when nobody answers) follows later
  // with the host's peer id. False when the address cannot be understood.
  virtual bool connect(const std::string& address, std::uint16_t port) = 0;
  // Queues a message to a connected peer; a peer that is gone drops it.
  virtual void send(PeerId peer, int channel, std::span<const std::uint8_t> bytes) = 0;
  // Ends one connection; the other side sees Disconnected.
  virtual void disconnect(PeerId peer) = 0;
  // Ends every connection and stops listening.
  virtual void close() = 0;
  // Everything that came in since the last call, in arrival order.
  virtual void poll(std::vector<NetEvent>& out) = 0;
};

// Channels a room uses: setup and control on one, the match's events on the other, so a large
// message on one never holds up the other.
inline constexpr int kControlChannel = 0;
inline constexpr int kMatchChannel = 1;
inline constexpr int kChannelCount = 2;

}  // namespace pawnrise
