// The lock exports into one dataset take turns by: one holder at a time, a wait that ends,
// and a lock file removed by its holder never locked by two at once.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "host/system/file_lock.h"
#include "logged_run.h"

namespace skv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(FileLock, OneHolderAtATimeAndAWaitThatEnds) {
    test::InScratchDir dir;
    {
        FileLock first("lock", 0ms);
        ASSERT_TRUE(first.held()) << first.error();
        const FileLock second("lock", 60ms);
        EXPECT_FALSE(second.held());
        EXPECT_EQ(second.error(), 0) << "busy is no error";
    }
    EXPECT_TRUE(FileLock("lock", 0ms).held()) << "let go with its holder";
    EXPECT_TRUE(fs::exists("lock")) << "the file stays for the next";
}

TEST(FileLock, AWaiterOnALockFileItsHolderRemovedTakesANewOne) {
    test::InScratchDir dir;
    FileLock first("lock", 0ms);
    ASSERT_TRUE(first.held());
    std::thread remover([&] {
        std::this_thread::sleep_for(100ms);
        first.removeWhileHeld();
    });
    const FileLock waiter("lock", 5000ms);
    remover.join();
    ASSERT_TRUE(waiter.held());
    EXPECT_FALSE(FileLock("lock", 0ms).held()) << "the new file is the waiter's, and locked";
}

#ifndef _WIN32  // links want rights a Windows user seldom has
TEST(FileLock, ALinkAtTheNameIsNoLockFile) {
    test::InScratchDir dir;
    fs::create_directory("elsewhere");
    fs::create_directory_symlink("elsewhere", "lock");
    const FileLock lock("lock", 0ms);
    EXPECT_FALSE(lock.held());
    EXPECT_NE(lock.error(), 0);
}
#endif

}  // namespace
}  // namespace skv
