/*
 * Runs one review request per button press as a sequence, polling each step once a frame until it
 * is done.
 */
#include "frontend/in_app_review_controller.h"

#include "platform/app.h"
#include "platform/device.h"

namespace pawnrise::frontend {

void InApp_Review_Controller::describe(Describer<InApp_Review_Controller>& d) {
  d.op("Buttonclick", &InApp_Review_Controller::Buttonclick);
}

void InApp_Review_Controller::on_start() {
  reviewManager = &app().device().store_review();
}

void InApp_Review_Controller::Buttonclick() {
  // Covers a press that comes before on_start has run.
  if (!reviewManager) reviewManager = &app().device().store_review();
  start_sequence(review_sequence());
}

Task InApp_Review_Controller::review_sequence() {
  std::shared_ptr<const StoreReview::Request> request = reviewManager->request_review_flow();
  while (!request->done) co_await next_frame();
  if (!request->info) co_return;
  // Kept in the member while the launch runs, so review_info shows it until the reset below.
  reviewInfo = request->info;
  std::shared_ptr<const StoreReview::Launch> launch =
      reviewManager->launch_review_flow(*reviewInfo);
  while (!launch->done) co_await next_frame();
  reviewInfo.reset();
}

}  // namespace pawnrise::frontend
