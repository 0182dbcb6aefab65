// The graphics kit the recorder draws its labels with: display set-up, the white fill,
// opaque or transparent 8-pixel-wide text, and the picture files. Every operation returns
// a 16-bit status, 0 on success.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "console/console.h"
#include "host/devices/screen.h"
#include "kit/pcx.h"

namespace skv {

class GraphicsKit {
public:
    GraphicsKit(Console& console, Screen& screen) : console_(console), screen_(screen) {}

    std::int16_t selectDisplay(int type);
    std::int16_t kitSetMode(int mode);
    std::int16_t kitSetBackColor(int color);
    std::int16_t kitSelectFont(int font, int transparent);
    std::int16_t kitClearScreen(int color, int page);
    std::int16_t kitSetColor(int color);
    std::int16_t kitMoveTo(int x, int y);
    std::int16_t kitDrawText(std::string_view text);
    std::int16_t savePcxRegion(const std::filesystem::path& name, int x1, int y1, int x2, int y2, int page);
    std::int16_t showPcxFile(const std::filesystem::path& name, int x, int y, int page);

    int cursorX() const { return cursorX_; }
    int cursorY() const { return cursorY_; }

private:
    bool inDisplayMode() const { return console_.state().mode == ScreenMode::mode640x480; }
    KitDisplay displayState() const {
        if (!displaySelected_) return KitDisplay::none;
        return inDisplayMode() ? KitDisplay::ready : KitDisplay::notInGraphicsMode;
    }

    Console& console_;
    Screen& screen_;
    bool displaySelected_ = false;
    int foreColor_ = 1;
    int backColor_ = 0;
    int fontHeight_ = 8;
    bool transparent_ = true;
    int cursorX_ = 0;
    int cursorY_ = 0;
};

}  // namespace skv
