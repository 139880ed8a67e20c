/*
 * Packs five avatar values into one 64-bit code and back; Encode and Decode must keep the same
 * shifts.
 */
#include "game/ghosts/format/AvatarHelper.h"

namespace
{
uint64_t Byte(int value, int shift)
{
    // Narrowing first stops a negative value from spilling into its neighbours: -1 becomes 0xFF.
    return static_cast<uint64_t>(static_cast<uint8_t>(value)) << shift;
}

int ByteAt(uint64_t code, int shift)
{
    return static_cast<int>((code >> shift) & 0xFF);
}
} // namespace

uint64_t AvatarHelper::Encode(const AvatarCodeValues& values)
{
    return Byte(values.Number, 56) | Byte(values.BackgroundID, 48) | Byte(values.FontID, 40) |
           Byte(values.FontColorID, 32) | Byte(values.OutlineColorID, 24);
}

AvatarCodeValues AvatarHelper::Decode(uint64_t code)
{
    return AvatarCodeValues{ByteAt(code, 56), ByteAt(code, 48), ByteAt(code, 40), ByteAt(code, 32),
                            ByteAt(code, 24)};
}
