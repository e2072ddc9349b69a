/*
 * Turns messages into bytes and back, and tidies the text that people type. encode() visits the
 * variant and has a Writer append the fields after a four-byte header; decode() checks that header
 * through version_of() and has a Reader take the same fields in the same order, so the two must
 * change together. A Reader remembers a failed read or range check, which lets decode() build a
 * whole message and judge it once at the end. Names pass through clean_name(), which walks the
 * UTF-8 one character at a time.
 */
#include "net/protocol.h"

#include <cctype>

#include "game/profile.h"
#include "platform/ui.h"

namespace pawnrise::net {
namespace {

constexpr std::uint8_t kMagic0 = 'P', kMagic1 = 'R';

// Type bytes on the wire; the variant's order is not the wire's, so a new message never
// renumbers the old ones.
enum class Type : std::uint8_t {
  Hello = 1,
  Intent = 2,
  Drift = 3,
  Welcome = 10,
  Refused = 11,
  RoomState = 12,
  Start = 13,
  Event = 14,
  Check = 15,
  Closing = 16,
  Snapshot = 17,
};

// Builds one message. The constructor lays down the header, so whatever is appended afterwards is
// payload that begins at byte 4.
class Writer {
 public:
  explicit Writer(Type t)
      : out_{kMagic0, kMagic1, kProtocolVersion, static_cast<std::uint8_t>(t)} {}
  void u8(std::uint8_t v) { out_.push_back(v); }
  // Low byte first, whatever the machine's own order: 0x12345678 goes out as 78 56 34 12.
  // Reader::u32() rebuilds it with the same shifts.
  void u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void u64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  // A text of at most 255 bytes, its length first; a longer one is cut (only our own texts are
  // written, and every limit is far below it).
  void text(const std::string& s, std::size_t limit) {
    // The cut counts bytes, not characters, so it can end inside a UTF-8 sequence. The limit has
    // to stay at or below 255, or the length byte would no longer match the bytes that follow.
    const std::size_t n = std::min(s.size(), limit);
    u8(static_cast<std::uint8_t>(n));
    out_.insert(out_.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
  }
  // A longer text, its length in two bytes first.
  void long_text(const std::string& s, std::size_t limit) {
    const std::size_t n = std::min(s.size(), limit);
    // Low byte of the length first: 1024 is 0x0400 and goes out as 00 04.
    u8(static_cast<std::uint8_t>(n & 0xff));
    u8(static_cast<std::uint8_t>(n >> 8));
    out_.insert(out_.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
  }
  // Moves the buffer out, so a Writer is finished once this has been called.
  std::vector<std::uint8_t> take() { return std::move(out_); }

 private:
  std::vector<std::uint8_t> out_;
};

// Reads a payload; the first failure sticks, so a decoder reads everything and asks once.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> b) : b_(b) {}
  std::uint8_t u8() {
    // A read past the end yields 0 and leaves pos_ where it was. The caller gets a harmless value
    // and carries on, and done() reports the failure later.
    if (pos_ + 1 > b_.size()) return fail(), 0;
    return b_[pos_++];
  }
  std::uint32_t u32() {
    if (pos_ + 4 > b_.size()) return fail(), 0;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(b_[pos_++]) << (8 * i);
    return v;
  }
  std::uint64_t u64() {
    if (pos_ + 8 > b_.size()) return fail(), 0;
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(b_[pos_++]) << (8 * i);
    return v;
  }
  std::string text(std::size_t limit) {
    const std::size_t n = u8();
    // Both checks come before the string is built: the length byte may claim more than the field
    // allows, or more than the payload still holds.
    if (n > limit || pos_ + n > b_.size()) return fail(), std::string();
    std::string s(b_.begin() + static_cast<std::ptrdiff_t>(pos_),
                  b_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
    pos_ += n;
    return s;
  }
  std::string long_text(std::size_t limit) {
    // Two statements rather than one expression, because the order of the two reads matters: the
    // low byte comes first on the wire.
    std::size_t n = u8();
    n |= static_cast<std::size_t>(u8()) << 8;
    if (n > limit || pos_ + n > b_.size()) return fail(), std::string();
    std::string s(b_.begin() + static_cast<std::ptrdiff_t>(pos_),
                  b_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
    pos_ += n;
    return s;
  }
  // Only 0 and 1 are accepted, so a bool has exactly one encoding.
  bool flag() {
    const std::uint8_t v = u8();
    if (v > 1) fail();
    return v == 1;
  }
  // The end is exclusive: below(3) accepts 0, 1 and 2. A value out of range is still returned, and
  // it is the failed done() that keeps it from getting out of decode().
  std::uint8_t below(std::uint8_t end) {
    const std::uint8_t v = u8();
    if (v >= end) fail();
    return v;
  }
  // Both ends are inclusive, for the enums that start at 1, where a zero byte must not pass as a
  // kind.
  std::uint8_t within(std::uint8_t lo, std::uint8_t hi) {
    const std::uint8_t v = u8();
    if (v < lo || v > hi) fail();
    return v;
  }
  rules::Colour colour() { return static_cast<rules::Colour>(below(rules::kColourCount)); }
  void fail() { ok_ = false; }
  // Whole and valid, with nothing left over.
  bool done() const { return ok_ && pos_ == b_.size(); }

 private:
  std::span<const std::uint8_t> b_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

// Joins several lambdas into one callable, so that std::visit picks the one for the type the
// variant holds. A message type added to the variant without a lambda in encode() then fails to
// compile.
template <class... F>
struct Overload : F... {
  using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

}  // namespace

// Writes what it is given without checking ranges; only texts are cut to their limits. A value
// that decode() would refuse is therefore refused at the other end, not here.
std::vector<std::uint8_t> encode(const Message& m) {
  return std::visit(Overload{
                        [](const Hello& h) {
                          Writer w(Type::Hello);
                          w.text(h.code, kCodeLength);
                          w.text(h.version, kMaxVersionText);
                          w.text(h.name, kMaxNameBytes);
                          w.u8(h.picture);
                          w.u64(h.token);
                          w.u32(h.game);
                          w.u32(h.have);
                          return w.take();
                        },
                        [](const Intent& i) {
                          Writer w(Type::Intent);
                          w.u8(static_cast<std::uint8_t>(i.kind));
                          w.u8(static_cast<std::uint8_t>(i.colour));
                          w.u8(i.arg);
                          return w.take();
                        },
                        [](const Drift& d) {
                          Writer w(Type::Drift);
                          w.u32(d.turn);
                          return w.take();
                        },
                        [](const Welcome& x) {
                          Writer w(Type::Welcome);
                          w.u64(x.token);
                          w.u8(x.seats);
                          return w.take();
                        },
                        [](const Refused& r) {
                          Writer w(Type::Refused);
                          w.u8(static_cast<std::uint8_t>(r.reason));
                          return w.take();
                        },
                        [](const RoomState& r) {
                          Writer w(Type::RoomState);
                          w.u8(r.rule);
                          // No count is sent: both sides loop over the fixed array of seats in
                          // colour order, so a different number of seats is a change of the
                          // message's shape.
                          for (const SeatInfo& s : r.seats) {
                            w.u8(static_cast<std::uint8_t>(s.kind));
                            w.u8(s.taken ? 1 : 0);
                            w.u8(s.connected ? 1 : 0);
                            w.text(s.name, kMaxNameBytes);
                            w.u8(s.picture);
                          }
                          return w.take();
                        },
                        [](const Start& s) {
                          Writer w(Type::Start);
                          w.u32(s.game);
                          return w.take();
                        },
                        [](const Event& e) {
                          Writer w(Type::Event);
                          w.u32(e.game);
                          w.u32(e.index);
                          w.u8(static_cast<std::uint8_t>(e.kind));
                          w.u8(static_cast<std::uint8_t>(e.colour));
                          w.u8(e.value);
                          return w.take();
                        },
                        [](const Check& c) {
                          Writer w(Type::Check);
                          w.u32(c.game);
                          w.u32(c.turn);
                          w.u32(c.sum);
                          return w.take();
                        },
                        [](const Closing&) { return Writer(Type::Closing).take(); },
                        [](const Snapshot& x) {
                          Writer w(Type::Snapshot);
                          w.u32(x.game);
                          w.u32(x.from);
                          w.u32(x.turn);
                          w.long_text(x.text, kMaxSnapshotText);
                          return w.take();
                        },
                    },
                    m);
}

std::optional<std::uint8_t> version_of(std::span<const std::uint8_t> bytes) {
  // Four bytes is the bare header, which is a whole message for Closing. The version is returned
  // whatever it is, so a caller can tell another version from noise.
  if (bytes.size() < 4 || bytes.size() > kMaxMessage || bytes[0] != kMagic0 || bytes[1] != kMagic1)
    return std::nullopt;
  return bytes[2];
}

std::optional<Message> decode(std::span<const std::uint8_t> bytes) {
  // An empty optional also compares unequal to the version, so this one test refuses bad sizes and
  // wrong magic bytes as well as other versions.
  if (version_of(bytes) != kProtocolVersion) return std::nullopt;
  Reader r(bytes.subspan(4));
  std::optional<Message> out;
  switch (static_cast<Type>(bytes[3])) {
    case Type::Hello: {
      Hello h;
      // Code, version and name are only held to their lengths here. Room::welcome() compares the
      // first two with its own, cleans the name, and replaces a picture outside the avatar set
      // with 0.
      h.code = r.text(kCodeLength);
      h.version = r.text(kMaxVersionText);
      h.name = r.text(kMaxNameBytes);
      h.picture = r.u8();
      h.token = r.u64();
      h.game = r.u32();
      h.have = r.u32();
      out = std::move(h);
      break;
    }
    case Type::Intent: {
      Intent i;
      i.kind = static_cast<IntentKind>(r.within(1, 3));
      i.colour = r.colour();
      i.arg = r.u8();
      // What arg may be depends on the kind: a roll carries nothing and must say 0, a pin counts
      // from 1, and an emoji counts from 0.
      if (i.kind == IntentKind::Roll && i.arg != 0) r.fail();
      if (i.kind == IntentKind::Pin && (i.arg < 1 || i.arg > rules::kPinsPerColour)) r.fail();
      if (i.kind == IntentKind::Emoji && i.arg >= kEmojiCount) r.fail();
      out = i;
      break;
    }
    case Type::Drift:
      out = Drift{r.u32()};
      break;
    case Type::Welcome: {
      Welcome w;
      w.token = r.u64();
      // One bit for each colour: with four seats the end is 1 << 4 = 16, so masks 0 to 15 pass.
      w.seats = r.below(1 << kSeats);
      out = w;
      break;
    }
    case Type::Refused:
      out = Refused{static_cast<Refusal>(r.within(1, 5))};
      break;
    case Type::RoomState: {
      RoomState s;
      s.rule = r.below(3);
      for (SeatInfo& seat : s.seats) {
        // The end is one past the last SeatKind; a new kind has to raise it, or rooms that use
        // that kind are refused.
        seat.kind = static_cast<SeatKind>(r.below(7));
        seat.taken = r.flag();
        seat.connected = r.flag();
        seat.name = clean_name(r.text(kMaxNameBytes));
        seat.picture = r.u8();
      }
      out = std::move(s);
      break;
    }
    case Type::Start:
      out = Start{r.u32()};
      break;
    case Type::Event: {
      Event e;
      e.game = r.u32();
      e.index = r.u32();
      e.kind = static_cast<EventKind>(r.within(1, 3));
      e.colour = r.colour();
      e.value = r.u8();
      // As with an intent, the kind settles the range: a die's face from 1 to 6, a pin from 1, or
      // an emoji from 0.
      if (e.kind == EventKind::Rolled && (e.value < 1 || e.value > 6)) r.fail();
      if (e.kind == EventKind::Moved && (e.value < 1 || e.value > rules::kPinsPerColour)) r.fail();
      if (e.kind == EventKind::Emoji && e.value >= kEmojiCount) r.fail();
      out = e;
      break;
    }
    case Type::Check: {
      Check c;
      c.game = r.u32();
      c.turn = r.u32();
      c.sum = r.u32();
      out = c;
      break;
    }
    case Type::Closing:
      out = Closing{};
      break;
    case Type::Snapshot: {
      Snapshot x;
      x.game = r.u32();
      x.from = r.u32();
      x.turn = r.u32();
      // The text is only measured here. The joining side parses it with rules::decode() before it
      // uses any of it.
      x.text = r.long_text(kMaxSnapshotText);
      out = std::move(x);
      break;
    }
    default:
      return std::nullopt;
  }
  // The one place where failures count. Until here `out` may hold zeros from reads that failed, so
  // it must not be returned before this test; bytes left over are refused too.
  if (!r.done()) return std::nullopt;
  return out;
}

namespace {
// One character of UTF-8 at `i`: its code point and length, or nothing for a broken sequence.
std::optional<std::pair<char32_t, std::size_t>> next_char(const std::string& s, std::size_t i) {
  // `i` has to be inside the string. The lead byte decides the length: 0xc0 and 0xc1 could only
  // start overlong forms, and anything above 0xf4 would pass the last code point, so neither range
  // is listed.
  const auto b = static_cast<unsigned char>(s[i]);
  std::size_t n = 0;
  char32_t c = 0;
  if (b < 0x80) return std::pair{static_cast<char32_t>(b), std::size_t{1}};
  if (b >= 0xc2 && b <= 0xdf)
    n = 2, c = b & 0x1f;
  else if (b >= 0xe0 && b <= 0xef)
    n = 3, c = b & 0x0f;
  else if (b >= 0xf0 && b <= 0xf4)
    n = 4, c = b & 0x07;
  else
    return std::nullopt;
  if (i + n > s.size()) return std::nullopt;
  // Each continuation byte adds six bits. E2 80 8E starts with 2, becomes 0x80, then 0x200E, a
  // direction mark that unwanted() turns down.
  for (std::size_t k = 1; k < n; ++k) {
    const auto cb = static_cast<unsigned char>(s[i + k]);
    if ((cb & 0xc0) != 0x80) return std::nullopt;
    c = (c << 6) | (cb & 0x3f);
  }
  // Overlong forms, surrogates and anything past the last code point are not characters.
  if ((n == 3 && c < 0x800) || (n == 4 && (c < 0x10000 || c > 0x10ffff)) ||
      (c >= 0xd800 && c <= 0xdfff))
    return std::nullopt;
  return std::pair{c, n};
}

// Characters that would change how the rest of a screen reads: controls, and the marks that
// turn the direction of text or hide what follows.
bool unwanted(char32_t c) {
  if (c < 0x20 || (c >= 0x7f && c <= 0x9f)) return true;
  if (c == 0x061c || c == 0x200e || c == 0x200f) return true;
  if (c >= 0x202a && c <= 0x202e) return true;
  if (c >= 0x2066 && c <= 0x2069) return true;
  // The zero-width joiner is in this range, so an emoji built from several joined ones comes out
  // as its separate parts.
  if (c == 0xfeff || (c >= 0x200b && c <= 0x200d) || c == 0x2028 || c == 0x2029) return true;
  return false;
}
}  // namespace

std::string clean_name(const std::string& raw) {
  std::string kept;
  for (std::size_t i = 0; i < raw.size();) {
    const auto ch = next_char(raw, i);
    if (!ch) {
      // Skips a single byte of a broken sequence, so a good character right behind it is still
      // found.
      ++i;
      continue;
    }
    if (!unwanted(ch->first)) kept.append(raw, i, ch->second);
    i += ch->second;
  }
  // The cut comes after the filter, so characters that were removed do not use up the permitted
  // length.
  return cut_to_units(kept, game::kLongestName);
}

std::string normal_code(const std::string& typed) {
  std::string out;
  for (char ch : typed) {
    // Hyphens are dropped as well as spaces: "ab-12 c3" becomes "AB12C3".
    if (ch == ' ' || ch == '-') continue;
    // The cast matters: std::toupper is undefined for a negative char, which a byte above 0x7f can
    // be.
    out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
  }
  return out;
}

// Expects the normal form: lower-case letters fail, so typed text goes through normal_code()
// first.
bool is_code(const std::string& code) {
  if (code.size() != kCodeLength) return false;
  for (char ch : code)
    if (!((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'))) return false;
  return true;
}

}  // namespace pawnrise::net
