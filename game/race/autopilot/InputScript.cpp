/*
 * Parses a text of timed inputs into frames and replays them through DriverInputs. Parse accepts
 * the whole text or fails with the number of the first bad line, so a script never holds part of a
 * broken file. The player adds up frame time once begun and applies the latest frame that is due.
 */
#include "game/race/autopilot/InputScript.h"

#include "runtime/core/Time.h"
#include "runtime/platform/Files.h"
#include "runtime/platform/Json.h"

#include <cmath>
#include <string>

namespace
{
// A missing member succeeds and leaves out at its default, while a non-number or a non-finite
// value fails. Numbers outside the range are clamped, not refused: Steer -3 becomes -1.
bool ReadValue(const nlohmann::json& line, const char* name, float low, float high, float& out)
{
    auto it = line.find(name);
    if (it == line.end())
        return true;
    if (!it->is_number())
        return false;
    const double value = it->get<double>();
    if (!std::isfinite(value))
        return false;
    out =
        static_cast<float>(std::fmin(std::fmax(value, static_cast<double>(low)), static_cast<double>(high)));
    return true;
}
} // namespace

Runtime::Result<InputScript> InputScript::Parse(std::string_view text)
{
    if (text.size() > MaxBytes)
        return Runtime::Result<InputScript>::Fail("input file larger than 16 MiB");
    InputScript script;
    size_t lineNumber = 0;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        // For a last line without a newline this passes the end of the text, which ends the loop.
        start = end + 1;
        // Blank and comment lines are counted too, so the number in an error matches the line in
        // the file.
        ++lineNumber;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        if (line.empty() || line.front() == '#')
            continue;
        // The runtime's reader bounds the nesting depth; a file of brackets costs no memory.
        const auto parsed = Runtime::Json::Parse(line);
        static const nlohmann::json none;
        const nlohmann::json& object = parsed ? parsed.Value() : none;
        Frame frame;
        // Only t is mandatory. The checks short-circuit, so members are read only from a real
        // object.
        const bool ok = parsed && object.is_object() && object.contains("t") &&
                        ReadValue(object, "t", 0.0f, 1e6f, frame.t) &&
                        ReadValue(object, "Steer", -1.0f, 1.0f, frame.Steer) &&
                        ReadValue(object, "Acceleration", -1.0f, 1.0f, frame.Acceleration) &&
                        ReadValue(object, "Boost", 0.0f, 1.0f, frame.Boost);
        if (!ok)
            return Runtime::Result<InputScript>::Fail(
                "input line " + std::to_string(lineNumber) +
                ": expected {\"t\":seconds,\"Steer\":x,\"Acceleration\":y,\"Boost\":z}");
        // Update walks the frames in order and relies on this. Equal times are allowed, and the
        // later line then wins.
        if (!script._frames.empty() && frame.t < script._frames.back().t)
            return Runtime::Result<InputScript>::Fail("input line " + std::to_string(lineNumber) +
                                                      ": t goes back in time");
        script._frames.push_back(frame);
    }
    return Runtime::Result<InputScript>::Ok(std::move(script));
}

Runtime::Result<InputScript> InputScript::Load(const std::filesystem::path& path)
{
    Runtime::Result<std::string> text = Runtime::Files::ReadAllText(path, MaxBytes);
    if (!text)
        return Runtime::Result<InputScript>::Fail(text.Error());
    return Parse(text.Value());
}

void InputScriptPlayer::Update()
{
    if (!_running || !_script || !_inputs)
        return;
    // Time advances only after Begin and while there are both a script and inputs.
    _elapsed += Runtime::Time::DeltaTime();
    const auto& frames = _script->Frames();
    bool changed = false;
    // A long step can pass several frames, and only the last is applied. With frames at 0, 0.01
    // and 0.02 and a step of 0.03, _next becomes 3 and frame 2 is sent.
    while (_next < frames.size() && frames[_next].t <= _elapsed)
    {
        ++_next;
        changed = true;
    }
    // With no new frame due, nothing is sent and the earlier values stay in force, also after the
    // script's end.
    if (!changed)
        return;
    const InputScript::Frame& frame = frames[_next - 1];
    _inputs->SetSteer(frame.Steer);
    _inputs->SetAcceleration(frame.Acceleration);
    _inputs->SetBoost(frame.Boost > DriverInputs::PressPoint);
}

void InputScriptPlayer::OnDisable()
{
    // Lets go of controls still held from the last frame. The script position is kept, not
    // rewound.
    if (_inputs)
        _inputs->ReleaseAll();
}
