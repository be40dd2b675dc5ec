// What must hold for any bytes given to the PSF font loader, plain or packed with gzip.
#include <zlib.h>

#include <algorithm>

#include "psf/psf_font.h"
#include "reader_checks.h"

namespace fuzzing {
namespace {

using Problem = std::optional<std::string>;

// Each glyph is its own slice of the glyph data, and nothing maps outside the font.
Problem checkGlyphs(const psf::PsfFont& font) {
  const auto glyphBytes = static_cast<std::size_t>(font.bytesPerGlyph());
  for (int glyph = 0; glyph < font.glyphCount; ++glyph) {
    const auto rows = font.glyph(glyph);
    // With 16 bytes a glyph, glyph 3 starts at offset 48. checkOneFont has already matched the
    // data size to the glyph count, which keeps each slice inside the data.
    const auto slice = font.glyphData.begin() +
                       static_cast<std::ptrdiff_t>(static_cast<std::size_t>(glyph) * glyphBytes);
    // The size is compared first because std::equal takes its length from the rows alone and would
    // otherwise read past the slice.
    if (rows.size() != glyphBytes || !std::equal(rows.begin(), rows.end(), slice)) {
      return "glyph " + std::to_string(glyph) + " is not its slice of the glyph data";
    }
  }
  // These are the nearest indexes beyond either end of the valid range.
  if (!font.glyph(-1).empty() || !font.glyph(font.glyphCount).empty()) {
    return "a glyph outside the font is not empty";
  }
  // A plain letter, an accented one and the highest code point there is. Having no glyph for one
  // of them is allowed; an index out of range is not.
  for (char32_t codePoint : {U'A', U'\u00e9', U'\U0010FFFF'}) {
    if (auto glyph = font.glyphFor(codePoint); glyph && (*glyph < 0 || *glyph >= font.glyphCount)) {
      return "a code point maps outside the font";
    }
  }
  return std::nullopt;
}

// Hands the parse result back through `out`, refused or not, so that the caller can compare two
// readings of one font.
Problem checkOneFont(std::span<const std::uint8_t> bytes, psf::PsfResult& out) {
  out = psf::parsePsf(bytes);
  if (!out.font) {
    if (out.error.empty()) return "a refused font has no message";
    return std::nullopt;
  }
  const psf::PsfFont& font = *out.font;
  if (font.version != 1 && font.version != 2)
    return "a font of version " + std::to_string(font.version);
  if (font.width < 1 || font.width > 256 || font.height < 1 || font.height > 256 ||
      font.glyphCount < 1) {
    return "a font of impossible size";
  }
  const auto glyphBytes = static_cast<std::size_t>(font.bytesPerGlyph());
  // Must stay ahead of checkGlyphs, which steps through the data by glyph count.
  if (font.glyphData.size() != static_cast<std::size_t>(font.glyphCount) * glyphBytes) {
    return "the glyph data does not match the glyph count";
  }
  if (font.hasUnicodeTable() &&
      font.codePoints.size() != static_cast<std::size_t>(font.glyphCount)) {
    return "the Unicode table does not match the glyph count";
  }
  if (Problem problem = checkGlyphs(font)) return problem;
  const psf::CodePageResult page = psf::buildCodePage(font);
  if (page.codePage) {
    // 256 characters of `height` rows each: a height of 16 needs 4096 entries.
    if (page.codePage->height != font.height ||
        page.codePage->rows.size() != 256u * static_cast<std::size_t>(font.height)) {
      return "the code page has the wrong size";
    }
  } else if (page.error.empty()) {
    return "a refused code page has no message";
  }
  return std::nullopt;
}

bool sameFont(const psf::PsfFont& a, const psf::PsfFont& b) {
  return a.version == b.version && a.width == b.width && a.height == b.height &&
         a.glyphCount == b.glyphCount && a.glyphData == b.glyphData && a.codePoints == b.codePoints;
}

// The two bytes that open every gzip stream; the size test keeps shorter input from being indexed.
bool isGzip(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B;
}

}  // namespace

Problem checkPsfFont(std::span<const std::uint8_t> bytes) {
  psf::PsfResult raw;
  if (auto problem = checkOneFont(bytes, raw)) return "as given: " + *problem;
  // Exactly 1048576 bytes are still packed.
  if (bytes.size() > 1u << 20) return std::nullopt;  // packing it would only be slow
  const std::string packed = gzipped(bytes);
  psf::PsfResult unpacked;
  if (auto problem = checkOneFont(
          std::span(reinterpret_cast<const std::uint8_t*>(packed.data()), packed.size()),
          unpacked)) {
    return "packed with gzip: " + *problem;
  }
  // Input that is already gzip gains a second layer when packed, so its two readings may rightly
  // differ and are not compared.
  if (!isGzip(bytes)) {
    // Comparing presence first means that both fonts exist once the left one is dereferenced.
    if (raw.font.has_value() != unpacked.font.has_value() ||
        (raw.font && !sameFont(*raw.font, *unpacked.font))) {
      return "the font packed with gzip reads differently";
    }
  }
  return std::nullopt;
}

std::string gzipped(std::span<const std::uint8_t> bytes) {
  z_stream stream{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own;
  // level 1 is the fastest compression.
  if (deflateInit2(&stream, 1, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    return {};
  }
  // deflateBound gives the largest size the output can reach, so a single deflate call with
  // Z_FINISH completes the stream and no loop is needed.
  std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32, '\0');
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  // Cuts the buffer from that upper bound down to the bytes written.
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

}  // namespace fuzzing
