#include "host/script/wav_writer.h"

#include <algorithm>
#include <array>
#include <cerrno>

#include "host/system/file_system.h"

namespace skv {

namespace {

constexpr std::size_t headerBytes = 44;
// The largest data chunk whose RIFF size (data + 36) still fits 32 bits, in whole samples.
constexpr std::uint64_t maxDataBytes = (0xFFFFFFFFull - 36) & ~1ull;

void put16(std::uint8_t* at, std::uint32_t v) {
    at[0] = static_cast<std::uint8_t>(v);
    at[1] = static_cast<std::uint8_t>(v >> 8);
}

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

}  // namespace

WavWriter::WavWriter(const std::filesystem::path& file, int sampleRate)
    : file_(openStdioFile(file, "wb")), sampleRate_(sampleRate) {
    if (!file_) {
        fail();
        return;
    }
    // The sizes stay 0 until close.
    auto h = header(sampleRate_, 0);
    if (std::fwrite(h.data(), 1, h.size(), file_) != h.size()) fail();
}

void WavWriter::fail() {
    if (!failed_) error_ = errno;
    failed_ = true;
}

WavWriter::~WavWriter() { close(); }

void WavWriter::write(const std::int16_t* samples, std::size_t frames) {
    if (!ok() || frames == 0) return;
    std::uint64_t room = (maxDataBytes - dataBytes_) / 2;
    if (frames > room) {
        frames = static_cast<std::size_t>(room);
        truncated_ = true;
    }
    // Little-endian on disk whatever the machine is.
    std::uint8_t bytes[1024];
    while (frames > 0) {
        std::size_t n = std::min(frames, sizeof bytes / 2);
        for (std::size_t i = 0; i < n; ++i) put16(&bytes[2 * i], static_cast<std::uint16_t>(samples[i]));
        if (std::fwrite(bytes, 2, n, file_) != n) {
            fail();
            return;
        }
        dataBytes_ += 2 * n;
        samples += n;
        frames -= n;
    }
}

bool WavWriter::close() {
    if (!file_) return false;
    if (!failed_) {
        auto h = header(sampleRate_, static_cast<std::uint32_t>(dataBytes_));
        // The buffered samples go out first: a full disk shows here at the latest.
        if (std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0 ||
            std::fwrite(h.data(), 1, h.size(), file_) != h.size())
            fail();
    }
    if (std::fclose(file_) != 0) fail();
    file_ = nullptr;
    return !failed_;
}

}  // namespace skv
