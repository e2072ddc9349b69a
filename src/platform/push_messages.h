#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pawnrise {

// One push message: its data part as key-value pairs in the order the message gives them.
struct PushMessage {
  std::vector<std::pair<std::string, std::string>> data;
};

// A message's data from its JSON text: one object whose members are the pairs (a value that is
// not text keeps its JSON form). Nothing for text that is not one JSON object.
std::optional<PushMessage> parse_push_message(std::string_view json);

// The messaging service's stand-in. Its prerequisite check and its messages reach the game on the
// main thread, in tick(): a check is answered on the frame after it was asked, and a message is
// handed to the subscribers on the first frame after it arrived. Messages come from the game's
// scripts and tests, or as files in an inbox folder: one JSON object a file, read and removed
// while someone is subscribed.
class PushMessaging {
 public:
  struct Check {
    bool done = false;
    std::string status;  // "available" when the device has what the service needs
  };

  std::shared_ptr<const Check> check_and_fix_dependencies();
  // What the next checks answer; "available" unless a script says otherwise.
  void set_prerequisite_status(std::string status) { status_ = std::move(status); }

  // Subscribers stay for the whole run of the app.
  void subscribe(std::function<void(const PushMessage&)> handler);
  bool subscribed() const { return !handlers_.empty(); }

  // A message arrives (from a script or test); it reaches the subscribers on the next tick.
  void deliver(PushMessage message);

  // The folder watched for message files; empty watches nothing.
  void set_inbox(std::filesystem::path folder) { inbox_ = std::move(folder); }
  const std::filesystem::path& inbox() const { return inbox_; }

  void tick(double real_seconds);

  // Files larger than this are not messages: removed unread.
  static constexpr std::uintmax_t kLargestMessageFile = 64 * 1024;
  // How often the inbox is looked at, in real seconds: often enough to feel immediate, seldom
  // enough that a frame rarely pays for a folder listing.
  static constexpr double kInboxInterval = 0.5;

 private:
  void read_inbox();

  std::string status_ = "available";
  std::shared_ptr<Check> pending_check_;
  std::vector<std::function<void(const PushMessage&)>> handlers_;
  std::vector<PushMessage> arrived_;
  std::filesystem::path inbox_;
  double since_inbox_ = kInboxInterval;
};

}  // namespace pawnrise
