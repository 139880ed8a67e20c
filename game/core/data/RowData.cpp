/*
 * Looks up cells by column name, treating a row with no map at all like one that lacks the column.
 */
#include "game/core/data/RowData.h"

#include "runtime/core/Log.h"

namespace Hollowpine::Core::Data
{

std::optional<std::string> RowData::operator[](std::string_view column) const
{
    // This check also guards the dereference of Columns, which is undefined when the optional is
    // empty.
    if (HasColumn(column))
        return Columns->find(column)->second;
    Runtime::Log::Error("Row data neobsahuji Column s nazvem " + std::string(column));
    return std::nullopt;
}

bool RowData::HasColumn(std::string_view column) const
{
    return Columns && Columns->find(column) != Columns->end();
}

} // namespace Hollowpine::Core::Data
