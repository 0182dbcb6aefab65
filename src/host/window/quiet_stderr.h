// Standard error sent to /dev/null for the life of the object. Sound libraries write their
// own diagnostics there when they look for a device (ALSA's "cannot find card" alone is eight
// lines); the program says in one line of its own what it makes of the outcome.
#pragma once

namespace skv {

class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace skv
