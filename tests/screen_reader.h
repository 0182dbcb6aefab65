// Reads what a person sees: the text of a row, matched glyph by glyph, and pixel colours.
#pragma once

#include <string>

#include "host/devices/font.h"
#include "host/devices/screen.h"

namespace skv::test {

// The characters of text row `row` (1-based) in columns first..last, cells of the given
// height; a cell that matches no glyph reads as '?'. Glyph pixels are those that differ
// from colour `background`.
std::string rowText(const Screen& screen, int row, int cellHeight, int first = 1, int last = 80,
                    int background = 0);

// The same for `count` cells whose first one has its top-left pixel at (x, y).
std::string textAt(const Screen& screen, int x, int y, int count, int cellHeight, int background = 0);

// The chart a save keeps (rows 0 to 415) is the same on both screens, pixel for pixel.
bool sameChart(const Screen& a, const Screen& b);

// The colour of the first glyph pixel of a cell, or -1 for a blank cell.
int cellColor(const Screen& screen, int row, int column, int cellHeight, int background = 0);

}  // namespace skv::test
