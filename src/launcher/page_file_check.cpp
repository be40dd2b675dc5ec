// The page's entry point for "Load a file...": a file the player brings, judged by the
// program's own readers before the page stores it (in the browser's build only).
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "flow/brought_file.h"

// The verdict on `length` bytes of the file `name` the player chose: "accepted", "refused",
// each then a tab, the file it stands for ("zr.def", "zr.tmp", or nothing), a tab, and the
// profiles that play an accepted saved game (blank-separated) or the reason of a refusal. The
// text is the page's to free (it may be asked after the program has ended, so it is no static).
extern "C" EMSCRIPTEN_KEEPALIVE char* karnolith_judge_file(const char* name,
                                                           const std::uint8_t* bytes, int length) {
  const flow::BroughtFileVerdict verdict = flow::judgeBroughtFile(
      name, std::string_view(reinterpret_cast<const char*>(bytes),
                             static_cast<std::size_t>(length > 0 ? length : 0)));
  std::string text = verdict.accepted ? "accepted\t" : "refused\t";
  text += verdict.storedAs;
  text += '\t';
  text += verdict.reason;
  for (std::size_t i = 0; i < verdict.profiles.size(); ++i) {
    if (i > 0) text += ' ';
    text += verdict.profiles[i];
  }
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  if (out) std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}
