#pragma once

#include <cstdint>
#include <memory>

namespace Montaro::Models::Application
{
class UserAvatar;
}

// The five avatar values as the 64-bit code the server stores: one byte each from the top,
// Number, BackgroundID, FontID, FontColorID, OutlineColorID; the low 24 bits are zero.
struct AvatarCodeValues
{
    int Number = 1;
    int BackgroundID = 1;
    int FontID = 1;
    int FontColorID = 1;
    int OutlineColorID = 1;

    bool operator==(const AvatarCodeValues&) const = default;
};

class AvatarHelper
{
public:
    static constexpr uint64_t DefaultAvatarCode = 0x0101010101000000ull;

    // Each value is truncated to its low 8 bits.
    static uint64_t Encode(const AvatarCodeValues& values);
    static AvatarCodeValues Decode(uint64_t code);

    // The forms on the player's avatar model live with the game (game/ghosts/AvatarHelperModels.cpp),
    // so the server can share this codec without the game's models.
    using UserAvatar = Montaro::Models::Application::UserAvatar;
    // No avatar encodes the default avatar.
    static uint64_t EncodeAvatar(const UserAvatar* avatar);
    static std::shared_ptr<UserAvatar> DecodeAvatar(uint64_t code);
    // Goes through the avatar's setters so its change events fire.
    static void DecodeAvatar(UserAvatar& to, uint64_t code);
    static std::shared_ptr<UserAvatar> GetDefaultAvatar();
    static void Copy(const UserAvatar& from, UserAvatar& to);
};
