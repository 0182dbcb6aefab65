// The system's file calls behind the program's own interface, against the standard
// library's view of the same files (its own, separate calls): sizes, times, free space,
// the one-step replace and the identity of a file.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "host/system/file_system.h"
#include "host/system/system_file.h"
#include "host/system/utf8_path.h"
#include "pcx_test_support.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so the file is flushed and closed by the end of the statement and can
// be examined at once.
void writeText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

std::string readText(const fs::path& file) {
    const test::Bytes bytes = test::readBytes(file);
    return std::string(bytes.begin(), bytes.end());
}

TEST(SystemFiles, FactsAndFreeSpaceAgreeWithTheStandardLibrary) {
    test::ScratchDir dir;
    writeText(dir / "a.skv", std::string(12'345, 'x'));
    const std::optional<FileFacts> facts = regularFileFacts(dir / "a.skv");
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->size, 12'345u);
    // The library's file clock may count from another epoch than time_t, so the time is converted
    // to the system clock first. One second of slack covers the rounding to whole seconds.
    const auto modified = std::chrono::file_clock::to_sys(fs::last_write_time(dir / "a.skv"));
    EXPECT_LE(std::abs(facts->modified - std::chrono::system_clock::to_time_t(
                                             std::chrono::time_point_cast<std::chrono::system_clock::duration>(modified))),
              1);
    EXPECT_FALSE(regularFileFacts(dir.path())) << "a directory is no regular file";
    EXPECT_FALSE(regularFileFacts(dir / "missing.skv"));

    // Both figures are unsigned, so the comparison below subtracts the smaller from the larger;
    // the other way round would wrap to a huge number. The limit, 64u << 20, is 67,108,864 bytes.
    const std::uintmax_t free = freeBytes(dir.path());
    const std::uintmax_t available = fs::space(dir.path()).available;
    EXPECT_GT(free, 0u);
    // Other programs write meanwhile: the same figure within a few megabytes.
    EXPECT_LT(free > available ? free - available : available - free, 64u << 20);
    // A place that cannot be measured counts as 0 bytes free, not as an exception.
    EXPECT_EQ(freeBytes(dir / "missing" / "folder"), 0u);
}

TEST(SystemFiles, AReplaceTakesTheNewFileInOneStepAndAFailedOneLeavesTheOld) {
    test::ScratchDir dir;
    writeText(dir / "chart.skv", "older");
    writeText(dir / "new.part", "newer");
    // Taken before the move, so that the comparison afterwards can tell a renamed file from a copy
    // with the same text.
    const std::optional<FileIdentity> before = fileIdentity(dir / "new.part");
    ASSERT_TRUE(before);
    EXPECT_EQ(replaceFile(dir / "new.part", dir / "chart.skv"), 0);
    EXPECT_EQ(readText(dir / "chart.skv"), "newer");
    EXPECT_FALSE(fs::exists(dir / "new.part"));
    EXPECT_EQ(fileIdentity(dir / "chart.skv"), before) << "the very file written, not a copy";

    // Two ways to fail, both with a nonzero result: a missing source must leave the target's
    // contents alone, and a missing target folder must leave the source where it was.
    EXPECT_NE(replaceFile(dir / "missing.part", dir / "chart.skv"), 0);
    EXPECT_EQ(readText(dir / "chart.skv"), "newer");
    EXPECT_NE(replaceFile(dir / "chart.skv", dir / "no-folder" / "chart.skv"), 0);
    EXPECT_TRUE(fs::exists(dir / "chart.skv"));
    EXPECT_TRUE(removeFile(dir / "chart.skv"));
    // Removing a name that is already gone reports false, so true means that this call deleted the
    // file.
    EXPECT_FALSE(removeFile(dir / "chart.skv"));
    EXPECT_FALSE(fileIdentity(dir / "chart.skv"));
}

TEST(SystemFiles, ANewFileNeverTakesATakenNameAndNamesAreUtf8) {
    test::ScratchDir dir;
    // The name goes beyond ASCII to test the conversion both ways. The literal is split so that
    // the "d" is not swallowed by the \xB8 escape.
    const fs::path name = dir.path() / pathFromUtf8("r\xC3\xB8" "d \xE6\xB8\xAC.skv");  // rød 測
    {
        SystemFile file = SystemFile::open(name, SystemFile::Open::createNew);
        ASSERT_TRUE(file.valid());
        EXPECT_TRUE(file.writeAll("first", 5));
        EXPECT_TRUE(file.sync());
        EXPECT_TRUE(file.close());
    }
    // createNew refuses a taken name without touching its contents, and alreadyExists() sets that
    // apart from other failures, such as the missing file below.
    SystemFile again = SystemFile::open(name, SystemFile::Open::createNew);
    EXPECT_FALSE(again.valid());
    EXPECT_TRUE(again.alreadyExists());
    EXPECT_EQ(readText(name), "first");
    EXPECT_EQ(utf8Name(name.filename()), "r\xC3\xB8" "d \xE6\xB8\xAC.skv");

    SystemFile missing = SystemFile::open(dir / "missing.skv", SystemFile::Open::read);
    EXPECT_FALSE(missing.valid());
    EXPECT_FALSE(missing.alreadyExists());
    EXPECT_FALSE(errorText(missing.error()).empty());
}

TEST(SystemFiles, AnAppendingFileWritesAtItsEndAfterACut) {
    test::ScratchDir dir;
    SystemFile file = SystemFile::open(dir / "log.csv", SystemFile::Open::appendNew);
    ASSERT_TRUE(file.valid());
    // All 18 bytes go in: 6 for "row 1\n" and 12 for the row that breaks off.
    EXPECT_TRUE(file.writeAll("row 1\nrow 2 cut sh", 18));
    EXPECT_TRUE(file.truncate(6));
    // After the cut to 6 bytes the next write must land at offset 6. Continuing at the old
    // position, 18, would leave a 12-byte gap between the rows.
    EXPECT_TRUE(file.writeAll("row 2\n", 6));
    char head[5] = {};
    // Reads at an explicit offset from the same handle, so appendNew has to allow reading too. The
    // buffer has no terminator, hence the explicit length in the next check.
    EXPECT_EQ(file.readAt(head, 5, 0), 5);
    EXPECT_EQ(std::string(head, 5), "row 1");
    file.close();
    EXPECT_EQ(readText(dir / "log.csv"), "row 1\nrow 2\n");
}

}  // namespace
}  // namespace skv
