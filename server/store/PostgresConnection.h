/*
 * A PostgreSQL connection that owns its libpq handle and remembers the statements prepared on it;
 * the forward declarations keep the libpq header out of the files that include this one.
 */
#pragma once

#include "server/store/SqlConnection.h"

#include <string>
#include <unordered_map>

struct pg_conn;
struct pg_result;

namespace Montaro::Server
{
class PostgresConnection final : public ISqlConnection
{
public:
    explicit PostgresConnection(const std::string& conninfo);
    ~PostgresConnection() override;
    // A copy would close the same handle twice.
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    void Execute(std::string_view sql) override;
    std::vector<SqlRow> Query(const char* sql, const std::vector<SqlValue>& params) override;
    int64_t Run(const char* sql, const std::vector<SqlValue>& params) override;
    bool LastErrorWasUniqueViolation() const override { return _uniqueViolation; }
    bool IsHealthy() const override;

private:
    pg_result* ExecPrepared(const char* sql, const std::vector<SqlValue>& params);
    [[noreturn]] void Fail(pg_result* result, const std::string& what);

    pg_conn* _conn = nullptr;
    // Statement names by the address of their SQL text, valid on this connection alone.
    std::unordered_map<const char*, std::string> _statements;
    // Cleared as each statement starts, set by Fail.
    bool _uniqueViolation = false;
};
} // namespace Montaro::Server
