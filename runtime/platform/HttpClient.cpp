/*
 * Carries requests through curl's multi interface and writes each outcome back into the request.
 * Send wraps a request in a Transfer and Start builds its curl handle; Pump then lets curl work,
 * and curl calls OnHeader and OnBody to fill the request. Pump turns curl's result into a final
 * state, Finish takes the Transfer out of _transfers, and completion callbacks run last. Setup
 * failures are noted on the Transfer, so the next Pump reports them the way it reports network
 * errors.
 */
#include "runtime/platform/HttpClient.h"

#include "runtime/core/Log.h"
#include "runtime/platform/Application.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <stdexcept>
#include <strings.h>

namespace Runtime
{
namespace
{
// curl's global setup has to precede other curl use, so the constructor calls this before
// curl_multi_init. Further clients skip it.
void GlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Rounds up, so a tiny positive limit stays a limit: 0.0004 s becomes 1 ms, not 0. The negated
// test also sends NaN to 0, and the cap of 2,000,000,000 fits a 32-bit long.
long ToMilliseconds(double seconds)
{
    if (!(seconds > 0))
        return 0;
    return static_cast<long>(std::min(std::ceil(seconds * 1000.0), 2'000'000'000.0));
}

bool IsCleanHeaderText(std::string_view s)
{
    // The explicit length 3 keeps the NUL in the search set; built from the bare literal, the view
    // would end before it.
    return s.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool IsHeaderName(std::string_view s)
{
    if (s.empty())
        return false;
    for (unsigned char c : s)
        if (c <= 32 || c >= 127 || c == ':')
            return false;
    return true;
}

bool HasHeader(const HttpHeaders& headers, std::string_view name)
{
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& h) {
                           // strncasecmp looks at no more than the given length, so the sizes are
                           // compared first; otherwise "Expect" would match "Expect-CT".
                           return h.first.size() == name.size() &&
                                  ::strncasecmp(h.first.data(), name.data(), name.size()) == 0;
                       });
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}
} // namespace

// One request with the curl objects that serve it. curl holds raw pointers to this object, its
// error buffer and the request's body, so it lives behind a unique_ptr, whose target stays put
// when _transfers grows, and it shares ownership of the request.
struct HttpClient::Transfer
{
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool failedSetup = false;
    std::string setupError;

    ~Transfer()
    {
        if (easy)
            curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user)
    {
        auto& r = *static_cast<Transfer*>(user)->request;
        size_t n = size * count;
        std::string_view line(data, n);
        if (line.starts_with("HTTP/"))
        {
            // A new response (after a redirect or a 100 Continue): start over.
            r._responseHeaders.clear();
            r._reason.clear();
            r._status = 0;
            line = Trim(line);
            size_t sp = line.find(' ');
            if (sp != std::string_view::npos)
            {
                std::string_view rest = line.substr(sp + 1);
                size_t sp2 = rest.find(' ');
                std::string_view code = rest.substr(0, sp2);
                // Reads "404" as 4, 40, 404. A non-digit sets 10000, which sticks because the test
                // needs a value below 1000; a result of 1000 or more ends as status 0. The same
                // test keeps long runs of digits from overflowing.
                int status = 0;
                for (char c : code)
                    status = (c >= '0' && c <= '9' && status < 1000) ? status * 10 + (c - '0') : 10000;
                r._status = status < 1000 ? status : 0;
                if (sp2 != std::string_view::npos)
                    r._reason = std::string(Trim(rest.substr(sp2 + 1)));
            }
            return n;
        }
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t') && !r._responseHeaders.empty())
        {
            // A folded line continues the previous value.
            r._responseHeaders.back().second += " ";
            r._responseHeaders.back().second += Trim(line);
            return n;
        }
        size_t colon = line.find(':');
        if (colon != std::string_view::npos)
            r._responseHeaders.emplace_back(std::string(Trim(line.substr(0, colon))),
                                            std::string(Trim(line.substr(colon + 1))));
        return n;
    }

    // Appends to the body while the total stays within the limit: with a limit of 100 and 90 bytes
    // stored, a chunk of 10 fits and one of 11 stops the transfer. The flag lets Pump tell this
    // stop from other write failures.
    static size_t OnBody(char* data, size_t size, size_t count, void* user)
    {
        auto& r = *static_cast<Transfer*>(user)->request;
        size_t n = size * count;
        if (r._response.size() + n > r._maxResponseBytes)
        {
            r._bodyTooLarge = true;
            return 0; // anything short of n stops the transfer
        }
        r._response.insert(r._response.end(), reinterpret_cast<uint8_t*>(data),
                           reinterpret_cast<uint8_t*>(data) + n);
        return n;
    }
};

HttpClient::HttpClient()
{
    GlobalInit();
    _multi = curl_multi_init();
    if (!_multi)
        throw std::runtime_error("cannot create the HTTP client");
}

HttpClient::~HttpClient()
{
    for (auto& t : _transfers)
    {
        Drop(*t);
        t->request->_state = HttpRequestState::Aborted;
        t->request->_error = "Request Aborted!";
    }
    _transfers.clear();
    curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

HttpClient& HttpClient::Default()
{
    static HttpClient client;
    return client;
}

// Releases the curl side of a transfer: out of the multi handle first, then the handle itself,
// then the header list it points to. The nulled pointers make a second call, or the Transfer
// destructor afterwards, do nothing.
void HttpClient::Drop(Transfer& t)
{
    if (t.easy)
    {
        curl_multi_remove_handle(static_cast<CURLM*>(_multi), t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }
    curl_slist_free_all(t.headers);
    t.headers = nullptr;
}

void HttpClient::Send(std::shared_ptr<HttpRequest> request)
{
    if (!request)
        throw std::invalid_argument("HttpClient::Send: no request");
    if (request->_state != HttpRequestState::Initial)
    {
        if (request->_state == HttpRequestState::Aborted)
        {
            // Aborted before it left: report it like any other aborted request.
            auto t = std::make_unique<Transfer>();
            t->request = std::move(request);
            t->request->_state = HttpRequestState::InProgress;
            t->request->_abortRequested = true;
            _transfers.push_back(std::move(t));
            return;
        }
        throw std::logic_error("HttpClient::Send: the request was already sent");
    }
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->request->_state = HttpRequestState::InProgress;
    Start(*t);
    _transfers.push_back(std::move(t));
}

// Makes one attempt and also serves Pump's retry, so the results of an earlier attempt are cleared
// and its handle dropped before a new one is built. A curl or header failure sets failedSetup
// rather than throwing.
void HttpClient::Start(Transfer& t)
{
    HttpRequest& r = *t.request;
    r._attempts++;
    r._status = 0;
    r._reason.clear();
    r._responseHeaders.clear();
    r._response.clear();
    r._bodyTooLarge = false;
    t.errorBuffer[0] = '\0';
    Drop(t);

    for (const auto& [name, value] : r._headers)
    {
        if (!IsHeaderName(name) || !IsCleanHeaderText(value))
        {
            t.failedSetup = true;
            t.setupError = "invalid header \"" + name.substr(0, 64) + "\"";
            return;
        }
    }

    CURL* e = curl_easy_init();
    if (!e)
    {
        t.failedSetup = true;
        t.setupError = "cannot create a transfer";
        return;
    }
    t.easy = e;
    curl_easy_setopt(e, CURLOPT_URL, r._url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ToMilliseconds(r._connectTimeout));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ToMilliseconds(r._timeout));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    // Refuses a response whose announced length is over the limit before its body arrives; OnBody
    // catches bodies that announce none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r._maxResponseBytes));
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    if (!HasHeader(r._headers, "User-Agent"))
    {
        // curl keeps its own copy of the text.
        const std::string agent = Application::Name();
        curl_easy_setopt(e, CURLOPT_USERAGENT, agent.c_str());
    }

    if (r._method == HttpMethod::Post)
    {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The explicit size lets the body hold NUL bytes. curl does not copy POSTFIELDS, so the
        // request's _body has to stay unchanged until the transfer ends.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r._body.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS,
                         r._body.empty() ? "" : reinterpret_cast<const char*>(r._body.data()));
    }
    else
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);

    for (const auto& [name, value] : r._headers)
    {
        // "Name;" is curl's way to send a header with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        t.headers = curl_slist_append(t.headers, line.c_str());
    }
    // Headers curl would add on its own: no waiting for "100 Continue", and no form encoding
    // claimed for a raw body.
    if (!HasHeader(r._headers, "Expect"))
        t.headers = curl_slist_append(t.headers, "Expect:");
    if (r._method == HttpMethod::Post && !HasHeader(r._headers, "Content-Type"))
        t.headers = curl_slist_append(t.headers, "Content-Type:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);

    if (curl_multi_add_handle(static_cast<CURLM*>(_multi), e) != CURLM_OK)
    {
        t.failedSetup = true;
        t.setupError = "cannot start the transfer";
        // The handle never joined the multi handle, so it is freed here; nulling it keeps Drop and
        // the destructor from freeing it again.
        curl_easy_cleanup(e);
        t.easy = nullptr;
    }
}

// Moves the Transfer out before erasing its slot; it is destroyed on return, so references to it
// are dead afterwards, while the request lives on in done. Later transfers shift down by one.
void HttpClient::Finish(size_t index, std::vector<std::shared_ptr<HttpRequest>>& done)
{
    std::unique_ptr<Transfer> t = std::move(_transfers[index]);
    _transfers.erase(_transfers.begin() + static_cast<std::ptrdiff_t>(index));
    Drop(*t);
    done.push_back(std::move(t->request));
}

void HttpClient::Pump()
{
    CURLM* multi = static_cast<CURLM*>(_multi);
    _completed.clear();

    // The index stays put after Finish, since the next transfer has moved into that slot: removing
    // index 1 of three puts the former index 2 there. An abort wins over a failed setup.
    for (size_t i = 0; i < _transfers.size();)
    {
        Transfer& t = *_transfers[i];
        HttpRequest& r = *t.request;
        if (r._abortRequested)
        {
            r._state = HttpRequestState::Aborted;
            r._error = "Request Aborted!";
            Finish(i, _completed);
        }
        else if (t.failedSetup)
        {
            r._state = HttpRequestState::Error;
            r._error = t.setupError;
            Finish(i, _completed);
        }
        else
            ++i;
    }

    if (!_transfers.empty())
    {
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left))
        {
            if (msg->msg != CURLMSG_DONE)
                continue;
            Transfer* tp = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &tp);
            auto it = std::find_if(_transfers.begin(), _transfers.end(),
                                   [&](const auto& p) { return p.get() == tp; });
            if (it == _transfers.end())
                continue;
            Transfer& t = **it;
            HttpRequest& r = *t.request;
            // Copied now because curl's message is no longer valid once Start or Finish removes
            // the handle.
            CURLcode code = msg->data.result;

            if (code == CURLE_OK)
            {
                long status = 0;
                curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
                r._status = static_cast<int>(status);
                if (r._reason.empty())
                    r._reason = StandardReasonPhrase(r._status);
                r._state = HttpRequestState::Finished;
            }
            else
            {
                // OnHeader sets the status, so 0 here means no usable status line arrived. Start
                // already counted this attempt, so the test for fewer than 2 allows one more,
                // which gets going at the next Pump.
                bool noResponse = r._status == 0;
                bool dropped =
                    code == CURLE_GOT_NOTHING || code == CURLE_SEND_ERROR || code == CURLE_RECV_ERROR;
                if (r._allowRetry && r._attempts < 2 && dropped && noResponse)
                {
                    Start(t);
                    continue;
                }
                std::string detail = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
                // The flag is tested as well as the code because OnBody's stop reaches curl as a
                // write error. The part already stored is cleared, so no cut-off body remains.
                if (r._bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED)
                {
                    r._state = HttpRequestState::Error;
                    r._error = "response body is larger than the limit of " +
                               std::to_string(r._maxResponseBytes) + " bytes";
                    r._response.clear();
                }
                else if (code == CURLE_OPERATION_TIMEDOUT)
                {
                    curl_off_t connectTime = 0;
                    curl_easy_getinfo(t.easy, CURLINFO_CONNECT_TIME_T, &connectTime);
                    r._state = connectTime == 0 ? HttpRequestState::ConnectionTimedOut
                                                : HttpRequestState::ProcessingTimedOut;
                    r._error = detail;
                }
                else
                {
                    r._state = HttpRequestState::Error;
                    r._error = detail;
                }
            }
            Finish(static_cast<size_t>(it - _transfers.begin()), _completed);
        }
    }

    // Callbacks last, so they may send new requests (or even pump) freely.
    std::vector<std::shared_ptr<HttpRequest>> done;
    // A nested Pump clears and refills _completed, so the loop walks a local vector, which also
    // keeps each request alive through its callback.
    done.swap(_completed);
    for (auto& request : done)
    {
        if (!request->_onComplete)
            continue;
        try
        {
            request->_onComplete(*request);
        }
        catch (const std::exception& e)
        {
            Log::Error(std::string("HTTP completion callback threw: ") + e.what());
        }
    }
    done.clear();
    if (done.capacity() > _completed.capacity())
        done.swap(_completed);
}

// Pumps and tests done() at least once, even with a time-out of zero or less, and tests it before
// the deadline, so a result from the last Pump still counts.
bool HttpClient::PumpUntil(const std::function<bool()>& done, double timeoutSeconds)
{
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(std::max(0.0, timeoutSeconds));
    for (;;)
    {
        Pump();
        if (done())
            return true;
        auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return false;
        // Whole milliseconds round down, so 0.4 ms left would give 0 and spin; the clamp makes it
        // 1. With 120 ms left it waits at most 50, then pumps again.
        auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        curl_multi_poll(static_cast<CURLM*>(_multi), nullptr, 0,
                        static_cast<int>(std::clamp<long long>(wait, 1, 50)), nullptr);
    }
}

// A request already in flight is just waited for. When the time runs out it stays in flight, and
// later Pump calls carry it on.
bool HttpClient::RunUntilDone(const std::shared_ptr<HttpRequest>& request, double timeoutSeconds)
{
    if (request->State() == HttpRequestState::Initial)
        Send(request);
    return PumpUntil([&request] { return request->IsDone(); }, timeoutSeconds);
}

} // namespace Runtime
