// A mono 16-bit PCM WAV file written as the samples come: nothing is held in memory,
// and the RIFF sizes are filled in when the file is closed. It is written as a staged
// file: only a closed, whole file takes the name, and a failure leaves an older one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "host/system/staged_file.h"

namespace skv {

class WavWriter {
public:
    WavWriter(const std::filesystem::path& file, int sampleRate);
    // Closes, when not closed before: the samples so far make a whole file too.
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // False once opening or any write has failed.
    bool ok() const { return file_ != nullptr && !failed_; }
    // The system's reason for the first failure (errorText(); 0 for none).
    int error() const { return error_; }

    void write(const std::int16_t* samples, std::size_t frames);

    // Fixes up the header, closes and puts the file in place; false if anything went wrong.
    bool close();

    std::uint64_t framesWritten() const { return dataBytes_ / 2; }
    // RIFF sizes are 32-bit: past about 12 hours at 48 kHz the rest is dropped, so the
    // file stays readable.
    bool truncated() const { return truncated_; }

private:
    std::unique_ptr<StagedFile> file_;
    std::vector<std::uint8_t> buffer_;
    int sampleRate_;
    std::uint64_t dataBytes_ = 0;
    bool failed_ = false;
    int error_ = 0;
    bool truncated_ = false;

    void fail(int error);
    bool flush();
};

}  // namespace skv
