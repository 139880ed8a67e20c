#pragma once

#include "runtime/platform/Bytes.h"
#include "runtime/platform/Files.h"
#include "runtime/platform/Result.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Runtime
{

// Where the game keeps its files: the persistent data folder (preferences, caches, downloads) and
// the read-only resources packed with it (the content/ folder installed beside the executable).
class Paths
{
public:
    // $XDG_DATA_HOME/NAME, else ~/.local/share/NAME (NAME: Application::Name()), unless overridden.
    // Created on demand.
    static std::filesystem::path PersistentDataPath();
    static void SetPersistentDataPath(const std::filesystem::path& path);

    // Takes "--data-dir DIR" or "--data-dir=DIR" from the command line, if present.
    static void ApplyArguments(int argc, const char* const* argv);

    // content/ beside the executable (found through /proc/self/exe), unless overridden.
    static std::filesystem::path ResourcesPath();
    static void SetResourcesPath(const std::filesystem::path& path);
    static std::filesystem::path ExecutableFolder();

    // Forgets both overrides (tests).
    static void ResetOverrides();

    // base/relative, resolved, as long as it stays inside base: absolute paths, ".." parts,
    // NUL characters and symbolic links leading out are refused.
    static Result<std::filesystem::path> Confine(const std::filesystem::path& base,
                                                 std::string_view relative);
    static Result<std::filesystem::path> PersistentFile(std::string_view relative);
    static Result<std::filesystem::path> ResourceFile(std::string_view relative);

    static Result<Bytes> ReadResource(std::string_view relative, size_t maxBytes = Files::DefaultMaxRead);
    static Result<std::string> ReadResourceText(std::string_view relative,
                                                size_t maxBytes = Files::DefaultMaxRead);
};

} // namespace Runtime
