#pragma once

#include "game/models/application/GameDesignDatabase.h"
#include "runtime/platform/Result.h"

#include <memory>

namespace Montaro::Models::Application
{

// The design database from the tables packed with the game (content/SpreadsheetsData), checked.
Runtime::Result<std::shared_ptr<GameDesignDatabase>> LoadBuiltInDatabase();

} // namespace Montaro::Models::Application
