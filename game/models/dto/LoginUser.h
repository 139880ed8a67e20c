#pragma once

#include "game/models/dto/UserProfile.h"

#include <optional>
#include <string>

namespace Montaro::Models::DTO
{
// The sign-in reply: the session token for the "Authorization" header and the user.
struct LoginUser
{
    std::string token;
    std::optional<UserProfile> User;

    bool operator==(const LoginUser&) const = default;
};

void to_json(OrderedJson& j, const LoginUser& value);
void from_json(const nlohmann::json& j, LoginUser& value);
} // namespace Montaro::Models::DTO
