// PLACEHOLDER (lead): replaced by the sound subsystem's owner.
#pragma once
#include <string_view>
#include "host/host.h"
namespace skv {
class Sound {
public:
    explicit Sound(Host& host) : host_(host) {}
    void speakerClick() {}
    void playNotes(std::string_view) {}
    void beep() {}
    void stopPlayer() {}
private:
    Host& host_;
};
}  // namespace skv
