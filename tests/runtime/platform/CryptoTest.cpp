/*
 * Checks the hash functions against published vectors and the comparison against near misses.
 */
#include "runtime/platform/Crypto.h"

#include <gtest/gtest.h>

using namespace Runtime;

TEST(Crypto, KnownDigestsAndMacs)
{
    EXPECT_EQ(Crypto::ToHex(Crypto::Sha256(AsBytes(""))),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Crypto::ToHex(Crypto::Sha256(AsBytes("abc"))),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // RFC 4231, test cases 1 and 2.
    Bytes key1(20, 0x0b);
    EXPECT_EQ(Crypto::ToHex(Crypto::HmacSha256(key1, AsBytes("Hi There"))),
              "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    EXPECT_EQ(Crypto::ToHex(Crypto::HmacSha256(AsBytes("Jefe"), AsBytes("what do ya want for nothing?"))),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // An empty key and message are valid input and still give a full 32-byte code.
    EXPECT_EQ(Crypto::HmacSha256({}, {}).size(), 32u);
}

TEST(Crypto, ConstantTimeEquals)
{
    auto a = Crypto::Sha256(AsBytes("a"));
    auto b = a;
    EXPECT_TRUE(Crypto::ConstantTimeEquals(a, b));
    // One bit in the last byte differs, so a comparison that skipped the end would fail here.
    b[31] ^= 1;
    EXPECT_FALSE(Crypto::ConstantTimeEquals(a, b));
    // A matching prefix of 31 bytes is not equal to all 32.
    EXPECT_FALSE(Crypto::ConstantTimeEquals(ByteSpan(a.data(), 31), a));
    EXPECT_TRUE(Crypto::ConstantTimeEquals({}, {}));
}
