#pragma once

#include "app/drive/DriveScript.h"
#include "app/drive/IDriveScreen.h"

#include <functional>
#include <string>
#include <vector>

namespace Montaro::Drive
{

// Plays a drive script one step per frame against a screen (a run may go through several engines). Waits are
// in unscaled seconds, so a paused game stays paused while the script waits. The first failing command ends
// the run with Failure() "line N: what failed"; the end of the script or `quit` ends it with success.
class DriveRunner
{
public:
    using Clock = std::function<double()>;

    DriveRunner(DriveScript script, Clock unscaledSeconds);

    // Runs what is due this frame on the screen of the engine that runs it; call once per frame before
    // input is read.
    void Step(IDriveScreen& screen);

    bool Finished() const { return _finished; }
    bool Failed() const { return !_failure.empty(); }
    const std::string& Failure() const { return _failure; }
    int ExitCode() const { return Failed() ? 1 : 0; }

private:
    // True when the current command is done (move on), false to come back next frame.
    bool Run(const DriveCommand& command);
    bool Fail(const DriveCommand& command, const std::string& what);
    bool IsVisible(const std::string& target);
    const DriveControl* FindControl(const std::string& target);
    void Finish();

    DriveScript _script;
    IDriveScreen* _screen = nullptr;
    Clock _clock;
    size_t _next = 0;
    int _phase = 0;
    double _started = 0.0;
    float _pointerX = 0.0f;
    float _pointerY = 0.0f;
    bool _finished = false;
    std::string _failure;
    std::vector<DriveText> _texts;
    std::vector<DriveControl> _controls;
};

} // namespace Montaro::Drive
