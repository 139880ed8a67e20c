/*
 * Keeps one script runner for the whole process and hands it to each engine passed to AddTo. Load
 * replaces the runner only after the file has been read and parsed, so a failed load leaves the
 * earlier one in place. Systems hold the runner by reference, so it must not be reset or replaced
 * while one of them can still step it.
 */
#include "app/drive/DriveSession.h"

#include "app/drive/DriveRunner.h"
#include "app/drive/DriveSystem.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Time.h"

#include <fstream>
#include <memory>
#include <sstream>

namespace Montaro::Drive
{

namespace
{
// Scripts are small text files; a larger one is a wrong file, not a script.
constexpr std::streamsize MAX_SCRIPT_BYTES = 1 << 20;

std::unique_ptr<DriveRunner>& Runner()
{
    static std::unique_ptr<DriveRunner> runner;
    return runner;
}
} // namespace

Runtime::Result<void> DriveSession::Load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Runtime::Result<void>::Fail("drive: cannot read " + path);
    // One byte more than the limit is asked for: a file of exactly 1048576 bytes passes, and one
    // more byte shows it is too large without reading the rest.
    std::string text(static_cast<size_t>(MAX_SCRIPT_BYTES) + 1, '\0');
    in.read(text.data(), MAX_SCRIPT_BYTES + 1);
    if (in.gcount() > MAX_SCRIPT_BYTES)
        return Runtime::Result<void>::Fail("drive: " + path + " is larger than a script can be (1 MiB)");
    // A file shorter than the buffer ends the read early, so gcount gives the true length and the
    // padding is cut off.
    text.resize(static_cast<size_t>(in.gcount()));
    std::string error;
    std::optional<DriveScript> script = DriveScript::Parse(text, error);
    if (!script)
        return Runtime::Result<void>::Fail("drive: " + error);
    Runner() = std::make_unique<DriveRunner>(std::move(*script),
                                             [] { return Runtime::Time::UnscaledTimeAsDouble(); });
    return Runtime::Result<void>::Ok();
}

bool DriveSession::Active()
{
    return Runner() != nullptr;
}

void DriveSession::AddTo(Runtime::Engine& engine)
{
    if (Runner())
        engine.AddSystem<DriveSystem>(*Runner());
}

int DriveSession::ExitCode()
{
    return Runner() ? Runner()->ExitCode() : 0;
}

void DriveSession::Reset()
{
    Runner().reset();
}

} // namespace Montaro::Drive
