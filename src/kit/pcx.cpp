#include "kit/pcx.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "kit/pcx_decode.h"
#include "kit/pcx_encode.h"
#include "kit/pcx_header.h"

namespace skv {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and says whether the close went well (it can report a lost write).
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// True when all of `size` bytes were stored. A short write is retried so that only a
// real failure (a full disk reports itself on the retry) counts.
bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The last block only counts as stored once the file is synced and closed: the save
// dialog renames the file into place next.
class FilePcxOutput final : public PcxOutput {
public:
    explicit FilePcxOutput(FileDescriptor& file) : file_(file) {}
    bool write(const std::uint8_t* data, std::size_t size) override { return writeAll(file_.get(), data, size); }
    bool writeLast(const std::uint8_t* data, std::size_t size) override {
        const bool stored = writeAll(file_.get(), data, size) && ::fsync(file_.get()) == 0;
        return file_.close() && stored;
    }

private:
    FileDescriptor& file_;
};

class FilePcxInput final : public PcxInput {
public:
    explicit FilePcxInput(int fd) : fd_(fd) {}
    std::ptrdiff_t read(std::uint8_t* dst, std::size_t size) override {
        for (;;) {
            const ssize_t n = ::read(fd_, dst, size);
            if (n < 0 && errno == EINTR) continue;
            return n < 0 ? -1 : n;
        }
    }

private:
    int fd_;
};

bool isRegularFile(const std::filesystem::path& name) {
    struct stat info {};
    return ::stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::int16_t savePcxRegion(const Screen& screen, const std::filesystem::path& name, int x1, int y1,
                           int x2, int y2, int page, KitDisplay display) {
    // Non-blocking only so that a FIFO of that name fails instead of waiting for a reader;
    // it changes nothing for a regular file.
    return savePcxRegion(screen, ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666),
                         x1, y1, x2, y2, page, display);
}

std::int16_t savePcxRegion(const Screen& screen, int fd, int x1, int y1, int x2, int y2, int /*page*/,
                           KitDisplay display) {
    FileDescriptor file(fd);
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
    header.bytesPerLine = static_cast<std::uint16_t>(((header.width() + 7) / 8 + 1) / 2 * 2);
    FilePcxOutput output(file);
    return writePcxPicture(screen, header, output);
}

std::int16_t showPcxFile(Screen& screen, const std::filesystem::path& name, int x, int y, int /*page*/,
                         KitDisplay display) {
    if (!isRegularFile(name)) return pcx::noSuchFile;
    // Non-blocking so that a name swapped for a FIFO since the check cannot hang us.
    FileDescriptor file(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.valid()) return pcx::cannotOpen;
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return pcx::noSuchFile;
    FilePcxInput input(file.get());
    return drawPcx(screen, input, x, y, display);
}

}  // namespace skv
