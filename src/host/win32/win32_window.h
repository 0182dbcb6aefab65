// The Windows window itself: created at twice the screen's size on a normal-density
// desktop (window_size.h), no smaller than half of it, with a UTF-16 title; Alt+Enter's
// full screen covers the monitor with a borderless window and hides the pointer over it.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string_view>

namespace skv {

class Win32Window {
public:
    // `procedure` gets the window's messages, `owner` is kept in GWLP_USERDATA before the
    // first of them. Throws std::runtime_error when the window cannot be made.
    Win32Window(WNDPROC procedure, void* owner, bool fullscreen);
    ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    HWND handle() const { return window_; }
    // The client area's size, at least 1 x 1.
    SIZE clientSize() const;

    void setTitle(std::string_view utf8);
    void toggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    // The window's smallest outer size, for WM_GETMINMAXINFO.
    POINT minimumSize() const;

    double framePeriodSeconds() const { return framePeriodSeconds_; }
    void updateRefreshRate();

private:
    HWND window_ = nullptr;
    bool fullscreen_ = false;
    WINDOWPLACEMENT placement_{};
    double framePeriodSeconds_ = 1.0 / 60;
};

}  // namespace skv
