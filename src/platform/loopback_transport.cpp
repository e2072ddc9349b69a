/*
 * Carries messages between endpoints in one process by pushing events straight into the receiver's
 * inbox, where they wait until that side polls. Connecting finds the listener by port and makes
 * one link holding an id for each side, since every endpoint numbers its peers itself. Sending and
 * disconnecting look up the open link by endpoint and id, and do nothing when there is none.
 */
#include "platform/loopback_transport.h"

#include <algorithm>

namespace pawnrise {

std::unique_ptr<LoopbackTransport> LoopbackNetwork::endpoint() {
  return std::make_unique<LoopbackTransport>(*this);
}

LoopbackNetwork::Link* LoopbackNetwork::link_of(const LoopbackTransport* t, PeerId peer) {
  for (auto& l : links_) {
    // Closed links stay in the list and may still point at destroyed endpoints, so they are passed
    // over first.
    if (!l->open) continue;
    if ((l->a == t && l->a_id == peer) || (l->b == t && l->b_id == peer)) return l.get();
  }
  return nullptr;
}

void LoopbackNetwork::drop(Link& l) {
  if (!l.open) return;
  l.open = false;
  l.a->inbox_.push_back({NetEvent::Kind::Disconnected, l.a_id, 0, {}});
  l.b->inbox_.push_back({NetEvent::Kind::Disconnected, l.b_id, 0, {}});
}

void LoopbackNetwork::cut(LoopbackTransport& t) {
  for (auto& l : links_)
    if (l->open && (l->a == &t || l->b == &t)) drop(*l);
}

LoopbackTransport::~LoopbackTransport() {
  close();
}

bool LoopbackTransport::host(std::uint16_t port) {
  if (port == 0) {
    while (net_.listening_.contains(net_.next_port_)) ++net_.next_port_;
    // On a new network the first automatic port is 40000 and the next 40001, skipping any already
    // listened on.
    port = net_.next_port_++;
  }
  if (net_.listening_.contains(port)) return false;
  net_.listening_[port] = this;
  port_ = port;
  return true;
}

bool LoopbackTransport::connect(const std::string& address, std::uint16_t port) {
  if (address != "127.0.0.1" && address != "localhost") return false;
  auto it = net_.listening_.find(port);
  const PeerId mine = next_peer_++;
  if (it == net_.listening_.end()) {
    // Nobody listens there: the attempt fails as an unanswered one would.
    inbox_.push_back({NetEvent::Kind::Disconnected, mine, 0, {}});
    // True only says that an attempt was made; its outcome arrives through poll.
    return true;
  }
  LoopbackTransport& other = *it->second;
  auto link = std::make_unique<LoopbackNetwork::Link>();
  link->a = this;
  link->a_id = mine;
  link->b = &other;
  link->b_id = other.next_peer_++;
  inbox_.push_back({NetEvent::Kind::Connected, link->a_id, 0, {}});
  other.inbox_.push_back({NetEvent::Kind::Connected, link->b_id, 0, {}});
  net_.links_.push_back(std::move(link));
  return true;
}

void LoopbackTransport::send(PeerId peer, int channel, std::span<const std::uint8_t> bytes) {
  LoopbackNetwork::Link* l = net_.link_of(this, peer);
  if (!l) return;
  ++net_.sent_;
  // The receiver sees its own id for the sender: with a_id 1 and b_id 4, what a sends to peer 1
  // reaches b as from peer 4.
  const bool from_a = l->a == this;
  LoopbackTransport& to = from_a ? *l->b : *l->a;
  to.inbox_.push_back({NetEvent::Kind::Message, from_a ? l->b_id : l->a_id, channel,
                       std::vector<std::uint8_t>(bytes.begin(), bytes.end())});
}

void LoopbackTransport::disconnect(PeerId peer) {
  if (LoopbackNetwork::Link* l = net_.link_of(this, peer)) net_.drop(*l);
}

void LoopbackTransport::close() {
  // This side's Disconnected events stay in its inbox, so a poll after closing still hands them
  // over.
  net_.cut(*this);
  if (port_ != 0) {
    auto it = net_.listening_.find(port_);
    if (it != net_.listening_.end() && it->second == this) net_.listening_.erase(it);
  }
  port_ = 0;
}

void LoopbackTransport::poll(std::vector<NetEvent>& out) {
  while (!inbox_.empty()) {
    out.push_back(std::move(inbox_.front()));
    inbox_.pop_front();
  }
}

}  // namespace pawnrise
