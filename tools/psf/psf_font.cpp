// Parsing of PSF1 and PSF2 fonts, and the code page the display adapter draws with.
#include "psf/psf_font.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

namespace psf {

namespace {

using Bytes = std::span<const std::uint8_t>;

// Turns the bytes of a font file, gzipped or plain, into a PsfFont, and a suitable PsfFont into
// the 256-character page of 8-pixel rows. loadPsfFile reads the file and passes it to parsePsf,
// which unpacks it if needed and picks the PSF1 or PSF2 parser by its first bytes. Both parsers
// check the header, copy the glyphs and then read the Unicode table that follows them.
// buildCodePage relies on that table to find each character's glyph. Failures come back as a
// message in the result, beside an empty optional.
PsfResult refuse(std::string message) {
  return PsfResult{std::nullopt, std::move(message)};
}

bool isGzip(Bytes bytes) {
  return bytes.size() >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B;
}

// Unpacks a gzip stream; false with a message for a damaged, truncated or oversized one.
bool gunzip(Bytes packed, std::vector<std::uint8_t>& out, std::string& error) {
  z_stream stream{};
  // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own.
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
    error = "cannot start the gzip decoder";
    return false;
  }
  stream.next_in = const_cast<Bytef*>(packed.data());
  stream.avail_in = static_cast<uInt>(packed.size());
  std::array<std::uint8_t, 16384> chunk{};
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = chunk.data();
    stream.avail_out = static_cast<uInt>(chunk.size());
    status = inflate(&stream, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) break;
    const std::size_t produced = chunk.size() - stream.avail_out;
    // Checked before the chunk is appended, so the output never grows past the limit, however far
    // a small input expands.
    if (out.size() + produced > kMaxFontBytes) {
      inflateEnd(&stream);
      error = "the unpacked font is larger than " + std::to_string(kMaxFontBytes) + " bytes";
      return false;
    }
    out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(produced));
    // A chunk that came out full may mean the decoder still holds output, so the loop goes on even
    // with no input left. Only a part-filled chunk with no input left shows that the stream was
    // cut short.
    if (status == Z_OK && stream.avail_in == 0 && produced < chunk.size()) {
      status = Z_BUF_ERROR;  // the input ended before the stream did
    }
  }
  inflateEnd(&stream);
  if (status == Z_STREAM_END) return true;
  error = status == Z_BUF_ERROR ? "the gzip data is truncated"
                                : std::string("the gzip data is damaged") +
                                      (stream.msg ? std::string(" (") + stream.msg + ")" : "");
  return false;
}

// Reads little-endian numbers and bytes from a span, refusing to go past its end.
class Reader {
 public:
  explicit Reader(Bytes bytes, std::size_t at = 0) : bytes_(bytes), at_(at) {}
  bool done() const { return at_ >= bytes_.size(); }
  std::size_t offset() const { return at_; }
  bool byte(std::uint8_t& out) {
    if (at_ >= bytes_.size()) return false;
    out = bytes_[at_++];
    return true;
  }
  bool u16(std::uint16_t& out) {
    // The min keeps the unsigned subtraction from wrapping if the position is past the end. A
    // single byte left over is refused and not consumed.
    if (bytes_.size() - std::min(at_, bytes_.size()) < 2) return false;
    out = static_cast<std::uint16_t>(bytes_[at_] | (bytes_[at_ + 1] << 8));
    at_ += 2;
    return true;
  }

 private:
  // A view only: the bytes must outlive the reader.
  Bytes bytes_;
  std::size_t at_;
};

// Does no bounds check, so the caller must know that four bytes follow `at`. Each byte is widened
// before its shift, since a byte of 0x80 or more shifted by 24 would not fit a signed int.
std::uint32_t u32At(Bytes bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
         (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
         (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

std::string glyphName(std::size_t glyph) {
  return "glyph " + std::to_string(glyph);
}

// PSF1 Unicode table: per glyph, 16-bit code points up to FFFF; FFFE starts the sequences.
bool readPsf1Table(Reader& reader, PsfFont& font, std::string& error) {
  // One list per glyph, left empty for a glyph without code points; glyphCount must be set before
  // this.
  font.codePoints.assign(static_cast<std::size_t>(font.glyphCount), {});
  for (std::size_t glyph = 0; glyph < font.codePoints.size(); ++glyph) {
    // Once set it holds until FFFF, because a sequence describes several characters combined and
    // is no code point of its own. For 0041 FFFE 0041 030A FFFF only 0041 is kept.
    bool inSequence = false;
    for (;;) {
      std::uint16_t value = 0;
      if (!reader.u16(value)) {
        error = "the Unicode table ends early, at " + glyphName(glyph);
        return false;
      }
      if (value == 0xFFFF) break;
      if (value == 0xFFFE) {
        inSequence = true;
      } else if (!inSequence) {
        font.codePoints[glyph].push_back(value);
      }
    }
  }
  return true;
}

// One UTF-8 character starting with `lead`; false for a malformed one.
bool readUtf8(Reader& reader, std::uint8_t lead, char32_t& out) {
  // The number of continuation bytes, each adding six bits. For C3 A9 the lead gives 3 and the
  // next byte 0x29, so the result is (3 << 6) | 0x29 = 0xE9.
  int extra = 0;
  if (lead < 0x80) {
    out = lead;
    return true;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    out = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    out = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    out = lead & 0x07;
  } else {
    return false;
  }
  for (int i = 0; i < extra; ++i) {
    std::uint8_t next = 0;
    if (!reader.byte(next) || (next & 0xC0) != 0x80) return false;
    out = (out << 6) | (next & 0x3F);
  }
  // The four-byte form can encode values up to 0x1FFFFF, beyond the last Unicode code point.
  return out <= 0x10FFFF;
}

// PSF2 Unicode table: per glyph, UTF-8 characters up to byte FF; byte FE starts a sequence.
bool readPsf2Table(Reader& reader, PsfFont& font, std::string& error) {
  font.codePoints.assign(static_cast<std::size_t>(font.glyphCount), {});
  for (std::size_t glyph = 0; glyph < font.codePoints.size(); ++glyph) {
    bool inSequence = false;
    for (;;) {
      std::uint8_t lead = 0;
      if (!reader.byte(lead)) {
        error = "the Unicode table ends early, at " + glyphName(glyph);
        return false;
      }
      // FF and FE never occur in UTF-8, so they can be tested before decoding without being
      // mistaken for part of a character.
      if (lead == 0xFF) break;
      if (lead == 0xFE) {
        inSequence = true;
        continue;
      }
      char32_t codePoint = 0;
      if (!readUtf8(reader, lead, codePoint)) {
        // The position counts from the start of the unpacked font, after the bytes already taken.
        // A table that ends inside a character is reported here too.
        error = "the Unicode table holds malformed UTF-8 at byte " +
                std::to_string(reader.offset()) + ", " + glyphName(glyph);
        return false;
      }
      // Characters of a sequence are decoded although they are dropped, so that malformed ones are
      // still refused and the reader stays in step.
      if (!inSequence) font.codePoints[glyph].push_back(codePoint);
    }
  }
  return true;
}

// Needs the glyph count and the glyph size set in the font beforehand, as both parsers do.
bool copyGlyphs(Bytes bytes, std::size_t at, PsfFont& font, std::string& error) {
  const std::size_t size =
      static_cast<std::size_t>(font.glyphCount) * static_cast<std::size_t>(font.bytesPerGlyph());
  // The first test guards the subtraction in the second, which would wrap if `at` were past the
  // end.
  if (at > bytes.size() || bytes.size() - at < size) {
    error = "the file is truncated: it holds " + std::to_string(bytes.size()) +
            " bytes, the glyphs need " + std::to_string(at + size);
    return false;
  }
  font.glyphData.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                        bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
  return true;
}

PsfResult parsePsf1(Bytes bytes) {
  if (bytes.size() < 4) return refuse("the PSF1 header is truncated");
  const std::uint8_t mode = bytes[2];
  PsfFont font;
  font.version = 1;
  font.width = 8;
  font.height = bytes[3];
  font.glyphCount = (mode & 0x01) ? 512 : 256;
  if (font.height == 0) return refuse("the PSF1 header gives glyphs of height 0");
  std::string error;
  if (!copyGlyphs(bytes, 4, font, error)) return refuse(error);
  // Either of these two mode bits announces a Unicode table, which starts straight after the last
  // glyph.
  if (mode & 0x06) {
    Reader reader(bytes, 4 + font.glyphData.size());
    if (!readPsf1Table(reader, font, error)) return refuse(error);
  }
  return PsfResult{std::move(font), {}};
}

PsfResult parsePsf2(Bytes bytes) {
  constexpr std::size_t kHeaderSize = 32;
  // The last field read below is at 28 and takes four bytes, so a full 32-byte header covers all
  // the u32At calls.
  if (bytes.size() < kHeaderSize) return refuse("the PSF2 header is truncated");
  const std::uint32_t headerSize = u32At(bytes, 8);
  const std::uint32_t flags = u32At(bytes, 12);
  const std::uint32_t length = u32At(bytes, 16);
  const std::uint32_t charSize = u32At(bytes, 20);
  const std::uint32_t height = u32At(bytes, 24);
  const std::uint32_t width = u32At(bytes, 28);
  // The header may be longer than 32 bytes; the glyphs start where it says it ends.
  if (headerSize < kHeaderSize || headerSize > bytes.size()) {
    return refuse("the PSF2 header size " + std::to_string(headerSize) + " is impossible");
  }
  // The size and the count are bounded before they are cast to int and multiplied.
  if (width == 0 || height == 0 || width > 256 || height > 256) {
    return refuse("the PSF2 glyph size " + std::to_string(width) + "x" + std::to_string(height) +
                  " is impossible");
  }
  if (length == 0 || length > 65536) {
    return refuse("the PSF2 glyph count " + std::to_string(length) + " is impossible");
  }
  PsfFont font;
  font.version = 2;
  font.width = static_cast<int>(width);
  font.height = static_cast<int>(height);
  font.glyphCount = static_cast<int>(length);
  // PSF2 pads each row to whole bytes, so a 12x24 glyph takes 2 * 24 = 48 bytes. A header that
  // disagrees would put every glyph after the first at the wrong offset.
  if (charSize != static_cast<std::uint32_t>(font.bytesPerGlyph())) {
    return refuse("the PSF2 header gives " + std::to_string(charSize) +
                  " bytes a glyph for glyphs of " + std::to_string(width) + "x" +
                  std::to_string(height));
  }
  std::string error;
  if (!copyGlyphs(bytes, headerSize, font, error)) return refuse(error);
  if (flags & 0x01) {
    Reader reader(bytes, headerSize + font.glyphData.size());
    if (!readPsf2Table(reader, font, error)) return refuse(error);
  }
  return PsfResult{std::move(font), {}};
}

}  // namespace

// Returns a view into this font's own data, valid only as long as that data is, and an empty one
// for an index out of range. With 16 bytes a glyph, glyph 65 starts at byte 1040.
std::span<const std::uint8_t> PsfFont::glyph(int index) const {
  if (index < 0 || index >= glyphCount) return {};
  const auto size = static_cast<std::size_t>(bytesPerGlyph());
  return std::span<const std::uint8_t>(glyphData).subspan(static_cast<std::size_t>(index) * size,
                                                          size);
}

// Searches glyph by glyph, so the lowest index wins if several list the character. A font without
// a table finds nothing.
std::optional<int> PsfFont::glyphFor(char32_t codePoint) const {
  for (std::size_t glyph = 0; glyph < codePoints.size(); ++glyph) {
    const auto& points = codePoints[glyph];
    if (std::find(points.begin(), points.end(), codePoint) != points.end()) {
      return static_cast<int>(glyph);
    }
  }
  return std::nullopt;
}

PsfResult parsePsf(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > kMaxFontBytes) return refuse("the file is too large for a font");
  // Declared outside the if because `bytes` may be pointed at it and is read until the parser
  // returns.
  std::vector<std::uint8_t> unpacked;
  if (isGzip(bytes)) {
    std::string error;
    if (!gunzip(bytes, unpacked, error)) return refuse(error);
    bytes = unpacked;
  }
  if (bytes.size() >= 2 && bytes[0] == 0x36 && bytes[1] == 0x04) return parsePsf1(bytes);
  if (bytes.size() >= 4 && bytes[0] == 0x72 && bytes[1] == 0xB5 && bytes[2] == 0x4A &&
      bytes[3] == 0x86) {
    return parsePsf2(bytes);
  }
  return refuse("not a PSF font (no PSF1 or PSF2 magic number)");
}

PsfResult loadPsfFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return refuse(path.string() + ": cannot open the file");
  std::vector<std::uint8_t> bytes;
  char buffer[16384];
  // The last read usually falls short and fails, yet its bytes count: a file of 20000 bytes gives
  // 16384, then 3616, and the next pass gets none and stops.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    if (bytes.size() > kMaxFontBytes) return refuse(path.string() + ": too large for a font");
  }
  // Reaching the end of the file sets other flags; this one means that reading itself failed.
  if (in.bad()) return refuse(path.string() + ": cannot read the file");
  PsfResult result = parsePsf(bytes);
  if (!result.font) result.error = path.string() + ": " + result.error;
  return result;
}

CodePageResult buildCodePage(const PsfFont& font) {
  auto refuseFont = [](std::string message) {
    return CodePageResult{std::nullopt, std::move(message)};
  };
  if (font.width != 8) {
    return refuseFont("the font is " + std::to_string(font.width) + " pixels wide, not 8");
  }
  if (!font.hasUnicodeTable()) return refuseFont("the font has no Unicode table");
  CodePage page;
  page.height = font.height;
  // Starts all zero, so a code that gets no glyph stays blank.
  page.rows.assign(256u * static_cast<std::size_t>(font.height), 0);
  std::array<int, 256> glyphOf{};
  // Glyph 0 is a valid index, so -1 marks a code without a glyph.
  glyphOf.fill(-1);
  for (int code = 32; code <= 126; ++code) {
    const std::optional<int> glyph = font.glyphFor(static_cast<char32_t>(code));
    if (!glyph) {
      return refuseFont("the font has no glyph for the ASCII character " + std::to_string(code) +
                        " '" + std::string(1, static_cast<char>(code)) + "'");
    }
    // Two ASCII characters drawn alike could not be told apart on the screen, so a shared glyph
    // refuses the font.
    for (int earlier = 32; earlier < code; ++earlier) {
      if (glyphOf[static_cast<std::size_t>(earlier)] == *glyph) {
        return refuseFont("the font gives the ASCII characters " + std::to_string(earlier) +
                          " and " + std::to_string(code) + " the same glyph");
      }
    }
    glyphOf[static_cast<std::size_t>(code)] = *glyph;
  }
  // These codes equal their Unicode code points. They are optional and may share glyphs; 127 to
  // 159 are never looked up and stay blank.
  for (int code = 160; code <= 255; ++code) {
    if (const std::optional<int> glyph = font.glyphFor(static_cast<char32_t>(code))) {
      glyphOf[static_cast<std::size_t>(code)] = *glyph;
    }
  }
  for (std::size_t code = 0; code < 256; ++code) {
    if (glyphOf[code] < 0) continue;
    const auto rows = font.glyph(glyphOf[code]);
    // At 8 pixels wide a row is one byte, so rows.size() is the page's height. The target depends
    // on the code, not on the glyph's index: at height 16, code 65 goes to byte 1040 wherever its
    // glyph stood in the font.
    std::copy(rows.begin(), rows.end(),
              page.rows.begin() + static_cast<std::ptrdiff_t>(code * rows.size()));
  }
  return CodePageResult{std::move(page), {}};
}

}  // namespace psf
