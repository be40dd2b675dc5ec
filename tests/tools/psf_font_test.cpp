// The PSF font parser and the code page made from it: small fonts built in memory, the real
// console fonts, and damaged files that must be refused with a message.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "psf/psf_font.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds PSF fonts of both versions byte by byte, parses them and checks the glyphs, the Unicode
// lookups and the code page made from them. The put functions append numbers and characters,
// psf1Font and psf2Font use them to lay out header, rows and table, and gzipped packs the result.
// Since each glyph's rows hold its own number, one byte of a code page tells which glyph was put
// there. The later tests cut, edit or randomly damage the same fonts and expect a refusal with a
// message, or a font whose sizes agree.
void put16(Bytes& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Low byte first, as in put16: 0x12345678 is written as 78 56 34 12.
void put32(Bytes& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Writes one to three bytes, so c may be at most FFFF. E9 becomes C3 A9, and 2014 becomes E2 80
// 94.
void putUtf8(Bytes& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<std::uint8_t>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<std::uint8_t>(0xC0 | (c >> 6)));
    out.push_back(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<std::uint8_t>(0xE0 | (c >> 12)));
    out.push_back(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
  }
}

// Glyph g's rows all hold the byte g, so a glyph can be told by its rows.
// Its Unicode entry is the code point that `mapping` gives it (0 for none), then a sequence.
char32_t shiftedMapping(int glyph) {
  // The glyph number differs from the character code, so 'A' (65) is glyph 34. A parser that took
  // one for the other would fail the row checks.
  if (glyph >= 1 && glyph <= 95) return static_cast<char32_t>(glyph + 31);  // 1..95 -> 32..126
  if (glyph == 200) return 0xE9;                                            // e acute
  if (glyph == 201) return 0x2500;                                          // box drawing
  return 0;
}

// The header is the two magic bytes, a mode byte whose value 2 announces the Unicode table, and
// the height. A row is one byte, so height 6 gives 256 * 6 = 1536 bytes of rows after the 4 header
// bytes.
Bytes psf1Font(int height, char32_t (*mapping)(int) = shiftedMapping) {
  Bytes out{0x36, 0x04, 0x02, static_cast<std::uint8_t>(height)};
  for (int glyph = 0; glyph < 256; ++glyph)
    out.insert(out.end(), static_cast<std::size_t>(height), static_cast<std::uint8_t>(glyph));
  for (int glyph = 0; glyph < 256; ++glyph) {
    if (char32_t c = mapping(glyph)) put16(out, c);
    put16(out, 0xFFFE);  // a sequence, which is not a single code point
    put16(out, 0x0041);
    put16(out, 0x0301);
    // Closes the entry. Entries carry no glyph number, so their order alone ties them to the
    // glyphs, and even a glyph without a code point needs one.
    put16(out, 0xFFFF);
  }
  return out;
}

// The header is eight 32-bit fields, 32 bytes: magic, version, header size, flags, glyph count,
// bytes a glyph, height and width. Rows are padded to whole bytes, so a width of 12 takes 2 bytes
// a row and a height of 4 makes 8 bytes a glyph.
Bytes psf2Font(int glyphs, int width, int height, bool table = true) {
  const int rowBytes = (width + 7) / 8;
  Bytes out{0x72, 0xB5, 0x4A, 0x86};
  put32(out, 0);
  put32(out, 32);
  put32(out, table ? 1 : 0);
  put32(out, static_cast<std::uint32_t>(glyphs));
  put32(out, static_cast<std::uint32_t>(rowBytes * height));
  put32(out, static_cast<std::uint32_t>(height));
  put32(out, static_cast<std::uint32_t>(width));
  for (int glyph = 0; glyph < glyphs; ++glyph) {
    out.insert(out.end(), static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height),
               static_cast<std::uint8_t>(glyph));
  }
  if (table) {
    for (int glyph = 0; glyph < glyphs; ++glyph) {
      if (char32_t c = shiftedMapping(glyph)) putUtf8(out, c);
      if (glyph == 40) putUtf8(out, 0x2014);  // a second code point for the same glyph
      // FE starts a sequence and FF ends the entry; neither byte can occur in UTF-8 text, so they
      // can't be mistaken for part of a character.
      out.push_back(0xFE);
      putUtf8(out, 'e');
      putUtf8(out, 0x301);
      out.push_back(0xFF);
    }
  }
  return out;
}

Bytes gzipped(const Bytes& plain) {
  z_stream stream{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
  EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  // Everything is packed by a single deflate call, so the buffer must hold the whole result; the
  // extra 1024 bytes cover small input that grows when packed.
  Bytes out(plain.size() + 1024);
  stream.next_in = const_cast<Bytef*>(plain.data());
  stream.avail_in = static_cast<uInt>(plain.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// A failed ASSERT_TRUE returns from this function only, so the calling test goes on after it.
void expectShiftedCodePage(const psf::PsfFont& font) {
  const psf::CodePageResult page = psf::buildCodePage(font);
  ASSERT_TRUE(page.codePage) << page.error;
  const int h = font.height;
  auto row = [&](int code) {
    // The first row is enough, as all rows of a glyph are the same. With height 6, 'A' starts at
    // byte 65 * 6 = 390.
    return page.codePage->rows[static_cast<std::size_t>(code) * static_cast<std::size_t>(h)];
  };
  EXPECT_EQ(row('A'), 'A' - 31);
  EXPECT_EQ(row(' '), 1);
  EXPECT_EQ(row('~'), 95);
  EXPECT_EQ(row(0xE9), 200);
  EXPECT_EQ(row(0), 0);  // control codes are blank
  EXPECT_EQ(row(127), 0);
  EXPECT_EQ(row(0xEA), 0);  // Latin-1 the font lacks
}

TEST(PsfParse, Psf1WithUnicodeTable) {
  const psf::PsfResult result = psf::parsePsf(psf1Font(6));
  ASSERT_TRUE(result.font) << result.error;
  const psf::PsfFont& font = *result.font;
  EXPECT_EQ(font.version, 1);
  EXPECT_EQ(font.width, 8);
  EXPECT_EQ(font.height, 6);
  EXPECT_EQ(font.glyphCount, 256);
  // The last of the six rows, byte 7 * 6 + 5 = 47 of the glyph data; a wrong glyph size would give
  // another glyph's number.
  EXPECT_EQ(font.glyph(7)[5], 7);
  EXPECT_EQ(font.glyphFor(U'A'), 'A' - 31);
  EXPECT_FALSE(font.glyphFor(0x0301));  // only inside sequences
  EXPECT_EQ(font.glyphFor(0x2500), 201);
  expectShiftedCodePage(font);
}

TEST(PsfParse, Psf2WithUtf8TableAndGzip) {
  for (bool packed : {false, true}) {
    const Bytes plain = psf2Font(256, 8, 5);
    // Packed and plain bytes go through the same call, so parsePsf has to recognise gzip by
    // itself.
    const psf::PsfResult result = psf::parsePsf(packed ? gzipped(plain) : plain);
    ASSERT_TRUE(result.font) << result.error;
    EXPECT_EQ(result.font->version, 2);
    EXPECT_EQ(result.font->height, 5);
    // Glyph 40 has two code points, 'G' (40 + 31 = 71) and this one, so the parser must read on
    // after the first.
    EXPECT_EQ(result.font->glyphFor(0x2014), 40);
    EXPECT_EQ(result.font->glyphFor(0x2500), 201);
    expectShiftedCodePage(*result.font);
  }
}

TEST(PsfParse, WideGlyphsParseButMakeNoCodePage) {
  const psf::PsfResult result = psf::parsePsf(psf2Font(256, 12, 4));
  ASSERT_TRUE(result.font) << result.error;
  EXPECT_EQ(result.font->bytesPerRow(), 2);
  EXPECT_EQ(result.font->glyph(3).size(), 8u);
  // A code page keeps one byte a row, which has no room for 12 pixels.
  const auto page = psf::buildCodePage(*result.font);
  EXPECT_FALSE(page.codePage);
  EXPECT_NE(page.error.find("12 pixels wide"), std::string::npos) << page.error;
}

TEST(PsfCodePage, RefusesAFontWithoutEveryAsciiGlyphOrWithSharedOnes) {
  // Glyph 95 is the one that stands for '~' (95 + 31 = 126). Without its code point the font lacks
  // just that character, and the message must name it.
  auto missingTilde = [](int glyph) { return glyph == 95 ? char32_t{0} : shiftedMapping(glyph); };
  auto missing = psf::buildCodePage(*psf::parsePsf(psf1Font(4, missingTilde)).font);
  EXPECT_FALSE(missing.codePage);
  EXPECT_NE(missing.error.find("126 '~'"), std::string::npos) << missing.error;

  // Glyph 0 also stands for 'B' and 'C' (ahead of their own glyphs, which then go unused).
  Bytes shared = psf1Font(4);
  const std::size_t table = 4 + 256 * 4;  // glyph 0's entry: FFFE 0041 0301 FFFF
  // The same sequence with two code points in front, low bytes first: 12 bytes take the place of
  // 8, and the entries behind them move up whole.
  const Bytes entry{'B', 0, 'C', 0, 0xFE, 0xFF, 'A', 0, 0x01, 0x03, 0xFF, 0xFF};
  shared.erase(shared.begin() + table, shared.begin() + table + 8);
  shared.insert(shared.begin() + table, entry.begin(), entry.end());
  const psf::PsfResult parsed = psf::parsePsf(shared);
  ASSERT_TRUE(parsed.font) << parsed.error;
  // Glyph 36 lists 'C' too (36 + 31 = 67), but the first glyph to claim a code point keeps it.
  EXPECT_EQ(parsed.font->glyphFor(U'C'), 0);
  const auto page = psf::buildCodePage(*parsed.font);
  EXPECT_FALSE(page.codePage);
  EXPECT_NE(page.error.find("66 and 67"), std::string::npos) << page.error;

  const auto noTable = psf::buildCodePage(*psf::parsePsf(psf2Font(256, 8, 4, false)).font);
  EXPECT_NE(noTable.error.find("no Unicode table"), std::string::npos);
}

TEST(PsfParse, EveryTruncationIsRefusedWithAMessage) {
  for (const Bytes& whole : {psf1Font(3), psf2Font(256, 8, 3), gzipped(psf1Font(3))}) {
    // The loop stops one short of the full size, so the last cut lacks a single byte: half of the
    // closing FFFF, the closing FF, or the end of the gzip trailer.
    for (std::size_t length = 0; length < whole.size(); ++length) {
      const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
      const psf::PsfResult result = psf::parsePsf(cut);
      ASSERT_FALSE(result.font) << "length " << length;
      ASSERT_FALSE(result.error.empty());
    }
  }
}

TEST(PsfParse, DamagedHeadersAndTablesAreRefused) {
  struct Case {
    const char* what;
    Bytes bytes;
    const char* message;
  };
  // Works on its own copy and overwrites one 32-bit field, low byte first. In the PSF2 header,
  // offset 8 is the header size, 16 the glyph count, 20 the bytes a glyph, 24 the height and 28
  // the width.
  auto edited = [](Bytes bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
      bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    return bytes;
  };
  Bytes psf1ZeroHeight = psf1Font(3);
  psf1ZeroHeight[3] = 0;
  Bytes badUtf8 = psf2Font(256, 8, 3);
  badUtf8[32 + 256 * 3 + 3] = 0xC3;  // glyph 1's entry " " (then FE e ...) becomes C3 FE
  // The rows end at 32 + 256 * 3 = 800, where glyph 0's entry starts. C3 opens a two-byte
  // character, but the 'e' that follows is no continuation byte.
  badUtf8[32 + 256 * 3 + 0] = 0xC3;
  Bytes damagedGzip = gzipped(psf1Font(3));
  // XOR with a non-zero value is sure to change the byte, whatever deflate wrote there; the middle
  // lies in the packed data, clear of the gzip header and trailer.
  damagedGzip[damagedGzip.size() / 2] ^= 0xFF;
  damagedGzip[damagedGzip.size() / 2 + 1] ^= 0x5A;
  // Each message is only a part of the expected text, enough to tell which check refused the font.
  // The small PSF2 font is 32 + 4 * 3 = 44 bytes, so 65536 glyphs would need far more rows than it
  // has. The header size FFFFFFF0 lies so near the top of 32 bits that a sum with it could wrap
  // round.
  const Case cases[] = {
      {"empty", {}, "not a PSF font"},
      {"text", {'h', 'e', 'l', 'l', 'o'}, "not a PSF font"},
      {"psf1 height 0", psf1ZeroHeight, "height 0"},
      {"psf2 header size", edited(psf2Font(4, 8, 3, false), 8, 0xFFFFFFF0), "header size"},
      {"psf2 small header size", edited(psf2Font(4, 8, 3, false), 8, 8), "header size"},
      {"psf2 glyph count", edited(psf2Font(4, 8, 3, false), 16, 0xFFFFFFFF), "glyph count"},
      {"psf2 no glyphs", edited(psf2Font(4, 8, 3, false), 16, 0), "glyph count"},
      {"psf2 char size", edited(psf2Font(4, 8, 3, false), 20, 7), "bytes a glyph"},
      {"psf2 height", edited(psf2Font(4, 8, 3, false), 24, 0x10000000), "glyph size"},
      {"psf2 width", edited(psf2Font(4, 8, 3, false), 28, 0), "glyph size"},
      {"psf2 many glyphs", edited(psf2Font(4, 8, 3, false), 16, 65536), "truncated"},
      {"psf2 bad utf-8", badUtf8, "malformed UTF-8"},
      {"damaged gzip", damagedGzip, "gzip"},
  };
  for (const Case& c : cases) {
    const psf::PsfResult result = psf::parsePsf(c.bytes);
    EXPECT_FALSE(result.font) << c.what;
    EXPECT_NE(result.error.find(c.message), std::string::npos) << c.what << ": " << result.error;
  }
}

// Random damage must never crash or read out of bounds (run under AddressSanitizer); a font
// that still parses must hold exactly the glyph bytes it claims.
TEST(PsfParse, RandomDamageNeverBreaksTheParser) {
  std::uint32_t state = 2024;
  // The fixed seed makes each run damage the same bytes. The shift drops the low bits, which
  // repeat after a few steps in such a generator; the lowest two would make next() % 4 a cycle of
  // four.
  auto next = [&state] { return (state = state * 1664525u + 1013904223u) >> 8; };
  for (const Bytes& whole : {psf1Font(3), psf2Font(300, 9, 3), gzipped(psf2Font(256, 8, 2))}) {
    for (int round = 0; round < 3000; ++round) {
      Bytes damaged = whole;
      const int edits = 1 + static_cast<int>(next() % 4);
      for (int e = 0; e < edits; ++e) {
        const std::size_t at = next() % damaged.size();
        damaged[at] = static_cast<std::uint8_t>(next() & 0xFF);
      }
      // About one round in four is also cut, to any length from 0 to one byte short.
      if (next() % 4 == 0) damaged.resize(next() % damaged.size());
      const psf::PsfResult result = psf::parsePsf(damaged);
      if (result.font) {
        ASSERT_EQ(result.font->glyphData.size(),
                  static_cast<std::size_t>(result.font->glyphCount) *
                      static_cast<std::size_t>(result.font->bytesPerGlyph()));
        // Page or error are both fine here; the call only has to come back.
        psf::buildCodePage(*result.font);
      } else {
        ASSERT_FALSE(result.error.empty());
      }
    }
  }
}

TEST(PsfParse, AGzipBombIsRefused) {
  // Zeros pack into very little, so the limit has to hold for the unpacked size. They are no PSF
  // font either, which is why the message is checked: it shows that the limit stopped them.
  const Bytes zeros(psf::kMaxFontBytes + 4096, 0);
  const psf::PsfResult result = psf::parsePsf(gzipped(zeros));
  EXPECT_FALSE(result.font);
  EXPECT_NE(result.error.find("larger than"), std::string::npos) << result.error;
}

TEST(PsfFile, TheConsoleFontsMakeCodePages) {
  for (auto [name, height] :
       {std::pair{"Lat15-VGA16", 16}, {"Lat15-VGA14", 14}, {"Lat15-VGA8", 8}}) {
    const auto loaded = psf::loadPsfFile(std::string(KARNOLITH_FONT_DIR) + "/" + name + ".psf.gz");
    ASSERT_TRUE(loaded.font) << loaded.error;
    EXPECT_EQ(loaded.font->height, height);
    const auto page = psf::buildCodePage(*loaded.font);
    ASSERT_TRUE(page.codePage) << page.error;
    // Looking up 'A' can't come back empty here, since a code page is made only when each
    // printable ASCII character has a glyph.
    const auto a = loaded.font->glyph(*loaded.font->glyphFor(U'A'));
    EXPECT_TRUE(
        std::equal(a.begin(), a.end(), page.codePage->rows.begin() + std::ptrdiff_t{'A'} * height));
  }
  const auto missing = psf::loadPsfFile("/no/such/font.psf");
  EXPECT_FALSE(missing.font);
  EXPECT_NE(missing.error.find("/no/such/font.psf"), std::string::npos);
}

}  // namespace
