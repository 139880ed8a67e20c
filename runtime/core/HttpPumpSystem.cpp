/*
 * Pumps one HTTP client at the start of each frame: the client given at construction, or else
 * whatever the source function returns then.
 */
#include "runtime/core/HttpPumpSystem.h"

#include "runtime/platform/HttpClient.h"

namespace Runtime
{

HttpPumpSystem::HttpPumpSystem() : _source(&HttpClient::Default) {}

HttpPumpSystem::HttpPumpSystem(ClientSource source) : _source(source) {}

HttpPumpSystem::HttpPumpSystem(HttpClient& client) : _client(&client) {}

void HttpPumpSystem::OnFrameBegin()
{
    (_client != nullptr ? *_client : _source()).Pump();
}

} // namespace Runtime
