#include "server/store/SqlConnection.h"

#include "server/store/IStore.h"

#include <charconv>

namespace Montaro::Server
{
int64_t SqlRow::Int(size_t i) const
{
    const auto& cell = Cells.at(i);
    if (!cell)
        return 0;
    int64_t v = 0;
    const auto [ptr, ec] = std::from_chars(cell->data(), cell->data() + cell->size(), v);
    if (ec != std::errc() || ptr != cell->data() + cell->size())
        throw StoreError("the store returned \"" + *cell + "\" where a number was expected");
    return v;
}

const std::string& SqlRow::Text(size_t i) const
{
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
