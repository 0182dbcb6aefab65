// A BIDS table (participants.tsv, a scans table): tab-separated, a header row, one row a
// participant or file keyed by its first column, n/a for a value not known. Read whole,
// changed, and written back whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skv {

class BidsTable {
public:
    // `text` is the table there (nothing: a new one of `key` alone). Throws BidsError
    // ("NAME is not a WHAT (its first column is not KEY)") when its first column is not `key`.
    BidsTable(const std::optional<std::string>& text, const std::string& key, const std::string& name,
              const std::string& what);

    // Adds the column, n/a in every row, unless it is there; whether it was added.
    bool addColumn(const std::string& name);
    // The row whose first column is `id`, or nothing.
    std::vector<std::string>* row(std::string_view id);
    // A new last row, n/a but its first column.
    std::vector<std::string>& addRow(const std::string& id);
    // The cell of `row` in the column (which is there).
    std::string& cell(std::vector<std::string>& row, std::string_view column);

    std::string text() const;

private:
    std::vector<std::string> header_;
    std::vector<std::vector<std::string>> rows_;
};

// A value as a cell: n/a for none; a tab or line end (which would part cells or rows)
// as a blank.
std::string bidsCell(std::string_view value);

}  // namespace skv
