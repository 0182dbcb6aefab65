#include "console/dir_command.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "console/directory_listing.h"
#include "console/file_pattern.h"
#include "console/key_wait.h"
#include "host/devices/cp865.h"
#include "host/system/file_system.h"
#include "host/system/utf8_path.h"

namespace skv {

namespace {

// Writes whole lines; with paging on, holds the output whenever the screen is full of
// lines not yet seen. The first page ends at the bottom of the screen, so whatever stood
// above the listing's first line stays in view with it.
class PagedLines {
public:
    PagedLines(SystemConsole& out, Host& host, bool paged)
        : out_(out), host_(host), paged_(paged), room_(out.lastRow() - out.row()) {
        if (room_ == 0) room_ = out.lastRow() - 1;
    }

    // False when the observer broke the listing off at the prompt.
    bool write(const std::string& line) {
        if (paged_ && room_ == 0 && !prompt()) return false;
        // A name may hold any byte; each one is a glyph here, never a cursor movement.
        out_.writeText(line);
        out_.endLine();
        --room_;
        return true;
    }

    bool writeAll(const std::vector<std::string>& lines) {
        for (const std::string& line : lines)
            if (!write(line)) return false;
        return true;
    }

private:
    bool prompt() {
        out_.write("Press any key to continue . . .");
        std::optional<HostKey> key = waitForPress(host_);
        if (key && key->ctrlBreak) {
            out_.write("^C");
            out_.endLine();
            return false;
        }
        out_.endLine();
        room_ = out_.lastRow() - 1;
        return true;
    }

    SystemConsole& out_;
    Host& host_;
    bool paged_;
    int room_;
};

}  // namespace

void runDirCommand(const std::vector<std::string>& arguments, SystemConsole& out, Host& host) {
    std::optional<std::string> pattern;
    bool paged = false;
    for (const std::string& word : arguments) {
        if (word.front() == '/') {
            if (word.size() == 2 && upperCp865(static_cast<std::uint8_t>(word[1])) == 'P') {
                paged = true;
                continue;
            }
            out.write("Invalid switch - " + word);
            out.endLine();
            return;
        }
        if (pattern) {
            out.write("Too many parameters - " + word);
            out.endLine();
            return;
        }
        pattern = word;
    }

    std::error_code error;
    const std::filesystem::path directory = std::filesystem::current_path(error);
    const std::vector<ListedFile> files = error ? std::vector<ListedFile>{} : findFiles(directory, pattern.value_or("*.*"));

    PagedLines lines(out, host, paged);
    if (!lines.writeAll(listingHeading(utf8ToCp865(utf8Name(directory), '?')))) return;
    if (files.empty()) {
        lines.write("File not found");
        return;
    }
    for (const ListedFile& file : files)
        if (!lines.writeAll(fileLines(file))) return;
    lines.writeAll(listingFooter(files, freeBytes(directory)));
}

}  // namespace skv
