// The social login of the main menu and of its friends panel, against a social account whose
// answers the story sets.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "frontend/facebook_login.h"
#include "menu_fixture.h"
#include "platform/device.h"
#include "platform/png_io.h"

namespace pawnrise::menu_test {
namespace {

// Each pixel gets the same four bytes, so scaling or cropping leaves the colour alone. A test can
// then read rgba[0] and tell from the red value whose picture it is.
Picture plain_picture(int w, int h, std::uint8_t red) {
  Picture p;
  p.width = w;
  p.height = h;
  for (int i = 0; i < w * h; ++i) p.rgba.insert(p.rgba.end(), {red, 40, 90, 255});
  return p;
}

// Member order matters: the folder must exist before the game is configured with its path, and
// since members are destroyed in reverse the game is gone before the folder object goes.
struct SocialMenu {
  TempFolder folder{"social"};
  MenuGame g{AppConfig{folder.path}};

  // With is_login 0 the main menu opens on the login offer; tests that drive the login calls
  // themselves pass 1. Network, identity and both keys are set before the screen loads, so the
  // menu starts up with them in place.
  explicit SocialMenu(int is_login = 0) {
    g.app->device().override_network(true);
    SocialIdentity ada;
    ada.full_name = "Ada Lovelace";
    ada.first_name = "Ada";
    ada.last_name = "Lovelace";
    // Deliberately not square: 200 x 160 has to come out as 128 x 128 in the stored file, which a
    // plain copy would not give.
    ada.picture = plain_picture(200, 160, 200);
    social().set_identity(ada);
    g.prefs().set_text(keys::StartGame, "nothing");
    g.prefs().set_int(keys::isLogin, is_login);
    g.screen("MainMenu");
    g.frame();  // the service's ready report
  }
  SocialAccount& social() { return g.app->device().social(); }
  frontend::LevelManager& lm() { return g.menu(); }
  std::filesystem::path picture_file() const { return folder.path / "profile.png"; }
};

TEST(SocialLogin, ASuccessImportsNameAndPictureAndTheNextStartShowsThePicture) {
  SocialMenu s;
  ASSERT_TRUE(s.g.shown("FB_Panel"));
  s.g.tap("FBLogin_Btn");
  EXPECT_EQ(s.g.prefs().get_int(keys::isLogin), 1) << "written before the answer";
  EXPECT_EQ(s.g.count("links", "social login"), 1);
  s.g.frame();  // the login's answer: the welcome panel, and the name and picture asked for
  EXPECT_FALSE(s.g.shown("FB_Panel"));
  EXPECT_TRUE(s.g.shown("WellcomeFBPanel"));
  s.g.frame();  // the Graph replies
  EXPECT_EQ(s.g.text(s.lm().FB_userName_inWellcomFBPanel), "Ada Lovelace");
  EXPECT_EQ(s.g.prefs().get_text(keys::UserName), "Ada Lovelace");
  // 100 is the value that goes with the imported picture: the menu then shows the sprite
  // "profile", where an avatar number such as 3 shows the sprite "3".
  EXPECT_EQ(s.g.prefs().get_int(keys::ProfilePic), 100);
  EXPECT_TRUE(s.lm().FB_DataShow_Obj->active_self());
  std::optional<Picture> stored = read_png(s.picture_file());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->width, 128);
  EXPECT_EQ(stored->height, 128);
  // 200 is the red given to Ada's picture above, so the file holds the account's picture and not
  // some other square one.
  EXPECT_EQ(stored->rgba[0], 200);
  EXPECT_EQ(s.g.picture(s.lm().ProfilePic_In_MainMenu), "profile");
  EXPECT_EQ(s.g.app->time().scale, 1.0f) << "the login's own screen has gone again";

  s.g.tap("Continue_Btn");
  EXPECT_FALSE(s.g.shown("WellcomeFBPanel"));
  EXPECT_EQ(s.g.text(s.lm().UserNameText_MainMenu), "Ada Lovelace");

  // The next start: no offer, the custom picture from its file.
  s.social().behaviour().reports_ready = false;
  // With the ready report switched off the service sends nothing on this start, so the picture
  // checked below has to come from what the first run stored. isLogin is already 1 from the tap,
  // and the offer stays away.
  s.g.screen("MainMenu");
  EXPECT_FALSE(s.g.shown("FB_Panel"));
  EXPECT_EQ(s.g.picture(s.lm().ProfilePic_In_MainMenu), "profile");
  EXPECT_EQ(s.g.picture(s.lm().ProfilePic_in_UserProfilePanel), "profile");
}

// Both outcomes leave the offer up and store no picture; they differ in the toast, one for a
// cancel and none for an error. The isLogin key is 1 in both cases, because the tap writes it
// before the answer is known.
TEST(SocialLogin, ACancelSaysSoAndAnErrorSaysNothingAndBothStayOnTheOffer) {
  struct Case {
    SocialBehaviour::Login outcome;
    int toasts;
  };
  for (const Case& c :
       {Case{SocialBehaviour::Login::Cancel, 1}, Case{SocialBehaviour::Login::Error, 0}}) {
    SocialMenu s;
    s.social().behaviour().login = c.outcome;
    s.g.tap("FBLogin_Btn");
    // Two frames, as many as a successful login needs for its answer and the replies after it. A
    // welcome panel that was going to open would be open by now, so its absence means something.
    s.g.frame();
    s.g.frame();
    EXPECT_EQ(s.g.count("toasts", "Facebook Login Failed"), c.toasts);
    EXPECT_TRUE(s.g.shown("FB_Panel"));
    EXPECT_FALSE(s.g.shown("WellcomeFBPanel"));
    EXPECT_EQ(s.g.prefs().get_int(keys::isLogin), 1);
    EXPECT_FALSE(std::filesystem::exists(s.picture_file()));
  }
}

// This test builds its game by hand because SocialMenu turns the network on in its constructor.
// The network has to be off before the menu loads, so that the button is already shut when the
// screen comes up.
TEST(SocialLogin, NoNetworkLeavesTheLoginButtonShut) {
  TempFolder folder("social-offline");
  MenuGame g{AppConfig{folder.path}};
  g.app->device().override_network(false);
  g.prefs().set_text(keys::StartGame, "nothing");
  g.prefs().set_int(keys::isLogin, 0);
  g.screen("MainMenu");
  EXPECT_FALSE(g.menu().FBLogin_Btn->need<Button>().interactable);
  g.tap("FBLogin_Btn");
  g.frame();
  // The tap goes to the shut button on purpose: the journal shows that no login was started,
  // beyond the button merely looking disabled.
  EXPECT_EQ(g.count("links", "social login"), 0);
}

TEST(SocialLogin, ALoggedInPlayersTypedNameGivesWayToTheSocialNameAtTheNextReady) {
  SocialMenu s(1);
  // Set after the constructor's frame, so the first ready report found nobody logged in. The typed
  // name is therefore kept until the menu is loaded again and a second report arrives.
  s.social().set_logged_in(true);
  s.g.tap("EditProfileBtn");
  s.g.menu().userInputField->need<InputField>().type("Bobby");
  s.g.tap("SaveName_Btn");
  EXPECT_EQ(s.g.prefs().get_text(keys::UserName), "Bobby");
  s.g.screen("MainMenu");  // ready again, and still logged in
  // One frame for the ready report, which finds the player logged in, and one for the reply that
  // carries the name.
  s.g.frame();
  s.g.frame();
  EXPECT_EQ(s.g.prefs().get_text(keys::UserName), "Ada Lovelace");
}

TEST(SocialLogin, FailingRequestsChangeNothingAndShowTheCurrentPictureAgain) {
  SocialMenu s(1);
  s.g.prefs().set_text(keys::UserName, "Keep");
  s.social().set_logged_in(true);
  s.social().behaviour().requests_fail = true;
  // Avatar 3 gives the test a known picture to come back to. Had the failed request counted as an
  // import, the key would read 100 and the sprite "profile".
  s.g.menu().Set_Avatar_Images(3);
  // Called directly, without a login tap, so the name and picture requests are the only thing that
  // can fail in the next frame.
  s.lm().DealWithFbMenus(true);
  s.g.frame();
  EXPECT_EQ(s.g.prefs().get_text(keys::UserName), "Keep");
  EXPECT_EQ(s.g.prefs().get_int(keys::ProfilePic), 3);
  EXPECT_EQ(s.g.picture(s.lm().ProfilePic_In_MainMenu), "3");
  EXPECT_FALSE(std::filesystem::exists(s.picture_file()));
}

TEST(SocialLogin, LogoutWaitsForTheServiceAndClearsOnlyTheWelcomePanel) {
  SocialMenu s;
  s.g.tap("FBLogin_Btn");
  s.g.frame();
  s.g.frame();
  // The logout takes effect through the service, a frame after the tap. From there the welcome
  // panel's name and picture are empty, while the imported name, the value 100, the isLogin key
  // and the picture file all stay.
  s.g.tap("Logout_Btn");
  s.g.frame();
  EXPECT_FALSE(s.social().is_logged_in());
  EXPECT_EQ(s.g.text(s.lm().FB_userName_inWellcomFBPanel), "");
  EXPECT_EQ(s.g.picture(s.lm().FB_useerDp_inWellcomFBPanel), "");
  EXPECT_EQ(s.g.prefs().get_text(keys::UserName), "Ada Lovelace");
  EXPECT_EQ(s.g.prefs().get_int(keys::ProfilePic), 100);
  EXPECT_EQ(s.g.prefs().get_int(keys::isLogin), 1);
  EXPECT_TRUE(std::filesystem::exists(s.picture_file()));
  EXPECT_EQ(s.g.picture(s.lm().ProfilePic_In_MainMenu), "profile");
}

TEST(FriendsPanel, ShowsNamesAndPictureAndOneItemPerFriendInOrder) {
  struct Case {
    const char* reply;
    std::vector<std::string> names;
  };
  // An entry without a name still gets an item, with empty text, so the item count follows the
  // entries in the reply. A reply that is not JSON gives no items, the same as an empty list.
  const Case cases[] = {
      {R"({"data":[]})", {}},
      {R"({"data":[{"name":"Grace"},{"name":"Alan","id":"7"}]})", {"Grace", "Alan"}},
      {R"({"data":[{"id":"9"}]})", {""}},
      {R"(not json)", {}},
  };
  for (const Case& c : cases) {
    // A new game for each reply, so items made for one case are not counted in the next.
    SocialMenu s(1);
    s.social().identity().friends_json = c.reply;
    auto* fb = s.g.app->find_behaviour<frontend::FacebookLogin>();
    ASSERT_NE(fb, nullptr);
    fb->FBLogin();
    s.g.frame();
    s.g.frame();
    EXPECT_EQ(s.g.text(fb->FB_userName), "Ada");
    EXPECT_EQ(s.g.text(fb->FB_userName_LastName), "Lovelace");
    EXPECT_EQ(s.g.picture(fb->FB_useerDp), "FB_useerDp");
    EXPECT_EQ(s.g.count("toasts", "Facebook Login Failed"), 0);
    // The friends are a separate request, made after the login is settled, and their reply takes
    // one more frame.
    fb->GetFriendsPlayingThisGame();
    s.g.frame();
    ASSERT_EQ(fb->GetFriendsPos->child_count(), static_cast<int>(c.names.size())) << c.reply;
    for (std::size_t i = 0; i < c.names.size(); ++i)
      EXPECT_EQ(s.g.text(fb->GetFriendsPos->child(static_cast<int>(i))->handle()), c.names[i]);
    fb->FacebookShare();
    // The login has already written to the same "links" journal, so the share is looked for as its
    // last entry.
    EXPECT_EQ(s.g.journal().take("links").back(),
              "social share https://pawnrise.example.org/ title \"Check it out!\" description "
              "\"Pawnrise...! try it and enjoy\"");
  }
}

TEST(FriendsPanel, APlayerLoggedInElsewhereSeesTheNamesAndPictureOnOpeningIt) {
  // The panel was opened before the login (its ready report found nobody logged in), closed,
  // and the login made on the menu's own panel: opening it again shows who is logged in.
  SocialMenu s(1);
  auto* fb = s.g.app->find_behaviour<frontend::FacebookLogin>();
  ASSERT_NE(fb, nullptr);
  fb->object().set_active(true);
  s.g.frame();
  EXPECT_EQ(s.g.text(fb->FB_userName), "");
  fb->object().set_active(false);
  s.g.app->find_behaviour<frontend::LevelManager>()->FBLogin();
  s.g.frame();
  s.g.frame();
  ASSERT_TRUE(s.social().is_logged_in());

  fb->object().set_active(true);
  // One frame for the ready report, which now finds the player logged in, and one for the name and
  // picture replies.
  for (int i = 0; i < 2; ++i) s.g.frame();
  EXPECT_EQ(s.g.text(fb->FB_userName), "Ada");
  EXPECT_EQ(s.g.text(fb->FB_userName_LastName), "Lovelace");
  EXPECT_EQ(s.g.picture(fb->FB_useerDp), "FB_useerDp");
  EXPECT_EQ(s.g.count("links", "social login"), 1) << "no login of its own";
}

// The friends panel is in one state at a time: signed out it offers the sign-in and names
// nobody; signed in it names the account and shows the friends' side, never the offer too. A
// guest who goes on without signing in sees the friends' side with nobody named.
void app_tap(SocialMenu& s, GameObject& o) {
  // Taps the object itself and not a name: a Logout_Btn is on the main menu's panel as well as on
  // this one, and a name alone would not say which is meant. The frame afterwards lets the tap
  // take effect.
  s.g.app->tap(o);
  s.g.frame();
}

TEST(FriendsPanel, ShowsTheOfferOrTheAccountNeverBoth) {
  SocialMenu s(1);
  auto* fb = s.g.app->find_behaviour<frontend::FacebookLogin>();
  ASSERT_NE(fb, nullptr);
  GameObject& panel = fb->object();
  GameObject* account = panel.find_child("Dialog")->find_child("Account");
  GameObject* log_out = fb->HomePanel->find_child("Logout_Btn");
  GameObject* back = fb->HomePanel->find_child("Back_Btn");
  ASSERT_TRUE(account && log_out && back);
  struct State {
    bool offer, friends, named, log_out, back;
  };
  auto expect_state = [&](const char* when, State want) {
    SCOPED_TRACE(when);
    // active_in_hierarchy also counts hidden parents. The two buttons sit inside HomePanel, so in
    // the offer state they read as hidden whatever their own flags say.
    EXPECT_EQ(fb->SplashPanel->active_in_hierarchy(), want.offer);
    EXPECT_EQ(fb->HomePanel->active_in_hierarchy(), want.friends);
    EXPECT_EQ(account->active_in_hierarchy(), want.named);
    EXPECT_EQ(log_out->active_in_hierarchy(), want.log_out);
    EXPECT_EQ(back->active_in_hierarchy(), want.back);
  };
  // The fields are offer, friends, named, log_out, back. Guest and signed in share the friends'
  // side; the guest gets Back, the signed-in player gets the account and Logout instead.
  constexpr State kOffer{true, false, false, false, false};
  constexpr State kGuest{false, true, false, false, true};
  constexpr State kSignedIn{false, true, true, true, false};

  panel.set_active(true);
  s.g.frame();
  expect_state("opened signed out", kOffer);
  app_tap(s, *fb->SplashPanel->find_child("Guest_Btn"));
  expect_state("going on as a guest", kGuest);
  app_tap(s, *back);
  expect_state("back from the guest's side", kOffer);
  app_tap(s, *fb->SplashPanel->find_child("Login_Btn"));
  // More frames than the two that the answer and the replies take in the other tests, so the state
  // checked is the one the panel settles in.
  for (int i = 0; i < 6; ++i) s.g.frame();
  expect_state("signed in from the offer", kSignedIn);
  EXPECT_EQ(s.g.text(fb->FB_userName), "Ada");
  app_tap(s, *log_out);
  for (int i = 0; i < 3; ++i) s.g.frame();
  expect_state("logged out", kOffer);

  // Signed in elsewhere while the panel was closed: it opens on the account.
  panel.set_active(false);
  s.g.app->find_behaviour<frontend::LevelManager>()->FBLogin();
  s.g.frame();
  s.g.frame();
  panel.set_active(true);
  s.g.frame();
  expect_state("opened signed in", kSignedIn);
}

// The computer's account brings the face picture the desktop keeps for the user. A large one
// is decoded shrinking, a row at a time, as the custom picture is, and only a small copy stays.
TEST(ComputerAccount, ALargeFacePictureIsKeptSmallAndStillAnswersTheSquarePicture) {
  struct Case {
    int width, height;
    int kept_width, kept_height;  // at most 512 a side, proportions kept
  };
  // 3000 x 1000 is scaled by 512 / 3000: the height becomes 170.67 and is rounded to 171. 300 x
  // 200 is under the limit on both sides and keeps its size.
  for (const Case& c :
       {Case{2048, 2048, 512, 512}, Case{3000, 1000, 512, 171}, Case{300, 200, 300, 200}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    TempFolder home{"face"};
    ASSERT_TRUE(
        write_png(home.path / ".face", plain_picture(c.width, c.height, 90), PngCompression::Fast));
    const char* old_home = std::getenv("HOME");
    // Copied before HOME is changed, since setenv may invalidate the text getenv points to.
    // Afterwards old_home serves only to tell whether HOME was set at all.
    const std::string kept = old_home ? old_home : "";
    ::setenv("HOME", home.path.c_str(), 1);
    const SocialIdentity me = computer_account();
    // HOME belongs to the whole process, so it is put back before the first check on the result. A
    // failing ASSERT leaves the test at once and would otherwise hand the temporary home to later
    // tests.
    if (old_home)
      ::setenv("HOME", kept.c_str(), 1);
    else
      ::unsetenv("HOME");
    ASSERT_TRUE(me.picture.has_value());
    EXPECT_EQ(me.picture->width, c.kept_width);
    EXPECT_EQ(me.picture->height, c.kept_height);
    EXPECT_EQ(me.picture->rgba[0], 90) << "the face's own colour, not a painted avatar";
    const Picture square = square_picture(*me.picture, SocialAccount::kPictureSide);
    EXPECT_EQ(square.width, SocialAccount::kPictureSide);
    EXPECT_EQ(square.rgba[0], 90);
  }
}

}  // namespace
}  // namespace pawnrise::menu_test
