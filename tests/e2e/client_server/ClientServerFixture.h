#pragma once

#include "runtime/core/Log.h"
#include "runtime/platform/HttpClient.h"
#include "tests/server/ServerFixture.h"

#include <memory>
#include <string>

namespace ClientServerTests
{
// The real montaro-server on a fresh database (SQLite or PostgreSQL by parameter) with the game's
// web API pointed at it.
class ClientServerFixture : public ServerTests::ServerFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The base address the game and the tools are given.
    std::string ApiBase() const;
    // The game's error log lines so far, for failure messages.
    std::string Errors() const;

    // The game's handlers go through this client for the test (see TearDown).
    std::unique_ptr<Runtime::HttpClient> Client;
    std::shared_ptr<Runtime::CaptureSink> Log = std::make_shared<Runtime::CaptureSink>();
};
} // namespace ClientServerTests
