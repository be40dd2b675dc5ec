// The screen as a file: a PNG of the colours it shows, or a PGM of its attributes.
#include "platform/picture_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/pixel_index.h"
#include "platform/text_files.h"

#if KARNOLITH_HAVE_ZLIB
#include <zlib.h>
#endif

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Turns the adapter's framebuffer into PNG or PGM bytes in memory, then writes those bytes to a
// path. For PNG, the attributes in use are first numbered into a palette, whose size fixes the
// bits per pixel. The rows are then packed at that depth, made into a zlib stream and framed as
// chunks with a length and a CRC. PGM is a short text header followed by the framebuffer bytes as
// they are. Both writers encode the whole picture before the file is opened, so the file code
// deals only with finished bytes.
constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Each entry is the CRC of one byte value worked through its eight bits, low bit first, so crc32Of
// can take a whole byte per step. Built at compile time.
constexpr std::array<std::uint32_t, 256> makeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = makeCrcTable();

std::uint32_t crc32Of(const std::uint8_t* bytes, std::size_t count) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < count; ++i) c = kCrcTable[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void putBigEndian(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void putChunk(Bytes& out, std::string_view type, const Bytes& data) {
  putBigEndian(out, static_cast<std::uint32_t>(data.size()));
  // Kept as an offset, not a pointer, because the inserts below may reallocate the buffer. The CRC
  // covers the type and the data but not the length before them.
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  putBigEndian(out, crc32Of(out.data() + typeAt, out.size() - typeAt));
}

// The zlib stream of the rows: compressed where the build has zlib, else stored blocks (the
// browser's build), which every PNG reader reads the same.
Bytes zlibStream(const Bytes& raw) {
#if KARNOLITH_HAVE_ZLIB
  // compress2 takes the buffer's capacity in `size` and leaves the real length there, hence the
  // resize afterwards. Any result other than Z_OK falls through to the stored blocks.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  Bytes compressed(size);
  if (compress2(compressed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9) == Z_OK) {
    compressed.resize(size);
    return compressed;
  }
#endif
  Bytes out{0x78, 0x01};
  constexpr std::size_t kLargestBlock = 65535;
  std::size_t at = 0;
  // The body runs at least once, so empty input still yields the one final block that the stream
  // must have.
  do {
    const std::size_t length = std::min(kLargestBlock, raw.size() - at);
    const bool last = at + length == raw.size();
    // The low bit marks the last block and the zero bits above it mean stored. The length and its
    // complement follow, low byte first: 70000 bytes give a block of 65535 and a last one of 4465
    // (0x1171), written 71 11 8E EE.
    out.push_back(last ? 1 : 0);
    out.push_back(static_cast<std::uint8_t>(length));
    out.push_back(static_cast<std::uint8_t>(length >> 8));
    out.push_back(static_cast<std::uint8_t>(~length));
    out.push_back(static_cast<std::uint8_t>(~length >> 8));
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
               raw.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  } while (at < raw.size());
  // The Adler-32 of the uncompressed bytes ends the stream, high byte first. Reducing at each step
  // keeps both sums below 65536, so they share the 32-bit word without overlapping.
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (std::uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  putBigEndian(out, (b << 16) | a);
  return out;
}

// A file the dump makes itself is removed again when it cannot be written whole; a file that
// was there, or a link (to a device, say), is written through and never removed.
std::optional<std::string> writeBytes(const std::filesystem::path& path, const Bytes& bytes) {
  auto failed = [&](int error) {
    return "cannot write " + path.string() + ": " + errorReason(error);
  };
  bool made = true;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
  // O_EXCL makes the first open succeed only when it creates the file, which is how `made` knows
  // whose file it is. Only EEXIST leads to the second open; other errors are reported as they are.
  if (fd < 0 && errno == EEXIST) {
    made = false;
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666);
  }
  if (fd < 0) return failed(errno);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  int error = writeAll(fd, text) ? 0 : errno;
  // A write error may show up only at close, so close counts as part of the write. An earlier
  // error is kept, as it came first.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0) return std::nullopt;
  if (made) ::unlink(path.c_str());
  return failed(error);
}

int bitsForColors(std::size_t colors) {
  if (colors <= 2) return 1;
  if (colors <= 4) return 2;
  if (colors <= 16) return 4;
  return 8;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const DisplayAdapter& display) {
  const int width = display.width();
  const int height = display.height();
  const std::array<Rgb, 16> colors = display.paletteRgb();

  // The attributes the picture uses, numbered in the order the rows first show them; two
  // attributes of one colour share an entry.
  std::vector<Rgb> palette;
  // Maps an attribute to its palette entry. Only attributes marked in `seen` have a meaningful
  // value, and the packing loop looks up no others because it walks the same framebuffer.
  std::array<std::uint8_t, 16> entryOf{};
  std::array<bool, 16> seen{};
  for (std::uint8_t attribute : display.framebuffer()) {
    const std::size_t a = attribute & 15;
    if (seen[a]) continue;
    seen[a] = true;
    auto found = std::find(palette.begin(), palette.end(), colors[a]);
    if (found == palette.end()) found = palette.insert(palette.end(), colors[a]);
    entryOf[a] = static_cast<std::uint8_t>(found - palette.begin());
  }
  // Reached only with an empty framebuffer; PLTE needs at least one entry.
  if (palette.empty()) palette.push_back(colors[0]);
  const int bits = bitsForColors(palette.size());

  // Rounded up to whole bytes, as each row starts on a byte boundary: 5 pixels of 2 bits take 2
  // bytes.
  const std::size_t rowBytes =
      (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 7) / 8;
  Bytes raw;
  raw.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
  const std::vector<std::uint8_t>& pixels = display.framebuffer();
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    const std::size_t rowStart = raw.size();
    raw.resize(rowStart + rowBytes, 0);
    for (int x = 0; x < width; ++x) {
      const std::uint8_t entry = entryOf[pixels[pixelIndex(x, y, width)] & 15];
      const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bits);
      // The leftmost pixel goes into the highest bits. With 4 bits, x = 2 starts at bit 8 and is
      // shifted by 4 in byte 1; x = 3 starts at bit 12 and is shifted by 0. The OR relies on the
      // row having been zeroed.
      const int shift = 8 - bits - static_cast<int>(bit % 8);
      raw[rowStart + bit / 8] |= static_cast<std::uint8_t>(entry << shift);
    }
  }

  Bytes file(kSignature.begin(), kSignature.end());
  Bytes header;
  putBigEndian(header, static_cast<std::uint32_t>(width));
  putBigEndian(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {static_cast<std::uint8_t>(bits), 3, 0, 0, 0});  // indexed colour
  putChunk(file, "IHDR", header);
  // sRGB has to come before PLTE and IDAT, and PLTE before IDAT.
  putChunk(file, "sRGB", Bytes{0});  // perceptual
  Bytes entries;
  for (const Rgb& color : palette)
    entries.insert(entries.end(), {color.red, color.green, color.blue});
  putChunk(file, "PLTE", entries);
  putChunk(file, "IDAT", zlibStream(raw));
  putChunk(file, "IEND", {});
  return file;
}

std::vector<std::uint8_t> encodePgm(const DisplayAdapter& display) {
  const std::string header =
      "P5\n" + std::to_string(display.width()) + " " + std::to_string(display.height()) + "\n255\n";
  Bytes bytes(header.begin(), header.end());
  const std::vector<std::uint8_t>& pixels = display.framebuffer();
  // Bytes go out unmasked, whereas encodePng looks only at the low four bits.
  bytes.insert(bytes.end(), pixels.begin(), pixels.end());
  return bytes;
}

std::optional<std::string> writePng(const std::filesystem::path& path,
                                    const DisplayAdapter& display) {
  return writeBytes(path, encodePng(display));
}

std::optional<std::string> writePgm(const std::filesystem::path& path,
                                    const DisplayAdapter& display) {
  return writeBytes(path, encodePgm(display));
}

}  // namespace platform
