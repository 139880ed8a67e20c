#pragma once

#include "app/HeadlessRaceReport.h"
#include "runtime/core/Event.h"
#include "runtime/platform/Result.h"

#include <chrono>
#include <optional>
#include <string>

class Race;

// The on-line half of a headless race: signs in as this data folder's device, keeps the HTTP client
// pumped, waits for the upload of the run after the finish and reports the ghosts and the final order.
// The downloads and the upload themselves are the race scene's (its ghosts step).
class RaceOnline
{
public:
    static constexpr const char* GUIDKey = "MONTARO_GUID";
    static constexpr double SignInTimeoutSeconds = 10.0;
    static constexpr double UploadTimeoutSeconds = 10.0;

    // The device identifier stored in the preferences of the data folder, created on first use.
    static std::string GetGUID();

    // Points the web API at server and signs in, replacing the registry's "UserProfile" fields with
    // the server's. Fails on an invalid address or when sign-in does not succeed in time.
    Runtime::Result<void> SignIn(const std::string& server);

    // From the race's start on: listens for the upload's answer.
    void Watch(Race& race);
    // True while the finished run's upload is unanswered and not timed out.
    bool Waiting() const;
    bool Uploaded() const { return _uploaded; }

    void Fill(HeadlessRaceReport& report, const Race& race) const;

private:
    Runtime::ScopedSubscription _uploadedSubscription;
    Runtime::ScopedSubscription _finishedSubscription;
    std::optional<std::chrono::steady_clock::time_point> _finishedAt;
    bool _uploaded = false;
};
