// Checks the SDL host's keyboard and pacing with events pushed into SDL's own queue, the
// way the OS would deliver them: each press must give exactly one key, in order; a pass
// must wake for a key, at its time of day and for another thread; changes are shown at
// once, animation by display frames; the recording loop counts a key after a sweep end; the
// silent clock sleeps through clicks and keeps the player's pace; the run-time error report
// waits for its key whatever standard output is; the sound device is looked for only once
// the first frame is out. Runs on any SDL video driver (SDL_VIDEODRIVER=offscreen needs no
// display). Runs as a test; timing bounds are loose.
#include <SDL.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "../host_key_text.h"
#include "../window_host_checks.h"
#include "console/fatal_error.h"
#include "host/devices/speaker_model.h"
#include "host/window/sdl_host.h"
#include "host/devices/silent_clock.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Step {
    enum Kind { down, text } kind;
    SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
    SDL_Keycode sym = SDLK_UNKNOWN;
    Uint16 mod = 0;
    const char* utf8 = "";
    bool repeat = false;  // a key down of the system's auto-repeat
};

Step down(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = 0) { return {Step::down, scancode, sym, mod, ""}; }
Step letter(char c, Uint16 mod = 0) {
    return down(static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'a')), static_cast<SDL_Keycode>(c), mod);
}
Step text(const char* utf8) { return {Step::text, SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN, 0, utf8}; }
Step held(Step step) {
    step.repeat = true;
    return step;
}

void push(const Step& step) {
    SDL_Event event{};
    if (step.kind == Step::down) {
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.scancode = step.scancode;
        event.key.keysym.sym = step.sym;
        event.key.keysym.mod = step.mod;
        event.key.repeat = step.repeat ? 1 : 0;
    } else {
        event.type = SDL_TEXTINPUT;
        SDL_strlcpy(event.text.text, step.utf8, sizeof event.text.text);
    }
    SDL_PushEvent(&event);
}

std::vector<skv::HostKey> keys(std::initializer_list<const char*> list, bool breakLast = false) {
    std::vector<skv::HostKey> out;
    for (const char* k : list) out.push_back({k, false});
    if (breakLast) out.push_back({"", true});
    return out;
}
skv::HostKey scan(unsigned char code) { return {std::string{'\0', static_cast<char>(code)}, false}; }

using windowcheck::check;
using windowcheck::seconds;

void expectKeys(skv::Host& host, const char* name, std::initializer_list<Step> steps,
                std::vector<skv::HostKey> expected) {
    for (const Step& s : steps) push(s);
    host.pass(skv::NextPass::now());
    std::vector<skv::HostKey> got;
    while (auto k = host.takeKey()) got.push_back(*k);
    bool same = got.size() == expected.size();
    for (std::size_t i = 0; same && i < got.size(); ++i)
        same = got[i].bytes == expected[i].bytes && got[i].ctrlBreak == expected[i].ctrlBreak &&
               got[i].repeat == expected[i].repeat;
    std::printf("%-4s %-44s got %s\n", same ? "ok" : "FAIL", name, hostKeysText(got).c_str());
    if (!same) {
        std::printf("     expected %s\n", hostKeysText(expected).c_str());
        ++windowcheck::failures;
    }
}

// A desktop session gives the window's standard output to its journal, a socket: the
// run-time error report is on the screen all the same, and waits there for its key.
void checkErrorReportWaitsWithOutputOnASocket(skv::Host& host) {
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) {
        check(false, "the error report waits with output on a socket", "no socket pair");
        return;
    }
    std::fflush(stdout);
    const int savedOutput = dup(STDOUT_FILENO);
    dup2(pair[0], STDOUT_FILENO);
    skv::ProgramState p(host);
    p.console.setScreenMode(skv::ScreenMode::mode640x480);
    std::thread typist([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        push(down(SDL_SCANCODE_RETURN, SDLK_RETURN));
    });
    const Clock::time_point start = Clock::now();
    int code = -1;
    try {
        skv::fatalError(skv::ErrorCode::overflow, p.console, host, p.sound);
    } catch (const skv::ProgramEnd& end) {
        code = end.returnCode;
    }
    const double waited = seconds(Clock::now() - start);
    typist.join();
    dup2(savedOutput, STDOUT_FILENO);
    close(savedOutput);
    close(pair[0]);
    close(pair[1]);
    check(code == 6 && waited > 0.35, "the error report waits with output on a socket",
          "ended after " + std::to_string(waited) + " s");
}


// Finding a sound device can take longer than everything else at start (a tenth of a
// second where no sound server runs): the first frame goes out before it is looked for.
void checkSoundAfterTheFirstFrame() {
    std::unique_ptr<skv::Host> host = skv::makeSdlHost({false, false, std::nullopt});
    const bool before = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    host->screen().setPixel(1, 1, 3);
    host->pass(skv::NextPass::now());
    const bool after = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    check(!before && after, "the sound device is opened after the first frame",
          std::string(before ? "opened before it" : after ? "" : "never opened") + " (SDL_AUDIODRIVER=" +
              (SDL_getenv("SDL_AUDIODRIVER") ? SDL_getenv("SDL_AUDIODRIVER") : "") + ")");
}

// With nothing to hear, a click or a bell leaves the silent clock asleep; the note
// player's tick still keeps its pace, 1193182 / 2048 a second, from when it starts.
void checkSilentClock() {
    skv::SpeakerModel speaker;
    skv::SilentClock clock(speaker, 48000, 512);
    speaker.writePort61(3);
    speaker.writePort61(0);
    speaker.bell();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    check(speaker.framesRendered() == 0, "a click or a bell wakes no silent clock",
          std::to_string(speaker.framesRendered()) + " frames rendered");
    const Clock::time_point start = Clock::now();
    speaker.setPlayerTick([] {});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const double ran = seconds(Clock::now() - start);
    const auto ticks = static_cast<double>(speaker.playerTicks());
    speaker.setPlayerTick({});
    const double expected = ran * skv::tickClockHz / skv::playerTickDivisor;
    check(ticks > expected * 0.9 && ticks < expected * 1.05, "the player's tick keeps its pace on the silent clock",
          std::to_string(static_cast<int>(ticks)) + " ticks for " + std::to_string(static_cast<int>(expected)));
}

}  // namespace

int main() {
    checkSoundAfterTheFirstFrame();
    std::unique_ptr<skv::Host> host = skv::makeSdlHost({true, false, std::nullopt});
    windowcheck::checkFirstScreen(*host);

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
    const skv::HostKey sRepeat{"s", false, true};
    expectKeys(*host, "held s: the press, then repeats",
               {letter('s'), text("s"), held(letter('s')), text("s"), held(letter('s')), text("s")},
               {{"s", false}, sRepeat, sRepeat});
    expectKeys(*host, "held Enter and held left repeat",
               {down(SDL_SCANCODE_RETURN, SDLK_RETURN), held(down(SDL_SCANCODE_RETURN, SDLK_RETURN)),
                held(down(SDL_SCANCODE_LEFT, SDLK_LEFT))},
               {{"\r", false}, {"\r", false, true}, {std::string{'\0', 0x4B}, false, true}});
    expectKeys(*host, "a repeat's text does not mark the next press",
               {held(letter('s')), text("s"), letter('x'), text("x")}, {sRepeat, {"x", false}});
    expectKeys(*host, "alt+enter is no key", {down(SDL_SCANCODE_RETURN, SDLK_RETURN, lalt)}, {});
    expectKeys(*host, "alt+enter back", {down(SDL_SCANCODE_RETURN, SDLK_RETURN, lalt)}, {});

    // Letters as the OS gives them: a key down, then its text.
    const windowcheck::Typist type = [](char c) {
        push(letter(c));
        push(text(std::string(1, c).c_str()));
    };
    windowcheck::checkKeysAndPacing(*host, type);

    // Another thread ends a wait for a key, with no key.
    std::thread watcher([waker = skv::sdlHostWaker(*host)] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        waker();
    });
    const Clock::time_point start = Clock::now();
    host->pass(skv::NextPass::key());
    const double woken = seconds(Clock::now() - start);
    watcher.join();
    check(!host->takeKey() && woken > 0.19 && woken < 1.0, "the waker ends a key wait", std::to_string(woken) + " s");

    windowcheck::checkKeyAfterSweepEnd(*host, type);
    checkErrorReportWaitsWithOutputOnASocket(*host);
    checkSilentClock();

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    host->pass(skv::NextPass::now());
    check(host->endRequest() == skv::EndRequest::windowClosed, "the close button asks to end", "");

    std::printf("%s\n", windowcheck::failures ? "FAILED" : "all passed");
    return windowcheck::failures ? 1 : 0;
}
