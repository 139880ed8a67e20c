/*
 * Finds the data and content folders and turns relative names into paths held inside them.
 * Overrides, set in code or from the command line, win over the defaults, so ApplyArguments
 * affects only lookups made after it. PersistentFile and ResourceFile hand their folder to
 * Confine, which checks the name as text and then again once symbolic links are resolved.
 */
#include "runtime/platform/Paths.h"

#include "runtime/core/Log.h"
#include "runtime/platform/Application.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <unistd.h>

namespace Runtime
{
namespace fs = std::filesystem;

namespace
{
// Guards both overrides. It is not recursive, so DefaultDataPath, which runs under it, must not
// call the Paths methods that lock.
std::mutex g_mutex;
std::optional<fs::path> g_dataOverride;
std::optional<fs::path> g_resourcesOverride;

fs::path DefaultDataPath()
{
    // Relative values of XDG_DATA_HOME are to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return fs::path(xdg) / Application::Name();
    const char* home = std::getenv("HOME");
    // An unset, empty or relative HOME gives way to the home directory in the user's account
    // record.
    if (!home || *home != '/')
    {
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
            home = pw->pw_dir;
    }
    if (!home || !*home)
        home = "/tmp";
    return fs::path(home) / ".local" / "share" / Application::Name();
}

bool IsInside(const fs::path& base, const fs::path& candidate)
{
    // Compares whole path elements, not characters: with base /a/b, /a/b/c is inside and /a/bc is
    // not, since "b" and "bc" differ.
    auto b = base.begin();
    auto c = candidate.begin();
    for (; b != base.end(); ++b, ++c)
    {
        // A trailing slash on the base shows up as an empty last element.
        if (b->empty() && std::next(b) == base.end())
            return true;
        if (c == candidate.end() || *b != *c)
            return false;
    }
    return true;
}
} // namespace

fs::path Paths::PersistentDataPath()
{
    fs::path path;
    {
        // Held only for the copy, so creating the folder and logging run unlocked.
        std::lock_guard lock(g_mutex);
        path = g_dataOverride ? *g_dataOverride : DefaultDataPath();
    }
    std::error_code ec;
    if (!fs::is_directory(path, ec))
    {
        fs::create_directories(path, ec);
        if (ec)
            Log::Error("Cannot create the data folder " + path.string() + ": " + ec.message());
    }
    return path;
}

void Paths::SetPersistentDataPath(const fs::path& path)
{
    std::lock_guard lock(g_mutex);
    // Made absolute now, so a later change of working directory does not move the folder.
    g_dataOverride = fs::absolute(path);
}

void Paths::ApplyArguments(int argc, const char* const* argv)
{
    static constexpr std::string_view flag = "--data-dir";
    // The last occurrence wins. A final "--data-dir" with no value and a bare "--data-dir=" are
    // passed over.
    for (int i = 1; i < argc; ++i)
    {
        std::string_view a = argv[i];
        if (a == flag && i + 1 < argc)
            SetPersistentDataPath(argv[++i]);
        else if (a.size() > flag.size() + 1 && a.substr(0, flag.size()) == flag && a[flag.size()] == '=')
            SetPersistentDataPath(std::string(a.substr(flag.size() + 1)));
    }
}

fs::path Paths::ExecutableFolder()
{
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return fs::current_path(ec);
    return exe.parent_path();
}

fs::path Paths::ResourcesPath()
{
    {
        std::lock_guard lock(g_mutex);
        if (g_resourcesOverride)
            return *g_resourcesOverride;
    }
    return ExecutableFolder() / "content";
}

void Paths::SetResourcesPath(const fs::path& path)
{
    std::lock_guard lock(g_mutex);
    g_resourcesOverride = fs::absolute(path);
}

void Paths::ResetOverrides()
{
    std::lock_guard lock(g_mutex);
    g_dataOverride.reset();
    g_resourcesOverride.reset();
}

Result<fs::path> Paths::Confine(const fs::path& base, std::string_view relative)
{
    using R = Result<fs::path>;
    if (relative.empty())
        return R::Fail("empty path");
    // System calls end a path at the NUL, so the file opened would not be the one checked here.
    if (relative.find('\0') != std::string_view::npos)
        return R::Fail("path contains a NUL character");
    fs::path rel(relative);
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory())
        return R::Fail("absolute path refused: " + std::string(relative));
    // Refused even where the result would stay inside, as in "a/../b".
    for (const auto& part : rel)
        if (part == "..")
            return R::Fail("path leaves its folder: " + std::string(relative));

    std::error_code ec;
    // The base is resolved too, so a link in its own path does not make its files look outside. A
    // missing tail is accepted, which lets callers name files not yet created.
    fs::path root = fs::weakly_canonical(fs::absolute(base, ec), ec);
    if (ec)
        return R::Fail("cannot resolve " + base.string() + ": " + ec.message());
    fs::path full = fs::weakly_canonical(root / rel, ec);
    if (ec)
        return R::Fail("cannot resolve " + std::string(relative) + ": " + ec.message());
    // A link under root that points to /etc resolves to /etc and fails here; "." resolves to root
    // itself, which is no file within it.
    if (!IsInside(root, full) || full == root)
        return R::Fail("path leaves its folder: " + std::string(relative));
    return R::Ok(full);
}

Result<fs::path> Paths::PersistentFile(std::string_view relative)
{
    return Confine(PersistentDataPath(), relative);
}

Result<fs::path> Paths::ResourceFile(std::string_view relative)
{
    return Confine(ResourcesPath(), relative);
}

Result<Bytes> Paths::ReadResource(std::string_view relative, size_t maxBytes)
{
    auto path = ResourceFile(relative);
    if (!path)
        return Result<Bytes>::Fail(path.Error());
    return Files::ReadAll(path.Value(), maxBytes);
}

Result<std::string> Paths::ReadResourceText(std::string_view relative, size_t maxBytes)
{
    auto path = ResourceFile(relative);
    if (!path)
        return Result<std::string>::Fail(path.Error());
    return Files::ReadAllText(path.Value(), maxBytes);
}

} // namespace Runtime
