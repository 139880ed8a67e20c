#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Hollowpine::Core::Data
{

// One line of GetTable: the non-empty, trimmed cells by column name.
class RowData
{
public:
    // None when the line had no non-empty cell.
    std::optional<std::map<std::string, std::string, std::less<>>> Columns;

    // The cell, or none (logged at error level) when the line has no such column.
    std::optional<std::string> operator[](std::string_view column) const;
    bool HasColumn(std::string_view column) const;
    bool IsEmpty() const { return !Columns || Columns->empty(); }
};

} // namespace Hollowpine::Core::Data
