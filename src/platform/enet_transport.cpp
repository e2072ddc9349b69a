#include "platform/enet_transport.h"

#include <enet/enet.h>

namespace pawnrise {
namespace {

// ENet is set up once for the process and kept: it holds nothing but the socket layer's start.
bool enet_ready() {
  static const bool ready = [] { return enet_initialize() == 0; }();
  return ready;
}

void limit(ENetHost* h) {
  h->maximumPacketSize = EnetTransport::kMaxPacket;
  h->maximumWaitingData = 4 * EnetTransport::kMaxPacket;
}

}  // namespace

EnetTransport::EnetTransport(bool this_machine_only) : this_machine_only_(this_machine_only) {}
EnetTransport::~EnetTransport() {
  close();
}

bool EnetTransport::host(std::uint16_t port) {
  if (!enet_ready() || enet_) return false;
  ENetAddress address{};
  address.host = ENET_HOST_ANY;
  if (this_machine_only_) enet_address_set_host_ip(&address, "127.0.0.1");
  address.port = port;
  enet_ = enet_host_create(&address, kMaxPeers, kChannelCount, 0, 0);
  if (!enet_) return false;
  limit(enet_);
  ENetAddress bound{};
  port_ = enet_socket_get_address(enet_->socket, &bound) == 0 ? bound.port : port;
  return true;
}

bool EnetTransport::connect(const std::string& address, std::uint16_t port) {
  if (!enet_ready() || enet_) return false;
  ENetAddress to{};
  if (this_machine_only_) {
    if (address != "127.0.0.1" && address != "localhost") return false;
    if (enet_address_set_host_ip(&to, "127.0.0.1") != 0) return false;
  } else if (enet_address_set_host(&to, address.c_str()) != 0) {
    return false;
  }
  to.port = port;
  enet_ = enet_host_create(nullptr, 1, kChannelCount, 0, 0);
  if (!enet_) return false;
  limit(enet_);
  ENetPeer* p = enet_host_connect(enet_, &to, kChannelCount, 0);
  if (!p) {
    close();
    return false;
  }
  id_of(p);
  return true;
}

PeerId EnetTransport::id_of(ENetPeer* p) {
  if (p->data) return static_cast<PeerId>(reinterpret_cast<std::uintptr_t>(p->data));
  const PeerId id = next_id_++;
  p->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
  peers_[id] = p;
  return id;
}

void EnetTransport::send(PeerId peer, int channel, std::span<const std::uint8_t> bytes) {
  auto it = peers_.find(peer);
  if (it == peers_.end() || channel < 0 || channel >= static_cast<int>(kChannelCount)) return;
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
  if (!packet) return;
  if (enet_peer_send(it->second, static_cast<enet_uint8>(channel), packet) != 0)
    enet_packet_destroy(packet);
  else
    enet_host_flush(enet_);
}

void EnetTransport::disconnect(PeerId peer) {
  auto it = peers_.find(peer);
  if (it == peers_.end()) return;
  enet_peer_disconnect(it->second, 0);
}

void EnetTransport::close() {
  if (!enet_) return;
  // A goodbye once what was sent has gone out, so a last message (the host's leaving) reaches
  // every peer before the line ends; no peer is waited for longer than kGoodbyeWait.
  for (auto& [id, p] : peers_) enet_peer_disconnect_later(p, 0);
  ENetEvent e;
  const enet_uint32 until = enet_time_get() + kGoodbyeWait;
  while (!peers_.empty() && enet_time_get() < until && enet_host_service(enet_, &e, 10) >= 0) {
    if (e.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(e.packet);
    if (e.type == ENET_EVENT_TYPE_DISCONNECT) {
      peers_.erase(id_of(e.peer));
      e.peer->data = nullptr;
    }
  }
  // A peer that did not answer in time has the goodbye already, in order after everything else:
  // a goodbye sent now instead would overtake it and drop what it had not yet handed over.
  enet_host_destroy(enet_);
  enet_ = nullptr;
  peers_.clear();
  port_ = 0;
}

void EnetTransport::poll(std::vector<NetEvent>& out) {
  if (!enet_) return;
  ENetEvent e;
  while (enet_host_service(enet_, &e, 0) > 0) {
    switch (e.type) {
      case ENET_EVENT_TYPE_CONNECT:
        out.push_back({NetEvent::Kind::Connected, id_of(e.peer), 0, {}});
        break;
      case ENET_EVENT_TYPE_RECEIVE: {
        const std::uint8_t* begin = e.packet->data;
        out.push_back({NetEvent::Kind::Message, id_of(e.peer), e.channelID,
                       std::vector<std::uint8_t>(begin, begin + e.packet->dataLength)});
        enet_packet_destroy(e.packet);
        break;
      }
      case ENET_EVENT_TYPE_DISCONNECT: {
        const PeerId id = id_of(e.peer);
        peers_.erase(id);
        e.peer->data = nullptr;
        out.push_back({NetEvent::Kind::Disconnected, id, 0, {}});
        break;
      }
      case ENET_EVENT_TYPE_NONE:
        break;
    }
  }
}

}  // namespace pawnrise
