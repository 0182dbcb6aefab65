// The built-in interpreter's directory listing: which files it shows and the lines it
// shows them in, laid out as the old DOS listing was:
//
//   (empty line)
//    Directory of /home/lab/charts
//   (empty line)
//   TEMP     SKV     20352 14-03-94   9:05a
//   rød      skv      4096 14-03-94  12:00p
//   a-name-too-long-for-eight-dot-three.skv
//                    20352 14-03-94   1:30p
//           3 file(s)       44800 bytes
//                       123456789 bytes free
//
// A name that fits 8.3 gets the stem and extension columns; any other name of up to 12
// characters stands whole in their place; a longer one gets a line of its own (wrapped
// when it is longer than a line) above its size and date. No line is longer than 79
// columns, so the display never wraps one on its own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace skv {

constexpr int listingWidth = 79;

// Local time of the last change.
struct FileStamp {
    int day = 1, month = 1, year = 1980, hour = 0, minute = 0;
};

struct ListedFile {
    std::string name;  // code page 865, as shown
    std::uintmax_t size = 0;
    FileStamp stamp;
};

// The regular files of `directory` (links followed) whose names match `pattern`, sorted by
// name without regard to letter case. Names are shown in code page 865; a character it
// lacks shows as '?'. An unreadable directory has no files.
std::vector<ListedFile> findFiles(const std::filesystem::path& directory, std::string_view pattern);

// The heading: an empty line, " Directory of " and the path (its end kept when it is too
// long), an empty line. `directory` in code page 865.
std::vector<std::string> listingHeading(std::string_view directory);

// One file's line, or lines for a long name.
std::vector<std::string> fileLines(const ListedFile& file);

// The count of files, their bytes and the bytes free.
std::vector<std::string> listingFooter(const std::vector<ListedFile>& files, std::uintmax_t freeBytes);

}  // namespace skv
