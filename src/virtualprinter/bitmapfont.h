#pragma once

#include <cstdint>

// A 5 x 7 dot font for printable ASCII (0x20-0x7E), with two rows below
// the baseline for descenders, so the picture of a sheet can show its text
// without a font engine.
class BitmapFont {
public:
    static constexpr int COLUMNS = 5;
    static constexpr int ROWS = 9;

    static bool Printable(char ch) { return ch >= 0x20 && ch <= 0x7E; }
    // False outside the glyph and for characters that are not printable.
    static bool Dot(char ch, int column, int row);
};
