// The help page viewer: the help screen, then paging and scrolling until "Return to Game".
#include "help/help_viewer.h"

#include <array>
#include <optional>

#include "help/help_layout.h"
#include "help/help_paging.h"
#include "platform/colors.h"
#include "toolkit/button_drawing.h"
#include "toolkit/key_codes.h"
#include "toolkit/palette.h"
#include "toolkit/pointer.h"

namespace help {
namespace {

using namespace toolkit::attribute;

// The colour-scheme colour is shown in the backdrop's attribute (magenta's) in VGA and EGA; the
// background attribute, the text window's, shows bright white there.
constexpr int kPageBackground = platform::display_color::BrightWhite;
// The window moves by this many rows and the same number of lines is printed anew. It must equal
// the step topLineAfter gives for the scroll buttons, because the new lines are worked out from
// the old top line.
constexpr int kScrollRows = 2;

// The order in which a click or a key in mouse mode looks for the button under the pointer.
constexpr std::array<HelpButton, 5> kHitOrder{HelpButton::ScrollUp, HelpButton::ScrollDown,
                                              HelpButton::PrevPage, HelpButton::NextPage,
                                              HelpButton::ReturnToGame};

// One showing of the help screen. drawScreen sets the starting state, then run repeats a mouse or
// a keyboard pass, each ending after one button press. A pass stores the new top line first and
// then hands the old one to changeWindow, which needs both.
class HelpViewer {
 public:
  HelpViewer(const toolkit::Screen& screen, const HelpLines& lines, int backgroundColor)
      : screen_(screen),
        lines_(lines),
        backgroundColor_(backgroundColor),
        display_(screen.display()),
        layout_(helpLayout(screen.adapter)) {}

  // The mouse is looked at again before each pass, and done_ is tested only between passes, so a
  // pass must return after its button.
  void run() {
    drawScreen();
    while (!done_) {
      if (screen_.mousePresent) {
        mousePass();
      } else {
        keyboardPass();
      }
    }
  }

 private:
  void drawScreen() {
    // The pointer is off while the panels are painted, so that it and the drawing do not spoil
    // each other.
    toolkit::hidePointer(screen_);
    toolkit::setAttributeColor(screen_, Magenta, backgroundColor_);
    const toolkit::ButtonRecord& backdrop = layout_.backdrop;
    display_.fillBox(backdrop.x1, backdrop.y1, backdrop.x2, backdrop.y2, layout_.backdropColor);
    if (!screen_.isCga()) toolkit::applyColors(screen_, Black, kPageBackground);

    toolkit::drawButton(screen_, layout_.outerPanel);
    toolkit::drawSunkenPanel(screen_, layout_.textPanel);
    toolkit::drawValueWindow(screen_, layout_.textPanel);
    toolkit::drawButton(screen_, layout_.scrollUp);
    toolkit::drawUpArrow(screen_, layout_.scrollUp);
    toolkit::drawButton(screen_, layout_.prevPage);
    toolkit::drawButtonCaptions(screen_, layout_.prevPage, "Prev Page");
    toolkit::drawButton(screen_, layout_.nextPage);
    toolkit::drawButtonCaptions(screen_, layout_.nextPage, "Next Page");
    toolkit::drawButton(screen_, layout_.scrollDown);
    toolkit::drawDownArrow(screen_, layout_.scrollDown);
    toolkit::drawButton(screen_, layout_.returnToGame);
    toolkit::drawButtonCaptions(screen_, layout_.returnToGame, "Return to Game");
    toolkit::showPointer(screen_);

    // The printed lines and topLine_ must start at the same line: every later change is reckoned
    // from topLine_.
    printLines(0, 0, kWindowRows);
    topLine_ = 0;
    done_ = false;
    // Pointer and keyboard focus both start on Next Page, so the first click or activation turns
    // the page.
    toolkit::centerPointerOn(screen_, layout_.nextPage);
    focus_ = HelpButton::NextPage;
  }

  // Waits until an input lands on a button. The pointer is shown on entry because the pass before
  // hid it; after "Return to Game" no pass follows, so it stays hidden.
  void mousePass() {
    toolkit::showPointer(screen_);
    for (;;) {
      const toolkit::KeyCode key = toolkit::waitInput(screen_);
      // A key puts the pointer on its button and then goes through the same hit test as a click; a
      // key without a button is passed over.
      if (key != toolkit::LeftClickCode && key != toolkit::RightClickCode) {
        const std::optional<HelpButton> button = buttonForKeyWithMouse(key);
        if (!button) continue;
        toolkit::centerPointerOn(screen_, layout_.button(*button));
      }
      const std::optional<HelpButton> hit = buttonUnderPointer();
      if (!hit) continue;
      toolkit::hidePointer(screen_);
      if (*hit == HelpButton::ReturnToGame) {
        toolkit::pressButton(screen_, layout_.returnToGame);
        done_ = true;
      } else if (const std::optional<int> next = topLineAfter(*hit, topLine_)) {
        // Reached only when the text can move; otherwise the button is not even drawn pressed.
        const int before = topLine_;
        topLine_ = *next;
        toolkit::pressButton(screen_, layout_.button(*hit));
        changeWindow(*hit, before);
      }
      return;
    }
  }

  void keyboardPass() {
    for (;;) {
      // Holds the button framed in this turn, so the second drawFocusFrame goes over the same
      // frame before focus_ changes.
      const toolkit::ButtonRecord& framed = layout_.button(focus_);
      toolkit::drawFocusFrame(screen_, framed, Background);
      const toolkit::KeyCode key = toolkit::waitInput(screen_);
      toolkit::drawFocusFrame(screen_, framed, Black);
      const KeyboardCommand command = keyboardCommand(key);
      if (command.kind == KeyboardCommand::Kind::Move) {
        focus_ = movedFocus(screen_.adapter, focus_, command.move);
      } else if (command.kind == KeyboardCommand::Kind::Activate) {
        // A key that names a button also moves the focus there, where the next pass finds it.
        focus_ = command.button;
        break;
      } else if (command.kind == KeyboardCommand::Kind::ActivateFocused) {
        break;
      }
    }
    // Unlike in mousePass, the press is drawn even when the text cannot move.
    toolkit::pressButton(screen_, layout_.button(focus_));
    if (focus_ == HelpButton::ReturnToGame) {
      done_ = true;
    } else if (const std::optional<int> next = topLineAfter(focus_, topLine_)) {
      const int before = topLine_;
      topLine_ = *next;
      changeWindow(focus_, before);
    }
  }

  std::optional<HelpButton> buttonUnderPointer() {
    for (HelpButton button : kHitOrder) {
      if (toolkit::hitTest(screen_, layout_.button(button))) return button;
    }
    return std::nullopt;
  }

  // Brings the window from the lines at `before` to those at the top line, as the button
  // does: two rows moved for a scroll, the whole window anew for a page.
  void changeWindow(HelpButton button, int before) {
    // The corners are inclusive, hence the - 1 below: 18 rows from row 4 end at row 21.
    const int top = layout_.firstRow;
    const int left = layout_.firstColumn;
    const int bottom = top + kWindowRows - 1;
    const int right = left + kWindowColumns - 1;
    switch (button) {
      case HelpButton::ScrollUp:
        display_.scrollDown(top, left, bottom, right, kScrollRows, Background);
        printLines(0, before - kScrollRows, kScrollRows);
        break;
      case HelpButton::ScrollDown:
        display_.scrollUp(top, left, bottom, right, kScrollRows, Background);
        printLines(kWindowRows - kScrollRows, before + kWindowRows, kScrollRows);
        break;
      case HelpButton::PrevPage:
      case HelpButton::NextPage:
        // Scrolling by the full height blanks the window, which printLines relies on for rows it
        // skips.
        display_.scrollUp(top, left, bottom, right, kWindowRows, Background);
        printLines(0, topLine_, kWindowRows);
        break;
      case HelpButton::ReturnToGame:
        break;
    }
  }

  // Prints `count` help lines from `firstLine` into the window from its row `windowRow` (0 is
  // the first); lines past the text are left blank.
  void printLines(int windowRow, int firstLine, int count) {
    for (int i = 0; i < count; ++i) {
      const int line = firstLine + i;
      if (line < 0 || line >= kHelpLineCount) continue;
      display_.locate(layout_.firstRow + windowRow + i, layout_.firstColumn);
      display_.print(lines_[static_cast<std::size_t>(line)]);
    }
  }

  // The viewer only refers to the screen, the lines and the layout; they must outlive it.
  const toolkit::Screen& screen_;
  const HelpLines& lines_;
  int backgroundColor_;
  platform::DisplayAdapter& display_;
  const HelpLayout& layout_;
  // The index of the help line in the window's first row.
  int topLine_ = 0;
  HelpButton focus_ = HelpButton::NextPage;
  bool done_ = false;
};

}  // namespace

// The viewer is a temporary that lives until run returns, so nothing is remembered: each call
// starts at the first page.
void showHelpPages(const toolkit::Screen& screen, const HelpLines& lines, int backgroundColor) {
  HelpViewer(screen, lines, backgroundColor).run();
}

}  // namespace help
