#include "program/driver.h"

#include "console/runtime_error.h"
#include "pause/pause_mode.h"
#include "program/program_state.h"
#include "recorder/recording_loop.h"
#include "recorder/run_settings.h"

namespace skv {

namespace {

enum class Stage { runSettings, recording, pause };

void runStages(ProgramState& p) {
    Stage stage = Stage::runSettings;
    for (;;) {
        switch (stage) {
            case Stage::runSettings:
                askRunSettings(p);
                stage = Stage::recording;
                break;
            case Stage::recording:
                if (recordingLoop(p) == RecorderExit::pause) {
                    stage = Stage::pause;
                } else {
                    endSweep(p);
                }
                break;
            case Stage::pause:
                pauseMode(p);
                stage = Stage::recording;
                break;
        }
    }
}

}  // namespace

int runProgram(Host& host) {
    ProgramState p(host);
    try {
        runStages(p);
    } catch (const ProgramEnd& end) {
        p.sound.stopPlayer();
        return end.returnCode;
    }
    return 0;
}

}  // namespace skv
