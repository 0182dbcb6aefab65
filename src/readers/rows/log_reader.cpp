#include "readers/rows/log_reader.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <deque>
#include <fstream>
#include <istream>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "host/system/utf8_path.h"
#include "readers/rows/counted.h"
#include "readers/rows/log_events.h"
#include "readers/rows/log_fields.h"
#include "readers/rows/log_rules.h"

namespace skv {

using namespace std::string_view_literals;

namespace {

// The columns of 1.1, and the one added after them; later versions may add more at the end.
constexpr std::string_view firstColumns =
    "time,recording_s,sweep,event,curve,count,detail,clock,pen_x,prev_pen_x,black_y,red_y";
constexpr int firstColumnCount = 12;
constexpr std::string_view sessionMsColumn = "session_ms";

// The recorder clips its pens' columns here; a billion seconds is some thirty years.
constexpr long long penLimit = 1 << 29;
constexpr long long maxRecordingMs = 1'000'000'000'000;
constexpr long long maxClockMs = 86'399'999;

constexpr std::size_t readChunk = 1 << 18;
// Bytes kept readable after the buffer's data, so that a search may look 64 at a time.
constexpr std::size_t searchSlack = 64;

// A bit for every comma among the 64 bytes at `p`, of which the first `count` count; the
// bytes after them are read but not looked at.
std::uint64_t commasIn(const char* p, std::size_t count) {
    std::uint64_t found = 0;
#if defined(__SSE2__)
    const __m128i comma = _mm_set1_epi8(',');
    for (int i = 0; i < 4; ++i) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        found |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, comma)))} << (16 * i);
    }
#else
    for (std::size_t i = 0; i < 64; ++i) found |= std::uint64_t{p[i] == ','} << i;
#endif
    return count >= 64 ? found : found & ((std::uint64_t{1} << count) - 1);
}

// Of the `count` bytes at `p`, those up to the first line end and with it: how many, how
// many of them are quotes and whether any is a zero byte; one look at each. Up to 15 bytes
// after the `count` are read but not looked at.
struct LineScan {
    std::size_t length = 0;
    std::size_t quotes = 0;
    bool zeros = false;
    bool ended = false;  // a line end was found
};
LineScan scanLine(const char* p, std::size_t count) {
    LineScan found;
#if defined(__SSE2__)
    const __m128i lineEnd = _mm_set1_epi8('\n'), quote = _mm_set1_epi8('"'), zero = _mm_setzero_si128();
    for (std::size_t i = 0; i < count; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const auto ends = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lineEnd)));
        const __m128i quotes = _mm_cmpeq_epi8(bytes, quote), zeros = _mm_cmpeq_epi8(bytes, zero);
        const auto either = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(quotes, zeros)));
        if ((ends | either) == 0) continue;  // nearly every block
        const std::size_t left = count - i;
        unsigned keep = left >= 16 ? 0xffffu : (1u << left) - 1;
        const unsigned end = ends & keep;
        if (end != 0) keep = ((end & (0u - end)) << 1) - 1;  // up to the first line end, with it
        if (either & keep) {
            found.quotes += static_cast<std::size_t>(std::popcount(static_cast<unsigned>(_mm_movemask_epi8(quotes)) & keep));
            found.zeros |= (static_cast<unsigned>(_mm_movemask_epi8(zeros)) & keep) != 0;
        }
        if (end != 0) {
            found.length = i + static_cast<std::size_t>(std::countr_zero(end)) + 1;
            found.ended = true;
            return found;
        }
    }
    found.length = count;
#else
    for (; found.length < count && !found.ended; ++found.length) {
        const char c = p[found.length];
        found.quotes += c == '"';
        found.zeros |= c == '\0';
        found.ended = c == '\n';
    }
#endif
    return found;
}

std::string shown(std::string_view text) {
    return "'" + std::string(text.substr(0, 40)) + (text.size() > 40 ? "...'" : "'");
}

}  // namespace

struct LogReader::Impl {
    // The fields' list is made with the reader, room for any row: grown field by field on the
    // first row, it once landed where splitting took plot twice the time it takes summary.
    explicit Impl(std::istream& stream) : in(stream) { fields.reserve(32); }

    enum class Got { record, cut, nothing };

    // The next record (a line, or several where a quoted field holds a line end) without its
    // line end, as `record`, a view into the buffer that the next read may move; `cut` when
    // the input ends inside it.
    Got readRecord(const LogReader& reader) {
        const long long first = linesRead + 1;
        std::size_t scanned = 0;  // of the bytes from `at`, those looked at
        std::size_t quotes = 0;
        bool zeros = false;
        for (;;) {
            const char* begin = buffer.data() + at;
            const std::size_t held = size - at;
            const LineScan found = scanLine(begin + scanned, held - scanned);
            const std::size_t upTo = scanned + found.length;
            if (upTo > maxLineBytes)
                reader.fail(first, "a line longer than " + std::to_string(maxLineBytes >> 20) +
                                       " MiB, which no session log has");
            quotes += found.quotes;
            zeros |= found.zeros;
            scanned = upTo;
            if (!found.ended) {
                if (!more(reader)) {
                    at = size;
                    return held == 0 ? Got::nothing : Got::cut;
                }
                continue;
            }
            ++linesRead;
            if (quotes % 2 != 0) continue;
            std::size_t length = upTo - 1;
            if (length > 0 && begin[length - 1] == '\r') --length;
            record = std::string_view(begin, length);
            recordQuotes = quotes > 0;
            recordZeros = zeros;
            at += upTo;
            return Got::record;
        }
    }

    // Whether nothing but zero bytes is left (a power cut's tail); reads on to find out.
    bool restIsZeros(const LogReader& reader) {
        for (;;) {
            if (at == size && !more(reader)) return true;
            if (std::any_of(buffer.data() + at, buffer.data() + size, [](char c) { return c != '\0'; })) return false;
            at = size;
        }
    }

    // Splits the record into fields, quoted ones unquoted; throws the reason it cannot.
    void split() {
        fields.clear();
        quoted.clear();
        if (!recordQuotes) {
            splitPlain();
            return;
        }
        std::size_t used = 0;
        const std::string_view text = record;
        const char* const end = text.data() + text.size();
        std::size_t i = 0;
        for (;;) {
            if (i < text.size() && text[i] == '"') {
                if (used == unquoted.size()) unquoted.emplace_back();
                std::string& value = unquoted[used++];
                value.clear();
                for (++i;;) {
                    const std::size_t q = text.find('"', i);
                    if (q == std::string_view::npos) throw LogError("a quoted field is not closed");
                    value.append(text, i, q - i);
                    i = q + 1;
                    if (i < text.size() && text[i] == '"') {
                        value += '"';
                        ++i;
                    } else {
                        break;
                    }
                }
                fields.push_back(value);
                quoted.push_back(true);
                if (i == text.size()) return;
                if (text[i] != ',') throw LogError("text after a closing quote");
                ++i;
            } else {
                const char* const from = text.data() + i;
                const char* p = from;
                while (p != end && *p != ',' && *p != '"') ++p;
                if (p != end && *p == '"') throw LogError("a quote inside a field that is not quoted");
                fields.emplace_back(from, static_cast<std::size_t>(p - from));
                quoted.push_back(false);
                if (p == end) return;
                i = static_cast<std::size_t>(p - text.data()) + 1;
            }
        }
    }

    // A record without quotes, as nearly all are: its fields are what the commas part, found
    // 64 bytes at a time.
    void splitPlain() {
        const char* const text = record.data();
        std::size_t from = 0;
        for (std::size_t block = 0; block < record.size(); block += 64)
            for (std::uint64_t commas = commasIn(text + block, record.size() - block); commas != 0; commas &= commas - 1) {
                const std::size_t comma = block + static_cast<std::size_t>(std::countr_zero(commas));
                fields.emplace_back(text + from, comma - from);
                from = comma + 1;
            }
        fields.emplace_back(text + from, record.size() - from);
        quoted.assign(fields.size(), 0);
    }

    // Keeps the bytes not yet read at the front of the buffer and reads more after them,
    // the buffer made larger for a record longer than it; false when nothing more came.
    bool more(const LogReader& reader) {
        if (!in) return false;
        if (at > 0) {
            std::memmove(buffer.data(), buffer.data() + at, size - at);
            size -= at;
            at = 0;
        }
        // A record longer than the longest line is refused before the buffer outgrows it.
        std::size_t room = buffer.size() - searchSlack;
        if (size == room) {
            room = std::min(room * 2, maxLineBytes + readChunk);
            buffer.resize(room + searchSlack);
        }
        in.read(buffer.data() + size, static_cast<std::streamsize>(room - size));
        if (in.bad()) reader.fail(linesRead + 1, "the log cannot be read further (" + std::string(std::strerror(errno)) + ")");
        const auto got = static_cast<std::size_t>(in.gcount());
        size += got;
        return got > 0;
    }

    std::istream& in;
    std::vector<char> buffer = std::vector<char>(readChunk + searchSlack);
    std::size_t at = 0, size = 0;
    long long linesRead = 0;
    std::string_view record;
    bool recordQuotes = false, recordZeros = false;
    std::vector<std::string_view> fields;
    std::vector<unsigned char> quoted;
    std::deque<std::string> unquoted;  // a deque: the fields' views stay valid as it grows
    std::optional<RecordingRules> rules;
    LogTimeCheck timeCheck;
    bool done = false;
};

namespace {

std::unique_ptr<std::istream> openLog(const std::filesystem::path& file) {
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) throw LogError(utf8Name(file) + ": cannot be read (it is a folder)");
    auto in = std::make_unique<std::ifstream>(file, std::ios::binary);
    if (!*in) throw LogError(utf8Name(file) + ": cannot be read (" + std::strerror(errno) + ")");
    return in;
}

}  // namespace

LogReader::LogReader(const std::filesystem::path& file) : owned_(openLog(file)), name_(utf8Name(file)) {
    impl_ = std::make_unique<Impl>(*owned_);
    readStart();
}

LogReader::LogReader(std::istream& in, std::string name) : impl_(std::make_unique<Impl>(in)), name_(std::move(name)) {
    readStart();
}

LogReader::~LogReader() = default;

void LogReader::fail(long long line, const std::string& message) const {
    throw LogError((name_.empty() ? "" : name_ + ": ") + "line " + std::to_string(line) + ": " + message);
}

long long LogReader::sessionClockMs() const { return impl_->rules->sessionClockMs(); }

bool LogReader::ended() const { return impl_->rules->ended(); }

void LogReader::readStart() {
    Impl& in = *impl_;
    switch (in.readRecord(*this)) {
        case Impl::Got::nothing: fail(1, "the log is empty");
        case Impl::Got::cut: fail(1, "not a session log: the header line is incomplete");
        case Impl::Got::record: break;
    }
    const auto notOurs = [&] {
        fail(1, "not a session log of this program (the header is not '" + std::string(firstColumns) + "', nor that and ',"
                    + std::string(sessionMsColumn) + "')");
    };
    try {
        in.split();
    } catch (const LogError&) {
        notOurs();
    }
    std::string names;
    for (std::size_t i = 0; i < std::min<std::size_t>(in.fields.size(), firstColumnCount); ++i)
        names += (i ? "," : "") + std::string(in.fields[i]);
    if (names != firstColumns || (in.fields.size() > firstColumnCount && in.fields[firstColumnCount] != sessionMsColumn))
        notOurs();
    columns_ = static_cast<int>(in.fields.size());

    if (!next()) fail(2, "the log has no start row");
    start_ = row_;
    if (start_.event != "start") fail(rowLine_, "the log does not begin with its start row");
    try {
        settings_ = readStartSettings(start_.detail);
        in.rules.emplace(start_, settings_);
    } catch (const LogError& e) {
        fail(rowLine_, e.what());
    }
}

const LogRow* LogReader::next() {
    Impl& in = *impl_;
    if (in.done) return nullptr;
    const long long first = in.linesRead + 1;
    const auto torn = [&] {
        in.done = true;
        tornLine_ = "line " + std::to_string(first) + " is incomplete (the recording was cut short there) and was skipped";
        return nullptr;
    };
    switch (in.readRecord(*this)) {
        case Impl::Got::nothing: in.done = true; return nullptr;
        case Impl::Got::cut:
            // A quote left open runs on to the end: that is no cut-short line but a broken one.
            if (in.linesRead + 1 > first) fail(first, "a quoted field is not closed");
            return torn();
        case Impl::Got::record: break;
    }
    if (in.recordZeros) {
        if (in.restIsZeros(*this)) return torn();
        fail(first, "zero bytes inside the log");
    }
    try {
        in.split();
    } catch (const LogError& e) {
        fail(first, e.what());
    }
    const auto count = static_cast<int>(in.fields.size());
    if (count < columns_ && in.restIsZeros(*this)) return torn();
    if (count != columns_)
        fail(first, counted(static_cast<long long>(count), "field", "fields") + " where the header has " +
                        std::to_string(columns_));
    rowLine_ = first;
    readRow();
    if (in.rules) {
        try {
            in.rules->check(row_, read_);
        } catch (const LogError& e) {
            fail(first, e.what());
        }
    }
    return &row_;
}

void LogReader::readRow() {
    const Impl& in = *impl_;
    const std::vector<std::string_view>& f = in.fields;
    const auto bad = [&](int column, const std::string& what) {
        static constexpr const char* names[] = {"time",  "recording_s", "sweep",  "event",      "curve",   "count", "detail",
                                                "clock", "pen_x",       "prev_pen_x", "black_y", "red_y",  "session_ms"};
        fail(rowLine_, std::string("the ") + names[column] + " " + shown(f[column]) + " is not " + what);
    };
    if (in.recordQuotes)
        for (int i = 0; i < std::min(columns_, firstColumnCount + 1); ++i)
            if (in.quoted[i] && i != 6) bad(i, "written as the log writes it (it is quoted)");
    if ((in.quoted[6] != 0) != csvNeedsQuotes(f[6])) bad(6, "quoted as the log writes it");

    if (!impl_->timeCheck(f[0])) bad(0, "a time of the form 2026-01-31T12:00:00.000+01:00");
    row_.time.assign(f[0]);
    const auto recording = millisecondsField(f[1], maxRecordingMs);
    if (!recording) bad(1, "seconds with three decimals, at most a billion");
    row_.recordingS = *recording / 1000.0;
    read_.recordingMs = *recording;
    const auto sweep = wholeField(f[2], 1, INT32_MAX);
    if (!sweep) bad(2, "a whole number from 1 to 2147483647");
    row_.sweep = static_cast<int>(*sweep);
    const std::optional<LogEvent> event = logEventNamed(f[3]);
    if (!event) bad(3, "an event of the log");
    read_.event = *event;
    row_.event.assign(f[3]);
    const std::optional<LogCurve> curve = logCurveNamed(f[4]);
    if (!curve) bad(4, "black, red or empty");
    read_.curve = *curve;
    row_.curve.assign(f[4]);
    row_.count.reset();
    if (!f[5].empty()) {
        const auto count = wholeField(f[5], 0, INT32_MAX);
        if (!count) bad(5, "empty or a whole number from 0 to 2147483647");
        row_.count = *count;
    }
    row_.detail.assign(f[6]);
    const auto clock = millisecondsField(f[7], maxClockMs);
    if (!clock) bad(7, "a time of day in seconds with three decimals, below 86400");
    row_.clock = *clock / 1000.0;
    read_.clockMs = *clock;
    for (int column : {8, 9}) {
        const auto x = wholeField(f[column], -penLimit, penLimit);
        if (!x) bad(column, "a whole number from -536870912 to 536870912");
        (column == 8 ? row_.penX : row_.prevPenX) = static_cast<int>(*x);
    }
    for (int column : {10, 11}) {
        Single y = 0;
        if (!readSingle(f[column], y)) bad(column, "a pen height as the log writes it (a single-precision number)");
        (column == 10 ? row_.blackY : row_.redY) = y;
    }
    row_.sessionMs.reset();
    if (columns_ > firstColumnCount) {
        const auto session = wholeField(f[12], 0, maxRecordingMs);
        if (!session) bad(12, "a whole number of milliseconds from 0");
        row_.sessionMs = *session;
    }
}

}  // namespace skv
