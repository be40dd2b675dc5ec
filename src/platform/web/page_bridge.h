// The calls between the program and its page: input taken from the page's queue, the picture,
// the beep, the stored files, downloads and full screen. Only this file's .cpp holds JavaScript.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/picture_geometry.h"
#include "platform/web/page_event.h"
#include "platform/web/page_picture.h"

namespace platform::web {

// The next event the page queued, or none.
std::optional<PageEvent> takePageEvent();

// Suspends the program (its stack is kept) until the page queues an event, or `timeoutMs`
// has passed when given. The page runs meanwhile; nothing calls into the program.
void suspendUntilPageEvent(std::optional<int> timeoutMs);
// Suspends for a while, whatever comes.
void suspendFor(int ms);

double pageNowMs();  // performance.now()

// The RGBA picture at the mode's size, of which the rows `changed` are new, drawn onto the
// canvas of `canvas` size placed over `picture` (device pixels of the stage); the pointer's
// tip is drawn on the mode pixel `pointerTip` when given (the page's loupe shows it).
void presentOnPage(const std::uint8_t* rgba, Size mode, RowBand changed, Size canvas, Rect picture,
                   std::optional<Point> pointerTip);

// Tells the page where the attribute framebuffer is, for window.karnolith.
void publishFramebuffer(const std::uint8_t* attributes, Size mode, int modeNumber);

// The page's contract (page_contract.h), once, before the first event is taken.
void handContract(const std::string& json);
void beepOnPage(int frequencyHz, int durationMs);
void toggleFullScreen();
void offerDownload(std::string_view name, std::string_view mimeType, std::string_view bytes);
// A notice (by its page name) and a message for the page's message line.
void notifyPage(std::string_view notice);
void tellPlayerOnPage(std::string_view message);
// The program ends with `status`, the way `cause` names (page_contract.h's pageNameOf).
void tellProgramEnding(int status, std::string_view cause);

// The records' panel (records_panel.h's JSON), and what the player is told of the game just
// recorded (empty: nothing).
void showRecordsOnPage(const std::string& json, std::string_view note);

// The page's stored files: no bytes when the page has none of that name (or no storage), or
// when what the browser holds is no file of bytes (`problem` then says why).
struct StoredFile {
  std::optional<std::string> bytes;
  std::string problem;
};
StoredFile readStoredFile(std::string_view name);
StoreOutcome writeStoredFile(std::string_view name, std::string_view bytes);

}  // namespace platform::web
