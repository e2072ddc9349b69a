/*
 * Checks how transports deliver connections, messages and disconnections: the loopback network
 * inside the process, the app's frame that hands events to a listener, and ENet over real sockets.
 * `drain()` polls a transport and turns its events into short text lines, so a test can compare a
 * whole sequence at once, order included. Loopback results can be read right after a call, while
 * ENet needs both ends polled over some real time, which `pump()` does.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/app.h"
#include "platform/behaviour.h"
#include "platform/enet_transport.h"
#include "platform/loopback_transport.h"
#include "platform/ui.h"

namespace pawnrise {
namespace friends_transport_test {

std::vector<std::uint8_t> bytes(const std::string& s) {
  return {s.begin(), s.end()};
}
std::string text(const NetEvent& e) {
  return {e.data.begin(), e.data.end()};
}

// What a transport brought, one line each: "+1" connected, "-1" gone, "1:0:hello" a message.
std::vector<std::string> drain(Transport& t) {
  // Polling takes the events out of the transport, so a second `drain()` shows just what came
  // since the first.
  std::vector<NetEvent> in;
  t.poll(in);
  std::vector<std::string> out;
  for (const NetEvent& e : in) {
    const std::string id = std::to_string(e.peer);
    switch (e.kind) {
      case NetEvent::Kind::Connected:
        out.push_back("+" + id);
        break;
      case NetEvent::Kind::Disconnected:
        out.push_back("-" + id);
        break;
      case NetEvent::Kind::Message:
        out.push_back(id + ":" + std::to_string(e.channel) + ":" + text(e));
        break;
    }
  }
  return out;
}

using Lines = std::vector<std::string>;

TEST(FriendsTransport, LoopbackConnectsByPortKeepsOrderAndTellsBothSidesOfACut) {
  LoopbackNetwork net;
  auto host_end = net.endpoint();
  LoopbackTransport& host = *host_end;
  auto friend_a_end = net.endpoint();
  LoopbackTransport& friend_a = *friend_a_end;
  auto friend_b_end = net.endpoint();
  LoopbackTransport& friend_b = *friend_b_end;
  ASSERT_TRUE(host.host(0));
  EXPECT_NE(host.port(), 0);
  EXPECT_FALSE(net.endpoint()->host(host.port())) << "one listener per port";

  ASSERT_TRUE(friend_a.connect("127.0.0.1", host.port()));
  ASSERT_TRUE(friend_b.connect("localhost", host.port()));
  // A refused attempt leaves the connection `friend_b` already has untouched: it still reports one
  // "+1" below and goes on sending.
  EXPECT_FALSE(friend_b.connect("203.0.113.20", host.port())) << "only this machine is reached";
  // The host numbers its peers from 1 in the order they connect, while to each friend the host is
  // peer 1. So `send(1, ...)` from a friend goes to the host, and `host.send(2, ...)` goes to
  // `friend_b`.
  EXPECT_EQ(drain(host), (Lines{"+1", "+2"}));
  EXPECT_EQ(drain(friend_a), (Lines{"+1"}));
  EXPECT_EQ(drain(friend_b), (Lines{"+1"}));

  friend_a.send(1, kMatchChannel, bytes("one"));
  friend_a.send(1, kControlChannel, bytes("two"));
  friend_b.send(1, kMatchChannel, bytes("three"));
  host.send(2, kMatchChannel, bytes("back"));
  // Loopback keeps one order across channels: "one" on channel 1 stays ahead of "two" on channel
  // 0. ENet is held to order within a channel only.
  EXPECT_EQ(drain(host), (Lines{"1:1:one", "1:0:two", "2:1:three"}));
  EXPECT_EQ(drain(friend_b), (Lines{"1:1:back"}));
  EXPECT_EQ(drain(friend_a), Lines{});

  net.cut(friend_a);
  // Sending to a peer that has been cut off is allowed and has no effect; "lost" turns up on
  // neither side.
  host.send(1, kMatchChannel, bytes("lost"));
  EXPECT_EQ(drain(host), (Lines{"-1"}));
  EXPECT_EQ(drain(friend_a), (Lines{"-1"}));

  // Nobody listening: the attempt ends as an unanswered one.
  auto late_end = net.endpoint();
  LoopbackTransport& late = *late_end;
  host.close();
  ASSERT_TRUE(late.connect("127.0.0.1", 40000));
  EXPECT_EQ(drain(late), (Lines{"-1"}));
  EXPECT_EQ(drain(friend_b), (Lines{"-1"}));
}

// A button and a transport in one frame: the tap is delivered first, then what came in, then
// the frame's updates, so a handler sees the taps of its own frame already applied.
class Recorder : public Behaviour {
 public:
  // Must be set before the first frame, because `update()` uses it without a check.
  std::vector<std::string>* log = nullptr;
  void update() override { log->push_back("update"); }
};

TEST(FriendsTransport, TheFrameHandsOverMessagesRightAfterTapsAndBeforeUpdates) {
  App app;
  LoopbackNetwork net;
  auto host_end = net.endpoint();
  LoopbackTransport& host = *host_end;
  auto guest_end = net.endpoint();
  LoopbackTransport& guest = *guest_end;
  ASSERT_TRUE(host.host(0));
  std::vector<std::string> log;
  GameObject& root = app.create_root("Canvas");
  root.add<Recorder>().log = &log;
  GameObject& b = root.add_child("Button");
  b.transform() = Transform{0, 0, 0, 1, 1, 0, 100, 100};
  b.add<Button>().on_click.push_back([&] { log.push_back("tap"); });
  app.listen(host, [&](NetEvent& e) {
    log.push_back(e.kind == NetEvent::Kind::Message ? "message " + text(e) : "event");
  });

  ASSERT_TRUE(guest.connect("127.0.0.1", host.port()));
  guest.send(1, kMatchChannel, bytes("hi"));
  // The tap is made after the guest has connected and sent, yet it has to be logged first. The
  // order comes from the frame's own steps, not from the order of these calls.
  app.tap(b);
  app.frame(1.0 / 60);
  EXPECT_EQ(log, (Lines{"tap", "event", "message hi", "update"}));

  log.clear();
  app.forget(host);
  guest.send(1, kMatchChannel, bytes("unheard"));
  app.frame(1.0 / 60);
  EXPECT_EQ(log, (Lines{"update"}));
  EXPECT_EQ(drain(host), (Lines{"1:1:unheard"})) << "a forgotten transport keeps what came in";
}

// Polls both until `done` holds or two seconds of real time pass.
template <class F>
bool pump(EnetTransport& a, EnetTransport& b, Lines& a_seen, Lines& b_seen, F done) {
  // 400 rounds of 5 ms make the two seconds. Both ends are polled in each round, since ENet does
  // its sending and receiving when it is serviced. What was seen is added to the lists and not
  // cleared, so `done` can count totals; it is called once more at the end and must change
  // nothing.
  for (int i = 0; i < 400 && !done(); ++i) {
    for (auto& l : drain(a)) a_seen.push_back(l);
    for (auto& l : drain(b)) b_seen.push_back(l);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

TEST(FriendsTransport, EnetCarriesMessagesBothWaysOnThisMachineOnly) {
  EnetTransport host, guest;
  ASSERT_TRUE(host.host(0));
  ASSERT_NE(host.port(), 0) << "the system picks a free port";
  ASSERT_TRUE(guest.connect("127.0.0.1", host.port()));
  Lines host_seen, guest_seen;
  ASSERT_TRUE(pump(host, guest, host_seen, guest_seen,
                   [&] { return !host_seen.empty() && !guest_seen.empty(); }));
  EXPECT_EQ(host_seen, (Lines{"+1"}));
  EXPECT_EQ(guest_seen, (Lines{"+1"}));

  for (int i = 0; i < 20; ++i) guest.send(1, i % 2, bytes("m" + std::to_string(i)));
  host.send(1, kControlChannel, bytes("welcome"));
  // The host expects its "+1" and 20 messages, 21 lines; the guest its "+1" and "welcome", 2
  // lines.
  ASSERT_TRUE(pump(host, guest, host_seen, guest_seen,
                   [&] { return host_seen.size() == 21 && guest_seen.size() == 2; }));
  // Each channel keeps its own order.
  Lines even, odd;
  // Starts at 1 to pass over the "+1". The prefix "1:0:" marks channel 0, where the even numbers
  // were sent, and `substr(4)` cuts it off: "1:0:m2" becomes "m2".
  for (std::size_t i = 1; i < host_seen.size(); ++i)
    (host_seen[i].rfind("1:0:", 0) == 0 ? even : odd).push_back(host_seen[i].substr(4));
  EXPECT_EQ(even, (Lines{"m0", "m2", "m4", "m6", "m8", "m10", "m12", "m14", "m16", "m18"}));
  EXPECT_EQ(odd, (Lines{"m1", "m3", "m5", "m7", "m9", "m11", "m13", "m15", "m17", "m19"}));
  EXPECT_EQ(guest_seen[1], "1:0:welcome");

  guest.close();
  // `pump()` goes on polling the guest after its `close()`, so a closed transport must bear being
  // polled. The host's 22nd line is the guest's departure.
  ASSERT_TRUE(pump(host, guest, host_seen, guest_seen, [&] { return host_seen.size() == 22; }));
  EXPECT_EQ(host_seen.back(), "-1");
}

}  // namespace friends_transport_test
}  // namespace pawnrise
