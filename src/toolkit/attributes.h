// The attributes the screens draw in, each named once. VGA and EGA show the start-up palette
// (applyPalette) in 0 to 3 and 14 and the standard colours in the others; CGA has four: its
// background and the three colours of the palette in force (palette 0 green, red and brown,
// palette 1 cyan, magenta and white); the exit screen's text mode shows the standard colours.
#pragma once

namespace toolkit::attribute {

// Every adapter: the background colour (the COLOR option's), also the ring of the button that
// has the keyboard focus.
inline constexpr int Background = 0;

// VGA and EGA
inline constexpr int Black = 1;      // text, outlines, the plain ring around a button
inline constexpr int LightGrey = 2;  // button faces, uncovered squares
inline constexpr int White = 3;      // the lit side of a bevel
inline constexpr int Red = 4;        // count digits, a wrong mark's cross, the mine that went off
inline constexpr int Magenta = 5;    // the help pages' backdrop, which shows the background colour
inline constexpr int DarkGrey = 8;   // the shaded side of a bevel
inline constexpr int Yellow = 14;    // gold, the product's name, the field of a game won

// CGA
inline constexpr int CgaColor1 = 1;
inline constexpr int CgaColor2 = 2;
inline constexpr int CgaColor3 = 3;  // text

// The 80 x 25 text mode, in the standard assignment
inline constexpr int TextCyan = 3;

}  // namespace toolkit::attribute
