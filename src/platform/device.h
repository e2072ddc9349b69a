#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/journal.h"
#include "platform/push_messages.h"
#include "platform/social_account.h"
#include "platform/store_review.h"

namespace pawnrise {

enum class ToastLength { Short, Long };

// Seconds a toast stays on screen, as the phone's toast service shows them.
inline constexpr double kLongToastSeconds = 3.5;
inline constexpr double kShortToastSeconds = 2.0;

struct ShownToast {
  std::string text;
  ToastLength length = ToastLength::Long;
  double seconds_left = 0;
};

// A wall-clock moment on the device. month 1..12, day 1..31, weekday 0 = Sunday .. 6 = Saturday.
struct LocalTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int weekday = 4;
  bool operator==(const LocalTime&) const = default;
};

// "Sunday" .. "Saturday"; empty for a number outside 0..6.
std::string weekday_name(int weekday);

// The moment with those fields, normalised as a calendar would (Feb 30 is Mar 2) and its weekday
// filled in.
LocalTime make_local_time(int year, int month, int day, int hour = 0, int minute = 0,
                          int second = 0);

// What the game hands to the share sheet.
struct ShareRequest {
  std::string subject, title, text;
  std::string chooser_title;
};

struct NotificationChannel {
  std::string id, name, description;
  int importance = 3;  // the phone's scale; 4 is high
};

struct Notification {
  std::string title, text, small_icon, large_icon;
  double due_seconds = 0;  // from the moment it is posted
  std::string channel;
};

// Removes its listener (of the app coming to the foreground or going to the background) when
// destroyed or reset, so a listener whose owner is gone is never called. Safe to outlive the
// Device.
class ForegroundSubscription {
 public:
  ForegroundSubscription() = default;
  ForegroundSubscription(ForegroundSubscription&&) noexcept = default;
  ForegroundSubscription& operator=(ForegroundSubscription&& other) noexcept;
  ~ForegroundSubscription() { reset(); }
  void reset();

 private:
  friend class Device;
  using Table = std::map<std::uint64_t, std::function<void()>>;
  ForegroundSubscription(std::weak_ptr<Table> table, std::uint64_t id)
      : table_(std::move(table)), id_(id) {}
  std::weak_ptr<Table> table_;
  std::uint64_t id_ = 0;
};

// The phone's services as the game sees them: toasts, network, clock, notifications, links, the
// data folder, quitting and the screen. What a player would notice goes to the journal.
// The app calls tick() once per frame with the real time that passed.
class Device {
 public:
  explicit Device(Journal& journal);

  void tick(double real_seconds);

  // --- toasts: shown one after another, each for its length
  void toast(std::string text, ToastLength length = ToastLength::Long);
  std::optional<ShownToast> current_toast() const;

  // --- network: real reachability unless a script or test decides it
  bool network_reachable() const;
  void override_network(std::optional<bool> reachable) { network_override_ = reachable; }

  // --- local date and time. An overridden clock starts at the given moment (its weekday is
  // worked out, not taken) and moves on with the real time fed to tick().
  LocalTime now() const;
  void override_now(std::optional<LocalTime> start);

  // --- the app's persistent data folder (chosen at start-up)
  // Messages for the app arrive as files in the folder's "inbox".
  void set_data_folder(std::filesystem::path folder);
  const std::filesystem::path& data_folder() const { return data_folder_; }

  // --- local notifications. A posted notification waits until its due time passes (in tick),
  // then is displayed until cancelled or tapped.
  void create_channel(std::string id, std::string name, std::string description, int importance);
  const std::map<std::string, NotificationChannel>& channels() const { return channels_; }
  void post(Notification notification);
  void cancel_displayed();
  void cancel_all();
  std::vector<Notification> pending() const;
  const std::vector<Notification>& displayed() const { return displayed_; }
  // The notification the player tapped to open the app; none when it was opened otherwise.
  const std::optional<Notification>& opened_from() const { return opened_from_; }
  // The player taps displayed notification `index`: it leaves the tray, becomes opened_from()
  // and the app comes to the foreground. False (and nothing happens) for an index out of range.
  bool open_notification(std::size_t index);
  [[nodiscard]] ForegroundSubscription on_foreground(std::function<void()> listener);
  void come_to_foreground();
  // The app leaves the screen (the window minimised or hidden, a phone's home button): a match
  // pauses as its pause button would, so its timer plays nobody's turn meanwhile.
  [[nodiscard]] ForegroundSubscription on_background(std::function<void()> listener);
  void go_to_background();

  // --- links, mail and sharing. Subject and body go into the mail link as given: callers escape
  // them for a link first. The handler (the desktop's) receives each link; headless has none.
  void open_url(std::string url);
  void open_mail(std::string address, std::string subject, std::string body);
  void share(std::string subject, std::string body);
  // The share sheet: the request is recorded and waits for the sheet (a chooser of the game's own
  // on the desktop) to take it and offer its ways of sending.
  void share(ShareRequest request);
  std::optional<ShareRequest> take_share_request() { return std::exchange(share_request_, {}); }
  bool share_requested() const { return share_request_.has_value(); }
  void copy_to_clipboard(std::string text);
  void set_clipboard_handler(std::function<void(const std::string& text)> handler) {
    clipboard_handler_ = std::move(handler);
  }
  void set_link_handler(std::function<void(const std::string& url)> handler) {
    link_handler_ = std::move(handler);
  }

  // --- the outside services: the social account, push messages and the store's review prompt
  SocialAccount& social() { return social_; }
  PushMessaging& push() { return push_; }
  StoreReview& store_review() { return store_review_; }

  // --- the app and the screen
  void quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }
  void keep_screen_awake(bool awake) { screen_awake_ = awake; }
  bool screen_awake() const { return screen_awake_; }

  // Free-text diagnostics: the last lines are kept in memory; printed to stderr only when the
  // environment variable PAWNRISE_DEBUG is set.
  void debug_log(std::string_view line);
  const std::deque<std::string>& debug_lines() const { return debug_lines_; }

 private:
  struct QueuedToast {
    std::string text;
    ToastLength length;
    double seconds_left;
  };
  struct Scheduled {
    Notification notification;
    double seconds_left;
  };

  void advance_toasts(double seconds);
  void advance_notifications(double seconds);

  Journal& journal_;
  std::deque<QueuedToast> toasts_;
  std::optional<bool> network_override_;
  std::optional<LocalTime> clock_start_;
  double clock_elapsed_ = 0;
  std::filesystem::path data_folder_;
  std::map<std::string, NotificationChannel> channels_;
  std::vector<Scheduled> scheduled_;
  std::vector<Notification> displayed_;
  std::optional<Notification> opened_from_;
  std::shared_ptr<ForegroundSubscription::Table> foreground_listeners_;
  std::shared_ptr<ForegroundSubscription::Table> background_listeners_;
  std::uint64_t next_listener_id_ = 1;
  std::function<void(const std::string&)> link_handler_;
  std::function<void(const std::string&)> clipboard_handler_;
  std::optional<ShareRequest> share_request_;
  SocialAccount social_{journal_};
  PushMessaging push_;
  StoreReview store_review_{journal_};
  bool quit_requested_ = false;
  bool screen_awake_ = false;
  bool debug_to_stderr_ = false;
  std::deque<std::string> debug_lines_;
};

}  // namespace pawnrise
