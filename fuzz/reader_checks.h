// What must hold for any bytes given to the readers of outside input: the setup file, the
// saved game, the input script and the PSF font. Shared by the fuzz targets and the replay
// of their corpora in the ordinary tests.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fuzzing {

// Each returns what went wrong, or nothing when the reader behaved. A reader may refuse the
// bytes; it must never crash, and what it accepts must be sound.
std::optional<std::string> checkSetupFile(std::string_view bytes);
std::optional<std::string> checkSavedGame(std::string_view bytes);
std::optional<std::string> checkScript(std::string_view bytes);
// The bytes as they are, and the same bytes packed with gzip.
std::optional<std::string> checkPsfFont(std::span<const std::uint8_t> bytes);

// The bytes packed as a gzip stream (for the font loader's unpacking path).
std::string gzipped(std::span<const std::uint8_t> bytes);

}  // namespace fuzzing
