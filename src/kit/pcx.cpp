/*
 * Saves a screen rectangle as a picture file and draws such a file back, leaving the coding to
 * writePcxPicture and drawPcx. Saving by name opens a staged file, passes it to the overload that
 * checks, clips and fills in the header, and places it under its name only on success. Showing
 * checks and opens the file, then drawPcx pulls its bytes. Two small adapters, which borrow the
 * open SystemFile, join it to the coders.
 */
#include "kit/pcx.h"

#include <algorithm>

#include "host/system/staged_file.h"
#include "host/system/system_file.h"
#include "kit/pcx_decode.h"
#include "kit/pcx_encode.h"
#include "kit/pcx_header.h"

namespace skv {

namespace {

// The last block only counts as stored once the file is synced and closed: it is renamed
// into place next.
class FilePcxOutput final : public PcxOutput {
public:
    explicit FilePcxOutput(SystemFile& file) : file_(file) {}
    bool write(const std::uint8_t* data, std::size_t size) override { return file_.writeAll(data, size); }
    bool writeLast(const std::uint8_t* data, std::size_t size) override {
        const bool stored = file_.writeAll(data, size) && file_.sync();
        // close() stands first so that the file is closed even when the write or the sync failed.
        return file_.close() && stored;
    }

private:
    SystemFile& file_;
};

class FilePcxInput final : public PcxInput {
public:
    explicit FilePcxInput(SystemFile& file) : file_(file) {}
    std::ptrdiff_t read(std::uint8_t* dst, std::size_t size) override {
        return static_cast<std::ptrdiff_t>(file_.read(dst, size));
    }

private:
    SystemFile& file_;
};

}  // namespace

std::int16_t savePcxRegion(const Screen& screen, const std::filesystem::path& name, int x1, int y1,
                           int x2, int y2, int page, KitDisplay display) {
    StagedFile staged(name);
    const std::int16_t status = savePcxRegion(screen, staged.file(), x1, y1, x2, y2, page, display);
    // A failed last block gives a positive status, so anything but ok leaves the staged file
    // unplaced.
    if (status != pcx::ok) return status;
    return staged.place() == 0 ? pcx::ok : pcx::writeError;
}

std::int16_t savePcxRegion(const Screen& screen, SystemFile& file, int x1, int y1, int x2, int y2, int /*page*/,
                           KitDisplay display) {
    if (!file.valid()) return pcx::cannotOpen;
    if (display == KitDisplay::none) return pcx::noDisplay;
    if (display == KitDisplay::notInGraphicsMode) return pcx::notGraphicsMode;
    if (x1 < 0 || y1 < 0 || x1 >= screenWidth || y1 >= screenMaxHeight) return pcx::offScreen;
    x2 = std::min(x2, screenWidth - 1);
    y2 = std::min(y2, screenMaxHeight - 1);
    if (x2 < x1 || y2 < y1) return pcx::offScreen;

    PcxHeader header;
    header.xMin = static_cast<std::uint16_t>(x1 / 8 * 8);
    header.yMin = static_cast<std::uint16_t>(y1);
    header.xMax = static_cast<std::uint16_t>(x2);
    header.yMax = static_cast<std::uint16_t>(y2);
    header.palette = screen.palette();
    // Whole bytes, rounded up to an even count: x from 8 to 24 is 17 pixels, 3 bytes, stored as 4.
    // A full 640-pixel line gives 80, still within screenBytesPerLine.
    header.bytesPerLine = static_cast<std::uint16_t>(((header.width() + 7) / 8 + 1) / 2 * 2);
    FilePcxOutput output(file);
    return writePcxPicture(screen, header, output);
}

std::int16_t showPcxFile(Screen& screen, const std::filesystem::path& name, int x, int y, int /*page*/,
                         KitDisplay display) {
    std::error_code error;
    // With an error_code this does not throw: a failed lookup counts as no such file.
    if (!std::filesystem::is_regular_file(name, error)) return pcx::noSuchFile;
    // Opened without waiting, so that a name swapped for a FIFO since the check cannot hang us.
    SystemFile file = SystemFile::open(name, SystemFile::Open::read);
    if (!file.valid()) return pcx::cannotOpen;
    if (!file.isRegular()) return pcx::noSuchFile;
    FilePcxInput input(file);
    return drawPcx(screen, input, x, y, display);
}

}  // namespace skv
