/*
 * Carries a single unsigned 32-bit count, with the two conversion functions that nlohmann::json
 * finds by argument-dependent lookup.
 */
#pragma once

#include "game/models/dto/DtoJson.h"

#include <cstdint>

namespace Montaro::Models::DTO
{
struct FinishedRaceCount
{
    uint32_t Count = 0;

    bool operator==(const FinishedRaceCount&) const = default;
};

void to_json(OrderedJson& j, const FinishedRaceCount& value);
void from_json(const nlohmann::json& j, FinishedRaceCount& value);
} // namespace Montaro::Models::DTO
