/*
 * Writes a chart as a PCX picture, first whole into a randomly named file in the target's
 * directory, then under its final name through replaceFile. saveChartAs replaces what bears that
 * name; saveChartAsNew first takes a free numbered name with an empty file. When a step fails they
 * remove the files they made and return the reason; from the other helpers and saveChartAs, an
 * empty optional means success.
 */
#include "pause/chart_file.h"

#include <random>

#include "host/devices/cp865.h"
#include "host/system/file_system.h"
#include "host/system/system_file.h"
#include "host/system/utf8_path.h"
#include "kit/pcx.h"
#include "log/log_file.h"

namespace skv {

namespace {

constexpr int createAttempts = 100;

// A save can fail without leaving an error number; 0 then gets a general text.
std::string reasonFor(int error) { return error != 0 ? errorText(error) : "cannot be written"; }

}  // namespace

// Sets `name` to the last name tried. Only a name already in use leads to another try; a different
// error, such as a missing directory, ends the loop at once. The caller must check valid(), as the
// file returned may be a failed one.
SystemFile createOwnFile(const std::filesystem::path& directory, std::filesystem::path& name) {
    static std::mt19937_64 random(std::random_device{}());
    SystemFile file;
    for (int attempt = 0; attempt < createAttempts; ++attempt) {
        name = directory / (".skalventor-" + std::to_string(random()) + ".part");
        file = SystemFile::open(name, SystemFile::Open::createNew);
        if (file.valid() || !file.alreadyExists()) break;
    }
    return file;
}

namespace {

std::filesystem::path directoryOf(const std::filesystem::path& file) {
    const std::filesystem::path directory = file.parent_path();
    // A bare name such as "chart.pcx" has an empty parent, which stands for the current directory.
    return directory.empty() ? "." : directory;
}

// The whole picture, synced, in a file of this session's own in `directory`; the reason
// when it cannot be, and then nothing is left behind.
std::optional<std::string> writeOwnChart(const Screen& chart, int bottom, const std::filesystem::path& directory,
                                         std::filesystem::path& own) {
    SystemFile file = createOwnFile(directory, own);
    if (!file.valid()) return reasonFor(file.error());
    // Cleared first, so that the error read after a failed save is not one left by an earlier
    // operation.
    clearFileError();
    if (savePcxRegion(chart, std::move(file), 0, 0, screenWidth, bottom, 0, KitDisplay::ready) != 0) {
        const int error = lastFileError();
        removeFile(own);
        return reasonFor(error);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> chartFilePath(std::string_view typedName) {
    // A zero byte would end the name early in system calls that take C strings.
    if (typedName.empty() || typedName.find('\0') != std::string_view::npos) return std::nullopt;
    return pathFromUtf8(cp865ToUtf8(typedName));
}

std::optional<std::string> replaceWith(const std::filesystem::path& written, const std::filesystem::path& target) {
    if (const int error = replaceFile(written, target); error != 0) return errorText(error);
    return std::nullopt;
}

std::optional<std::string> saveChartAs(const Screen& chart, int bottom, const std::filesystem::path& target) {
    std::filesystem::path own;
    // The same directory keeps both names on one file system, where a rename can replace the
    // target without copying.
    if (auto failure = writeOwnChart(chart, bottom, directoryOf(target), own)) return failure;
    std::optional<std::string> failure = replaceWith(own, target);
    if (failure) removeFile(own);
    return failure;
}

std::variant<std::filesystem::path, std::string> saveChartAsNew(const Screen& chart, int bottom,
                                                                const std::filesystem::path& wanted) {
    // The name is taken first, created empty where no file is: the picture then replaces
    // only that file of our own, in one step.
    std::filesystem::path name;
    SystemFile taken;
    for (int n = 1; n <= maxNumberedNames; ++n) {
        name = numbered(wanted, n);
        taken = SystemFile::open(name, SystemFile::Open::createNew);
        // Stops at the first name it could create, or at an error other than a name in use: with
        // two names taken it ends at n = 3. If every number is taken, the last error is returned
        // below.
        if (taken.valid() || !taken.alreadyExists()) break;
    }
    if (!taken.valid()) return reasonFor(taken.error());
    // Lets go of the empty file before it is replaced; its name alone is needed from here.
    taken = SystemFile();
    std::filesystem::path own;
    std::optional<std::string> failure = writeOwnChart(chart, bottom, directoryOf(wanted), own);
    if (!failure) {
        failure = replaceWith(own, name);
        if (failure) removeFile(own);
    }
    if (!failure) return name;
    // The empty file goes too, or a failed save would leave it behind and use up the name.
    removeFile(name);
    return *failure;
}

}  // namespace skv
