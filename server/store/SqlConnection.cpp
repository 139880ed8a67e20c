/*
 * Converts result cells to typed values: SQL NULL reads as 0, empty text or an empty blob, text
 * that is no number throws StoreError, and a column index out of range throws from at().
 */
#include "server/store/SqlConnection.h"

#include "runtime/platform/ParseWhole.h"
#include "server/store/IStore.h"

namespace Montaro::Server
{
int64_t SqlRow::Int(size_t i) const
{
    const auto& cell = Cells.at(i);
    if (!cell)
        return 0;
    const std::optional<int64_t> v = Runtime::ParseWhole<int64_t>(*cell);
    if (!v)
        throw StoreError("the store returned \"" + *cell + "\" where a number was expected");
    return *v;
}

const std::string& SqlRow::Text(size_t i) const
{
    // Static, so the returned reference outlives the call.
    static const std::string empty;
    const auto& cell = Cells.at(i);
    return cell ? *cell : empty;
}

std::vector<uint8_t> SqlRow::Blob(size_t i) const
{
    const auto& cell = Cells.at(i);
    if (!cell)
        return {};
    return std::vector<uint8_t>(cell->begin(), cell->end());
}
} // namespace Montaro::Server
