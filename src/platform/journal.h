#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pawnrise {

// What the game did that a player would notice (toasts, sounds, ads, links...), kept so a
// scripted session can print it as logs and count it. The game never reads it back, so the
// window turns it off; a script holds only the lines it has not taken yet.
class Journal {
 public:
  explicit Journal(bool keeping = true) : keeping_(keeping) {}

  // `log` names the log ("toasts", "events", "sounds", "notifications", "ads", "links");
  // `key` is what `count` matches (a toast's text, an event's name, a sound's name...).
  void record(std::string_view log, std::string line, std::string key) {
    if (!keeping_) return;
    Log& l = log_of(log);
    l.lines.push_back(std::move(line));
    auto c = l.counts.find(key);
    if (c == l.counts.end())
      l.counts.emplace(std::move(key), 1);
    else
      ++c->second;
  }

  // The lines recorded in `log` since the last take of that log; they are not kept after.
  std::vector<std::string> take(std::string_view log) {
    std::vector<std::string> out;
    out.swap(log_of(log).lines);
    return out;
  }

  // How often `key` was recorded in `log` since the session started.
  int count(std::string_view log, std::string_view key) const {
    auto l = logs_.find(log);
    if (l == logs_.end()) return 0;
    auto c = l->second.counts.find(key);
    return c == l->second.counts.end() ? 0 : c->second;
  }

 private:
  struct Log {
    std::vector<std::string> lines;
    std::map<std::string, int, std::less<>> counts;
  };
  Log& log_of(std::string_view log) {
    auto l = logs_.find(log);
    if (l == logs_.end()) l = logs_.emplace(std::string(log), Log{}).first;
    return l->second;
  }

  bool keeping_;
  std::map<std::string, Log, std::less<>> logs_;
};

}  // namespace pawnrise
