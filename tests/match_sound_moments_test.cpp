// Each moment of a match asks the game's audio for its clip, once, at the sound volume: a win, a
// loss, a pin reaching home, a capture landing, a turn starting and the move's last seconds.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "offline_fixture.h"
#include "platform/audio.h"
#include "platform/journal.h"
#include "two_colour_fixture.h"

namespace pawnrise::testing {
namespace {

constexpr float kVolume = 0.5f;

// What reached the mixer, for the sounds that must be heard over a paused game.
struct HeardBackend : Audio::Backend {
  std::vector<std::string> heard;
  void play_once(const std::string& clip, float) override { heard.push_back(clip); }
  void play_over_pause(const std::string& clip, float) override { heard.push_back("over " + clip); }
  void set_source(std::uint64_t, const std::string&, float, bool, bool) override {}
  void remove_source(std::uint64_t) override {}
  void set_paused(bool) override {}
};

// How many times `clip` was asked for, all at the sound volume.
int asked(App& app, const std::string& clip) {
  int n = 0;
  for (const std::string& line : app.journal().take("sounds")) {
    if (line.rfind("sound " + clip + " ", 0) != 0) continue;
    EXPECT_EQ(line, "sound " + clip + " volume 0.5");
    ++n;
  }
  return n;
}

struct VersusComputer : TwoColourMatch<modes::Computer_Dice> {
  void killer() { prefs().set_int(keys::IsBlueKiller_Computer, 1); }
};

struct Moment {
  const char* moment;
  const char* clip;
  std::function<void(VersusComputer&)> before;  // leads up to the moment: no clip yet
  std::function<void(VersusComputer&)> during;  // the moment itself: the clip once
};

TEST(MatchSoundMoments, EachMomentOfAMatchAgainstTheComputerAsksForItsClipOnce) {
  const std::vector<Moment> moments = {
      {"a win", "Match_Win",
       [](VersusComputer& m) {
         for (int n = 1; n <= 3; ++n) m.place(Colour::Blue, n, rules::kFinishIndex);
         m.place(Colour::Blue, 4, 53);
         m.killer();
         m.roll(3);
       },
       [](VersusComputer& m) {
         m.tap(m.pin(Colour::Blue, 4).object());
         m.wait(0.5);
       }},
      {"a loss", "Match_Lose",
       [](VersusComputer& m) {
         for (int n = 1; n <= 4; ++n) m.place(Colour::Green, n, rules::kFinishIndex);
       },
       [](VersusComputer& m) {
         m.dice().Check_For_Winning();
         m.frames(2);
       }},
      {"a pin reaching home", "Pin_Home",
       [](VersusComputer& m) {
         m.place(Colour::Blue, 1, 53);
         m.killer();
         m.roll(3);
         m.tap(m.pin(Colour::Blue, 1).object());
         m.wait(0.2);
       },
       [](VersusComputer& m) { m.wait(0.2); }},
      {"a capture landing", "PinKill",
       [](VersusComputer& m) {
         // Green stands on Blue's 20 (Green's 46); Blue walks 3 onto it from 17.
         m.place(Colour::Green, 1, 46);
         m.place(Colour::Blue, 1, 17);
         m.roll(3);
         m.tap(m.pin(Colour::Blue, 1).object());
         m.wait(0.2);
       },
       [](VersusComputer& m) { m.wait(0.1); }},
      {"a turn starting", "Turn_Start",
       [](VersusComputer& m) {
         m.give_green_the_turn();
         m.frames(2);
       },
       [](VersusComputer& m) {
         m.dice().give_turn_to(Colour::Blue);
         m.frames(3);
       }},
      {"the last seconds", "Timer_Tick", [](VersusComputer& m) { m.wait(14.9); },
       [](VersusComputer& m) { m.wait(0.5); }},
  };
  for (const Moment& c : moments) {
    SCOPED_TRACE(c.moment);
    VersusComputer m;
    m.start();
    m.prefs().set_float(keys::SoundSavedValue, kVolume);
    HeardBackend backend;
    m.app.audio().set_backend(&backend);
    m.app.journal().take("sounds");
    c.before(m);
    EXPECT_EQ(asked(m.app, c.clip), 0) << "too early";
    c.during(m);
    EXPECT_EQ(asked(m.app, c.clip), 1);
    m.app.audio().set_backend(nullptr);
  }
}

TEST(MatchSoundMoments, TheResultIsHeardOverTheGameAudioThatAWonMatchPauses) {
  for (bool won : {true, false}) {
    VersusComputer m;
    m.start();
    HeardBackend backend;
    m.app.audio().set_backend(&backend);
    for (int n = 1; n <= 4; ++n) m.place(won ? Colour::Blue : Colour::Green, n, 56);
    m.dice().Check_For_Winning();
    m.frames(3);
    EXPECT_TRUE(m.app.audio().paused()) << "the match pauses its audio once it is over";
    const std::string fanfare = std::string("over ") + (won ? "Match_Win" : "Match_Lose");
    EXPECT_EQ(std::count(backend.heard.begin(), backend.heard.end(), fanfare), 1) << won;
    m.app.audio().set_backend(nullptr);
  }
}

TEST(MatchSoundMoments, APinHomeIsGameAudioUnlessItEndsTheMatch) {
  for (bool last : {false, true}) {
    SCOPED_TRACE(last ? "the last pin home" : "a pin home");
    VersusComputer m;
    m.start();
    HeardBackend backend;
    m.app.audio().set_backend(&backend);
    for (int n = 2; n <= (last ? 4 : 3); ++n) m.place(Colour::Blue, n, rules::kFinishIndex);
    m.place(Colour::Blue, 1, 53);
    m.killer();
    m.frames(2);
    backend.heard.clear();
    m.roll(3);
    m.tap(m.pin(Colour::Blue, 1).object());
    m.wait(0.5);
    const std::string chime = last ? "over Pin_Home" : "Pin_Home";
    EXPECT_EQ(std::count(backend.heard.begin(), backend.heard.end(), chime), 1);
    m.app.audio().set_backend(nullptr);
  }
}

struct OfflineMoments : OfflineMatch {};

TEST_F(OfflineMoments, APassAndPlayMatchSoundsItsPinsHomeItsCapturesAndItsResult) {
  start(2, "Master");
  app.prefs().set_float(keys::SoundSavedValue, kVolume);
  app.journal().take("sounds");
  // Blue captures Green's pin standing on Blue's 20.
  place(Colour::Green, 1, 46);
  place(Colour::Blue, 1, 17);
  roll(3);
  tap(pin(Colour::Blue, 1).object());
  wait(0.3);
  EXPECT_EQ(asked(app, "PinKill"), 1);
  wait(1.5);
  // Three Blue pins home; the fourth walks in and wins the match.
  for (int n = 2; n <= 4; ++n) place(Colour::Blue, n, rules::kFinishIndex);
  place(Colour::Blue, 1, 53);
  frames(2);
  app.journal().take("sounds");
  ASSERT_EQ(dice().CurrentColor, "Blue");
  roll(3);
  tap(pin(Colour::Blue, 1).object());
  wait(0.5);
  const std::vector<std::string> sounds = app.journal().take("sounds");
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sound Pin_Home volume 0.5"), 1);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sound Match_Win volume 0.5"), 1);
}

TEST_F(OfflineMoments, EveryTurnOfAPassAndPlayMatchChimesAndTicksThroughItsLastSeconds) {
  start(2);
  app.prefs().set_float(keys::SoundSavedValue, kVolume);
  app.journal().take("sounds");
  wait(14.9);
  EXPECT_EQ(asked(app, "Timer_Tick"), 0) << "too early";
  wait(0.5);
  EXPECT_EQ(asked(app, "Timer_Tick"), 1);
  // A roll no pin can use passes the turn to Green, whose turn chimes as it comes round.
  roll(3);
  EXPECT_EQ(asked(app, "Turn_Start"), 0);
  wait(rules::kNoMoveCheck + rules::kTurnChangeWait + 0.1);
  ASSERT_EQ(dice().CurrentColor, "Green");
  EXPECT_EQ(asked(app, "Turn_Start"), 1);
}

}  // namespace
}  // namespace pawnrise::testing
