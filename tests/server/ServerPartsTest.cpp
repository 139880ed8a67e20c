/*
 * Checks the server's building blocks directly, with no process, socket or database. Time is
 * passed in where it matters, so expiry and rate limits are tested without waiting. Settings and
 * secrets are read from temporary folders and from argument lists and environment maps given in
 * the test. Many cases come in pairs on either side of a limit, which pins down exactly where
 * input starts to be refused.
 */
#include "runtime/platform/DisplayName.h"
#include "server/auth/JoinSecret.h"
#include "server/auth/JwtSigner.h"
#include "server/auth/RateLimiter.h"
#include "server/config/ServerSettings.h"
#include "server/config/SigningSecret.h"
#include "server/content/TrackCatalog.h"
#include "server/http/AccessLog.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <fstream>
#include <random>
#include <sys/stat.h>

namespace
{
using namespace Montaro::Server;

TEST(JwtSigner, AcceptsItsOwnTokensUntilTheyExpire)
{
    const std::vector<uint8_t> key(32, 'a');
    const JwtSigner signer(key, std::chrono::seconds(60));
    const auto now = std::chrono::system_clock::now();
    const auto token = signer.Issue(42, now);
    EXPECT_EQ(signer.Verify(token, now), 42u);
    EXPECT_EQ(signer.Verify(token, now + std::chrono::seconds(59)), 42u);
    // The lifetime excludes its end: a token issued for 60 s is good at 59 s and refused at 60 s.
    EXPECT_FALSE(signer.Verify(token, now + std::chrono::seconds(60)));
    EXPECT_FALSE(JwtSigner(std::vector<uint8_t>(32, 'b'), std::chrono::seconds(60)).Verify(token, now));
    // Covers empty text, too few and too many parts, empty parts, and a valid token that is one
    // character too long or too short.
    for (const std::string& bad : {std::string(""), std::string("a.b"), std::string("a.b.c.d"), token + "x",
                                   token.substr(0, token.size() - 1), std::string("..")})
        EXPECT_FALSE(signer.Verify(bad, now)) << bad;
}

// Random and mutated input: never a crash (the sanitizers watch), never a token accepted by accident,
// and a cleaned name is always clean.
TEST(OutsideInput, RandomTokensNamesAndTargetsAreHandled)
{
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 rng(20261223);
    const std::vector<uint8_t> key(32, 'z');
    const JwtSigner signer(key, std::chrono::hours(1));
    const auto now = std::chrono::system_clock::now();
    const std::string valid = signer.Issue(7, now);
    for (int i = 0; i < 20000; ++i)
    {
        std::string text(rng() % 64, '\0');
        for (char& c : text)
            c = static_cast<char>(rng() % 256);
        std::string mutated = valid;
        // The new byte can happen to equal the old one, which leaves the token valid. That is why
        // the check below compares with the original and does not simply expect a refusal.
        mutated[rng() % mutated.size()] = static_cast<char>(rng() % 256);
        EXPECT_FALSE(signer.Verify(text, now));
        EXPECT_EQ(signer.Verify(mutated, now).has_value(), mutated == valid);
        // Random bytes are often not valid text, and refusing them is fine; only a name that was
        // accepted has to meet the rules.
        if (const auto name = Runtime::DisplayName::Clean(text, 24))
        {
            EXPECT_FALSE(name->empty());
            for (unsigned char c : *name)
                EXPECT_TRUE(c >= 0x20 && c != 0x7F);
        }
        // The random text goes in both as the value of a masked parameter and as a bare one, so a
        // line break has to be handled in either place.
        const auto line = AccessLog::Line("a", "GET", "/x?token=" + text + "&" + text, 200, 0, 0);
        EXPECT_EQ(line.find('\n'), std::string::npos);
    }
}

// Unwanted characters are dropped and the rest is kept, but malformed UTF-8, a name over the limit
// and a name with nothing left are refused as a whole.
TEST(TextCleaner, KeepsPrintableTextAndRefusesTheRest)
{
    EXPECT_EQ(Runtime::DisplayName::Clean("Bob & Co", 24), "Bob & Co");
    EXPECT_EQ(Runtime::DisplayName::Clean("a\tb\r\nc\x7F", 24), "abc");
    EXPECT_EQ(Runtime::DisplayName::Clean(" \xC2\x85x ", 24), "x"); // U+0085 (C1)
    EXPECT_EQ(Runtime::DisplayName::Clean("\xE2\x80\xAEx", 24), "x");
    // Four bytes pass a limit of 1, so the limit counts characters and not bytes.
    EXPECT_EQ(Runtime::DisplayName::Clean("\xF0\x9F\x8F\x8E", 1), "\xF0\x9F\x8F\x8E");
    EXPECT_FALSE(Runtime::DisplayName::Clean("\xC0\xAF", 24));     // overlong
    EXPECT_FALSE(Runtime::DisplayName::Clean("\xED\xA0\x80", 24)); // surrogate
    // Too long means refused, not shortened to "ab".
    EXPECT_FALSE(Runtime::DisplayName::Clean("abc", 2));
    EXPECT_FALSE(Runtime::DisplayName::Clean("   ", 24));
}

// Parameter names are compared without regard to case and after percent-decoding: %54 is "T", so
// %54oken counts as Token. The name itself is logged as it was sent, and only the value is
// replaced.
TEST(AccessLog, MasksSecretBearingQueryValues)
{
    EXPECT_EQ(AccessLog::MaskTarget("/api/User/auth?LoginType=Device&Token=abc-123"),
              "/api/User/auth?LoginType=Device&Token=***");
    EXPECT_EQ(AccessLog::MaskTarget("/x?secret=K&id=3&%54oken=zz&PWD=q"),
              "/x?secret=***&id=3&%54oken=***&PWD=***");
    EXPECT_EQ(AccessLog::MaskTarget("/x"), "/x");
    // A line break in the target must not start a second log entry that a client could word as it
    // likes.
    const auto line = AccessLog::Line("127.0.0.1", "GET", "/x?a=1\r\nforged", 200, 0.001, 5);
    EXPECT_EQ(line.find('\n'), std::string::npos);
}

TEST(JoinSecret, IsTenUnambiguousCharactersAndNormalizesTyping)
{
    const auto s = JoinSecret::Generate();
    ASSERT_EQ(s.size(), JoinSecret::Length);
    EXPECT_EQ(s.find_first_of("01OIL"), std::string::npos);
    EXPECT_NE(JoinSecret::Generate(), s);
    // Normalize raises letters to upper case and drops the dash or blank between groups. The
    // result is empty if what remains is not ten characters of the alphabet: the third case has
    // nine, and the fourth contains a 0.
    EXPECT_EQ(JoinSecret::Normalize("abcde-fghjk"), "ABCDEFGHJK");
    EXPECT_EQ(JoinSecret::Normalize("ABCDE FGHJK"), "ABCDEFGHJK");
    EXPECT_EQ(JoinSecret::Normalize("ABCDEFGHJ"), "");
    EXPECT_EQ(JoinSecret::Normalize("ABCDEFGHJ0"), "");
    EXPECT_EQ(JoinSecret::Normalize("' OR 1=1 --"), "");
}

// The third failure causes the block, so three attempts get through and a fourth does not.
// Failures are counted per key and no longer block once the full 10 s have passed.
TEST(RateLimiter, BlocksAfterTheLimitUntilTheWindowPasses)
{
    RateLimiter limiter(3, std::chrono::seconds(10));
    const auto t0 = RateLimiter::Clock::now();
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(limiter.IsBlocked("k", t0));
        limiter.RecordFailure("k", t0);
    }
    EXPECT_TRUE(limiter.IsBlocked("k", t0 + std::chrono::seconds(9)));
    EXPECT_FALSE(limiter.IsBlocked("other", t0));
    EXPECT_FALSE(limiter.IsBlocked("k", t0 + std::chrono::seconds(10)));
}

TEST(TrackCatalog, ReadsTheRacesSheet)
{
    // Columns are found by their heading, not their position. Windows line ends and blanks around
    // values are accepted, so " 2 " reads as 2.
    const auto c = TrackCatalog::FromText("ID,Name,MapVariant,Laps\r\n1,A,0,3\r\n7, B , 2 ,1\r\n");
    EXPECT_EQ(c.Size(), 2u);
    EXPECT_EQ(c.VariantOf(7), 2u);
    // An unknown track has no variant at all, which differs from a known track with variant 0.
    EXPECT_FALSE(c.VariantOf(2));
    EXPECT_EQ(TrackCatalog::FromText("ID,TrackVariant\n4,5").VariantOf(4), 5u);
    EXPECT_EQ(TrackCatalog::FromText("ID,Map,MapVariant\n4, Track_A ,0").MapOf(4), "Track_A");
    EXPECT_EQ(c.MapOf(7), "") << "no Map column";
    // A sheet without an ID column, with the same ID twice or with an ID that is not a number is
    // refused as a whole, not loaded in part.
    EXPECT_THROW(TrackCatalog::FromText("Name,Laps\nA,3"), std::runtime_error);
    EXPECT_THROW(TrackCatalog::FromText("ID,MapVariant\n1,0\n1,1"), std::runtime_error);
    EXPECT_THROW(TrackCatalog::FromText("ID,MapVariant\nx,0"), std::runtime_error);
}

TEST(TrackCatalog, TheGameTablesListTracks)
{
    const auto folder = TestSupport::SourceDir() / "content" / "SpreadsheetsData";
    // The sheet is game content and may be absent from a source tree; the test then skips and does
    // not fail.
    if (!std::filesystem::exists(folder / TrackCatalog::RacesSheetId))
        GTEST_SKIP() << "the game's built-in Races sheet is not there yet";
    EXPECT_GT(TrackCatalog::FromFolder(folder).Size(), 0u);
}

// The file sets three values. The environment replaces the database and the command line replaces
// the thread count, 3 by 5, while the address stays as the file gave it. So the command line beats
// the file, and so does the environment.
TEST(ServerSettings, LayersDefaultsFileEnvironmentAndCommandLine)
{
    TestSupport::TempDir dir;
    const auto file = dir.Path() / "server.conf";
    std::ofstream(file) << "# settings\nlisten = 0.0.0.0:9000\ndb = sqlite:/tmp/a.db\nthreads = 3\n";
    const auto s =
        ServerSettings::Load({"--config", file.string(), "--threads", "5"},
                             {{"MONTARO_SERVER_DB", "sqlite:/tmp/b.db"}, {"MONTARO_SERVER_SECRET", "s"}});
    EXPECT_EQ(s.ListenHost, "0.0.0.0");
    EXPECT_EQ(s.ListenPort, 9000);
    EXPECT_EQ(s.Database, "sqlite:/tmp/b.db");
    EXPECT_EQ(s.Threads, 5);
    EXPECT_EQ(s.Secret, "s");
    // A secret is not accepted as a command-line option, although the same value is taken from the
    // environment above. An address without a port, an unknown option and a certificate on its own
    // are errors too.
    EXPECT_THROW(ServerSettings::Load({"--secret", "x"}, {}), SettingsError);
    EXPECT_THROW(ServerSettings::Load({"--listen", "nohost"}, {}), SettingsError);
    EXPECT_THROW(ServerSettings::Load({"--frobnicate", "1"}, {}), SettingsError);
    EXPECT_THROW(ServerSettings::Load({"--tls-cert", "a.pem"}, {}), SettingsError);
    // Opening the file again empties it, so the secret is the only setting left and must be the
    // cause of the error.
    std::ofstream(file) << "secret = inline\n";
    EXPECT_THROW(ServerSettings::Load({"--config", file.string()}, {}), SettingsError);
}

TEST(ServerSettings, WorkersFitTheBackEndUnlessSetAndCourseChecksAreOnByDefault)
{
    // Counts the processors this process may run on, which can be fewer than the machine has, for
    // example in a container.
    cpu_set_t usable;
    CPU_ZERO(&usable);
    ASSERT_EQ(sched_getaffinity(0, sizeof usable, &usable), 0);
    const int cores = CPU_COUNT(&usable);
    EXPECT_EQ(ServerSettings::Load({"--db", "sqlite:a.db"}, {}).Workers(), 16);
    // PostgreSQL gets two workers per usable core but at least four: one core gives 4, eight cores
    // give 16. SQLite gets 16 whatever the machine, and an explicit number wins over both.
    EXPECT_EQ(ServerSettings::Load({"--db", "postgresql://u@h/db"}, {}).Workers(), std::max(4, 2 * cores));
    EXPECT_EQ(ServerSettings::Load({"--db", "postgresql://u@h/db", "--threads", "3"}, {}).Workers(), 3);
    EXPECT_EQ(ServerSettings::Load({}, {{"MONTARO_SERVER_THREADS", "7"}}).Workers(), 7);

    EXPECT_TRUE(ServerSettings::Load({}, {}).CheckCourses);
    EXPECT_FALSE(ServerSettings::Load({"--ghost-checks", "basic"}, {}).CheckCourses);
    EXPECT_THROW(ServerSettings::Load({"--ghost-checks", "some"}, {}), SettingsError);
    // A command's own option may be a bare switch; a setting still needs its value.
    const auto admin =
        ServerSettings::Load({"admin", "runs", "--rejected", "--limit", "5"}, {}, {"rejected", "limit"});
    // The next word is another option, so "rejected" has no value of its own and is stored as
    // "true".
    EXPECT_EQ(admin.Extra.at("rejected"), "true");
    EXPECT_EQ(admin.Extra.at("limit"), "5");
    EXPECT_THROW(ServerSettings::Load({"--threads"}, {}), SettingsError);
}

TEST(SigningSecret, RefusesShortSecretsAndGeneratesAPrivateOne)
{
    TestSupport::TempDir dir;
    ServerSettings s;
    s.Secret = "short";
    EXPECT_THROW(SigningSecret::Load(s, dir.Path()), SettingsError);
    // 32 bytes are enough, and the secret's own bytes become the key, so the size is unchanged.
    s.Secret = std::string(32, 'x');
    EXPECT_EQ(SigningSecret::Load(s, dir.Path()).size(), 32u);

    s.Secret.clear();
    // With no secret set, one is generated and has to be stored; an empty folder path leaves no
    // place for it.
    EXPECT_THROW(SigningSecret::Load(s, {}), SettingsError) << "nowhere to keep a generated one";
    const auto generated = SigningSecret::Load(s, dir.Path());
    EXPECT_GE(generated.size(), 32u);
    // The second call must read the stored secret back. A new one at each start would make tokens
    // issued earlier invalid.
    EXPECT_EQ(SigningSecret::Load(s, dir.Path()), generated) << "kept across starts";
    // The word struct is needed because a function of the same name hides the type.
    struct stat st
    {
    };
    ASSERT_EQ(stat((dir.Path() / SigningSecret::GeneratedFileName).c_str(), &st), 0);
    // The mask removes the file type bits and leaves the permissions: read and write for the
    // owner, nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Secret is still empty here, so the value comes from this file, and the minimum length
    // applies to it as well.
    s.SecretFile = dir.Path() / "given";
    std::ofstream(s.SecretFile) << "tiny\n";
    EXPECT_THROW(SigningSecret::Load(s, dir.Path()), SettingsError);
}
} // namespace
