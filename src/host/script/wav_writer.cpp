/*
 * Streams 16-bit mono samples into a staged WAV file through a memory buffer that begins with a
 * provisional header. Closing flushes the buffer, rewrites the header at offset 0 with the final
 * data size, and only then places the file. The first failure is latched, so later writes do
 * nothing and the file is not placed.
 */
#include "host/script/wav_writer.h"

#include <algorithm>
#include <array>

#include "host/system/system_file.h"

namespace skv {

namespace {

constexpr std::size_t headerBytes = 44;
// The largest data chunk whose RIFF size (data + 36) still fits 32 bits, in whole samples.
constexpr std::uint64_t maxDataBytes = (0xFFFFFFFFull - 36) & ~1ull;

void put16(std::uint8_t* at, std::uint32_t v) {
    at[0] = static_cast<std::uint8_t>(v);
    at[1] = static_cast<std::uint8_t>(v >> 8);
}

// Low half first, so 48000 (0xBB80) becomes the bytes 80 BB 00 00.
void put32(std::uint8_t* at, std::uint32_t v) {
    put16(at, v & 0xFFFF);
    put16(at + 2, v >> 16);
}

std::array<std::uint8_t, headerBytes> header(int sampleRate, std::uint32_t dataBytes) {
    std::array<std::uint8_t, headerBytes> h{};
    auto rate = static_cast<std::uint32_t>(sampleRate);
    std::copy_n("RIFF", 4, h.begin());
    put32(&h[4], dataBytes + 36);
    std::copy_n("WAVEfmt ", 8, h.begin() + 8);
    put32(&h[16], 16);        // fmt chunk size
    put16(&h[20], 1);         // PCM
    put16(&h[22], 1);         // mono
    put32(&h[24], rate);
    put32(&h[28], rate * 2);  // bytes per second
    put16(&h[32], 2);         // bytes per frame
    put16(&h[34], 16);        // bits per sample
    std::copy_n("data", 4, h.begin() + 36);
    put32(&h[40], dataBytes);
    return h;
}

constexpr std::size_t bufferBytes = 64 * 1024;

}  // namespace

WavWriter::WavWriter(const std::filesystem::path& file, int sampleRate)
    : file_(std::make_unique<StagedFile>(file)), sampleRate_(sampleRate) {
    if (!file_->file().valid()) {
        fail(file_->error());
        return;
    }
    buffer_.reserve(bufferBytes);
    // The sizes stay 0 until close.
    const auto h = header(sampleRate_, 0);
    buffer_.assign(h.begin(), h.end());
}

void WavWriter::fail(int error) {
    // Later errors don't replace the first; a failure that reports 0 is recorded as disk full.
    if (!failed_) error_ = error != 0 ? error : diskFullError();
    failed_ = true;
}

bool WavWriter::flush() {
    if (!failed_ && !buffer_.empty() && !file_->write(buffer_.data(), buffer_.size())) fail(file_->error());
    // Cleared even after a failure, so the buffer can't grow and the bytes are not tried again.
    buffer_.clear();
    return !failed_;
}

WavWriter::~WavWriter() { close(); }

void WavWriter::write(const std::int16_t* samples, std::size_t frames) {
    if (!ok() || frames == 0) return;
    std::uint64_t room = (maxDataBytes - dataBytes_) / 2;
    // Samples past the 32-bit size limit are dropped and noted in truncated_, apart from failed_.
    if (frames > room) {
        frames = static_cast<std::size_t>(room);
        truncated_ = true;
    }
    // Little-endian on disk whatever the machine is.
    for (std::size_t i = 0; i < frames; ++i) {
        // With the 44 header bytes in front, the first flush comes at sample 32,747.
        if (buffer_.size() + 2 > bufferBytes && !flush()) return;
        const auto v = static_cast<std::uint16_t>(samples[i]);
        buffer_.push_back(static_cast<std::uint8_t>(v));
        buffer_.push_back(static_cast<std::uint8_t>(v >> 8));
        // Counts samples still buffered, so the total suits the header only after close() has
        // flushed.
        dataBytes_ += 2;
    }
}

bool WavWriter::close() {
    // A second call, such as the destructor's after an explicit close, stops here and gives false.
    if (!file_) return false;
    if (flush()) {
        const auto h = header(sampleRate_, static_cast<std::uint32_t>(dataBytes_));
        if (!file_->file().writeAllAt(h.data(), h.size(), 0)) fail(file_->file().error());
    }
    if (!failed_) {
        if (const int error = file_->place(); error != 0) fail(error);
    }
    file_.reset();
    return !failed_;
}

}  // namespace skv
