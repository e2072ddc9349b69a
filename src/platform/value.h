#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <variant>

namespace pawnrise {

// A reflected value: what a controller field or class-wide value holds, or an operation's argument.
using Value = std::variant<std::monostate, bool, int, float, std::string>;

// Floats print as the shortest text that reads back the same; a whole float has no decimal point.
inline std::string format_float(float f) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  return std::string(buf, r.ptr);
}

inline std::string format_value(const Value& v) {
  struct {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const { return format_float(f); }
    std::string operator()(const std::string& s) const { return s; }
  } f;
  return std::visit(f, v);
}

inline std::optional<double> parse_number(const std::string& s) {
  if (s.empty()) return std::nullopt;
  double d = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), d);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return d;
}

}  // namespace pawnrise
