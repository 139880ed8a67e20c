#pragma once

#include "game/models/application/GameDesignDatabase.h"

#include <nlohmann/json.hpp>

namespace Tools
{

// The whole database as JSON: maps in their order (objects keyed by ID), models with their
// members by name, enumerations as numbers.
nlohmann::ordered_json DatabaseToJson(const Montaro::Models::Application::GameDesignDatabase& db);

} // namespace Tools
