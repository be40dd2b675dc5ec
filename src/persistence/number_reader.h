// Reading the program's text files: whole lines and numbers, as the setup file and the saved
// game both hold them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "persistence/error_numbers.h"

namespace persistence {

struct ReadError {
  int number = kNoError;  // an ErrorNumber
  int line = 0;           // the line (from 1) where it happened
  std::string message;
};

// A cursor over a file's bytes. Lines may end in CR LF, LF alone or CR alone, and a missing
// last line end is accepted.
class NumberReader {
 public:
  explicit NumberReader(std::string_view bytes) : bytes_(bytes) {}

  // Line 1 of a file: every character up to the line end, at most 255 characters.
  bool readLine(std::string& line, ReadError& error);
  // One number field: blanks and tabs skipped; the field ends at a blank, tab, comma or
  // line end; then blanks and tabs and one comma or one line end are passed over. A field
  // that does not begin with a number reads 0; a fraction rounds half to even; a value
  // outside 16 bits is an overflow.
  bool readNumber(std::int16_t& value, ReadError& error);
  // The strict form for files the program wrote itself: the field must be a whole number
  // (sign and digits) and the only one on its line.
  bool readWholeNumberLine(std::int16_t& value, ReadError& error);
  // Nothing but blanks and line ends is left.
  bool onlyBlankRest() const;

  bool atEnd() const { return position_ >= bytes_.size(); }
  int line() const { return line_; }

 private:
  struct Field {
    std::string_view text;
    int line = 0;
    bool endedLine = false;  // a line end (or the end of the file) followed it
  };
  bool readField(Field& field, ReadError& error);
  void passLineEnd();

  std::string_view bytes_;
  std::size_t position_ = 0;
  int line_ = 1;
};

// A number as the files write it: sign position, digits, one blank (no line end).
std::string numberField(long value);

}  // namespace persistence
