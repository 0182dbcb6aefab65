/*
 * Goes through the four start row texts in a fixed order and words a message for the first one
 * over the bound, so a second long text is told only after the first is shortened.
 */
#include "log/start_texts.h"

#include <utility>

namespace skv {

namespace {

std::size_t characters(const std::string& text) {
    std::size_t count = 0;
    // Continuation bytes (binary 10xxxxxx) are skipped: C3 A9 counts as 1.
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

}  // namespace

std::optional<std::string> startTextProblem(const LogOptions& log) {
    const std::pair<const char*, const std::string*> texts[] = {
        {"--subject", &log.subject}, {"--note", &log.note}, {"--observer", &log.observer}, {"--phase", &log.phase}};
    for (const auto& [option, text] : texts) {
        const std::size_t length = characters(*text);
        if (length > maxStartTextCharacters)
            return std::string(option) + " has " + std::to_string(length) + " characters; the log's start row keeps " +
                   std::to_string(maxStartTextCharacters) + " at the most";
    }
    return std::nullopt;
}

}  // namespace skv
