/*
 * Makes temporary folders that go away with their object, and finds the build and source folders
 * from the environment, with fixed fallbacks.
 */
#include "tests/support/TestPaths.h"

#include <cstdlib>
#include <random>
#include <stdexcept>

namespace TestSupport
{
TempDir::TempDir()
{
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        auto candidate = std::filesystem::temp_directory_path() / ("montaro-test-" + std::to_string(rd()));
        std::error_code ec;
        // This is false also when the folder exists already, so one made by someone else is not
        // taken over and removed later.
        if (std::filesystem::create_directory(candidate, ec))
        {
            _path = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(_path, ec);
}

static std::filesystem::path FromEnv(const char* name, const char* fallback)
{
    const char* v = std::getenv(name);
    return std::filesystem::path(v && *v ? v : fallback);
}

std::filesystem::path BuildDir()
{
    return FromEnv("MONTARO_BUILD_DIR", "build-asan");
}
std::filesystem::path SourceDir()
{
    return FromEnv("MONTARO_SOURCE_DIR", ".");
}
} // namespace TestSupport
