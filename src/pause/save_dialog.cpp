#include "pause/save_dialog.h"

namespace skv {

// Not built yet: nothing is saved.
bool saveDialog(ProgramState& p) {
    p.recorder.lastKey.clear();
    return false;
}

}  // namespace skv
