/*
 * Two paths share one picture and the redraw_ flag. present() takes the screen's change into
 * shown_, has the painter update the pixels and copies the areas it reports; paint() answers
 * Windows from the same pixels and repaints them only when redraw_ is set. Both call prepare()
 * first, which makes a new picture when the client size differs and sets redraw_, since that
 * picture is still blank.
 */
#include "host/win32/win32_presenter.h"

#include <algorithm>

namespace skv {

Win32Presenter::~Win32Presenter() { release(); }

void Win32Presenter::release() {
    // GDI does not delete a bitmap that is selected into a DC, so the earlier object goes back in
    // first.
    if (memory_) {
        SelectObject(memory_, previous_);
        DeleteDC(memory_);
    }
    if (bitmap_) DeleteObject(bitmap_);
    memory_ = nullptr;
    bitmap_ = nullptr;
    pixels_ = nullptr;
    width_ = height_ = 0;
}

bool Win32Presenter::prepare(int width, int height) {
    if (pixels_ && width == width_ && height == height_) return true;
    release();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;     // 0x00RRGGBB, as the painter writes
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    memory_ = bitmap_ ? CreateCompatibleDC(nullptr) : nullptr;
    // Without a bitmap memory_ is null too, so one test covers both failures; release() then frees
    // a bitmap that got no DC.
    if (!memory_) {
        release();
        return false;
    }
    previous_ = SelectObject(memory_, bitmap_);
    pixels_ = static_cast<std::uint32_t*>(bits);
    width_ = width;
    height_ = height;
    redraw_ = true;
    return true;
}

void Win32Presenter::copy(HDC dc, const PixelRect& area) {
    if (!area.empty()) BitBlt(dc, area.x, area.y, area.w, area.h, memory_, area.x, area.y, SRCCOPY);
}

bool Win32Presenter::present(Screen& screen) {
    const ShownFrame::Change change = screen.isDirty() ? shown_.take(screen) : ShownFrame::Change{};
    if (change.empty() && !redraw_) return false;
    RECT client{};
    GetClientRect(window_, &client);
    // A minimised window has a 0 x 0 client area and gets a 1 x 1 picture.
    if (!prepare(std::max(1L, client.right), std::max(1L, client.bottom))) return false;
    GdiFlush();  // GDI may still be reading the picture for an earlier copy
    const FramePainter::Painted painted = painter_.paint(shown_, change, redraw_, pixels_, width_, width_, height_);
    redraw_ = false;
    if (const HDC dc = GetDC(window_)) {
        for (int i = 0; i < painted.count; ++i) copy(dc, painted.areas[static_cast<std::size_t>(i)]);
        ReleaseDC(window_, dc);
    }
    return true;
}

void Win32Presenter::paintWhole() {
    GdiFlush();
    painter_.paint(shown_, {}, true, pixels_, width_, width_, height_);
    redraw_ = false;
}

void Win32Presenter::paint() {
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(window_, &ps);
    if (!dc) return;
    RECT client{};
    GetClientRect(window_, &client);
    // A resize lands here before the next pass: the picture follows the frame last shown.
    if (prepare(std::max(1L, client.right), std::max(1L, client.bottom))) {
        if (redraw_) paintWhole();
        const RECT& r = ps.rcPaint;
        // RECT holds edges, the copy takes sizes: left 10 and right 110 give 100 columns from x
        // 10.
        copy(dc, {r.left, r.top, r.right - r.left, r.bottom - r.top});
    }
    // Reached even when prepare() fails, as a successful BeginPaint needs its EndPaint.
    EndPaint(window_, &ps);
}

}  // namespace skv
