// A file the player brings to the page ("Load a file..."), judged by the readers the program
// reads it with, before it takes a stored file's place.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace flow {

struct BroughtFileVerdict {
  bool accepted = false;
  // The file it is to stand for, "zr.def" or "zr.tmp"; empty when it is neither.
  std::string_view storedAs;
  // Refused: the reader's cause, with its line, as the program says it ("line 7: ...";
  // "error 62: line 2: ..." for the setup file, whose refusal stops the start).
  std::string reason;
  // An accepted saved game: the profiles whose Load Previous Game plays it ("VGA", "EGA",
  // "CGA"; a board larger than CGA's is a VGA and EGA game).
  std::vector<std::string_view> profiles;
};

// Which file it stands for comes from its name: "zr.def" or "zr.tmp" in any case, else a name
// ending in ".def" or ".tmp" (a browser's "zr (1).tmp"); a file of any other name only from what
// it holds: a saved game the program would load, or a setup file exactly as the program writes
// one. The setup file is accepted when the start would read it (its reader takes much as the
// DOS program did), the saved game when Load Previous Game of some profile would play it.
// Anything larger than the program reads is refused.
BroughtFileVerdict judgeBroughtFile(std::string_view fileName, std::string_view bytes);

// The program's files by what they hold: "setup" ("zr.def") and "savedGame" ("zr.tmp").
struct PlayerFile {
  std::string_view part;
  std::string_view name;
};
std::array<PlayerFile, 2> playerFiles();

}  // namespace flow
