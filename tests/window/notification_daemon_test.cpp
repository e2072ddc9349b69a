// The desktop's notification path against a real notification daemon: run by
// tests/window/notifications.sh, which starts a private X server, a window manager, a private
// D-Bus session and dunst on it, and ends them after.

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "desktop/desktop_notifications.h"
#include "desktop/libnotify_service.h"
#include "desktop/window.h"
#include "platform/app.h"
#include "platform/device.h"
#include "script/session.h"

namespace pawnrise {
namespace {

using Clock = std::chrono::steady_clock;

// What a shell command prints, its last line trimmed.
std::string output_of(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

int displayed_by_daemon() {
  const std::string n = output_of("dunstctl count displayed");
  return n.empty() ? -1 : std::atoi(n.c_str());
}

std::string file_text(const char* path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// An 8-player quarter-final won in a scheduled mode: its readiness notification comes due 10 s
// later (as tests/scripts/tournament_scheduled_win_notifies.pws plays it).
constexpr const char* kWonQuarterFinal = R"(seed 3
pref set NumberOfPlayers_InTournament text NumberOfPlayers_8
pref set TournamentMode text Weekly30Days
pref set Tournament_WhichCity text ParisMode
pref set Tournament_8Players int 0
screen Tournament_GP
wait 0.1
set Tournament_Ludo_Dice.BluePin_1.PinFinalValue 56
set Tournament_Ludo_Dice.BluePin_2.PinFinalValue 56
set Tournament_Ludo_Dice.BluePin_3.PinFinalValue 56
set Tournament_Ludo_Dice.BluePin_4.PinFinalValue 56
call Tournament_Ludo_Dice.Check_For_Winning
wait 10.1
expect displayed == 1
)";

TEST(NotificationDaemon, AReadinessNotificationIsShownAndItsActionRaisesTheWindowOnTheBracket) {
  const char* shown_log = std::getenv("PAWNRISE_DAEMON_SHOWN");
  ASSERT_TRUE(shown_log && std::getenv("DBUS_SESSION_BUS_ADDRESS") && std::getenv("DISPLAY"))
      << "run through tests/window/notifications.sh, which starts the daemon";
  ASSERT_EQ(displayed_by_daemon(), 0) << "dunst does not answer on the private bus";

  // The game's window, down in the taskbar while the player waits for the next match.
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("Pawnrise", 0, 0, 270, 480, SDL_WINDOW_SHOWN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  auto pump_until = [&](auto done) {
    for (auto end = Clock::now() + std::chrono::seconds(5); Clock::now() < end;) {
      SDL_PumpEvents();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  };
  ASSERT_TRUE(pump_until([&] { return SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN; }));
  SDL_MinimizeWindow(window);
  ASSERT_TRUE(pump_until([&] { return SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED; }))
      << "the window manager did not take the window down";

  ScriptSession session({});
  std::istringstream script(kWonQuarterFinal);
  std::ostringstream said;
  ASSERT_EQ(session.run(script, said, "won quarter-final", false), ScriptSession::kOk)
      << said.str();
  App& app = session.app();

  std::unique_ptr<desktop::NotificationService> service = desktop::connect_desktop_notifications();
  ASSERT_NE(service, nullptr) << "no notification service with actions on the bus";
  int raised = 0;
  {
    desktop::DesktopNotifications notifications(*service);
    // One frame of the window's loop, as far as notifications go.
    auto frame = [&] {
      notifications.update(app.device(), [&] {
        ++raised;
        desktop::bring_to_front(window);
      });
      app.frame(1.0 / 60);
      SDL_PumpEvents();
    };
    frame();
    auto frames_until = [&](auto done) {
      for (auto end = Clock::now() + std::chrono::seconds(5); Clock::now() < end;) {
        frame();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
      }
      return false;
    };
    ASSERT_TRUE(frames_until([] { return displayed_by_daemon() == 1; }))
        << "the daemon shows " << displayed_by_daemon();
    // The daemon's rule for the game's notifications writes down what it showed.
    ASSERT_TRUE(frames_until([&] { return !file_text(shown_log).empty(); }));
    const std::string shown = file_text(shown_log);
    EXPECT_NE(shown.find("Pawnrise|Weekly 30 days tournament is ready"), std::string::npos)
        << shown;
    EXPECT_EQ(app.current_screen(), "Tournament_GP");
    EXPECT_EQ(raised, 0);

    // Its action, as a click on it does.
    ASSERT_EQ(std::system("dunstctl action 0"), 0);
    ASSERT_TRUE(frames_until([&] { return app.current_screen() == "Tournament_Menu"; }))
        << "still on " << app.current_screen();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(app.device().displayed().empty());
    EXPECT_TRUE(frames_until([] { return displayed_by_daemon() == 0; }));
    EXPECT_TRUE(pump_until([&] {
      const Uint32 f = SDL_GetWindowFlags(window);
      return (f & SDL_WINDOW_SHOWN) && !(f & SDL_WINDOW_MINIMIZED);
    })) << "the window stayed down";
  }
  service.reset();
  SDL_DestroyWindow(window);
  SDL_Quit();
}

}  // namespace
}  // namespace pawnrise
