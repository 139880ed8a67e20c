/*
 * Contract for showing a player's nickname and avatar, with a separate call for the case of no
 * avatar.
 */
#pragma once

#include <memory>
#include <string>

namespace Montaro::Models::Application
{
class UserAvatar;
}

class IUserProfileView
{
public:
    virtual ~IUserProfileView() = default;
    virtual void SetNickname(const std::string& nickname) = 0;
    virtual void SetAvatar(std::shared_ptr<Montaro::Models::Application::UserAvatar> avatar) = 0;
    virtual void UnsetAvatar() = 0;
    virtual void Show() = 0;
};
