// The number formats of the game's printing: BASIC's PRINT of a number and PRINT USING.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// A number as PRINT writes it: a sign position (blank or "-"), the digits, one blank.
std::string formatNumber(long value);

// PRINT USING with a pattern of "#" digit places and literal characters, such as "###",
// "###:" or "#": the number right-aligned in the digit places; a number too wide for them
// is written whole behind a "%", as BASIC does.
std::string formatUsing(std::string_view pattern, long value);

}  // namespace platform
