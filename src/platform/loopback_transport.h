#pragma once

// The in-process twin of the network: transports made on one LoopbackNetwork reach each other by
// port, and a message sent in one frame is there for the receiver's next hand-over. Tests use it
// to run a host and its friends in one process, and to cut a connection as a dropped line would.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/transport.h"

namespace pawnrise {

class LoopbackTransport;

class LoopbackNetwork {
 public:
  // A new endpoint on this network; the network must outlive it. Ending it ends its connections
  // as closing it would.
  std::unique_ptr<LoopbackTransport> endpoint();
  // Cuts every connection of `t` at once, without a goodbye: both sides see Disconnected, as
  // when a line drops.
  void cut(LoopbackTransport& t);
  // Every message sent so far, counted, so tests can tell a resend from silence.
  std::uint64_t messages_sent() const { return sent_; }

 private:
  friend class LoopbackTransport;
  struct Link {
    LoopbackTransport* a = nullptr;
    LoopbackTransport* b = nullptr;
    PeerId a_id = 0, b_id = 0;  // each side's id for the other
    bool open = true;
  };
  Link* link_of(const LoopbackTransport* t, PeerId peer);
  void drop(Link& l);
  std::vector<std::unique_ptr<Link>> links_;
  std::map<std::uint16_t, LoopbackTransport*> listening_;
  std::uint16_t next_port_ = 40000;
  std::uint64_t sent_ = 0;
};

class LoopbackTransport final : public Transport {
 public:
  explicit LoopbackTransport(LoopbackNetwork& net) : net_(net) {}
  ~LoopbackTransport() override;

  bool host(std::uint16_t port) override;
  std::uint16_t port() const override { return port_; }
  bool connect(const std::string& address, std::uint16_t port) override;
  void send(PeerId peer, int channel, std::span<const std::uint8_t> bytes) override;
  void disconnect(PeerId peer) override;
  void close() override;
  void poll(std::vector<NetEvent>& out) override;

 private:
  friend class LoopbackNetwork;
  LoopbackNetwork& net_;
  std::uint16_t port_ = 0;
  PeerId next_peer_ = 1;
  std::deque<NetEvent> inbox_;
};

}  // namespace pawnrise
