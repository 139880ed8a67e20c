#pragma once

#include "runtime/platform/DateTime.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Montaro::Models::Application
{
class Tournament;
}

// How the tournament window lays out its two lists, two entries a row: the public entries with an
// empty slot at position 1 (where the create button goes), a spacer row, then the private entries.
namespace TournamentListLayout
{
enum class RowKind
{
    Public,
    Spacer,
    Private,
};

struct Row
{
    RowKind Kind = RowKind::Public;
    // Indices into the public or private list; -1 for an empty or missing slot.
    int First = -1;
    int Second = -1;
    bool CreateButton = false;
};

std::vector<Row> Rows(size_t publicCount, size_t privateCount);

// Waiting first, then active, then expired; equal statuses keep their order.
void OrderByStatus(std::vector<std::shared_ptr<Montaro::Models::Application::Tournament>>& tournaments,
                   Runtime::DateTime nowUtc);
} // namespace TournamentListLayout
