// A small file system of the test's own, filled to the last byte: a full disk that shows
// each writer's fault honestly. Mounting needs root (the test run is); without it a test
// skips.
#pragma once

#include <filesystem>

namespace skv::test {

class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // Frees the space again, for files a test puts there before it fills it.
    void free();
    void fill();

private:
    std::filesystem::path path_;
    bool mounted_ = false;
};

}  // namespace skv::test

// Skips the test when no full disk can be made here.
#define SKV_NEED_FULL_DISK(disk) \
    if (!(disk).mounted()) GTEST_SKIP() << "no tmpfs can be mounted here (not root?)"
