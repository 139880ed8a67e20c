/*
 * Finds the token-signing secret and returns it as bytes. Load takes the first source that is
 * configured and does not fall through to the next when that one fails, so a mistyped path stops
 * the start instead of silently signing with another secret. Whatever the source, the text passes
 * through Checked before it is returned.
 */
#include "server/config/SigningSecret.h"

#include "runtime/platform/Crypto.h"
#include "runtime/platform/SecureRandom.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace Montaro::Server::SigningSecret
{
namespace
{
// Trailing line ends are dropped before measuring, so a file saved with a final newline yields the
// same bytes as the bare text in the environment variable. Other whitespace counts as part of the
// secret.
std::vector<uint8_t> Checked(std::string text, const std::string& source)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    if (text.size() < MinimumBytes)
        throw SettingsError("the signing secret from " + source + " is shorter than " +
                            std::to_string(MinimumBytes) + " bytes; refusing to start");
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw SettingsError("cannot read the secret file " + path.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool WriteNew(const std::filesystem::path& path, const std::string& text)
{
    // O_EXCL makes the open fail when the file already exists, so an existing secret is not
    // overwritten, and the mode is set at creation rather than afterwards. False means the file
    // was already there; other failures throw.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        if (errno == EEXIST)
            return false;
        throw SettingsError("cannot create the secret file " + path.string() + ": " + std::strerror(errno));
    }
    const bool ok =
        ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok)
    {
        // A partly written file must not stay behind, or the next start would find it and take it
        // for the secret.
        std::filesystem::remove(path);
        throw SettingsError("cannot write the secret file " + path.string());
    }
    return true;
}
} // namespace

std::vector<uint8_t> Load(const ServerSettings& settings, const std::filesystem::path& generatedDir)
{
    if (!settings.Secret.empty())
        return Checked(settings.Secret, "MONTARO_SERVER_SECRET");
    if (!settings.SecretFile.empty())
        return Checked(ReadFile(settings.SecretFile), "the secret file " + settings.SecretFile.string());
    if (generatedDir.empty())
        throw SettingsError(
            "no signing secret: set MONTARO_SERVER_SECRET or secret_file (every server process "
            "sharing this database needs the same one)");

    const auto path = generatedDir / GeneratedFileName;
    // The generated text is not returned directly. The file is read back below, so a first start
    // and a later one take the same path.
    if (!std::filesystem::exists(path))
        WriteNew(path, Runtime::Crypto::ToHex(Runtime::SecureRandom::GetBytes(32)) + "\n");
    struct stat st
    {
    };
    // The mask 077 covers all group and other bits: mode 0600 gives 0 and passes, while 0640
    // leaves 040 and is refused.
    if (::stat(path.c_str(), &st) == 0 && (st.st_mode & 077) != 0)
        throw SettingsError("the secret file " + path.string() + " can be read by others; chmod 600 it");
    return Checked(ReadFile(path), "the secret file " + path.string());
}
} // namespace Montaro::Server::SigningSecret
