/*
 * Parses a user's phase rules line by line into a table, stopping at the first bad line with an
 * error that names it. A key that is a real date or minute makes a dated rule; another key counts
 * as a log's name. Looking up a session tries the log names first and the dated rules after, and
 * marks the log rule it used. The notes on unused rules read those marks, so they mean something
 * only once the sessions have been looked up.
 */
#include "readers/study/phase_table.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "host/system/shown_text.h"
#include "host/system/utf8_path.h"
#include "readers/rows/log_fields.h"

namespace skv {

namespace {

// The carriage return counts as a blank because read opens the file in binary, where a line ended
// by CRLF can keep it.
std::string trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

bool digitsAt(const std::string& t, std::size_t from, std::size_t n) {
    for (std::size_t i = from; i < from + n; ++i)
        if (i >= t.size() || !std::isdigit(static_cast<unsigned char>(t[i]))) return false;
    return true;
}

// A real date, or date and time to the minute, as the log writes its own; checked through
// the log's time reader with the rest of a time filled in.
bool isDateKey(const std::string& key) {
    // From the second colon on this is ":00.000+00:00", so the key 2026-03-16T09:00 is tested as
    // 2026-03-16T09:00:00.000+00:00.
    static const std::string rest = "T00:00:00.000+00:00";
    if (key.size() == 10 && digitsAt(key, 0, 4) && key[4] == '-' && digitsAt(key, 5, 2) && key[7] == '-' && digitsAt(key, 8, 2))
        return isLogTime(key + rest);
    if (key.size() == 16 && key[10] == 'T' && key[13] == ':' && digitsAt(key, 11, 2) && digitsAt(key, 14, 2))
        return isDateKey(key.substr(0, 10)) && isLogTime(key + rest.substr(6));
    return false;
}

// Catches a mistyped date: 2026-03-09T9:00 is neither 10 nor 16 characters long, and parse refuses
// it instead of taking it for a log's name.
bool looksLikeDate(const std::string& key) { return key.size() >= 10 && digitsAt(key, 0, 4) && key[4] == '-'; }

}  // namespace

PhaseTable PhaseTable::read(const std::filesystem::path& file, const std::string& name) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw PhaseTableError(name + ": the phase table cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) throw PhaseTableError(name + ": the phase table cannot be read");
    return parse(text.str(), name);
}

PhaseTable PhaseTable::parse(const std::string& text, const std::string& name) {
    PhaseTable table;
    table.name_ = name;
    std::istringstream lines(text);
    std::string line;
    for (long number = 1; std::getline(lines, line); ++number) {
        const auto fail = [&](const std::string& why) {
            throw PhaseTableError(name + ": line " + std::to_string(number) + ": " + why);
        };
        const std::string whole = trimmed(line);
        if (whole.empty() || whole.front() == '#') continue;
        std::vector<std::string> fields;
        std::size_t from = 0;
        for (;;) {
            const std::size_t comma = whole.find(',', from);
            // For the last field comma is npos, and substr cuts the oversized length at the end of
            // the text.
            fields.push_back(trimmed(std::string_view(whole).substr(from, comma - from)));
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
        if (fields.size() < 2 || fields.size() > 3) fail("not KEY,PHASE or KEY,PHASE,SUBJECT");
        PhaseRule rule{fields[0], fields[1], fields.size() == 3 ? fields[2] : "", false, number};
        if (rule.key.empty() || rule.phase.empty()) fail("a rule needs its key and its phase");
        rule.byDate = isDateKey(rule.key);
        if (!rule.byDate && looksLikeDate(rule.key)) fail("'" + rule.key + "' is no date YYYY-MM-DD or YYYY-MM-DDTHH:MM");
        if (!rule.byDate && !rule.subject.empty()) fail("a log's rule takes no subject: the log names its own");
        table.rules_.push_back(std::move(rule));
    }
    return table;
}

std::optional<std::string> PhaseTable::phaseOf(const StudySession& s) {
    const std::string base = utf8Name(pathFromUtf8(s.file).filename());
    for (PhaseRule& r : rules_)
        if (!r.byDate && (r.key == s.file || r.key == base)) {
            r.used = true;
            return r.phase;
        }
    const PhaseRule* best = nullptr;
    for (const PhaseRule& r : rules_) {
        // Keys and start times compare as text: 2026-03-09 is a prefix of 2026-03-09T08:15:00 and
        // so sorts before it, which makes a bare date hold from the start of its day.
        if (!r.byDate || (!r.subject.empty() && r.subject != s.subject) || r.key > s.localStart) continue;
        // On equal keys a subject's rule replaces the one held, wherever it stands in the table;
        // of two equal rules for everyone the first stays.
        if (!best || r.key > best->key || (r.key == best->key && !r.subject.empty())) best = &r;
    }
    if (!best) return std::nullopt;
    return best->phase;
}

std::vector<std::string> PhaseTable::unusedLogRules() const {
    std::vector<std::string> notes;
    for (const PhaseRule& r : rules_)
        if (!r.byDate && !r.used)
            notes.push_back(shownText(name_) + ": line " + std::to_string(r.line) + " names " + shownText(r.key) +
                             ", which is not among the logs read");
    return notes;
}

}  // namespace skv
