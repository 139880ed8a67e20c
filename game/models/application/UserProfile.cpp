/*
 * Builds a profile from a server record: the name is copied, and the decoded avatar code becomes a
 * new badge replacing the default one.
 */
#include "game/models/application/UserProfile.h"

#include "game/ghosts/format/AvatarHelper.h"
#include "game/models/dto/UserProfile.h"

namespace Montaro::Models::Application
{

UserProfile::UserProfile(const DTO::UserProfile& record) : _username(record.Username)
{
    AvatarCodeValues v = AvatarHelper::Decode(record.Avatar);
    Avatar =
        std::make_shared<UserAvatar>(v.Number, v.BackgroundID, v.FontID, v.FontColorID, v.OutlineColorID);
}

} // namespace Montaro::Models::Application
