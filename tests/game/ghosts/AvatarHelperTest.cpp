/*
 * Checks how five avatar values pack into the top five bytes of a 64-bit code and unpack again,
 * with the low three bytes written as zero and ignored on reading.
 */
#include "game/ghosts/format/AvatarHelper.h"

#include <gtest/gtest.h>

// The first value lands in bits 56 to 63; 256 + 7 is stored as 07, -1 as FF.
TEST(AvatarHelper, PacksFiveBytesFromTheTop)
{
    EXPECT_EQ(AvatarHelper::Encode({7, 2, 3, 4, 5}), 0x0702030405000000ull);
    EXPECT_EQ(AvatarHelper::Encode(AvatarCodeValues{}), AvatarHelper::DefaultAvatarCode);
    EXPECT_EQ(AvatarHelper::DefaultAvatarCode, 0x0101010101000000ull);
    // Each value keeps only its low 8 bits.
    EXPECT_EQ(AvatarHelper::Encode({256 + 7, -1, 0, 0, 511}), 0x07FF0000FF000000ull);
}

TEST(AvatarHelper, DecodesTheFiveBytesAndIgnoresTheLowBits)
{
    EXPECT_EQ(AvatarHelper::Decode(0x0702030405000000ull), (AvatarCodeValues{7, 2, 3, 4, 5}));
    EXPECT_EQ(AvatarHelper::Decode(0xFFFEFDFCFBFFFFFFull), (AvatarCodeValues{255, 254, 253, 252, 251}));
    EXPECT_EQ(AvatarHelper::Decode(AvatarHelper::Encode({9, 8, 7, 6, 5})), (AvatarCodeValues{9, 8, 7, 6, 5}));
}
