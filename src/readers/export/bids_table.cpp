/*
 * Parses a tab-separated table into a header and rows, lets callers add columns, add rows and set
 * cells, and joins it all into text again. The rule that holds it together is that a row is as
 * wide as the header: parsing, addColumn and addRow each keep it, and cell() relies on it to use a
 * column's place in the header as the index into a row.
 */
#include "readers/export/bids_table.h"

#include <algorithm>
#include <sstream>

#include "readers/export/bids_export.h"

namespace skv {

namespace {

// Empty fields are kept, so n tabs give n + 1 fields: "a\t\tb" gives "a", "" and "b", and an empty
// line one empty field.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> fields;
    for (std::size_t at = 0;;) {
        const std::size_t tab = line.find('\t', at);
        // With no tab left, the count is close to npos, and substr cuts it to the rest of the
        // line.
        fields.push_back(line.substr(at, tab - at));
        if (tab == std::string::npos) return fields;
        at = tab + 1;
    }
}

}  // namespace

BidsTable::BidsTable(const std::optional<std::string>& text, const std::string& key, const std::string& name,
                     const std::string& what) {
    if (!text) {
        header_ = {key};
        return;
    }
    std::istringstream lines(*text);
    std::string line;
    for (bool first = true; std::getline(lines, line); first = false) {
        // Takes tables with CRLF line ends; text() writes them back with LF alone.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (first) {
            header_ = split(line);
            if (header_[0] != key) throw BidsError(name + " is not a " + what + " (its first column is not " + key + ")");
        } else if (!line.empty()) {
            rows_.push_back(split(line));
            // A row shorter than the header is filled up with n/a, so that later columns line up.
            rows_.back().resize(header_.size(), "n/a");
        }
    }
    // A table file of no bytes has no first line to check and counts as a new table.
    if (header_.empty()) header_ = {key};
}

bool BidsTable::addColumn(const std::string& name) {
    if (std::find(header_.begin(), header_.end(), name) != header_.end()) return false;
    header_.push_back(name);
    for (auto& r : rows_) r.push_back("n/a");
    return true;
}

// The first match when an id stands twice. The pointer leads into the rows, so an addRow after it
// may leave it dangling.
std::vector<std::string>* BidsTable::row(std::string_view id) {
    const auto found = std::find_if(rows_.begin(), rows_.end(), [&](const auto& r) { return r[0] == id; });
    return found == rows_.end() ? nullptr : &*found;
}

// The reference holds until the next addRow, which may move the rows.
std::vector<std::string>& BidsTable::addRow(const std::string& id) {
    rows_.emplace_back(header_.size(), "n/a");
    rows_.back()[0] = id;
    return rows_.back();
}

std::string& BidsTable::cell(std::vector<std::string>& row, std::string_view column) {
    return row[static_cast<std::size_t>(std::find(header_.begin(), header_.end(), column) - header_.begin())];
}

std::string BidsTable::text() const {
    std::string out;
    const auto append = [&](const std::vector<std::string>& fields) {
        // The tab goes before each field but the first, so no line ends in one.
        for (std::size_t i = 0; i < fields.size(); ++i) out += (i ? "\t" : "") + fields[i];
        out += '\n';
    };
    append(header_);
    for (const auto& r : rows_) append(r);
    return out;
}

// "a\tb" gives "a b"; the value keeps its length, so a CRLF becomes two blanks.
std::string bidsCell(std::string_view value) {
    if (value.empty()) return "n/a";
    std::string cell(value);
    for (char& c : cell)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return cell;
}

}  // namespace skv
