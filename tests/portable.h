// The few calls tests need that differ between POSIX and Windows.
#pragma once

#include <filesystem>
#include <string>

namespace skv::test {

void setEnvironment(const char* name, const std::string& value);
void unsetEnvironment(const char* name);
// A new, empty directory under the temporary one, its name starting with `prefix`.
std::filesystem::path makeUniqueDirectory(const std::string& prefix);

}  // namespace skv::test
