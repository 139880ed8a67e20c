#pragma once

#include "game/models/application/UserAvatar.h"
#include "runtime/core/Event.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Montaro::Models::DTO
{
struct UserProfile;
}

namespace Montaro::Models::Application
{

class UserProfile
{
public:
    UserProfile() = default;
    // From the server's record: name and decoded avatar; Id stays 0 (callers that keep it copy it).
    explicit UserProfile(const DTO::UserProfile& record);

    uint64_t Id = 0; // 0 for an off-line profile

    const std::string& Username() const { return _username; }
    void SetUsername(const std::string& username)
    {
        if (username == _username)
            return;
        _username = username;
        OnNicknameChanged.Raise(_username);
    }

    std::shared_ptr<UserAvatar> Avatar = std::make_shared<UserAvatar>();

    Runtime::Event<const std::string&> OnNicknameChanged;

private:
    std::string _username;
};

} // namespace Montaro::Models::Application
