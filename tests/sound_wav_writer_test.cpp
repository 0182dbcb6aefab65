/*
 * Writes real WAV files and reads their bytes back, so that the header, the samples and the moment
 * the final name gets its content are checked on disk. Every test has the fixture's path in the
 * temporary directory, removed again when the test ends. The bytes are decoded by small
 * little-endian readers here, apart from the writer's own code.
 */
#include "host/script/wav_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace skv {
namespace {

std::vector<std::uint8_t> readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The top byte is made unsigned before its shift: as an int, a byte of 128 or more shifted by 24
// would reach the sign bit. Neither reader checks its range, so a test asserts the file's size
// first.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

class WavWriterTest : public testing::Test {
protected:
    // The process id and the test's name keep runs side by side from sharing a file. The name can
    // be asked for here because gtest builds the fixture while its test is the current one.
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 (std::string("skv_wav_") + std::to_string(::getpid()) + "_" +
                                  testing::UnitTest::GetInstance()->current_test_info()->name() + ".wav");
    ~WavWriterTest() override { std::filesystem::remove(file); }
};

TEST_F(WavWriterTest, HeaderDescribesMono16BitAndTheSizesAreFixedOnClose) {
    std::vector<std::int16_t> samples;
    // The step of 7919 spreads the values over the whole 16-bit range and makes neighbours differ,
    // so a lost or swapped sample shows; the extremes are then set by hand.
    for (int i = 0; i < 3000; ++i) samples.push_back(static_cast<std::int16_t>(i * 7919 % 65536 - 32768));
    samples[0] = -32768;
    samples[1] = 32767;
    {
        WavWriter wav(file, 22050);
        ASSERT_TRUE(wav.ok());
        // Uneven chunks, one larger than the writer's own buffer.
        wav.write(samples.data(), 1);
        wav.write(samples.data() + 1, 2000);
        wav.write(samples.data() + 2001, 999);
        // An empty write adds no frame: the count stays at 1 + 2000 + 999 = 3000.
        wav.write(samples.data(), 0);
        EXPECT_EQ(wav.framesWritten(), 3000u);
        EXPECT_TRUE(wav.close());
        EXPECT_FALSE(wav.close());  // once only
    }
    auto b = readBytes(file);
    ASSERT_EQ(b.size(), 44u + 6000);
    EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
    // The RIFF size leaves out its own tag and size field: 44 + 6000 - 8 = 6036.
    EXPECT_EQ(le32(b, 4), 36u + 6000);
    EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(le32(b, 16), 16u);
    EXPECT_EQ(le16(b, 20), 1);  // PCM
    EXPECT_EQ(le16(b, 22), 1);  // mono
    EXPECT_EQ(le32(b, 24), 22050u);
    // Bytes a second: 22050 frames of one 2-byte sample.
    EXPECT_EQ(le32(b, 28), 44100u);
    EXPECT_EQ(le16(b, 32), 2);
    EXPECT_EQ(le16(b, 34), 16);
    EXPECT_EQ(std::memcmp(b.data() + 36, "data", 4), 0);
    EXPECT_EQ(le32(b, 40), 6000u);
    for (std::size_t i = 0; i < samples.size(); ++i)
        ASSERT_EQ(static_cast<std::int16_t>(le16(b, 44 + 2 * i)), samples[i]) << "sample " << i;
}

TEST_F(WavWriterTest, DestructorClosesAnEmptyFileValidly) {
    { WavWriter wav(file, 48000); }
    auto b = readBytes(file);
    ASSERT_EQ(b.size(), 44u);
    EXPECT_EQ(le32(b, 4), 36u);
    EXPECT_EQ(le32(b, 40), 0u);
}

TEST_F(WavWriterTest, StreamsToDiskAsItGoesAndTakesTheNameOnlyWhenClosed) {
    // The temporary stream closes at the end of this statement, so its 14 bytes are on disk before
    // the writer starts.
    std::ofstream(file, std::ios::binary) << "an older sound";
    WavWriter wav(file, 48000);
    std::vector<std::int16_t> second(48000, 1000);
    for (int i = 0; i < 3; ++i) wav.write(second.data(), second.size());
    // Nothing is held back beyond a small buffer, in a file of the writer's own beside the name.
    std::uintmax_t written = 0;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().starts_with(".skalventor-") && entry.path().extension() == ".part")
            written = std::max(written, entry.file_size());
    // Three seconds are 288000 bytes of samples; with the header, and 65536 allowed for the
    // buffer, at least 222508 must be on disk before the close.
    EXPECT_GE(written, 44u + 2 * 3 * 48000 - 65536);
    EXPECT_EQ(readBytes(file).size(), 14u);
    ASSERT_TRUE(wav.close());
    EXPECT_EQ(readBytes(file).size(), 44u + 2 * 3 * 48000);
}

TEST_F(WavWriterTest, UnwritablePlaceIsNotOk) {
    WavWriter wav(std::filesystem::path("/nonexistent-dir-skv") / "x.wav", 48000);
    EXPECT_FALSE(wav.ok());
    std::int16_t s = 0;
    // A writer that could not open its file takes the call and drops the sample, so no frame is
    // counted.
    wav.write(&s, 1);
    EXPECT_EQ(wav.framesWritten(), 0u);
    EXPECT_FALSE(wav.close());
}

}  // namespace
}  // namespace skv
