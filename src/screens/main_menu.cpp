// The screen "MainMenu": a portrait menu with the game's title, the player's card (picture, name,
// balance), the big play button that opens the four modes, a row of round buttons, and every
// panel of the menu over a dimmed background, laid out on the 1080 x 1920 canvas (origin at the
// centre, y up). The music and sound objects are roots of their own so they can outlive it.
//
// Pictures this screen names (registered in the resource catalogue, painted by the desktop):
//   Backgrounds/0                          the background
//   UI/Logo  UI/Loader  UI/Tick            the game's mark, the loading ring, the avatar tick
//   UI/Sparkle                             the glint on the PLAY button's die
//   Avatars/0 .. Avatars/23                the avatar set
//   Coins/Coin  Coins/Pile                 the coin marks
//   Seats/Blue  Seats/Red  Seats/Green  Seats/Yellow   the player-count discs
//   Panels/Dim  Panels/Dialog  Panels/Header  Panels/Card  Panels/Bar  Panels/Glass
//   Buttons/Gold  Buttons/Green  Buttons/Red  Buttons/Blue  Buttons/Violet  Buttons/Grey
//   Icons/Exit  Icons/Close  Icons/Plus  Icons/Edit  Icons/Settings  Icons/Shop  Icons/Gift
//   Icons/Wheel  Icons/Star  Icons/Share  Icons/Music  Icons/Sound  Icons/Privacy  Icons/Profile
//   Icons/Trophy  Icons/Dice  Icons/Network  Icons/Account  Icons/Video  Icons/Calendar
//   Icons/Minus  Icons/Lock  Icons/Shapes
//   Boards/Board0 .. Boards/Board5         the six boards of the shop
//   UI/SliderTrack  UI/SliderKnob  UI/White   the sliders
// Sounds: MenuMusic, clicksound.

#include <cmath>
#include <string>
#include <tuple>

#include "frontend/firebase_initialization_process.h"
#include "frontend/level_manager.h"
#include "frontend/sound_settings.h"
#include "game/keys.h"
#include "game/profile.h"
#include "game/wallet.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/steering.h"
#include "platform/ui.h"
#include "rules/player_selection.h"
#include "rules/types.h"
#include "screens/coin_flight.h"
#include "screens/colour_marks.h"
#include "screens/decorations.h"
#include "screens/friends_panels.h"
#include "screens/menu_kit.h"
#include "screens/mode_entry_panels.h"
#include "screens/outside_panels.h"
#include "screens/reward_panels.h"
#include "screens/tournament_entry_panels.h"

namespace pawnrise::screens {
namespace {

using frontend::LevelManager;
using namespace kit;

constexpr float kDialogWidth = 940;

// A rule tab looks chosen while its description is the one shown.
class ChosenTab : public Behaviour {
 public:
  ObjRef description;
  void update() override {
    if (Image* face = object().get<Image>())
      face->sprite =
          Image(description && description->active_self() ? "Buttons/Gold" : "Buttons/Violet")
              .sprite;
  }
};

// The "Colour shapes" switch of the settings panel: green "On" or grey "Off" as stored, flipped by
// a press. The match screens read the key as they are built.
class ShapesSwitch : public Behaviour {
 public:
  void on_shown() override { show(); }
  void on_start() override { show(); }
  void flip() {
    PrefStore& prefs = app().prefs();
    prefs.set_int(keys::ColourBlindShapes, on() ? 0 : 1);
    show();
  }

 private:
  bool on() { return app().prefs().get_int(keys::ColourBlindShapes) == 1; }
  void show() {
    const bool lit = on();
    if (Image* face = object().get<Image>())
      face->sprite = Image(lit ? "Buttons/Green" : "Buttons/Grey").sprite;
    if (GameObject* caption = object().find_child("Caption"))
      if (Text* t = caption->get<Text>()) t->text = lit ? "On" : "Off";
  }
};

void register_main_menu_resources(Resources& r) {
  register_kit_pictures(r);
  register_reward_pictures(r);
  r.add_picture("Backgrounds/0", 1080, 1920);
  r.add_picture("UI/Logo", 400, 400);
  r.add_picture("UI/Loader", 200, 200);
  r.add_picture("UI/Sparkle", 96, 96);
  r.add_picture("UI/Tick", 96, 96);
  for (const std::string& p : game::avatar_set()) r.add_picture(p, 128, 128);
  r.add_picture("Coins/Coin", 96, 96);
  r.add_picture("Coins/Pile", 256, 256);
  for (const char* s : {"Seats/Blue", "Seats/Red", "Seats/Green", "Seats/Yellow"})
    r.add_picture(s, 96, 96);
  for (const char* i :
       {"Icons/Exit",    "Icons/Plus",    "Icons/Edit",    "Icons/Settings", "Icons/Shop",
        "Icons/Gift",    "Icons/Wheel",   "Icons/Star",    "Icons/Share",    "Icons/Music",
        "Icons/Sound",   "Icons/Privacy", "Icons/Profile", "Icons/Trophy",   "Icons/Dice",
        "Icons/Network", "Icons/Account", "Icons/Video",   "Icons/Calendar", "Icons/Minus",
        "Icons/Shapes"})
    r.add_picture(i, 96, 96);
  register_outside_pictures(r);
  r.add_sound("MenuMusic");
  r.add_sound("clicksound");
  r.add_sound(kCoinLandClip);
}

// Every button of the menu clicks as it is pressed, then does its work.
struct Menu {
  LevelManager& lm;

  Op op(std::string name, Value arg = {}) const { return {&lm, std::move(name), std::move(arg)}; }

  GameObject& button(GameObject& parent, std::string name, float x, float y, float w, float h,
                     const std::string& face, const std::string& caption,
                     std::initializer_list<Op> ops, const std::string& icon = "") const {
    GameObject& b = kit::button(parent, std::move(name), x, y, w, h, face, caption, {}, icon);
    Button& button = b.need<Button>();
    button.bind(lm, "clickSoundPlay");
    for (const Op& o : ops) button.bind(*o.target, o.name, o.arg);
    return b;
  }

  GameObject& close(GameObject& dialog, const char* op_name) const {
    GameObject& c = close_button(dialog, {});
    Button& b = c.need<Button>();
    b.bind(lm, "clickSoundPlay");
    b.bind(lm, op_name);
    return c;
  }

  // A close button for a panel whose own operations arrive later: it only hides the panel.
  GameObject& close_plainly(GameObject& dialog) const {
    GameObject& c = close_button(dialog, {});
    Button& b = c.need<Button>();
    b.bind(lm, "clickSoundPlay");
    b.on_click.push_back([panel = dialog.parent()->handle()] {
      if (panel) panel->set_active(false);
    });
    return c;
  }

  // A coin mark with a balance text beside it, bound to one of the nine coin texts.
  ObjRef coin_text(GameObject& parent, std::string name, float x, float y, float w, float size = 48,
                   Color c = colour::gold) const {
    image(parent, name + "_Coin", "Coins/Coin", x - w / 2 - 30, y, 64, 64);
    return label(parent, std::move(name), x, y, w, 70, "0", size, c, true, TextAlign::Left)
        .object();
  }
};

// --- the main panel

void build_top_bar(GameObject& canvas, const Menu& m) {
  m.button(canvas, "ExitBtn", -455, 860, 110, 110, "Buttons/Red", "", {m.op("Quit_Exit")},
           "Icons/Exit")
      .set_tag("QuitButton");
  GameObject& pill = image(canvas, "CoinBar", "Panels/Bar", 275, 860, 420, 100);
  m.lm.textCoins = m.coin_text(pill, "textCoins", 10, 0, 220, 48, colour::ink);
  m.button(pill, "AddCoinsBtn", 170, 0, 80, 80, "Buttons/Green", "", {m.op("CoinsBundle_Btn")},
           "Icons/Plus");
}

void build_title(GameObject& canvas) {
  image(canvas, "Logo", "UI/Logo", 0, 640, 250, 250);
  label(canvas, "Title", 0, 450, 1000, 140, "Pawnrise", 124, colour::gold, true);
}

void build_profile_card(GameObject& canvas, const Menu& m) {
  LevelManager& lm = m.lm;
  GameObject& card = image(canvas, "ProfileCard", "Panels/Card", 0, 230, 940, 240);
  image(card, "PictureRing", "UI/PlayerRing", -335, 0, 196, 196);
  GameObject& pic = m.button(card, "ProfilePic_In_MainMenu", -335, 0, 165, 165, "", "",
                             {m.op("UserProfile_open")});
  picture(pic, game::avatar_picture(0));
  lm.ProfilePic_In_MainMenu = pic;
  lm.UserNameText_MainMenu = one_line(label(card, "UserNameText_MainMenu", 30, 45, 480, 80, "", 54,
                                            colour::ink, true, TextAlign::Left))
                                 .object();
  lm.TextCoinsMenu = m.coin_text(card, "TextCoinsMenu", 60, -45, 420, 46, colour::ink);
  m.button(card, "EditProfileBtn", 380, 45, 96, 96, "Buttons/Violet", "",
           {m.op("Open_ProfilePanel")}, "Icons/Edit");
}

void build_modes(GameObject& canvas, const Menu& m) {
  LevelManager& lm = m.lm;
  GameObject& play = m.button(canvas, "Play_Btn", 0, -140, 620, 220, "Buttons/Green", "PLAY",
                              {m.op("OnPlay_ButtonClick")});
  lm.Play_Btn = play;

  // The second button is the tournament: a tournament waiting on its next match keeps it shut.
  GameObject& modes = node(canvas, "PlayButtons", 0, -150, 980, 420);
  modes.set_active(false);
  m.button(modes, "Offline_Btn", -245, 100, 470, 180, "Buttons/Blue", "Pass & Play",
           {m.op("OFFlinePlayerSelectionPanel_Ftn")}, "Icons/Profile");
  m.button(modes, "Tournament_Btn", 245, 100, 470, 180, "Buttons/Gold", "Tournament",
           {m.op("Tournament_1V1_Players")}, "Icons/Trophy");
  m.button(modes, "Computer_Btn", -245, -100, 470, 180, "Buttons/Violet", "Vs Computer",
           {m.op("Active_Coin_Check_Computer")}, "Icons/Dice");
  m.button(modes, "Online_Btn", 245, -100, 470, 180, "Buttons/Red", "1 vs 1",
           {m.op("Online_1V1_Players")}, "Icons/Network");
  // Each mode's name stays on one line and starts just beside its icon, a short one as a long
  // one does; a long one is set a little smaller.
  for (const auto& b : modes.children())
    if (GameObject* caption = b->find_child("Caption"))
      if (Text* t = caption->get<Text>()) one_line(*t, 0.7f).align = TextAlign::Left;
  lm.PlayButtons = modes;
}

void build_round_buttons(GameObject& canvas, const Menu& m) {
  struct Round {
    const char* name;
    const char* icon;
    const char* caption;
    const char* face;
    const char* op;
  };
  const Round rounds[] = {
      {"Settings_Btn", "Icons/Settings", "Settings", "Buttons/Violet", "SettingPanel_MainMenu_Btn"},
      {"Shop_Btn", "Icons/Shop", "Shop", "Buttons/Blue", "Shop_Btn"},
      {"DailyReward_Btn", "Icons/Gift", "Daily", "Buttons/Green", "DailyReward_Btn"},
      {"SpinWheel_Btn", "Icons/Wheel", "Wheel", "Buttons/Gold", "Spin_Wheel_PanelActive"},
      {"RateUs_Btn", "Icons/Star", "Rate", "Buttons/Red", "RateUs_Btn"},
      {"Share_Btn", "Icons/Share", "Share", "Buttons/Violet", "ShareUs_OpenClose"},
  };
  GameObject& row = node(canvas, "RoundButtons", 0, -620, 1040, 220);
  float x = -425;
  for (const Round& r : rounds) {
    m.button(row, r.name, x, 20, 140, 140, r.face, "", {m.op(r.op)}, r.icon);
    label(row, std::string(r.name) + "_Caption", x, -80, 170, 50, r.caption, 32, colour::white,
          true);
    x += 170;
  }
}

// --- panels

void build_login_offer(GameObject& canvas, const Menu& m) {
  LevelManager& lm = m.lm;
  GameObject& d = dialog_panel(canvas, "FB_Panel", "Welcome!", kDialogWidth, 980);
  image(d, "Pile", "Coins/Pile", 0, 210, 240, 240);
  label(d, "Offer", 0, 10, 800, 140,
        "Log in to keep your name and picture, or jump straight in as a guest.", 40, colour::white);
  // The account it signs in with is this computer's own.
  lm.FBLogin_Btn = m.button(d, "FBLogin_Btn", 0, -170, 640, 140, "Buttons/Blue",
                            "Sign in with this PC", {m.op("FBLogin")}, "Icons/Account");
  m.button(d, "Guest_Btn", 0, -340, 640, 140, "Buttons/Green", "Play as Guest",
           {m.op("Open_ProfilePanel")}, "Icons/Profile");
  lm.FB_Panel = *d.parent();
}

void build_login_welcome(GameObject& canvas, const Menu& m) {
  LevelManager& lm = m.lm;
  GameObject& d = dialog_panel(canvas, "WellcomeFBPanel", "Welcome", kDialogWidth, 900);
  GameObject& shown = node(d, "FB_DataShow_Obj", 0, 120, 300, 300);
  shown.set_active(false);
  image(shown, "Frame", "UI/PlayerRing", 0, 0, 300, 300);
  lm.FB_DataShow_Obj = shown;
  lm.FB_useerDp_inWellcomFBPanel = image(d, "FB_useerDp_inWellcomFBPanel", "", 0, 120, 252, 252);
  lm.FB_userName_inWellcomFBPanel = one_line(label(d, "FB_userName_inWellcomFBPanel", 0, -100, 800,
                                                   90, "", 56, colour::gold, true))
                                        .object();
  lm.WellcomeFBPanel = *d.parent();
}

void build_statistics(GameObject& canvas, const Menu& m) {
  LevelManager& lm = m.lm;
  GameObject& d = dialog_panel(canvas, "UserProfile_Panel", "Profile", kDialogWidth, 1160);
  lm.ProfilePic_in_UserProfilePanel =
      *framed_picture(d, "PictureRing", 0, 320, 250, game::avatar_picture(0), true,
                      "ProfilePic_in_UserProfilePanel")
           .child(0);
  lm.UserNameText_UserProfile =
      one_line(label(d, "UserNameText_UserProfile", 0, 140, 800, 90, "", 60, colour::gold, true))
          .object();
  struct Stat {
    const char* box;
    const char* field;
    const char* caption;
    ObjRef LevelManager::*target;
  };
  const Stat stats[] = {{"Played", "totalGames", "Played", &LevelManager::totalGames},
                        {"Won", "WinGames", "Won", &LevelManager::WinGames},
                        {"Lost", "LoseGames", "Lost", &LevelManager::LoseGames}};
  float x = -290;
  for (const Stat& s : stats) {
    GameObject& box = image(d, s.box, "Panels/Glass", x, -40, 260, 200);
    lm.*s.target = label(box, s.field, 0, 25, 240, 90, "0", 72, colour::white, true).object();
    label(box, "Caption", 0, -55, 240, 50, s.caption, 34, colour::soft);
    x += 290;
  }
  m.button(d, "EditName_Btn", -210, -300, 380, 130, "Buttons/Violet", "Edit",
           {m.op("Open_ProfilePanel")}, "Icons/Edit");
  m.button(d, "Login_Btn", 210, -300, 380, 130, "Buttons/Blue", "Log in", {m.op("OnEdit_profile")},
           "Icons/Account");
  m.close(d, "UserProfile_Close");
  lm.UserProfile_Panel = *d.parent();
}

void build_name_editor(GameObject& canvas, const Menu& m) {
  LevelManager& lm = m.lm;
  // Below the top banner the editor asks for.
  GameObject& d =
      dialog_panel(canvas, "ProfilePic_InputName_panel", "Edit Profile", 1000, 1220, -110);
  lm.UserNameText_ProfilePanel =
      one_line(label(d, "UserNameText_ProfilePanel", 0, 480, 800, 80, "", 56, colour::gold, true))
          .object();
  lm.userInputField = text_field(d, "userInputField", -120, 370, 620, 110, "Type a name");
  // Typing stops one unit past the longest name, so a player who types one too many still
  // hears why it is not saved, and no paste can fill the field without end.
  lm.userInputField->need<InputField>().character_limit = game::kLongestName + 1;
  m.button(d, "SaveName_Btn", 330, 370, 220, 110, "Buttons/Green", "Save", {m.op("ChangeName")});
  label(d, "Hint", 0, 285, 860, 50, "3 to 15 letters. Pick a picture below.", 34, colour::soft);

  // A grid of six columns; the tick mark sits beside the grid so the cells stay its only
  // children, in the order of the avatar set.
  GameObject& grid = node(d, "AvatarGrid", 0, -105, 900, 620);
  // The chosen picture stands in the player's gold ring, drawn under the pictures with its tick
  // at the ring's lower right.
  GameObject& tick = image(grid, "TickMark_Image", "UI/PlayerRing", 0, 0, 158, 158);
  image(tick, "Tick", "UI/Tick", 58, -58, 56, 56);
  GameObject& cells = node(grid, "All_Content", 0, 0, 900, 620);
  constexpr int kColumns = 6;
  constexpr float kPitch = 148;
  for (int i = 0; i < game::kAvatarCount; ++i) {
    const float x = (static_cast<float>(i % kColumns) - (kColumns - 1) / 2.0f) * kPitch;
    const float y = (1.5f - static_cast<float>(i / kColumns)) * kPitch;
    GameObject& cell = m.button(cells, "Avatar_" + std::to_string(i), x, y, 130, 130, "", "",
                                {m.op("Set_Avatar_Images", i)});
    picture(cell, game::avatar_picture(i));
  }
  // The arrows walk the pictures by rows and columns.
  steer_as_grid(cells, kColumns);
  lm.All_Content = cells;
  lm.TickMark_Image = tick;
  m.close(d, "Close_ProfilePanel");
  lm.ProfilePic_InputName_panel = *d.parent();
}

void build_settings(GameObject& canvas, const Menu& m) {
  LevelManager& lm = m.lm;
  GameObject& d = dialog_panel(canvas, "SettingPanel_MainMenu", "Settings", kDialogWidth, 1060);
  struct Row {
    const char* icon;
    const char* caption;
    std::string_view slider;
    float y;
  };
  for (const Row& r : {Row{"Icons/Music", "Music", frontend::kMusicSlider, 280},
                       Row{"Icons/Sound", "Sound", frontend::kSoundSlider, 80}}) {
    GameObject& badge =
        image(d, std::string(r.caption) + "_Icon", "Buttons/Violet", -340, r.y, 110, 110);
    image(badge, "Icon", r.icon, 0, 4, 64, 64);
    label(d, std::string(r.caption) + "_Caption", -160, r.y + 55, 240, 50, r.caption, 36,
          colour::soft, true, TextAlign::Left);
    GameObject& s = slider(d, std::string(r.slider), 95, r.y - 10, 380, 0, 1, 1);
    Slider& slider = s.need<Slider>();
    // Steps of a tenth either side, for a pointer that taps rather than drags. They move the
    // slider as a drag would, so its own handlers apply and keep the volume.
    for (auto [name, x, delta, icon] : {std::tuple{"_Down", -180.0f, -0.1f, "Icons/Minus"},
                                        std::tuple{"_Up", 370.0f, 0.1f, "Icons/Plus"}}) {
      GameObject& step = m.button(d, std::string(r.caption) + name, x, r.y - 10, 80, 80,
                                  "Buttons/Violet", "", {}, icon);
      step.need<Button>().on_click.push_back([knob = s.handle(), delta] {
        if (Slider* sl = knob ? knob->get<Slider>() : nullptr)
          sl->set_value(std::round((sl->value + delta) * 10) / 10);
      });
    }
    if (r.slider == frontend::kMusicSlider) {
      auto& c = s.add<frontend::SettingNew>();
      slider.on_change.push_back([&c](float) { c.WhenValueChanged(); });
    } else {
      auto& c = s.add<frontend::SettingNewS>();
      slider.on_change.push_back([&c](float) { c.WhenValueChanged(); });
    }
  }
  // Every colour's shape as well on the match screens, for players who mix the colours up.
  {
    constexpr float y = -120;
    GameObject& badge = image(d, "Shapes_Icon", "Buttons/Violet", -340, y, 110, 110);
    image(badge, "Icon", "Icons/Shapes", 0, 4, 64, 64);
    label(d, "Shapes_Caption", -160, y, 360, 50, "Colour shapes", 40, colour::soft, true,
          TextAlign::Left);
    GameObject& toggle =
        m.button(d, "ColourShapes_Btn", 300, y - 6, 200, 100, "Buttons/Grey", "Off", {});
    ShapesSwitch& sw = toggle.add<ShapesSwitch>();
    toggle.need<Button>().on_click.push_back([&sw] { sw.flip(); });
  }
  m.button(d, "Privacy_Btn", 0, -330, 560, 130, "Buttons/Blue", "Privacy Policy",
           {m.op("PrivacyPolicy_Open")}, "Icons/Privacy");
  m.close(d, "SettingPanel_Cros_Btn");
  lm.SettingPanel_MainMenu = *d.parent();
}

void build_privacy(GameObject& canvas, const Menu& m) {
  GameObject& d = dialog_panel(canvas, "PrivacyPolicy_Panel", "Privacy", kDialogWidth, 1000);
  label(d, "Policy", 0, 60, 800, 520,
        "Pawnrise keeps your name, picture, coins and progress on this device only.\n\n"
        "Advertising partners may use a device identifier to show ads.",
        38, colour::white);
  m.button(d, "ReadOnline_Btn", 0, -320, 520, 130, "Buttons/Blue", "Read online",
           {m.op("PrivacyPolicy_Link")});
  m.close(d, "PrivacyPolicy_Close");
  m.lm.PrivacyPolicy_Panel = *d.parent();
}

void build_info_panels(GameObject& canvas, const Menu& m) {
  GameObject& more = dialog_panel(canvas, "MoreGames_Panel", "More Games", kDialogWidth, 700);
  m.close(more, "MoreGames_OpenClose");
  m.lm.MoreGames_Panel = *more.parent();
  GameObject& share = dialog_panel(canvas, "ShareUs_Panel", "Share", kDialogWidth, 700);
  m.close(share, "ShareUs_OpenClose");
  m.lm.ShareUs_Panel = *share.parent();
}

// The panels of the modes that arrive later keep the displays the menu already fills.
void build_later_mode_panels(GameObject& canvas, const Menu& m) {
  LevelManager& lm = m.lm;
  GameObject& connecting = dialog_panel(canvas, "Connecting_Panel", "1 vs 1", kDialogWidth, 900);
  lm.ProfilePic_Connecting_Panel =
      *framed_picture(connecting, "PictureRing_Connecting_Panel", 0, 150, 250,
                      game::avatar_picture(0), true, "ProfilePic_Connecting_Panel")
           .child(0);
  lm.UserName_Connecting_Panel = one_line(label(connecting, "UserName_Connecting_Panel", 0, -20,
                                                700, 80, "", 52, colour::gold, true))
                                     .object();
  m.close_plainly(connecting);
  lm.Connecting_Panel = *connecting.parent();

  GameObject& online = dialog_panel(canvas, "Check_Coins_Panel", "1 vs 1", kDialogWidth, 800);
  lm.onlineCoinCheckText = m.coin_text(online, "onlineCoinCheckText", 40, 100, 300, 60);
  m.close(online, "CheckPanel_To_MainMenu");
  lm.Check_Coins_Panel = *online.parent();

  GameObject& computer =
      dialog_panel(canvas, "Check_Coins_Panel_Computer", "Vs Computer", kDialogWidth, 800);
  lm.ComputerCoinCheckText = m.coin_text(computer, "ComputerCoinCheckText", 40, 100, 300, 60);
  m.close_plainly(computer);
}

void build_offline_entry(GameObject& canvas, const Menu& m) {
  LevelManager& lm = m.lm;

  GameObject& count =
      dialog_panel(canvas, "OfflinePlayerSelectionPanel", "Pass & Play", kDialogWidth, 1120);
  auto& seats = count.parent()->add<rules::PlayerSelection>();
  label(count, "Question", 0, 380, 800, 70, "How many players?", 46, colour::white, true);
  struct Choice {
    const char* name;
    const char* caption;
    const char* op;
    int players;
    float y;
  };
  const char* kSeatPictures[] = {"Seats/Blue", "Seats/Red", "Seats/Green", "Seats/Yellow"};
  const Choice choices[] = {{"TwoPlayers_Btn", "2 Players", "TwoPlayersGame", 2, 200},
                            {"ThreePlayers_Btn", "3 Players", "ThreePlayersGame", 3, 10},
                            {"FourPlayers_Btn", "4 Players", "FourPlayersGame", 4, -180}};
  for (const Choice& c : choices) {
    GameObject& b = m.button(count, c.name, 0, c.y, 700, 160, "Buttons/Blue", c.caption,
                             {{&seats, c.op}, m.op("Active_Coin_Check_Offline")});
    b.child(0)->transform().x = -120;  // the caption, leaving room for the seats
    // Two players sit across the board: Blue and Green.
    for (int i = 0; i < c.players; ++i) {
      const int seat = c.players == 2 ? i * 2 : i;
      add_following_shape_mark(
          image(b, std::string("Seat_") + std::to_string(i), kSeatPictures[seat],
                130 + 62 * static_cast<float>(i), 6, 56, 56),
          rules::kTurnOrder[static_cast<std::size_t>(seat)], 34);
    }
  }
  label(count, "Fee", 0, -360, 800, 60, game::entry_fee_text(game::kOffline.fee), 38, colour::gold,
        true);
  m.close(count, "DeActivePlayerSelectionPanel_ActiveMainMenuPanel");
  lm.OfflinePlayerSelectionPanel = *count.parent();

  GameObject& check =
      dialog_panel(canvas, "Check_Coins_Panel_Offline", "Entry Fee", kDialogWidth, 980);
  image(check, "Pile", "Coins/Pile", 0, 240, 200, 200);
  label(check, "Price", 0, 90, 800, 70, game::match_costs_text(game::kOffline.fee), 42,
        colour::white, true);
  label(check, "BalanceCaption", -170, 0, 300, 60, "Your coins:", 38, colour::soft, false,
        TextAlign::Right);
  lm.offlineCoinCheckText = m.coin_text(check, "offlineCoinCheckText", 170, 0, 240, 50);
  lm.playBtn_Offline = m.button(check, "playBtn_Offline", 0, -160, 560, 140, "Buttons/Green",
                                "Play", {m.op("LoadLevel")}, "Icons/Dice");
  lm.HomeBtn_Offline = m.button(check, "HomeBtn_Offline", 0, -320, 400, 110, "Buttons/Grey", "Home",
                                {m.op("DeActive_Coin_Check_Offline")});
  lm.ShopBtn_Offline = m.button(check, "ShopBtn_Offline", 0, -160, 560, 140, "Buttons/Gold",
                                "Get Coins", {m.op("CoinsBundle_Btn")}, "Icons/Shop");
  m.close(check, "DeActive_Coin_Check_Offline");
  lm.Check_Coins_Panel_Offline = *check.parent();

  GameObject& rules =
      dialog_panel(canvas, "RuleAcknowledgement_panel", "Choose a Rule", kDialogWidth, 1120);
  struct Rule {
    const char* button;
    const char* caption;
    const char* op;
    const char* text_name;
    const char* text;
    ObjRef LevelManager::*target;
  };
  const Rule variants[] = {
      {"Classic_Btn", "Classic", "onclick_Classic", "ClasicRule",
       "Classic: every pin may walk into its home column at once. Bring all four pins home to "
       "win.",
       &LevelManager::ClasicRule},
      {"Master_Btn", "Master", "onclick_Master", "MasterRule",
       "Master: a colour's pins may enter the home column only after it has captured a rival "
       "pin. Bring all four home.",
       &LevelManager::MasterRule},
      {"Quick_Btn", "Quick", "onclick_Quick", "QuickRule",
       "Quick: one pin of each colour starts on the board, a capture opens the home column, and "
       "the first pin home wins.",
       &LevelManager::QuickRule}};
  float x = -270;
  for (const Rule& r : variants) {
    GameObject& tab =
        m.button(rules, r.button, x, 330, 250, 120, "Buttons/Violet", r.caption, {m.op(r.op)});
    GameObject& text =
        label(rules, r.text_name, 0, 40, 800, 380, r.text, 42, colour::white).object();
    text.set_active(r.target == &LevelManager::ClasicRule);
    tab.add<ChosenTab>().description = text;
    lm.*r.target = text;
    x += 270;
  }
  m.button(rules, "RulePlay_Btn", 0, -350, 560, 150, "Buttons/Green", "Start Match",
           {m.op("RuleAcknowledgement_PlayBtn")}, "Icons/Dice");
  lm.RuleAcknowledgement_panel = *rules.parent();
}

void build_exit(GameObject& canvas, const Menu& m) {
  GameObject& d = dialog_panel(canvas, "ExitPanel_MainMenu", "Leave?", kDialogWidth, 760);
  label(d, "Question", 0, 110, 800, 120, "Do you really want to leave Pawnrise?", 44, colour::white,
        true);
  m.button(d, "Quit_Btn", -210, -150, 360, 140, "Buttons/Red", "Quit", {m.op("GameExit")});
  m.button(d, "Stay_Btn", 210, -150, 360, 140, "Buttons/Green", "Stay",
           {m.op("ExitPanel_MainMenu_Continue")});
  m.close(d, "ExitPanel_MainMenu_Cros");
  m.lm.ExitPanel_MainMenu = *d.parent();
}

// The offer to continue a match the process lost, above every other panel: it has no close
// button, so Back leaves it up until the player chooses.
void build_match_resume(GameObject& canvas, const Menu& m) {
  GameObject& d = dialog_panel(canvas, "ContinueMatch_Panel", "Welcome back", kDialogWidth, 760);
  label(d, "Question", 0, 150, 800, 90, "Continue your match?", 52, colour::white, true);
  m.lm.ContinueMatch_Text =
      label(d, "ContinueMatch_Text", 0, 50, 800, 80, "", 40, colour::soft).object();
  m.button(d, "GiveUp_Btn", -210, -150, 360, 140, "Buttons/Red", "Give up", {m.op("GiveUpMatch")});
  m.button(d, "Continue_Btn", 210, -150, 360, 140, "Buttons/Green", "Continue",
           {m.op("ContinueMatch")}, "Icons/Dice");
  m.lm.ContinueMatch_Panel = *d.parent();
}

// Full-screen covers: plain loading, and the one shown while an advertisement is asked for
// before the next screen. The cover's caption is child 2 of its child 0, where match screens
// look for it.
void build_covers(GameObject& canvas, const Menu& m) {
  for (const char* name : {"loadingPanel", "Show_Intenstitial_Ads_Panel"}) {
    GameObject& cover = node(canvas, name, 0, 0, kCanvasWidth, kCanvasHeight);
    Image& back = picture(cover, "Backgrounds/0");
    back.blocks_taps = true;
    cover.add<RaisedWhenShown>();
    cover.set_active(false);
    GameObject& box = node(cover, "Box", 0, 0, 600, 600);
    image(box, "Logo", "UI/Logo", 0, 120, 260, 260);
    image(box, "Loader", "UI/Loader", 0, -150, 160, 160);
    label(box, "Caption", 0, -270, 600, 70, "Loading...", 44, colour::soft, true);
    (std::string_view(name) == "loadingPanel" ? m.lm.loadingPanel
                                              : m.lm.Show_Intenstitial_Ads_Panel) = cover;
  }
}

void build_main_menu(App& app) {
  register_main_menu_resources(app.resources());

  // The controller comes first on each object so that a copy brought by a later visit removes
  // itself before its source starts playing.
  GameObject& music = app.create_root(std::string(frontend::kMusicObject));
  music.add<frontend::Music_Manager>();
  AudioSource& tune = music.add<AudioSource>("MenuMusic", 1.0f, true);
  tune.play_on_start = true;
  GameObject& sound = app.create_root(std::string(frontend::kSoundObject));
  sound.add<frontend::Sound_Manager>();
  sound.add<AudioSource>("clicksound", 1.0f, false);

  GameObject& canvas = app.create_root("Canvas");
  canvas.transform().width = kCanvasWidth;
  canvas.transform().height = kCanvasHeight;
  LevelManager& lm = canvas.add<LevelManager>();
  lm.AllAvatarPictures = game::avatar_set();
  const Menu m{lm};

  image(canvas, "Background", "Backgrounds/0", 0, 0, kCanvasWidth, kCanvasHeight);
  build_top_bar(canvas, m);
  build_title(canvas);
  build_profile_card(canvas, m);
  build_modes(canvas, m);
  build_round_buttons(canvas, m);
  // Toasts stand under the round buttons' captions.
  node(canvas, "ToastPlace", 0, -842).set_tag("ToastPlace");

  // Panels in drawing order: the ones opened from another panel lie above it.
  build_later_mode_panels(canvas, m);
  build_mode_entry_panels(canvas, m.lm);
  build_tournament_entry_panels(canvas, m.lm);
  build_offline_entry(canvas, m);
  build_friends_panels(canvas, m.lm);
  build_statistics(canvas, m);
  build_login_offer(canvas, m);
  build_login_welcome(canvas, m);
  build_name_editor(canvas, m);
  build_shop_panel(canvas, lm);
  build_coin_bundle_panel(canvas, lm);
  build_daily_reward_panel(canvas, lm);
  build_info_panels(canvas, m);
  build_settings(canvas, m);
  build_privacy(canvas, m);
  build_exit(canvas, m);
  build_match_resume(canvas, m);
  build_covers(canvas, m);
  build_outside_panels(canvas, m.lm);
  decorate_main_menu(canvas);
  build_reward_coin_flight(app, lm);
  // A run may begin here rather than at the splash (a scripted session): the messaging service
  // starts from whichever comes first, and subscribes once.
  canvas.add<frontend::FireBaseInitializationProcess>();
}

const ScreenRegistrar main_menu_registrar("MainMenu", build_main_menu);

}  // namespace
}  // namespace pawnrise::screens
