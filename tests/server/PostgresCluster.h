#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace ServerTests
{
// A private PostgreSQL server for the tests: initdb and pg_ctl from Debian's postgresql package, in a
// temporary folder, on a free loopback port, run as the "postgres" user when the tests run as root.
// Started once per test program and stopped when it exits.
class PostgresCluster
{
public:
    // None when no cluster could be started; `why` then says what failed.
    static PostgresCluster* Shared(std::string& why);

    ~PostgresCluster();
    // A new empty database; its postgresql:// URL.
    std::string CreateDatabase();
    int Port() const { return _port; }
    // The postmaster's process ID (0 when unknown); its children are the connections' backends.
    int ServerPid() const;
    // Stops the server at once (as a crash would) and starts it again with the same options.
    void Restart();

    // Starts a separate cluster (benchmarks want fsync on, and may pin it with a launcher such as
    // "taskset -c 0,1"). Throws with the reason.
    static std::unique_ptr<PostgresCluster> Start(bool fsync, const std::string& launcher = "");

private:
    PostgresCluster() = default;
    std::filesystem::path _root;
    std::filesystem::path _bin;
    std::string _runAs;
    int _port = 0;
    int _databases = 0;
};
} // namespace ServerTests
