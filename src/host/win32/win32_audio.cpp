/*
 * Plays the speaker model's samples through waveOut from a dedicated thread, or has a SilentClock
 * drive the same model when muted or when no device opens. The constructor picks between them, and
 * a null device_ marks the silent case. After a refused write the playing thread raises failed_
 * and ends; checkDevice(), called from another thread, then joins it, closes the device and starts
 * the clock, so the two do not render at once.
 */
#include "host/win32/win32_audio.h"

#include <iostream>
#include <string>

#include "host/devices/speaker_model.h"

namespace skv {

namespace {

std::string errorText(MMRESULT result) {
    char text[MAXERRORLENGTH] = {};
    if (waveOutGetErrorTextA(result, text, sizeof text) != MMSYSERR_NOERROR || !text[0])
        return "waveOut error " + std::to_string(result);
    return text;
}

}  // namespace

Win32Audio::Win32Audio(SpeakerModel& speaker, bool mute) : speaker_(speaker) {
    speaker_.setMuted(mute);
    if (!mute) {
        MMRESULT result = MMSYSERR_NOERROR;
        if (!openDevice(result))
            std::cerr << "skalventor: no sound device (" << errorText(result) << "); running silent\n";
    }
    if (!device_) silentClock_ = std::make_unique<SilentClock>(speaker_, outputSampleRate, outputFramesPerBuffer);
}

Win32Audio::~Win32Audio() {
    closeDevice();
    silentClock_.reset();
}

bool Win32Audio::openDevice(MMRESULT& result) {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = outputSampleRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = format.nChannels * format.wBitsPerSample / 8;
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    // Auto-reset, so each wait uses up the signal; it must exist before waveOutOpen, which is
    // given its handle.
    done_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!done_) {
        result = MMSYSERR_NOMEM;
        return false;
    }
    result = waveOutOpen(&device_, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(done_), 0, CALLBACK_EVENT);
    if (result != MMSYSERR_NOERROR) {
        device_ = nullptr;
        CloseHandle(done_);
        done_ = nullptr;
        return false;
    }
    // One block holds all the buffers and keeps its size while the device is open, since the
    // headers point into it. With 512 frames, header 2 starts at sample 1024.
    samples_.assign(static_cast<std::size_t>(buffers) * outputFramesPerBuffer, 0);
    for (int i = 0; i < buffers; ++i) {
        WAVEHDR& header = headers_[static_cast<std::size_t>(i)];
        header = WAVEHDR{};
        header.lpData = reinterpret_cast<LPSTR>(samples_.data() + static_cast<std::size_t>(i) * outputFramesPerBuffer);
        header.dwBufferLength = static_cast<DWORD>(outputFramesPerBuffer * sizeof(std::int16_t));
        waveOutPrepareHeader(device_, &header, sizeof header);
    }
    stopping_ = false;
    failed_ = false;
    thread_ = std::thread([this] { run(); });
    return true;
}

// Renders the next stretch of sound into `header` and hands it to the device.
bool Win32Audio::queue(WAVEHDR& header) {
    speaker_.render(reinterpret_cast<std::int16_t*>(header.lpData), outputFramesPerBuffer, outputSampleRate);
    header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
    return waveOutWrite(device_, &header, sizeof header) == MMSYSERR_NOERROR;
}

void Win32Audio::run() {
    for (WAVEHDR& header : headers_)
        if (!queue(header)) failed_ = true;
    while (!stopping_ && !failed_) {
        WaitForSingleObject(done_, INFINITE);
        if (stopping_) break;
        // The event does not say which buffer came back, and two returns can merge into one
        // signal, so every header is checked.
        for (WAVEHDR& header : headers_)
            if ((header.dwFlags & WHDR_DONE) && !queue(header)) failed_ = true;
    }
}

void Win32Audio::closeDevice() {
    if (!device_) return;
    // The flag is set before the event, so the thread wakes from its endless wait and sees it.
    // Joining before the reset keeps it from queueing the buffers that the reset hands back.
    stopping_ = true;
    SetEvent(done_);
    if (thread_.joinable()) thread_.join();
    waveOutReset(device_);  // hands every buffer back
    for (WAVEHDR& header : headers_) waveOutUnprepareHeader(device_, &header, sizeof header);
    waveOutClose(device_);
    device_ = nullptr;
    CloseHandle(done_);
    done_ = nullptr;
}

void Win32Audio::checkDevice() {
    if (!device_ || !failed_) return;
    closeDevice();
    silentClock_ = std::make_unique<SilentClock>(speaker_, outputSampleRate, outputFramesPerBuffer);
}

}  // namespace skv
