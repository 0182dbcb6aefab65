// Everything one run of the program owns: the devices, the kit and the shared records.
// Stages reach the shared state through it; every test builds a fresh one.
#pragma once

#include <cstdint>

#include "console/console.h"
#include "console/keyboard.h"
#include "console/line_input.h"
#include "console/sound.h"
#include "console/window_title.h"
#include "host/host.h"
#include "kit/graphics_kit.h"
#include "log/session_log.h"
#include "state/fixed_session.h"
#include "state/recorder_state.h"

namespace skv {

struct ProgramState {
    explicit ProgramState(Host& h, LogOptions logOptions = {}, FixedSession fixedSession = {})
        : host(h), console(h.screen()), keyboard(h), sound(h), lineInput(console, h, sound), kit(console, h.screen()),
          title(h), log(title, std::move(logOptions)), session(std::move(fixedSession)) {}

    Host& host;
    Console console;
    Keyboard keyboard;
    Sound sound;
    LineInput lineInput;
    GraphicsKit kit;
    WindowTitle title;
    SessionLog log;
    FixedSession session;
    ChartSettings chart;
    RecorderState recorder;
    std::int16_t kitStatus = 0;
    std::int16_t cycleColor = 0;
    // The pause offers the save dialog; a replay, which writes no file but its own output,
    // turns it off.
    bool savesOffered = true;
};

}  // namespace skv
