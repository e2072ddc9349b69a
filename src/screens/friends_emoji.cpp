/*
 * Builds the chat button, the picker and one bubble per colour for a friends' match, then keeps
 * them up to date. A tap in the picker goes through Send to the room and draws nothing itself; a
 * bubble appears when update finds that the room's emoji count for its colour has changed.
 * Bubbles, seen_ and until_ share the index that rules::index_of gives. The room is looked up
 * afresh on each call, so no pointer to it outlives its match phase.
 */
#include "screens/friends_emoji.h"

#include <string>

#include "net/friends_room.h"
#include "net/protocol.h"
#include "platform/app.h"
#include "platform/ui.h"
#include "rules/offline_match.h"
#include "screens/match_screen_kit.h"
#include "screens/scene_kit.h"
#include "screens/two_colour_screen.h"

namespace pawnrise::screens {
namespace {

using rules::Colour;
using namespace kit;
using two_colour::emoji_picture;

// Null covers no FriendsRoom, no room in it and a room outside its Match phase, so callers need a
// single test.
net::Room* match_room(App& app) {
  net::FriendsRoom* f = net::FriendsRoom::of(app);
  net::Room* r = f ? f->room() : nullptr;
  return r && r->phase() == net::Room::Phase::Match ? r : nullptr;
}

constexpr int kColumns = 4;
constexpr float kCell = 170;

}  // namespace

void FriendsEmoji::describe(Describer<FriendsEmoji>& d) {
  d.field("EmojiButton", &FriendsEmoji::EmojiButton)
      .field("Picker", &FriendsEmoji::Picker)
      .op("Open", &FriendsEmoji::Open)
      .op("Close", &FriendsEmoji::Close)
      .op("Send", &FriendsEmoji::Send);
}

void FriendsEmoji::on_start() {
  // Starting from the present counts keeps emojis sent earlier from popping up as new.
  if (net::Room* r = match_room(app()))
    for (Colour c : rules::kTurnOrder)
      seen_[static_cast<std::size_t>(rules::index_of(c))] = r->emoji_count(c);
}

void FriendsEmoji::update() {
  net::Room* r = match_room(app());
  const double now = app().time().real;
  // Over a finished match the result panel has the screen.
  const auto* d = app().find_behaviour<rules::Dice2D_Rotation>();
  const bool playing = r && r->my_seats() != 0 && d && !d->match_complete();
  ui::show(EmojiButton, playing);
  // Also shuts a picker left open when the match completes. Bubbles do not depend on playing and
  // run out their time.
  if (!playing) ui::show(Picker, false);
  for (Colour c : rules::kTurnOrder) {
    const auto i = static_cast<std::size_t>(rules::index_of(c));
    GameObject* bubble = Bubbles[i].get();
    if (!bubble) continue;
    // Comparing counts rather than emojis lets the same one sent twice show again and restart its
    // three seconds.
    if (r && r->emoji_count(c) != seen_[i] && r->last_emoji(c) >= 0) {
      seen_[i] = r->emoji_count(c);
      until_[i] = now + kShownFor;
      if (Image* img = bubble->get<Image>())
        img->sprite = Image(emoji_picture(r->last_emoji(c))).sprite;
    }
    bubble->set_active(now < until_[i]);
  }
}

void FriendsEmoji::Open() {
  ui::show(Picker, true);
}

void FriendsEmoji::Close() {
  ui::show(Picker, false);
}

void FriendsEmoji::Send(int index) {
  ui::show(Picker, false);
  net::Room* r = match_room(app());
  if (!r) return;
  auto* d = app().find_behaviour<rules::Dice2D_Rotation>();
  std::optional<Colour> mover = d ? rules::colour_from_text(d->CurrentColor) : std::nullopt;
  // A mover not owned here is cleared first because the loop fills only an empty one, which also
  // makes the first owned seat win. With no seat owned, nothing is sent.
  if (!mover || !r->owns(*mover)) {
    mover.reset();
    for (Colour c : rules::kTurnOrder)
      if (!mover && r->owns(c)) mover = c;
  }
  if (mover) r->emoji(*mover, index);
}

void build_friends_emoji(App& app) {
  if (!match_room(app)) return;
  GameObject& root = app.create_root("FriendsEmoji");
  FriendsEmoji& e = root.add<FriendsEmoji>();
  for (Colour c : rules::kTurnOrder) {
    // A ring_y of -500 puts the bubble at -310, and 500 puts it at 310.
    const rules::TurnLayout l = rules::OfflineMode::layout(c);
    // Over the card, toward the board.
    const float toward = l.ring_y < 0 ? 190.f : -190.f;
    GameObject& b = node(root, std::string(rules::colour_text(c)) + "_Emoji", l.ring_x,
                         l.ring_y + toward, 120, 120);
    picture(b, emoji_picture(0));
    b.set_active(false);
    e.Bubbles[static_cast<std::size_t>(rules::index_of(c))] = b;
  }
  // Between the two top cards, clear of the die, which waits by the card of the colour to move.
  GameObject& chat = node(root, "EmojiButton", 0, 646, 100, 100);
  picture(chat, "Buttons/Violet");
  picture(node(chat, "Icon", 0, 0, 64, 64), "Icons/Chat");
  chat.add<Button>().bind(e, "Open");
  chat.set_active(false);
  e.EmojiButton = chat;

  // Rounds up: 6 emojis give (6 + 3) / 4 = 2 rows.
  const int rows = (net::kEmojiCount + kColumns - 1) / kColumns;
  GameObject& picker = node(root, "Picker", 0, -300, kColumns * kCell + 60, rows * kCell + 160);
  picture(picker, "Panels/Card").blocks_taps = true;
  label(picker, "Title", 0, picker.transform().height / 2 - 50, 600, 80, "Send an emoji", 44,
        colour::ink, true);
  for (int i = 0; i < net::kEmojiCount; ++i) {
    // Centres the columns at -255, -85, 85 and 255. Two rows stand at y 55 and -115, shifted down
    // 30 below the title.
    const float x = (static_cast<float>(i % kColumns) - (kColumns - 1) / 2.f) * kCell;
    const float y = ((rows - 1) / 2.f - static_cast<float>(i / kColumns)) * kCell - 30;
    GameObject& b = node(picker, "Emoji_" + std::to_string(i), x, y, 140, 140);
    picture(b, emoji_picture(i));
    b.add<Button>().bind(e, "Send", i);
  }
  close_mark(picker, "Close", picker.transform().width, picker.transform().height, {{&e, "Close"}});
  picker.set_active(false);
  if (GameObject* panels = app.find_any("Panels"))
    match_kit::put_away_under_panels(picker, *panels);
  e.Picker = picker;
}

}  // namespace pawnrise::screens
