// The CGA glyph set: capitals 7 rows tall, short letters from row 2, descenders to row 9.
#include <array>

#include "toolkit/glyph_sets.h"

namespace toolkit {

namespace {

// Holds the small letters as string bitmaps and gathers them into one constant table, handed out
// as a span that findGlyph searches by character. Each entry pairs a bitmap with the cell row
// where it starts, and makeGlyph takes the drawn width from the bitmap's first row. The advance
// comes instead from kSmallWidths in caption_font.cpp, so widening a bitmap here does not move the
// letter after it; both places have to change together.
constexpr int kTall = 0;   // capitals, tall letters, ! and ?
// Five rows from row 2 end on row 6, the same bottom row as a capital's seven from row 0, so both
// stand on one baseline.
constexpr int kShort = 2;  // letters without ascender, and g, p, y
// Row 3 is the middle of the capitals' rows 0 to 6.
constexpr int kBar = 3;    // the hyphen

// clang-format off
constexpr std::string_view kA[] = {
    "..XX..",
    ".XXXX.",
    "XX..XX",
    "XX..XX",
    "XXXXXX",
    "XX..XX",
    "XX..XX",
};
constexpr std::string_view kB[] = {
    "XXXXXX.",
    "XX...XX",
    "XX...XX",
    "XXXXXX.",
    "XX...XX",
    "XX...XX",
    "XXXXXX.",
};
constexpr std::string_view kD[] = {
    "XXXXX..",
    "XX..XX.",
    "XX...XX",
    "XX...XX",
    "XX...XX",
    "XX..XX.",
    "XXXXX..",
};
constexpr std::string_view kE[] = {
    "XXXXXXX",
    "XX.....",
    "XX.....",
    "XXXXXX.",
    "XX.....",
    "XX.....",
    "XXXXXXX",
};
constexpr std::string_view kF[] = {
    "XXXXXXX",
    "XX.....",
    "XX.....",
    "XXXXXX.",
    "XX.....",
    "XX.....",
    "XX.....",
};
constexpr std::string_view kG[] = {
    ".XXXXX.",
    "XX...XX",
    "XX.....",
    "XX..XXX",
    "XX...XX",
    "XX...XX",
    ".XXXXX.",
};
constexpr std::string_view kH[] = {
    "XX..XX",
    "XX..XX",
    "XX..XX",
    "XXXXXX",
    "XX..XX",
    "XX..XX",
    "XX..XX",
};
// Four columns wide to match the advance of 4 in kSmallWidths; with the gap of 2 the next letter
// starts 6 pixels on.
constexpr std::string_view kI[] = {
    "XXXX",
    ".XX.",
    ".XX.",
    ".XX.",
    ".XX.",
    ".XX.",
    "XXXX",
};
constexpr std::string_view kK[] = {
    "XX...XX",
    "XX..XX.",
    "XX.XX..",
    "XXXX...",
    "XX.XX..",
    "XX..XX.",
    "XX...XX",
};
// The trailing dots count: makeGlyph measures the first row, and without them the drawn width
// would be 2 instead of 7.
constexpr std::string_view kL[] = {
    "XX.....",
    "XX.....",
    "XX.....",
    "XX.....",
    "XX.....",
    "XX.....",
    "XXXXXXX",
};
// Seven wide like most capitals here, so it takes the default advance; only the large set groups M
// and W at 9.
constexpr std::string_view kM[] = {
    "XX...XX",
    "XXX.XXX",
    "XXXXXXX",
    "XX.X.XX",
    "XX...XX",
    "XX...XX",
    "XX...XX",
};
constexpr std::string_view kN[] = {
    "XX...XX",
    "XXX..XX",
    "XXXX.XX",
    "XX.XXXX",
    "XX..XXX",
    "XX...XX",
    "XX...XX",
};
constexpr std::string_view kO[] = {
    ".XXXXX.",
    "XX...XX",
    "XX...XX",
    "XX...XX",
    "XX...XX",
    "XX...XX",
    ".XXXXX.",
};
constexpr std::string_view kP[] = {
    "XXXXXX.",
    "XX...XX",
    "XX...XX",
    "XXXXXX.",
    "XX.....",
    "XX.....",
    "XX.....",
};
constexpr std::string_view kR[] = {
    "XXXXXX.",
    "XX...XX",
    "XX...XX",
    "XXXXXX.",
    "XX.XX..",
    "XX..XX.",
    "XX...XX",
};
constexpr std::string_view kS[] = {
    ".XXXXX.",
    "XX...XX",
    "XX.....",
    ".XXXXX.",
    ".....XX",
    "XX...XX",
    ".XXXXX.",
};
constexpr std::string_view kT[] = {
    "XXXXXX",
    "..XX..",
    "..XX..",
    "..XX..",
    "..XX..",
    "..XX..",
    "..XX..",
};
constexpr std::string_view kU[] = {
    "XX...XX",
    "XX...XX",
    "XX...XX",
    "XX...XX",
    "XX...XX",
    "XX...XX",
    ".XXXXX.",
};
// The rows of kM in reverse order, kept as a separate bitmap, so an edit to one does not reach the
// other.
constexpr std::string_view kW[] = {
    "XX...XX",
    "XX...XX",
    "XX...XX",
    "XX.X.XX",
    "XXXXXXX",
    "XXX.XXX",
    "XX...XX",
};
constexpr std::string_view kX[] = {
    "XX...XX",
    "XX...XX",
    ".XX.XX.",
    "..XXX..",
    ".XX.XX.",
    "XX...XX",
    "XX...XX",
};
constexpr std::string_view kY[] = {
    "XX..XX",
    "XX..XX",
    "XX..XX",
    ".XXXX.",
    "..XX..",
    "..XX..",
    "..XX..",
};

// The foot in the last row reaches column 6, which makes this letter 7 wide although the rows
// above stop at column 5.
constexpr std::string_view ka[] = {
    ".XXXXX.",
    "XX..XX.",
    "XX..XX.",
    "XX..XX.",
    ".XXX.XX",
};
// Two rows of stem come first, so it is placed with kTall; the bowl then begins on row 2, level
// with the short letters.
constexpr std::string_view kb[] = {
    "XX.....",
    "XX.....",
    "XXXXXX.",
    "XX...XX",
    "XX...XX",
    "XX...XX",
    "XXXXXX.",
};
constexpr std::string_view kd[] = {
    ".....XX",
    ".....XX",
    ".XXXXXX",
    "XX...XX",
    "XX...XX",
    "XX...XX",
    ".XXXXXX",
};
constexpr std::string_view ke[] = {
    ".XXXX.",
    "XX..XX",
    "XXXXXX",
    "XX....",
    ".XXXX.",
};
constexpr std::string_view kg[] = {
    ".XXX.XX",
    "XX..XX.",
    "XX..XX.",
    "XX..XX.",
    ".XXXXX.",
    "....XX.",
    "X...XX.",
    ".XXXX..",
};
constexpr std::string_view kh[] = {
    "XX.....",
    "XX.....",
    "XXXXXX.",
    "XX...XX",
    "XX...XX",
    "XX...XX",
    "XX...XX",
};
// The blank second row has to stay: rows are placed by their index, and dropping it would join the
// dot to the stem and lift the foot off the baseline.
constexpr std::string_view ki[] = {
    ".XX.",
    "....",
    "XXX.",
    ".XX.",
    ".XX.",
    ".XX.",
    "XXXX",
};
constexpr std::string_view kk[] = {
    "XX.....",
    "XX.....",
    "XX...XX",
    "XX.XX..",
    "XXXX...",
    "XX.XX..",
    "XX...XX",
};
constexpr std::string_view kl[] = {
    "XXX.",
    ".XX.",
    ".XX.",
    ".XX.",
    ".XX.",
    ".XX.",
    "XXXX",
};
constexpr std::string_view km[] = {
    "XXXXXX.",
    "XX.X.XX",
    "XX.X.XX",
    "XX.X.XX",
    "XX.X.XX",
};
constexpr std::string_view kn[] = {
    "XXXXXX.",
    "XX...XX",
    "XX...XX",
    "XX...XX",
    "XX...XX",
};
constexpr std::string_view ko[] = {
    ".XXXX.",
    "XX..XX",
    "XX..XX",
    "XX..XX",
    ".XXXX.",
};
// The bowl fills cell rows 2 to 6 and the bare stem rows 7 to 9, as deep as the tail of g.
constexpr std::string_view kp[] = {
    "XXXXXX.",
    "XX...XX",
    "XX...XX",
    "XX...XX",
    "XXXXXX.",
    "XX.....",
    "XX.....",
    "XX.....",
};
constexpr std::string_view kr[] = {
    "XX.XXX.",
    "XXX..XX",
    "XX.....",
    "XX.....",
    "XX.....",
};
// Six wide where the capital is seven. The width look-up is case-sensitive, so s advances 6 and S
// the default 7.
constexpr std::string_view ks[] = {
    ".XXXXX",
    "XX....",
    ".XXXX.",
    "....XX",
    "XXXXX.",
};
// Placed with kTall, its crossbar falls on row 2, the top row of the short letters.
constexpr std::string_view kt[] = {
    ".XX...",
    ".XX...",
    "XXXXX.",
    ".XX...",
    ".XX...",
    ".XX.XX",
    "..XXX.",
};
constexpr std::string_view ku[] = {
    "XX...XX",
    "XX...XX",
    "XX...XX",
    "XX...XX",
    ".XXXXXX",
};
constexpr std::string_view kv[] = {
    "XX..XX",
    "XX..XX",
    "XX..XX",
    ".XXXX.",
    "..XX..",
};
constexpr std::string_view kx[] = {
    "XX...XX",
    ".XX.XX.",
    "..XXX..",
    ".XX.XX.",
    "XX...XX",
};
// Drawn 6 wide though it advances 7.
constexpr std::string_view ky[] = {
    "XX..XX",
    "XX..XX",
    "XX..XX",
    "XX..XX",
    ".XXXXX",
    "....XX",
    "X...XX",
    ".XXXX.",
};

// The empty fifth row separates stroke and dot, and the dot ends on the baseline row 6.
constexpr std::string_view kExclamation[] = {
    "XXXX",
    "XXXX",
    ".XX.",
    ".XX.",
    "....",
    ".XX.",
    ".XX.",
};
// Drawn 4 wide though it advances 7.
constexpr std::string_view kHyphen[] = {
    "XXXX",
};
// Drawn 6 wide though it advances 7.
constexpr std::string_view kQuestion[] = {
    ".XXXX.",
    "XX..XX",
    "....XX",
    "..XXX.",
    "..XX..",
    "......",
    "..XX..",
};
// clang-format on

constexpr std::array kGlyphs{
    makeGlyph('A', kTall, kA),     makeGlyph('B', kTall, kB),
    makeGlyph('D', kTall, kD),     makeGlyph('E', kTall, kE),
    makeGlyph('F', kTall, kF),     makeGlyph('G', kTall, kG),
    makeGlyph('H', kTall, kH),     makeGlyph('I', kTall, kI),
    makeGlyph('K', kTall, kK),     makeGlyph('L', kTall, kL),
    makeGlyph('M', kTall, kM),     makeGlyph('N', kTall, kN),
    makeGlyph('O', kTall, kO),     makeGlyph('P', kTall, kP),
    makeGlyph('R', kTall, kR),     makeGlyph('S', kTall, kS),
    makeGlyph('T', kTall, kT),     makeGlyph('U', kTall, kU),
    makeGlyph('W', kTall, kW),     makeGlyph('X', kTall, kX),
    makeGlyph('Y', kTall, kY),     makeGlyph('a', kShort, ka),
    makeGlyph('b', kTall, kb),     makeGlyph('d', kTall, kd),
    makeGlyph('e', kShort, ke),    makeGlyph('g', kShort, kg),
    makeGlyph('h', kTall, kh),     makeGlyph('i', kTall, ki),
    makeGlyph('k', kTall, kk),     makeGlyph('l', kTall, kl),
    makeGlyph('m', kShort, km),    makeGlyph('n', kShort, kn),
    makeGlyph('o', kShort, ko),    makeGlyph('p', kShort, kp),
    makeGlyph('r', kShort, kr),    makeGlyph('s', kShort, ks),
    makeGlyph('t', kTall, kt),     makeGlyph('u', kShort, ku),
    makeGlyph('v', kShort, kv),    makeGlyph('x', kShort, kx),
    makeGlyph('y', kShort, ky),    makeGlyph('!', kTall, kExclamation),
    makeGlyph('-', kBar, kHyphen), makeGlyph('?', kTall, kQuestion),
};
// Catches an entry lost or added by accident; a deliberate addition has to raise the count. It
// does not notice a repeated character, for which findGlyph would return the earlier entry.
static_assert(kGlyphs.size() == 44);

}  // namespace

// The table and the row arrays it views are constants with static storage, so the span and
// pointers into it stay valid for the whole run.
std::span<const Glyph> smallGlyphs() {
  return kGlyphs;
}

}  // namespace toolkit
