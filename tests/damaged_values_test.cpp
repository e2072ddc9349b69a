// Every value read from the store may be damaged (an old version, a hand-edited file, a disk
// fault): the game reads such a value as its first value and goes on, and never spends, shows
// or plays something it cannot stand for.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/keys.h"
#include "game/volume.h"
#include "game/wallet.h"
#include "menu_fixture.h"
#include "offline_fixture.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "platform/ui.h"

namespace pawnrise::testing {
namespace {

// Ordered comparisons with NaN are false, so a check written as v < 0 || v > 1 would let it
// through.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Stored {
  const char* story;
  std::optional<float> value;  // none: the key is absent
  float reads;
};

// Out of range reads as the nearest end (a negative volume must never play at full volume);
// what is no number at all reads as the first value.
const std::vector<Stored> kVolumes = {
    {"absent", std::nullopt, 1},
    {"a half", 0.5f, 0.5f},
    {"silent", 0, 0},
    {"not a number", kNaN, 1},
    {"infinite", kInf, 1},
    {"below silent", -0.5f, 0},
    {"minus one", -1, 0},
    {"above full", 1.5f, 1},
    {"minus infinity", -kInf, 0},
    {"minus zero", -0.0f, 0},
    {"the smallest below", -1e-40f, 0},
};

void store(PrefStore& prefs, std::string_view key, std::optional<float> v) {
  if (v) prefs.set_float(key, *v);
}

TEST(DamagedValues, AVolumeOutsideSilentToFullReadsAsTheNearestEndAndNoNumberAsFull) {
  for (const Stored& s : kVolumes) {
    App app;
    store(app.prefs(), keys::SoundSavedValue, s.value);
    EXPECT_EQ(game::saved_volume(app, keys::SoundSavedValue), s.reads) << s.story;
  }
}

TEST(DamagedValues, MatchAndMenuSoundsPlayAtTheSameVolumeWhateverIsStored) {
  for (const Stored& s : kVolumes) {
    menu_test::MenuGame g;
    store(g.prefs(), keys::SoundSavedValue, s.value);
    store(g.prefs(), keys::MusicSavedValue, s.value);
    g.prefs().set_text(keys::StartGame, "nothing");
    g.prefs().set_int(keys::isLogin, 1);
    g.screen("MainMenu");
    g.tap("Settings_Btn");
    const std::string heard = "volume " + format_float(s.reads);
    for (const char* slider : {"Music_Slider", "Sound_Slider"})
      EXPECT_EQ(g.object(slider).need<Slider>().value, s.reads) << s.story << " " << slider;
    // Only the last sound is compared, so anything played while the screen opened doesn't matter.
    const std::vector<std::string> menu = g.journal().take("sounds");
    ASSERT_FALSE(menu.empty()) << s.story;
    EXPECT_EQ(menu.back(), "sound clicksound " + heard) << s.story;

    // The match's die on the same store.
    store(g.prefs(), keys::SoundSavedValue, s.value);
    // These static members outlive a row, so all four are set before the match screen opens, for
    // Blue against Green.
    rules::PlayerSelection::BluePlayerEnable = rules::PlayerSelection::GreenPlayerEnable = true;
    rules::PlayerSelection::RedPlayerEnable = rules::PlayerSelection::YellowPlayerEnable = false;
    g.screen("OffLine_GP");
    g.app->tap(*g.app->find_behaviour<rules::Dice2D_Rotation>()->DicePosition);
    g.frame();
    const std::vector<std::string> match = g.journal().take("sounds");
    ASSERT_FALSE(match.empty()) << s.story;
    EXPECT_EQ(match.back(), "sound DiceRoll " + heard) << s.story;
  }
}

TEST(DamagedValues, ASliderNeverTakesAPositionThatIsNotANumber) {
  App app;
  GameObject& o = app.create_root("Slider");
  Slider& s = o.add<Slider>();
  // Starting at 0.5 shows that NaN sends the slider to its minimum and isn't merely ignored. A
  // clamp built on comparisons would hand NaN back unchanged.
  s.set_value(0.5f);
  s.set_value(kNaN);
  EXPECT_EQ(s.value, s.min_value);
  s.set_value_without_notify(kNaN);
  EXPECT_EQ(s.value, s.min_value);
}

TEST(DamagedValues, ABalanceThatIsNotFiniteOrIsNegativeHoldsNoCoinsAndSpendsNothing) {
  struct Case {
    const char* story;
    float stored;
    float reads;
  };
  // For 700, the spend leaves 500 and the credit makes 900. A damaged balance counts as 0, so the
  // spend is refused and the credit makes 400; a stored -300 must not end up as 100.
  for (const Case& c : std::vector<Case>{{"not a number", kNaN, 0},
                                         {"infinite", kInf, 0},
                                         {"minus infinity", -kInf, 0},
                                         {"negative", -300, 0},
                                         {"whole", 700, 700}}) {
    App app;
    app.prefs().set_float(keys::Coins, c.stored);
    EXPECT_EQ(game::balance(app), c.reads) << c.story;
    EXPECT_EQ(game::spend(app, 200), c.reads >= 200) << c.story;
    EXPECT_EQ(game::can_afford(app, 0), true) << c.story << ": a free thing is always affordable";
    game::credit(app, 400);
    // Read straight from the store, since balance() would turn a damaged number into 0 and hide
    // it. NaN + 400 is still NaN, so credit has to add to the cleaned balance.
    const float after = app.prefs().get_float(keys::Coins);
    EXPECT_TRUE(std::isfinite(after) && after >= 0) << c.story;
    EXPECT_EQ(after, c.reads >= 200 ? c.reads - 200 + 400 : 400) << c.story;
  }
}

}  // namespace
}  // namespace pawnrise::testing
