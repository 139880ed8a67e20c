#pragma once

#include "game/models/dto/DtoJson.h"

#include <cstdint>
#include <string>

namespace Montaro::Models::DTO
{
// A user as the server sends it.
struct UserProfile
{
    uint64_t Id = 0;
    std::string Username;
    Runtime::DateTime created; // read, not used
    uint64_t Avatar = 0;       // avatar code (AvatarHelper)

    bool operator==(const UserProfile&) const = default;
};

void to_json(OrderedJson& j, const UserProfile& value);
void from_json(const nlohmann::json& j, UserProfile& value);
} // namespace Montaro::Models::DTO
