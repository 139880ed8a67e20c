#pragma once

#include "game/race/autopilot/DriverInputs.h"
#include "runtime/core/Component.h"
#include "runtime/platform/Result.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

// Timed action values to replay a person's run: one JSON object per line,
//   {"t":1.25,"Steer":-0.5,"Acceleration":1,"Boost":0}
// t in seconds of game time since the race's start, non-decreasing; a value holds until the next
// line. Missing members are 0; blank lines and lines starting with '#' are skipped.
class InputScript
{
public:
    struct Frame
    {
        float t = 0.0f;
        float Steer = 0.0f;
        float Acceleration = 0.0f;
        float Boost = 0.0f;
    };

    static constexpr size_t MaxBytes = 16u << 20;

    static Runtime::Result<InputScript> Parse(std::string_view text);
    static Runtime::Result<InputScript> Load(const std::filesystem::path& path);

    const std::vector<Frame>& Frames() const { return _frames; }

private:
    std::vector<Frame> _frames;
};

// Plays a script through a driver's controls, from Begin() (the race's start) on.
class InputScriptPlayer : public Runtime::Component
{
public:
    InputScriptPlayer(std::shared_ptr<const InputScript> script, std::shared_ptr<DriverInputs> inputs)
        : _script(std::move(script)), _inputs(std::move(inputs))
    {
    }

    void Begin() { _running = true; }
    void Update() override;
    void OnDisable() override;

private:
    std::shared_ptr<const InputScript> _script;
    std::shared_ptr<DriverInputs> _inputs;
    bool _running = false;
    double _elapsed = 0.0;
    size_t _next = 0;
};
