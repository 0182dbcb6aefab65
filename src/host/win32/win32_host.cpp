// The Windows desktop host: a Win32 window showing the screen through GDI, the keyboard
// (or redirected standard input) as the type-ahead buffer, the system clock, and waveOut
// for the speaker; what every window host does is DesktopHost's.
//
// Messages: keyboard messages are taken from the queue here, before dispatch, so that the
// key down and the WM_CHAR that TranslateMessage posts for it meet in the type-ahead
// buffer, and so that no Alt press reaches the system's menu handling (which would eat
// the next key). Alt+F4 closes the window as its close button does.
#include "host/window_host.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <chrono>
#include <memory>

#include "host/desktop/desktop_host.h"
#include "host/system/win32/end_request_event.h"
#include "host/system/win32/stdin_arrival.h"
#include "host/system/win32/wide_text.h"
#include "host/win32/win32_audio.h"
#include "host/win32/win32_keyboard.h"
#include "host/win32/win32_presenter.h"
#include "host/win32/win32_wait.h"
#include "host/win32/win32_window.h"

namespace skv {

namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned vkF4 = 0x73;

bool down(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

// The keyboard's state as of the message being handled.
PcModifiers modifiers() {
    PcModifiers m;
    m.shift = down(VK_SHIFT);
    m.ctrl = down(VK_CONTROL);
    m.leftAlt = down(VK_LMENU);
    // With AltGr Windows also reports Ctrl (a left Ctrl it makes up).
    m.altGr = down(VK_RMENU) && !m.leftAlt;
    return m;
}

class Win32Host final : public DesktopHost {
public:
    explicit Win32Host(const WindowHostOptions& options)
        : DesktopHost(options),
          window_(&Win32Host::procedure, this, options.fullscreen),
          presenter_(window_.handle()),
          audio_(speaker_, options.mute) {
        ready_ = true;
    }
    // The window's last messages come while it is destroyed, after the parts they would use.
    ~Win32Host() override { ready_ = false; }

    void setTitle(std::string_view title) override { window_.setTitle(title); }
    bool capsLock() const override { return (GetKeyState(VK_CAPITAL) & 1) != 0; }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* host = reinterpret_cast<Win32Host*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (!host || !host->ready_) {
            // The window is being made, before the host is: it has nothing to show yet.
            if (message == WM_CLOSE) return 0;
            return DefWindowProcW(window, message, wParam, lParam);
        }
        return host->handle(window, message, wParam, lParam);
    }

    LRESULT handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_CLOSE:
                closeRequested_ = true;
                return 0;
            case WM_ENDSESSION:
                // The program's thread is here, under the pass: the end runs once this
                // returns, and the session's own watcher holds the session for it.
                noteSessionEnd(wParam, lParam);
                return 0;
            case WM_PAINT:
                presenter_.paint();
                return 0;
            case WM_ERASEBKGND:
                return 1;
            case WM_SIZE:
                presenter_.redrawWindow();
                return 0;
            case WM_DISPLAYCHANGE:
                window_.updateRefreshRate();
                presenter_.redrawWindow();
                break;
            case WM_DPICHANGED: {
                const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
                SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                             suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
                return 0;
            }
            case WM_GETMINMAXINFO: {
                auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
                info->ptMinTrackSize = window_.minimumSize();
                return 0;
            }
            case WM_SETCURSOR:
                if (window_.fullscreen() && LOWORD(lParam) == HTCLIENT) {
                    SetCursor(nullptr);
                    return TRUE;
                }
                break;
            case WM_SYSCOMMAND:
                // Alt alone would open the (absent) menu and swallow the next key.
                if ((wParam & 0xFFF0) == SC_KEYMENU) return 0;
                break;
            default:
                break;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    double framePeriodSeconds() const override { return window_.framePeriodSeconds(); }

    void showMessageBox(const std::string& text) override {
        MessageBoxW(window_.handle(), wideFromUtf8(text).c_str(), L"Skalventor", MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
    }
    bool needsRedraw() const override { return presenter_.needsRedraw(); }

    void waitForEvents(Clock::duration duration, bool) override {
        switch (wait_.wait(duration)) {
            case Win32Wait::Woke::message:
                pumpEvents();
                break;
            case Win32Wait::Woke::event:
                // Piped input or an end request.
                woken_ = true;
                break;
            case Win32Wait::Woke::time:
                break;
        }
    }

    void present() override {
        if (!presenter_.wantsFrame(screen_)) return;
        if (presenter_.present(screen_)) frameShown();
    }

    void pumpEvents() override {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) take(message);
        windowsKeys_.otherMessage();
        audio_.checkDevice();
    }

    void take(const MSG& message) {
        switch (message.message) {
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN:
                keyDown(message);
                TranslateMessage(&message);
                return;
            case WM_CHAR:
            case WM_SYSCHAR:
                if (!inputRedirected()) windowsKeys_.character(static_cast<char16_t>(message.wParam));
                return;
            case WM_DEADCHAR:
            case WM_SYSDEADCHAR:
                return;
            case WM_KEYUP:
            case WM_SYSKEYUP:
                windowsKeys_.otherMessage();
                // Alt's release posts the character typed as its code on the keypad.
                TranslateMessage(&message);
                return;
            case WM_QUIT:
                closeRequested_ = true;
                return;
            default:
                DispatchMessageW(&message);
                return;
        }
    }

    void keyDown(const MSG& message) {
        const auto virtualKey = static_cast<unsigned>(message.wParam);
        const bool repeat = (message.lParam & (1 << 30)) != 0;
        const bool altHeld = (message.lParam & (1 << 29)) != 0;
        if (virtualKey == vkF4 && altHeld && message.message == WM_SYSKEYDOWN) {
            closeRequested_ = true;
            return;
        }
        const Win32KeyDown key{virtualKey, MapVirtualKeyW(virtualKey, MAPVK_VK_TO_CHAR), modifiers()};
        if (inputRedirected()) {
            windowsKeys_.otherMessage();
            if (isFullscreenToggle(pcKeyDownOf(key)) && !repeat) window_.toggleFullscreen();
            return;
        }
        if (!windowsKeys_.keyDown(key, repeat) && !repeat) window_.toggleFullscreen();
    }

    // Declaration order is teardown order, reversed: the sound thread stops before the
    // window goes.
    bool ready_ = false;
    Win32Window window_;
    Win32Presenter presenter_;
    Win32Audio audio_;
    // The console's end request (Ctrl-C, closing the console) and piped input end a wait
    // as a key does.
    Win32Wait wait_{endRequestEvent(), stdinArrivalEvent(stdin_)};
    Win32Keyboard windowsKeys_{keyboard_};
};

}  // namespace

std::unique_ptr<Host> makeWindowHost(const WindowHostOptions& options) { return std::make_unique<Win32Host>(options); }

}  // namespace skv
