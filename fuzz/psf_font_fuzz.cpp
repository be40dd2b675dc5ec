// Fuzz target: the PSF font loader, on the bytes as given and packed with gzip.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_target.h"
#include "reader_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::stopOn(fuzzing::checkPsfFont(std::span<const std::uint8_t>(data, size)), "psf_font");
  return 0;
}
