/*
 * Lets tests act as the game's online client by calling the game's own web API handlers and
 * pumping their shared HTTP client from the test's thread until a reply arrives. SignIn comes
 * first: it waits for the login and copies out the session token the handlers then hold. DrivenRun
 * builds a synthetic record without touching the network, and UploadRun sends it and reports
 * whether the upload event fired.
 */
#include "tests/e2e/client_server/GameClient.h"

#include "game/online/GhostsHttpHandler.h"
#include "game/online/UserHttpHandler.h"
#include "runtime/platform/HttpClient.h"
#include "tests/support/PumpUntil.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace ClientServerTests
{
namespace App = Montaro::Models::Application;

bool PumpUntil(const std::function<bool()>& done, double seconds)
{
    return TestSupport::PumpUntil(
        done, [] { HttpHandler::Client().Pump(); }, seconds);
}

std::optional<Device> SignIn(const std::string& deviceId)
{
    const auto profile = Await<std::shared_ptr<App::UserProfile>>(
        [&](auto onSuccess, auto onFailed)
        {
            WebApi::UserHttpHandler::Login(WebApi::UserHttpHandler::LoginType::Device, deviceId, onSuccess,
                                           onFailed);
        });
    if (!profile || !HttpHandler::JWTToken())
        return std::nullopt;
    return Device{*profile, *HttpHandler::JWTToken()};
}

GhostRecordFileData DrivenRun(uint64_t racerId, float raceTime, int frames)
{
    GhostRecordFileData record;
    // The record keeps just the low 32 bits of the id, so 4294967297 becomes 1.
    record.RacerId = static_cast<int>(static_cast<uint32_t>(racerId));
    record.RacerName = "Racer";
    record.RacerNumberData = 0x0101010101000000ull;
    record.CarId = 2;
    record.CarSkinID = 1;
    record.CarColorPrimaryId = 3;
    record.RaceTime = raceTime;
    for (int i = 0; i < frames; ++i)
    {
        // Dividing by frames - 1 puts the last pose exactly at raceTime, so `frames` must be at
        // least 2. With 200 frames over 42.5 s the poses are about 0.21 s apart.
        const float t = raceTime * static_cast<float>(i) / static_cast<float>(frames - 1);
        GhostMovementFrame frame;
        frame.Time = t;
        // A lap of a 120 m wide loop with a small hill.
        frame.Position = {60.0f * std::cos(t * 0.3f), 2.0f + std::sin(t), 40.0f * std::sin(t * 0.3f)};
        frame.RotationEuler = {static_cast<float>(i % 7), static_cast<float>((i * 3) % 360), 0.0f};
        record.Frames.push_back(frame);
    }
    return record;
}

bool UploadRun(int track, int variant, uint32_t tournament, uint64_t playerId, float time,
               const GhostRecordFileData& record, int* status)
{
    bool uploaded = false;
    // Subscribed before the request starts so the event can't be missed.
    const auto subscription =
        WebApi::GhostsHttpHandler::OnGhostUploaded().SubscribeScoped([&uploaded] { uploaded = true; });
    const auto request =
        WebApi::GhostsHttpHandler::UploadGhosts(track, variant, tournament, playerId, time, record);
    if (!request)
        return false;
    PumpUntil([&] { return uploaded || request->IsDone(); });
    // The event is raised from the completion of this very request, inside the same Pump.
    if (status)
        *status = request->StatusCode();
    return uploaded;
}
} // namespace ClientServerTests
