/*
 * Sets and removes environment variables and makes new temporary directories, choosing the Windows
 * or POSIX call at compile time.
 */
#include "portable.h"

#include <cstdlib>
#include <random>
#include <stdexcept>

namespace skv::test {

void setEnvironment(const char* name, const std::string& value) {
#ifdef _WIN32
    _putenv_s(name, value.c_str());
#else
    // The 1 lets setenv replace an existing value.
    setenv(name, value.c_str(), 1);
#endif
}

void unsetEnvironment(const char* name) {
#ifdef _WIN32
    // On Windows an empty value removes the variable.
    _putenv_s(name, "");
#else
    unsetenv(name);
#endif
}

std::filesystem::path makeUniqueDirectory(const std::string& prefix) {
    // Seeded once per process, so later calls continue the same sequence.
    static std::mt19937_64 random(std::random_device{}());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path path = std::filesystem::temp_directory_path() / (prefix + std::to_string(random()));
        // create_directory is false when the name was taken.
        if (std::filesystem::create_directory(path)) return path;
    }
    throw std::runtime_error("no temporary directory");
}

}  // namespace skv::test
