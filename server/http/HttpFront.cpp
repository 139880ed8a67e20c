/*
 * Runs the network side on an asio event loop. Accept takes connections, Admit counts them in the
 * ledger and starts a Session, and the session loops through WaitForRequest, ReadHeader, OnHeader,
 * ReadBody, Handle, Answer and OnWritten until it closes. Handlers of one connection are
 * serialised by its strand, so session fields need no lock. The request handler itself runs on a
 * pool worker, which passes the answer back to the strand. Everything shared sits in
 * HttpFront::Shared, whose member order decides the order of destruction.
 */
#include "server/http/HttpFront.h"

#include "runtime/core/Log.h"
#include "server/http/ConnectionLedger.h"
#include "server/http/WorkerPool.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <sys/resource.h>
#include <thread>

namespace Montaro::Server
{
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using SteadyClock = std::chrono::steady_clock;

const std::string& FrontRequest::Header(std::string_view name) const
{
    // Static because a reference is returned, which must stay valid after the call.
    static const std::string none;
    for (const auto& [key, value] : Headers)
        if (key == name)
            return value;
    return none;
}

struct HttpFront::Shared
{
    Shared(const ServerSettings& s, Metrics& metrics, Handler h, Observer o)
        : Settings(s), Handle(std::move(h)), Observe(std::move(o)),
          Ledger(static_cast<size_t>(s.MaxConnections), static_cast<size_t>(s.MaxConnectionsPerAddress)),
          Tls(asio::ssl::context::tls_server), Io(s.IoThreads), Acceptor(Io),
          Pool(static_cast<size_t>(s.Workers()), static_cast<size_t>(s.MaxQueuedConnections), &metrics)
    {
    }

    // Held by reference, so the settings object must outlive the front.
    const ServerSettings& Settings;
    Handler Handle;
    Observer Observe;
    ConnectionLedger Ledger;
    asio::ssl::context Tls;
    // Destroyed after the pool and before the ledger and TLS context its pending sessions use.
    asio::io_context Io;
    tcp::acceptor Acceptor;
    bool UseTls = false;
    // Set once by Stop and read by the accept handler and by sessions on several threads, hence
    // atomic.
    std::atomic<bool> Stopping{false};
    // Declared last: destroyed (workers joined) before the loop and the ledger its jobs reach.
    WorkerPool Pool;
};

namespace
{
std::string Lower(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool IsParseError(const beast::error_code& ec)
{
    // All of Beast's HTTP errors share one category, so any member of it serves for the
    // comparison. Socket, TLS and timeout errors belong to other categories and give false.
    return ec.category() == http::make_error_code(http::error::bad_target).category();
}

// The connection lives as long as an operation of its holds it (shared_from_this in every handler).
template <class Stream> class Session : public std::enable_shared_from_this<Session<Stream>>
{
public:
    // The address must already have been admitted to the ledger, because the destructor gives that
    // place back.
    Session(HttpFront::Shared& shared, Stream stream, std::string address)
        : _shared(&shared), _stream(std::move(stream)), _address(std::move(address))
    {
    }

    // Every way a connection can end leads here, so the ledger entry is released exactly once,
    // when the last handler holding the session is gone.
    ~Session() { _shared->Ledger.Release(_address); }

    void Start()
    {
        if constexpr (IsTls)
        {
            // The handshake has a deadline of its own. If it fails, no handler keeps the session
            // alive, and its destruction closes the socket.
            Socket().expires_after(_shared->Settings.ReadTimeout);
            _stream.async_handshake(asio::ssl::stream_base::server,
                                    [self = this->shared_from_this()](const beast::error_code& ec)
                                    {
                                        if (!ec)
                                            self->WaitForRequest();
                                    });
        }
        else
            WaitForRequest();
    }

private:
    static constexpr bool IsTls = !std::is_same_v<Stream, beast::tcp_stream>;

    // Deadlines belong to the tcp_stream, which for TLS lies beneath the encryption layer.
    beast::tcp_stream& Socket() { return beast::get_lowest_layer(_stream); }

    // A connection may sit quiet only so long before its (next) request begins.
    void WaitForRequest()
    {
        // A client may send its next request before it has the last answer. Those bytes are
        // already in the buffer, and waiting for more from the socket could stall a request that
        // has fully arrived.
        if (_buffer.size() > 0)
            return ReadHeader();
        const auto& s = _shared->Settings;
        // A new connection gets ReadTimeout for its first byte; after the first answer
        // KeepAliveTimeout applies.
        Socket().expires_after(_served == 0 ? s.ReadTimeout : s.KeepAliveTimeout);
        _stream.async_read_some(_buffer.prepare(4096),
                                [self = this->shared_from_this()](const beast::error_code& ec, size_t n)
                                {
                                    if (ec)
                                        return self->Close();
                                    self->_buffer.commit(n);
                                    self->ReadHeader();
                                });
    }

    // From its first byte a request has one deadline for its headers and body together: a client that
    // drips them holds nothing but its socket, and only until then.
    void ReadHeader()
    {
        const auto& s = _shared->Settings;
        _start = SteadyClock::now();
        // Only reset now because OnWritten still passes the previous request to the observer.
        _request = FrontRequest{};
        _request.RemoteAddress = _address;
        // A Beast parser handles a single message, so each request gets a new one. The buffer is
        // kept, as it holds bytes already received.
        _parser.emplace();
        _parser->header_limit(static_cast<uint32_t>(s.MaxHeaderBytes));
        _parser->body_limit(s.MaxBodyBytes);
        Socket().expires_after(s.RequestTimeout);
        http::async_read_header(_stream, _buffer, *_parser,
                                [self = this->shared_from_this()](const beast::error_code& ec, size_t)
                                { self->OnHeader(ec); });
    }

    void OnHeader(const beast::error_code& ec)
    {
        if (ec == http::error::header_limit)
            return Refuse(431, "the request headers are too large");
        // A declared Content-Length above the limit is reported together with the header, so such
        // a body is refused before it is read.
        if (ec == http::error::body_limit)
            return Refuse(413, "the body is too large");
        // end_of_stream and partial_message are in the same category as syntax errors but mean
        // that the peer stopped sending. They fall through to a close without an answer.
        if (ec && IsParseError(ec) && ec != http::error::end_of_stream && ec != http::error::partial_message)
            return Refuse(400, "malformed request");
        if (ec)
            return Close();

        const auto& s = _shared->Settings;
        const auto& header = _parser->get();
        _request.Method = std::string(header.method_string());
        _request.Target = std::string(header.target());
        size_t count = 0;
        for (const auto& field : header)
        {
            // Exactly MaxHeaderCount fields pass; the next one is refused before it is copied.
            if (++count > static_cast<size_t>(s.MaxHeaderCount))
                return Refuse(431, "too many request headers");
            _request.Headers.emplace_back(
                Lower(std::string_view(field.name_string().data(), field.name_string().size())),
                std::string(field.value()));
        }
        // The query length includes its '?': for "/a?b=1" q is 2 and 6 - 2 = 4 bytes are counted.
        // The first test bounds the whole target, which leaves 256 bytes for the path beside a
        // query of full length.
        const size_t q = _request.Target.find('?');
        if (_request.Target.size() > s.MaxQueryBytes + 256 ||
            (q != std::string::npos && _request.Target.size() - q > s.MaxQueryBytes))
            return Refuse(414, "the query is too long");
        // Bodies are read only with a declared length inside the limit: the chunked and encoded forms
        // would be inflated or collected past it.
        if (!_request.Header("transfer-encoding").empty())
            return Refuse(411, "send the body with a Content-Length");
        const std::string& encoding = _request.Header("content-encoding");
        if (!encoding.empty() && Lower(encoding) != "identity")
            return Refuse(415, "compressed request bodies are not accepted");

        // True when the request has no body, so there is nothing left to read.
        if (_parser->is_done())
            return Handle();
        // Such a client holds its body back until it is told to go on. The checks above come
        // first, so it gets a refusal in place of this line and need not send the body. The text
        // is static because the buffer must outlive the asynchronous write.
        if (Lower(_request.Header("expect")) == "100-continue")
        {
            static const std::string proceed = "HTTP/1.1 100 Continue\r\n\r\n";
            return asio::async_write(_stream, asio::buffer(proceed),
                                     [self = this->shared_from_this()](const beast::error_code& e, size_t)
                                     {
                                         if (e)
                                             return self->Close();
                                         self->ReadBody();
                                     });
        }
        ReadBody();
    }

    void ReadBody()
    {
        // Sets no new deadline: the one from ReadHeader keeps running and covers the body too.
        http::async_read(_stream, _buffer, *_parser,
                         [self = this->shared_from_this()](const beast::error_code& ec, size_t)
                         {
                             if (ec == http::error::body_limit)
                                 return self->Refuse(413, "the body is too large");
                             if (ec)
                                 return self->Close();
                             self->Handle();
                         });
    }

    void Handle()
    {
        // Read before the parser is dropped. With KeepAliveMaxCount 3 the first two requests give
        // 1 < 3 and 2 < 3, and the third gives 3 < 3, so its answer closes the connection.
        _keepAlive = _parser->get().keep_alive() &&
                     _served + 1 < static_cast<uint64_t>(_shared->Settings.KeepAliveMaxCount);
        _request.Body = std::move(_parser->get().body());
        _parser.reset();
        // No deadline while the request is worked on: the store has its own timeouts.
        Socket().expires_never();
        // No socket operation is pending while the worker runs, so the copy of self in the job is
        // what keeps the session alive.
        auto self = this->shared_from_this();
        const bool queued = _shared->Pool.TryEnqueue(
            [self]
            {
                ApiResponse answer;
                // An exception must not escape into the pool, and the client still has to get an
                // answer.
                try
                {
                    answer = self->_shared->Handle(self->_request);
                }
                catch (const std::exception&)
                {
                    answer = ApiResponse{500, "internal error", "text/plain; charset=utf-8"};
                }
                // The worker only reads _request and calls the handler. Stream and response are
                // touched on the connection's strand, so the answer is dispatched there.
                asio::dispatch(self->_stream.get_executor(), [self, answer = std::move(answer)]() mutable
                               { self->Answer(std::move(answer)); });
            });
        if (!queued)
            Refuse(503, "the server is busy; try again");
    }

    // Answers without the application's handler and ends the connection, because unread body bytes
    // would otherwise be taken for the next request.
    void Refuse(int status, const char* reason)
    {
        _keepAlive = false;
        _linger = true;
        Answer(ApiResponse{status, std::string(reason) + "\n", "text/plain; charset=utf-8"});
    }

    void Answer(ApiResponse answer)
    {
        _response = {};
        _response.version(11);
        _response.result(static_cast<unsigned>(answer.Status));
        _response.set(http::field::content_type, answer.ContentType);
        // set replaces a field of the same name, so a header in the answer can override the
        // content type above.
        for (const auto& [name, value] : answer.Headers)
            _response.set(name, value);
        _response.body() = std::move(answer.Body);
        _response.keep_alive(_keepAlive);
        // Works out Content-Length from the body, so it must come after the body is in place.
        _response.prepare_payload();
        Socket().expires_after(_shared->Settings.WriteTimeout);
        // The response is a member because async_write uses it until OnWritten is called.
        http::async_write(_stream, _response,
                          [self = this->shared_from_this()](const beast::error_code& ec, size_t)
                          { self->OnWritten(ec); });
    }

    // Also called when the write failed, so the observer hears of that request too. The seconds
    // include the time spent in the queue, in the handler and in the write.
    void OnWritten(const beast::error_code& ec)
    {
        const double seconds = std::chrono::duration<double>(SteadyClock::now() - _start).count();
        _shared->Observe(_request, static_cast<int>(_response.result_int()), seconds,
                         _response.body().size());
        ++_served;
        if (!ec && _linger)
            return Linger();
        if (ec || !_keepAlive || _shared->Stopping)
            return Close();
        WaitForRequest();
    }

    // After a refusal the client may still be sending what was refused; closing on unread bytes would
    // reset the connection and could destroy the answer before it is read. So the rest is read and
    // dropped for a moment, up to a bound, before the close.
    void Linger()
    {
        if constexpr (IsTls)
            return Close();
        else
        {
            beast::error_code ignored;
            // Ends only our sending side: the client sees the end of the answer while we can still
            // read.
            Socket().socket().shutdown(tcp::socket::shutdown_send, ignored);
            // One second for the whole drain; DrainSome does not renew it.
            Socket().expires_after(std::chrono::seconds(1));
            _buffer.clear();
            DrainSome();
        }
    }

    void DrainSome()
    {
        constexpr size_t MaxDrained = 1024 * 1024;
        // The bytes are never committed, so each read reuses the same space and the buffer does
        // not grow. At 16 KiB a read, it takes at least 64 reads to reach the 1 MiB bound.
        _stream.async_read_some(_buffer.prepare(16 * 1024),
                                [self = this->shared_from_this()](const beast::error_code& ec, size_t n)
                                {
                                    self->_drained += n;
                                    if (ec || self->_drained >= MaxDrained)
                                        return self->Socket().close();
                                    self->DrainSome();
                                });
    }

    void Close()
    {
        beast::error_code ignored;
        if constexpr (IsTls)
        {
            // The TLS goodbye needs the peer's cooperation, so it gets one second; the socket is
            // closed whatever the result.
            Socket().expires_after(std::chrono::seconds(1));
            _stream.async_shutdown([self = this->shared_from_this()](const beast::error_code&)
                                   { self->Socket().close(); });
        }
        else
        {
            Socket().socket().shutdown(tcp::socket::shutdown_send, ignored);
            Socket().close();
        }
    }

    HttpFront::Shared* _shared; // outlives every session: they are destroyed with its event loop
    Stream _stream;
    std::string _address;
    // Kept from one request to the next, as it may already hold the start of the following one.
    beast::flat_buffer _buffer;
    std::optional<http::request_parser<http::string_body>> _parser;
    http::response<http::string_body> _response;
    FrontRequest _request;
    SteadyClock::time_point _start = SteadyClock::now();
    // Counts finished answers; it selects the idle timeout and enforces KeepAliveMaxCount.
    uint64_t _served = 0;
    size_t _drained = 0;
    bool _keepAlive = false;
    bool _linger = false;
};

void Accept(HttpFront::Shared& shared);

void Admit(HttpFront::Shared& shared, tcp::socket socket)
{
    beast::error_code ec;
    const auto remote = socket.remote_endpoint(ec);
    // The peer may be gone already. Nothing has been counted yet, so dropping the socket is
    // enough.
    if (ec)
        return;
    std::string address = remote.address().to_string();
    if (!shared.Ledger.Admit(address))
    {
        // Over the cap: a short refusal (plain text only; a TLS client just sees the close).
        if (!shared.UseTls)
        {
            // Content-Length 24 is the 20 characters of "too many connections" plus two line ends
            // of 2 bytes each.
            static const std::string full = "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain\r\n"
                                            "Content-Length: 24\r\nConnection: close\r\n\r\n"
                                            "too many connections\r\n\r\n";
            // Admit runs on an event loop thread, so the write must not block; whatever does not
            // fit at once is dropped.
            socket.non_blocking(true, ec);
            socket.write_some(asio::buffer(full), ec);
        }
        socket.close(ec);
        return;
    }
    // Turns off Nagle's algorithm, so short answers are not held back to be merged with later
    // data.
    socket.set_option(tcp::no_delay(true), ec);
    if (shared.UseTls)
        std::make_shared<Session<beast::ssl_stream<beast::tcp_stream>>>(
            shared, beast::ssl_stream<beast::tcp_stream>(beast::tcp_stream(std::move(socket)), shared.Tls),
            std::move(address))
            ->Start();
    else
        std::make_shared<Session<beast::tcp_stream>>(shared, beast::tcp_stream(std::move(socket)),
                                                     std::move(address))
            ->Start();
}

void Accept(HttpFront::Shared& shared)
{
    shared.Acceptor.async_accept(
        asio::make_strand(shared.Io),
        [&shared](const beast::error_code& ec, tcp::socket socket)
        {
            if (shared.Stopping || ec == asio::error::operation_aborted)
                return;
            if (ec)
            {
                // Out of descriptors or memory: wait a moment instead of spinning on the error.
                Runtime::Log::Warning("montaro-server: accept failed: " + ec.message());
                // The timer is captured by its own handler; otherwise it would be destroyed at the
                // end of this block and the wait cancelled.
                auto timer = std::make_shared<asio::steady_timer>(shared.Io, std::chrono::milliseconds(100));
                timer->async_wait(
                    [&shared, timer](const beast::error_code& e)
                    {
                        if (!e)
                            Accept(shared);
                    });
                return;
            }
            Admit(shared, std::move(socket));
            // One accept is pending at a time, and each handler starts the next. Leaving this out
            // would end accepting after one connection.
            Accept(shared);
        });
}

// Every connection is a descriptor: take the whole allowance the system gives.
void RaiseDescriptorLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max)
    {
        // Raises the soft limit to the hard one, which needs no privileges. If it fails, the old
        // limit stays in force.
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}
} // namespace

HttpFront::HttpFront(const ServerSettings& settings, Metrics& metrics, Handler handler, Observer observer)
    : _shared(std::make_unique<Shared>(settings, metrics, std::move(handler), std::move(observer)))
{
    // An empty certificate path means plain HTTP. Otherwise the options leave TLS 1.2 as the
    // oldest version, and UseTls is set only after certificate and key have both loaded.
    if (!settings.TlsCertificate.empty())
    {
        try
        {
            auto& tls = _shared->Tls;
            tls.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                            asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                            asio::ssl::context::no_tlsv1_1);
            tls.use_certificate_chain_file(settings.TlsCertificate.string());
            tls.use_private_key_file(settings.TlsKey.string(), asio::ssl::context::pem);
        }
        catch (const std::exception&)
        {
            throw std::runtime_error("cannot load the TLS certificate or key");
        }
        _shared->UseTls = true;
    }
}

HttpFront::~HttpFront()
{
    Stop();
    // Shut down while Shared is still whole, because jobs use its handler and their sessions.
    // Answers dispatched to the stopped loop are not sent.
    _shared->Pool.Shutdown();
}

int HttpFront::Bind()
{
    RaiseDescriptorLimit();
    const auto& s = _shared->Settings;
    const std::string where = s.ListenHost + ":" + std::to_string(s.ListenPort);
    try
    {
        tcp::resolver resolver(_shared->Io);
        const auto found = resolver.resolve(s.ListenHost, std::to_string(s.ListenPort),
                                            tcp::resolver::passive | tcp::resolver::numeric_service);
        // Only the first address the host resolves to is used.
        const tcp::endpoint endpoint = found.begin()->endpoint();
        auto& acceptor = _shared->Acceptor;
        acceptor.open(endpoint.protocol());
        // Lets a restarted server bind again while old connections on the port are still in
        // TIME_WAIT.
        acceptor.set_option(asio::socket_base::reuse_address(true));
        acceptor.bind(endpoint);
        acceptor.listen(1024);
        // Asks the socket rather than the settings, since with port 0 the system picks the number.
        return acceptor.local_endpoint().port();
    }
    catch (const std::exception&)
    {
        throw std::runtime_error("cannot listen on " + where);
    }
}

void HttpFront::Run()
{
    Accept(*_shared);
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread runs the loop too: with IoThreads 4, three threads
    // are added.
    for (int i = 1; i < _shared->Settings.IoThreads; ++i)
        threads.emplace_back([shared = _shared.get()] { shared->Io.run(); });
    _shared->Io.run();
    for (auto& t : threads)
        t.join();
}

void HttpFront::Stop()
{
    // Only the first call acts, so the destructor may call Stop again after an explicit one.
    if (_shared->Stopping.exchange(true))
        return;
    // Posted rather than done here, so a Stop before Run waits in the queue and ends the loop once
    // Run starts it. Stopping the loop abandons open connections without waiting for their
    // answers.
    asio::post(_shared->Io,
               [shared = _shared.get()]
               {
                   beast::error_code ignored;
                   shared->Acceptor.close(ignored);
                   shared->Io.stop();
               });
}
} // namespace Montaro::Server
