/*
 * Both checks accept every name without looking at it, returning no reason.
 */
#include "host/system/name_rule.h"

namespace skv {

std::optional<std::string> folderNameRefusal(std::string_view) { return std::nullopt; }

std::optional<std::string> filePathRefusal(const std::filesystem::path&) { return std::nullopt; }

}  // namespace skv
