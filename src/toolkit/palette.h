// Colours and palette: which display colour each attribute shows, and the drawing colour.
#pragma once

#include "toolkit/attributes.h"
#include "toolkit/screen.h"

namespace toolkit {

// Attribute 0..15 shows display colour 0..63 (low six bits); nothing in CGA.
void setAttributeColor(const Screen& screen, int attribute, int displayColor);
// Makes `foreground` the drawing colour and shows display colour `background` in attribute 0
// and the border. In CGA the foreground's low four bits pick the background and border, the
// background's lowest bit the palette, and the text colour becomes 3.
void applyColors(const Screen& screen, int foreground, int background);
// The start-up palette of VGA and EGA: black, light grey, white and yellow in their attributes,
// the background colour in attribute 0, black the drawing colour.
void applyPalette(const Screen& screen, int backgroundColor);

}  // namespace toolkit
