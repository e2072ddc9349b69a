/*
 * Builds a mode's notification from the kReadiness table and posts it through the device. The
 * SendNotification_ methods hand their mode's name to post_for, which looks it up and posts only
 * on a match; CreateChannel registers the channel whose id each of these notifications carries.
 */
#include "tournament/readiness_notifications.h"

#include <string>

#include "modes/tournament_match.h"
#include "platform/app.h"

namespace pawnrise::tournament {

std::optional<Notification> readiness_notification(std::string_view mode) {
  for (const Readiness& r : kReadiness)
    if (r.mode == mode)
      return Notification{std::string(kNotificationTitle),
                          std::string(r.text),
                          "smallicon",
                          "largeicon",
                          kReadyAfterSeconds,
                          std::string(kChannelId)};
  return std::nullopt;
}

namespace {

void post_for(App& app, std::string_view mode) {
  // A mode missing from the table gives an empty optional and nothing is posted, silently, so the
  // names passed below must match the table letter for letter.
  if (std::optional<Notification> n = readiness_notification(mode)) app.device().post(*n);
}

}  // namespace

}  // namespace pawnrise::tournament

namespace pawnrise::modes {

void Tournament_Ludo_Dice::CreateChannel() {
  using namespace tournament;
  app().device().create_channel(std::string(kChannelId), std::string(kChannelName),
                                std::string(kChannelDescription), kChannelImportance);
}

void Tournament_Ludo_Dice::SendNotification_Daily24Hours() {
  tournament::post_for(app(), "Daily24Hours");
}
void Tournament_Ludo_Dice::SendNotification_Daily48Hours() {
  tournament::post_for(app(), "Daily48Hours");
}
void Tournament_Ludo_Dice::SendNotification_Weekly7Days() {
  tournament::post_for(app(), "Weekly7Days");
}
void Tournament_Ludo_Dice::SendNotification_Weekly14Days() {
  tournament::post_for(app(), "Weekly14Days");
}
void Tournament_Ludo_Dice::SendNotification_Weekly30Days() {
  tournament::post_for(app(), "Weekly30Days");
}

}  // namespace pawnrise::modes
