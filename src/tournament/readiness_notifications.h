#pragma once

// The readiness notifications of the scheduled tournament modes: the channel every tournament
// match registers and the one notification per mode that tells the player the next match is
// ready. Tapping it brings the player back to the brackets.

#include <array>
#include <optional>
#include <string_view>

#include "platform/device.h"

namespace pawnrise::tournament {

inline constexpr std::string_view kChannelId = "channel_id";
inline constexpr std::string_view kChannelName = "Default Channel";
inline constexpr std::string_view kChannelDescription = "Generic notifications";
inline constexpr int kChannelImportance = 4;  // high on the phone's scale
inline constexpr std::string_view kNotificationTitle = "Pawnrise";
// Whatever the mode's name promises, its next match is ready this many seconds later.
inline constexpr double kReadyAfterSeconds = 10;

struct Readiness {
  std::string_view mode;  // the "TournamentMode" value
  std::string_view text;
};
inline constexpr std::array<Readiness, 5> kReadiness{{
    {"Daily24Hours", "Weekly 24 hours tournament is ready"},
    {"Daily48Hours", "Weekly 48 hours tournament is ready"},
    {"Weekly7Days", "Weekly 7 days tournament is ready"},
    {"Weekly14Days", "Weekly 14 days tournament is ready"},
    {"Weekly30Days", "Weekly 30 days tournament is ready"},
}};

// The notification a scheduled mode posts; none for "LiveTour" or any other value.
std::optional<Notification> readiness_notification(std::string_view mode);

// The channel every tournament match registers, and the posting of a mode's notification
// (nothing for a mode without one).
void create_readiness_channel(Device& device);
void post_readiness(Device& device, std::string_view mode);

}  // namespace pawnrise::tournament
