/*
 * Puts a log sink, a server and an HTTP client in place for each test and takes them down in
 * reverse order. The sink goes in first and comes out last, so it also catches what is logged
 * while the server starts and stops.
 */
#include "tests/e2e/client_server/ClientServerFixture.h"

#include "game/online/HttpHandler.h"
#include "runtime/platform/HttpClient.h"

namespace ClientServerTests
{
void ClientServerFixture::SetUp()
{
    Runtime::Log::AddSink(Log);
    ServerFixture::SetUp();
    // The base set-up returns normally even after a skip, so its outcome is tested here, before
    // ApiBase() asks the server for its port.
    if (IsSkipped() || !Server)
        return;
    Client = std::make_unique<Runtime::HttpClient>();
    HttpHandler::UseClient(Client.get());
    HttpHandler::SetServer(ApiBase());
    HttpHandler::ResetJWTToken();
}

void ClientServerFixture::TearDown()
{
    HttpHandler::ResetJWTToken();
    // Closing the client's kept-alive connections first lets the server stop at once instead of
    // waiting out their idle time.
    HttpHandler::UseClient(nullptr);
    Client.reset();
    ServerFixture::TearDown();
    Runtime::Log::RemoveSink(Log);
}

std::string ClientServerFixture::ApiBase() const
{
    return "http://127.0.0.1:" + std::to_string(Server->Port()) + "/api/";
}

std::string ClientServerFixture::Errors() const
{
    std::string text;
    for (const auto& line : Log->Lines())
        if (line.Level == Runtime::LogLevel::Error)
            text += line.Text + "\n";
    return text;
}
} // namespace ClientServerTests
