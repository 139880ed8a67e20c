/*
 * Tests the Base64 codecs and the JSON layer built on nlohmann::json. The Base64 tests pair known
 * vectors with round trips, then require that text with bad padding, foreign characters or stray
 * bits is refused. Record and Player play the part of message types: the library finds their
 * to_json and from_json functions, and those call the Json member readers, where defaults, nulls
 * and wrong types are decided. Failures come back as a result carrying an error text.
 */
#include "runtime/platform/Json.h"

#include <gtest/gtest.h>

#include <random>

using namespace Runtime;

TEST(Base64, EncodesAndDecodesTheStandardVectors)
{
    const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, encoded] : vectors)
    {
        EXPECT_EQ(Base64::Encode(AsBytes(plain)), encoded);
        auto decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(ToString(decoded.Value()), plain);
    }
    // 256 bytes are 85 groups of three plus one, so each byte value and a padded ending are
    // covered.
    Bytes all(256);
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<uint8_t>(i);
    EXPECT_EQ(Base64::Decode(Base64::Encode(all)).Value(), all);
}

TEST(Base64, StrictDecoderRefusesBadText)
{
    // Padding must be exact in place and amount. In Zh== the h stands for 33, binary 100001, whose
    // low four bits belong to no byte and must be zero; the g in Zg== is 32 and passes. The
    // characters - and _ belong to the URL alphabet.
    for (const char* bad : {"Zg", "Zg=", "Zg=a", "Z===", "====", "Zh==", "Zm9=", "Zm9v\n", "Zm 9v", "-_-_",
                            "Zm=v", "Zg==Zg==", "Zm9v===="})
    {
        auto r = Base64::Decode(bad);
        EXPECT_FALSE(r) << bad;
        EXPECT_FALSE(r.Error().empty());
    }
    // The explicit length keeps the zero byte, at which a C string would end.
    EXPECT_FALSE(Base64::Decode(std::string("Zm\0v", 4)));
}

TEST(Base64, UrlVariantIsUnpaddedAndStrict)
{
    // The bytes FB FF split into 62, 63 and 60, giving -_8 here; the standard alphabet would write
    // +/8= instead.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""}, {"f", "Zg"}, {"fo", "Zm8"}, {"foo", "Zm9v"}, {"\xfb\xff", "-_8"}, {"\xfb\xef\xbe", "----"}};
    for (const auto& [plain, encoded] : vectors)
    {
        EXPECT_EQ(Base64::EncodeUrl(AsBytes(plain)), encoded);
        auto decoded = Base64::DecodeUrl(encoded);
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(ToString(decoded.Value()), plain);
    }
    Bytes all(256);
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<uint8_t>(i);
    EXPECT_EQ(Base64::DecodeUrl(Base64::EncodeUrl(all)).Value(), all);
    // Padding, the standard alphabet, an impossible length and stray bits are refused.
    for (const char* bad : {"Zg==", "Zm8=", "+/8", "Z", "Zm9vY", "Zh", "Zm9", "Zm 9"})
        EXPECT_FALSE(Base64::DecodeUrl(bad)) << bad;
}

namespace
{
// The values are spelled out because the number itself is what gets written to the JSON text.
enum class Status
{
    Waiting = 0,
    Active = 1,
    Expired = 2,
};

struct Player
{
    std::string Name;
};

struct Record
{
    // A default other than 0 shows whether a missing member was left alone or reset.
    int Id = 7;
    Status State = Status::Waiting;
    DateTime Start;
    std::optional<int> Rank;
    std::shared_ptr<Player> Owner;
    Bytes Data;
};

// Must sit in the same namespace as its type, since nlohmann finds it by argument-dependent
// lookup.
void to_json(nlohmann::json& j, const Player& p)
{
    j = {{"Name", p.Name}};
}
void from_json(const nlohmann::json& j, Player& p)
{
    Json::ReadMember(j, "Name", p.Name);
}

void to_json(nlohmann::json& j, const Record& r)
{
    // Data goes through FromBytes to become Base64 text; the other members use the conversions for
    // their types.
    j = {{"Id", r.Id},     {"State", r.State}, {"Start", r.Start},
         {"Rank", r.Rank}, {"Owner", r.Owner}, {"Data", Json::FromBytes(r.Data)}};
}

// A read leaves its member untouched when the name is absent, so the defaults of a fresh Record
// survive.
void from_json(const nlohmann::json& j, Record& r)
{
    Json::ReadMember(j, "Id", r.Id);
    Json::ReadMember(j, "State", r.State);
    Json::ReadMember(j, "Start", r.Start);
    Json::ReadMember(j, "Rank", r.Rank);
    Json::ReadMember(j, "Owner", r.Owner);
    Json::ReadBytesMember(j, "Data", r.Data);
}
} // namespace

TEST(Json, WritesTheWireConventions)
{
    Record r;
    r.State = Status::Expired;
    r.Start = *DateTime::ParseIso8601("2026-03-04T05:06:07Z");
    r.Data = {1, 2, 3, 250};
    // nlohmann::json sorts object keys, hence Data before Id. The last byte, 250, stands alone in
    // its group and becomes +g==.
    EXPECT_EQ(
        Json::Serialize(r),
        R"({"Data":"AQID+g==","Id":7,"Owner":null,"Rank":null,"Start":"2026-03-04T05:06:07Z","State":2})");

    // Fills the two members that were null before, with a non-ASCII name so that UTF-8 text is
    // covered as well.
    r.Rank = 3;
    r.Owner = std::make_shared<Player>(Player{"Zoë"});
    auto back = Json::Deserialize<Record>(Json::Serialize(r));
    ASSERT_TRUE(back) << back.Error();
    EXPECT_EQ(back->State, Status::Expired);
    EXPECT_EQ(back->Start, r.Start);
    EXPECT_EQ(back->Rank, 3);
    ASSERT_TRUE(back->Owner);
    EXPECT_EQ(back->Owner->Name, "Zoë");
    EXPECT_EQ(back->Data, r.Data);
}

TEST(Json, ReadsLeniencyAndRefusesBadValues)
{
    // Unknown members ignored, missing ones keep defaults, null references stay empty.
    auto r = Json::Deserialize<Record>(
        R"({"Extra":[1,2],"State":1,"Owner":null,"Start":"2026-01-01T01:00:00+01:00"})");
    ASSERT_TRUE(r) << r.Error();
    EXPECT_EQ(r->Id, 7);
    EXPECT_EQ(r->State, Status::Active);
    EXPECT_FALSE(r->Owner);
    // 01:00 at an offset of +01:00 is midnight UTC; the offset is applied and not kept.
    EXPECT_EQ(r->Start.ToIso8601(), "2026-01-01T00:00:00Z");

    // Covers wrong types, Base64 without its padding, cut-off text, empty input and text after a
    // complete value.
    for (const char* bad : {R"({"Id":"seven"})", R"({"Start":"yesterday"})", R"({"Start":12})",
                            R"({"Data":"AQI"})", R"({"Data":[1,2]})", R"({"Id":1,)", "", "[1] trailing"})
    {
        auto failed = Json::Deserialize<Record>(bad);
        EXPECT_FALSE(failed) << bad;
        EXPECT_FALSE(failed.Error().empty());
    }
}

TEST(Json, DeepNestingIsRefused)
{
    // Nesting this deep could exhaust the stack of a recursive parser; it must come back as a
    // failed result.
    std::string deep(100000, '[');
    EXPECT_FALSE(Json::Parse(deep));
    // 50 levels pass and 200 fail, so the limit lies between them. The 200 brackets are all
    // closed, which leaves depth as the reason for refusal.
    std::string ok = std::string(50, '[') + std::string(50, ']');
    EXPECT_TRUE(Json::Parse(ok));
    std::string tooDeep = std::string(200, '[') + std::string(200, ']');
    auto r = Json::Parse(tooDeep);
    ASSERT_FALSE(r);
    EXPECT_NE(r.Error().find("deeper"), std::string::npos);
}

TEST(Json, OrderedJsonKeepsMemberOrderWithTheSameConventions)
{
    nlohmann::ordered_json j;
    // Half a second is written with three digits as .500, while whole seconds get no fraction.
    j["Zeta"] = *DateTime::ParseIso8601("2026-05-06T07:08:09.5+00:00");
    j["Alpha"] = std::optional<int>();
    j["Mid"] = std::shared_ptr<int>(std::make_shared<int>(4));
    EXPECT_EQ(j.dump(), R"({"Zeta":"2026-05-06T07:08:09.500Z","Alpha":null,"Mid":4})");
    EXPECT_EQ(j["Zeta"].get<DateTime>().ToIso8601(), "2026-05-06T07:08:09.500Z");
    EXPECT_FALSE(j["Alpha"].get<std::optional<int>>());
}

// Strictness means one text per byte string: whatever decodes must encode back to itself.
TEST(Base64, RandomTextDecodesOnlyWhenCanonical)
{
    // The fixed seed gives the same texts on each run. Padding, URL characters, a space and a
    // newline are in the alphabet so that bad texts come up often.
    std::mt19937 rng(99);
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=-_ \n";
    int accepted = 0;
    for (int i = 0; i < 20000; ++i)
    {
        std::string text(rng() % 13, ' ');
        for (auto& c : text)
            c = alphabet[rng() % alphabet.size()];
        auto r = Base64::Decode(text);
        if (r)
        {
            ++accepted;
            ASSERT_EQ(Base64::Encode(r.Value()), text);
        }
    }
    // Without an accepted text the loop would have compared nothing.
    EXPECT_GT(accepted, 0);
}
