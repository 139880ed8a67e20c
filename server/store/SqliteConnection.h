/*
 * Declares the SQLite connection, which owns one database handle and the statements compiled on
 * it.
 */
#pragma once

#include "server/store/SqlConnection.h"

#include <string>
#include <unordered_map>

// Forward declarations keep sqlite3.h out of the files that include this header.
struct sqlite3;
struct sqlite3_stmt;

namespace Montaro::Server
{
class SqliteConnection final : public ISqlConnection
{
public:
    // Opens (creating) the file in WAL mode with the given synchronous level ("full" or "normal").
    SqliteConnection(const std::string& path, const std::string& synchronous);
    ~SqliteConnection() override;
    // A copy would close the same handle twice.
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    void Execute(std::string_view sql) override;
    std::vector<SqlRow> Query(const char* sql, const std::vector<SqlValue>& params) override;
    int64_t Run(const char* sql, const std::vector<SqlValue>& params) override;
    // Describes the latest call only: Execute, Query and Run each clear it at the start.
    bool LastErrorWasUniqueViolation() const override { return _uniqueViolation; }
    bool IsHealthy() const override { return true; }

private:
    sqlite3_stmt* Prepare(const char* sql, const std::vector<SqlValue>& params);
    [[noreturn]] void Fail(const std::string& what);

    sqlite3* _db = nullptr;
    // Keyed by the pointer, not the text. Pass string literals: a buffer reused at the same
    // address with other SQL would get the old statement.
    std::unordered_map<const char*, sqlite3_stmt*> _statements;
    bool _uniqueViolation = false;
};
} // namespace Montaro::Server
