#include "platform/push_messages.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/json_depth.h"
#include "platform/no_follow.h"

namespace pawnrise {

namespace {

// The file's text, or nothing when it is not a regular file of at most `limit` bytes. Opened
// without following a link, so a link planted in the inbox cannot make the game read elsewhere.
std::optional<std::string> read_small_regular_file(const std::filesystem::path& file,
                                                   std::uintmax_t limit) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> text;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      static_cast<std::uintmax_t>(st.st_size) <= limit) {
    std::string bytes;
    char buf[4096];
    bool ok = true;
    while (true) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0) {
        ok = false;
        break;
      }
      if (n == 0) break;
      bytes.append(buf, static_cast<std::size_t>(n));
      // A file that grows while it is read is not taken past the limit.
      if (bytes.size() > limit) {
        ok = false;
        break;
      }
    }
    if (ok) text = std::move(bytes);
  }
  ::close(fd);
  return text;
}

}  // namespace

std::optional<PushMessage> parse_push_message(std::string_view json) {
  if (!json_nesting_within(json)) return std::nullopt;
  nlohmann::ordered_json parsed =
      nlohmann::ordered_json::parse(json.begin(), json.end(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  PushMessage message;
  for (const auto& [key, value] : parsed.items())
    message.data.emplace_back(
        key, value.is_string()
                 ? value.get<std::string>()
                 : value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  return message;
}

std::shared_ptr<const PushMessaging::Check> PushMessaging::check_and_fix_dependencies() {
  if (!pending_check_) pending_check_ = std::make_shared<Check>();
  return pending_check_;
}

void PushMessaging::subscribe(std::function<void(const PushMessage&)> handler) {
  handlers_.push_back(std::move(handler));
  // From now on someone listens: the folder is there for senders to write into.
  std::error_code ec;
  if (!inbox_.empty()) std::filesystem::create_directories(inbox_, ec);
}

void PushMessaging::deliver(PushMessage message) {
  arrived_.push_back(std::move(message));
}

void PushMessaging::tick(double real_seconds) {
  if (pending_check_) {
    std::shared_ptr<Check> answered = std::move(pending_check_);
    pending_check_.reset();
    answered->status = status_;
    answered->done = true;
  }
  since_inbox_ += real_seconds;
  if (since_inbox_ >= kInboxInterval && subscribed()) {
    since_inbox_ = 0;
    read_inbox();
  }
  if (arrived_.empty()) return;
  std::vector<PushMessage> messages = std::move(arrived_);
  arrived_.clear();
  // Without a subscriber a message is gone, as on a phone where the app never subscribed.
  for (const PushMessage& m : messages)
    for (const auto& handler : handlers_) handler(m);
}

void PushMessaging::read_inbox() {
  if (inbox_.empty()) return;
  std::error_code ec;
  // The inbox's messages are removed once read: a link in the inbox's place would have the game
  // remove files wherever it points.
  if (is_link(inbox_) || !std::filesystem::is_directory(inbox_, ec)) return;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(inbox_, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // A writer may prepare a message under a dot name and rename it when complete.
    if (name.empty() || name[0] == '.') continue;
    if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
    files.push_back(it->path());
  }
  // In name order, so messages written with ordered names arrive in that order.
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) {
    std::optional<std::string> text = read_small_regular_file(file, kLargestMessageFile);
    std::filesystem::remove(file, ec);
    // A file that is not a message is dropped all the same, or it would be read again and again.
    if (std::optional<PushMessage> message = text ? parse_push_message(*text) : std::nullopt)
      arrived_.push_back(std::move(*message));
  }
}

}  // namespace pawnrise
