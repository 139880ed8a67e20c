#pragma once

#include "runtime/core/IEngineSystem.h"

namespace Runtime
{

class HttpClient;

// Delivers HTTP replies on the main thread once per frame, before any game code runs, so callbacks
// and routines waiting on a request see it done in a known place of the frame.
class HttpPumpSystem final : public IEngineSystem
{
public:
    // The client is looked up every frame, so a program that swaps clients (tests, tools) keeps
    // pumping the one in use.
    using ClientSource = HttpClient& (*)();

    // HttpClient::Default().
    HttpPumpSystem();
    explicit HttpPumpSystem(ClientSource source);
    explicit HttpPumpSystem(HttpClient& client);

    void OnFrameBegin() override;

private:
    ClientSource _source = nullptr;
    HttpClient* _client = nullptr;
};

} // namespace Runtime
