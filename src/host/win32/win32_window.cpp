#include "host/win32/win32_window.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "host/devices/screen.h"
#include "host/frame/window_size.h"

namespace skv {

namespace {

constexpr wchar_t className[] = L"Skalventor";
constexpr DWORD windowedStyle = WS_OVERLAPPEDWINDOW;

std::wstring wide(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(std::max(length, 0)), L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), length);
    return text;
}

// Pixels are pixels: without this a high-density desktop stretches the picture with
// blur. The call of Windows 10 (1703) where it is there, else the older one.
void claimDpiAwareness() {
    using SetContext = BOOL(WINAPI*)(HANDLE);
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    const auto setContext =
        user32 ? reinterpret_cast<SetContext>(
                     reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDpiAwarenessContext")))
               : nullptr;
    // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
    if (setContext && setContext(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4)))) return;
    SetProcessDPIAware();
}

double desktopScale() {
    const HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return densityScale(dpi);
}

// The outer size of a window whose client area is `width` x `height`.
SIZE outerSize(int width, int height) {
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, windowedStyle, FALSE, 0);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

void registerClass(WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(1));
    windowClass.lpszClassName = className;
    // Nothing to erase with: every pixel of the client area is painted.
    windowClass.hbrBackground = nullptr;
    RegisterClassExW(&windowClass);  // a second window finds it registered
}

// Started from the Start menu or Explorer, the program gets a console of its own beside the
// window, empty but for a line or two: hidden, as the window is the program. A console it
// was started from (cmd, PowerShell) has other processes on it and stays.
void hideOwnConsole() {
    DWORD processes[2];
    const HWND console = GetConsoleWindow();
    if (console && GetConsoleProcessList(processes, 2) == 1) ShowWindow(console, SW_HIDE);
}

}  // namespace

Win32Window::Win32Window(WNDPROC procedure, void* owner, bool fullscreen) {
    claimDpiAwareness();
    registerClass(procedure);
    RECT work{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) work = {};
    const WindowSize size = initialWindowSize(desktopScale(), work.right - work.left, work.bottom - work.top);
    const SIZE outer = outerSize(size.width, size.height);
    const int x = work.left + std::max(0L, (work.right - work.left - outer.cx) / 2);
    const int y = work.top + std::max(0L, (work.bottom - work.top - outer.cy) / 2);
    window_ = CreateWindowExW(0, className, L"Skalventor", windowedStyle, x, y, outer.cx, outer.cy, nullptr, nullptr,
                              GetModuleHandleW(nullptr), owner);
    if (!window_)
        throw std::runtime_error("cannot open the window: CreateWindowEx failed (error " +
                                 std::to_string(GetLastError()) + ")");
    updateRefreshRate();
    if (fullscreen) toggleFullscreen();
    hideOwnConsole();
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
}

Win32Window::~Win32Window() {
    if (window_) DestroyWindow(window_);
}

SIZE Win32Window::clientSize() const {
    RECT client{};
    GetClientRect(window_, &client);
    return {std::max(client.right - client.left, 1L), std::max(client.bottom - client.top, 1L)};
}

POINT Win32Window::minimumSize() const {
    const SIZE outer = outerSize(screenWidth / 2, screenMaxHeight / 2);
    return {outer.cx, outer.cy};
}

void Win32Window::setTitle(std::string_view utf8) { SetWindowTextW(window_, wide(utf8).c_str()); }

void Win32Window::toggleFullscreen() {
    if (!fullscreen_) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        placement_.length = sizeof placement_;
        if (!GetWindowPlacement(window_, &placement_) ||
            !GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor))
            return;
        SetWindowLongPtrW(window_, GWL_STYLE, WS_POPUP | WS_VISIBLE);
        const RECT& r = monitor.rcMonitor;
        SetWindowPos(window_, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
        fullscreen_ = true;
    } else {
        SetWindowLongPtrW(window_, GWL_STYLE, windowedStyle | WS_VISIBLE);
        SetWindowPlacement(window_, &placement_);
        SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
        fullscreen_ = false;
    }
    InvalidateRect(window_, nullptr, FALSE);
}

void Win32Window::updateRefreshRate() {
    const HDC dc = GetDC(window_);
    // 0 and 1 stand for the hardware's default rate.
    const int rate = dc ? GetDeviceCaps(dc, VREFRESH) : 0;
    if (dc) ReleaseDC(window_, dc);
    framePeriodSeconds_ = 1.0 / (rate > 1 ? rate : 60);
}

}  // namespace skv
