/*
 * Turns a database URL into a store: the scheme picks the SQL dialect and the kind of connection,
 * and SqlStore receives both, the latter as a factory that opens one connection per call.
 */
#include "server/store/IStore.h"

#include "server/store/PostgresConnection.h"
#include "server/store/SqlStore.h"
#include "server/store/SqliteConnection.h"

namespace Montaro::Server
{
std::unique_ptr<IStore> OpenStore(const std::string& url, size_t poolSize,
                                  const std::string& sqliteSynchronous)
{
    if (poolSize == 0)
        poolSize = 1;
    if (url.rfind("sqlite:", 0) == 0)
    {
        const std::string path = url.substr(7);
        if (path.empty())
            throw StoreError("sqlite: needs a file path");
        return std::make_unique<SqlStore>(
            SqlDialect::Sqlite, poolSize,
            [path, sqliteSynchronous]
            { return std::make_unique<SqliteConnection>(path, sqliteSynchronous); });
    }
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0)
        return std::make_unique<SqlStore>(SqlDialect::Postgres, poolSize,
                                          [url] { return std::make_unique<PostgresConnection>(url); });
    throw StoreError("unknown database \"" + url.substr(0, url.find(':')) +
                     "\": use sqlite:PATH or postgresql://...");
}
} // namespace Montaro::Server
