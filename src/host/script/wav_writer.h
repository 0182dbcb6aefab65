// A mono 16-bit PCM WAV file written as the samples come: nothing is held in memory,
// and the RIFF sizes are filled in when the file is closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace skv {

class WavWriter {
public:
    WavWriter(const std::filesystem::path& file, int sampleRate);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // False once opening or any write has failed.
    bool ok() const { return file_ != nullptr && !failed_; }
    // The system's reason for the first failure (0 for none, or none known).
    int error() const { return error_; }

    void write(const std::int16_t* samples, std::size_t frames);

    // Fixes up the header and closes; false if anything went wrong. Called by the
    // destructor when not called before.
    bool close();

    std::uint64_t framesWritten() const { return dataBytes_ / 2; }
    // RIFF sizes are 32-bit: past about 12 hours at 48 kHz the rest is dropped, so the
    // file stays readable.
    bool truncated() const { return truncated_; }

private:
    std::FILE* file_ = nullptr;
    int sampleRate_;
    std::uint64_t dataBytes_ = 0;
    bool failed_ = false;
    int error_ = 0;
    bool truncated_ = false;

    void fail();
};

}  // namespace skv
