/*
 * Downloads a sheet as text and hands it to a callback, keeping a copy on the device for when a
 * download fails. GetSheetsDataWithCache runs GetSheetsData as an inner routine, catches its
 * result in local variables and then decides between storing the new text and reading the old
 * copy. Off-line it touches neither the network nor the device cache. Results and errors are
 * reported through the two callbacks, with no return value to check.
 */
#include "game/models/spreadsheets/Spreadsheets.h"

#include "game/models/spreadsheets/SpreadsheetSettings.h"
#include "runtime/core/Routine.h"
#include "runtime/platform/Files.h"
#include "runtime/platform/HttpClient.h"
#include "runtime/platform/Paths.h"

#include <exception>

namespace Montaro::Models::GoogleSpreadsheets
{

namespace
{
// Not owned: whoever sets it must keep the client alive while it is set. Null selects the default
// client.
Runtime::HttpClient* OverrideClient = nullptr;

void Call(const Spreadsheets::Callback& callback, const std::string& text)
{
    if (callback)
        callback(text);
}

// A failure inside the completion handler (a sheet that does not parse) goes to onError.
void Complete(const Spreadsheets::Callback& onCompleted, const Spreadsheets::Callback& onError,
              const std::string& text)
{
    try
    {
        Call(onCompleted, text);
    }
    catch (const std::exception& e)
    {
        Call(onError, e.what());
    }
}

// Finished here means that an answer arrived but was not a success, which gives text such as
// "HTTP/1.1 404 Not Found". Otherwise no usable answer came, and the request's message or, if that
// is empty, its state name is used.
std::string TransportError(const Runtime::HttpRequest& request)
{
    if (request.State() == Runtime::HttpRequestState::Finished)
        return "HTTP/1.1 " + std::to_string(request.StatusCode()) + " " + request.ReasonPhrase();
    return request.ErrorMessage().empty() ? Runtime::ToString(request.State()) : request.ErrorMessage();
}
} // namespace

Runtime::HttpClient& Spreadsheets::Client()
{
    return OverrideClient ? *OverrideClient : Runtime::HttpClient::Default();
}

void Spreadsheets::SetClient(Runtime::HttpClient* client)
{
    OverrideClient = client;
}

std::filesystem::path Spreadsheets::CacheFolderPath()
{
    return Runtime::Paths::PersistentDataPath() / CacheFolderName;
}

// The strings and callbacks are taken by value because the coroutine outlives the call that starts
// it; references could dangle after the first suspension.
Runtime::Routine Spreadsheets::GetSheetsData(std::string sheetsID, std::string gid, Callback onCompleted,
                                             Callback onError, std::string format)
{
    std::string url = SpreadsheetSettings::Current().SheetUrl(sheetsID, gid, format);
    auto request = Runtime::HttpRequest::Create(Runtime::HttpMethod::Get, url);
    Client().Send(request);
    // The predicate holds request by reference, which is valid because both live in the coroutine
    // frame during the wait.
    auto done = Runtime::Until([&request] { return request->IsDone(); });
    co_await done;
    if (request->IsSuccess())
        Call(onCompleted, request->ResponseText());
    else
        Call(onError, TransportError(*request));
}

Runtime::Routine Spreadsheets::GetSheetsDataWithCache(std::string sheetsID, std::string gid,
                                                      Callback onCompleted, Callback onError, bool offline,
                                                      std::string format)
{
    // The cached file is named by gid alone; neither the document nor the format is part of the
    // name.
    const std::string cacheName = gid + ".csv";
    if (offline)
    {
        // The packed copy is looked up without the ".csv" ending that the cached file has.
        auto text = Runtime::Paths::ReadResourceText(std::string(CacheFolderName) + "/" + gid);
        if (text)
            Complete(onCompleted, onError, text.Value());
        else
            Call(onError, NoCachedData);
        co_return;
    }

    bool downloaded = false;
    std::string body;
    // Capturing locals by reference works because this frame stays alive while it awaits the
    // download.
    Callback onDownloaded = [&](const std::string& text)
    {
        downloaded = true;
        body = text;
    };
    // Named, not a temporary inside co_await: g++ 12 mishandles those.
    Runtime::Routine download = GetSheetsData(sheetsID, gid, std::move(onDownloaded), {}, format);
    co_await download;

    if (downloaded)
    {
        // Covers both storing and the completion handler, so a failed write or a sheet that does
        // not parse ends in onError.
        try
        {
            std::filesystem::create_directories(CacheFolderPath());
            auto file = Runtime::Paths::Confine(CacheFolderPath(), cacheName);
            if (!file)
                throw std::runtime_error(file.Error());
            // The copy is stored first; if that fails, the throw skips onCompleted.
            auto written = Runtime::Files::WriteAtomic(file.Value(), body);
            if (!written)
                throw std::runtime_error(written.Error());
            Call(onCompleted, body);
        }
        catch (const std::exception& e)
        {
            Call(onError, e.what());
        }
        co_return;
    }

    // The download failed (its error text is dropped): fall back on the last good copy.
    auto file = Runtime::Paths::Confine(CacheFolderPath(), cacheName);
    // With an error code the check does not throw; a file that is missing or cannot be examined
    // leads to NoCachedData.
    std::error_code ec;
    if (file && std::filesystem::is_regular_file(file.Value(), ec))
    {
        auto text = Runtime::Files::ReadAllText(file.Value());
        if (text)
            Complete(onCompleted, onError, text.Value());
        else
            Call(onError, text.Error());
    }
    else
        Call(onError, NoCachedData);
}

} // namespace Montaro::Models::GoogleSpreadsheets
