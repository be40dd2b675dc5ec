// A file the player brings to the page, judged by the program's own readers.
#include "flow/brought_file.h"

#include <algorithm>
#include <cctype>

#include "persistence/saved_game.h"
#include "persistence/setup_file.h"
#include "platform/text_files.h"
#include "toolkit/adapter_profile.h"

namespace flow {
namespace {

using persistence::kSavedGameFileName;
using persistence::kSetupFileName;

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative values other
  // than EOF, which a plain char from a non-ASCII name may be.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// The file a name stands for, or empty.
std::string_view fileNamed(std::string_view fileName) {
  // A local copy for comparing only; the views returned are of the constant names, so they outlive
  // it.
  const std::string name = lowerCase(fileName);
  if (name == kSetupFileName || name.ends_with(".def")) return kSetupFileName;
  if (name == kSavedGameFileName || name.ends_with(".tmp")) return kSavedGameFileName;
  return {};
}

void judgeSetupFile(std::string_view bytes, BroughtFileVerdict& verdict) {
  const persistence::SetupFileResult setup = persistence::parseSetupFile(bytes);
  verdict.accepted = setup.error.number == 0;
  if (!verdict.accepted)
    verdict.reason = "error " + std::to_string(setup.error.number) + ": " + setup.error.message;
}

void judgeSavedGame(std::string_view bytes, BroughtFileVerdict& verdict) {
  // VGA first, whose limits are the loosest: a refusal is told as it gives it.
  for (const toolkit::AdapterProfile& profile : toolkit::kAdapterProfiles) {
    // Every profile is tried, even after one accepts: a board of 20 rows passes for VGA and EGA
    // but not for CGA, which allows 15.
    const persistence::SavedGameResult game =
        persistence::parseSavedGame(bytes, profile.maxRows, profile.maxColumns);
    if (game.valid) verdict.profiles.push_back(profile.name);
    if (!game.valid && verdict.reason.empty()) verdict.reason = game.error.message;
  }
  verdict.accepted = !verdict.profiles.empty();
  // One profile is enough, so a refusal noted from another is dropped.
  if (verdict.accepted) verdict.reason.clear();
}

}  // namespace

std::array<PlayerFile, 2> playerFiles() {
  return {{{"setup", kSetupFileName}, {"savedGame", kSavedGameFileName}}};
}

BroughtFileVerdict judgeBroughtFile(std::string_view fileName, std::string_view bytes) {
  BroughtFileVerdict verdict;
  verdict.storedAs = fileNamed(fileName);
  // Checked before any parsing; a file of exactly the limit still passes. The verdict starts out
  // as refused, so only the reason is set.
  if (bytes.size() > platform::kLargestFileBytes) {
    verdict.reason = "it is larger than the 64 MiB the game reads";
    return verdict;
  }
  if (verdict.storedAs == kSetupFileName) {
    judgeSetupFile(bytes, verdict);
  } else if (verdict.storedAs == kSavedGameFileName) {
    judgeSavedGame(bytes, verdict);
  } else {
    // Known only by what it holds.
    judgeSavedGame(bytes, verdict);
    // When refused, judgeSavedGame has left its reason in the verdict, and the message at the end
    // quotes it.
    if (verdict.accepted) {
      verdict.storedAs = kSavedGameFileName;
      return verdict;
    }
    const persistence::SetupFileResult setup = persistence::parseSetupFile(bytes);
    // Parsing alone is not enough here, as the reader is lenient: the contents written out again
    // must equal the bytes exactly.
    if (setup.error.number == 0 && persistence::formatSetupFile(setup.contents) == bytes) {
      // Replaces the whole verdict, so the saved game reader's reason does not linger in an
      // accepted one.
      verdict = BroughtFileVerdict{true, kSetupFileName, {}, {}};
      return verdict;
    }
    verdict.reason = "it is no saved game (" + verdict.reason +
                     ") and no setup file as the game writes one; a file named zr.def or "
                     "zr.tmp is read as that file";
  }
  return verdict;
}

}  // namespace flow
