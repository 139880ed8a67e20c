/*
 * Runs the store's SQL over one libpq connection. Execute sends plain text, while Query and Run go
 * through ExecPrepared, which prepares a statement on its first use and binds the values as
 * parameters. A failed statement ends in Fail, which notes whether a unique constraint was hit and
 * throws StoreError. Results arrive in text form, and Query turns them into rows of optional byte
 * strings.
 */
#include "server/store/PostgresConnection.h"

#include "server/store/IStore.h"

#include <libpq-fe.h>

#include <cstdio>
#include <memory>

namespace Montaro::Server
{
namespace
{
// PostgreSQL's built-in type ID for bytea, by which Query knows the cells it must unescape.
constexpr Oid ByteaOid = 17;

struct ResultDeleter
{
    void operator()(PGresult* r) const { PQclear(r); }
};
using ResultPtr = std::unique_ptr<PGresult, ResultDeleter>;

// Connection strings may carry a password: messages name only the failure.
std::string CleanMessage(const char* message)
{
    std::string s = message ? message : "unknown error";
    while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
        s.pop_back();
    return s;
}
} // namespace

PostgresConnection::PostgresConnection(const std::string& conninfo)
{
    _conn = PQconnectdb(conninfo.c_str());
    if (!_conn || PQstatus(_conn) != CONNECTION_OK)
    {
        // The text belongs to the connection, so it is copied before PQfinish frees it. A
        // destructor does not run when its constructor throws, so this path closes the connection
        // itself.
        const std::string message = _conn ? CleanMessage(PQerrorMessage(_conn)) : "out of memory";
        PQfinish(_conn);
        _conn = nullptr;
        throw StoreError("cannot connect to PostgreSQL: " + message);
    }
    Execute("SET client_min_messages = warning");
    // The statements are prepared once and take only IDs and bounds: the generic plan is as good as a
    // custom one, and planning on every call would cost more than running the query.
    Execute("SET plan_cache_mode = force_generic_plan");
    // Every statement here reads or writes a handful of rows: compiling one would cost far more than
    // running it, and a generic plan's row guesses can cross the threshold.
    Execute("SET jit = off");
    // No statement may hold a request (and its connection) longer than this.
    Execute("SET statement_timeout = 5000");
}

PostgresConnection::~PostgresConnection()
{
    PQfinish(_conn);
}

bool PostgresConnection::IsHealthy() const
{
    // Reads the state libpq noted last and sends nothing, so a dropped link usually shows up here
    // only after a statement has failed.
    return PQstatus(_conn) == CONNECTION_OK;
}

// Takes over the result and frees it, so callers must not clear it as well. Without a result, the
// message comes from the connection instead.
void PostgresConnection::Fail(PGresult* result, const std::string& what)
{
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    // 23505 is the SQLSTATE of a unique violation.
    _uniqueViolation = state && std::string(state) == "23505";
    // Only the primary message: the detail line can quote the values of a row (a join secret).
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    const std::string message = CleanMessage(primary ? primary : PQerrorMessage(_conn));
    PQclear(result);
    throw StoreError(what + ": " + message);
}

void PostgresConnection::Execute(std::string_view sql)
{
    _uniqueViolation = false;
    // PQexec needs a terminating zero, which a string_view does not promise.
    const std::string text(sql);
    PGresult* r = PQexec(_conn, text.c_str());
    const auto status = PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        Fail(r, "PostgreSQL");
    PQclear(r);
}

pg_result* PostgresConnection::ExecPrepared(const char* sql, const std::vector<SqlValue>& params)
{
    _uniqueViolation = false;
    // Looked up by the pointer, not the text, so the SQL must stay unchanged at its address for as
    // long as the connection lives.
    auto it = _statements.find(sql);
    if (it == _statements.end())
    {
        char name[32];
        // Entries are never removed, so their number is always a free name: s0, then s1.
        std::snprintf(name, sizeof name, "s%zu", _statements.size());
        PGresult* r = PQprepare(_conn, name, sql, 0, nullptr);
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            Fail(r, "PostgreSQL prepare");
        PQclear(r);
        it = _statements.emplace(sql, name).first;
    }

    // Sized up front because values keeps pointers into these strings, which would dangle if the
    // vector grew.
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size(), nullptr);
    std::vector<int> lengths(params.size(), 0);
    std::vector<int> formats(params.size(), 0);
    for (size_t i = 0; i < params.size(); ++i)
    {
        const SqlValue& v = params[i];
        switch (v.Type)
        {
        case SqlValue::Kind::Integer:
            texts[i] = std::to_string(v.Integer);
            values[i] = texts[i].c_str();
            break;
        case SqlValue::Kind::Text:
            values[i] = v.Text.c_str();
            break;
        case SqlValue::Kind::Blob:
            values[i] = reinterpret_cast<const char*>(v.Bytes->data());
            lengths[i] = static_cast<int>(v.Bytes->size());
            formats[i] = 1;
            break;
        // The pointer in values stays null, which libpq sends as SQL NULL.
        case SqlValue::Kind::Null:
            break;
        }
    }
    // The final 0 asks for results as text, which is why Query has to unescape bytea.
    return PQexecPrepared(_conn, it->second.c_str(), static_cast<int>(params.size()), values.data(),
                          lengths.data(), formats.data(), 0);
}

std::vector<SqlRow> PostgresConnection::Query(const char* sql, const std::vector<SqlValue>& params)
{
    ResultPtr r(ExecPrepared(sql, params));
    const auto status = PQresultStatus(r.get());
    // Fail frees the result, so the smart pointer must let go of it first.
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        Fail(r.release(), "PostgreSQL");
    const int rowCount = PQntuples(r.get());
    const int columns = PQnfields(r.get());
    std::vector<SqlRow> rows(rowCount);
    for (int i = 0; i < rowCount; ++i)
    {
        rows[i].Cells.reserve(columns);
        for (int c = 0; c < columns; ++c)
        {
            if (PQgetisnull(r.get(), i, c))
            {
                rows[i].Cells.emplace_back();
                continue;
            }
            const char* value = PQgetvalue(r.get(), i, c);
            if (PQftype(r.get(), c) == ByteaOid)
            {
                size_t length = 0;
                unsigned char* bytes =
                    PQunescapeBytea(reinterpret_cast<const unsigned char*>(value), &length);
                if (!bytes)
                    throw StoreError("PostgreSQL: cannot read a bytea value");
                rows[i].Cells.emplace_back(std::string(reinterpret_cast<char*>(bytes), length));
                PQfreemem(bytes);
            }
            else
                rows[i].Cells.emplace_back(std::string(value, PQgetlength(r.get(), i, c)));
        }
    }
    return rows;
}

int64_t PostgresConnection::Run(const char* sql, const std::vector<SqlValue>& params)
{
    ResultPtr r(ExecPrepared(sql, params));
    const auto status = PQresultStatus(r.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        Fail(r.release(), "PostgreSQL");
    const char* tuples = PQcmdTuples(r.get());
    // The count is an empty string for commands that report none, and stoll would throw on that.
    return tuples && *tuples ? std::stoll(tuples) : 0;
}
} // namespace Montaro::Server
