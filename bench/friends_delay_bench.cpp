// A move's delay in a room of friends: from a friend's tap on the die (the intent) until the roll
// has started on every screen, host and friend, over the in-process loopback, against the floor
// of one bare ENet round trip of a small message on 127.0.0.1 measured in the same run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "game/keys.h"
#include "net/friends_room.h"
#include "platform/app.h"
#include "platform/class_wide.h"
#include "platform/enet_transport.h"
#include "platform/loopback_transport.h"
#include "platform/prefs.h"
#include "rules/offline_match.h"

namespace pawnrise {
namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Two games in one process, each with its own class-wide values, as the room's tests run them.
struct Pair {
  LoopbackNetwork net;
  ClassWideValues::Set first = ClassWideValues::Set::take();
  struct Side {
    std::unique_ptr<App> app;
    ClassWideValues::Set values;
  };
  Side host, guest;

  Pair() {
    for (Side* s : {&host, &guest}) {
      first.put();
      s->app = std::make_unique<App>();
      net::FriendsRoom::of(*s->app)->make_transport = [this] { return net.endpoint(); };
      s->values = ClassWideValues::Set::take();
    }
  }
  ~Pair() {
    for (Side* s : {&guest, &host}) {
      s->values.put();
      s->app->make_current();
      s->app.reset();
    }
    first.put();
  }
  template <class F>
  auto on(Side& s, F&& f) {
    s.values.put();
    s.app->make_current();
    auto r = f();
    s.values = ClassWideValues::Set::take();
    return r;
  }
  void frame() {
    for (Side* s : {&host, &guest})
      on(*s, [&] {
        s->app->frame(1.0 / 60);
        return 0;
      });
  }
  net::Room& room(Side& s) { return *net::FriendsRoom::of(*s.app)->room(); }
  rules::Dice2D_Rotation* dice(Side& s) { return s.app->find_behaviour<rules::Dice2D_Rotation>(); }
  // Green (the friend's) to move, with the die released on both screens.
  bool green_ready() {
    auto ready = [&](Side& s) {
      return on(s, [&] {
        rules::Dice2D_Rotation* d = dice(s);
        return d && d->CurrentColor == "Green" && rules::Dice2D_Rotation::Diceclick.get();
      });
    };
    return ready(host) && ready(guest);
  }
  bool rolling_everywhere() {
    auto rolling = [&](Side& s) {
      return on(s, [&] { return !rules::Dice2D_Rotation::Diceclick.get(); });
    };
    return rolling(host) && rolling(guest);
  }
};

void BM_FriendsIntentToEveryScreenOverEnetRoundTrip(benchmark::State& state) {
  Pair p;
  net::RoomSetup setup{
      2,
      rules::Rule::Classic,
      {net::SeatKind::Host, net::SeatKind::Empty, net::SeatKind::Friend, net::SeatKind::Empty}};
  p.on(p.host, [&] { return net::FriendsRoom::of(*p.host.app)->host(setup, 0); });
  const std::string where = "127.0.0.1:" + std::to_string(p.room(p.host).port());
  const std::string code = p.room(p.host).code();
  p.on(p.guest, [&] { return net::FriendsRoom::of(*p.guest.app)->join(where, code); });
  for (int i = 0; i < 5; ++i) p.frame();
  p.on(p.host, [&] {
    // Every roll a three with every pin in the yard: the turn goes back and forth for ever.
    p.room(p.host).force_die(3);
    net::FriendsRoom::of(*p.host.app)->autoplay = true;
    return p.room(p.host).start();
  });

  EnetTransport a, b;
  a.host(0);
  b.connect("127.0.0.1", a.port());
  PeerId a_peer = 0, b_peer = 0;
  std::vector<NetEvent> in;
  for (int i = 0; i < 2000 && (a_peer == 0 || b_peer == 0); ++i) {
    in.clear();
    a.poll(in);
    for (const NetEvent& e : in)
      if (e.kind == NetEvent::Kind::Connected) a_peer = e.peer;
    in.clear();
    b.poll(in);
    for (const NetEvent& e : in)
      if (e.kind == NetEvent::Kind::Connected) b_peer = e.peer;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const std::vector<std::uint8_t> ping = {'P', 'R', 1, 2, 1, 2, 0};

  std::vector<double> delay_us, frames, trip_us;
  for (auto _ : state) {
    for (int i = 0; i < 3000 && !p.green_ready(); ++i) p.frame();
    const auto t0 = Clock::now();
    p.on(p.guest, [&] {
      p.guest.app->tap(*p.dice(p.guest)->DicePosition);
      return 0;
    });
    int n = 0;
    while (!p.rolling_everywhere() && n < 60) {
      p.frame();
      ++n;
    }
    const auto t1 = Clock::now();
    delay_us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    frames.push_back(n);

    // The floor: a small message to the other end and back, nothing else done.
    const auto r0 = Clock::now();
    b.send(b_peer, kMatchChannel, ping);
    bool back = false;
    for (int spin = 0; spin < 1'000'000 && !back; ++spin) {
      in.clear();
      a.poll(in);
      for (const NetEvent& e : in)
        if (e.kind == NetEvent::Kind::Message) a.send(a_peer, kMatchChannel, e.data);
      in.clear();
      b.poll(in);
      for (const NetEvent& e : in) back = back || e.kind == NetEvent::Kind::Message;
    }
    trip_us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - r0).count());
  }
  state.counters["intent_to_every_screen_us"] = median(delay_us);
  state.counters["frames_to_every_screen"] = median(frames);
  state.counters["enet_round_trip_us"] = median(trip_us);
  state.counters["delay_over_round_trip"] = median(delay_us) / std::max(median(trip_us), 1e-9);
}
BENCHMARK(BM_FriendsIntentToEveryScreenOverEnetRoundTrip)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(40);

}  // namespace
}  // namespace pawnrise
