#include "platform/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pawnrise::text_layout {
namespace {

// A font whose every character is 10 pixels wide; it keeps count of the bytes it was asked to
// measure, which is the work a real font does.
struct Ruler {
  long measured = 0;
  Measure measure() {
    return [this](std::string_view s) {
      measured += static_cast<long>(s.size());
      int chars = 0;
      for (unsigned char c : s) chars += (c & 0xC0) != 0x80;
      return chars * 10;
    };
  }
};

const std::string kE = "\xC3\xA9";  // é, two bytes

TEST(TextLayout, OneLineKeepsWhatFitsAndCutsTheRestBetweenCharactersWithAnEllipsis) {
  struct Case {
    std::string text;
    int width;
    std::string shown;
  };
  const Case cases[] = {
      {"Robin", 50, "Robin"},
      {"Robin", 0, "Robin"},  // no limit
      {"Robinson", 50, "Robi\xE2\x80\xA6"},
      {"Ann Lee", 50, "Ann\xE2\x80\xA6"},  // the space at the cut goes
      {kE + kE + kE + kE + kE + kE, 40, kE + kE + kE + "\xE2\x80\xA6"},
      {"Robinson", 5, "\xE2\x80\xA6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " in " + std::to_string(c.width));
    Ruler r;
    EXPECT_EQ(one_line(c.text, c.width, r.measure()), c.shown);
  }
}

TEST(TextLayout, WrapBreaksBetweenWordsAtNewlinesAndInsideAWordTooWideForTheRoom) {
  struct Case {
    std::string text;
    int max_lines;
    std::vector<std::string> lines;
  };
  // Ten characters a line.
  const Case cases[] = {
      {"", 5, {""}},
      {"short", 5, {"short"}},
      {"the quick brown fox jumps", 5, {"the quick", "brown fox", "jumps"}},
      {"one two\nthree", 5, {"one two", "three"}},
      {"abcdefghijklmnopqrstuvwxy", 5, {"abcdefghij", "klmnopqrst", "uvwxy"}},
      {"ab  cdefghijkl  mn", 5, {"ab", "cdefghijkl", "mn"}},
      {"exactly10c next", 5, {"exactly10c", "next"}},
      {"the quick brown fox jumps", 2, {"the quick", "brown fox\xE2\x80\xA6"}},
      {"one\ntwo\nthree", 2, {"one", "two\xE2\x80\xA6"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Ruler r;
    EXPECT_EQ(wrap(c.text, 100, c.max_lines, r.measure()), c.lines);
  }
}

// A name of 64 k characters or a toast of 300 k: the work stays a small multiple of the text's
// length, where measuring ever longer pieces of the text would take its square.
TEST(TextLayout, AHugeTextLaysOutWithWorkInProportionToItsLength) {
  std::string toast;
  while (toast.size() < 300000) toast += "coins " + kE + "t\xC3\xA9 deducted ";
  std::string name(65536, 'x');

  Ruler r;
  const std::vector<std::string> lines = wrap(toast, 400, 100000, r.measure());
  std::size_t kept = 0;
  for (const std::string& l : lines) {
    EXPECT_LE(r.measure()(l), 400);
    kept += l.size();
  }
  EXPECT_GT(kept, toast.size() * 4 / 5) << "every word is on some line";
  EXPECT_LT(r.measured, 40L * static_cast<long>(toast.size()));

  Ruler w;
  EXPECT_EQ(wrap(name, 400, 100000, w.measure()).size(), (65536u + 39) / 40);
  EXPECT_LT(w.measured, 40L * static_cast<long>(name.size()));

  Ruler one;
  EXPECT_EQ(one_line(name, 400, one.measure()), std::string(39, 'x') + "\xE2\x80\xA6");
  EXPECT_LT(one.measured, 4L * static_cast<long>(name.size()));

  Ruler capped;
  const std::vector<std::string> four = wrap(toast, 400, 4, capped.measure());
  ASSERT_EQ(four.size(), 4u);
  EXPECT_TRUE(four.back().ends_with("\xE2\x80\xA6"));
  EXPECT_LT(capped.measured, 2L * static_cast<long>(toast.size()));
}

}  // namespace
}  // namespace pawnrise::text_layout
