#pragma once

// The pages and the address the game sends players to outside itself, in one place: the store's
// page of this app, the maker's page listing its other apps, the privacy policy, the feedback
// mail address and the page shared from a social account.

#include <string>
#include <string_view>

namespace pawnrise::links {

// The store's details page takes the app's identifier after this address.
inline constexpr std::string_view kStoreDetailsAddress =
    "https://play.google.com/store/apps/details?id=";
inline constexpr std::string_view kAppIdentifier = "com.pawnrise.ludo";
inline constexpr std::string_view kDeveloperPage =
    "https://play.google.com/store/apps/developer?id=Pawnrise+Games";
inline constexpr std::string_view kPrivacyPolicyPage = "https://pawnrise.example.org/privacy";
inline constexpr std::string_view kFeedbackAddress = "feedback@pawnrise.example.org";
inline constexpr std::string_view kSocialShareLink = "https://pawnrise.example.org/";

// The store's page of this app.
inline std::string store_details_link() {
  return std::string(kStoreDetailsAddress) + std::string(kAppIdentifier);
}

}  // namespace pawnrise::links
