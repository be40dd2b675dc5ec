// The error numbers of the program's files, as the DOS program numbers them; the start-up
// error trap prints them.
#pragma once

namespace persistence {

enum ErrorNumber : int {
  kNoError = 0,
  kErrorOverflow = 6,       // a number does not fit 16 bits
  kErrorInputPastEnd = 62,  // the file ends before the reader does
  kErrorFileAccess = 75,    // "Path/File access error": the file is there but cannot be read
  // Not a DOS error: the file reads, but holds something this program never writes.
  kErrorBadContents = 1000,
};

}  // namespace persistence
