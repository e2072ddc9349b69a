#pragma once

// A room of friends in one process: each computer is a game of its own (its own App, store,
// random source and class-wide values) on one in-process loopback network, and every frame runs
// each computer in turn, the host first, as separate processes would run side by side.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/keys.h"
#include "net/friends_room.h"
#include "platform/app.h"
#include "platform/class_wide.h"
#include "platform/loopback_transport.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "rules/offline_match.h"

namespace pawnrise::testing {

struct Computer {
  std::string name;
  std::unique_ptr<App> app;
  ClassWideValues::Set values;
  Random fingers{1};  // the player's choices of pin, apart from the game's random source
  double next_tap = 0;
  bool plays = true;                  // its player taps for its own colours
  bool offline = false;               // its line is down: new connections reach nobody
  LoopbackTransport* line = nullptr;  // its newest connection

  net::FriendsRoom& friends() const { return *net::FriendsRoom::of(*app); }
  net::Room& room() const { return *friends().room(); }
};

class Computers {
 public:
  static constexpr int kFps = 60;

  Computers() : first_(ClassWideValues::Set::take()) {}
  ~Computers() {
    // Each game ends with its own values in place, newest first.
    for (auto it = all_.rbegin(); it != all_.rend(); ++it) {
      (*it)->values.put();
      (*it)->app->make_current();
      (*it)->app.reset();
    }
    first_.put();
  }
  Computers(const Computers&) = delete;
  Computers& operator=(const Computers&) = delete;

  LoopbackNetwork& network() { return net_; }
  // The line drops as a cable pulled out would, and stays down until back().
  void drop(Computer& c) {
    c.offline = true;
    if (c.line) net_.cut(*c.line);
  }
  void back(Computer& c) { c.offline = false; }

  Computer& add(const std::string& name, std::uint64_t seed) {
    first_.put();
    auto c = std::make_unique<Computer>();
    c->name = name;
    c->fingers = Random(seed * 7 + 3);
    c->app = std::make_unique<App>(AppConfig{{}, seed});
    c->app->prefs().set_text(keys::UserName, name);
    c->app->prefs().set_float(keys::SoundSavedValue, 1);
    c->friends().make_transport = [this, who = c.get()]() -> std::unique_ptr<Transport> {
      auto t = (who->offline ? nowhere_ : net_).endpoint();
      who->line = t.get();
      return t;
    };
    c->values = ClassWideValues::Set::take();
    all_.push_back(std::move(c));
    return *all_.back();
  }

  // Runs `f` with that computer's game in place.
  template <class F>
  auto on(Computer& c, F&& f) {
    struct Back {
      Computer& c;
      ~Back() { c.values = ClassWideValues::Set::take(); }
    } back{c};
    c.values.put();
    c.app->make_current();
    return f();
  }

  // One frame on every computer, the host first; players tap for their own colours.
  void frame() {
    for (auto& c : all_)
      on(*c, [&] {
        if (c->plays) tap_for(*c);
        c->app->frame(1.0 / kFps);
      });
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void seconds(double s) { frames(static_cast<int>(s * kFps + 0.5)); }
  // Frames until `done` holds on the host's side, at most `limit` seconds; true if it did.
  bool until(const std::function<bool()>& done, double limit) {
    for (int i = 0; i < static_cast<int>(limit * kFps); ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }

  static rules::Dice2D_Rotation* dice(Computer& c) {
    return c.app->current_screen() == "OffLine_GP" ? c.app->find_behaviour<rules::Dice2D_Rotation>()
                                                   : nullptr;
  }

 private:
  // A player's finger, a few times a second: the die when it is released for their colour, or
  // one of their offered pins.
  void tap_for(Computer& c) {
    net::Room* room = c.friends().room();
    rules::Dice2D_Rotation* d = dice(c);
    if (!room || !d || room->phase() != net::Room::Phase::Match) return;
    const double now = c.app->time().real;
    if (now < c.next_tap) return;
    const std::optional<rules::Colour> turn = rules::colour_from_text(d->CurrentColor);
    if (!turn || !room->owns(*turn)) return;
    c.next_tap = now + 0.3;
    std::vector<GameObject*> offered;
    for (int i = 0; i < rules::kPinsPerColour; ++i)
      if (rules::Pin* p = d->pin(*turn, i); p && p->highlighted()) offered.push_back(&p->object());
    if (!offered.empty()) {
      c.app->tap(
          *offered[static_cast<std::size_t>(c.fingers.range(0, static_cast<int>(offered.size())))]);
    } else if (rules::Dice2D_Rotation::Diceclick && d->DicePosition) {
      c.app->tap(*d->DicePosition);
    }
  }

  LoopbackNetwork net_;
  LoopbackNetwork nowhere_;  // a network with nobody on it
  ClassWideValues::Set first_;
  std::vector<std::unique_ptr<Computer>> all_;
};

}  // namespace pawnrise::testing
