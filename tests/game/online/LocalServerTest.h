#pragma once

#include "game/online/HttpHandler.h"
#include "runtime/core/Log.h"
#include "runtime/platform/HttpClient.h"
#include "tests/support/LocalHttpServer.h"

#include <gtest/gtest.h>

// The web handlers pointed at a local scripted server, with no session token before or after a test.
class LocalServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HttpHandler::SetServer(Server.BaseUrl() + "/api/");
        HttpHandler::ResetJWTToken();
    }
    void TearDown() override { HttpHandler::ResetJWTToken(); }

    // Pumps the client until the request has ended, as the game's frames would.
    void Finish(const HttpHandler::RequestHandle& request)
    {
        ASSERT_TRUE(request);
        ASSERT_TRUE(Runtime::HttpClient::Default().RunUntilDone(request, 10.0));
    }

    TestSupport::LocalHttpServer Server;
    Runtime::ScopedLogCapture Log;
};
