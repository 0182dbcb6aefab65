// Shows the emulated screen in a Windows window through GDI: the picture is drawn on the
// CPU (FramePainter: 4:3, nearest-neighbour above the screen's size, area-averaged below)
// into a DIB section of the client area's size, and only the bands a change touched are
// copied to the window. WM_PAINT copies what Windows asks for from the same picture.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdint>

#include "host/devices/screen.h"
#include "host/frame/frame_painter.h"
#include "host/frame/shown_frame.h"

namespace skv {

class Win32Presenter {
public:
    explicit Win32Presenter(HWND window) : window_(window) {}
    ~Win32Presenter();
    Win32Presenter(const Win32Presenter&) = delete;
    Win32Presenter& operator=(const Win32Presenter&) = delete;

    // A frame would show something new: the screen changed or the window needs redrawing.
    bool wantsFrame(const Screen& screen) const { return screen.isDirty() || redraw_; }
    bool needsRedraw() const { return redraw_; }
    // Shows what changed of the screen (everything after redrawWindow()); false when
    // nothing had to go out.
    bool present(Screen& screen);
    // The window's size changed or it lost its picture.
    void redrawWindow() { redraw_ = true; }
    // WM_PAINT.
    void paint();

private:
    // A picture of the client area's size; false when the memory cannot be had.
    bool prepare(int width, int height);
    void release();
    void paintWhole();
    void copy(HDC dc, const PixelRect& area);

    HWND window_;
    HDC memory_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
    int width_ = 0, height_ = 0;
    ShownFrame shown_;
    FramePainter painter_;
    bool redraw_ = true;
};

}  // namespace skv
