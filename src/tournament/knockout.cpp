/*
 * Runs the bracket screens of the 4- and 8-player tournaments: it draws opponents, decides the
 * ties the player is not in, and loads the match screen. On start each screen reads its progress
 * counter, rebuilds the earlier columns from the preference store and begins the current stage. A
 * stage is a chain of delayed ops: a reel spins or flickers, then the name or winner appears, and
 * the last slot's op schedules the match. The store is the only link between stages, so draws and
 * tosses must be saved before a later stage can redraw them. Both sizes use the same entrant, toss
 * and semi-final opponent keys.
 */
#include "tournament/knockout.h"

#include <filesystem>

#include "game/keys.h"
#include "game/profile.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "services/ad_layer.h"
#include "tournament/entrants.h"
#include "tournament/reel.h"

namespace pawnrise::tournament {
namespace {

// --- what every stage does to a slot

GameObject* reel_of(const ObjRef& slot) {
  // A slot's first child is its reel, and the reel's children are the tiles. An empty slot gives
  // null, which the helpers below pass on, so a slot missing from the layout is skipped instead of
  // dereferenced.
  return slot ? slot->child(0) : nullptr;
}

Image* tile(const ObjRef& slot, int index) {
  GameObject* reel = reel_of(slot);
  GameObject* t = reel ? reel->child(index) : nullptr;
  return t ? t->get<Image>() : nullptr;
}

ReelLook* look_of(const ObjRef& slot) {
  GameObject* reel = reel_of(slot);
  return reel ? reel->get<ReelLook>() : nullptr;
}

void set_caption(const ObjRef& o, const std::string& text) {
  if (o)
    if (Text* t = o->get<Text>()) t->text = text;
}

// Returns a reference, so a bad index needs an object that outlives the call: the static empty
// one. Callers can therefore name a slot the layout did not fill, and the helpers treat it as an
// empty slot.
const ObjRef& at(const std::vector<ObjRef>& list, int i) {
  static const ObjRef none;
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : none;
}

// DrawRange includes both ends while the generator leaves out its upper bound, hence the + 1: a
// range of 3 to 5 calls range(3, 6) and yields 3, 4 or 5.
int draw(App& a, DrawRange r) {
  return a.random().range(r.lo, r.hi + 1);
}

// The player's slot shows their name and their picture by the rule of every screen: the custom
// picture when chosen and its folder is there, else the chosen avatar; otherwise the slot keeps
// the picture it was laid out with.
void show_player(App& a, const ObjRef& slot, const ObjRef& name,
                 const std::vector<std::string>& avatars) {
  set_caption(name, game::user_name(a));
  // In the player's slot the first child carries the picture itself; there is no reel with tiles
  // below it as in the opponents' slots. The name is already set by then, so it shows even when
  // the picture is missing.
  GameObject* face = slot ? slot->child(0) : nullptr;
  Image* img = face ? face->get<Image>() : nullptr;
  if (!img) return;
  // No result leaves the laid-out picture alone; a result without a sprite blanks it.
  if (std::optional<game::PlayerPicture> pp = game::player_picture(a, avatars))
    img->sprite = pp->sprite.value_or(Sprite{});
}

// Rolls entrant k's reel: twenty draws from the entrant's range, one per tile, the last standing.
void draw_entrant(App& a, const ObjRef& slot, DrawRange range, int k) {
  GameObject* reel = reel_of(slot);
  if (reel)
    if (AnimationSwitch* spin = reel->get<AnimationSwitch>()) spin->playing = true;
  // The draws and the store writes below happen even when the slot has no reel, so the bracket
  // stays complete whatever the layout shows.
  PrefStore& p = a.prefs();
  for (int i = 1; i <= kReelTiles; ++i) {
    if (GameObject* t = reel ? reel->child(i - 1) : nullptr) {
      t->transform().x = 0;
      // Stacks the tiles upwards one pitch apart, starting one pitch from the origin: the first
      // tile sits at 1 pitch, the third at 3.
      t->transform().y = kTilePitch * static_cast<float>(i);
      t->transform().z = 0;
    }
    const int folder = draw(a, range);
    // Overwritten on every pass, so after the loop the key holds the last folder drawn. That
    // number is the entrant's identity for all later stages.
    p.set_int(keys::playerImage(k), folder);
    for (const Sprite& s : a.resources().folder(entrant_folder(folder))) {
      if (Image* img = tile(slot, i - 1)) img->sprite = s;
      // The sprite's name doubles as the entrant's name. It is stored now but shown later by the
      // SetName op, so the caption does not give away the draw while the reel turns.
      p.set_text(keys::PlayerName_(k), s.name);
    }
  }
  if (ReelLook* look = look_of(slot)) look->roll();
  // Despite the key's name nobody has won yet: every entrant's folder number is copied here at the
  // draw, because toss() and winner_of() look up entrants by this key.
  p.set_int(keys::SemiFinal_Winner(k), p.get_int(keys::playerImage(k)));
}

// Puts an entrant on a slot's resting tile and its name beside it; a folder without pictures
// leaves both as they were. Returns whether the folder had a picture.
bool show_folder(App& a, const ObjRef& slot, const ObjRef& name, int folder) {
  bool any = false;
  // There is no early exit, so with several pictures in a folder the last one supplies both face
  // and name.
  for (const Sprite& s : a.resources().folder(entrant_folder(folder))) {
    if (Image* img = tile(slot, kRestingTile)) img->sprite = s;
    set_caption(name, s.name);
    any = true;
  }
  if (ReelLook* look = look_of(slot)) look->rest();
  return any;
}

// An earlier stage drawn again from what the store remembers of it.
void show_drawn(App& a, const ObjRef& slot, const ObjRef& name, int k) {
  // Unlike show_folder(), the name comes from the store and not from the sprite, so the caption is
  // set even if the folder yields no picture.
  for (const Sprite& s :
       a.resources().folder(entrant_folder(a.prefs().get_int(keys::playerImage(k)))))
    if (Image* img = tile(slot, kRestingTile)) img->sprite = s;
  set_caption(name, a.prefs().get_text(keys::PlayerName_(k)));
  if (ReelLook* look = look_of(slot)) look->rest();
}

// The flicker of faces on a later stage's slot while its winner is being decided.
void shuffle(App& a, const ObjRef& slot) {
  // Every draw lands on tile 0 within this one call, so the last picture found is the one that
  // stays. These draws are for show only: the winner comes from a separate toss, and
  // SemiFinalRandom2 just keeps the last number.
  for (int i = 0; i < kReelTiles; ++i) {
    const int folder = draw(a, kShuffleRange);
    a.prefs().set_int(keys::SemiFinalRandom2, folder);
    for (const Sprite& s : a.resources().folder(entrant_folder(folder)))
      if (Image* img = tile(slot, 0)) img->sprite = s;
  }
  if (ReelLook* look = look_of(slot)) look->shuffle();
}

// A tie the player is not in, decided by a fair coin: 1 the first of the pair, 2 the second.
// The toss is stored under `toss_key`; the winner's folder number is returned.
int toss(App& a, std::string_view toss_key, int first_key, int second_key) {
  // The upper bound is excluded, so this gives 1 or 2. With entrants 2 and 3, a toss of 2 and
  // folder 12 stored for entrant 3, the function returns 12: a folder number, not an entrant
  // number.
  const int side = a.random().range(1, 3);
  a.prefs().set_int(toss_key, side);
  return a.prefs().get_int(keys::SemiFinal_Winner(side == 1 ? first_key : second_key));
}

// The winner of a pair as a stored toss says it went.
int winner_of(App& a, std::string_view toss_key, int first_key, int second_key) {
  // Must be given the same pair in the same order as the toss() that wrote the key. Any stored
  // value other than 1, including an unset one, reads as the second of the pair.
  return a.prefs().get_int(
      keys::SemiFinal_Winner(a.prefs().get_int(toss_key) == 1 ? first_key : second_key));
}

// A slot whose player is out of the tournament fades, so the road still open stands out.
void knock_out(const ObjRef& slot) {
  // Tints the slot's own image and the resting tile, the one show_folder() and show_drawn() put
  // the face on.
  constexpr Color kOut{0.5f, 0.48f, 0.58f, 0.75f};
  if (!slot) return;
  if (Image* frame = slot->get<Image>()) frame->color = kOut;
  if (Image* face = tile(slot, kRestingTile)) face->color = kOut;
}

// The loser of the pair in slots `first` and `first + 1`, as the stored toss decided it.
void knock_out_loser(App& a, const std::vector<ObjRef>& slots, std::string_view toss_key,
                     int first) {
  // Slot numbers equal entrant numbers in the first column, so the pair's first entrant is also
  // its first slot. For the pair 4 and 5, a toss of 1 means 4 won and slot 5 fades; a toss of 2
  // fades slot 4. A value that is neither fades nobody, so the toss must be stored before this
  // call.
  const int side = a.prefs().get_int(toss_key);
  if (side == 1 || side == 2) knock_out(at(slots, side == 1 ? first + 1 : first));
}

void start_match(App& a) {
  a.load_screen("Tournament_GP");
}

std::optional<Sprite> load_sprite(const std::string& path) {
  std::error_code ec;
  // The error_code overload keeps a file system error from throwing; such a path then counts as
  // absent and yields no sprite.
  if (path.empty() || !std::filesystem::exists(path, ec)) return std::nullopt;
  return game::LoadSprite(path);
}

}  // namespace

// The store is written before the main menu is loaded, so the menu finds the new values whenever
// it reads them.
void leave_finished_tournament(App& a) {
  a.audio().pause_all(false);
  ads::destroy_all_banners(a);
  a.prefs().set_text(keys::StartGame, "nothing");
  a.prefs().set_int(keys::isLogin, 1);
  a.load_screen("MainMenu");
}

// ------------------------------------------------------------------ 4 players

void Tournament_4::describe(Describer<Tournament_4>& d) {
  using T = Tournament_4;
  // The layout fills these lists by name. In each of them index 0 is the player and the opponents
  // follow.
  d.field("Semifinal", &T::Semifinal)
      .field("SemiFinalPlayerName", &T::SemiFinalPlayerName)
      .field("FinalImages", &T::FinalImages)
      .field("FinalPlayerName", &T::FinalPlayerName)
      .field("AllAvatarPictures", &T::AllAvatarPictures);
  // The delayed calls below name their op by these strings. Renaming an op here without changing
  // the matching invoke(), or the reverse, breaks the chain that leads to the match.
  d.op("GoTo_SemiFinal", &T::GoTo_SemiFinal)
      .op("GoTo_Final", &T::GoTo_Final)
      .op("SecondPlayer_connect", &T::SecondPlayer_connect)
      .op("ThirdPlayer_connect", &T::ThirdPlayer_connect)
      .op("FourthPlayer_Connect", &T::FourthPlayer_Connect)
      .op("SecondPlayer_SetName", &T::SecondPlayer_SetName)
      .op("ThirdPlayer_SetName", &T::ThirdPlayer_SetName)
      .op("FourthPlayer_SetName", &T::FourthPlayer_SetName)
      .op("Connect_2ndPlayer_Final", &T::Connect_2ndPlayer_Final)
      .op("Connect_2ndPlayer_Final_Invoke", &T::Connect_2ndPlayer_Final_Invoke)
      .op("Set_Final_PlayersData", &T::Set_Final_PlayersData)
      .op("StartTournament", &T::StartTournament)
      .op("ShowToast_Msg", &T::ShowToast_Msg)
      .op("Home_Btn", &T::Home_Btn);
}

// The counter picks the stage: 0 draws the semi-final opponents, 1 decides the final opponent, and
// the won value shows the finished bracket. It is only read here. Any other value leaves just the
// player's slot filled.
void Tournament_4::on_start() {
  App& a = app();
  show_player(a, at(Semifinal, 0), at(SemiFinalPlayerName, 0), AllAvatarPictures);
  const int progress = a.prefs().get_int(keys::Tournament_4Players);
  if (progress == 0) GoTo_SemiFinal();
  if (progress == 1) GoTo_Final();
  if (progress == kFourPlayersWon) show_finished();
}

// Redraws the whole bracket from stored results, with no new toss and no delayed op, so no match
// follows. The final opponent fades too, since the player beat them.
void Tournament_4::show_finished() {
  App& a = app();
  Set_Final_PlayersData();
  knock_out_loser(a, Semifinal, keys::SemiFinalRandom22, 2);
  show_player(a, at(FinalImages, 0), at(FinalPlayerName, 0), AllAvatarPictures);
  show_folder(a, at(FinalImages, 1), at(FinalPlayerName, 1),
              a.prefs().get_int(keys::SemiFinal_OpponentWinner));
  knock_out(at(FinalImages, 1));
}

void Tournament_4::Home_Btn() {
  leave_finished_tournament(app());
}

// The draws are staggered by one step each so the reels start one after another. The fourth
// player's must stay last, because its name op is the one that schedules the match.
void Tournament_4::GoTo_SemiFinal() {
  invoke("SecondPlayer_connect", kFirstDraw);
  invoke("ThirdPlayer_connect", kFirstDraw + kDrawStep);
  invoke("FourthPlayer_Connect", kFirstDraw + 2 * kDrawStep);
}

// Op names count the player as the first, so the second player is entrant 1: slot 1, draw range 0
// and store keys numbered 1. The other draws follow the same shift.
void Tournament_4::SecondPlayer_connect() {
  draw_entrant(app(), at(Semifinal, 1), kDrawRanges4[0], 1);
  invoke("SecondPlayer_SetName", kReelToName);
}
void Tournament_4::ThirdPlayer_connect() {
  draw_entrant(app(), at(Semifinal, 2), kDrawRanges4[1], 2);
  invoke("ThirdPlayer_SetName", kReelToName);
}
void Tournament_4::FourthPlayer_Connect() {
  draw_entrant(app(), at(Semifinal, 3), kDrawRanges4[2], 3);
  invoke("FourthPlayer_SetName", kReelToName);
}

// Runs once the reel has had its time and reads the name draw_entrant() stored, so it depends on
// that draw having run first.
void Tournament_4::SecondPlayer_SetName() {
  set_caption(at(SemiFinalPlayerName, 1), app().prefs().get_text(keys::PlayerName_(1)));
}
void Tournament_4::ThirdPlayer_SetName() {
  set_caption(at(SemiFinalPlayerName, 2), app().prefs().get_text(keys::PlayerName_(2)));
}
void Tournament_4::FourthPlayer_SetName() {
  set_caption(at(SemiFinalPlayerName, 3), app().prefs().get_text(keys::PlayerName_(3)));
  // Last link of the semi-final chain. The match starts at kFirstDraw + 2 * kDrawStep +
  // kReelToName + kNameToMatch after the stage began.
  invoke("StartTournament", kNameToMatch);
}

// Reached after the player's semi-final win. The first column comes back from the store unchanged;
// only the tie between entrants 2 and 3 is still to be decided.
void Tournament_4::GoTo_Final() {
  Set_Final_PlayersData();
  show_player(app(), at(FinalImages, 0), at(FinalPlayerName, 0), AllAvatarPictures);
  invoke("Connect_2ndPlayer_Final", kFirstDraw);
}

// Entrant 1 was the player's semi-final opponent and is out by now. The loser of entrants 2 and 3
// is not faded here, because GoTo_Final() calls this before their toss; callers fade that slot
// once the toss is known.
void Tournament_4::Set_Final_PlayersData() {
  for (int k = 1; k <= 3; ++k) show_drawn(app(), at(Semifinal, k), at(SemiFinalPlayerName, k), k);
  knock_out(at(Semifinal, 1));
}

// Only the flicker; the opponent is decided in the op scheduled here, after the reel time.
void Tournament_4::Connect_2ndPlayer_Final() {
  shuffle(app(), at(FinalImages, 1));
  invoke("Connect_2ndPlayer_Final_Invoke", kReelToName);
}

void Tournament_4::Connect_2ndPlayer_Final_Invoke() {
  App& a = app();
  // The toss has to come first: it stores the side that knock_out_loser() reads back. If it gives
  // 1, entrant 2's folder goes to the final slot and entrant 3 fades in the semi-final column.
  const int opponent = toss(a, keys::SemiFinalRandom22, 2, 3);
  show_folder(a, at(FinalImages, 1), at(FinalPlayerName, 1), opponent);
  knock_out_loser(a, Semifinal, keys::SemiFinalRandom22, 2);
  // Kept so that show_finished() can show the same opponent without another toss.
  a.prefs().set_int(keys::SemiFinal_OpponentWinner, opponent);
  invoke("StartTournament", kNameToMatch);
}

void Tournament_4::StartTournament() {
  start_match(app());
}

void Tournament_4::ShowToast_Msg(std::string text) {
  app().device().toast(std::move(text));
}

std::optional<Sprite> Tournament_4::LoadSprite(const std::string& path) {
  return load_sprite(path);
}

// ------------------------------------------------------------------ 8 players

void Tournament_8::describe(Describer<Tournament_8>& d) {
  using T = Tournament_8;
  d.field("playerImage", &T::playerImage)
      .field("playerName", &T::playerName)
      .field("Semifinal", &T::Semifinal)
      .field("SemiFinalPlayerName", &T::SemiFinalPlayerName)
      .field("FinalImages", &T::FinalImages)
      .field("FinalPlayerName", &T::FinalPlayerName)
      .field("AllAvatarPictures", &T::AllAvatarPictures);
  // connect() and set_name() take an entrant number and are not listed, since a delayed call
  // passes only an op name. That is why each entrant has its own pair of ops wrapping them.
  d.op("GoTo_QuaterFinal", &T::GoTo_QuaterFinal)
      .op("GoTo_SemiFinal", &T::GoTo_SemiFinal)
      .op("GoToFinal", &T::GoToFinal)
      .op("SecondPlayer_connect", &T::SecondPlayer_connect)
      .op("ThirdPlayer_connect", &T::ThirdPlayer_connect)
      .op("FourthPlayer_Connect", &T::FourthPlayer_Connect)
      .op("FifthPlayer_Connect", &T::FifthPlayer_Connect)
      .op("SixthPlayer_Connect", &T::SixthPlayer_Connect)
      .op("SeventhPlayer_Connect", &T::SeventhPlayer_Connect)
      .op("EigthPlayer_Connect", &T::EigthPlayer_Connect)
      .op("SecondPlayer_SetName", &T::SecondPlayer_SetName)
      .op("ThirdPlayer_SetName", &T::ThirdPlayer_SetName)
      .op("FourthPlayer_SetName", &T::FourthPlayer_SetName)
      .op("FifthPlayer_SetName", &T::FifthPlayer_SetName)
      .op("SixthPlayer_SetName", &T::SixthPlayer_SetName)
      .op("SeventhPlayer_SetName", &T::SeventhPlayer_SetName)
      .op("EigthPlayer_SetName", &T::EigthPlayer_SetName)
      .op("Connect_2ndPlayer_SemiFinal", &T::Connect_2ndPlayer_SemiFinal)
      .op("Connect_2ndPlayer_SemiFinal_Invoke", &T::Connect_2ndPlayer_SemiFinal_Invoke)
      .op("Connect_3rdPlayer_SemiFinal", &T::Connect_3rdPlayer_SemiFinal)
      .op("Connect_3rdPlayer_SemiFinal_Invoke", &T::Connect_3rdPlayer_SemiFinal_Invoke)
      .op("Connect_4thPlayer_SemiFinal", &T::Connect_4thPlayer_SemiFinal)
      .op("Connect_4thPlayer_SemiFinal_Invoke", &T::Connect_4thPlayer_SemiFinal_Invoke)
      .op("Connect_2ndPlayer_Final", &T::Connect_2ndPlayer_Final)
      .op("Connect_2ndPlayer_Final_Invoke", &T::Connect_2ndPlayer_Final_Invoke)
      .op("SetQuaterFinal_Players", &T::SetQuaterFinal_Players)
      .op("SetSemiFinal_Players", &T::SetSemiFinal_Players)
      .op("StartTournament", &T::StartTournament)
      .op("ShowToast_Msg", &T::ShowToast_Msg)
      .op("Home_Btn", &T::Home_Btn);
}

// The counter is the number of the stage to play: 0 the quarter-final, 1 the semi-final, 2 the
// final. The won value shows the finished bracket, and other values start nothing.
void Tournament_8::on_start() {
  App& a = app();
  show_player(a, at(playerImage, 0), at(playerName, 0), AllAvatarPictures);
  const int progress = a.prefs().get_int(keys::Tournament_8Players);
  if (progress == 0) GoTo_QuaterFinal();
  if (progress == 1) GoTo_SemiFinal();
  if (progress == 2) GoToFinal();
  if (progress == kEightPlayersWon) show_finished();
}

// Rebuilds all three columns from the store without tossing again or scheduling a match.
void Tournament_8::show_finished() {
  App& a = app();
  SetQuaterFinal_Players();
  SetSemiFinal_Players();
  // The other semi-final was between slots 2 and 3. A stored 1 means slot 2 won, so slot 3 fades;
  // otherwise slot 2 does.
  knock_out(at(Semifinal, a.prefs().get_int(keys::SemiFinalRandom111) == 1 ? 3 : 2));
  show_player(a, at(FinalImages, 0), at(FinalPlayerName, 0), AllAvatarPictures);
  show_folder(a, at(FinalImages, 1), at(FinalPlayerName, 1),
              a.prefs().get_int(keys::Final_OpponentWinner));
  knock_out(at(FinalImages, 1));
}

void Tournament_8::Home_Btn() {
  leave_finished_tournament(app());
}

void Tournament_8::GoTo_QuaterFinal() {
  // Listed in entrant order, 1 to 7. The last must stay last: its name op schedules the match,
  // which would otherwise start while other reels are still turning.
  static constexpr const char* kDraws[] = {"SecondPlayer_connect", "ThirdPlayer_connect",
                                           "FourthPlayer_Connect", "FifthPlayer_Connect",
                                           "SixthPlayer_Connect",  "SeventhPlayer_Connect",
                                           "EigthPlayer_Connect"};
  // Draw number i, counted from 0, starts at kFirstDraw + i * kDrawStep, so the seventh waits six
  // steps.
  double at_time = kFirstDraw;
  for (const char* op : kDraws) {
    invoke(op, at_time);
    at_time += kDrawStep;
  }
}

// Entrant k uses slot k and the keys numbered k, but the range table starts at 0: entrant 7 draws
// from kDrawRanges8[6]. k must be 1 to 7, as the table index is not checked.
void Tournament_8::connect(int k, const char* set_name_op) {
  draw_entrant(app(), at(playerImage, k), kDrawRanges8[static_cast<std::size_t>(k - 1)], k);
  invoke(set_name_op, kReelToName);
}

// The seventh name is the last of the stage: the match follows it.
void Tournament_8::set_name(int k) {
  set_caption(at(playerName, k), app().prefs().get_text(keys::PlayerName_(k)));
  if (k == 7) invoke("StartTournament", kNameToMatch);
}

// The ordinal in these op names is one above the entrant number, because the player counts as the
// first.
void Tournament_8::SecondPlayer_connect() {
  connect(1, "SecondPlayer_SetName");
}
void Tournament_8::ThirdPlayer_connect() {
  connect(2, "ThirdPlayer_SetName");
}
void Tournament_8::FourthPlayer_Connect() {
  connect(3, "FourthPlayer_SetName");
}
void Tournament_8::FifthPlayer_Connect() {
  connect(4, "FifthPlayer_SetName");
}
void Tournament_8::SixthPlayer_Connect() {
  connect(5, "SixthPlayer_SetName");
}
void Tournament_8::SeventhPlayer_Connect() {
  connect(6, "SeventhPlayer_SetName");
}
void Tournament_8::EigthPlayer_Connect() {
  connect(7, "EigthPlayer_SetName");
}
void Tournament_8::SecondPlayer_SetName() {
  set_name(1);
}
void Tournament_8::ThirdPlayer_SetName() {
  set_name(2);
}
void Tournament_8::FourthPlayer_SetName() {
  set_name(3);
}
void Tournament_8::FifthPlayer_SetName() {
  set_name(4);
}
void Tournament_8::SixthPlayer_SetName() {
  set_name(5);
}
void Tournament_8::SeventhPlayer_SetName() {
  set_name(6);
}
void Tournament_8::EigthPlayer_SetName() {
  set_name(7);
}

// The quarter-final column is restored first, since the tosses that follow look up its entrants
// and fade its losers. The fourth slot comes last and starts the match, so the other two winners
// must be decided before it.
void Tournament_8::GoTo_SemiFinal() {
  SetQuaterFinal_Players();
  show_player(app(), at(Semifinal, 0), at(SemiFinalPlayerName, 0), AllAvatarPictures);
  invoke("Connect_2ndPlayer_SemiFinal", kFirstDraw);
  invoke("Connect_3rdPlayer_SemiFinal", kFirstDraw + kDrawStep);
  invoke("Connect_4thPlayer_SemiFinal", kFirstDraw + 3 * kDrawStep);
}

// Entrant 1 was the player's quarter-final opponent and is therefore out. The losers of the other
// three ties stay unfaded, because GoTo_SemiFinal() calls this before they are tossed.
void Tournament_8::SetQuaterFinal_Players() {
  for (int k = 1; k <= 7; ++k) show_drawn(app(), at(playerImage, k), at(playerName, k), k);
  knock_out(at(playerImage, 1));
}

// Like the two ops after it, this only starts the flicker; the winner is tossed in the matching
// Invoke op once the reel time has passed.
void Tournament_8::Connect_2ndPlayer_SemiFinal() {
  shuffle(app(), at(Semifinal, 1));
  invoke("Connect_2ndPlayer_SemiFinal_Invoke", kReelToName);
}
void Tournament_8::Connect_3rdPlayer_SemiFinal() {
  shuffle(app(), at(Semifinal, 2));
  invoke("Connect_3rdPlayer_SemiFinal_Invoke", kReelToName);
}
void Tournament_8::Connect_4thPlayer_SemiFinal() {
  shuffle(app(), at(Semifinal, 3));
  invoke("Connect_4thPlayer_SemiFinal_Invoke", kReelToName);
}

// The player beat entrant 1, so the semi-final opponent is the winner of entrants 2 and 3.
void Tournament_8::Connect_2ndPlayer_SemiFinal_Invoke() {
  App& a = app();
  const int winner = toss(a, keys::SemiFinalRandom22, 2, 3);
  show_folder(a, at(Semifinal, 1), at(SemiFinalPlayerName, 1), winner);
  // The loser fades in the quarter-final column, while the winner was placed in the semi-final
  // column just before.
  knock_out_loser(a, playerImage, keys::SemiFinalRandom22, 2);
  a.prefs().set_int(keys::SemiFinal_OpponentWinner, winner);
}
void Tournament_8::Connect_3rdPlayer_SemiFinal_Invoke() {
  App& a = app();
  const int winner = toss(a, keys::SemiFinalRandom33, 4, 5);
  show_folder(a, at(Semifinal, 2), at(SemiFinalPlayerName, 2), winner);
  knock_out_loser(a, playerImage, keys::SemiFinalRandom33, 4);
  // This winner does not meet the player yet: it is the first of the two candidates for the final,
  // which the final's toss picks when it gives 1.
  a.prefs().set_int(keys::Final_OpponentWinner1, winner);
}
void Tournament_8::Connect_4thPlayer_SemiFinal_Invoke() {
  App& a = app();
  // If entrants 6 and 7 toss a 2 and entrant 7's folder is 30, then 30 goes to semi-final slot 3,
  // playerImage slot 6 fades, and 30 is stored as the second candidate for the final.
  const int winner = toss(a, keys::SemiFinalRandom44, 6, 7);
  show_folder(a, at(Semifinal, 3), at(SemiFinalPlayerName, 3), winner);
  knock_out_loser(a, playerImage, keys::SemiFinalRandom44, 6);
  a.prefs().set_int(keys::Final_OpponentWinner2, winner);
  invoke("StartTournament", kNameToMatch);
}

// Both earlier columns are restored before the last toss, which fades its loser in the semi-final
// column.
void Tournament_8::GoToFinal() {
  SetQuaterFinal_Players();
  SetSemiFinal_Players();
  show_player(app(), at(FinalImages, 0), at(FinalPlayerName, 0), AllAvatarPictures);
  invoke("Connect_2ndPlayer_Final", kFirstDraw);
}

// Works out the three winners again from the stored tosses, using the same pairs and order as the
// Invoke ops, so the column matches what was shown when they were decided.
void Tournament_8::SetSemiFinal_Players() {
  App& a = app();
  show_player(a, at(Semifinal, 0), at(SemiFinalPlayerName, 0), AllAvatarPictures);
  show_folder(a, at(Semifinal, 1), at(SemiFinalPlayerName, 1),
              winner_of(a, keys::SemiFinalRandom22, 2, 3));
  show_folder(a, at(Semifinal, 2), at(SemiFinalPlayerName, 2),
              winner_of(a, keys::SemiFinalRandom33, 4, 5));
  show_folder(a, at(Semifinal, 3), at(SemiFinalPlayerName, 3),
              winner_of(a, keys::SemiFinalRandom44, 6, 7));
  knock_out_loser(a, playerImage, keys::SemiFinalRandom22, 2);
  knock_out_loser(a, playerImage, keys::SemiFinalRandom33, 4);
  knock_out_loser(a, playerImage, keys::SemiFinalRandom44, 6);
  // The player's own semi-final opponent is out. Slots 2 and 3 are left alone, as their tie may
  // still be open; the final's toss or show_finished() fades the loser.
  knock_out(at(Semifinal, 1));
}

// The other semi-final is only decided now: nothing to shuffle from, so the slot just flickers.
void Tournament_8::Connect_2ndPlayer_Final() {
  if (ReelLook* look = look_of(at(FinalImages, 1))) look->shuffle();
  invoke("Connect_2ndPlayer_Final_Invoke", kReelToName);
}

void Tournament_8::Connect_2ndPlayer_Final_Invoke() {
  App& a = app();
  // toss() does not fit here: the two candidates are the stored winners of earlier ties, not
  // entrants with fixed numbers. A 1 takes Final_OpponentWinner1 and fades semi-final slot 3; a 2
  // takes Final_OpponentWinner2 and fades slot 2.
  const int side = a.random().range(1, 3);
  a.prefs().set_int(keys::SemiFinalRandom111, side);
  const int winner =
      a.prefs().get_int(side == 1 ? keys::Final_OpponentWinner1 : keys::Final_OpponentWinner2);
  show_folder(a, at(FinalImages, 1), at(FinalPlayerName, 1), winner);
  // Together with the side stored above, this lets show_finished() redraw the final as it was
  // decided.
  a.prefs().set_int(keys::Final_OpponentWinner, winner);
  knock_out(at(Semifinal, side == 1 ? 3 : 2));
  invoke("StartTournament", kNameToMatch);
}

void Tournament_8::StartTournament() {
  start_match(app());
}

void Tournament_8::ShowToast_Msg(std::string text) {
  app().device().toast(std::move(text));
}

std::optional<Sprite> Tournament_8::LoadSprite(const std::string& path) {
  return load_sprite(path);
}

}  // namespace pawnrise::tournament
