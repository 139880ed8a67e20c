#pragma once

#include "server/store/SqlConnection.h"

namespace Montaro::Server
{
enum class SqlDialect
{
    Sqlite,
    Postgres,
};

namespace SqlSchema
{
// The newest schema this server knows.
int LatestVersion();
// Brings the database to the latest version inside one transaction (PostgreSQL: under an advisory
// lock, so server processes starting together migrate once). Refuses a database from a newer server.
// Returns the version found before migrating.
int Migrate(ISqlConnection& connection, SqlDialect dialect, int64_t nowMs);
} // namespace SqlSchema
} // namespace Montaro::Server
