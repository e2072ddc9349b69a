#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/journal.h"

namespace pawnrise {

// What the store hands back for one review request; it is good for one launch.
struct ReviewInfo {
  std::uint64_t id = 0;
};

// The store's in-app review service. A request for a review flow is answered on a later frame,
// as the store answers over its connection; launching the flow shows the store's prompt (here a
// small card of the game's own with the store link) and completes when the prompt closes. The game
// learns nothing about what the player did there.
class StoreReview {
 public:
  struct Request {
    bool done = false;
    std::optional<ReviewInfo> info;  // empty when the request failed
  };
  struct Launch {
    bool done = false;
  };

  explicit StoreReview(Journal& journal) : journal_(journal) {}

  std::shared_ptr<const Request> request_review_flow();
  // A launch with information that was not handed out, or was used already, completes at once
  // and shows nothing.
  std::shared_ptr<const Launch> launch_review_flow(const ReviewInfo& info);

  // Scripts and tests make the store refuse requests.
  void set_requests_fail(bool fail) { requests_fail_ = fail; }

  // The prompt's card: open from a launch until the player closes it.
  bool prompt_open() const { return launch_ != nullptr; }
  void close_prompt();

  // Once a frame: answers the requests made before this frame.
  void tick();

 private:
  Journal& journal_;
  bool requests_fail_ = false;
  std::uint64_t next_id_ = 1;
  std::optional<std::uint64_t> handed_out_;
  std::shared_ptr<Request> pending_;
  std::shared_ptr<Launch> launch_;
};

}  // namespace pawnrise
