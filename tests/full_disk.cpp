/*
 * Mounts a small tmpfs on a directory of its own, grows one filler file there until a write fails,
 * and deletes it to give the space back.
 */
#include "full_disk.h"

#include <sys/mount.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace skv::test {

namespace {
constexpr const char* filler = ".filler";
}

FullDisk::FullDisk() {
    path_ = std::filesystem::temp_directory_path() / ("skv-full-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(path_);
    mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=256k,nr_inodes=64") == 0;
}

FullDisk::~FullDisk() {
    // Comes before remove_all because a mount point cannot be removed; MNT_DETACH works even while
    // files there are open.
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

// Needs mounted() to be true: otherwise the loop fills the file system holding the temp directory.
void FullDisk::fill() {
    std::ofstream out(path_ / filler, std::ios::binary | std::ios::app);
    const std::vector<char> block(4096, 'f');
    while (out.write(block.data(), block.size()) && out.flush()) {
    }
}

void FullDisk::free() { std::filesystem::remove(path_ / filler); }

}  // namespace skv::test
