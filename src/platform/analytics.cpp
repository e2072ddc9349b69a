#include "platform/analytics.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace pawnrise {

std::string iso8601_utc_ms(std::chrono::system_clock::time_point moment) {
  using namespace std::chrono;
  auto since_epoch = duration_cast<milliseconds>(moment.time_since_epoch());
  // Floor, not truncate, so a moment before 1970 still gets 0..999 milliseconds.
  auto whole = floor<seconds>(since_epoch);
  auto ms = (since_epoch - whole).count();
  std::time_t t = static_cast<std::time_t>(whole.count());
  std::tm utc{};
  gmtime_r(&t, &utc);
  char buf[40];
  std::size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &utc);
  char tail[8];
  std::snprintf(tail, sizeof tail, ".%03dZ", static_cast<int>(ms));
  return std::string(buf, n) + tail;
}

void Analytics::log_event(std::string_view name) {
  journal_.record("events", "event " + std::string(name), std::string(name));
  if (!log_file_) return;
  nlohmann::ordered_json line;
  line["time"] = iso8601_utc_ms(clock_());
  line["event"] = std::string(name);
  // Bytes that are not UTF-8 are replaced rather than thrown on: the game must run on.
  std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  std::ofstream out(*log_file_, std::ios::app | std::ios::binary);
  if (out) out << text << '\n';
}

}  // namespace pawnrise
