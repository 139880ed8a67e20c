// Load on the real montaro-server over loopback: sparring and top-50 reads and uploads against a
// database holding 100 000 runs. The server runs pinned to two cores (taskset -c 0,1), the load
// generator on the others. Bounded in time and count. `bench_server --help` lists the options.
// Closed loop: each client sends its next request when the last is answered (the server's peak).
// Open loop: requests are due at a fixed rate whatever the answers do, and latency is counted from the
// time each was due, so a stalled server shows as it feels to players.
#include "game/ghosts/format/GhostRecordFileData.h"
#include "game/ghosts/format/ZipUtil.h"
#include "game/models/dto/RecordedTrackToUpload.h"
#include "runtime/platform/Base64.h"
#include "server/auth/JwtSigner.h"
#include "server/store/IStore.h"
#include "server/store/PostgresConnection.h"
#include "server/store/SqliteConnection.h"
#include "tests/server/PostgresCluster.h"
#include "tests/server/ServerProcess.h"
#include "tests/support/TestPaths.h"

#include <httplib.h>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <random>
#include <sched.h>
#include <sstream>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace
{
using Clock = std::chrono::steady_clock;
using namespace Montaro::Server;

// Given to the server through its environment and to the JwtSigner here, so the server can verify
// the tokens this program issues. The two must stay the same.
constexpr const char* Secret = "bench-secret-0123456789-abcdefghijklmnopqrstuvwxyz";
// Must agree with the "% 3" in Seed's SQL and with the three table rows RunBackend writes, whose
// ids are 1 to 3.
constexpr int Tracks = 3;
// Seed and RunBackend both divide by this, so there is one token per seeded user: 100000 runs make
// 25000 users.
constexpr int UsersPerRun = 4; // runs per user
// Shared by all clients of a scenario, not counted per client. In the open loop it cuts 20000
// requests/s over 30 s from 600000 to 400000.
constexpr size_t MaxRequestsPerScenario = 400000;

// The defaults are repeated by hand in the Usage text below, so change both together. Ranges are
// not checked here but in main, as each option is read.
struct Options
{
    std::string Backend = "both";
    double Seconds = 5;
    int Runs = 100000;
    int Clients = 32;
    std::string Only;                 // run one scenario: sparring, top, uploads
    std::string Synchronous = "full"; // SQLite
    std::string Mode = "both";        // closed, open or both
    double Rate = 5000;               // open loop: requests per second
    int OpenClients = 256;            // open loop: keep-alive connections
    int Slowloris = 0;                // slow connections held open beside the open-loop runs
    int Threads = 0;                  // the server's workers; 0 = its default
};

constexpr const char* Usage =
    "usage: bench_server [options]\n"
    "  --backend sqlite|postgresql|both   (both)\n"
    "  --seconds S            per scenario, at most 30 (5)\n"
    "  --runs N               runs seeded, 1000..1000000 (100000)\n"
    "  --clients C            closed-loop connections, 1..512 (32)\n"
    "  --only sparring|top|uploads\n"
    "  --mode closed|open|both   (both)\n"
    "  --rate R               open-loop requests per second, 1..20000 (5000)\n"
    "  --open-clients C       open-loop keep-alive connections, 1..1024 (256)\n"
    "  --slowloris N          slow connections (headers dripped, bodies stalled, idle) beside the\n"
    "                         open-loop runs, 0..2000 (0)\n"
    "  --sqlite-synchronous full|normal   (full)\n"
    "  --threads N            the server's workers, 1..256 (the server's default)\n"
    "The server is the montaro-server beside this program unless MONTARO_BUILD_DIR names another build.\n";

// Builds a compressed ghost that depends only on its arguments: the racer id seeds the jitter, so
// the same id gives the same track again. The car follows an ellipse of 100 by 80 at 0.1 rad/s,
// with a frame every 0.25 s; 240 frames end at 59.75 s. seconds is only stored as the race time
// and does not change the frames.
std::vector<uint8_t> MakeGhost(uint64_t racer, float seconds, int frames)
{
    GhostRecordFileData r;
    r.RacerId = static_cast<int>(racer);
    r.RacerName = "Player" + std::to_string(racer);
    r.RacerNumberData = 0x0101010101000000ull;
    r.RaceTime = seconds;
    std::mt19937 rng(static_cast<uint32_t>(racer));
    std::uniform_real_distribution<float> jitter(-0.5f, 0.5f);
    for (int i = 0; i < frames; ++i)
    {
        const float t = 0.25f * static_cast<float>(i);
        GhostMovementFrame f;
        f.Time = t;
        f.Position = {100.0f * std::cos(t * 0.1f) + jitter(rng), 2.0f + jitter(rng) * 0.1f,
                      80.0f * std::sin(t * 0.1f)};
        // 5.7 degrees per second is about the 0.1 rad/s of the position, so the heading turns
        // along with the path.
        f.RotationEuler = {0.0f, std::fmod(t * 5.7f, 360.0f), 0.0f};
        r.Frames.push_back(f);
    }
    // The codec's own compress step, without the game's log line per ghost.
    return ZipUtil::CompressBytes(GhostRecordFileData::WriteUncompressed(r));
}

// The runs are written in bulk SQL (one transaction), as a long-running server would have them:
// users with four runs each over three tracks, each user's best per track kept with its ghost.
void Seed(ISqlConnection& c, int runs, const std::string& ghostBase64)
{
    // The inserts build on each other: runs name user ids 1 to users directly, and best_runs is
    // picked from runs. The database must therefore be empty, with its tables in place, when this
    // is called.
    const int users = runs / UsersPerRun;
    c.Execute("BEGIN");
    // SET LOCAL ends with the transaction, so the timeout is lifted for the bulk inserts only.
    // SQLite has no such statement, hence the check on the connection's type.
    if (dynamic_cast<PostgresConnection*>(&c))
        c.Execute("SET LOCAL statement_timeout = 0");
    c.Run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $1) "
          "INSERT INTO users(device_hash, username, avatar, created_ms) "
          "SELECT 'bench-' || i, 'Player' || i, 72340172838010880, 0 FROM n",
          {int64_t{users}});
    // Walks through all users once per track before moving on. With 25000 users, run 0 is user 1
    // on track 1, run 25000 user 1 on track 2 and run 75000 user 1 on track 1 again. Multiplying
    // by 7919 scatters the times over 60000 to 119999 ms: run 1 gets 67919.
    c.Run("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < $1 - 1) "
          "INSERT INTO runs(user_id, tournament_id, track_id, variant_id, race_time_ms, created_ms) "
          "SELECT (i % $2) + 1, 1, ((i / $2) % 3) + 1, 0, 60000 + ((i * 7919) % 60000), 0 FROM n",
          {int64_t{runs}, int64_t{users}});
    // Row 1 of each user and track is the fastest run, and the lower id wins a tie. User 1 has
    // 60000 ms from run 0 and 105000 ms from run 75000 on track 1, so run 0 is kept. 100000 runs
    // leave 75000 bests, all holding the same ghost text.
    c.Run("INSERT INTO best_runs(tournament_id, track_id, variant_id, user_id, run_id, race_time_ms, "
          "ghost_base64) "
          "SELECT tournament_id, track_id, variant_id, user_id, id, race_time_ms, $1 FROM ("
          "SELECT r.*, ROW_NUMBER() OVER (PARTITION BY user_id, track_id ORDER BY race_time_ms, id) AS k "
          "FROM runs r) ranked WHERE k = 1",
          {ghostBase64});
    c.Execute("COMMIT");
    // As autovacuum would have left a long-running database: statistics, and the visibility map that
    // lets the rank index answer alone.
    if (dynamic_cast<PostgresConnection*>(&c))
    {
        // VACUUM cannot run inside a transaction, so it follows the COMMIT. By then the SET LOCAL
        // above has lapsed, and the timeout has to be lifted again for this session.
        c.Execute("SET statement_timeout = 0");
        c.Execute("VACUUM ANALYZE");
    }
    else
        c.Execute("ANALYZE");
}

struct Figures
{
    // Failed requests are counted here too, and their latencies are part of the percentiles.
    size_t Requests = 0;
    size_t Failures = 0;
    double Seconds = 0;
    double P50Ms = 0, P99Ms = 0, MaxMs = 0;
    double ServerCpuMs = 0, DatabaseCpuMs = 0; // per request
};

// CPU seconds used so far by a process (user and system).
double CpuSeconds(int pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The second field is the program's name in brackets and may itself hold spaces or brackets,
    // so fields are counted from the last ')'. A process that has gone gives an empty text and 0
    // seconds.
    const size_t close = text.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    // The text now starts at field 3. Fields 14 and 15 are user and system time in clock ticks:
    // 150 + 50 ticks at 100 per second make 2 s.
    for (int i = 3; i <= 15 && rest >> field; ++i)
        if (i == 14 || i == 15)
            ticks += std::stod(field);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Reads the fourth field of the stat line, cutting off the name as CpuSeconds does. It returns 0
// for a process that has gone, which never equals the positive DatabasePid it is compared with.
int ParentOf(int pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream rest(text.substr(close + 2));
    std::string state;
    int parent = 0;
    rest >> state >> parent;
    return parent;
}

// CPU time of the processes measured: the server, and the database's postmaster with its backends.
// Under a shared, busy machine throughput wanders; CPU per request does not, and 2 000 ms divided by
// it is what two cores of one's own would serve.
struct CpuMeter
{
    int ServerPid = 0;
    // 0 means there is no database process of its own. SQLite runs inside the server, so its work
    // shows up in the server's CPU time.
    int DatabasePid = 0;

    std::pair<double, double> Now() const
    {
        double database = 0;
        if (DatabasePid > 0)
        {
            database = CpuSeconds(DatabasePid);
            // PostgreSQL serves each connection from a child process. The children are looked up
            // afresh at each reading, so backends started during a scenario are counted in the
            // later one.
            for (const auto& entry : std::filesystem::directory_iterator("/proc"))
            {
                const std::string name = entry.path().filename();
                // Only names made of digits are processes; the check also keeps std::stoi from
                // throwing on entries such as "self".
                if (name.find_first_not_of("0123456789") == std::string::npos &&
                    ParentOf(std::stoi(name)) == DatabasePid)
                    database += CpuSeconds(std::stoi(name));
            }
        }
        return {CpuSeconds(ServerPid), database};
    }
};

// Set by RunBackend once the server is up, and read by the load functions before and after each
// scenario. It has to be replaced for each backend, since the process ids change.
CpuMeter Meter;

// Turns two CPU readings into milliseconds per request: 3 s of CPU over 10000 requests is 0.3 ms.
// With no requests the figures stay 0 instead of being divided by zero.
void Charge(Figures& f, std::pair<double, double> before)
{
    const auto after = Meter.Now();
    if (f.Requests == 0)
        return;
    f.ServerCpuMs = (after.first - before.first) * 1000.0 / static_cast<double>(f.Requests);
    f.DatabaseCpuMs = (after.second - before.second) * 1000.0 / static_cast<double>(f.Requests);
}

// Requests, failures, percentiles and CPU of one scenario from every client's latencies.
Figures Summarise(const std::vector<std::vector<double>>& latencies, size_t failures, Clock::time_point start,
                  std::pair<double, double> cpu)
{
    Figures f;
    // The clock is read on entry, so call this as soon as the clients have joined; sorting the
    // latencies is then left out of the measured time.
    f.Seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    for (const auto& v : latencies)
        all.insert(all.end(), v.begin(), v.end());
    std::sort(all.begin(), all.end());
    f.Requests = all.size();
    f.Failures = failures;
    if (!all.empty())
    {
        // Percentiles are picked by index from the sorted list, without interpolation: of 1000
        // latencies, p50 is at index 500 and p99 at index 990.
        f.P50Ms = all[all.size() / 2];
        f.P99Ms = all[std::min(all.size() - 1, all.size() * 99 / 100)];
        f.MaxMs = all.back();
    }
    Charge(f, cpu);
    return f;
}

// `clients` threads, each on its own keep-alive connection, calling `next(thread, n)` for targets.
template <class Call> Figures Load(int port, int clients, double seconds, Call call)
{
    const auto cpu = Meter.Now();
    // One list per client, all created before the threads start. Each thread writes only to its
    // own, so no lock is needed, and the lists are read after the join.
    std::vector<std::vector<double>> latencies(clients);
    std::atomic<size_t> failures{0};
    std::atomic<size_t> issued{0};
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    std::vector<std::thread> threads;
    const auto start = Clock::now();
    for (int t = 0; t < clients; ++t)
        threads.emplace_back(
            [&, t]
            {
                httplib::Client client("127.0.0.1", port);
                client.set_keep_alive(true);
                // As the game's libcurl does: without it a POST's body waits on the server's delayed ACK.
                client.set_tcp_nodelay(true);
                // A request that gets no answer ends after 10 s and counts as a failure, so a hung
                // server cannot hold the run open for good.
                client.set_read_timeout(10, 0);
                auto& mine = latencies[t];
                mine.reserve(200000);
                // The deadline is checked only before a request is sent, so the last ones may end
                // after it; Summarise therefore divides by the time really taken. fetch_add
                // returns the count before adding, so values 0 to 399999 pass and exactly the
                // maximum is sent.
                for (size_t n = 0; Clock::now() < end && issued.fetch_add(1) < MaxRequestsPerScenario; ++n)
                {
                    const auto t0 = Clock::now();
                    const bool ok = call(client, t, n);
                    mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                    if (!ok)
                        failures.fetch_add(1);
                }
            });
    for (auto& th : threads)
        th.join();
    return Summarise(latencies, failures, start, cpu);
}

// Open loop: request i is due at start + i / rate, dealt round-robin over `clients` keep-alive
// connections; its latency runs from when it was due, so waiting behind a slow answer counts.
template <class Call> Figures OpenLoad(int port, int clients, double rate, double seconds, Call call)
{
    const auto cpu = Meter.Now();
    // The number of requests is fixed in advance: 5000 per second for 5 s makes 25000, however
    // slowly the server answers.
    const size_t total = std::min(MaxRequestsPerScenario, static_cast<size_t>(rate * seconds));
    std::vector<std::vector<double>> latencies(clients);
    std::atomic<size_t> failures{0};
    std::vector<std::thread> threads;
    // The first request is due 200 ms ahead, which gives the threads time to start before their
    // requests fall due.
    const auto start = Clock::now() + std::chrono::milliseconds(200);
    for (int t = 0; t < clients; ++t)
        threads.emplace_back(
            [&, t]
            {
                httplib::Client client("127.0.0.1", port);
                client.set_keep_alive(true);
                client.set_tcp_nodelay(true);
                client.set_read_timeout(10, 0);
                auto& mine = latencies[t];
                mine.reserve(total / clients + 1);
                size_t n = 0;
                // Client t takes every clients-th request: with 256 clients, client 3 sends 3,
                // 259, 515 and so on. n counts its own requests and is what call uses to vary the
                // target.
                for (size_t i = static_cast<size_t>(t); i < total; i += static_cast<size_t>(clients), ++n)
                {
                    // The due time comes from the request's number, not from the previous send, so
                    // delays do not add up. Request 259 at 5000 per second is due 51.8 ms after
                    // the start.
                    const auto due =
                        start + std::chrono::duration_cast<Clock::duration>(
                                    std::chrono::duration<double>(static_cast<double>(i) / rate));
                    // Returns at once when the time has passed, so a client that is behind sends
                    // without pause. If request 515, due at 103 ms, has to wait for an answer
                    // until 120 ms and then takes 2 ms itself, its latency is 19 ms, not 2.
                    std::this_thread::sleep_until(due);
                    const bool ok = call(client, t, n);
                    mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - due).count());
                    if (!ok)
                        failures.fetch_add(1);
                }
            });
    for (auto& th : threads)
        th.join();
    return Summarise(latencies, failures, start, cpu);
}

// Connections that hold a socket and never finish a request: headers one byte at a time, a body that
// stalls after its first byte, or nothing at all. From four other loopback addresses, as a few
// hostile hosts would be. Kept up (reopened when the server closes them) until stopped.
class Slowloris
{
public:
    // With a count of 0 no thread is started, and the destructor has nothing to wait for or close.
    Slowloris(int port, int count) : _port(port), _count(count)
    {
        if (count > 0)
            _thread = std::thread([this] { Run(); });
    }
    ~Slowloris()
    {
        // The thread must be joined before the sockets are closed: until then it still uses and
        // reopens entries of _fds. The short sleeps in Run() keep this wait brief.
        _stop = true;
        if (_thread.joinable())
            _thread.join();
        for (const int fd : _fds)
            if (fd >= 0)
                close(fd);
    }
    size_t Reopened() const { return _reopened; }

private:
    // Starts one connection and returns without waiting for it to be made, because the socket is
    // non-blocking. The index picks one of four source addresses here and one of three behaviours
    // in Run(), so twelve connections in a row cover all the pairs.
    int Open(int i)
    {
        static const char* sources[] = {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"};
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, sources[i % 4], &local.sin_addr);
        // Binding before connecting is what sets the source address. The port is left at 0, so the
        // system picks a free one.
        bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(_port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        return fd;
    }

    void Run()
    {
        _fds.assign(static_cast<size_t>(_count), -1);
        for (int i = 0; i < _count; ++i)
            _fds[static_cast<size_t>(i)] = Open(i);
        // The connects above are still under way when Open() returns; this pause lets them finish
        // before the first bytes are sent.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        for (int i = 0; i < _count; ++i)
        {
            // The first kind leaves out the blank line that would end its headers. The second
            // promises 100000 bytes of body and sends one. The third sends nothing.
            const char* start =
                i % 3 == 0   ? "GET /healthz HTTP/1.1\r\nHost: x\r\n"
                : i % 3 == 1 ? "POST /api/GhostRace HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\n{"
                             : "";
            // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
            // SIGPIPE would end the whole program.
            send(_fds[static_cast<size_t>(i)], start, std::strlen(start), MSG_NOSIGNAL);
        }
        while (!_stop)
        {
            // One header byte a second on the dripping ones; reopen whatever the server has closed.
            for (int i = 0; i < _count && !_stop; ++i)
            {
                // A reference, so that the reopened socket below replaces the old one in the list.
                int& fd = _fds[static_cast<size_t>(i)];
                char probe;
                // Looks at the connection without waiting or taking data from it. 0 means the
                // server has closed it, while EAGAIN only means that it is open with nothing to
                // read.
                const ssize_t got = recv(fd, &probe, 1, MSG_DONTWAIT | MSG_PEEK);
                if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
                {
                    close(fd);
                    fd = Open(i);
                    ++_reopened;
                    continue;
                }
                if (i % 3 == 0)
                    send(fd, "X", 1, MSG_NOSIGNAL);
            }
            // One second in ten slices, so a stop request is noticed within about 100 ms.
            for (int k = 0; k < 10 && !_stop; ++k)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    int _port;
    int _count;
    std::atomic<bool> _stop{false};
    std::atomic<size_t> _reopened{0};
    // Belongs to the thread while it runs; the destructor touches it only after the join. -1 marks
    // a slot with no socket yet.
    std::vector<int> _fds;
    std::thread _thread;
};

void Report(const std::string& backend, const std::string& scenario, const Figures& f)
{
    // Two cores offer 2000 ms of CPU per second, so 0.3 ms in the server plus 0.1 ms in the
    // database would allow 5000 requests per second. Without a CPU figure the estimate is printed
    // as 0.
    const double cpu = f.ServerCpuMs + f.DatabaseCpuMs;
    std::printf("%-10s %-32s %7zu req %5zu fail %6.0f req/s  p50 %6.2f  p99 %7.2f  max %7.2f ms  cpu/req "
                "%.3f+%.3f ms (2 cores: %.0f/s)\n",
                backend.c_str(), scenario.c_str(), f.Requests, f.Failures, f.Requests / f.Seconds, f.P50Ms,
                f.P99Ms, f.MaxMs, f.ServerCpuMs, f.DatabaseCpuMs, cpu > 0 ? 2000.0 / cpu : 0.0);
    // Shows each result as soon as its scenario ends, even when the output goes to a pipe or a
    // file.
    std::fflush(stdout);
}

// Call this before any load threads exist: the mask is set for the calling thread and inherited by
// those it starts later. The server is not held to it, as it is launched through taskset with a
// mask of its own.
void PinToOtherCores()
{
    // With fewer than four cores, or an unknown number (0), the load generator is left unpinned
    // and may share cores 0 and 1 with the server.
    const unsigned n = std::thread::hardware_concurrency();
    if (n < 4)
        return;
    cpu_set_t set;
    CPU_ZERO(&set);
    for (unsigned c = 2; c < n; ++c)
        CPU_SET(c, &set);
    sched_setaffinity(0, sizeof set, &set);
}

// Runs one backend from start to end: create the database, seed it, start the server on it, issue
// the tokens, then run the chosen scenarios one after another. The server is declared after the
// cluster and the folder, so it is destroyed before them. Exceptions are left to main, which
// reports them.
void RunBackend(const std::string& backend, const Options& o)
{
    TestSupport::TempDir dir;
    // The stream is a temporary, closed at the end of this statement, so the table is fully
    // written before the server is pointed at the folder.
    std::ofstream(dir.Path() / "1359388060")
        << "ID,ProductID,Name,Map,MapVariant,Laps\n1,1,A,A,0,3\n2,2,B,B,0,3\n"
           "3,3,C,C,0,3";
    std::unique_ptr<ServerTests::PostgresCluster> cluster;
    std::string database;
    if (backend == "postgresql")
    {
        cluster = ServerTests::PostgresCluster::Start(true, "taskset -c 0,1");
        database = cluster->CreateDatabase();
    }
    else
        database = "sqlite:" + (dir.Path() / "bench.db").string();

    const auto seedStart = Clock::now();
    // 240 frames: a one-minute run, sampled as the game does.
    const auto seedGhost = MakeGhost(0, 60.0f, 240);
    // Seed only inserts, so the store is opened first to have the tables in place. The result is
    // not kept; seeding uses a connection of its own.
    OpenStore(database, 1, "full");
    if (backend == "postgresql")
    {
        PostgresConnection c(database);
        Seed(c, o.Runs, Runtime::Base64::Encode(seedGhost));
    }
    else
    {
        // Drops the seven characters of "sqlite:" to leave the path. Seeding always uses "full";
        // the chosen synchronous option goes only to the server.
        SqliteConnection c(database.substr(7), "full");
        Seed(c, o.Runs, Runtime::Base64::Encode(seedGhost));
    }
    std::printf("%-10s seeded %d runs (%d users, ghost %zu bytes) in %.1f s\n", backend.c_str(), o.Runs,
                o.Runs / UsersPerRun, seedGhost.size(),
                std::chrono::duration<double>(Clock::now() - seedStart).count());

    // Port 0 lets the system choose a free port, which is read back through server.Port().
    std::vector<std::string> args = {
        "--listen",     "127.0.0.1:0",    "--db",
        database,       "--tables",       dir.Path().string(),
        "--access-log", "false",          "--sqlite-synchronous",
        o.Synchronous,  "--ghost-checks", "basic"}; // the seeded runs are made up
    if (o.Threads > 0)
        args.insert(args.end(), {"--threads", std::to_string(o.Threads)});
    ServerTests::ServerProcess server(dir.Path(), args, {{"MONTARO_SERVER_SECRET", Secret}},
                                      {"taskset", "-c", "0,1"});
    const int port = server.Port();
    // The cluster exists only for PostgreSQL; for SQLite the pointer is null and the database id
    // stays 0.
    Meter = CpuMeter{server.Pid(), cluster ? cluster->ServerPid() : 0};

    const std::string secret = Secret;
    const JwtSigner signer(std::vector<uint8_t>(secret.begin(), secret.end()), std::chrono::hours(1));
    const int users = o.Runs / UsersPerRun;
    std::vector<std::string> tokens;
    // One token per seeded user, made before any timing. Index 0 holds user 1, so tokens[t]
    // belongs to user t + 1.
    for (int u = 1; u <= users; ++u)
        tokens.push_back("Bearer " +
                         signer.Issue(static_cast<uint64_t>(u), std::chrono::system_clock::now()));

    const auto wanted = [&](const char* name) { return o.Only.empty() || o.Only == name; };
    const auto sparring = [&](httplib::Client& c, int t, size_t n)
    {
        // Spreads the requests over the users. With 25000 users, client 1 starts at index 7919 and
        // goes on to (7919 + 104729) % 25000 = 12648. The step shares no factor with 25000, so a
        // client meets all users before repeating one.
        const size_t user = (static_cast<size_t>(t) * 7919 + n * 104729) % users;
        const int track = static_cast<int>(n % Tracks) + 1;
        const std::string target = "/api/GhostRace/SparringForTrackVariant?trackID=" + std::to_string(track) +
                                   "&trackVariantID=0&tournamentId=1&count=7";
        auto res = c.Get(target.c_str(), {{"Authorization", tokens[user]}});
        // res is empty when no answer came, so it is tested first. The size check makes a 200 with
        // next to nothing in it, such as an empty list, count as a failure.
        return res && res->status == 200 && res->body.size() > 1000;
    };
    const auto top = [&](httplib::Client& c, int t, size_t n)
    {
        const size_t user = (static_cast<size_t>(t) * 7919 + n * 104729) % users;
        const std::string target =
            "/api/GhostRace/TopForTournament?tournamentId=1&trackId=" + std::to_string(n % Tracks + 1) +
            "&count=50";
        auto res = c.Get(target.c_str(), {{"Authorization", tokens[user]}});
        return res && res->status == 200 && res->body.size() > 1000;
    };
    // Runs a read scenario in the chosen modes, the closed loop first. Both loops get the same
    // call, so their figures differ only in how the requests are paced and over how many
    // connections.
    const auto both = [&](const char* name, const std::string& label, auto call)
    {
        if (!wanted(name))
            return;
        if (o.Mode != "open")
            Report(backend, label + " closed x" + std::to_string(o.Clients),
                   Load(port, o.Clients, o.Seconds, call));
        if (o.Mode != "closed")
        {
            char rate[32];
            std::snprintf(rate, sizeof rate, " open %.0f/s x%d", o.Rate, o.OpenClients);
            // Lives only to the end of this block, so the slow connections are held during the
            // open-loop run and gone before the next scenario.
            std::unique_ptr<Slowloris> slow;
            if (o.Slowloris > 0)
                slow = std::make_unique<Slowloris>(port, o.Slowloris);
            Report(backend,
                   label + rate + (o.Slowloris > 0 ? " +" + std::to_string(o.Slowloris) + " slow" : ""),
                   OpenLoad(port, o.OpenClients, o.Rate, o.Seconds, call));
        }
    };
    both("sparring", "sparring", sparring);
    both("top", "top 50", top);
    if (!wanted("uploads"))
        return;

    // Uploads: each client is one user driving ever better runs, so bests are replaced as well.
    const int uploaders = std::min(o.Clients, 16);
    // The bodies are built and serialised before the load starts, so that this work is not part of
    // the measured latency.
    std::vector<std::vector<std::string>> bodies(uploaders);
    for (int t = 0; t < uploaders; ++t)
    {
        const uint64_t user = static_cast<uint64_t>(t) + 1;
        for (int k = 0; k < 8; ++k)
        {
            Montaro::Models::DTO::RecordedTrackToUpload up;
            up.UserId = user;
            up.TrackId = 1;
            up.TrackVariantId = 0;
            up.TournamentId = 1;
            // From 59000 down to 58300 ms, all faster than the seeded minimum of 60000, so the
            // first upload already beats the user's best. After the eighth body the list starts
            // again from 59000.
            up.RaceTime = static_cast<uint64_t>(59000 - k * 100);
            up.GhostData = MakeGhost(user, static_cast<float>(up.RaceTime) / 1000.0f, 240);
            bodies[t].push_back(Montaro::Models::DTO::Json::Serialize(up));
        }
    }
    // Uploads run in the closed loop only, whatever --mode says; --rate and --slowloris have no
    // effect on them.
    const auto uploads = Load(port, uploaders, o.Seconds,
                              [&](httplib::Client& c, int t, size_t n)
                              {
                                  auto res = c.Post("/api/GhostRace", {{"Authorization", tokens[t]}},
                                                    bodies[t][n % bodies[t].size()], "application/json");
                                  return res && res->status == 200;
                              });
    Report(backend,
           std::string(o.Synchronous == "full" ? "uploads (synced)" : "uploads (no sync)") + " closed x" +
               std::to_string(uploaders),
           uploads);
}

// Whole numbers and decimals in a range; anything else ends the program with the usage.
double Number(const std::string& key, const std::string& value, double min, double max)
{
    // stod stops at the first character it cannot use, so used shows whether the whole text was a
    // number: "5x" gives 1 out of 2 and is refused.
    size_t used = 0;
    double v = 0;
    try
    {
        v = std::stod(value, &used);
    }
    catch (const std::exception&)
    {
        used = 0;
    }
    // An empty text needs its own test, as its size equals the 0 set above. The range is written
    // as a negated "inside" so that NaN, for which both comparisons are false, is refused too.
    // Callers that want an int cut off the fraction: 2.7 clients become 2.
    if (used != value.size() || value.empty() || !(v >= min && v <= max))
    {
        std::fprintf(stderr, "bench_server: %s wants a number from %g to %g, not \"%s\"\n%s", key.c_str(),
                     min, max, value.c_str(), Usage);
        std::exit(2);
    }
    return v;
}

// Returns the value only on an exact match and otherwise ends the program with status 2, so
// callers can compare it with the listed words without a fallback.
std::string OneOf(const std::string& key, const std::string& value,
                  std::initializer_list<const char*> allowed)
{
    for (const char* a : allowed)
        if (value == a)
            return value;
    std::fprintf(stderr, "bench_server: %s: unknown value \"%s\"\n%s", key.c_str(), value.c_str(), Usage);
    std::exit(2);
}

// The server under test is the one built beside this program, unless told otherwise.
void FindBuild(const char* argv0)
{
    const char* given = std::getenv("MONTARO_BUILD_DIR");
    if (given && *given)
        return;
    std::error_code ec;
    // The link gives the real path of the running program even when it was found through PATH;
    // argv[0] is only the fallback.
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        self = std::filesystem::absolute(argv0);
    // The final 1 overwrites an existing value, which at this point can only be an empty one.
    setenv("MONTARO_BUILD_DIR", self.parent_path().c_str(), 1);
}
} // namespace

int main(int argc, char** argv)
{
    Options o;
    // Options come in pairs of key and value, hence the step of 2. Help takes no value, so it is
    // tested before the check for a missing one.
    for (int i = 1; i < argc; i += 2)
    {
        const std::string key = argv[i];
        if (key == "--help" || key == "-h")
        {
            std::printf("%s", Usage);
            return 0;
        }
        if (i + 1 >= argc)
        {
            std::fprintf(stderr, "bench_server: %s needs a value\n%s", key.c_str(), Usage);
            return 2;
        }
        const std::string value = argv[i + 1];
        if (key == "--backend")
            o.Backend = OneOf(key, value, {"sqlite", "postgresql", "both"});
        else if (key == "--seconds")
            o.Seconds = Number(key, value, 0.1, 30);
        else if (key == "--runs")
            o.Runs = static_cast<int>(Number(key, value, 1000, 1000000));
        else if (key == "--clients")
            o.Clients = static_cast<int>(Number(key, value, 1, 512));
        else if (key == "--only")
            o.Only = OneOf(key, value, {"sparring", "top", "uploads"});
        else if (key == "--sqlite-synchronous")
            o.Synchronous = OneOf(key, value, {"full", "normal"});
        else if (key == "--mode")
            o.Mode = OneOf(key, value, {"closed", "open", "both"});
        else if (key == "--rate")
            o.Rate = Number(key, value, 1, 20000);
        else if (key == "--open-clients")
            o.OpenClients = static_cast<int>(Number(key, value, 1, 1024));
        else if (key == "--threads")
            o.Threads = static_cast<int>(Number(key, value, 1, 256));
        else if (key == "--slowloris")
            o.Slowloris = static_cast<int>(Number(key, value, 0, 2000));
        else
        {
            std::fprintf(stderr, "bench_server: unknown option \"%s\"\n%s", key.c_str(), Usage);
            return 2;
        }
    }
    // Both calls come before RunBackend, which starts the server and the load threads: the build
    // folder must be set and the cores chosen by then.
    FindBuild(argv[0]);
    PinToOtherCores();
    std::printf(
        "server pinned to cores 0,1 (taskset); load generator on the others; %d clients, %.0f s each\n",
        o.Clients, o.Seconds);
    for (const std::string backend : {"sqlite", "postgresql"})
    {
        if (o.Backend != "both" && o.Backend != backend)
            continue;
        // A backend that cannot run, for example because PostgreSQL does not start, is reported
        // and the next one still gets its turn. The exit status stays 0.
        try
        {
            RunBackend(backend, o);
        }
        catch (const std::exception& e)
        {
            std::printf("%-10s not run: %s\n", backend.c_str(), e.what());
        }
    }
    return 0;
}
