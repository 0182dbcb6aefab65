// Ends the session for one program the way Windows does at logoff: WM_QUERYENDSESSION to
// each of its top-level windows (hidden ones too), then, when all agreed, WM_ENDSESSION.
// Returns once every window has answered, which is when Windows may end the process.
//   end_session.exe WINDOW_CLASS    the program's window, which names its process
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<HWND> windowsOf(DWORD process) {
    struct Search {
        DWORD process;
        std::vector<HWND> found;
    } search{process, {}};
    ::EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(p);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(w, &owner);
            if (owner == s.process) s.found.push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string name = argv[1];
    const HWND main = ::FindWindowW(std::wstring(name.begin(), name.end()).c_str(), nullptr);
    DWORD process = 0;
    if (!main || !::GetWindowThreadProcessId(main, &process)) {
        std::fprintf(stderr, "end_session: no such window\n");
        return 1;
    }
    const std::vector<HWND> windows = windowsOf(process);
    for (HWND w : windows) {
        DWORD_PTR agreed = 0;
        if (!::SendMessageTimeoutW(w, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 5000, &agreed) || !agreed) {
            std::fprintf(stderr, "end_session: a window refused the end\n");
            return 1;
        }
    }
    for (HWND w : windows) ::SendMessageTimeoutW(w, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 10000, nullptr);
    std::printf("%zu windows\n", windows.size());
    return 0;
}
