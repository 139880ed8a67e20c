// The avatar code on the player's avatar model; the value forms live with the shared codec.
#include "game/ghosts/format/AvatarHelper.h"
#include "game/models/application/UserAvatar.h"

using Montaro::Models::Application::UserAvatar;

namespace
{
// The values are matched by position, so their order here must follow the fields of
// AvatarCodeValues.
AvatarCodeValues ValuesOf(const UserAvatar& avatar)
{
    return {avatar.Number(), avatar.BackgroundID(), avatar.FontID(), avatar.FontColorID(),
            avatar.OutlineColorID()};
}

// Writes into the existing avatar through its setters, so whoever holds that object sees the new
// look.
void Apply(UserAvatar& to, const AvatarCodeValues& values)
{
    to.SetNumber(values.Number);
    to.SetBackgroundID(values.BackgroundID);
    to.SetFontID(values.FontID);
    to.SetFontColorID(values.FontColorID);
    to.SetOutlineColorID(values.OutlineColorID);
}
} // namespace

uint64_t AvatarHelper::EncodeAvatar(const UserAvatar* avatar)
{
    // A null avatar gets the code of default-constructed values rather than an error.
    return avatar != nullptr ? Encode(ValuesOf(*avatar)) : Encode(AvatarCodeValues{});
}

std::shared_ptr<UserAvatar> AvatarHelper::DecodeAvatar(uint64_t code)
{
    const AvatarCodeValues v = Decode(code);
    return std::make_shared<UserAvatar>(v.Number, v.BackgroundID, v.FontID, v.FontColorID, v.OutlineColorID);
}

void AvatarHelper::DecodeAvatar(UserAvatar& to, uint64_t code)
{
    Apply(to, Decode(code));
}

// Decodes a new object on each call, so a caller may change its copy without affecting others.
std::shared_ptr<UserAvatar> AvatarHelper::GetDefaultAvatar()
{
    return DecodeAvatar(DefaultAvatarCode);
}

void AvatarHelper::Copy(const UserAvatar& from, UserAvatar& to)
{
    // ValuesOf takes all five values before Apply writes the first, so from and to may be the same
    // avatar.
    Apply(to, ValuesOf(from));
}
