// The choices of a figure that are no drawing: the time window of each panel, the axes'
// tick values and the texts of pause lengths.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace skv {

struct FigureError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a panel's caption tells of its log: the start row's details with the log's note,
// the subject and the start alone, or nothing.
enum class CaptionKind { full, brief, none };

struct FigureOptions {
    std::optional<double> fromS, toS;  // recording time
    std::optional<long> reset;         // the pen drops to the baseline once past this many responses
    double widthMm = 160, heightMm = 90;  // one panel
    bool mono = false;
    std::string title;
    // The legend's names of the black and the red curve; empty: the curve's own name.
    std::array<std::string, 2> labels;
    CaptionKind caption = CaptionKind::full;
    std::string version;  // of the program, for the file's metadata
};

// The legend's name of curve 0 (black) or 1 (red): the label given, else a name that
// fits the figure's styles (no colour's name where there is no colour).
std::string curveLabel(const FigureOptions& options, int curve);

struct TimeWindow {
    double fromS = 0, toS = 0;
};

enum class FigureFormat { svg, pdf, png };

// The format a file name's extension asks for (letter case aside), or nothing.
std::optional<FigureFormat> figureFormatFor(const std::filesystem::path& file);

// Panels whose recordings are at least this share of the longest one share its time axis.
constexpr double sharedAxisShare = 0.5;

// The window of each panel, from the recordings' ends and the options. Throws FigureError
// naming the log (from `names`) whose recording has nothing in the window.
std::vector<TimeWindow> panelWindows(const std::vector<double>& endsS, const FigureOptions& options,
                                     const std::vector<std::string>& names);

// Round values (1, 2 or 5 times a power of ten apart, and `leastStep` at least) from `lo`
// to `hi`, at most `most` of them, both ends included where they fall on a tick.
std::vector<double> niceTicks(double lo, double hi, int most, double leastStep = 0);

// The same, running on to the first tick at or past `hi`: an axis that ends on a label.
std::vector<double> ticksCovering(double lo, double hi, int most);

// How high the pen stands after `count` responses when it drops to the baseline once past
// every `reset` of them: 1 to `reset` from the first response on.
long penHeight(long count, std::optional<long> reset);

// The top of a count axis: `largest` rounded up to the next of its ticks (1 at least).
long countAxisTop(long largest, int most);

// A pause's length under its tick: "8.5 s", "42 s", "2 min 05 s", "1 h 05 min", rounded
// half away from zero; "at least 8.5 s" for the open pause a log ends in.
std::string pauseLabel(long long lengthMs, bool open);

// A tick value as its label: "0", "0.5", "12", "1500".
std::string tickText(double value);

}  // namespace skv
