/*
 * Turns the preference store into a player name, a picture and a coin balance, and writes changes
 * straight back. A missing name is filled from guest_name(), while picture lookups answer with an
 * empty result when there is nothing to show. Spending and crediting each read the balance,
 * compute and write it again under one key, so no other copy needs updating.
 */
#include "frontend/profile.h"

#include <algorithm>
#include <cmath>

#include "frontend/keys.h"
#include "platform/app.h"
#include "platform/data_folder.h"
#include "platform/png_io.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "platform/value.h"

namespace pawnrise::frontend {

std::string avatar_picture(int index) {
  return "Avatars/" + std::to_string(index);
}

std::vector<std::string> avatar_set() {
  std::vector<std::string> out;
  for (int i = 0; i < kAvatarCount; ++i) out.push_back(avatar_picture(i));
  return out;
}

std::string guest_name(App& app) {
  return "Guest" + std::to_string(app.random().range(1, 1000));
}

std::string ensure_user_name(App& app) {
  PrefStore& prefs = app.prefs();
  // Tests presence, not content: a stored empty name is kept.
  if (!prefs.has(keys::UserName)) prefs.set_text(keys::UserName, guest_name(app));
  return prefs.get_text(keys::UserName);
}

bool name_fits(const std::string& name) {
  // A character outside the basic plane counts as two units, so two such emoji make 4 and pass,
  // while "ab" makes 2 and fails.
  const int units = utf16_length(name);
  return units >= kShortestName && units <= kLongestName;
}

std::filesystem::path custom_picture_path(const App& app) {
  const std::filesystem::path& folder = app.data_folder();
  std::error_code ec;
  // The error_code form makes a failed lookup count as no folder instead of throwing.
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return {};
  return folder / data_files::ProfilePicture;
}

std::optional<Sprite> LoadSprite(const std::string& path) {
  if (path.empty()) return std::nullopt;
  std::optional<Picture> picture = read_png(path);
  if (!picture) return std::nullopt;
  return Resources::from_file_picture("profile", std::move(*picture));
}

std::optional<Sprite> avatar_sprite(const App& app, const std::vector<std::string>& set,
                                    int index) {
  // The custom number 100 is outside a set of 24 and gives none.
  if (index < 0 || index >= static_cast<int>(set.size())) return std::nullopt;
  const std::string& path = set[static_cast<std::size_t>(index)];
  if (std::optional<Sprite> s = app.resources().picture(path)) return s;
  // Not in the catalogue (a screen that did not register the set): still name it, so the
  // desktop can paint it.
  return Image(path).sprite;
}

float balance(App& app) {
  return app.prefs().get_float(keys::Coins);
}

void ensure_balance(App& app) {
  // A balance of 0 is still a balance, so a player who spent everything is not topped up.
  if (!app.prefs().has(keys::Coins)) app.prefs().set_float(keys::Coins, kStartingBalance);
}

bool can_afford(App& app, float price) {
  return balance(app) >= price;
}

bool spend(App& app, float price) {
  const float coins = balance(app);
  // An exact match succeeds: 1000 coins at price 1000 leave 0.
  if (coins < price) return false;
  app.prefs().set_float(keys::Coins, coins - price);
  return true;
}

void credit(App& app, float amount) {
  const float coins = balance(app);
  // Compared in double: coins + amount in float would already have rounded past the ceiling.
  const double sum = static_cast<double>(coins) + static_cast<double>(amount);
  // 16777000 plus 500 passes the ceiling and stores 16777216; a balance already above it is kept,
  // not cut.
  const float next =
      sum > kBalanceCeiling ? std::max(coins, kBalanceCeiling) : static_cast<float>(sum);
  app.prefs().set_float(keys::Coins, next);
}

std::string coins_text(float coins) {
  // The size limit keeps the cast within long long: 1250 prints as "1250", while 1250.5 goes to
  // format_float().
  if (std::isfinite(coins) && coins == std::trunc(coins) && std::fabs(coins) < 1e15f)
    return std::to_string(static_cast<long long>(coins));
  return format_float(coins);
}

}  // namespace pawnrise::frontend
