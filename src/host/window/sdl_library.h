// SDL itself, initialised for video and events only: a joystick subsystem would wake the
// event wait periodically, and audio is opened on its own so that a machine without
// sound still gets a window.
#pragma once

namespace skv {

class SdlLibrary {
public:
    // Throws std::runtime_error when no display can be reached.
    SdlLibrary();
    ~SdlLibrary();
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;
};

}  // namespace skv
