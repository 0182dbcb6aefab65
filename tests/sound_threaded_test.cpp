// The SDL host's arrangement: render() on an audio thread in 512-frame buffers while the
// program thread plays cues and only waits in passes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "console/sound.h"
#include "host/script/script_host.h"

namespace skv {
namespace {

using namespace std::chrono_literals;

class AudioThreadHost : public ScriptHost {
public:
    AudioThreadHost() : ScriptHost(Script{}) {
        speaker().recordEvents(1024);
        audio_ = std::thread([this] {
            std::vector<std::int16_t> buffer(512);
            while (!done_) {
                speaker().render(buffer.data(), buffer.size(), 48000);
                std::this_thread::sleep_for(2ms);  // faster than real time; the order is what counts
            }
        });
    }
    ~AudioThreadHost() override {
        done_ = true;
        audio_.join();
    }
    void pass(NextPass) override { std::this_thread::sleep_for(100us); }

private:
    std::atomic<bool> done_{false};
    std::thread audio_;
};

TEST(SoundThreaded, CuesClickAndBellFromTheProgramThreadWhileAnotherRenders) {
    AudioThreadHost host;
    {
        Sound sound(host);
        sound.playNotes("l23 n54 n64");
        sound.speakerClick();
        sound.beep();
        EXPECT_FALSE(sound.player().playing());
        sound.playNotes("l23 abcdefg");
    }  // the tail is cut off as the sound goes
    EXPECT_FALSE(host.speaker().playerTickActive());

    std::vector<std::uint32_t> divisors;
    std::uint64_t lastFrame = 0;
    for (const SpeakerEvent& e : host.speaker().events()) {
        EXPECT_GE(e.frame, lastFrame);
        lastFrame = e.frame;
        if (e.kind == SpeakerEventKind::divisor) divisors.push_back(e.value);
    }
    ASSERT_GE(divisors.size(), 4u + 11);
    EXPECT_EQ(std::vector<std::uint32_t>(divisors.begin(), divisors.begin() + 4),
              (std::vector<std::uint32_t>{854, 18, 479, 18}));
}

}  // namespace
}  // namespace skv
