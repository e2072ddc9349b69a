#pragma once

// The transport over the network: ENet's reliable, ordered channels over UDP. One ENet host per
// transport: a listening one for the room's host, a single-peer one for a friend connecting.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/transport.h"

struct _ENetHost;
struct _ENetPeer;

namespace pawnrise {

class EnetTransport final : public Transport {
 public:
  // `this_machine_only`: listens on the loopback address alone and connects only to it, looking
  // no name up (scripted sessions and the fuzzer, which must never reach another address).
  explicit EnetTransport(bool this_machine_only = false);
  ~EnetTransport() override;
  EnetTransport(const EnetTransport&) = delete;
  EnetTransport& operator=(const EnetTransport&) = delete;

  bool host(std::uint16_t port) override;
  std::uint16_t port() const override { return port_; }
  bool connect(const std::string& address, std::uint16_t port) override;
  void send(PeerId peer, int channel, std::span<const std::uint8_t> bytes) override;
  void disconnect(PeerId peer) override;
  void close() override;
  void poll(std::vector<NetEvent>& out) override;

  // No more connections than a room has seats, plus a few for friends turned away.
  static constexpr std::size_t kMaxPeers = 8;
  // The largest message ENet will take in from a peer; a room's own limits are far smaller.
  static constexpr std::size_t kMaxPacket = 64 * 1024;
  // Closing waits this long at most (ms) for every peer to take its last messages.
  static constexpr unsigned kGoodbyeWait = 300;

 private:
  PeerId id_of(_ENetPeer* p);
  bool this_machine_only_;
  _ENetHost* enet_ = nullptr;
  std::uint16_t port_ = 0;
  PeerId next_id_ = 1;
  std::map<PeerId, _ENetPeer*> peers_;
};

}  // namespace pawnrise
