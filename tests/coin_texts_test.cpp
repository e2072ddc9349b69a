#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/keys.h"
#include "game/wallet.h"
#include "menu_fixture.h"
#include "rules/game_panels_manager.h"

// Every balance on screen shows the stored one on the frame after any change, wherever it was
// made: a fee, a prize, a reward, a refund written back.

namespace pawnrise::menu_test {
namespace {

struct Change {
  const char* what;
  std::function<void(App&)> apply;
  const char* shows;
};

const std::vector<Change>& changes() {
  static const std::vector<Change> list = {
      {"a fee is taken", [](App& a) { game::spend(a, 400); }, "2600"},
      {"a prize is paid", [](App& a) { game::credit(a, 800); }, "3400"},
      {"a reward is paid", [](App& a) { game::credit(a, game::kRewardedVideo); }, "4400"},
      {"a refund is written back",
       [](App& a) { a.prefs().set_float(keys::Coins, game::balance(a) + 500); }, "4900"},
  };
  return list;
}

struct Screen {
  const char* name;
  std::function<void(MenuGame&)> open;  // shows the panels whose balances are checked
  std::vector<std::string> texts;       // objects found by name, or "Panel/Text" below a panel
};

std::string shown_text(MenuGame& g, const std::string& path) {
  const auto slash = path.find('/');
  GameObject* o = slash == std::string::npos
                      ? g.app->find_any(path)
                      : g.object(path.substr(0, slash)).find_child(path.substr(slash + 1));
  if (!o) return "<missing " + path + ">";
  const Text* t = o->get<Text>();
  return t ? t->text : "<no text>";
}

TEST(CoinTexts, EveryBalanceOnScreenShowsEachChangeOnTheNextFrame) {
  const std::vector<Screen> screens = {
      {"MainMenu",
       [](MenuGame& g) { g.menu().DailyReward_Btn(); },
       {"textCoins", "TextCoinsMenu", "DailyRewardPanel/Balance"}},
      {"SpinWheel", [](MenuGame&) {}, {"textCoins"}},
      {"Computer_GP",
       [](MenuGame& g) { g.app->find_behaviour<rules::GamePanelsManager>()->OpenProfilePanel(); },
       {"CoinsTopBar", "ProfileCoins"}},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    MenuGame g;
    g.prefs().set_text(keys::StartGame, "nothing");
    g.prefs().set_int(keys::isLogin, 1);
    g.prefs().set_float(keys::Coins, 3000);
    g.screen(s.name);
    s.open(g);
    g.wait(1);
    for (const std::string& t : s.texts) EXPECT_EQ(shown_text(g, t), "3000") << t;
    for (const Change& c : changes()) {
      SCOPED_TRACE(c.what);
      c.apply(*g.app);
      g.frame();
      for (const std::string& t : s.texts) EXPECT_EQ(shown_text(g, t), c.shows) << t;
    }
  }
}

}  // namespace
}  // namespace pawnrise::menu_test
