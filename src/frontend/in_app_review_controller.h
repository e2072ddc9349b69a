#pragma once

// Asks the store for its own review prompt: first a review flow, then, if the store gave one, the
// launch of that flow. Whether the prompt shows is the store's decision.

#include <memory>
#include <optional>

#include "platform/behaviour.h"
#include "platform/store_review.h"

namespace pawnrise::frontend {

class InApp_Review_Controller : public Controller<InApp_Review_Controller> {
 public:
  static constexpr const char* kClassName = "InApp_Review_Controller";
  static void describe(Describer<InApp_Review_Controller>& d);

  void on_start() override;
  void Buttonclick();

  // The review information of the request under way; none between requests.
  const std::optional<ReviewInfo>& review_info() const { return reviewInfo; }

 private:
  Task review_sequence();

  StoreReview* reviewManager = nullptr;
  std::optional<ReviewInfo> reviewInfo;
};

}  // namespace pawnrise::frontend
