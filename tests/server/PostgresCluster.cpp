/*
 * Runs a throwaway PostgreSQL server by calling its command-line tools through the shell. Start
 * finds the binaries, creates a data folder under the temporary directory, initializes it and
 * brings the server up on a free port; CreateDatabase then hands out URLs on that port. Shared
 * keeps one such cluster for the whole process. Tool output goes to log files in the cluster
 * folder, and Run puts it into the exception when a command fails. The destructor stops the server
 * and deletes the folder with all its databases.
 */
#include "tests/server/PostgresCluster.h"

#include <libpq-fe.h>

#include <arpa/inet.h>
#include <fstream>
#include <netinet/in.h>
#include <pwd.h>
#include <random>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace ServerTests
{
namespace
{
// Picks the installed version whose path sorts last, so 17 is taken over 15. The error code keeps
// a missing folder from throwing here: the loop then sees no entries and the clearer message below
// is used.
std::filesystem::path FindBin()
{
    std::error_code ec;
    std::filesystem::path best;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec))
        if (std::filesystem::exists(entry.path() / "bin" / "initdb") && entry.path() > best)
            best = entry.path();
    if (best.empty())
        throw std::runtime_error(
            "no PostgreSQL server binaries under /usr/lib/postgresql (install postgresql)");
    return best / "bin";
}

// Binds to port 0 so that the kernel chooses, then reads the choice back. The port is released
// again on return and is not reserved for the caller.
int FreePort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof a;
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) != 0)
    {
        close(s);
        throw std::runtime_error("no free port");
    }
    const int port = ntohs(a.sin_port);
    close(s);
    return port;
}

// Quotes for the shell without escaping, so the text must not contain a single quote itself.
std::string Quote(const std::string& s)
{
    return "'" + s + "'";
}

// The redirection belongs to the calling shell and not to the runuser command, so the log is
// opened by the account of the tests. It is appended to, and a failure therefore reports the
// output of earlier attempts too.
void Run(const std::string& runAs, const std::string& command, const std::filesystem::path& log)
{
    const std::string full = (runAs.empty() ? "" : "runuser -u " + runAs + " -- ") + command + " >>" +
                             Quote(log.string()) + " 2>&1";
    if (std::system(full.c_str()) != 0)
    {
        std::ifstream in(log);
        std::ostringstream s;
        s << in.rdbuf();
        throw std::runtime_error("`" + command + "` failed: " + s.str());
    }
}
} // namespace

std::unique_ptr<PostgresCluster> PostgresCluster::Start(bool fsync, const std::string& launcher)
{
    std::unique_ptr<PostgresCluster> c(new PostgresCluster());
    c->_bin = FindBin();
    // The server refuses to run as root: use the package's own account.
    if (geteuid() == 0)
    {
        if (!getpwnam("postgres"))
            throw std::runtime_error("running as root and there is no postgres user to run the server as");
        c->_runAs = "postgres";
    }
    std::random_device rd;
    c->_root = std::filesystem::temp_directory_path() / ("montaro-pg-" + std::to_string(rd()));
    // From here on a throw destroys c, whose destructor removes this folder again.
    std::filesystem::create_directories(c->_root);
    const auto data = c->_root / "data";
    const auto log = c->_root / "server.log";
    if (!c->_runAs.empty())
    {
        // initdb and the server run as this user and create the data folder, the log and the
        // socket in here, so the folder has to belong to them.
        const passwd* pw = getpwnam(c->_runAs.c_str());
        if (chown(c->_root.c_str(), pw->pw_uid, pw->pw_gid) != 0)
            throw std::runtime_error("cannot hand the cluster folder to postgres");
    }
    Run(c->_runAs,
        Quote((c->_bin / "initdb").string()) + " -D " + Quote(data.string()) +
            " -A trust -U montaro -E UTF8 --no-sync",
        c->_root / "initdb.log");
    // The free port is only free when asked; another test program may take it first, so try again.
    for (int attempt = 1;; ++attempt)
    {
        c->_port = FreePort();
        // The Unix socket goes into the cluster folder, which keeps it apart from a PostgreSQL
        // installed on the machine. The path needs no quotes of its own, as the whole string is
        // quoted when passed to pg_ctl.
        const std::string options =
            "-p " + std::to_string(c->_port) + " -k " + c->_root.string() +
            " -c listen_addresses=127.0.0.1 -c max_connections=300" +
            (fsync ? "" : " -c fsync=off -c synchronous_commit=off -c full_page_writes=off");
        try
        {
            // pg_ctl waits up to 30 s for the server to accept connections. The launcher stands
            // before pg_ctl and after runuser, so the server inherits settings such as a CPU
            // binding.
            Run(c->_runAs,
                (launcher.empty() ? "" : launcher + " ") + Quote((c->_bin / "pg_ctl").string()) + " -D " +
                    Quote(data.string()) + " -l " + Quote(log.string()) + " -w -t 30 -o " + Quote(options) +
                    " start",
                c->_root / "pg_ctl.log");
            return c;
        }
        catch (const std::exception&)
        {
            // Each attempt takes a new port on the same data folder. A failure of any kind is
            // retried, and the third one reaches the caller with the log.
            if (attempt == 3)
                throw;
        }
    }
}

// Tries only once per process. A failure is remembered with its reason, so later tests skip at
// once and do not wait for another start. The flag has no lock, so calls must come from one thread
// at a time.
PostgresCluster* PostgresCluster::Shared(std::string& why)
{
    static std::unique_ptr<PostgresCluster> shared;
    static std::string failure;
    static bool tried = false;
    if (!tried)
    {
        tried = true;
        try
        {
            shared = Start(false);
        }
        catch (const std::exception& e)
        {
            failure = e.what();
        }
    }
    why = failure;
    return shared.get();
}

// An immediate stop skips the orderly shutdown, which is fine for data about to be deleted. It
// waits for the end, so the server no longer writes into the folder being removed. Errors are
// ignored, as a destructor should not throw.
PostgresCluster::~PostgresCluster()
{
    const std::string command = (_runAs.empty() ? "" : "runuser -u " + _runAs + " -- ") +
                                Quote((_bin / "pg_ctl").string()) + " -D " +
                                Quote((_root / "data").string()) + " -m immediate -w stop >/dev/null 2>&1";
    [[maybe_unused]] const int rc = std::system(command.c_str());
    std::error_code ec;
    std::filesystem::remove_all(_root, ec);
}

// The first line of postmaster.pid is the process ID; if the file is missing, the read fails and
// leaves 0.
int PostgresCluster::ServerPid() const
{
    std::ifstream in(_root / "data" / "postmaster.pid");
    int pid = 0;
    in >> pid;
    return pid;
}

// pg_ctl reuses the options of the last start, so the port stays the same and URLs already handed
// out remain valid.
void PostgresCluster::Restart()
{
    Run(_runAs,
        Quote((_bin / "pg_ctl").string()) + " -D " + Quote((_root / "data").string()) + " -l " +
            Quote((_root / "server.log").string()) + " -m immediate -w -t 30 restart",
        _root / "pg_ctl.log");
}

std::string PostgresCluster::CreateDatabase()
{
    const std::string base = "postgresql://montaro@127.0.0.1:" + std::to_string(_port) + "/";
    // The process ID and a counter make the name unique: the second call in process 4711 gives
    // montaro_4711_2.
    const std::string name = "montaro_" + std::to_string(getpid()) + "_" + std::to_string(++_databases);
    PGconn* conn = PQconnectdb((base + "postgres").c_str());
    if (PQstatus(conn) != CONNECTION_OK)
    {
        const std::string message = PQerrorMessage(conn);
        PQfinish(conn);
        throw std::runtime_error("cannot reach the test cluster: " + message);
    }
    PGresult* r = PQexec(conn, ("CREATE DATABASE " + name).c_str());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    // Copied before PQclear frees the result that owns the text.
    const std::string message = PQresultErrorMessage(r);
    PQclear(r);
    PQfinish(conn);
    if (!ok)
        throw std::runtime_error("cannot create a test database: " + message);
    return base + name;
}
} // namespace ServerTests
