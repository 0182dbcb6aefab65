#include "kit/graphics_kit.h"

#include "host/devices/font.h"
#include "kit/pcx.h"

namespace skv {

namespace {
constexpr std::int16_t noDisplay = -6;
constexpr std::int16_t wrongMode = -7;
constexpr std::int16_t badFont = -4000;
}  // namespace

std::int16_t GraphicsKit::selectDisplay(int type) {
    if (type < 0 || type > 26) return noDisplay;
    // Only the 640 x 480 16-colour display exists here; any valid type selects it.
    displaySelected_ = true;
    return 0;
}

std::int16_t GraphicsKit::kitSetMode(int mode) {
    if (!displaySelected_) return noDisplay;
    if (mode != 0 && mode != 1) return wrongMode;
    // There is no text mode to fall back to; mode 0 leaves the screen as it is.
    if (mode == 1 && !inDisplayMode()) console_.setScreenMode(ScreenMode::mode640x480);
    return 0;
}

std::int16_t GraphicsKit::kitSetBackColor(int color) {
    backColor_ = color & 15;
    return 0;
}

std::int16_t GraphicsKit::kitSelectFont(int font, int transparent) {
    switch (font) {
        case 6: fontHeight_ = 16; break;
        case 2: fontHeight_ = 14; break;
        case 3: fontHeight_ = 8; break;
        default: return badFont;
    }
    transparent_ = transparent == 1;
    return 0;
}

std::int16_t GraphicsKit::kitClearScreen(int color, int) {
    if (!displaySelected_) return noDisplay;
    if (!inDisplayMode()) return wrongMode;
    screen_.fill(static_cast<std::uint8_t>(color & 15));
    return 0;
}

std::int16_t GraphicsKit::kitSetColor(int color) {
    foreColor_ = color & 15;
    return 0;
}

std::int16_t GraphicsKit::kitMoveTo(int x, int y) {
    cursorX_ = x;
    cursorY_ = y;
    return 0;
}

// Cells that fall partly or wholly off the screen draw only their visible pixels.
std::int16_t GraphicsKit::kitDrawText(std::string_view text) {
    if (!displaySelected_) return noDisplay;
    // The 8 x 8 set has no glyphs of its own here: it takes the top rows of the 8 x 14 one.
    const Font& font = fontHeight_ == 16 ? font8x16() : font8x14();
    const auto fore = static_cast<std::uint8_t>(foreColor_);
    const auto back = static_cast<std::uint8_t>(backColor_);
    for (char c : text) {
        const std::uint8_t* glyph = font.glyph(static_cast<std::uint8_t>(c));
        for (int dy = 0; dy < fontHeight_; ++dy) {
            const int y = cursorY_ + dy;
            if (y < 0 || y >= screen_.height()) continue;
            for (int dx = 0; dx < 8; ++dx) {
                const int x = cursorX_ + dx;
                if (x < 0 || x >= screenWidth) continue;
                if (glyph[dy] & (0x80 >> dx)) screen_.setPixel(x, y, fore);
                else if (!transparent_) screen_.setPixel(x, y, back);
            }
        }
        cursorX_ += 8;
    }
    return 0;
}

std::int16_t GraphicsKit::savePcxRegion(const std::filesystem::path& name, int x1, int y1, int x2, int y2,
                                        int page) {
    return skv::savePcxRegion(screen_, name, x1, y1, x2, y2, page, displayState());
}

std::int16_t GraphicsKit::showPcxFile(const std::filesystem::path& name, int x, int y, int page) {
    return skv::showPcxFile(screen_, name, x, y, page, displayState());
}

}  // namespace skv
