// Checks the SDL host's keyboard and pacing with events pushed into SDL's own queue, the
// way the OS would deliver them: each press must give exactly one key, in order, and a
// pass must wake for a key and for a frame that is due. Runs on any SDL video driver
// (SDL_VIDEODRIVER=offscreen needs no display). Runs as a test; timing bounds are loose.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "host/window/sdl_host.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Step {
    enum Kind { down, text } kind;
    SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
    SDL_Keycode sym = SDLK_UNKNOWN;
    Uint16 mod = 0;
    const char* utf8 = "";
};

Step down(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = 0) { return {Step::down, scancode, sym, mod, ""}; }
Step letter(char c, Uint16 mod = 0) {
    return down(static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'a')), static_cast<SDL_Keycode>(c), mod);
}
Step text(const char* utf8) { return {Step::text, SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN, 0, utf8}; }

void push(const Step& step) {
    SDL_Event event{};
    if (step.kind == Step::down) {
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.scancode = step.scancode;
        event.key.keysym.sym = step.sym;
        event.key.keysym.mod = step.mod;
    } else {
        event.type = SDL_TEXTINPUT;
        SDL_strlcpy(event.text.text, step.utf8, sizeof event.text.text);
    }
    SDL_PushEvent(&event);
}

std::string show(const std::vector<skv::HostKey>& keys) {
    std::string out;
    for (const skv::HostKey& k : keys) {
        if (k.ctrlBreak) out += "[break]";
        for (unsigned char b : k.bytes) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "%02x", b);
            out += buf;
        }
        out += ' ';
    }
    return out;
}

std::vector<skv::HostKey> keys(std::initializer_list<const char*> list, bool breakLast = false) {
    std::vector<skv::HostKey> out;
    for (const char* k : list) out.push_back({k, false});
    if (breakLast) out.push_back({"", true});
    return out;
}
skv::HostKey scan(unsigned char code) { return {std::string{'\0', static_cast<char>(code)}, false}; }

int failures = 0;

void expectKeys(skv::Host& host, const char* name, std::initializer_list<Step> steps,
                std::vector<skv::HostKey> expected) {
    for (const Step& s : steps) push(s);
    host.pass(skv::NextPass::now());
    std::vector<skv::HostKey> got;
    while (auto k = host.takeKey()) got.push_back(*k);
    bool same = got.size() == expected.size();
    for (std::size_t i = 0; same && i < got.size(); ++i)
        same = got[i].bytes == expected[i].bytes && got[i].ctrlBreak == expected[i].ctrlBreak;
    std::printf("%-4s %-44s got %s\n", same ? "ok" : "FAIL", name, show(got).c_str());
    if (!same) {
        std::printf("     expected %s\n", show(expected).c_str());
        ++failures;
    }
}

void check(bool ok, const char* name, const std::string& detail) {
    std::printf("%-4s %-44s %s\n", ok ? "ok" : "FAIL", name, detail.c_str());
    if (!ok) ++failures;
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int main() {
    std::unique_ptr<skv::Host> host = skv::makeSdlHost({true, false});
    host->pass(skv::NextPass::now());

    const Uint16 ctrl = KMOD_LCTRL, lalt = KMOD_LALT, ralt = KMOD_RALT, num = KMOD_NUM;
    expectKeys(*host, "printable key: down then text", {letter('s'), text("s")}, keys({"s"}));
    expectKeys(*host, "ctrl+a with text after it", {letter('a', ctrl), text("a")}, keys({"\x01"}));
    expectKeys(*host, "ctrl+a without text", {letter('a', ctrl)}, keys({"\x01"}));
    expectKeys(*host, "ctrl+a then s: only ctrl+a's text is eaten", {letter('a', ctrl), letter('s'), text("s")},
               keys({"\x01", "s"}));
    expectKeys(*host, "ctrl+c is code 3", {letter('c', ctrl)}, keys({"\x03"}));
    expectKeys(*host, "left alt+q with text", {letter('q', lalt), text("q")}, {scan(0x10)});
    expectKeys(*host, "right alt as AltGr: @", {down(SDL_SCANCODE_2, SDLK_2, ralt), text("@")}, keys({"@"}));
    expectKeys(*host, "right alt as AltGr: mu", {letter('m', ralt), text("\xC2\xB5")}, keys({"\xE6"}));
    expectKeys(*host, "right alt as Alt: q typed q", {letter('q', ralt), text("q")}, {scan(0x10)});
    expectKeys(*host, "right alt as Alt: no text", {letter('q', ralt)}, {scan(0x10)});
    expectKeys(*host, "right alt+q then s keeps order", {letter('q', ralt), letter('s'), text("s")},
               {scan(0x10), {"s", false}});
    expectKeys(*host, "ctrl+right alt (AltGr on Windows)", {letter('q', ctrl | ralt), text("@")}, keys({"@"}));
    expectKeys(*host, "dead key then e gives e acute", {letter('e'), text("\xC3\xA9")}, keys({"\x82"}));
    expectKeys(*host, "Norwegian letters", {text("\xC3\xA5"), text("\xC3\xB8"), text("\xC3\xA6"), text("\xC3\x85"),
                                            text("\xC3\x98"), text("\xC3\x86")},
               keys({"\x86", "\x9B", "\x91", "\x8F", "\x9D", "\x92"}));
    expectKeys(*host, "euro sign is dropped", {down(SDL_SCANCODE_E, SDLK_e, ralt), text("\xE2\x82\xAC")}, {});
    expectKeys(*host, "keypad + and main +",
               {down(SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, num), text("+"), down(SDL_SCANCODE_MINUS, SDLK_PLUS),
                text("+")},
               keys({"+", "+"}));
    expectKeys(*host, "keypad 4: Num Lock on, off",
               {down(SDL_SCANCODE_KP_4, SDLK_KP_4, num), text("4"), down(SDL_SCANCODE_KP_4, SDLK_KP_4)},
               {{"4", false}, scan(0x4B)});
    expectKeys(*host, "Enter, keypad Enter, Esc, Backspace, Tab",
               {down(SDL_SCANCODE_RETURN, SDLK_RETURN), down(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER),
                down(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), down(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE),
                down(SDL_SCANCODE_TAB, SDLK_TAB), text("\t")},
               keys({"\r", "\r", "\x1b", "\b", "\t"}));
    expectKeys(*host, "cursor and function keys",
               {down(SDL_SCANCODE_LEFT, SDLK_LEFT), down(SDL_SCANCODE_F1, SDLK_F1), down(SDL_SCANCODE_F12, SDLK_F12),
                down(SDL_SCANCODE_END, SDLK_END, ctrl), down(SDL_SCANCODE_HOME, SDLK_HOME, ctrl)},
               {scan(0x4B), scan(0x3B), scan(0x86), scan(0x75), scan(0x77)});
    expectKeys(*host, "ctrl+pause is ctrl-break, pause alone nothing",
               {down(SDL_SCANCODE_PAUSE, SDLK_PAUSE, ctrl), down(SDL_SCANCODE_PAUSE, SDLK_PAUSE)}, keys({}, true));
    expectKeys(*host, "alt+enter is no key", {down(SDL_SCANCODE_RETURN, SDLK_RETURN, lalt)}, {});
    expectKeys(*host, "alt+enter back", {down(SDL_SCANCODE_RETURN, SDLK_RETURN, lalt)}, {});

    // A burst typed while the program was busy: all of it, in order, one key a pass.
    std::string burst;
    for (int i = 0; i < 50; ++i) {
        const char c = static_cast<char>('a' + i % 26);
        burst.push_back(c);
        push(letter(c));
        push(text(std::string(1, c).c_str()));
    }
    std::string delivered;
    int passes = 0;
    for (; passes < 200; ++passes) {
        host->pass(skv::NextPass::now());
        auto k = host->takeKey();
        if (!k) break;
        delivered += k->bytes;
    }
    check(delivered == burst && passes == 50, "burst of 50 keys, one a pass", std::to_string(passes) + " passes");

    // A key pushed by another thread ends a long idle at once.
    std::thread typist([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        push(letter('s'));
        push(text("s"));
    });
    Clock::time_point start = Clock::now();
    host->pass(skv::NextPass::key());
    const double woke = seconds(Clock::now() - start);
    typist.join();
    const bool gotKey = host->takeKey().has_value();
    check(gotKey && woke > 0.19 && woke < 1.0, "a key ends a 5 s idle", std::to_string(woke) + " s");

    // A change just after a frame is shown during the idle, at the next frame slot.
    host->screen().setPixel(10, 10, 4);
    host->pass(skv::NextPass::now());
    host->screen().setPixel(10, 10, 5);
    host->pass(skv::NextPass::now());  // too soon for another frame
    const bool pendingAfterShortPass = host->screen().isDirty();
    start = Clock::now();
    host->pass({0.3});
    const double idled = seconds(Clock::now() - start);
    check(pendingAfterShortPass && !host->screen().isDirty() && idled > 0.28, "a pending frame is shown in the idle",
          std::to_string(idled) + " s idle");

    // Passes keep to 1,000 a second on average.
    start = Clock::now();
    for (int i = 0; i < 2000; ++i) host->pass(skv::NextPass::now());
    const double took = seconds(Clock::now() - start);
    check(took > 1.9 && took < 3.0, "2000 passes of 1 ms", std::to_string(took) + " s");

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    host->pass(skv::NextPass::now());
    check(host->endRequest() == skv::EndRequest::windowClosed, "the close button asks to end", "");

    std::printf("%s\n", failures ? "FAILED" : "all passed");
    return failures ? 1 : 0;
}
