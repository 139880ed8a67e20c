/*
 * Reads whole files up to a size limit and replaces files in one step, using POSIX calls.
 * Descriptors sit in a small owner that closes them on early returns, and failures come back as a
 * Result that names a path. A write must keep its order of flush, close and rename, so that the
 * target name is switched only after the content was flushed.
 */
#include "runtime/platform/Files.h"

#include "runtime/platform/SecureRandom.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace Runtime
{
namespace
{
std::string Describe(const std::string& what, const std::filesystem::path& path, int error)
{
    return what + " " + path.string() + ": " + std::strerror(error);
}

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor()
    {
        if (_fd >= 0)
            ::close(_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return _fd; }
    // Close and report, since close can carry a late write error.
    int Close()
    {
        int rc = ::close(_fd);
        // The descriptor is given up even when close fails; otherwise the destructor would close a
        // number that may by then belong to another file.
        _fd = -1;
        return rc;
    }

private:
    int _fd;
};
} // namespace

Result<Bytes> Files::ReadAll(const std::filesystem::path& path, size_t maxBytes)
{
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0)
        return Result<Bytes>::Fail(Describe("cannot open", path, errno));
    struct stat st
    {
    };
    if (::fstat(fd.Get(), &st) != 0)
        return Result<Bytes>::Fail(Describe("cannot stat", path, errno));
    // Opening a folder read-only succeeds, so it has to be refused here.
    if (S_ISDIR(st.st_mode))
        return Result<Bytes>::Fail("cannot read " + path.string() + ": it is a folder");
    // An early refusal that saves the reading. The count after the loop still decides, since a
    // file can grow meanwhile and a pipe has no size to test.
    if (S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) > maxBytes)
        return Result<Bytes>::Fail("file " + path.string() + " is larger than " + std::to_string(maxBytes) +
                                   " bytes");

    // One byte past the limit tells "exactly at the limit" from "over it".
    const size_t cap = maxBytes == std::numeric_limits<size_t>::max() ? maxBytes : maxBytes + 1;
    Bytes out;
    // One spare byte leaves room for the read that finds the end: a 100-byte file gets a 101-byte
    // buffer, filled by 100 and then 0 bytes without growing.
    out.resize(std::min<size_t>(S_ISREG(st.st_mode) ? static_cast<size_t>(st.st_size) + 1 : 64 * 1024, cap));
    size_t used = 0;
    for (;;)
    {
        if (used == out.size())
        {
            // A full buffer longer than the limit proves the file is too large. With maxBytes = 10
            // the buffer stops at 11 bytes, and the check after the loop reports the error.
            if (out.size() > maxBytes)
                break;
            out.resize(std::min(std::max<size_t>(out.size() * 2, 4096), cap));
        }
        ssize_t n = ::read(fd.Get(), out.data() + used, out.size() - used);
        if (n < 0)
        {
            // A signal interrupted the call before it read anything, so it is simply repeated.
            if (errno == EINTR)
                continue;
            return Result<Bytes>::Fail(Describe("cannot read", path, errno));
        }
        if (n == 0)
            break;
        used += static_cast<size_t>(n);
    }
    if (used > maxBytes)
        return Result<Bytes>::Fail("file " + path.string() + " is larger than " + std::to_string(maxBytes) +
                                   " bytes");
    out.resize(used);
    return Result<Bytes>::Ok(std::move(out));
}

Result<std::string> Files::ReadAllText(const std::filesystem::path& path, size_t maxBytes)
{
    auto bytes = ReadAll(path, maxBytes);
    if (!bytes)
        return Result<std::string>::Fail(bytes.Error());
    return Result<std::string>::Ok(ToString(bytes.Value()));
}

std::string Files::TemporaryPrefix(const std::filesystem::path& path)
{
    return path.filename().string() + ".tmp-";
}

Result<void> Files::WriteAtomic(const std::filesystem::path& path, ByteSpan content, mode_t mode)
{
    if (path.filename().empty())
        return Result<void>::Fail("cannot write " + path.string() + ": no file name");
    std::filesystem::path folder = path.parent_path();
    // A bare name such as "a.txt" has an empty parent, which could not be opened for the folder
    // flush below.
    if (folder.empty())
        folder = ".";

    static constexpr char hex[] = "0123456789abcdef";
    // The process id and eight random hex digits make a clash unlikely, and O_EXCL turns one into
    // an error instead of writing into another writer's file.
    uint64_t r = SecureRandom::UInt64();
    std::string suffix = std::to_string(::getpid()) + "-";
    for (int i = 0; i < 8; ++i, r >>= 4)
        suffix += hex[r & 15];
    // The same folder keeps both names on one file system, which rename requires.
    std::filesystem::path temp = folder / (TemporaryPrefix(path) + suffix);

    // The mode, less the process umask, is that of the new file; permissions of a file being
    // replaced are not carried over.
    FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (fd.Get() < 0)
        return Result<void>::Fail(Describe("cannot create", temp, errno));

    // Removes the temporary file for each failure up to the rename. The error number is passed by
    // value because unlink may change errno.
    auto fail = [&](const std::string& what, int error)
    {
        ::unlink(temp.c_str());
        return Result<void>::Fail(Describe(what, temp, error));
    };

    size_t done = 0;
    while (done < content.size())
    {
        ssize_t n = ::write(fd.Get(), content.data() + done, content.size() - done);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            return fail("cannot write", errno);
        }
        // write may take fewer bytes than asked, so the next round goes on from there.
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd.Get()) != 0)
        return fail("cannot flush", errno);
    if (fd.Close() != 0)
        return fail("cannot close", errno);
    if (::rename(temp.c_str(), path.c_str()) != 0)
        return fail("cannot rename into place", errno);

    // The rename itself lives in the folder; flush it too so it survives a power cut.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // By now the new content is already in place under the target name, so a failure here does not
    // mean that the old file is still there.
    if (dir.Get() < 0 || ::fsync(dir.Get()) != 0)
        return Result<void>::Fail(Describe("cannot flush folder", folder, errno));
    return Result<void>::Ok();
}

} // namespace Runtime
