#pragma once

#include <filesystem>
#include <string>

namespace TestSupport
{
// A fresh, empty folder under the system temp folder, removed when the object dies.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// The build folder (where the programs and the copied content are) and the source folder.
std::filesystem::path BuildDir();
std::filesystem::path SourceDir();
} // namespace TestSupport
