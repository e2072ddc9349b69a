#include "desktop/window.h"

#include <SDL.h>
#include <SDL_ttf.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "desktop/desktop_notifications.h"
#include "desktop/input.h"
#include "desktop/libnotify_service.h"
#include "desktop/mixer.h"
#include "desktop/paint/picture_names.h"
#include "desktop/quiet_stderr.h"
#include "desktop/renderer.h"
#include "desktop/renderer_choice.h"
#include "desktop/window_state.h"
#include "platform/app.h"
#include "platform/data_folder.h"
#include "platform/device.h"
#include "platform/error.h"
#include "platform/system_link.h"
#include "rules/match_resume.h"

namespace pawnrise::desktop {

std::string first_screen() {
  std::vector<std::string> names = ScreenRegistry::names();
  if (std::find(names.begin(), names.end(), "Splash") != names.end()) return "Splash";
  return names.empty() ? std::string() : names.front();
}

std::string no_display_message(const std::string& reason) {
  return "pawnrise: no display to open a window on (" + reason +
         "); to play headless run `pawnrise script FILE` or `pawnrise shot --script FILE --out "
         "PNG`";
}

bool start_failure_box_wanted(std::string_view video_driver, bool opted_out) {
  // Without a window system (or on SDL's invisible drivers) a box could not be seen; a run that
  // opted out (tests, CI) must never wait for a click.
  if (opted_out || video_driver.empty()) return false;
  return video_driver != "offscreen" && video_driver != "dummy";
}

namespace {

// A failure to start: the line on standard error, and, for a player who started the game from
// the desktop's menu and would otherwise see nothing happen, the same words in a small window.
void tell_start_failure(const std::string& why, const std::string& video_driver) {
  std::fprintf(stderr, "pawnrise: %s\n", why.c_str());
  const char* no_box = SDL_getenv("PAWNRISE_NO_MESSAGE_BOX");
  const char* ci = SDL_getenv("CI");
  const bool opted_out = (no_box && *no_box) || (ci && *ci);
  if (start_failure_box_wanted(video_driver, opted_out))
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Pawnrise", why.c_str(), nullptr);
}

// The window's icon: the game's mark, painted like every other picture.
void set_icon(SDL_Window* window) {
  Picture logo = paint::paint_picture("UI/Logo", 128, 128);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(logo.rgba.data(), logo.width, logo.height, 32,
                                                      logo.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return;
  SDL_SetWindowIcon(window, s);
  SDL_FreeSurface(s);
}

// The window's first size: a phone held upright, 90% of the display's height.
// Where the window opens: where it stood last time, when that is still on a display, else a
// portrait window nine tenths of the display's height, centred.
SDL_Rect first_window_size(const std::optional<WindowState>& kept) {
  if (kept) {
    const SDL_Rect r{kept->x, kept->y, kept->w, kept->h};
    for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
      SDL_Rect bounds{}, overlap{};
      if (SDL_GetDisplayBounds(d, &bounds) == 0 && SDL_IntersectRect(&r, &bounds, &overlap) &&
          overlap.w >= 100 && overlap.h >= 100)
        return r;
    }
    return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kept->w, kept->h};
  }
  SDL_Rect usable{0, 0, 1280, 800};
  SDL_GetDisplayUsableBounds(0, &usable);
  int h = static_cast<int>(usable.h * 0.9);
  int w = static_cast<int>(h * kCanvasWidth / kCanvasHeight);
  return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(w, WindowState::kMinWidth),
          std::max(h, WindowState::kMinHeight)};
}

struct SdlSession {
  bool video = false, ttf = false;
  ~SdlSession() {
    if (ttf) TTF_Quit();
    if (video) SDL_Quit();
  }
};

}  // namespace

void bring_to_front(SDL_Window* window) {
  SDL_RestoreWindow(window);
  SDL_RaiseWindow(window);
}

int play(const std::optional<std::filesystem::path>& data_dir) {
  const auto started = std::chrono::steady_clock::now();
#ifdef __GLIBC__
  // Pictures and texts come and go with the screens. Blocks of this size and more are given
  // back to the system when freed; glibc would otherwise raise the bound to the largest block
  // freed so far, and a freed screen's textures would stay in the heap.
  mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
  SdlSession sdl;
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  int started_sdl = 0;
  {
    QuietStderr quiet;
    started_sdl = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  if (started_sdl != 0) {
    std::fprintf(stderr, "%s\n", no_display_message(SDL_GetError()).c_str());
    return 1;
  }
  sdl.video = true;
  // With no display SDL falls back to its offscreen driver, where a window would be invisible.
  // That is only what the player wants when they asked for it by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    std::fprintf(stderr, "%s\n", no_display_message("no window system is running").c_str());
    return 1;
  }
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "pawnrise: cannot start the font renderer: %s\n", TTF_GetError());
    return 1;
  }
  sdl.ttf = true;

  DataFolder::Opened opened = DataFolder::open(resolve_data_folder(data_dir));
  if (!opened.folder) {
    tell_start_failure(opened.error, driver);
    return 1;
  }
  AppConfig config;
  config.data_folder = opened.folder->path();
  config.seed = SDL_GetPerformanceCounter();
  config.keep_journal = false;
  // A store that cannot be opened or written ends the program with one line, as the scripted
  // path does, rather than an uncaught exception.
  std::unique_ptr<App> started_app;
  try {
    started_app = std::make_unique<App>(config);
  } catch (const EngineError& e) {
    tell_start_failure(e.what(), driver);
    return 1;
  }
  App& app = *started_app;
  app.device().set_link_handler([](const std::string& url) { open_with_system_handler(url); });
  app.device().set_clipboard_handler(
      [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });

  // The window is made hidden and shown once it has its renderer, so the player (and whatever
  // looks for the game's window) only ever sees the one that stays.
  const DrawingFacts facts = drawing_facts();
  Drawing drawing = choose_drawing(facts);
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl_renderer = nullptr;
  const std::filesystem::path folder = opened.folder->path();
  const std::optional<WindowState> kept = load_window_state(folder);
  for (int tries = 0; tries < 2 && !sdl_renderer; ++tries) {
    const SDL_Rect size = first_window_size(kept);
    window = SDL_CreateWindow("Pawnrise", size.x, size.y, size.w, size.h, window_flags(drawing));
    if (!window) {
      std::fprintf(stderr, "%s\n", no_display_message(SDL_GetError()).c_str());
      return 1;
    }
    sdl_renderer = create_renderer(window, drawing, facts);
    if (sdl_renderer) break;
    if (drawing == Drawing::Software) {
      std::fprintf(stderr, "pawnrise: cannot draw in the window: %s\n", SDL_GetError());
      SDL_DestroyWindow(window);
      return 1;
    }
    // The card's OpenGL could not be had, or only emulated: a window of its own for software.
    SDL_DestroyWindow(window);
    window = nullptr;
    drawing = Drawing::Software;
  }
  SDL_SetWindowMinimumSize(window, WindowState::kMinWidth, WindowState::kMinHeight);
  set_icon(window);
  SDL_ShowWindow(window);
  WindowedPlace place = [window] {
    WindowState s;
    SDL_GetWindowPosition(window, &s.x, &s.y);
    SDL_GetWindowSize(window, &s.w, &s.h);
    return WindowedPlace(s);
  }();
  auto full_screen = [window] {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  };
  auto set_full_screen = [&](bool full) {
    SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!full) {
      // Back to the windowed size and place it had, which a desktop without a window manager
      // does not restore by itself.
      const WindowState& s = place.state();
      SDL_SetWindowSize(window, s.w, s.h);
      SDL_SetWindowPosition(window, s.x, s.y);
    }
    place.set_full_screen(full);
  };
  if (kept && kept->full_screen) set_full_screen(true);
  {
    Renderer renderer(sdl_renderer);
    Mixer mixer;
    app.audio().set_backend(&mixer);
    // A frame that shows just what the last one did is neither drawn nor presented.
    bool drawn = false;
    // Another screen's first frame starts from no textures: holding the last screen's while the
    // new one's are painted would hold both at once.
    std::string drawn_screen;
    app.on_draw = [&] {
      if (app.current_screen() != drawn_screen) renderer.textures().forget_all();
      drawn = renderer.draw_if_changed(app);
      if (drawn) drawn_screen = app.current_screen();
    };

    std::string screen = first_screen();
    if (!screen.empty()) app.load_screen_now(screen);

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl_renderer, &info);
    // SDL's software renderer reports vsync, yet its present returns at once: only a
    // renderer that draws on the graphics card waits for the display.
    const bool vsync =
        (info.flags & SDL_RENDERER_PRESENTVSYNC) && !(info.flags & SDL_RENDERER_SOFTWARE);
    Pointer pointer;
    renderer.set_pointer(&pointer);
    Focus focus;
    renderer.set_focus(&focus);
    // Game controllers: every one plugged in now or later is opened as it arrives (SDL reports
    // those present at start as arrivals too) and closed when it goes.
    struct Pads {
      bool on = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
      std::vector<SDL_GameController*> open;
      ~Pads() {
        for (SDL_GameController* c : open) SDL_GameControllerClose(c);
        if (on) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
      }
    } pads;
    // The left stick counts as the D-pad once pushed past half way; it must come back nearer
    // the middle before the same way counts again.
    int stick_x = 0, stick_y = 0;
    // Where the desktop has a notification service, the game's notifications go there; the
    // in-game tray is for desktops without one.
    std::unique_ptr<NotificationService> service = connect_desktop_notifications();
    std::optional<DesktopNotifications> desktop_notifications;
    if (service) desktop_notifications.emplace(*service);
    Tray in_game_tray;
    Tray* tray = desktop_notifications ? nullptr : &in_game_tray;
    renderer.set_tray(tray);
    bool awake = false;
    bool pressed_control = false;
    bool typing = false;
    SDL_StopTextInput();
    bool running = true, first_frame = true;
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    while (running) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        int win_w = 1, win_h = 1, out_w = 1, out_h = 1;
        SDL_GetWindowSize(window, &win_w, &win_h);
        SDL_GetRendererOutputSize(sdl_renderer, &out_w, &out_h);
        // Mouse positions come in window points; on a high-density screen the output has more
        // pixels than that.
        float kx = static_cast<float>(out_w) / win_w, ky = static_cast<float>(out_h) / win_h;
        switch (e.type) {
          case SDL_QUIT:
            rules::window_closed(app);
            running = false;
            break;
          case SDL_MOUSEBUTTONDOWN:
          case SDL_MOUSEBUTTONUP:
          case SDL_MOUSEMOTION:
          case SDL_FINGERDOWN:
          case SDL_FINGERUP:
          case SDL_FINGERMOTION: {
            const bool finger =
                e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP || e.type == SDL_FINGERMOTION;
            // Touches arrive as finger events too; their mouse copies are skipped.
            if (!finger &&
                (e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which) == SDL_TOUCH_MOUSEID)
              break;
            if (!finger && e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT) break;
            float px = finger ? e.tfinger.x * out_w
                              : (e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x) * kx;
            float py = finger ? e.tfinger.y * out_h
                              : (e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y) * ky;
            const Letterbox& box = renderer.letterbox();
            if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN) {
              const float x = box.canvas_x(px), y = box.canvas_y(py);
              pressed_control = box.inside(px, py) && !overlay_covers(app, x, y, tray) &&
                                pointer.press(app, x, y);
            } else if (e.type == SDL_MOUSEMOTION || e.type == SDL_FINGERMOTION) {
              pointer.move(box.canvas_x(px), box.canvas_y(py));
              // The mouse lights what it rests on; a finger rests on nothing.
              if (!finger) hover_pixel(app, box, focus, px, py, tray);
            } else {
              // A tap is a press and release: the release lands it, unless a control took the
              // press (a slider dragged, a field to type in).
              if (!pointer.release(app) && !pressed_control) tap_pixel(app, box, px, py, tray);
              pressed_control = false;
            }
            break;
          }
          case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            wheel_pixel(
                app, renderer.letterbox(), static_cast<float>(mx) * kx, static_cast<float>(my) * ky,
                wheel_notches(e.wheel.y, e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED), tray);
            break;
          }
          case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) focus.end_hover();
            if (e.window.event == SDL_WINDOWEVENT_MOVED)
              place.moved(e.window.data1, e.window.data2, full_screen());
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
              int w = 0, h = 0;
              SDL_GetWindowSize(window, &w, &h);
              place.resized(w, h, full_screen());
            }
            // Back from the taskbar is the app coming back to the foreground on a phone.
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) app.device().come_to_foreground();
            // Minimised or hidden is the app leaving a phone's screen: a match pauses, and the
            // music fades until the window is back.
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                e.window.event == SDL_WINDOWEVENT_HIDDEN) {
              app.device().go_to_background();
              mixer.set_away(true);
            }
            if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                e.window.event == SDL_WINDOWEVENT_SHOWN)
              mixer.set_away(false);
            // What the window showed may be gone: the next frame is drawn whole again.
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_RESTORED)
              renderer.invalidate();
            break;
          case SDL_RENDER_TARGETS_RESET:
          case SDL_RENDER_DEVICE_RESET:
            // The graphics driver dropped what the renderer drew into its own textures.
            renderer.forget_kept();
            break;
          case SDL_TEXTINPUT:
            pointer.type(e.text.text);
            break;
          case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
              pads.open.push_back(c);
            break;
          case SDL_CONTROLLERDEVICEREMOVED:
            if (SDL_GameController* c = SDL_GameControllerFromInstanceID(e.cdevice.which)) {
              pads.open.erase(std::remove(pads.open.begin(), pads.open.end(), c), pads.open.end());
              SDL_GameControllerClose(c);
            }
            break;
          case SDL_CONTROLLERBUTTONDOWN: {
            std::optional<keys::PadButton> b;
            switch (e.cbutton.button) {
              case SDL_CONTROLLER_BUTTON_DPAD_UP:
                b = keys::PadButton::Up;
                break;
              case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                b = keys::PadButton::Down;
                break;
              case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                b = keys::PadButton::Left;
                break;
              case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                b = keys::PadButton::Right;
                break;
              case SDL_CONTROLLER_BUTTON_A:
                b = keys::PadButton::A;
                break;
              case SDL_CONTROLLER_BUTTON_B:
                b = keys::PadButton::B;
                break;
              case SDL_CONTROLLER_BUTTON_START:
                b = keys::PadButton::Start;
                break;
              case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
                b = keys::PadButton::LeftShoulder;
                break;
              case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
                b = keys::PadButton::RightShoulder;
                break;
              default:
                break;
            }
            if (b) keys::press_pad(app, pointer, focus, *b);
            break;
          }
          case SDL_CONTROLLERAXISMOTION: {
            const bool horizontal = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
            if (!horizontal && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) break;
            int& held = horizontal ? stick_x : stick_y;
            const int way = e.caxis.value > 16384 ? 1 : e.caxis.value < -16384 ? -1 : 0;
            if (std::abs(e.caxis.value) < 8192) held = 0;
            if (way == 0 || way == held) break;
            held = way;
            // SDL's stick points down for a positive y.
            keys::press_pad(app, pointer, focus,
                            horizontal ? (way > 0 ? keys::PadButton::Right : keys::PadButton::Left)
                                       : (way > 0 ? keys::PadButton::Down : keys::PadButton::Up));
            break;
          }
          case SDL_KEYDOWN: {
            SDL_Keycode k = e.key.keysym.sym;
            const bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
            std::optional<keys::Key> key;
            switch (k) {
              case SDLK_TAB:
                key = shift ? keys::Key::ShiftTab : keys::Key::Tab;
                break;
              case SDLK_UP:
                key = keys::Key::Up;
                break;
              case SDLK_DOWN:
                key = keys::Key::Down;
                break;
              case SDLK_LEFT:
                key = keys::Key::Left;
                break;
              case SDLK_RIGHT:
                key = keys::Key::Right;
                break;
              case SDLK_RETURN:
              case SDLK_KP_ENTER:
                key = keys::Key::Enter;
                break;
              case SDLK_ESCAPE:
              case SDLK_AC_BACK:
                key = keys::Key::Escape;
                break;
              default:
                break;
            }
            if (pointer.editing()) {
              // While a field is typed into, keys edit it; Enter or Escape finish.
              if (k == SDLK_BACKSPACE) pointer.erase();
              if (k == SDLK_HOME || k == SDLK_END) pointer.drop_selection();
              if (key) keys::press_key(app, pointer, focus, *key);
            } else if (key) {
              keys::press_key(app, pointer, focus, *key);
            } else if (k == SDLK_BACKSPACE) {
              app.press_back();
            } else if (k == SDLK_F11) {
              set_full_screen(!full_screen());
            } else if (k == SDLK_SPACE && !e.key.repeat) {
              keys::press_key(app, pointer, focus, keys::Key::Space);
            } else if (k >= SDLK_1 && k <= SDLK_4 && !e.key.repeat) {
              tap_pin(app, static_cast<int>(k - SDLK_1) + 1);
            }
            break;
          }
          default:
            break;
        }
      }
      // The system's text input (and an on-screen keyboard, where there is one) follows the
      // field being typed into.
      if (typing != (pointer.editing() != nullptr)) {
        typing = !typing;
        if (typing) {
          SDL_StartTextInput();
        } else {
          SDL_StopTextInput();
        }
      }
      if (desktop_notifications) {
        // Activating one brings the game up, as tapping it in a phone's tray opens the app.
        desktop_notifications->update(app.device(), [window] { bring_to_front(window); });
      } else {
        in_game_tray.update(app.device(), app.time().real);
      }
      if (awake != app.device().screen_awake()) {
        // The game asks to keep the screen on during matches; the desktop's screensaver obeys.
        awake = !awake;
        if (awake) {
          SDL_DisableScreenSaver();
        } else {
          SDL_EnableScreenSaver();
        }
      }
      if (app.device().quit_requested()) running = false;
      Uint64 now = SDL_GetPerformanceCounter();
      // The clock gets the real time that passed; the platform caps a long stall (a dragged
      // window) so the game does not leap.
      app.frame(static_cast<double>(now - last) / freq);
      mixer.update(static_cast<double>(now - last) / freq);
      last = now;
      if (drawn) SDL_RenderPresent(sdl_renderer);
      if (drawn && first_frame) {
        first_frame = false;
        mixer.start_making();
        if (SDL_getenv("PAWNRISE_STARTUP_TIME"))
          std::fprintf(
              stderr, "pawnrise: first frame shown after %.1f ms\n",
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                  .count());
      }
      if (!vsync || !drawn) {
        // Without vsync, or with nothing presented to wait on, the loop would spin a core;
        // about 60 frames a second is what a phone shows.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
        if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
      }
    }
    app.audio().set_backend(nullptr);
    app.on_draw = nullptr;
  }
  SDL_DestroyRenderer(sdl_renderer);
  SDL_DestroyWindow(window);
  save_window_state(folder, place.state());
  return 0;
}

}  // namespace pawnrise::desktop
