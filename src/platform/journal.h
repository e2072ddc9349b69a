#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pawnrise {

// What the game did that a player would notice (toasts, sounds, ads, links...), kept so a
// scripted session can print it as logs and count it. The game never reads it back.
class Journal {
 public:
  // `log` names the log ("toasts", "events", "sounds", "notifications", "ads", "links");
  // `key` is what `count` matches (a toast's text, an event's name, a sound's name...).
  void record(std::string_view log, std::string line, std::string key) {
    Log& l = logs_[std::string(log)];
    l.lines.push_back(std::move(line));
    ++l.counts[std::move(key)];
  }

  // The lines recorded in `log` since the last take of that log.
  std::vector<std::string> take(std::string_view log) {
    Log& l = logs_[std::string(log)];
    std::vector<std::string> out(l.lines.begin() + static_cast<long>(l.taken), l.lines.end());
    l.taken = l.lines.size();
    return out;
  }

  // How often `key` was recorded in `log` since the session started.
  int count(std::string_view log, std::string_view key) const {
    auto l = logs_.find(std::string(log));
    if (l == logs_.end()) return 0;
    auto c = l->second.counts.find(std::string(key));
    return c == l->second.counts.end() ? 0 : c->second;
  }

 private:
  struct Log {
    std::vector<std::string> lines;
    std::size_t taken = 0;
    std::map<std::string, int, std::less<>> counts;
  };
  std::map<std::string, Log, std::less<>> logs_;
};

}  // namespace pawnrise
