/*
 * Pins the JSON form of the server records in both directions. Writing is compared as exact text,
 * so member order, letter case and number format all count. Reading is checked by round trips and
 * by hand-written input that is incomplete, null, of the wrong type or out of range. The helpers
 * At and Racer supply shared dates and a profile with extreme values.
 */
#include "game/models/dto/FinishedRaceCount.h"
#include "game/models/dto/LeaderboardEntry.h"
#include "game/models/dto/LoginUser.h"
#include "game/models/dto/RecordedTrack.h"
#include "game/models/dto/RecordedTrackToUpload.h"
#include "game/models/dto/Tournament.h"
#include "game/models/dto/TournamentCreate.h"
#include "game/models/dto/UserProfile.h"

#include <gtest/gtest.h>

using namespace Montaro::Models::DTO;

namespace
{
// The parse result is dereferenced unchecked, so pass only valid ISO 8601 text.
Runtime::DateTime At(const char* iso)
{
    return *Runtime::DateTime::ParseIso8601(iso);
}

// The Id is the largest 64-bit unsigned value, which a double cannot hold exactly, so any detour
// through floating point would show. The ampersand checks that the name is written unescaped.
UserProfile Racer()
{
    return UserProfile{18446744073709551615ull, "A & B", At("2026-01-02T03:04:05Z"), 0x0702030405000000ull};
}
} // namespace

TEST(DtoJson, WritesMembersInDeclaredOrderWithExactNames)
{
    EXPECT_EQ(Json::Serialize(Racer()), R"({"Id":18446744073709551615,"Username":"A & B",)"
                                        R"("created":"2026-01-02T03:04:05Z","Avatar":504969424017555456})");
    // An empty optional is written as null rather than left out.
    EXPECT_EQ(Json::Serialize(LoginUser{"tok", std::nullopt}), R"({"token":"tok","User":null})");
    // Bytes are written as base64: 1, 2, 3 become "AQID" and the lone 250 becomes "+g==", which
    // also fixes the alphabet that uses "+" and the padding.
    EXPECT_EQ(
        Json::Serialize(RecordedTrackToUpload{7, 3, 2, 1, 65432, {1, 2, 3, 250}}),
        R"({"UserId":7,"TrackId":3,"TrackVariantId":2,"TournamentId":1,"RaceTime":65432,"GhostData":"AQID+g=="})");
    // Milliseconds appear only when they are not zero: the first date ends in "00Z", the second in
    // "00.250Z".
    EXPECT_EQ(Json::Serialize(TournamentCreate{"Cup", At("2026-03-01T12:00:00Z"),
                                               At("2026-03-08T12:00:00.250Z"), 5, 3, 2}),
              R"({"Name":"Cup","From":"2026-03-01T12:00:00Z","To":"2026-03-08T12:00:00.250Z",)"
              R"("RaceCount":5,"TrackId":3,"LapCount":2})");
    EXPECT_EQ(Json::Serialize(FinishedRaceCount{4}), R"({"Count":4})");
    EXPECT_EQ(Json::Serialize(LeaderboardEntry{std::nullopt, -5}), R"({"User":null,"RaceTime":-5})");
    Tournament t{
        9,      "T", At("2026-01-01T00:00:00Z"), At("2026-02-01T00:00:00Z"), 0, std::nullopt, 4, "pw", true,
        "link", 3};
    EXPECT_EQ(Json::Serialize(t),
              R"({"Id":9,"Name":"T","From":"2026-01-01T00:00:00Z","To":"2026-02-01T00:00:00Z",)"
              R"("RaceCount":0,"Owner":null,"TrackId":4,"Pwd":"pw","IsPublic":true,)"
              R"("DeepLink":"link","LapCount":3})");
}

TEST(DtoJson, EveryRecordReadsBackWhatItWrites)
{
    const Tournament t{
        9,      "T", At("2026-01-01T00:00:00Z"), At("2026-02-01T00:00:00Z"), 2, Racer(), 4, "pw", false,
        "link", 3};
    EXPECT_EQ(Json::Deserialize<Tournament>(Json::Serialize(t)).Value(), t);
    // Includes 0 and 255, the two ends of the byte range.
    const RecordedTrack r{Racer(), 65432, {0, 255, 7}};
    EXPECT_EQ(Json::Deserialize<RecordedTrack>(Json::Serialize(r)).Value(), r);
    const LoginUser l{"tok", Racer()};
    EXPECT_EQ(Json::Deserialize<LoginUser>(Json::Serialize(l)).Value(), l);
    const RecordedTrackToUpload u{7, 3, 2, 1, 65432, {9}};
    EXPECT_EQ(Json::Deserialize<RecordedTrackToUpload>(Json::Serialize(u)).Value(), u);
    const TournamentCreate c{"Cup", At("2026-03-01T12:00:00Z"), At("2026-03-08T12:00:00Z"), 5, 3, 2};
    EXPECT_EQ(Json::Deserialize<TournamentCreate>(Json::Serialize(c)).Value(), c);
}

TEST(DtoJson, IgnoresUnknownMembersAndKeepsDefaultsForMissingOrNullOnes)
{
    // Unknown members are skipped at the top level, nested contents included, and inside User. The
    // absent Id and RaceTime stay 0, and a null GhostData reads as empty.
    auto read = Json::Deserialize<RecordedTrack>(
        R"({"Extra":{"deep":[1,2]},"User":{"Username":"x","Surprise":1},"GhostData":null})");
    ASSERT_TRUE(read) << read.Error();
    ASSERT_TRUE(read.Value().User.has_value());
    EXPECT_EQ(read.Value().User->Username, "x");
    EXPECT_EQ(read.Value().User->Id, 0u);
    EXPECT_EQ(read.Value().RaceTime, 0);
    EXPECT_TRUE(read.Value().GhostData.empty());

    // An absent User and a null User are both accepted, and the null one leaves the optional
    // empty.
    auto list =
        Json::Deserialize<std::vector<LeaderboardEntry>>(R"([{"RaceTime":1},{"User":null,"RaceTime":2}])");
    ASSERT_TRUE(list);
    ASSERT_EQ(list.Value().size(), 2u);
    EXPECT_EQ(list.Value()[1].RaceTime, 2);
    EXPECT_FALSE(list.Value()[1].User.has_value());
}

// Count must be a whole number from 0 to 4294967295, so 4294967296 is one too many. Strings,
// fractions and booleans are not converted, and the top level must be an object.
TEST(DtoJson, RefusesMembersOfTheWrongTypeOrRange)
{
    const char* bad[] = {
        R"({"Count":-1})",
        R"({"Count":4294967296})",
        R"({"Count":"4"})",
        R"({"Count":1.5})",
        R"({"Count":true})",
        R"([1])",
        "null",
    };
    for (const char* text : bad)
        EXPECT_FALSE(Json::Deserialize<FinishedRaceCount>(text)) << text;
    // A number written with a fraction part is still accepted when its value is whole.
    EXPECT_EQ(Json::Deserialize<FinishedRaceCount>(R"({"Count":7.0})").Value().Count, 7u);
    EXPECT_FALSE(Json::Deserialize<RecordedTrack>(R"({"GhostData":"not base64!"})"));
    EXPECT_FALSE(Json::Deserialize<Tournament>(R"({"From":"yesterday"})"));
    EXPECT_FALSE(Json::Deserialize<Tournament>(R"({"IsPublic":1})"));
    EXPECT_FALSE(Json::Deserialize<UserProfile>(R"({"Id":-3})"));
    // One more than the largest 64-bit unsigned value, which has to be refused rather than wrapped
    // to 0.
    EXPECT_FALSE(Json::Deserialize<UserProfile>(R"({"Id":18446744073709551616})"));
}

TEST(DtoJson, ReadsDatesWithZonesAsUtcInstants)
{
    // 14:00 at +02:00 is 12:00 UTC, and a time without a zone is read as UTC, so both members give
    // the same instant.
    auto t =
        Json::Deserialize<Tournament>(R"({"From":"2026-03-01T14:00:00+02:00","To":"2026-03-01T12:00:00"})");
    ASSERT_TRUE(t) << t.Error();
    EXPECT_EQ(t.Value().From, At("2026-03-01T12:00:00Z"));
    EXPECT_EQ(t.Value().To, At("2026-03-01T12:00:00Z"));
}
