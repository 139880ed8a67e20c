#pragma once

#include "game/ghosts/format/GhostRecordFileData.h"
#include "game/models/application/UserProfile.h"
#include "game/online/HttpHandler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ClientServerTests
{
// Delivers replies the way the game does: one Pump of the HTTP client the handlers use per frame,
// until `done` holds or the time is up. Returns done().
bool PumpUntil(const std::function<bool()>& done, double seconds = 10.0);

// Runs one web API call to its end. `start` gets the success and failure callbacks to hand to the call;
// the result is what the success callback received, or none when the call failed or never answered.
template <class T>
std::optional<T> Await(const std::function<void(std::function<void(T)>, std::function<void()>)>& start)
{
    std::optional<T> result;
    bool failed = false;
    start([&result](T value) { result = std::move(value); }, [&failed] { failed = true; });
    PumpUntil([&] { return result.has_value() || failed; });
    return result;
}

// One device of a player: its profile and session token (the game keeps a single token; two devices
// take turns by putting theirs back before a call).
struct Device
{
    std::shared_ptr<Montaro::Models::Application::UserProfile> Profile;
    std::string Token;

    void Use() const { HttpHandler::SetJWTToken(Token); }
};

std::optional<Device> SignIn(const std::string& deviceId);

// A run of `frames` poses over `raceTime` seconds driven by this racer.
GhostRecordFileData DrivenRun(uint64_t racerId, float raceTime, int frames);

// Uploads through GhostsHttpHandler::UploadGhosts; true when the server took it (OnGhostUploaded).
// `status` gets the reply's status code.
bool UploadRun(int track, int variant, uint32_t tournament, uint64_t playerId, float time,
               const GhostRecordFileData& record, int* status = nullptr);
} // namespace ClientServerTests
