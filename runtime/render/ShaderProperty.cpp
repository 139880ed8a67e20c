/*
 * Gives each new name the next position in a growing list as its id, so Name is a bounds-checked
 * index and ToID a hash lookup.
 */
#include "runtime/render/ShaderProperty.h"

#include <deque>
#include <unordered_map>

namespace Runtime
{

namespace
{
struct Table
{
    // A deque keeps the strings where they are, so the map's views stay valid.
    std::deque<std::string> names;
    // Keys point into names, so a stored string must not be changed or removed.
    std::unordered_map<std::string_view, int> ids;
};

Table& GetTable()
{
    static Table table;
    return table;
}
} // namespace

int ShaderProperty::ToID(std::string_view name)
{
    Table& table = GetTable();
    if (auto it = table.ids.find(name); it != table.ids.end())
        return it->second;
    const int id = static_cast<int>(table.names.size());
    table.names.emplace_back(name);
    // Keyed by the stored copy, because the caller's text may vanish after the call.
    table.ids.emplace(table.names.back(), id);
    return id;
}

const std::string& ShaderProperty::Name(int id)
{
    static const std::string none;
    const Table& table = GetTable();
    return id >= 0 && static_cast<size_t>(id) < table.names.size() ? table.names[static_cast<size_t>(id)]
                                                                   : none;
}

} // namespace Runtime
