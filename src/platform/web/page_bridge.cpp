// The calls between the program and its page. Each reaches one method of Module.page, the
// page's side (web/page/program.js); events travel only as a queue the program drains at its
// reads.
#include "platform/web/page_bridge.h"

#include <emscripten.h>

#include <array>
#include <cstdio>

namespace platform::web {
namespace {

// clang-format off
EM_JS(int, karnolith_take_event, (int* numbers, char* text, int capacity), {
  const event = Module.page.takeEvent();
  if (!event) return 0;
  const at = numbers >> 2;
  HEAP32[at] = event.x | 0;
  HEAP32[at + 1] = event.y | 0;
  HEAP32[at + 2] = event.buttons | 0;
  HEAP32[at + 3] = event.modifiers | 0;
  HEAP32[at + 4] = event.touch ? 1 : 0;
  HEAP32[at + 5] = event.pressed ? 1 : 0;
  HEAP32[at + 6] = Math.round((event.value || 0) * 10000);
  stringToUTF8((event.key || "") + "\t" + (event.code || ""), text, capacity);
  return event.kind;
});

// The await suspends the C++ stack through Asyncify until the page's promise settles, so the
// caller simply continues after the call.
EM_ASYNC_JS(void, karnolith_wait_for_event, (int timeoutMs), {
  await Module.page.waitForEvent(timeoutMs);
});

EM_JS(double, karnolith_now_ms, (), { return performance.now(); });

// The subarray is a view into the program's memory, not a copy, so the pixels are only dependable
// during this call. Its length is four bytes a pixel: 640 x 480 gives 1,228,800. Only tipX tells
// whether there is a pointer tip; a negative one becomes null.
EM_JS(void, karnolith_present, (const std::uint8_t* rgba, int width, int height, int firstRow,
                                int rows, int canvasWidth, int canvasHeight, int x, int y,
                                int pictureWidth, int pictureHeight, int tipX, int tipY), {
  Module.page.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, firstRow,
                      rows, canvasWidth, canvasHeight, x, y, pictureWidth, pictureHeight,
                      tipX < 0 ? null : {x: tipX, y: tipY});
});

// The pointer reaches JavaScript as a plain number, an index into HEAPU8, which is why the heap
// itself is passed along with it.
EM_JS(void, karnolith_publish_framebuffer, (const std::uint8_t* attributes, int width,
                                            int height, int mode), {
  Module.page.framebufferAt(HEAPU8, attributes, width, height, mode);
});

// JSON.parse throws on malformed text, so `json` has to be one complete JSON value.
EM_JS(void, karnolith_hand_contract, (const char* json), {
  Module.page.takeContract(JSON.parse(UTF8ToString(json)));
});

EM_JS(void, karnolith_beep, (int frequencyHz, int durationMs), {
  Module.page.beep(frequencyHz, durationMs);
});

EM_JS(void, karnolith_toggle_full_screen, (), { Module.page.toggleFullScreen(); });

// Here slice copies the bytes, where a subarray would only view them: the page can keep the copy
// after the call, when the program's buffer may be gone.
EM_JS(void, karnolith_download, (const char* name, const char* mimeType, const char* bytes,
                                 int length), {
  Module.page.download(UTF8ToString(name), UTF8ToString(mimeType),
                       HEAPU8.slice(bytes, bytes + length));
});

EM_JS(void, karnolith_notify, (const char* notice), { Module.page.notify(UTF8ToString(notice)); });

EM_JS(void, karnolith_tell_player, (const char* message), {
  Module.page.tellPlayer(UTF8ToString(message));
});

EM_JS(void, karnolith_program_ending, (int status, const char* cause), {
  Module.page.programEnding(status, UTF8ToString(cause));
});

EM_JS(void, karnolith_show_records, (const char* json, const char* note), {
  Module.page.showRecords(JSON.parse(UTF8ToString(json)), UTF8ToString(note));
});

EM_JS(int, karnolith_stored_size, (const char* name), {
  return Module.page.storedSize(UTF8ToString(name));
});

// Gives two results: the character's code is returned and its index is written through `at`.
// HEAP32 counts in ints, so the byte address is shifted right by two. Both are 0 when the page
// finds no such character.
EM_JS(int, karnolith_stored_non_byte, (const char* name, int* at), {
  const found = Module.page.storedNonByte(UTF8ToString(name));
  HEAP32[at >> 2] = found ? found.index : 0;
  return found ? found.code : 0;
});

// The inner subarray caps the copy at `length`, the size of the caller's buffer, so a longer
// stored text cannot write past its end. No terminating zero is added.
EM_JS(void, karnolith_stored_copy, (const char* name, char* out, int length), {
  HEAPU8.set(Module.page.storedBytes(UTF8ToString(name)).subarray(0, length), out);
});

// The page's number is passed back as it is; writeStoredFile reads it as a StoreOutcome.
EM_JS(int, karnolith_store, (const char* name, const char* bytes, int length), {
  return Module.page.store(UTF8ToString(name), HEAPU8.slice(bytes, bytes + length));
});
// clang-format on

}  // namespace

// Takes one event at a time, so a caller drains the queue by calling until it gets nullopt. Zero
// can mean an empty queue because the event kinds start at 1.
std::optional<PageEvent> takePageEvent() {
  // The seven slots are filled by position in karnolith_take_event; a new field has to be added
  // there and here at the same index.
  std::array<int, 7> numbers{};
  // stringToUTF8 cuts the text to this capacity and always ends it with a zero, so the string_view
  // built from it below stays inside the array.
  std::array<char, 128> text{};
  const int kind = karnolith_take_event(numbers.data(), text.data(), static_cast<int>(text.size()));
  if (kind == 0) return std::nullopt;
  PageEvent event;
  event.kind = static_cast<PageEvent::Kind>(kind);
  event.x = numbers[0];
  event.y = numbers[1];
  event.buttons = static_cast<std::uint16_t>(numbers[2]);
  event.modifiers = numbers[3];
  event.touch = numbers[4] != 0;
  event.pressed = numbers[5] != 0;
  // Fractions cross as whole numbers in an int slot: 0.70714 is sent as 7071 and comes back as
  // 0.7071.
  event.value = numbers[6] / 10000.0;  // the page sends ten-thousandths
  const std::string_view both(text.data());
  const std::size_t tab = both.find('\t');
  // Key and code share one buffer, split at the first tab: "ArrowUp\tNumpad8" gives "ArrowUp" and
  // "Numpad8". Without a tab, find returns npos, substr takes the whole text as the key and the
  // code stays empty.
  event.key = std::string(both.substr(0, tab));
  if (tab != std::string_view::npos) event.code = std::string(both.substr(tab + 1));
  return event;
}

void suspendUntilPageEvent(std::optional<int> timeoutMs) {
  // A missing timeout is sent as -1, which keeps it distinct from a timeout of 0.
  karnolith_wait_for_event(timeoutMs ? *timeoutMs : -1);
}

void suspendFor(int ms) {
  // Clamped before the cast: -1 as an unsigned would be a sleep of about 49 days.
  emscripten_sleep(static_cast<unsigned>(ms > 0 ? ms : 0));
}

double pageNowMs() {
  return karnolith_now_ms();
}

void presentOnPage(const std::uint8_t* rgba, Size mode, RowBand changed, Size canvas, Rect picture,
                   std::optional<Point> pointerTip) {
  // Stands for "no tip" on the way to karnolith_present, which turns a negative x into null.
  const Point tip = pointerTip.value_or(Point{-1, -1});
  karnolith_present(rgba, mode.width, mode.height, changed.first, changed.count, canvas.width,
                    canvas.height, picture.x, picture.y, picture.width, picture.height, tip.x,
                    tip.y);
}

void publishFramebuffer(const std::uint8_t* attributes, Size mode, int modeNumber) {
  karnolith_publish_framebuffer(attributes, mode.width, mode.height, modeNumber);
}

void handContract(const std::string& json) {
  karnolith_hand_contract(json.c_str());
}

void beepOnPage(int frequencyHz, int durationMs) {
  karnolith_beep(frequencyHz, durationMs);
}

void toggleFullScreen() {
  karnolith_toggle_full_screen();
}

// Name and type are copied into strings because a string_view need not end in a zero, which
// UTF8ToString looks for; the temporaries live until the call returns. The bytes travel with their
// length instead, so they may contain zeros.
void offerDownload(std::string_view name, std::string_view mimeType, std::string_view bytes) {
  karnolith_download(std::string(name).c_str(), std::string(mimeType).c_str(), bytes.data(),
                     static_cast<int>(bytes.size()));
}

void notifyPage(std::string_view notice) {
  karnolith_notify(std::string(notice).c_str());
}

void tellPlayerOnPage(std::string_view message) {
  karnolith_tell_player(std::string(message).c_str());
}

void tellProgramEnding(int status, std::string_view cause) {
  karnolith_program_ending(status, std::string(cause).c_str());
}

void showRecordsOnPage(const std::string& json, std::string_view note) {
  karnolith_show_records(json.c_str(), std::string(note).c_str());
}

// Asks for the size first, since its negative values are answers rather than sizes, and allocates
// only once a real size is known.
StoredFile readStoredFile(std::string_view name) {
  const std::string key(name);
  const int size = karnolith_stored_size(key.c_str());
  // Neither bytes nor problem: BrowserFileStore::read takes this as NotFound.
  if (size == kNoSuchStoredFile) return {};
  if (size == kStoredFileNotBytes) {
    int at = 0;
    const int code = karnolith_stored_non_byte(key.c_str(), &at);
    char codePoint[16];
    // At least four hex digits, and the index is counted from 1 for the reader: code 0x20AC at
    // index 4 reads "U+20AC, character 5".
    std::snprintf(codePoint, sizeof codePoint, "U+%04X", static_cast<unsigned>(code));
    return {std::nullopt, "the browser holds it as text with a character that is no byte (" +
                              std::string(codePoint) + ", character " + std::to_string(at + 1) +
                              ")"};
  }
  std::string bytes(static_cast<std::size_t>(size), '\0');
  // An empty file skips the copy but still returns a set optional, so it is not mistaken for a
  // missing one.
  if (size > 0) karnolith_stored_copy(key.c_str(), bytes.data(), size);
  return {std::move(bytes), {}};
}

StoreOutcome writeStoredFile(std::string_view name, std::string_view bytes) {
  return static_cast<StoreOutcome>(
      karnolith_store(std::string(name).c_str(), bytes.data(), static_cast<int>(bytes.size())));
}

}  // namespace platform::web
