#include "server/store/SqliteConnection.h"

#include "server/store/IStore.h"

#include <sqlite3.h>

#include <charconv>

namespace Montaro::Server
{
namespace
{
constexpr int BusyTimeoutMs = 5000;

// Statements are shared with PostgreSQL, written with $N; SQLite reads ?N the same way.
std::string ToSqlite(const char* sql)
{
    // Every dollar sign is replaced, even inside a quoted literal, so shared statements may use it
    // only for parameters. "VALUES ($1, $2)" becomes "VALUES (?1, ?2)".
    std::string s(sql);
    for (char& c : s)
        if (c == '$')
            c = '?';
    return s;
}

// Resets the statement whatever happens, so it never keeps a read transaction open.
struct ResetOnExit
{
    // Borrowed from the connection's cache, so it is reset here and never finalized.
    sqlite3_stmt* Statement;
    ~ResetOnExit()
    {
        // A reset keeps the bound values, so they are cleared separately; otherwise the cached
        // statement would hold its copies of large texts until the next use.
        sqlite3_reset(Statement);
        sqlite3_clear_bindings(Statement);
    }
};
} // namespace

SqliteConnection::SqliteConnection(const std::string& path, const std::string& synchronous)
{
    // NOMUTEX turns off SQLite's own locking of the handle, so a connection may be used by only
    // one thread at a time.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &_db, flags, nullptr) != SQLITE_OK)
    {
        // A failed open usually still yields a handle that must be closed. The message belongs to
        // that handle, so it is copied before the close.
        const std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        _db = nullptr;
        throw StoreError("cannot open the SQLite database " + path + ": " + message);
    }
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, BusyTimeoutMs);
    try
    {
        Execute("PRAGMA journal_mode=WAL");
        // FULL syncs the WAL on every commit (durable across power loss); NORMAL only at checkpoints,
        // which still survives the process being killed.
        Execute(synchronous == "normal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
        // SQLite keeps this setting per connection, so each new one has to switch it on.
        Execute("PRAGMA foreign_keys=ON");
        // Reads straight from the mapped file instead of a copy per page.
        Execute("PRAGMA mmap_size=268435456");
    }
    catch (...)
    {
        // The destructor does not run when a constructor throws, so the handle is closed here.
        sqlite3_close(_db);
        throw;
    }
}

SqliteConnection::~SqliteConnection()
{
    // Statements go first: sqlite3_close refuses to close a handle that still has unfinalized
    // ones.
    for (auto& [sql, statement] : _statements)
        sqlite3_finalize(statement);
    sqlite3_close(_db);
}

// Reads the handle's latest error, so call it straight after the failing call, before anything
// else touches the handle.
void SqliteConnection::Fail(const std::string& what)
{
    const int code = sqlite3_extended_errcode(_db);
    _uniqueViolation = code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY;
    throw StoreError(what + ": " + sqlite3_errmsg(_db));
}

void SqliteConnection::Execute(std::string_view sql)
{
    _uniqueViolation = false;
    char* error = nullptr;
    // sqlite3_exec needs a terminating zero, which a string_view does not promise.
    const std::string text(sql);
    if (sqlite3_exec(_db, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
    {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        const int code = sqlite3_extended_errcode(_db);
        _uniqueViolation = code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY;
        throw StoreError("SQLite: " + message);
    }
}

// Returns a cached statement with its parameters bound, ready to step. It must have been reset
// since its last use, because SQLite rejects binding to a statement in mid-run; ResetOnExit in the
// callers sees to that.
sqlite3_stmt* SqliteConnection::Prepare(const char* sql, const std::vector<SqlValue>& params)
{
    _uniqueViolation = false;
    auto it = _statements.find(sql);
    sqlite3_stmt* statement = nullptr;
    if (it == _statements.end())
    {
        const std::string text = ToSqlite(sql);
        if (sqlite3_prepare_v3(_db, text.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
            SQLITE_OK)
            Fail("SQLite prepare");
        // Reached only after a successful compile, so a failed statement is never cached and is
        // tried again next time.
        _statements.emplace(sql, statement);
    }
    else
        statement = it->second;

    for (size_t i = 0; i < params.size(); ++i)
    {
        // SQLite counts parameters from 1: params[0] goes to ?1.
        const int index = static_cast<int>(i + 1);
        int rc = SQLITE_OK;
        const SqlValue& v = params[i];
        switch (v.Type)
        {
        case SqlValue::Kind::Integer:
            rc = sqlite3_bind_int64(statement, index, v.Integer);
            break;
        case SqlValue::Kind::Text:
            // SQLITE_TRANSIENT makes SQLite take its own copy, so params need not outlive the
            // call.
            rc = sqlite3_bind_text64(statement, index, v.Text.data(), v.Text.size(), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
            break;
        case SqlValue::Kind::Blob:
            rc = sqlite3_bind_blob64(statement, index, v.Bytes->data(), v.Bytes->size(), SQLITE_TRANSIENT);
            break;
        case SqlValue::Kind::Null:
            rc = sqlite3_bind_null(statement, index);
            break;
        }
        if (rc != SQLITE_OK)
            Fail("SQLite bind");
    }
    return statement;
}

std::vector<SqlRow> SqliteConnection::Query(const char* sql, const std::vector<SqlValue>& params)
{
    sqlite3_stmt* statement = Prepare(sql, params);
    ResetOnExit reset{statement};
    std::vector<SqlRow> rows;
    const int columns = sqlite3_column_count(statement);
    for (;;)
    {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE)
            return rows;
        if (rc != SQLITE_ROW)
            Fail("SQLite step");
        SqlRow& row = rows.emplace_back();
        row.Cells.reserve(columns);
        for (int c = 0; c < columns; ++c)
        {
            // The type is checked before any value is read, since reading a column as text may
            // convert it. NULL becomes a default-constructed cell.
            if (sqlite3_column_type(statement, c) == SQLITE_NULL)
            {
                row.Cells.emplace_back();
                continue;
            }
            const int type = sqlite3_column_type(statement, c);
            if (type == SQLITE_INTEGER)
            {
                // The longest 64-bit value, -9223372036854775808, takes 20 characters, so 24 are
                // enough.
                char digits[24];
                const auto end =
                    std::to_chars(digits, digits + sizeof digits, sqlite3_column_int64(statement, c)).ptr;
                row.Cells.emplace_back(std::string(digits, end));
            }
            else if (type == SQLITE_BLOB)
            {
                const void* data = sqlite3_column_blob(statement, c);
                // The size is asked for after the data pointer, and passed on explicitly so that
                // zero bytes inside the value survive.
                const int size = sqlite3_column_bytes(statement, c);
                row.Cells.emplace_back(std::string(static_cast<const char*>(data), size));
            }
            else
            {
                // Floating-point columns land here too, and SQLite converts them to text.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                const int size = sqlite3_column_bytes(statement, c);
                row.Cells.emplace_back(std::string(text ? text : "", size));
            }
        }
    }
}

// Steps to the end and discards any rows. The result counts rows changed by the latest INSERT,
// UPDATE or DELETE on the handle, so it means something only for those statements.
int64_t SqliteConnection::Run(const char* sql, const std::vector<SqlValue>& params)
{
    sqlite3_stmt* statement = Prepare(sql, params);
    ResetOnExit reset{statement};
    for (;;)
    {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE)
            return sqlite3_changes64(_db);
        if (rc != SQLITE_ROW)
            Fail("SQLite step");
    }
}
} // namespace Montaro::Server
