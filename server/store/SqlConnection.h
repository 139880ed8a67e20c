#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Montaro::Server
{
struct SqlBlob
{
    const std::vector<uint8_t>* Bytes = nullptr;
};

// A bound parameter. Statements are written with $1, $2 ... placeholders; values never become SQL text.
struct SqlValue
{
    enum class Kind
    {
        Null,
        Integer,
        Text,
        Blob,
    };

    SqlValue() = default;
    SqlValue(int64_t v) : Type(Kind::Integer), Integer(v) {}
    SqlValue(std::string v) : Type(Kind::Text), Text(std::move(v)) {}
    SqlValue(const char* v) : Type(Kind::Text), Text(v) {}
    SqlValue(SqlBlob b) : Type(Kind::Blob), Bytes(b.Bytes) {}

    Kind Type = Kind::Null;
    int64_t Integer = 0;
    std::string Text;
    const std::vector<uint8_t>* Bytes = nullptr;
};

// One result row; every cell as its bytes (blobs included), none for SQL NULL.
struct SqlRow
{
    std::vector<std::optional<std::string>> Cells;

    bool IsNull(size_t i) const { return !Cells.at(i).has_value(); }
    int64_t Int(size_t i) const;
    uint64_t UInt(size_t i) const { return static_cast<uint64_t>(Int(i)); }
    const std::string& Text(size_t i) const;
    std::vector<uint8_t> Blob(size_t i) const;
};

// One connection of a back-end. Not thread-safe: a pool hands it to one thread at a time.
// Statements are passed as pointers to static text and prepared once per connection.
class ISqlConnection
{
public:
    virtual ~ISqlConnection() = default;
    // Plain statements without parameters (transaction control, schema changes).
    virtual void Execute(std::string_view sql) = 0;
    virtual std::vector<SqlRow> Query(const char* sql, const std::vector<SqlValue>& params) = 0;
    // Rows changed.
    virtual int64_t Run(const char* sql, const std::vector<SqlValue>& params) = 0;
    // True when the statement failed only because a unique constraint was hit.
    virtual bool LastErrorWasUniqueViolation() const = 0;
    // False once the link to the database is gone; the pool then drops the connection.
    virtual bool IsHealthy() const = 0;
};
} // namespace Montaro::Server
