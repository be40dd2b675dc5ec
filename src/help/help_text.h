// The help text: 198 lines of at most 33 characters, read as 11 pages of 18 lines.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace help {

inline constexpr int kHelpLineCount = 198;
inline constexpr int kHelpLineWidth = 33;
inline constexpr int kLinesPerPage = 18;

using HelpLines = std::array<std::string, kHelpLineCount>;

// The constant text with lines 16 and 17 filled from the adapter description and the mouse
// description of start-up.
HelpLines prepareHelpText(std::string_view adapterDescription, std::string_view mouseDescription);

}  // namespace help
