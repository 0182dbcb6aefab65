// The graphics kit's picture files: a screen rectangle saved as a 16-colour PCX file
// (version 5, four planes of one bit, run-length encoded) and such a file shown again.
// Both return the kit's 16-bit status; nobody examines it, but it is kept exact.
#pragma once

#include <cstdint>
#include <filesystem>

#include "host/devices/screen.h"
#include "host/system/system_file.h"

namespace skv {

// The state of the kit's display as far as the picture operations care.
enum class KitDisplay { none, notInGraphicsMode, ready };

namespace pcx {
constexpr std::int16_t ok = 0;
constexpr std::int16_t cannotOpen = -1;
constexpr std::int16_t readError = -3;
constexpr std::int16_t writeError = -4;
constexpr std::int16_t noDisplay = -6;        // also: more than 4 planes, or not 1 bit
constexpr std::int16_t notGraphicsMode = -7;
constexpr std::int16_t noSuchFile = -14;
constexpr std::int16_t offScreen = -27;
constexpr std::int16_t notPcx = -3000;
}  // namespace pcx

// Writes (x1, y1)-(x2, y2), inclusive, as `name`, replacing any file there once the
// picture is whole (a staged file: a failure leaves the older file and nothing new). x1
// goes down to a multiple of 8; x2 and y2 are cut to the screen. A failed final block
// returns the positive number of bytes it held. A negative x1 or y1, or x2 < x1 or
// y2 < y1, counts as off the screen too (-27, no file). The page is ignored: this display
// has one. Names of any length are passed to the file system as they are.
std::int16_t savePcxRegion(const Screen& screen, const std::filesystem::path& name, int x1, int y1,
                           int x2, int y2, int page, KitDisplay display);
// The same into a file already open for writing, synced and closed on every path that
// wrote (one that is not valid counts as a file that could not be opened).
std::int16_t savePcxRegion(const Screen& screen, SystemFile& file, int x1, int y1, int x2, int y2, int page,
                           KitDisplay display);

// Draws the picture in `name` with its top-left pixel at (x, y), x taken down to a
// multiple of 8, clipped to the screen; the palette is never touched. Only a regular
// file counts as there (this file system has no hidden or system attribute). What a
// damaged file draws is described at drawPcx. The page is ignored, as above.
std::int16_t showPcxFile(Screen& screen, const std::filesystem::path& name, int x, int y, int page,
                         KitDisplay display);

}  // namespace skv
