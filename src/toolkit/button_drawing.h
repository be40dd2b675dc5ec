// The three-dimensional screen furniture drawn from button records, per adapter profile.
#pragma once

#include <string_view>

#include "toolkit/button_record.h"
#include "toolkit/screen.h"

namespace toolkit {

// None of these hides the pointer; pressButton shows and hides it around its wait.
void drawButton(const Screen& screen, const ButtonRecord& record);
void drawButtonFace(const Screen& screen, const ButtonRecord& record);
void drawFocusFrame(const Screen& screen, const ButtonRecord& record, int attribute);
void drawSunkenPanel(const Screen& screen, const ButtonRecord& record);
void drawValueWindow(const Screen& screen, const ButtonRecord& record);
void drawUpArrow(const Screen& screen, const ButtonRecord& record);
void drawDownArrow(const Screen& screen, const ButtonRecord& record);
// Entered and left with the pointer hidden; lasts while a mouse button is held.
void pressButton(const Screen& screen, const ButtonRecord& record);
// Up to three lines in the caption font, each centred across, the block centred down.
void drawButtonCaptions(const Screen& screen, const ButtonRecord& record, std::string_view line1,
                        std::string_view line2 = {}, std::string_view line3 = {});

}  // namespace toolkit
