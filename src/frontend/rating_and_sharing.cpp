// Rating, sharing and feedback on the main menu: the rating panel with its five-star slider, the
// store page for a happy player and a feedback mail for an unhappy one, sharing the store link
// and the outside pages. Where each of them leads is in game/outside_links.h.

#include <array>
#include <cctype>
#include <string>

#include "frontend/level_manager.h"
#include "game/outside_links.h"
#include "platform/analytics.h"
#include "platform/app.h"
#include "platform/device.h"
#include "platform/ui.h"
#include "services/ad_layer.h"

namespace pawnrise::frontend {
namespace {

using ui::show;

// Game time between the steps of the star animation: the first star, each further star, and
// the pause before the row is cleared.
constexpr double kFirstStar = 2.0;
constexpr double kNextStar = 0.1;
constexpr double kStarsHeld = 0.4;

const LevelManager::Facet kRatingAndSharingFacet("rating and sharing",
                                                 &LevelManager::describe_rating_and_sharing);

}  // namespace

void LevelManager::describe_rating_and_sharing(Describer<LevelManager>& d) {
  using L = LevelManager;
  d.field("RateSlider", &L::RateSlider)
      .field("RateStar1", &L::RateStar1)
      .field("RateStar2", &L::RateStar2)
      .field("RateStar3", &L::RateStar3)
      .field("RateStar4", &L::RateStar4)
      .field("RateStar5", &L::RateStar5)
      .field("Likebtn", &L::Likebtn)
      .field("Dislikebtn", &L::Dislikebtn);
  d.op("RateUs_Btn", &L::RateUs_Btn)
      .op("RateUS_CrossBtn", &L::RateUS_CrossBtn)
      .op("RateUsPanelActive", &L::RateUsPanelActive)
      .op("OnRateSlidervalueChanged", &L::OnRateSlidervalueChanged)
      .op("RateUs_Btn_RateUsPanel", &L::RateUs_Btn_RateUsPanel)
      .op("Dislike", &L::Dislike)
      .op("ShareButton", &L::ShareButton)
      .op("MoreGame", &L::MoreGame)
      .op("PrivacyPolicy_Link", &L::PrivacyPolicy_Link);
}

void LevelManager::RateUs_Btn() {
  App& a = app();
  if (!a.device().network_reachable()) {
    ShowToast_Msg("Check Internet Connection");
    return;
  }
  show(RateUs_panel, true);
  ads::adaptive(a, ads::kBottom);
  a.analytics().log_event("A_RateUs");
}

void LevelManager::RateUS_CrossBtn() {
  show(RateUs_panel, false);
  ads::destroy_all_banners(app());
}

void LevelManager::RateUsPanelActive() {
  show(Likebtn, true);
  show(Dislikebtn, false);
  for (const ObjRef* star : {&RateStar1, &RateStar2, &RateStar3, &RateStar4, &RateStar5})
    show(*star, false);
  // Started again, it starts over rather than running twice.
  if (star_animation_) stop_sequence(*star_animation_);
  star_animation_ = start_sequence(star_animation());
}

// The stars light up one after another and go out again, ending on one star, so the row shows
// how it is used before the player touches it.
Task LevelManager::star_animation() {
  const std::array<const ObjRef*, 5> stars{&RateStar1, &RateStar2, &RateStar3, &RateStar4,
                                           &RateStar5};
  for (std::size_t i = 0; i < stars.size(); ++i) {
    co_await wait_game(i == 0 ? kFirstStar : kNextStar);
    show(*stars[i], true);
  }
  co_await wait_game(kStarsHeld);
  for (const ObjRef* star : stars) show(*star, false);
  if (RateSlider)
    if (Slider* s = RateSlider->get<Slider>()) s->set_value(1);
}

void LevelManager::OnRateSlidervalueChanged() {
  const Slider* s = RateSlider ? RateSlider->get<Slider>() : nullptr;
  if (!s) return;
  const float v = s->value;
  show(RateStar1, v >= 1);
  show(RateStar2, v >= 2);
  show(RateStar3, v >= 3);
  show(RateStar4, v >= 4);
  show(RateStar5, v == 5);
  show(Likebtn, v == 4 || v == 5);
  show(Dislikebtn, v == 1 || v == 2 || v == 3);
}

void LevelManager::RateUs_Btn_RateUsPanel() {
  app().device().open_url(links::store_details_link());
}

void LevelManager::Dislike() {
  SendEmail(std::string(links::kFeedbackAddress), "Pawnrise Feedback", "Detail of feedback Here");
}

void LevelManager::SendEmail(const std::string& email, const std::string& subject,
                             const std::string& body) {
  App* a = App::current();
  if (!a) return;
  a->device().open_url("mailto:" + email + "?subject=" + MyEscapeURL(subject) +
                       "&body=" + MyEscapeURL(body));
}

// As a web form encodes its fields, then with the form's "+" for a space made "%20", which every
// mail program reads as a space.
std::string LevelManager::MyEscapeURL(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string form;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*') {
      form += static_cast<char>(c);
    } else if (c == ' ') {
      form += '+';
    } else {
      form += '%';
      form += kHex[c >> 4];
      form += kHex[c & 0xF];
    }
  }
  std::string out;
  for (char c : form) {
    if (c == '+')
      out += "%20";
    else
      out += c;
  }
  return out;
}

void LevelManager::ShareButton() {
  start_sequence(share_sequence());
}

Task LevelManager::share_sequence() {
  body = links::store_details_link();
  co_await end_of_frame();
  app().device().share(ShareRequest{subject, "Pawnrise", body, "Share Via"});
}

void LevelManager::MoreGame() {
  app().device().open_url(std::string(links::kDeveloperPage));
  app().analytics().log_event("A_MoreGame");
}

void LevelManager::PrivacyPolicy_Link() {
  app().device().open_url(std::string(links::kPrivacyPolicyPage));
}

}  // namespace pawnrise::frontend
