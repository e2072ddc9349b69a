/*
 * Keeps the state of the phone's services in memory and moves it on with the real time given to
 * tick(): the front toast, the waiting notifications and an overridden clock all count from it.
 * Links and clipboard texts are journalled first and then passed to a handler if one is set.
 * Foreground and background listeners sit in two tables that the Device owns and subscriptions
 * only point to weakly, so either side may be destroyed first.
 */
#include "platform/device.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <utility>

#include "platform/value.h"

namespace pawnrise {

namespace {

// Frame times are sums of fractions; a toast or notification whose time is left only by rounding
// is over.
constexpr double kTimeSlack = 1e-9;

// Enough to see what led up to a problem without growing for ever.
constexpr std::size_t kDebugLinesKept = 200;

// std::tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 1 is February 2024.
LocalTime from_tm(const std::tm& t) {
  return LocalTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                   t.tm_min,         t.tm_sec,     t.tm_wday};
}

// The weekday is left out, since timegm works it out from the date and ignores the one given.
std::tm to_tm(const LocalTime& l) {
  std::tm t{};
  t.tm_year = l.year - 1900;
  t.tm_mon = l.month - 1;
  t.tm_mday = l.day;
  t.tm_hour = l.hour;
  t.tm_min = l.minute;
  t.tm_sec = l.second;
  return t;
}

// The override is a calendar moment without a time zone; doing its arithmetic in UTC keeps it
// free of daylight-saving jumps.
LocalTime add_seconds(const LocalTime& start, long long seconds) {
  std::tm t = to_tm(start);
  // timegm also brings fields that are out of range back into the calendar. With 23:59:50 as the
  // start and 15 seconds to add, the result is 00:00:05 on the next day.
  std::time_t base = timegm(&t);
  std::time_t moved = base + static_cast<std::time_t>(seconds);
  std::tm out{};
  if (!gmtime_r(&moved, &out)) return start;
  return from_tm(out);
}

}  // namespace

std::string weekday_name(int weekday) {
  static constexpr const char* kNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};
  if (weekday < 0 || weekday > 6) return "";
  return kNames[weekday];
}

LocalTime make_local_time(int year, int month, int day, int hour, int minute, int second) {
  // Adding zero seconds is enough to normalise the fields. The weekday 0 passed in is a
  // placeholder that the conversion replaces.
  return add_seconds(LocalTime{year, month, day, hour, minute, second, 0}, 0);
}

ForegroundSubscription& ForegroundSubscription::operator=(ForegroundSubscription&& other) noexcept {
  if (this != &other) {
    // The listener held so far has to leave its table first; once its id is overwritten nothing
    // could remove it.
    reset();
    table_ = std::move(other.table_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void ForegroundSubscription::reset() {
  // A default or moved-from subscription has no table to lock, and a Device already destroyed
  // makes lock() return null, so both cases skip the erase.
  if (auto table = table_.lock()) table->erase(id_);
  table_.reset();
  id_ = 0;
}

// PAWNRISE_DEBUG is read once, here. Setting it to an empty value counts as set.
Device::Device(Journal& journal)
    : journal_(journal),
      foreground_listeners_(std::make_shared<ForegroundSubscription::Table>()),
      background_listeners_(std::make_shared<ForegroundSubscription::Table>()),
      debug_to_stderr_(std::getenv("PAWNRISE_DEBUG") != nullptr) {}

void Device::tick(double real_seconds) {
  // Written as a negated comparison so that NaN is turned away along with zero and negative time.
  if (!(real_seconds > 0)) return;
  advance_toasts(real_seconds);
  advance_notifications(real_seconds);
  if (clock_start_) clock_elapsed_ += real_seconds;
  // Answers of the outside services reach the game here, on the main thread.
  store_review_.tick();
  push_.tick(real_seconds);
  social_.tick();
}

// ---- toasts

void Device::toast(std::string text, ToastLength length) {
  bool is_long = length == ToastLength::Long;
  journal_.record("toasts", "toast \"" + text + "\" " + (is_long ? "long" : "short"), text);
  toasts_.push_back({std::move(text), length, is_long ? kLongToastSeconds : kShortToastSeconds});
}

std::optional<ShownToast> Device::current_toast() const {
  if (toasts_.empty()) return std::nullopt;
  const QueuedToast& t = toasts_.front();
  return ShownToast{t.text, t.length, t.seconds_left};
}

// Only the front toast counts down. A frame of 5 seconds over a 2 second toast and a 3.5 second
// one removes the first, carries 3 seconds over and leaves the second with 0.5.
void Device::advance_toasts(double seconds) {
  // Time left over when one toast ends counts for the next, so a long frame loses nothing.
  while (!toasts_.empty() && seconds > 0) {
    QueuedToast& t = toasts_.front();
    if (t.seconds_left - seconds > kTimeSlack) {
      t.seconds_left -= seconds;
      return;
    }
    seconds -= t.seconds_left;
    toasts_.pop_front();
  }
}

// ---- network

bool Device::network_reachable() const {
  if (network_override_) return *network_override_;
  ifaddrs* list = nullptr;
  // Failing to list the interfaces counts as being offline.
  if (getifaddrs(&list) != 0) return false;
  bool reachable = false;
  for (ifaddrs* i = list; i && !reachable; i = i->ifa_next) {
    // An interface may have no address at all, so the null test must come before the family is
    // read.
    if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP)) continue;
    int family = i->ifa_addr->sa_family;
    // One running interface with an IPv4 or IPv6 address is enough; nothing is sent to find out
    // whether a server answers.
    reachable = family == AF_INET || family == AF_INET6;
  }
  freeifaddrs(list);
  return reachable;
}

// ---- clock

LocalTime Device::now() const {
  if (clock_start_) {
    // Only whole seconds count: after 59.9 seconds the clock has moved by 59.
    return add_seconds(*clock_start_, static_cast<long long>(std::floor(clock_elapsed_)));
  }
  std::time_t t = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&t, &local)) return LocalTime{};
  return from_tm(local);
}

void Device::override_now(std::optional<LocalTime> start) {
  clock_start_ = start;
  // Time counted for an earlier override must not shift the new start. With no start given, now()
  // goes back to the system clock.
  clock_elapsed_ = 0;
}

// ---- notifications

void Device::create_channel(std::string id, std::string name, std::string description,
                            int importance) {
  NotificationChannel channel{id, std::move(name), std::move(description), importance};
  // A channel with an id already in use replaces the earlier one. The id was copied into the
  // channel above because it is moved away here.
  channels_[std::move(id)] = std::move(channel);
}

void Device::post(Notification notification) {
  journal_.record("notifications",
                  "notification \"" + notification.text + "\" due " +
                      format_float(static_cast<float>(notification.due_seconds)) + " channel " +
                      notification.channel,
                  notification.text);
  // Nothing to wait for: it is displayed at once instead of at the next tick.
  if (notification.due_seconds <= 0) {
    displayed_.push_back(std::move(notification));
    return;
  }
  double due = notification.due_seconds;
  // The countdown runs on its own copy of the delay, so the notification keeps the due_seconds it
  // was posted with, and pending() reports that rather than the time left.
  scheduled_.push_back({std::move(notification), due});
}

void Device::advance_notifications(double seconds) {
  std::vector<Scheduled> due;
  for (auto it = scheduled_.begin(); it != scheduled_.end();) {
    it->seconds_left -= seconds;
    if (it->seconds_left <= kTimeSlack) {
      due.push_back(std::move(*it));
      it = scheduled_.erase(it);
    } else {
      ++it;
    }
  }
  // Several falling due within one frame reach the tray in the order they fell due.
  std::stable_sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) {
    // The time left is zero or below by now, and the lowest fell due first. In a frame of 1
    // second, 0.2 left becomes -0.8 and goes ahead of 0.7, which becomes -0.3. Equal times keep
    // the order of posting.
    return a.seconds_left < b.seconds_left;
  });
  for (Scheduled& s : due) displayed_.push_back(std::move(s.notification));
}

void Device::cancel_displayed() {
  displayed_.clear();
  journal_.record("notifications", "notifications cancelled displayed", "cancelled displayed");
}

void Device::cancel_all() {
  displayed_.clear();
  scheduled_.clear();
  journal_.record("notifications", "notifications cancelled all", "cancelled all");
}

std::vector<Notification> Device::pending() const {
  std::vector<Notification> out;
  out.reserve(scheduled_.size());
  for (const Scheduled& s : scheduled_) out.push_back(s.notification);
  return out;
}

bool Device::open_notification(std::size_t index) {
  if (index >= displayed_.size()) return false;
  // Set before the listeners run, so that one of them can already ask opened_from() what was
  // tapped.
  opened_from_ = std::move(displayed_[index]);
  displayed_.erase(displayed_.begin() + static_cast<long>(index));
  come_to_foreground();
  return true;
}

namespace {
using Listeners = std::map<std::uint64_t, std::function<void()>>;

std::uint64_t add_listener(Listeners& table, std::uint64_t& next_id,
                           std::function<void()> listener) {
  // Both tables draw from the same counter, which starts at 1, so an id is not shared between them
  // and 0 can stand for no listener.
  const std::uint64_t id = next_id++;
  table.emplace(id, std::move(listener));
  return id;
}

// A listener may load a screen and so drop other listeners (or itself): each is looked up again
// just before it is called, and those added meanwhile wait for the next time.
void call_listeners(const Listeners& table) {
  // The map is ordered by id and ids grow, so listeners are called in the order they were added.
  std::vector<std::uint64_t> ids;
  for (const auto& [id, listener] : table) ids.push_back(id);
  for (std::uint64_t id : ids) {
    auto it = table.find(id);
    if (it == table.end()) continue;
    std::function<void()> call = it->second;  // survives the listener removing itself
    call();
  }
}
}  // namespace

// The caller must keep the returned subscription: letting it go removes the listener at once.
ForegroundSubscription Device::on_foreground(std::function<void()> listener) {
  return ForegroundSubscription(
      foreground_listeners_,
      add_listener(*foreground_listeners_, next_listener_id_, std::move(listener)));
}

void Device::come_to_foreground() {
  call_listeners(*foreground_listeners_);
}

ForegroundSubscription Device::on_background(std::function<void()> listener) {
  return ForegroundSubscription(
      background_listeners_,
      add_listener(*background_listeners_, next_listener_id_, std::move(listener)));
}

void Device::go_to_background() {
  call_listeners(*background_listeners_);
}

// ---- links

void Device::open_url(std::string url) {
  journal_.record("links", "link " + url, url);
  if (link_handler_) link_handler_(url);
}

void Device::open_mail(std::string address, std::string subject, std::string body) {
  journal_.record("links", "mail " + address + " subject \"" + subject + "\" body \"" + body + "\"",
                  "mail");
  if (link_handler_) link_handler_("mailto:" + address + "?subject=" + subject + "&body=" + body);
}

void Device::share(std::string subject, std::string body) {
  journal_.record("links", "share subject \"" + subject + "\" body \"" + body + "\"", "share");
}

void Device::share(ShareRequest request) {
  // Journalled before the request is moved from. A request not yet taken is replaced by a newer
  // one.
  share(request.subject, request.text);
  share_request_ = std::move(request);
}

void Device::copy_to_clipboard(std::string text) {
  journal_.record("links", "clipboard \"" + text + "\"", "clipboard");
  if (clipboard_handler_) clipboard_handler_(text);
}

void Device::set_data_folder(std::filesystem::path folder) {
  data_folder_ = std::move(folder);
  // An empty folder must give an empty inbox, because joining "inbox" to an empty path would name
  // a folder relative to the working directory.
  push_.set_inbox(data_folder_.empty() ? std::filesystem::path() : data_folder_ / "inbox");
}

// ---- diagnostics

void Device::debug_log(std::string_view line) {
  debug_lines_.emplace_back(line);
  // One line is added per call, so dropping one is enough to keep the limit: the 201st pushes out
  // the oldest.
  if (debug_lines_.size() > kDebugLinesKept) debug_lines_.pop_front();
  if (debug_to_stderr_) std::cerr << line << '\n';
}

}  // namespace pawnrise
