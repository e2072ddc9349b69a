// Asks a window whether its program still answers, as a window manager does: an _NET_WM_PING
// sent to the window comes back on the root window once the program's event loop has read it.
//
//   pawnrise_window_probe ping WINDOW [TIMEOUT_MS]
//
// Exits 0 when the answer came in time, 1 when it did not, 2 on a usage or display error.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/select.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int ping(Display* d, Window w, int timeout_ms) {
  const Window root = DefaultRootWindow(d);
  // The answer is sent to the root with the substructure masks; selecting the notify one shares
  // the root with a window manager, which holds the redirect one.
  XSelectInput(d, root, SubstructureNotifyMask);
  const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
  const Atom ping_atom = XInternAtom(d, "_NET_WM_PING", False);
  const long stamp =
      static_cast<long>(std::chrono::steady_clock::now().time_since_epoch().count() & 0x7fffffff);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = protocols;
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(ping_atom);
  e.xclient.data.l[1] = stamp;
  e.xclient.data.l[2] = static_cast<long>(w);
  XSendEvent(d, w, False, NoEventMask, &e);
  XFlush(d);
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  const int fd = ConnectionNumber(d);
  while (std::chrono::steady_clock::now() < end) {
    while (XPending(d)) {
      XEvent got;
      XNextEvent(d, &got);
      if (got.type == ClientMessage && got.xclient.message_type == protocols &&
          static_cast<Atom>(got.xclient.data.l[0]) == ping_atom && got.xclient.data.l[1] == stamp)
        return 0;
    }
    fd_set fds;
    FD_ZERO(&fds);
    FD_SET(fd, &fds);
    timeval tv{0, 20000};
    select(fd + 1, &fds, nullptr, nullptr, &tv);
  }
  return 1;
}

int x_error(Display*, XErrorEvent* e) {
  // A window gone in the meantime is a window that does not answer.
  std::fprintf(stderr, "window_probe: X error %d\n", e->error_code);
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || std::strcmp(argv[1], "ping") != 0) {
    std::fprintf(stderr, "usage: pawnrise_window_probe ping WINDOW [TIMEOUT_MS]\n");
    return 2;
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "window_probe: cannot open the display\n");
    return 2;
  }
  XSetErrorHandler(x_error);
  const Window w = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
  const int timeout_ms = argc > 3 ? std::atoi(argv[3]) : 3000;
  const int r = ping(d, w, timeout_ms);
  XCloseDisplay(d);
  return r;
}
