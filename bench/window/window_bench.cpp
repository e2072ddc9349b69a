// Measurements that need a real window (run under a display server, e.g. Xvfb):
//
//   pawnrise_window_bench bare [--draw] [--seconds S] [--renderer R]
//       The floor for an idle window: a bare SDL window whose loop polls events and sleeps to
//       about 60 frames a second, as the game's loop does; with --draw it also clears, copies one
//       board-sized picture and presents every frame. Runs until closed or for S seconds.
//   pawnrise_window_bench fps --screen menu|match [--seconds S] [--renderer R]
//       Frames a second the game draws and presents in the window with that renderer, every frame
//       drawn whole and nothing paced, against the bare frame (clear, one opaque board-sized
//       copy, present) on the same renderer in the same window, alternating each second.
//   pawnrise_window_bench start [--runs N]
//       The game's start, from starting its process to its first frame on screen, against the
//       same for pawnrise_bare_window (SDL alone, one filled window surface), alternating, N of
//       each after one of each to warm up; medians, and `start_over_bare_window`.
//   pawnrise_window_bench memory [--runs N] [--play S]
//       The game's peak resident memory (VmHWM) in a match against pawnrise_bare_window's, N of
//       each, alternating: the game is started on a returning player's data folder, led from
//       the splash through the menu into a pass-and-play match of four colours by keys (xdotool,
//       as a player at the keyboard), and the match is played by keys for S seconds (default 20);
//       a run that does not reach a match, or whose match does not move on, fails.
//       Medians, and `rss_over_bare_window`.
//
// start and memory run their own Xvfb on a display number it picks, and end it; the game is
// `pawnrise` beside this program (or --game PATH), the floor `pawnrise_bare_window` (--bare).
// Both get the same environment: no session bus, the dummy sound driver (the game opens its
// sound as on a computer with a sound card, without needing a sound server).
//
// R is software (presented as the game presents it), software-via-opengl (SDL's default way of
// presenting a software renderer's frames) or opengl. The idle CPU of a process is read from
// outside (bench/window_cpu.sh).

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../bench_scenes.h"
#include "desktop/input.h"
#include "desktop/renderer.h"
#include "game/keys.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "rules/offline_match.h"
#include "rules/player_selection.h"

namespace {

using namespace pawnrise;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 540, kHeight = 960;

struct Options {
  std::string mode, screen = "menu", renderer = "software", game, bare;
  bool draw = false;
  double seconds = 0, play = 20;
  int runs = 5;
};

SDL_Renderer* make_renderer(SDL_Window* w, const std::string& which) {
  // Asked for by name, so the game's own choice (software where OpenGL would be emulated) is
  // what is being measured, not what decides. "software" presents as the game does, through
  // the window system's image upload; "software-via-opengl" through SDL's default, a texture of
  // an OpenGL renderer.
  const bool software = which != "opengl";
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, software ? "software" : "opengl");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, which == "software" ? "0" : "1");
  // Without vsync, so the frame rate is what drawing allows, not the display's.
  return SDL_CreateRenderer(w, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
}

bool closed() {
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (e.type == SDL_QUIT) return true;
  return false;
}

int bare(SDL_Renderer* r, const Options& o) {
  bench::BareFrame frame(r, kWidth, kHeight);
  const auto start = Clock::now();
  while (!closed()) {
    const auto t0 = Clock::now();
    if (o.seconds > 0 && std::chrono::duration<double>(t0 - start).count() > o.seconds) break;
    if (o.draw) frame.draw();
    const double spent = std::chrono::duration<double>(Clock::now() - t0).count();
    if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
  }
  return 0;
}

void load(App& app, const std::string& screen) {
  if (screen == "match") {
    bench::seat_four_colours(app);
  } else {
    app.prefs().set_int(keys::UserAgreement, 1);
    app.prefs().set_int(keys::isLogin, 1);
    app.prefs().set_int(keys::StartGame, 1);
    app.prefs().set_text(keys::UserName, "Maya");
    app.load_screen_now("MainMenu");
  }
}

int fps(SDL_Renderer* r, const Options& o) {
  if (TTF_Init() != 0) return 1;
  int code = 0;
  {
    App app;
    desktop::Renderer renderer(r);
    app.on_draw = [&] { renderer.draw(app); };
    bench::BareFrame bare(r, kWidth, kHeight);
    load(app, o.screen);
    app.run_for(2, 60);
    const double seconds = o.seconds > 0 ? o.seconds : 10;
    double game_s = 0, bare_s = 0;
    long game_frames = 0, bare_frames = 0;
    const auto start = Clock::now();
    // A second of game frames, then a second of bare ones, so both see the same machine.
    for (int second = 0; std::chrono::duration<double>(Clock::now() - start).count() < seconds;
         ++second) {
      const bool game = second % 2 == 0;
      const auto t0 = Clock::now();
      while (std::chrono::duration<double>(Clock::now() - t0).count() < 1) {
        if (closed()) break;
        if (game) {
          // The match plays itself on: rolls and moves as fast as the game takes them.
          if (!desktop::tap_die(app))
            for (int n = 1; n <= 4 && !desktop::tap_pin(app, n); ++n) {
            }
          // The bare frame drew over the output: each game frame is drawn whole, as said.
          renderer.invalidate();
          app.frame(1.0 / 60);
          SDL_RenderPresent(r);
          ++game_frames;
          if (rules::Dice2D_Rotation::GameWin) load(app, o.screen);
        } else {
          bare.draw();
          ++bare_frames;
        }
      }
      (game ? game_s : bare_s) += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    app.on_draw = nullptr;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    const double game_fps = game_frames / std::max(game_s, 1e-9);
    const double bare_fps = bare_frames / std::max(bare_s, 1e-9);
    std::printf("renderer=%s screen=%s game_fps=%.1f bare_fps=%.1f bare_over_game=%.2f\n",
                info.name ? info.name : "?", o.screen.c_str(), game_fps, bare_fps,
                bare_fps / std::max(game_fps, 1e-9));
  }
  TTF_Quit();
  return code;
}

// --- Starting programs under a private display (start, memory)

namespace fs = std::filesystem;

double ms_since(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// This process's environment with `set` put in (or, for an empty value, taken out).
std::vector<std::string> environment(const std::vector<std::pair<std::string, std::string>>& set) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    if (std::none_of(set.begin(), set.end(), [&](const auto& kv) { return kv.first == name; }))
      env.push_back(entry);
  }
  for (const auto& [name, value] : set)
    if (!value.empty()) env.push_back(name + "=" + value);
  return env;
}

std::vector<char*> c_strings(std::vector<std::string>& v) {
  std::vector<char*> out;
  for (std::string& s : v) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// A started program. Its standard error is a pipe this process reads when `read_stderr`,
// else it goes nowhere, like its standard output.
struct Child {
  pid_t pid = -1;
  int err = -1;  // the read end of its standard error
  Child() = default;
  Child(Child&& o) noexcept : pid(std::exchange(o.pid, -1)), err(std::exchange(o.err, -1)) {}
  Child& operator=(Child&& o) noexcept {
    if (this != &o) {
      end();
      pid = std::exchange(o.pid, -1);
      err = std::exchange(o.err, -1);
    }
    return *this;
  }
  // Waits for it to end by itself; true when it exited with 0.
  bool finished() {
    int status = 0;
    const bool ok =
        ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    pid = -1;
    return ok;
  }
  // Waits up to `seconds` for a line of its standard error holding `what`.
  bool wait_for_line(const std::string& what, double seconds) {
    std::string got;
    const auto t0 = Clock::now();
    char buf[4096];
    while (ms_since(t0) < seconds * 1000) {
      pollfd p{err, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      const ssize_t n = ::read(err, buf, sizeof buf);
      if (n <= 0) return false;
      got.append(buf, static_cast<std::size_t>(n));
      if (got.find(what) != std::string::npos) return true;
    }
    return false;
  }
  // SIGTERM (the window system closing it), then up to ten seconds for it to end.
  void end() {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    if (err >= 0) {
      // Read on until it closes its end, so a last message cannot block it.
      char buf[4096];
      const auto t0 = Clock::now();
      while (ms_since(t0) < 10000) {
        pollfd p{err, POLLIN, 0};
        if (::poll(&p, 1, 100) > 0 && ::read(err, buf, sizeof buf) <= 0) break;
      }
      ::close(err);
      err = -1;
    }
    int status = 0;
    for (int i = 0; i < 100 && ::waitpid(pid, &status, WNOHANG) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (::waitpid(pid, &status, WNOHANG) == 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
    }
    pid = -1;
  }
  ~Child() { end(); }
};

// Starts `args` (found on PATH when it has no slash) with `env`; standard input and output go
// nowhere, standard error to a pipe when `read_stderr`; `keep_fd`, when given, becomes the
// child's `keep_as`.
std::optional<Child> start(std::vector<std::string> args, std::vector<std::string> env,
                           bool read_stderr, int keep_fd = -1, int keep_as = -1) {
  int pipe_fds[2] = {-1, -1};
  if (read_stderr && ::pipe2(pipe_fds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  if (read_stderr) {
    posix_spawn_file_actions_adddup2(&fa, pipe_fds[1], 2);
  } else {
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  }
  if (keep_fd >= 0) posix_spawn_file_actions_adddup2(&fa, keep_fd, keep_as);
  std::vector<char*> argv = c_strings(args), envp = c_strings(env);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  if (read_stderr) ::close(pipe_fds[1]);
  if (failed != 0) {
    if (read_stderr) ::close(pipe_fds[0]);
    std::fprintf(stderr, "pawnrise_window_bench: cannot start %s: %s\n", args[0].c_str(),
                 std::strerror(failed));
    return std::nullopt;
  }
  Child c;
  c.pid = pid;
  c.err = read_stderr ? pipe_fds[0] : -1;
  return c;
}

// A private Xvfb (1280 x 1024, as the window tests use), on a display number it picks; ended
// with this object.
struct PrivateDisplay {
  Child server;
  std::string display;
  bool open() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    std::optional<Child> c = start(
        {"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"},
        environment({}), false, fds[1], 3);
    ::close(fds[1]);
    if (!c) {
      ::close(fds[0]);
      return false;
    }
    server = std::move(*c);
    std::string got;
    const auto t0 = Clock::now();
    char buf[64];
    while (got.find('\n') == std::string::npos && ms_since(t0) < 10000) {
      pollfd p{fds[0], POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      const ssize_t n = ::read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      got.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    if (got.find('\n') == std::string::npos) return false;
    display = ":" + got.substr(0, got.find('\n'));
    return true;
  }
};

// What the game and the floor are started with.
std::vector<std::string> child_environment(const std::string& display) {
  return environment({{"DISPLAY", display},
                      {"WAYLAND_DISPLAY", ""},
                      {"SDL_VIDEODRIVER", ""},
                      {"SDL_AUDIODRIVER", "dummy"},
                      {"DBUS_SESSION_BUS_ADDRESS", ""},
                      {"PAWNRISE_STARTUP_TIME", "1"},
                      {"PAWNRISE_NO_MESSAGE_BOX", "1"}});
}

fs::path beside_this_program(const std::string& name) {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path(name) : self.parent_path() / name;
}

// A returning player's data folder, made by the game's own scripted session: the agreement
// accepted, logged in, a name, so the splash ends on its welcome panel.
bool returning_player(const std::string& game, const fs::path& folder,
                      const std::vector<std::string>& env) {
  fs::create_directories(folder);
  const fs::path script = folder.parent_path() / "returning_player.txt";
  std::ofstream(script) << "pref set UserAgreement int 1\npref set isLogin int 1\n"
                           "pref set UserName text Maya\n";
  std::optional<Child> c =
      start({game, "--data-dir", folder.string(), "script", script.string()}, env, false);
  return c && c->finished();
}

struct Programs {
  std::string game, bare;
  fs::path work;
  PrivateDisplay x;
  std::vector<std::string> env;
  bool ready(const Options& o) {
    game = o.game.empty() ? beside_this_program("pawnrise").string() : o.game;
    bare = o.bare.empty() ? beside_this_program("pawnrise_bare_window").string() : o.bare;
    char tmpl[] = "/tmp/pawnrise-window-bench-XXXXXX";
    if (!::mkdtemp(tmpl)) return false;
    work = tmpl;
    if (!x.open()) {
      std::fprintf(stderr, "pawnrise_window_bench: Xvfb did not start (is it installed?)\n");
      return false;
    }
    env = child_environment(x.display);
    return true;
  }
  ~Programs() {
    std::error_code ec;
    if (!work.empty()) fs::remove_all(work, ec);
  }
};

// Milliseconds from starting `args` to its first frame on screen; nothing when it does not
// show one within 30 s.
std::optional<double> time_to_first_frame(const std::vector<std::string>& args,
                                          const std::vector<std::string>& env) {
  const auto t0 = Clock::now();
  std::optional<Child> c = start(args, env, true);
  if (!c) return std::nullopt;
  if (!c->wait_for_line("first frame shown", 30)) return std::nullopt;
  const double ms = ms_since(t0);
  c->end();
  return ms;
}

int start_figures(const Options& o) {
  Programs p;
  if (!p.ready(o)) return 1;
  const fs::path data = p.work / "data";
  if (!returning_player(p.game, data, p.env)) return 1;
  const std::vector<std::string> game = {p.game, "--data-dir", data.string()}, bare = {p.bare};
  std::vector<double> game_ms, bare_ms;
  // One of each first: the files are read from disk once, and the game's first start makes its
  // store; then the two in turn.
  for (int run = -1; run < o.runs; ++run) {
    std::optional<double> g = time_to_first_frame(game, p.env);
    std::optional<double> b = time_to_first_frame(bare, p.env);
    if (!g || !b) {
      std::fprintf(stderr, "pawnrise_window_bench: %s showed no first frame within 30 s\n",
                   g ? "pawnrise_bare_window" : "the game");
      return 1;
    }
    if (run < 0) continue;
    game_ms.push_back(*g);
    bare_ms.push_back(*b);
    std::printf("run %d: game %.1f ms, bare window %.1f ms\n", run + 1, *g, *b);
  }
  const double g = median(game_ms), b = median(bare_ms);
  std::printf("game_start_ms=%.1f bare_start_ms=%.1f start_over_bare_window=%.2f\n", g, b,
              g / std::max(b, 1e-9));
  return 0;
}

// The peak resident memory of a process so far, in kB (VmHWM).
long peak_kb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// The kept match the game writes at every stable point of a running match (empty when none).
std::string kept_match(const fs::path& data) {
  sqlite3* db = nullptr;
  std::string value;
  if (sqlite3_open_v2((data / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
      SQLITE_OK) {
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'MatchSnapshot'", -1, &st,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      if (const unsigned char* t = sqlite3_column_text(st, 0))
        value = reinterpret_cast<const char*>(t);
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return value;
}

bool keys(const std::vector<std::string>& env, std::vector<std::string> names) {
  std::vector<std::string> args = {"xdotool", "key", "--delay", "150"};
  args.insert(args.end(), names.begin(), names.end());
  std::optional<Child> c = start(args, env, false);
  return c && c->finished();
}

void pause_s(double s) {
  std::this_thread::sleep_for(std::chrono::duration<double>(s));
}

std::vector<std::string> tabs(int n) {
  return std::vector<std::string>(static_cast<std::size_t>(n), "Tab");
}

// The game's peak memory in kB after a match played for `play` seconds; nothing (with the
// reason said) when it does not get there.
std::optional<long> game_peak_in_match(const Programs& p, const fs::path& data, double play) {
  if (!returning_player(p.game, data, p.env)) return std::nullopt;
  std::optional<Child> c = start({p.game, "--data-dir", data.string()}, p.env, false);
  if (!c) return std::nullopt;
  // The keys go to the window under the pointer (no window manager gives focus): the middle of
  // the display, where the game's window opens.
  std::optional<Child> pointer = start({"xdotool", "mousemove", "640", "512"}, p.env, false);
  if (!pointer || !pointer->finished()) {
    std::fprintf(stderr, "pawnrise_window_bench: xdotool failed (is it installed?)\n");
    return std::nullopt;
  }
  // The steps a player takes at the keyboard, each once the screen before it has settled: the
  // splash's welcome panel (after its loading), the menu's Play, Offline, four players, Play,
  // and the rule panel's Play.
  const struct {
    double after;
    int tabs;
  } steps[] = {{10.5, 1}, {5, 5}, {2, 5}, {2, 4}, {2, 2}, {4, 4}};
  for (const auto& s : steps) {
    pause_s(s.after);
    std::vector<std::string> k = tabs(s.tabs);
    k.push_back("Return");
    if (!keys(p.env, k)) {
      std::fprintf(stderr, "pawnrise_window_bench: xdotool failed (is it installed?)\n");
      return std::nullopt;
    }
  }
  pause_s(3);
  const std::string at_start = kept_match(data);
  if (at_start.empty()) {
    std::fprintf(stderr, "pawnrise_window_bench: the game did not reach a match\n");
    return std::nullopt;
  }
  // The die rolled and a pin moved, over and over: each colour's turn played from the keyboard.
  for (const auto t0 = Clock::now(); ms_since(t0) < play * 1000;) {
    keys(p.env, {"space"});
    pause_s(0.3);
    keys(p.env, {"1", "2", "3", "4"});
  }
  const std::string at_end = kept_match(data);
  const long kb = peak_kb(c->pid);
  c->end();
  if (at_end.empty() || at_end == at_start) {
    std::fprintf(stderr, "pawnrise_window_bench: the match did not move on\n");
    return std::nullopt;
  }
  return kb;
}

int memory_figures(const Options& o) {
  Programs p;
  if (!p.ready(o)) return 1;
  std::vector<double> game_mb, bare_mb;
  for (int run = 0; run < o.runs; ++run) {
    std::optional<long> g = game_peak_in_match(p, p.work / ("data" + std::to_string(run)), o.play);
    if (!g) return 1;
    std::optional<Child> b = start({p.bare}, p.env, true);
    if (!b || !b->wait_for_line("first frame shown", 30)) {
      std::fprintf(stderr, "pawnrise_window_bench: pawnrise_bare_window showed no frame\n");
      return 1;
    }
    pause_s(3);
    const long bare_kb = peak_kb(b->pid);
    b->end();
    game_mb.push_back(*g / 1024.0);
    bare_mb.push_back(bare_kb / 1024.0);
    std::printf("run %d: game %.1f MB, bare window %.1f MB\n", run + 1, game_mb.back(),
                bare_mb.back());
  }
  const double g = median(game_mb), b = median(bare_mb);
  std::printf("game_peak_mb=%.1f bare_peak_mb=%.1f rss_over_bare_window=%.2f\n", g, b,
              g / std::max(b, 1e-9));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool more = i + 1 < argc;
    if (a == "--draw") {
      o.draw = true;
    } else if (a == "--seconds" && more) {
      o.seconds = std::atof(argv[++i]);
    } else if (a == "--screen" && more) {
      o.screen = argv[++i];
    } else if (a == "--renderer" && more) {
      o.renderer = argv[++i];
    } else if (a == "--runs" && more) {
      o.runs = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--play" && more) {
      o.play = std::atof(argv[++i]);
    } else if (a == "--game" && more) {
      o.game = argv[++i];
    } else if (a == "--bare" && more) {
      o.bare = argv[++i];
    } else if (o.mode.empty() && (a == "bare" || a == "fps" || a == "start" || a == "memory")) {
      o.mode = a;
    } else {
      o.mode.clear();
      break;
    }
  }
  if (o.mode.empty() || (o.screen != "menu" && o.screen != "match") ||
      (o.renderer != "software" && o.renderer != "software-via-opengl" && o.renderer != "opengl")) {
    std::fprintf(stderr,
                 "usage: pawnrise_window_bench bare [--draw] [--seconds S] [--renderer R]\n"
                 "       pawnrise_window_bench fps --screen menu|match [--seconds S] "
                 "[--renderer R]\n"
                 "       pawnrise_window_bench start [--runs N] [--game PATH] [--bare PATH]\n"
                 "       pawnrise_window_bench memory [--runs N] [--play S] [--game PATH] "
                 "[--bare PATH]\n"
                 "R is software (the default), software-via-opengl or opengl\n");
    return 2;
  }
  // These start the programs they measure, each under a display of their own.
  if (o.mode == "start") return start_figures(o);
  if (o.mode == "memory") return memory_figures(o);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "pawnrise_window_bench: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* w = SDL_CreateWindow("Pawnrise bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   kWidth, kHeight, SDL_WINDOW_SHOWN);
  SDL_Renderer* r = w ? make_renderer(w, o.renderer) : nullptr;
  if (!r) {
    std::fprintf(stderr, "pawnrise_window_bench: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  const int code = o.mode == "bare" ? bare(r, o) : fps(r, o);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return code;
}
