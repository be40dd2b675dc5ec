// Fuzz target: the input script parser of the headless front end.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_target.h"
#include "reader_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::stopOn(fuzzing::checkScript(std::string_view(reinterpret_cast<const char*>(data), size)),
                  "script");
  return 0;
}
