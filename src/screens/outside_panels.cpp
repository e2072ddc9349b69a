#include "screens/outside_panels.h"

#include <string>

#include "frontend/facebook_login.h"
#include "frontend/in_app_review_controller.h"
#include "frontend/level_manager.h"
#include "game/outside_links.h"
#include "platform/app.h"
#include "platform/device.h"
#include "platform/resources.h"
#include "platform/steering.h"
#include "platform/ui.h"
#include "screens/menu_kit.h"

namespace pawnrise::screens {
namespace {

using namespace kit;
using frontend::LevelManager;

constexpr float kOutsideDialogWidth = 900;
constexpr Color kStarLit{1.0f, 0.8f, 0.25f, 1};
constexpr Color kStarDim{1, 1, 1, 0.22f};

GameObject* outside_dialog(GameObject& canvas, const char* panel) {
  GameObject* p = canvas.find_child(panel);
  return p ? p->find_child("Dialog") : nullptr;
}

// Every menu button clicks first.
GameObject& outside_button(GameObject& parent, const char* name, float x, float y, float w, float h,
                           const char* face, const char* caption, Behaviour& target, const char* op,
                           LevelManager& lm, const char* icon = "") {
  return button(parent, name, x, y, w, h, face, caption, {{&lm, "clickSoundPlay"}, {&target, op}},
                icon);
}

Text& outside_paragraph(GameObject& parent, const char* name, float y, float h,
                        const std::string& text, float size = 40, Color c = colour::white) {
  Text& t = label(parent, name, 0, y, 780, h, text, size, c);
  t.wrap = true;
  return t;
}

// A text as a box shows it: a long word (a link) takes a line break after a '/', '?' or '&'
// once its line has grown long, so it wraps at a readable size instead of shrinking to fit.
std::string with_breaks(const std::string& text) {
  constexpr std::size_t kLongLine = 24;
  std::string out;
  std::size_t line = 0;
  for (char c : text) {
    out += c;
    line = c == ' ' || c == '\n' ? 0 : line + 1;
    if ((c == '/' || c == '?' || c == '&') && line >= kLongLine) {
      out += '\n';
      line = 0;
    }
  }
  return out;
}

// The phone's share sheet, as the desktop offers it: copy the text, or put it in a new mail.
// It opens whenever the game hands something to share.
class ShareSheet : public Behaviour {
 public:
  // `text` holds what is shared, as it is; `lines` shows it in the box with its breaks.
  ObjRef panel, text, lines;
  void update() override {
    Device& device = app().device();
    if (!device.share_requested()) return;
    request_ = *device.take_share_request();
    if (text)
      if (Text* t = text->get<Text>()) t->text = request_.text;
    if (lines)
      if (Text* t = lines->get<Text>()) t->text = with_breaks(request_.text);
    if (panel) panel->set_active(true);
  }
  void copy() {
    app().device().copy_to_clipboard(request_.text);
    app().device().toast("Link copied", ToastLength::Short);
    close();
  }
  void mail() {
    app().device().open_url("mailto:?subject=" + LevelManager::MyEscapeURL(request_.subject) +
                            "&body=" + LevelManager::MyEscapeURL(request_.text));
    close();
  }
  void close() {
    if (panel) panel->set_active(false);
  }

 private:
  // The request last taken, kept because the device no longer holds it by the time a button is
  // tapped. Closing the sheet leaves it in place.
  ShareRequest request_;
};

// The store's review prompt, as the desktop shows it: a card with the store's page.
class ReviewCard : public Behaviour {
 public:
  ObjRef panel;
  void update() override {
    // The device's prompt state decides whether the card shows, so buttons close the prompt and
    // leave the panel alone. The panel is touched only when the two differ.
    const bool open = app().device().store_review().prompt_open();
    if (panel && panel->active_self() != open) panel->set_active(open);
  }
};

void build_rating(GameObject& canvas, LevelManager& lm) {
  GameObject& d = dialog_panel(canvas, "RateUs_panel", "Rate Us", kOutsideDialogWidth, 1000);
  lm.RateUs_panel = *d.parent();
  image(d, "Logo", "UI/Logo", 0, 290, 190, 190);
  outside_paragraph(d, "Question", 140, 100, "How do you like Pawnrise?", 46, colour::gold).bold =
      true;

  GameObject& row = node(d, "Stars", 0, 10, 760, 150);
  GameObject& s = slider(d, "RateSlider", 0, -110, 620, 1, 5, 5);
  Slider& rate = s.need<Slider>();
  rate.whole_numbers = true;
  rate.on_change.push_back([&lm](float) { lm.OnRateSlidervalueChanged(); });
  lm.RateSlider = s;
  ObjRef LevelManager::*stars[] = {&LevelManager::RateStar1, &LevelManager::RateStar2,
                                   &LevelManager::RateStar3, &LevelManager::RateStar4,
                                   &LevelManager::RateStar5};
  for (int i = 0; i < 5; ++i) {
    const float x = (static_cast<float>(i) - 2) * 150;
    // An empty slot under each star, which a finger may tap to give that many stars.
    GameObject& slot = button(row, "Slot_" + std::to_string(i + 1), x, 0, 140, 140, "", "", {});
    Image& empty = picture(slot, "Icons/Star");
    empty.color = kStarDim;
    slot.need<Button>().on_click.push_back([knob = s.handle(), i] {
      if (Slider* sl = knob ? knob->get<Slider>() : nullptr)
        sl->set_value(static_cast<float>(i + 1));
    });
    GameObject& star = image(row, "RateStar" + std::to_string(i + 1), "Icons/Star", x, 0, 140, 140);
    star.need<Image>().color = kStarLit;
    lm.*stars[i] = star;
  }
  lm.Likebtn = outside_button(d, "Likebtn", 0, -290, 620, 140, "Buttons/Green", "Rate us 5 stars",
                              lm, "RateUs_Btn_RateUsPanel", lm, "Icons/Star");
  lm.Dislikebtn = outside_button(d, "Dislikebtn", 0, -290, 620, 140, "Buttons/Blue",
                                 "Tell us what to improve", lm, "Dislike", lm, "Icons/Mail");
  lm.Dislikebtn->set_active(false);
  close_button(d, {{&lm, "clickSoundPlay"}, {&lm, "RateUS_CrossBtn"}});
}

void build_share_and_more(GameObject& canvas, LevelManager& lm) {
  if (GameObject* d = outside_dialog(canvas, "ShareUs_Panel")) {
    auto& review = d->parent()->add<frontend::InApp_Review_Controller>();
    image(*d, "Share", "Icons/Share", 0, 190, 150, 150);
    outside_paragraph(*d, "Invite", 50, 100, "Play with your friends: send them Pawnrise.", 40);
    outside_button(*d, "ShareVia_Btn", 0, -90, 620, 130, "Buttons/Green", "Share Pawnrise", lm,
                   "ShareButton", lm, "Icons/Share");
    outside_button(*d, "Review_Btn", -160, -240, 300, 110, "Buttons/Gold", "Review", review,
                   "Buttonclick", lm, "Icons/Star");
    outside_button(*d, "MoreGames_Btn", 160, -240, 300, 110, "Buttons/Blue", "More games", lm,
                   "MoreGames_OpenClose", lm, "Icons/Dice");
  }
  if (GameObject* d = outside_dialog(canvas, "MoreGames_Panel")) {
    image(*d, "Dice", "Icons/Dice", 0, 180, 150, 150);
    outside_paragraph(*d, "More", 40, 120, "More board games from the makers of Pawnrise.", 40);
    outside_button(*d, "MoreGame_Btn", 0, -150, 620, 130, "Buttons/Blue", "See our games", lm,
                   "MoreGame", lm, "Icons/Shop");
  }
}

void build_share_sheet(GameObject& canvas, LevelManager& lm) {
  GameObject& d = dialog_panel(canvas, "ShareVia_Panel", "Share Via", kOutsideDialogWidth, 820);
  GameObject& panel = *d.parent();
  // It watches from an object of its own, which stays shown while the panel is hidden.
  auto& sheet = node(canvas, "ShareSheet", 0, 0).add<ShareSheet>();
  sheet.panel = panel;
  GameObject& box = image(d, "LinkBox", "Panels/Glass", 0, 150, 780, 150);
  Text& link = label(box, "Link", 0, 0, 740, 130, "", 34, colour::white);
  link.wrap = true;
  // Drawn by its lines below: a link is one long word, which would shrink to fit the box.
  link.color.a = 0;
  sheet.text = box.find_child("Link")->handle();
  Text& lines = label(box, "LinkLines", 0, 0, 740, 130, "", 34, colour::white);
  lines.wrap = true;
  sheet.lines = lines.object();
  GameObject& copy = button(d, "CopyLink_Btn", 0, -40, 620, 130, "Buttons/Green", "Copy link",
                            {{&lm, "clickSoundPlay"}}, "Icons/Link");
  copy.need<Button>().on_click.push_back([&sheet] { sheet.copy(); });
  GameObject& mail = button(d, "SendMail_Btn", 0, -200, 620, 130, "Buttons/Blue", "Send by mail",
                            {{&lm, "clickSoundPlay"}}, "Icons/Mail");
  mail.need<Button>().on_click.push_back([&sheet] { sheet.mail(); });
  GameObject& close = close_button(d, {{&lm, "clickSoundPlay"}});
  close.need<Button>().on_click.push_back([&sheet] { sheet.close(); });
}

void build_review_card(GameObject& canvas, LevelManager& lm) {
  GameObject& d = dialog_panel(canvas, "StoreReview_Card", "Enjoying Pawnrise?", 820, 760);
  node(canvas, "ReviewCard", 0, 0).add<ReviewCard>().panel = *d.parent();
  GameObject& row = node(d, "Stars", 0, 170, 600, 100);
  for (int i = 0; i < 5; ++i) {
    GameObject& star = image(row, "Star_" + std::to_string(i), "Icons/Star",
                             (static_cast<float>(i) - 2) * 110, 0, 100, 100);
    star.need<Image>().color = kStarLit;
  }
  outside_paragraph(d, "Ask", 40, 120, "Tell other players what you think on the store's page.",
                    36);
  label(d, "StoreLink", 0, -60, 740, 60, links::store_details_link(), 26, colour::soft);
  GameObject& open = button(d, "OpenStore_Btn", 0, -170, 560, 120, "Buttons/Green",
                            "Open the store", {{&lm, "clickSoundPlay"}}, "Icons/Star");
  open.need<Button>().on_click.push_back([&lm] {
    lm.app().device().open_url(links::store_details_link());
    lm.app().device().store_review().close_prompt();
  });
  GameObject& later = button(d, "NotNow_Btn", 0, -300, 400, 100, "Buttons/Grey", "Not now",
                             {{&lm, "clickSoundPlay"}});
  later.need<Button>().on_click.push_back(
      [&lm] { lm.app().device().store_review().close_prompt(); });
  // The store's own prompt goes with the Back key; here "Not now" is its way out.
  later.set_tag("BackButton");
}

void build_login(GameObject& canvas, LevelManager& lm) {
  if (GameObject* d = outside_dialog(canvas, "WellcomeFBPanel")) {
    outside_button(*d, "Continue_Btn", 0, -230, 620, 130, "Buttons/Green", "Continue", lm,
                   "WellcomeFBPanel_To_MainMenuPanel", lm, "Icons/Play");
    outside_button(*d, "Friends_Btn", -160, -370, 300, 100, "Buttons/Violet", "Friends", lm,
                   "clickSoundPlay", lm);
    outside_button(*d, "Logout_Btn", 160, -370, 300, 100, "Buttons/Grey", "Log out", lm,
                   "CallLogout", lm);
  }
}

// The friends panel shows one state at a time: signed out, the offer to sign in (or to go on
// as a guest); signed in, who is signed in and the friends, never the offer beside a name. A
// sign-in made here or anywhere else turns the panel to the friends; a sign-out back to the
// offer.
class FriendsPanelLook : public Behaviour {
 public:
  ObjRef account, offer, friends, back, log_out;
  void update() override {
    const bool in = app().device().social().is_logged_in();
    if (in != was_in_) {
      // Turned by an account change: the state that goes with it, whatever was open.
      show(friends, in);
      show(offer, !in);
      was_in_ = in;
    }
    // A guest who went on without signing in sees the friends' side, with no one named.
    if (friends && friends->active_self()) show(offer, false);
    if (!friends || !friends->active_self()) show(offer, true);
    show(account, in);
    show(log_out, in);
    show(back, !in);
  }
  void on_start() override {
    was_in_ = !app().device().social().is_logged_in();
    update();
  }

 private:
  static void show(const ObjRef& o, bool on) {
    if (o && o->active_self() != on) o->set_active(on);
  }
  bool was_in_ = false;
};

void build_friends(GameObject& canvas, LevelManager& lm) {
  GameObject& d = dialog_panel(canvas, "FacebookLogin_Panel", "Friends", kOutsideDialogWidth, 1200);
  GameObject& panel = *d.parent();
  auto& fb = panel.add<frontend::FacebookLogin>();
  GameObject& account = node(d, "Account", 0, 380, 800, 220);
  fb.FB_useerDp =
      *framed_picture(account, "PictureRing", -270, 0, 200, "", true, "FB_useerDp").child(0);
  fb.FB_userName = one_line(label(account, "FB_userName", 80, 40, 480, 70, "", 50, colour::gold,
                                  true, TextAlign::Left))
                       .object();
  fb.FB_userName_LastName = one_line(label(account, "FB_userName_LastName", 80, -35, 480, 60, "",
                                           42, colour::white, false, TextAlign::Left))
                                .object();

  GameObject& start = node(d, "SplashPanel", 0, -120, 800, 700);
  fb.SplashPanel = start;
  GameObject& badge = image(start, "Badge", "Buttons/Violet", 0, 420, 220, 220);
  image(badge, "Icon", "Icons/Profile", 0, 0, 130, 130);
  outside_paragraph(start, "Offer", 170, 160,
                    "Sign in to see your friends and share Pawnrise with them.", 40);
  outside_button(start, "Login_Btn", 0, 0, 620, 130, "Buttons/Blue", "Sign in", fb, "FBLogin", lm,
                 "Icons/Profile");
  outside_button(start, "Guest_Btn", 0, -160, 620, 130, "Buttons/Green", "Continue", fb,
                 "GuestLogin", lm, "Icons/Play");

  GameObject& home = image(d, "HomePanel", "Panels/Dialog", 0, -120, 860, 720);
  home.set_active(false);
  fb.HomePanel = home;
  GameObject& list = image(home, "FriendsBox", "Panels/Glass", 0, 160, 760, 320);
  // However many friends the account has, the list stays in its box and the wheel scrolls it.
  list.add<ClipRect>();
  GameObject& rows = node(list, "GetFriendsPos", 0, 0, 740, 300);
  fb.GetFriendsPos = rows;
  GameObject& item =
      label(list, "friendstxtprefab", 0, 120, 700, 56, "", 38, colour::white).object();
  item.set_active(false);
  fb.friendstxtprefab = item;
  steer_as_list(list, rows, item.transform().height);
  outside_button(home, "FindFriends_Btn", -185, -70, 350, 110, "Buttons/Violet", "Find friends", fb,
                 "GetFriendsPlayingThisGame", lm);
  outside_button(home, "FacebookShare_Btn", 185, -70, 350, 110, "Buttons/Green", "Share", fb,
                 "FacebookShare", lm, "Icons/Share");
  // Signed in, the way out is to log out; as a guest, back to the offer. They share one place.
  GameObject& log_out = outside_button(home, "Logout_Btn", 0, -210, 350, 100, "Buttons/Grey",
                                       "Log out", fb, "CallLogout", lm);
  GameObject& back = outside_button(home, "Back_Btn", 0, -210, 350, 100, "Buttons/Blue", "Back", fb,
                                    "BacktoSplash", lm);
  auto& look = panel.add<FriendsPanelLook>();
  look.account = account;
  look.offer = start;
  look.friends = home;
  look.back = back;
  look.log_out = log_out;
  close_button(d, {{&lm, "clickSoundPlay"}})
      .need<Button>()
      .on_click.push_back([p = panel.handle()] {
        if (p) p->set_active(false);
      });

  // The welcome panel leads here.
  if (GameObject* welcome = outside_dialog(canvas, "WellcomeFBPanel"))
    if (GameObject* friends = welcome->find_child("Friends_Btn"))
      friends->need<Button>().on_click.push_back([p = panel.handle()] {
        if (p) p->set_active(true);
      });
}

}  // namespace

void register_outside_pictures(Resources& r) {
  for (const char* i : {"Icons/Star", "Icons/Share", "Icons/Mail", "Icons/Play", "Icons/Dice",
                        "Icons/Shop", "Icons/Profile", "Icons/Plus", "Icons/Link"})
    r.add_picture(i, 96, 96);
}

// build_login must run before build_friends; otherwise the welcome panel's Friends button is not
// found and, with no error, never opens the friends panel. The share sheet and the review card
// come last so that they lie in front of the panels made before them.
void build_outside_panels(GameObject& canvas, LevelManager& lm) {
  build_rating(canvas, lm);
  build_share_and_more(canvas, lm);
  build_login(canvas, lm);
  build_friends(canvas, lm);
  build_share_sheet(canvas, lm);
  build_review_card(canvas, lm);
}

}  // namespace pawnrise::screens
