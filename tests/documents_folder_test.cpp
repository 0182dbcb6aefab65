// The folder a start from the Start-menu or desktop entry works in: Documents/Skalventor,
// made when missing, with the documents folder where the desktop says it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <variant>

#include "portable.h"
#include "program/documents_folder.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

// Runs enterDocumentsFolder with HOME and XDG_CONFIG_HOME pointing into a fresh directory. SetUp
// makes that directory, userDirs writes a desktop setting into it, and entered makes the call and
// checks that the returned path exists and is the current directory. Environment and current
// directory belong to the whole process, so a test steps back to the previous directory before it
// removes a folder it has entered.
class DocumentsFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = fs::current_path();
        if (const char* h = std::getenv("HOME")) savedHome = h;
        home = test::makeUniqueDirectory("skv-home-");
        test::setEnvironment("HOME", home.string());
        test::setEnvironment("XDG_CONFIG_HOME", (home / "config").string());
    }
    void TearDown() override {
        // Step out before remove_all: the current directory may lie inside home, and Windows
        // refuses to delete a directory a process is working in.
        fs::current_path(previous);
        if (savedHome) test::setEnvironment("HOME", *savedHome);
        else test::unsetEnvironment("HOME");
        test::unsetEnvironment("XDG_CONFIG_HOME");
        fs::remove_all(home);
    }
    static void userDirs(const std::string& text) {
        fs::create_directories(fs::path(std::getenv("XDG_CONFIG_HOME")));
        std::ofstream(fs::path(std::getenv("XDG_CONFIG_HOME")) / "user-dirs.dirs") << text;
    }
    fs::path entered() {
        const auto folder = enterDocumentsFolder();
        // Google Test evaluates the streamed text only when the check fails, so the error is read
        // just when no path is held; with a path, this std::get would throw.
        EXPECT_TRUE(std::holds_alternative<fs::path>(folder)) << std::get<std::string>(folder);
        const fs::path path = std::get<fs::path>(folder);
        EXPECT_TRUE(fs::is_directory(path));
        EXPECT_TRUE(fs::equivalent(fs::current_path(), path));
        return path;
    }
    fs::path previous, home;
    std::optional<std::string> savedHome;
};

TEST_F(DocumentsFolderTest, TheSkalventorFolderIsMadeWhenMissingAndBecomesTheCurrentOne) {
    const fs::path folder = entered();
    EXPECT_EQ(folder.filename(), "Skalventor");
    // Made again after it was removed.
    fs::current_path(previous);
    fs::remove_all(folder);
    EXPECT_EQ(entered(), folder);
}

#ifndef _WIN32
TEST_F(DocumentsFolderTest, TheDocumentsFolderIsTheOneTheUsersDesktopNames) {
    struct Case {
        std::string dirs;
        fs::path documents;
    };
    // $HOME at the start of a value stands for the home directory, and an absolute path is taken
    // as it is. The last two cases set no documents folder and fall back to Documents under HOME.
    const Case cases[] = {
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Skrivebord\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumenter\"\n",
         home / "Dokumenter"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Mine dokumenter/\xC3\x85r 2027\"\n", home / "Mine dokumenter/\xC3\x85r 2027"},
        {"XDG_DOCUMENTS_DIR=\"" + (home / "elsewhere").string() + "\"\n", home / "elsewhere"},
        {"XDG_MUSIC_DIR=\"$HOME/Musikk\"\n", home / "Documents"},
        {"", home / "Documents"},
    };
    for (const Case& c : cases) {
        userDirs(c.dirs);
        EXPECT_EQ(entered(), c.documents / "Skalventor") << c.dirs;
        fs::current_path(previous);
        // The last two cases share home / "Documents", so without this the second would find its
        // folder already made.
        fs::remove_all(c.documents);
    }
}
#endif

}  // namespace
}  // namespace skv
