#include "server/service/GhostRunCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Montaro::Server::GhostRunCheck
{
namespace
{
using Runtime::Vector3;

std::string Format(const char* format, double a, double b = 0.0, double c = 0.0)
{
    char text[160];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

struct Contact
{
    float At = -1.0f;     // where along the step the car is nearest the gate's plane; negative: no touch
    bool Forward = false; // it goes through in the driving direction
};

// Whether the car touches the gate on the step a..b.
Contact Touch(const TrackGate& gate, Vector3 a, Vector3 b)
{
    const float da = Vector3::Dot(a - gate.Position, gate.Forward);
    const float db = Vector3::Dot(b - gate.Position, gate.Forward);
    const float reach = TrackGates::Depth * 0.5f + CarReach;
    if (std::min(da, db) > reach || std::max(da, db) < -reach)
        return {};
    float u = 0.0f;
    if ((da < 0.0f) != (db < 0.0f))
        u = da / (da - db);
    else if (std::fabs(db) < std::fabs(da))
        u = 1.0f;
    const Vector3 at = a + (b - a) * u;
    const Vector3 offset = at - gate.Position;
    const float across = std::fabs(Vector3::Dot(offset, gate.Right));
    const float up = Vector3::Dot(offset, gate.Up);
    if (across > gate.Width * 0.5f + CarReach || up < -TrackGates::Sink - CarReach ||
        up > TrackGates::Height - TrackGates::Sink + CarReach)
        return {};
    return {u, da < 0.0f && db >= 0.0f};
}

// The lap order over the gates, and the times at which it opened the race and closed laps.
struct Course
{
    std::span<const TrackGate> Gates;
    size_t Next = 0;
    bool Started = false;
    int Laps = 0;
    float StartTime = 0.0f, LastLapTime = 0.0f;
    float StartGap = 0.0f, LastLapGap = 0.0f; // the frame gaps the crossings were seen in
    int LastTouched = -1;
    // Times round: forward through the line after touching some other gate since. A lap that left
    // a checkpoint out is driven but not counted, as the race counts it.
    int Loops = 0;
    bool AwayFromLine = false;

    void Touched(size_t gate, float time, float gap, bool forward)
    {
        LastTouched = static_cast<int>(gate);
        if (gate != 0)
            AwayFromLine = true;
        else if (forward && Started && AwayFromLine)
        {
            ++Loops;
            AwayFromLine = false;
        }
        if (gate != Next)
            return; // out of order: does not count, the expected one is still to come
        Next = (Next + 1) % Gates.size();
        if (gate != 0)
            return;
        if (!Started)
        {
            Started = true;
            StartTime = time;
            StartGap = gap;
            return;
        }
        ++Laps;
        LastLapTime = time;
        LastLapGap = gap;
    }
};
} // namespace

std::string Check(std::span<const GhostMovementFrame> frames, std::span<const TrackGate> gates,
                  float maxSpeed, float raceTimeS)
{
    if (gates.empty())
        return "the server knows no checkpoints for this track";
    if (frames.size() < 2)
        return "the ghost has too few frames to show a race";

    // Positions are stored to 1/65535 of the run's box on each axis.
    Vector3 low = frames[0].Position, high = frames[0].Position;
    for (const auto& f : frames)
    {
        if (!std::isfinite(f.Time) || !std::isfinite(f.Position.x) || !std::isfinite(f.Position.y) ||
            !std::isfinite(f.Position.z))
            return "the ghost holds a frame that is not a number";
        low = Vector3(std::min(low.x, f.Position.x), std::min(low.y, f.Position.y),
                      std::min(low.z, f.Position.z));
        high = Vector3(std::max(high.x, f.Position.x), std::max(high.y, f.Position.y),
                       std::max(high.z, f.Position.z));
    }
    const float slack = (high - low).Magnitude() / 65535.0f * 2.0f + 0.05f;
    const float maxJump = maxSpeed * MaxFrameGapS + slack;

    Course course{gates};
    Vector3 resetPoint = frames[0].Position; // before any checkpoint the car goes back to its grid place
    for (size_t i = 1; i < frames.size(); ++i)
    {
        const GhostMovementFrame& a = frames[i - 1];
        const GhostMovementFrame& b = frames[i];
        const float dt = b.Time - a.Time;
        if (dt < -0.001f)
            return Format("the ghost's frames go back in time at %.2f s", a.Time);
        const float distance = Vector3::Distance(a.Position, b.Position);
        if (distance > maxSpeed * std::max(dt, 0.0f) + slack)
        {
            if (course.LastTouched >= 0)
                resetPoint = gates[static_cast<size_t>(course.LastTouched)].Position;
            if (Vector3::Distance(b.Position, resetPoint) <= ResetLandingRadius + 1.0f)
            {
                // Put back onto a checkpoint: the car is inside its gate, which counts as touching it.
                if (course.LastTouched >= 0)
                    course.Touched(static_cast<size_t>(course.LastTouched), b.Time, dt, false);
                continue;
            }
            if (distance > maxJump)
                return Format("the car jumps %.0f m between frames at %.2f s (at most %.0f m)", distance,
                              b.Time, maxJump);
            return Format("the car moves at %.0f km/h at %.2f s, faster than any car can (%.0f km/h)",
                          distance / std::max(dt, 1e-3f) * 3.6f, b.Time, maxSpeed * 3.6f);
        }
        // A step touches at most a few gates; take them in the order the car meets them.
        for (size_t k = 0; k < gates.size(); ++k)
        {
            const size_t g = (course.Next + k) % gates.size();
            const Contact contact = Touch(gates[g], a.Position, b.Position);
            if (contact.At >= 0.0f)
                course.Touched(g, a.Time + dt * contact.At, dt, contact.Forward);
            if (course.Loops > course.Laps)
                return Format("the car misses checkpoint %.0f of %.0f on lap %.0f",
                              static_cast<double>(course.Next), static_cast<double>(gates.size() - 1),
                              static_cast<double>(course.Laps + 1));
        }
    }
    if (course.Laps == 0)
    {
        if (!course.Started)
            return "the car never crosses the start line";
        if (course.Next == 0)
            return "the car does not come back to the line";
        return Format("the car misses checkpoint %.0f of %.0f", static_cast<double>(course.Next),
                      static_cast<double>(gates.size() - 1));
    }
    const float shown = course.LastLapTime - course.StartTime;
    const float tolerance = course.StartGap + course.LastLapGap + RaceTimeSlackS;
    if (std::fabs(shown - raceTimeS) > tolerance)
        return Format("the frames show a race of %.2f s, not %.2f s", shown, raceTimeS);
    return {};
}
} // namespace Montaro::Server::GhostRunCheck
