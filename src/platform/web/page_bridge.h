// The calls between the program and its page: input taken from the page's queue, the picture,
// the beep, the stored files, downloads and full screen. Only this file's .cpp holds JavaScript.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/picture_geometry.h"
#include "platform/web/page_picture.h"

namespace platform::web {

// One input event as the page queued it. Positions are in device pixels of the stage.
struct PageEvent {
  enum class Kind : std::uint8_t {
    Key = 1,          // text: key and code, modifiers: PageModifier bits
    PointerMove = 2,  // x, y
    ButtonDown = 3,   // buttons (driver bits), x, y, touch
    ButtonUp = 4,     // buttons, x, y, touch
    Stage = 5,        // x, y: the stage's new size
    Wake = 6,         // nothing to take: the tab came back, time to look at the clock
    ReleaseAll = 7,   // the page lost the focus: nothing stays held
  };
  Kind kind = Kind::Wake;
  int x = 0;
  int y = 0;
  std::uint16_t buttons = 0;
  int modifiers = 0;
  bool touch = false;
  std::string key;
  std::string code;
};

namespace page_modifier {
inline constexpr int Shift = 1, Ctrl = 2, Alt = 4, Meta = 8, AltGraph = 16;
}

// The next event the page queued, or none.
std::optional<PageEvent> takePageEvent();

// Suspends the program (its stack is kept) until the page queues an event, or `timeoutMs`
// has passed when given. The page runs meanwhile; nothing calls into the program.
void suspendUntilPageEvent(std::optional<int> timeoutMs);
// Suspends for a while, whatever comes.
void suspendFor(int ms);

double pageNowMs();  // performance.now()

// The RGBA picture at the mode's size, of which the rows `changed` are new, drawn onto the
// canvas of `canvas` size placed over `picture` (device pixels of the stage).
void presentOnPage(const std::uint8_t* rgba, Size mode, RowBand changed, Size canvas, Rect picture);

// Tells the page where the attribute framebuffer is, for window.karnolith.
void publishFramebuffer(const std::uint8_t* attributes, Size mode, int modeNumber);

void giveNamedKeys(const std::vector<std::string>& names);
void beepOnPage(int frequencyHz, int durationMs);
void toggleFullScreen();
void offerDownload(std::string_view name, std::string_view mimeType, std::string_view bytes);
void tellProgramEnding(int status);

// The page's stored files: no bytes when the page has none of that name (or no storage), or
// when what the browser holds is no file of bytes (`problem` then says why).
struct StoredFile {
  std::optional<std::string> bytes;
  std::string problem;
};
StoredFile readStoredFile(std::string_view name);
// What the page's storedSize answers besides a size.
inline constexpr int kNoSuchStoredFile = -1;
inline constexpr int kStoredFileNotBytes = -2;

// How a store went, as the page's store answers.
enum class StoreOutcome { Kept = 0, StorageFull = 1, NoStorage = 2 };
StoreOutcome writeStoredFile(std::string_view name, std::string_view bytes);

}  // namespace platform::web
