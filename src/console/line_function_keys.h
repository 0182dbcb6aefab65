// The function-key line that Ctrl-T switches on and off while a line is typed. The program
// defines no function keys, so the line shows only the numbers of F1 ... F10, one in every
// 8 columns of the last text row, with empty labels. Switching it off, or the end of the
// input, puts back exactly what the row showed before.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/console.h"

namespace skv {

class LineFunctionKeys {
public:
    explicit LineFunctionKeys(Console& console) : console_(console) {}
    ~LineFunctionKeys();
    LineFunctionKeys(const LineFunctionKeys&) = delete;
    LineFunctionKeys& operator=(const LineFunctionKeys&) = delete;

    // Moves the console cursor; the caller puts it back.
    void toggle();
    bool shown() const { return !saved_.empty(); }

    // The 80 characters the line shows.
    static std::string text();

private:
    void restore();

    Console& console_;
    std::vector<std::uint8_t> saved_;  // the row's pixels while the line is shown
};

}  // namespace skv
