#include "pause/chart_file.h"

#include "host/devices/cp865.h"
#include "host/system/staged_file.h"
#include "host/system/system_file.h"
#include "host/system/utf8_path.h"
#include "kit/pcx.h"
#include "log/log_file.h"

namespace skv {

namespace {

// A save can fail without leaving an error number; 0 then gets a general text.
std::string reasonFor(int error) { return error != 0 ? errorText(error) : "cannot be written"; }

// The whole picture, synced, in a staged file of this session's own; the reason when it
// cannot be, and then nothing is left behind.
std::optional<std::string> writeChart(const Screen& chart, int bottom, StagedFile& staged) {
    clearFileError();
    if (savePcxRegion(chart, staged.file(), 0, 0, screenWidth, bottom, 0, KitDisplay::ready) != 0)
        return reasonFor(staged.error() != 0 ? staged.error() : lastFileError());
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> chartFilePath(std::string_view typedName) {
    // A zero byte would end the name early in system calls that take C strings.
    if (typedName.empty() || typedName.find('\0') != std::string_view::npos) return std::nullopt;
    return pathFromUtf8(cp865ToUtf8(typedName));
}

std::optional<std::string> saveChartAs(const Screen& chart, int bottom, const std::filesystem::path& target) {
    StagedFile staged(target);
    if (auto failure = writeChart(chart, bottom, staged)) return failure;
    if (const int error = staged.place(); error != 0) return reasonFor(error);
    return std::nullopt;
}

std::variant<std::filesystem::path, std::string> saveChartAsNew(const Screen& chart, int bottom,
                                                                const std::filesystem::path& wanted) {
    // Written once; then put under the first free name, each tried in one step that never
    // replaces a file.
    StagedFile staged(wanted);
    if (auto failure = writeChart(chart, bottom, staged)) return *failure;
    int error = 0;
    for (int n = 1; n <= maxNumberedNames; ++n) {
        const std::filesystem::path name = numbered(wanted, n);
        if ((error = staged.placeAs(name, OnExisting::refuse)) == 0) return name;
        if (!nameTakenError(error)) break;
    }
    return reasonFor(error);
}

}  // namespace skv
