/*
 * Answers the game's login and profile questions from data held or found on the machine. A call
 * that owes an answer puts a closure in due_, and tick() later runs the closures in the order they
 * were queued, so no answer arrives inside the call that asked. Login and graph closures read the
 * behaviour, login state and identity when they run, so a change made after the question still
 * shapes the answer.
 */
#include "platform/social_account.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/picture_fit.h"

namespace pawnrise {

namespace {

// The face picture is kept at most this large: room for the centred square the picture request
// answers with, even from a picture four times as wide as it is high.
constexpr int kFaceSide = 4 * SocialAccount::kPictureSide;

std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : ",") + w;
  return out;
}

}  // namespace

// Whether a ready report comes is settled here, not in tick(): with reports_ready false nothing is
// queued, though the visibility callback is already kept. initialized_ is set before ready runs,
// so the callback sees it true.
void SocialAccount::init(ReadyCallback on_ready, VisibilityCallback on_visibility) {
  on_visibility_ = std::move(on_visibility);
  if (!behaviour_.reports_ready) return;
  due_.push_back([this, ready = std::move(on_ready)] {
    initialized_ = true;
    if (ready) ready();
  });
}

void SocialAccount::log_in_with_read_permissions(std::vector<std::string> permissions,
                                                 LoginCallback done) {
  journal_.record("links", "social login " + joined(permissions), "social login");
  // The login's own screen covers the game until the answer comes.
  if (on_visibility_) on_visibility_(false);
  // Visibility is reported true before done runs, so the game is shown again when it handles the
  // result. Cancel and Error leave logged_in_ untouched: an earlier login survives them.
  due_.push_back([this, permissions = std::move(permissions), done = std::move(done)] {
    SocialLoginResult result;
    switch (behaviour_.login) {
      case SocialBehaviour::Login::Success:
        logged_in_ = true;
        result.granted_permissions = permissions;
        break;
      case SocialBehaviour::Login::Cancel:
        result.cancelled = true;
        break;
      case SocialBehaviour::Login::Error:
        result.error = "the login could not reach the account";
        break;
    }
    if (on_visibility_) on_visibility_(true);
    if (done) done(result);
  });
}

void SocialAccount::graph_get(std::string query, GraphCallback done) {
  due_.push_back([this, query = std::move(query), done = std::move(done)] {
    const GraphResult result = answer(query);
    if (done) done(result);
  });
}

// Queries are compared as whole strings, so the same parameters in another order count as unknown.
// Being logged out is tested before requests_fail, so its error wins when both hold.
GraphResult SocialAccount::answer(const std::string& query) {
  GraphResult r;
  if (!logged_in_) {
    r.error = "not logged in";
    return r;
  }
  if (behaviour_.requests_fail) {
    r.error = "the request failed";
    return r;
  }
  const SocialIdentity& me = identity();
  if (query == "/me?fields=name") {
    r.entries["name"] = me.full_name;
  } else if (query == "/me?fields=first_name") {
    r.entries["first_name"] = me.first_name;
  } else if (query == "/me?fields=last_name") {
    r.entries["last_name"] = me.last_name;
  } else if (query == "/me/picture?type=square&height=128&width=128") {
    // Without a picture both texture and error stay empty, so a caller has to test texture itself.
    if (me.picture) r.texture = square_picture(*me.picture, kPictureSide);
  } else if (query == "/me/friends") {
    r.raw = me.friends_json;
  } else {
    r.error = "unknown request " + query;
  }
  return r;
}

void SocialAccount::log_out() {
  journal_.record("links", "social logout", "social logout");
  // Takes effect at once: graph requests still queued answer "not logged in", unless a queued
  // login succeeds before them.
  logged_in_ = false;
}

void SocialAccount::share_link(std::string url, std::string title, std::string description) {
  journal_.record(
      "links",
      "social share " + url + " title \"" + title + "\" description \"" + description + "\"",
      "social share");
}

void SocialAccount::tick() {
  // An answer may ask the next question; that one waits for the next tick.
  std::vector<std::function<void()>> now = std::move(due_);
  // A moved-from vector is only sure to be valid, not empty. Running from the local list also
  // keeps a callback's push_back from moving the closures under the loop.
  due_.clear();
  for (auto& call : now) call();
}

SocialIdentity& SocialAccount::identity() {
  // Filled on first use, so the computer's account is not read at all when an identity was set
  // before.
  if (!identity_) identity_ = computer_account();
  return *identity_;
}

SocialIdentity computer_account() {
  SocialIdentity me;
  std::string user;
  std::filesystem::path home;
  if (const passwd* pw = ::getpwuid(::getuid())) {
    user = pw->pw_name ? pw->pw_name : "";
    // The full name is the first comma-separated field of the account's comment.
    std::string gecos = pw->pw_gecos ? pw->pw_gecos : "";
    me.full_name = gecos.substr(0, gecos.find(','));
    if (pw->pw_dir) home = pw->pw_dir;
  }
  if (const char* h = std::getenv("HOME"); h && *h) home = h;
  if (me.full_name.empty()) me.full_name = user.empty() ? "Player" : user;
  // Splits at the first space: "Red Blue Green" gives "Red" and "Blue Green". With no space, npos
  // makes substr take the whole name, and the last name is empty.
  const std::size_t space = me.full_name.find(' ');
  me.first_name = me.full_name.substr(0, space);
  me.last_name = space == std::string::npos ? "" : me.full_name.substr(space + 1);
  for (const std::filesystem::path& face :
       {home.empty() ? std::filesystem::path() : home / ".face",
        user.empty() ? std::filesystem::path()
                     : std::filesystem::path("/var/lib/AccountsService/icons") / user}) {
    if (face.empty()) continue;
    // Decoded a row at a time into a picture no larger than needed, as the custom picture is:
    // a face of thousands of pixels a side never sits whole in memory.
    if (std::optional<Picture> p = read_png_within(face, kFaceSide)) {
      me.picture = std::move(p);
      break;
    }
  }
  if (!me.picture) me.picture = painted_avatar(me.full_name, SocialAccount::kPictureSide);
  return me;
}

Picture square_picture(const Picture& picture, int side) {
  Picture out;
  out.width = out.height = side;
  out.rgba.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4, 0);
  // The copy below indexes by width and height alone, so a picture whose bytes do not match its
  // size is turned away here and gives a fully transparent square.
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgba.size() != static_cast<std::size_t>(picture.width) * picture.height * 4)
    return out;
  // The largest centred square of the picture fills the result.
  const int crop = std::min(picture.width, picture.height);
  const int x0 = (picture.width - crop) / 2, y0 = (picture.height - crop) / 2;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // For 300 x 200 pixels and side 128, crop is 200 and x0 is 50: x = 0 reads column 50 and x =
      // 127 reads column 249. The half keeps the offset below crop, so the last cell stays inside.
      const int sx = x0 + static_cast<int>((x + 0.5) * crop / side);
      const int sy = y0 + static_cast<int>((y + 0.5) * crop / side);
      const std::size_t from = (static_cast<std::size_t>(sy) * picture.width + sx) * 4;
      const std::size_t to = (static_cast<std::size_t>(y) * side + x) * 4;
      std::copy_n(picture.rgba.begin() + static_cast<long>(from), 4,
                  out.rgba.begin() + static_cast<long>(to));
    }
  return out;
}

Picture painted_avatar(const std::string& name, int side) {
  Picture out;
  out.width = out.height = side;
  out.rgba.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4, 0);
  unsigned hash = 2166136261u;
  // FNV-1a over the name's bytes, wrapping in unsigned arithmetic: the same name gets the same
  // disc in every run.
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  static constexpr std::uint8_t kDiscs[][3] = {{94, 84, 214},  {46, 160, 110}, {214, 86, 74},
                                               {222, 160, 40}, {52, 132, 210}, {168, 82, 190}};
  const std::uint8_t* disc = kDiscs[hash % (sizeof kDiscs / sizeof kDiscs[0])];
  const double s = side;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const double px = (x + 0.5) / s - 0.5, py = (y + 0.5) / s - 0.5;
      // Pixel centres run from just above -0.5 to just below 0.5, y downwards; outside the radius
      // of 0.5 the pixel keeps its transparent zeros.
      if (px * px + py * py > 0.25) continue;
      const double hx = px, hy = py + 0.12;                 // the head
      const double bx = px / 1.25, by = (py - 0.36) / 0.9;  // the shoulders
      // The head is a circle of radius about 0.18 whose lowest point is near 0.06. The shoulders'
      // ellipse would start at 0.36 - 0.3 * 0.9 = 0.09; the cut at 0.1 flattens its top and leaves
      // a coloured gap for the neck.
      const bool figure = hx * hx + hy * hy < 0.033 || (bx * bx + by * by < 0.09 && py > 0.1);
      std::uint8_t* p = &out.rgba[(static_cast<std::size_t>(y) * side + x) * 4];
      p[0] = figure ? 255 : disc[0];
      p[1] = figure ? 255 : disc[1];
      p[2] = figure ? 255 : disc[2];
      p[3] = 255;
    }
  return out;
}

}  // namespace pawnrise
