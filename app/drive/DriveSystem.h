#pragma once

#include "runtime/core/IEngineSystem.h"

#include <memory>

namespace Montaro::Drive
{

class DriveRunner;
class IDriveScreen;

// Steps the run's drive script once a frame on this engine's screen.
class DriveSystem final : public Runtime::IEngineSystem
{
public:
    explicit DriveSystem(DriveRunner& runner);
    ~DriveSystem() override;

    void OnStart(Runtime::Engine& engine) override;
    void OnFrameBegin() override;

private:
    DriveRunner& _runner;
    std::unique_ptr<IDriveScreen> _screen;
};

} // namespace Montaro::Drive
