/*
 * Hands out one review id per answered request and lets that id open one prompt. Callers poll the
 * shared Request and Launch objects, whose done flags tick() and close_prompt() set.
 */
#include "platform/store_review.h"

namespace pawnrise {

std::shared_ptr<const StoreReview::Request> StoreReview::request_review_flow() {
  // A second request while one is on its way gets the same answer.
  if (!pending_) pending_ = std::make_shared<Request>();
  return pending_;
}

void StoreReview::tick() {
  if (!pending_) return;
  std::shared_ptr<Request> answered = std::move(pending_);
  pending_.reset();
  if (requests_fail_) {
    journal_.record("links", "review request failed", "review request failed");
  } else {
    answered->info = ReviewInfo{next_id_++};
    // A newer id replaces an unused older one, which then no longer launches.
    handed_out_ = answered->info->id;
  }
  answered->done = true;
}

std::shared_ptr<const StoreReview::Launch> StoreReview::launch_review_flow(const ReviewInfo& info) {
  auto launch = std::make_shared<Launch>();
  // A launch refused because a prompt is open leaves handed_out_ intact, so that id still works
  // later.
  if (!handed_out_ || *handed_out_ != info.id || launch_) {
    launch->done = true;
    return launch;
  }
  handed_out_.reset();
  journal_.record("links", "review prompt", "review prompt");
  launch_ = launch;
  return launch;
}

void StoreReview::close_prompt() {
  if (!launch_) return;
  launch_->done = true;
  launch_.reset();
}

}  // namespace pawnrise
