// The caption font: the glyph sets, their cells and widths, and the layout of a text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "toolkit/caption_font.h"
#include "toolkit_rig.h"

namespace {

using platform::Adapter;
using toolkit::Glyph;
using toolkit_testing::inkOf;
using toolkit_testing::ToolkitRig;

// What a glyph set must look like, given as rows of its character cell counted from 0. The checks
// below take their expected numbers from here.
struct SetRules {
  Adapter adapter;
  std::string_view characters;
  int tallRows;    // capitals, tall letters, ! and ?
  int shortTop;    // where short letters start in the cell
  int cellBottom;  // the last row a descender reaches
  int hyphenTop;
  int hyphenRows;
  std::map<char, int> drawnWiderOrNarrower;  // drawn width where it differs from the advance
};

// Tall letters fill rows 0 to 9, short ones start at row 3 and descenders end at row 12. "Y" is
// drawn eight columns wide though it advances by seven.
const SetRules kLarge{
    Adapter::Vga, "ABCDEFGHIKLMNOPRSTUWXYabcdefghiklmnoprstuvwxy!-?", 10, 3, 12, 4, 2, {{'Y', 8}}};
// Tall letters fill rows 0 to 6, short ones start at row 2 and descenders end at row 9. This set
// has no "C", "c", "f" or "w", which the large one has.
const SetRules kSmall{Adapter::Cga,
                      "ABDEFGHIKLMNOPRSTUWXYabdeghiklmnoprstuvxy!-?",
                      7,
                      2,
                      9,
                      3,
                      1,
                      {{'y', 6}, {'?', 6}, {'-', 4}}};

// Lower-case "t" and the dotted "i" count as tall. What is not listed is short; the hyphen has a
// place of its own and is sorted out before this is asked.
bool isTall(char c) {
  return (c >= 'A' && c <= 'Z') || std::string_view("bdfhiklt!?").find(c) != std::string_view::npos;
}
bool hasDescender(char c) {
  return c == 'g' || c == 'p' || c == 'y';
}

TEST(GlyphSets, HoldExactlyTheListedCharacters) {
  for (const SetRules& set : {kLarge, kSmall}) {
    // Joined in table order, so the comparison catches a missing, extra, doubled or misplaced
    // glyph at once.
    std::string characters;
    for (const Glyph& glyph : toolkit::glyphSet(set.adapter)) characters += glyph.character;
    EXPECT_EQ(characters, set.characters);
    for (char c : set.characters) EXPECT_NE(toolkit::findGlyph(set.adapter, c), nullptr) << c;
  }
  // EGA and VGA share one table, not two equal ones: the addresses are compared. That is why the
  // set rules above name only VGA and CGA.
  EXPECT_EQ(toolkit::glyphSet(Adapter::Ega).data(), toolkit::glyphSet(Adapter::Vga).data());
  for (char c : std::string_view(" 0123456789jqz")) {
    EXPECT_EQ(toolkit::findGlyph(Adapter::Vga, c), nullptr) << c;
  }
  for (char c : std::string_view("Ccfw 0123456789jqz")) {
    EXPECT_EQ(toolkit::findGlyph(Adapter::Cga, c), nullptr) << c;
  }
}

TEST(GlyphSets, EveryGlyphFillsItsPlaceInTheCell) {
  for (const SetRules& set : {kLarge, kSmall}) {
    for (const Glyph& glyph : toolkit::glyphSet(set.adapter)) {
      const char c = glyph.character;
      SCOPED_TRACE(testing::Message() << "'" << c << "' of set " << static_cast<int>(set.adapter));
      const int rows = static_cast<int>(glyph.rows.size());
      if (c == '-') {
        EXPECT_EQ(glyph.top, set.hyphenTop);
        EXPECT_EQ(rows, set.hyphenRows);
      } else if (isTall(c)) {
        EXPECT_EQ(glyph.top, 0);
        EXPECT_EQ(rows, set.tallRows);
      } else {
        EXPECT_EQ(glyph.top, set.shortTop);
        // A short letter ends on the tall letters' last row unless it has a descender: in the
        // large set "a" covers rows 3 to 9 and "g" rows 3 to 12.
        const int bottom = hasDescender(c) ? set.cellBottom : set.tallRows - 1;
        EXPECT_EQ(glyph.top + rows - 1, bottom);
      }
      const auto odd = set.drawnWiderOrNarrower.find(c);
      // The drawn width equals the advance except for the characters listed with the set.
      const int drawn = odd != set.drawnWiderOrNarrower.end()
                            ? odd->second
                            : toolkit::letterWidth(set.adapter, c);
      EXPECT_EQ(glyph.drawnWidth, drawn);
      bool firstColumnInked = false;
      bool lastColumnInked = false;
      for (std::string_view row : glyph.rows) {
        // An ASSERT, since the lines below take the first and last character of the row.
        ASSERT_EQ(static_cast<int>(row.size()), glyph.drawnWidth);
        EXPECT_EQ(row.find_first_not_of("X."), std::string_view::npos);
        firstColumnInked |= row.front() == 'X';
        lastColumnInked |= row.back() == 'X';
      }
      // Ink in the outer columns and rows proves that the bitmap has no blank margin, so its drawn
      // width and its top are the letter's real extent.
      EXPECT_TRUE(firstColumnInked);
      EXPECT_TRUE(lastColumnInked);
      EXPECT_NE(glyph.rows.front().find('X'), std::string_view::npos) << "blank top row";
      EXPECT_NE(glyph.rows.back().find('X'), std::string_view::npos) << "blank bottom row";
    }
  }
}

TEST(GlyphSets, TheTwoExampleGlyphs) {
  const std::vector<std::string_view> largeA{"...X...", "..XXX..", ".XX.XX.", "XX...XX", "XX...XX",
                                             "XXXXXXX", "XX...XX", "XX...XX", "XX...XX", "XX...XX"};
  const Glyph* a = toolkit::findGlyph(Adapter::Vga, 'A');
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->top, 0);
  EXPECT_EQ(std::vector<std::string_view>(a->rows.begin(), a->rows.end()), largeA);

  const std::vector<std::string_view> smallG{".XXX.XX", "XX..XX.", "XX..XX.", "XX..XX.",
                                             ".XXXXX.", "....XX.", "X...XX.", ".XXXX.."};
  const Glyph* g = toolkit::findGlyph(Adapter::Cga, 'g');
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->top, 2);
  EXPECT_EQ(std::vector<std::string_view>(g->rows.begin(), g->rows.end()), smallG);
}

// The letters of the product's name that the sets were first made without, in the hand of
// their neighbours: "h" is the ascender of "b" over the body of "n"; the large "K" is a
// full-height stem with an arm and a leg two pixels thick, meeting it in the middle rows.
TEST(GlyphSets, TheProductNameLettersMatchTheirNeighbours) {
  for (const SetRules& set : {kLarge, kSmall}) {
    SCOPED_TRACE(static_cast<int>(set.adapter));
    const Glyph* h = toolkit::findGlyph(set.adapter, 'h');
    const Glyph* b = toolkit::findGlyph(set.adapter, 'b');
    const Glyph* n = toolkit::findGlyph(set.adapter, 'n');
    ASSERT_TRUE(h && b && n);
    // "n" is a short letter and its bitmap begins at shortTop in the cell, so row shortTop of "h"
    // lines up with row 0 of "n". The rows above it come from "b".
    const auto ascender = static_cast<std::ptrdiff_t>(set.shortTop);
    EXPECT_TRUE(std::equal(h->rows.begin(), h->rows.begin() + ascender, b->rows.begin()));
    // The form with both ends also compares the lengths, so "h" may not have rows beyond those of
    // "n".
    EXPECT_TRUE(
        std::equal(h->rows.begin() + ascender, h->rows.end(), n->rows.begin(), n->rows.end()));
  }

  // Each row of the "K": the stem, then one stroke two pixels wide, which runs from the right
  // edge to the stem and back, a column at most from row to row.
  const Glyph* k = toolkit::findGlyph(Adapter::Vga, 'K');
  ASSERT_NE(k, nullptr);
  std::vector<int> strokeAt;
  for (std::string_view row : k->rows) {
    ASSERT_EQ(row.substr(0, 2), "XX") << row;
    const std::string_view beside = row.substr(2);
    const std::size_t stroke = beside.find('X');
    ASSERT_EQ(beside.substr(stroke, 2), "XX") << row;
    EXPECT_EQ(beside.find('X', stroke + 2), std::string_view::npos) << row;
    // The search began after the two columns of the stem; adding 2 gives the column within the
    // glyph.
    strokeAt.push_back(static_cast<int>(stroke) + 2);
  }
  // In a glyph seven columns wide the stroke starts at column 5 in the top and bottom rows, and
  // its smallest value, 2, means that it touches the stem.
  EXPECT_EQ(strokeAt.front(), k->drawnWidth - 2);
  EXPECT_EQ(strokeAt.back(), k->drawnWidth - 2);
  EXPECT_EQ(*std::min_element(strokeAt.begin(), strokeAt.end()), 2);
  for (std::size_t row = 1; row < strokeAt.size(); ++row)
    EXPECT_LE(std::abs(strokeAt[row] - strokeAt[row - 1]), 1) << row;
}

// The tables also give widths to characters that have no glyph, such as the digits and "j",
// because a text still moves on past them.
TEST(LetterWidth, FollowsTheWidthTables) {
  const std::map<int, std::string_view> large{
      {4, "Iil!"},
      {6, "Tvf "},
      {8, "Rm"},
      {9, "HMWX"},
      {7, "ABCDEFGLNOPSUYabcdegknoprstuwxy-?K0123456789hjq"}};
  const std::map<int, std::string_view> small{
      {4, "Iil!"}, {6, "AHTYeostv"}, {7, "BDEFGKLMNOPRSUWXabdghkmnpruxy-? Ccfw0123456789"}};
  for (auto [width, characters] : large) {
    for (char c : characters) {
      EXPECT_EQ(toolkit::letterWidth(Adapter::Vga, c), width) << "'" << c << "'";
      EXPECT_EQ(toolkit::letterWidth(Adapter::Ega, c), width) << "'" << c << "'";
    }
  }
  for (auto [width, characters] : small) {
    for (char c : characters)
      EXPECT_EQ(toolkit::letterWidth(Adapter::Cga, c), width) << "'" << c << "'";
  }
}

TEST(TextWidth, SumsTheAdvancesWithTwoPixelGaps) {
  // A text of n characters has n - 1 gaps of two pixels, so the empty text comes out at -2. Code
  // that centres a text must be ready for a negative width.
  EXPECT_EQ(toolkit::textWidth(Adapter::Vga, ""), -2);
  EXPECT_EQ(toolkit::textWidth(Adapter::Cga, ""), -2);
  EXPECT_EQ(toolkit::textWidth(Adapter::Vga, "M"), 9);
  EXPECT_EQ(toolkit::textWidth(Adapter::Cga, "e"), 6);
  // 7 + 4 + 7 + 7 for the letters and 3 * 2 for the gaps.
  EXPECT_EQ(toolkit::textWidth(Adapter::Vga, "Play"), 31);
  EXPECT_EQ(toolkit::textWidth(Adapter::Vga, "Game"), 35);
  EXPECT_EQ(toolkit::textWidth(Adapter::Cga, "Play"), 7 + 4 + 7 + 7 + 6);
}

TEST(DrawText, PlayPlacesItsLettersAndEndsAtItsWidth) {
  ToolkitRig drawn(Adapter::Vga);
  toolkit::drawText(drawn.screen, "Play", 100, 50);
  ToolkitRig expected(Adapter::Vga);
  // Each letter starts one advance and a gap of two after the last: 100 + 7 + 2 = 109, 109 + 4 + 2
  // = 115, 115 + 7 + 2 = 124. The "y" then ends at 124 + 6 = 130, which is 100 + 31 - 1.
  toolkit::drawGlyph(expected.screen, 'P', 100, 50);
  toolkit::drawGlyph(expected.screen, 'l', 109, 50);
  toolkit::drawGlyph(expected.screen, 'a', 115, 50);
  toolkit::drawGlyph(expected.screen, 'y', 124, 50);
  EXPECT_TRUE(drawn.display().framebuffer() == expected.display().framebuffer());
  const toolkit_testing::Ink ink = inkOf(drawn.display(), 1);
  EXPECT_EQ(ink.x1, 100);
  EXPECT_EQ(ink.x2, 130);
  EXPECT_EQ(ink.y1, 50);
  EXPECT_EQ(ink.y2, 62);  // the descender of y
}

TEST(DrawText, BlanksAndCharactersWithoutGlyphAdvanceButDrawNothing) {
  struct Case {
    Adapter adapter;
    std::string_view text;
    int secondAAt;  // where the "A" after the blank character lands
  };
  // The two numbers added to 100 are the advance of "A" and that of the character after it, each
  // with its gap of two. In VGA "A" gives 7 + 2 and a blank 6 + 2; in CGA "A" gives 6 + 2 and a
  // blank or a letter without glyph 7 + 2.
  const Case cases[] = {
      {Adapter::Vga, "A A", 100 + 9 + 8}, {Adapter::Cga, "A A", 100 + 8 + 9},
      {Adapter::Ega, "AjA", 100 + 9 + 9}, {Adapter::Cga, "ACA", 100 + 8 + 9},
      {Adapter::Cga, "AcA", 100 + 8 + 9}, {Adapter::Cga, "AfA", 100 + 8 + 9},
      {Adapter::Cga, "AwA", 100 + 8 + 9}, {Adapter::Vga, "A7A", 100 + 9 + 9},
      {Adapter::Cga, "A0A", 100 + 8 + 9},
  };
  for (const Case& c : cases) {
    ToolkitRig drawn(c.adapter);
    toolkit::drawText(drawn.screen, c.text, 100, 20);
    ToolkitRig expected(c.adapter);
    toolkit::drawGlyph(expected.screen, 'A', 100, 20);
    toolkit::drawGlyph(expected.screen, 'A', c.secondAAt, 20);
    EXPECT_TRUE(drawn.display().framebuffer() == expected.display().framebuffer()) << c.text;
  }
}

// "Y" inks columns 100 to 107, but the next letter is placed by the advance, at 100 + 7 + 2 = 109.
// Only column 108 stays free.
TEST(DrawText, WideYLeavesAOnePixelGap) {
  ToolkitRig rig(Adapter::Vga);
  rig.fill(2);
  toolkit::drawText(rig.screen, "YA", 100, 20);
  for (int y = 20; y < 30; ++y) EXPECT_EQ(rig.display().pixel(108, y), 2) << y;
  EXPECT_EQ(rig.display().pixel(107, 20), 1);  // Y's eighth column
  EXPECT_EQ(rig.display().pixel(109, 23), 1);  // A's first column
}

// Draws every glyph of each adapter on a filled screen and checks a window around it pixel by
// pixel: letters must leave the background between their strokes as it was.
TEST(DrawGlyph, InksOnlyItsPixelsInTheSetsAttribute) {
  for (Adapter adapter : {Adapter::Vga, Adapter::Ega, Adapter::Cga}) {
    const bool cga = adapter == Adapter::Cga;
    const int background = cga ? 2 : 5;
    const int ink = cga ? 0 : 1;
    for (const Glyph& glyph : toolkit::glyphSet(adapter)) {
      ToolkitRig rig(adapter);
      rig.fill(background);
      toolkit::drawGlyph(rig.screen, glyph.character, 40, 30);
      // The window starts five pixels before the cell at (40, 30) and goes past its far sides, so
      // ink outside the bitmap is noticed too.
      for (int y = 25; y < 50; ++y) {
        for (int x = 35; x < 55; ++x) {
          // The bitmap starts glyph.top rows down in the cell: a short letter of the large set,
          // drawn at 30, has its first row at 33.
          const int row = y - 30 - glyph.top;
          const int column = x - 40;
          const bool inked =
              row >= 0 && row < static_cast<int>(glyph.rows.size()) && column >= 0 &&
              column < glyph.drawnWidth &&
              glyph.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] == 'X';
          ASSERT_EQ(rig.display().pixel(x, y), inked ? ink : background)
              << "'" << glyph.character << "' at " << column << "," << row;
        }
      }
    }
  }
}

}  // namespace
