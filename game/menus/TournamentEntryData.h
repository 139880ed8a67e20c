#pragma once

#include "game/models/application/Race.h"

#include <cstdint>
#include <memory>

namespace Montaro::Models::Application
{
class Tournament;
}

enum class TournamentType : int32_t
{
    Public = 0,
    Private = 1,
};

// One tournament of the tournament window's lists, with its track's race record.
struct TournamentEntryData
{
    std::shared_ptr<Montaro::Models::Application::Tournament> Tournament;
    Montaro::Models::Application::Race Race;
    bool LeaveEnabled = false; // private entries may be left
};
