#include "platform/system_link.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <iostream>

namespace pawnrise {

namespace {

bool starts_with_nocase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool is_openable_link(std::string_view url) {
  for (std::string_view scheme : {"http://", "https://", "mailto:"}) {
    if (starts_with_nocase(url, scheme) && url.size() > scheme.size()) return true;
  }
  return false;
}

bool open_with_system_handler(const std::string& url) {
  if (!is_openable_link(url)) {
    std::cerr << "pawnrise: refused to open \"" << url
              << "\": only http, https and mailto links are handed to the system\n";
    return false;
  }
  // Prepared before fork: between fork and exec the child may only make async-signal-safe calls.
  std::string program = "xdg-open";
  std::string argument = url;
  std::array<char*, 3> argv{program.data(), argument.data(), nullptr};

  // Two forks: the middle child exits at once and is reaped here, the handler is adopted by init,
  // so nothing waits on the handler and no zombie is left behind.
  pid_t child = fork();
  if (child < 0) {
    std::cerr << "pawnrise: could not start the link handler\n";
    return false;
  }
  if (child == 0) {
    pid_t handler = fork();
    if (handler == 0) {
      execvp(argv[0], argv.data());
      _exit(127);
    }
    _exit(handler < 0 ? 1 : 0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace pawnrise
