/*
 * Collects the matching regular files of a directory and lays them out as text lines, without
 * printing anything itself. findFiles converts each name to code page 865 before matching, so the
 * pattern, the sorting and the column widths all work on one byte per shown character. The
 * heading, file and footer functions then build independent groups of lines from those records,
 * for the caller to write in order.
 */
#include "console/directory_listing.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "console/file_pattern.h"
#include "host/devices/cp865.h"
#include "host/system/file_system.h"
#include "host/system/utf8_path.h"

namespace skv {

namespace {

constexpr std::size_t stemWidth = 8;
constexpr std::size_t extensionWidth = 3;
constexpr std::size_t nameWidth = stemWidth + 1 + extensionWidth;
constexpr int sizeWidth = 10;

std::string padRight(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string padLeft(const std::string& text, std::size_t width) {
    // Text already wider than the field is kept whole, so a size of more than ten digits pushes
    // the date to the right and loses no digits.
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

std::string number(std::uintmax_t n) { return std::to_string(n); }

// "TEMP     SKV" for names that fit 8.3, the whole name for other short ones; empty when
// the name needs a line of its own.
std::string nameColumns(const std::string& name) {
    const auto dot = name.rfind('.');
    const std::string stem = name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
    // Names such as ".skv", "abc." and "a.b.skv" fail this test, since splitting them would hide a
    // dot; they are shown whole if they fit in 12 characters.
    const bool eightDotThree = !stem.empty() && stem.size() <= stemWidth && stem.find('.') == std::string::npos &&
                               extension.size() <= extensionWidth && (dot == std::string::npos || !extension.empty());
    if (eightDotThree) return padRight(stem, stemWidth) + " " + padRight(extension, extensionWidth);
    if (name.size() <= nameWidth) return padRight(name, nameWidth);
    // The empty result tells fileLines to put the name on its own line.
    return {};
}

std::string dateAndTime(const FileStamp& t) {
    char text[32];
    // Hour 0 shows as 12 with 'a', 12 as 12 with 'p', and 13 as 1 with 'p'.
    const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    std::snprintf(text, sizeof text, "%02d-%02d-%02d  %2d:%02d%c", t.day % 100, t.month % 100, t.year % 100,
                  hour12, t.minute % 100, t.hour < 12 ? 'a' : 'p');
    return text;
}

FileStamp stampOf(std::time_t time) {
    const std::optional<LocalTime> local = localTime(time);
    // A time that cannot be converted gets the default stamp, 1 January 1980 at midnight.
    if (!local) return {};
    const std::tm& t = local->fields;
    // The tm fields count months from 0 and years from 1900.
    return {t.tm_mday, t.tm_mon + 1, t.tm_year + 1900, t.tm_hour, t.tm_min};
}

std::string upperName(const std::string& name) {
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(upperCp865(static_cast<std::uint8_t>(c)));
    return upper;
}

}  // namespace

std::vector<ListedFile> findFiles(const std::filesystem::path& directory, std::string_view pattern) {
    std::vector<ListedFile> files;
    std::error_code error;
    // The error code forms end the loop on a failure instead of throwing; files gathered before a
    // failed step are still returned.
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        const std::filesystem::path& path = it->path();
        std::string name = utf8ToCp865(utf8Name(path.filename()), '?');
        // Tested first, so names that do not match cost no file query.
        if (!matchesPattern(name, pattern)) continue;
        const std::optional<FileFacts> facts = regularFileFacts(path);
        if (!facts) continue;
        files.push_back({std::move(name), facts->size, stampOf(facts->modified)});
    }
    std::sort(files.begin(), files.end(), [](const ListedFile& a, const ListedFile& b) {
        const std::string ua = upperName(a.name), ub = upperName(b.name);
        // Names equal but for letter case fall back to their exact bytes, which puts "A.SKV"
        // before "a.skv" whatever order the directory gave.
        return ua != ub ? ua < ub : a.name < b.name;
    });
    return files;
}

std::vector<std::string> listingHeading(std::string_view directory) {
    const std::string lead = " Directory of ";
    std::string shown(directory);
    const std::size_t room = listingWidth - lead.size();
    // The lead takes 14 of the 79 columns, leaving 65: a longer path shows "..." and its last 62
    // characters.
    if (shown.size() > room) shown = "..." + shown.substr(shown.size() - (room - 3));
    return {"", lead + shown, ""};
}

std::vector<std::string> fileLines(const ListedFile& file) {
    std::vector<std::string> lines;
    std::string columns = nameColumns(file.name);
    if (columns.empty()) {
        // A name of 100 characters gives lines of 79 and 21; the blanks put in place of the name
        // columns keep its size and date aligned with the other files.
        for (std::size_t at = 0; at < file.name.size(); at += listingWidth)
            lines.push_back(file.name.substr(at, listingWidth));
        columns = std::string(nameWidth, ' ');
    }
    lines.push_back(columns + padLeft(number(file.size), sizeWidth) + " " + dateAndTime(file.stamp));
    return lines;
}

std::vector<std::string> listingFooter(const std::vector<ListedFile>& files, std::uintmax_t freeBytes) {
    std::uintmax_t total = 0;
    for (const ListedFile& file : files) total += file.size;
    // The widths 9 + 8 + 12 add up to the 29 of the second line, so the two byte counts end in the
    // same column.
    return {padLeft(number(files.size()), 9) + " file(s)" + padLeft(number(total), 12) + " bytes",
            padLeft(number(freeBytes), 29) + " bytes free"};
}

}  // namespace skv
