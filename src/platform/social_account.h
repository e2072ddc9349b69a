#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/journal.h"
#include "platform/png_io.h"

namespace pawnrise {

struct SocialLoginResult {
  std::string error;  // empty when the login ran to its end
  bool cancelled = false;
  std::vector<std::string> granted_permissions;
};

// A Graph reply: an error text, or the entries asked for, the raw reply, and for a picture
// request the picture itself.
struct GraphResult {
  std::string error;
  std::map<std::string, std::string> entries;
  std::string raw;
  std::optional<Picture> texture;
};

// Who the account is, as the service answers for it. On the desktop it is the computer's own
// account; scripts and tests set it.
struct SocialIdentity {
  std::string full_name, first_name, last_name;
  std::optional<Picture> picture;
  std::string friends_json = R"({"data":[]})";
};

// What the service does when asked; scripts and tests change it.
struct SocialBehaviour {
  bool reports_ready = true;
  enum class Login { Success, Cancel, Error } login = Login::Success;
  bool requests_fail = false;
};

// The social network's stand-in, with the shape of a phone SDK: start-up with a ready report and
// a visibility report, login with read permissions, Graph GET requests, logout and link sharing.
// Answers reach the game on the main thread, in tick(), on the frame after the question.
class SocialAccount {
 public:
  using ReadyCallback = std::function<void()>;
  using VisibilityCallback = std::function<void(bool game_shown)>;
  using LoginCallback = std::function<void(const SocialLoginResult&)>;
  using GraphCallback = std::function<void(const GraphResult&)>;

  explicit SocialAccount(Journal& journal) : journal_(journal) {}

  void init(ReadyCallback on_ready, VisibilityCallback on_visibility);
  bool is_initialized() const { return initialized_; }
  bool is_logged_in() const { return logged_in_; }
  void log_in_with_read_permissions(std::vector<std::string> permissions, LoginCallback done);
  void graph_get(std::string query, GraphCallback done);
  void log_out();
  void share_link(std::string url, std::string title, std::string description);

  void tick();

  // --- what it answers
  SocialBehaviour& behaviour() { return behaviour_; }
  void set_logged_in(bool logged_in) { logged_in_ = logged_in; }
  // The identity the service signs in as; the computer's own account until one is set.
  SocialIdentity& identity();
  void set_identity(SocialIdentity identity) { identity_ = std::move(identity); }

  // The side of the square picture a picture request answers with.
  static constexpr int kPictureSide = 128;

 private:
  GraphResult answer(const std::string& query);

  Journal& journal_;
  SocialBehaviour behaviour_;
  std::optional<SocialIdentity> identity_;
  bool initialized_ = false;
  bool logged_in_ = false;
  VisibilityCallback on_visibility_;
  std::vector<std::function<void()>> due_;  // answers for the next tick
};

// The computer's own account: its full name (the user name when none is given), and its face
// picture where the desktop keeps one (~/.face, or the accounts service's icon), a painted
// avatar otherwise. Friends: none.
SocialIdentity computer_account();

// `picture` resized to side x side (nearest pixel from the middle of each cell).
Picture square_picture(const Picture& picture, int side);

// A plain avatar drawn from a name: a disc of a colour picked by the name, with a head and
// shoulders in white.
Picture painted_avatar(const std::string& name, int side);

}  // namespace pawnrise
