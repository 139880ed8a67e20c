#include "app/drive/DriveSystem.h"

#include "app/drive/DriveRunner.h"
#include "app/drive/UiDriveScreen.h"

#include <cstdio>

namespace Montaro::Drive
{

DriveSystem::DriveSystem(DriveRunner& runner) : _runner(runner) {}

DriveSystem::~DriveSystem() = default;

void DriveSystem::OnStart(Runtime::Engine& engine)
{
    _screen = std::make_unique<UiDriveScreen>(engine);
}

void DriveSystem::OnFrameBegin()
{
    if (!_screen)
        return;
    const bool wasFinished = _runner.Finished();
    if (wasFinished)
    {
        // The script is over: an engine made after its end does not outlive it.
        _screen->Quit();
        return;
    }
    _runner.Step(*_screen);
    if (_runner.Failed())
    {
        std::fprintf(stderr, "drive: %s\n", _runner.Failure().c_str());
        std::fflush(stderr);
    }
}

} // namespace Montaro::Drive
