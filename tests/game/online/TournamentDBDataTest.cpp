/*
 * Tests the local tournament store, which keeps a public and a private list as one JSON text under
 * a single preferences key. A test loads the store from Prefs, changes it, then opens the same
 * file again through Reopen to see what was really written, as opposed to what is held in memory.
 * Change notifications are counted through a subscription, and the captured log shows the warnings
 * and errors. Text that cannot be read is moved to another key, and the store starts again with
 * empty lists.
 */
#include "game/online/TournamentDBData.h"
#include "game/models/application/Tournament.h"
#include "game/models/application/UserProfile.h"
#include "runtime/core/Log.h"
#include "runtime/platform/PlayerPrefs.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

using namespace Montaro::Models::Application;
using Kind = TournamentDBData::TournamentKind;

namespace
{
// Builds a tournament with just an id and a name; the other members keep their defaults.
std::shared_ptr<Tournament> Make(uint32_t id, std::string name = "T")
{
    auto t = std::make_shared<Tournament>();
    t->Id = id;
    t->Name = std::move(name);
    return t;
}

class TournamentDBDataTest : public ::testing::Test
{
protected:
    // Declaration order matters from here on: File is built from Dir, and Prefs from File.
    TestSupport::TempDir Dir;
    std::filesystem::path File = Dir.Path() / "prefs.json";
    std::unique_ptr<Runtime::PlayerPrefs> Prefs = std::make_unique<Runtime::PlayerPrefs>(File);
    // Holds the reopened stores until the test ends, so references handed out by Reopen stay
    // valid. Each store is a separate heap object, so growth of the vector does not move it.
    std::vector<std::unique_ptr<Runtime::PlayerPrefs>> Later;
    Runtime::ScopedLogCapture Log;

    // What a later start of the game reads from the same file (the first store stays alive).
    Runtime::PlayerPrefs& Reopen()
    {
        Later.push_back(std::make_unique<Runtime::PlayerPrefs>(File));
        return *Later.back();
    }
};
} // namespace

TEST_F(TournamentDBDataTest, FirstStartWritesTwoEmptyLists)
{
    auto db = TournamentDBData::Load(*Prefs);
    EXPECT_TRUE(db->GetPublic().empty());
    EXPECT_TRUE(db->GetPrivate().empty());
    EXPECT_EQ(Reopen().GetString(TournamentDBData::DB_KEY), R"({"PublicEntries":[],"PrivateEntries":[]})");
}

TEST_F(TournamentDBDataTest, StoredFormHasEveryMemberInOrder)
{
    auto db = TournamentDBData::Load(*Prefs);
    auto t = Make(7, "Cup");
    t->From = *Runtime::DateTime::ParseIso8601("2026-03-01T12:00:00Z");
    // Half a second is written back with three digits, as .500Z, while whole seconds have no
    // fraction at all.
    t->To = *Runtime::DateTime::ParseIso8601("2026-03-08T12:00:00.5Z");
    t->RaceCount = 5;
    // The owner's Id is not set, which is why the stored text below has 0 for it.
    t->Owner = std::make_shared<UserProfile>();
    t->Owner->SetUsername("Ann");
    t->Owner->Avatar = std::make_shared<UserAvatar>(7, 2, 3, 4, 5);
    t->TrackId = 3;
    t->Pwd = "pw";
    t->DeepLink = "link";
    t->IsPublic = false;
    t->LapCount = 2;
    ASSERT_TRUE(db->AddTournament(t, Kind::Private, true));
    // Compares the exact text, so renaming, reordering or dropping a member fails here even if
    // loading would still work.
    EXPECT_EQ(Reopen().GetString(TournamentDBData::DB_KEY),
              R"({"PublicEntries":[],"PrivateEntries":[{"Id":7,"Name":"Cup","From":"2026-03-01T12:00:00Z",)"
              R"("To":"2026-03-08T12:00:00.500Z","RaceCount":5,"Owner":{"Id":0,"Username":"Ann","Avatar":)"
              R"({"Number":7,"BackgroundID":2,"FontID":3,"FontColorID":4,"OutlineColorID":5}},"TrackId":3,)"
              R"("Pwd":"pw","DeepLink":"link","IsPublic":false,"LapCount":2}]})");

    auto again = TournamentDBData::Load(Reopen());
    ASSERT_EQ(again->GetPrivate().size(), 1u);
    // The reference points into the list held by again, which must outlive it.
    const Tournament& read = *again->GetPrivate()[0];
    EXPECT_EQ(read.Name, "Cup");
    EXPECT_EQ(read.To, t->To);
    EXPECT_EQ(read.Owner->Username(), "Ann");
    EXPECT_EQ(read.Owner->Avatar->OutlineColorID(), 5);
    EXPECT_EQ(read.Pwd, "pw");
    EXPECT_EQ(read.LapCount, 2u);
}

TEST_F(TournamentDBDataTest, DuplicateAddsAreRefusedPerListWithOneWarning)
{
    auto db = TournamentDBData::Load(*Prefs);
    int changes = 0;
    // The handle must stay in a named variable: the subscription ends when it is destroyed, and
    // the counter would then stay at 0.
    auto subscription = db->OnDBChange.SubscribeScoped([&] { ++changes; });
    EXPECT_TRUE(db->AddTournament(Make(5), Kind::Private, true));
    // Duplicates are found by id, not by object or name.
    EXPECT_FALSE(db->AddTournament(Make(5, "other object, same id"), Kind::Private, true));
    EXPECT_EQ(Log.Count("Tournament already presented in local DB, create UI warning for this!!!"), 1u);
    EXPECT_TRUE(Log.Contains(Runtime::LogLevel::Warning, "Tournament already presented"));
    EXPECT_TRUE(db->AddTournament(Make(5), Kind::Public, false)); // the other list is checked on its own
    // A kind outside the enum is refused and leaves both lists as they were.
    EXPECT_FALSE(db->AddTournament(Make(6), static_cast<Kind>(7), true));
    EXPECT_EQ(db->GetPrivate().size(), 1u);
    EXPECT_EQ(db->GetPublic().size(), 1u);
    // The two accepted adds count, the two refused ones do not.
    EXPECT_EQ(changes, 2); // also without saving

    std::shared_ptr<Tournament> found;
    ASSERT_TRUE(db->TryGetById(5, found));
    // Id 5 is in both lists; the public entry is the one returned.
    EXPECT_EQ(found, db->GetPublic()[0]);
    EXPECT_FALSE(db->TryGetById(6, found));
    // A failed lookup also resets the output, which still held the entry for id 5.
    EXPECT_FALSE(found);
}

TEST_F(TournamentDBDataTest, RemoveWithoutSaveIsLostAtTheNextStart)
{
    auto db = TournamentDBData::Load(*Prefs);
    auto keep = Make(1);
    auto drop = Make(2);
    db->AddTournament(keep, Kind::Private, true);
    db->AddTournament(drop, Kind::Private, true);
    int changes = 0;
    auto subscription = db->OnDBChange.SubscribeScoped([&] { ++changes; });

    // Changes the list in memory but neither writes the file nor raises the event, so a reload
    // still sees both entries.
    db->Remove(drop, false);
    EXPECT_EQ(db->GetPrivate().size(), 1u);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(TournamentDBData::Load(Reopen())->GetPrivate().size(), 2u);

    db->Remove(Make(1), true); // another object with the same id is not "that entry"
    EXPECT_EQ(db->GetPrivate().size(), 1u);
    db->Remove(keep, true);
    EXPECT_TRUE(db->GetPrivate().empty());
    // Both saving calls count, including the one that matched no entry.
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(TournamentDBData::Load(Reopen())->GetPrivate().empty());

    db->AddTournament(Make(3), Kind::Public, false);
    db->Clear();
    EXPECT_EQ(Reopen().GetString(TournamentDBData::DB_KEY), R"({"PublicEntries":[],"PrivateEntries":[]})");
    // One more for the unsaved add and one for Clear.
    EXPECT_EQ(changes, 4);
}

TEST_F(TournamentDBDataTest, UnreadableStoredTextIsKeptAsideAndTheStoreStartsEmpty)
{
    // In turn: text that is not JSON, an object in place of a list, an entry whose Id is text, and
    // an array at the top level.
    const char* damaged[] = {"{not json", R"({"PublicEntries":{},"PrivateEntries":[]})",
                             R"({"PublicEntries":[],"PrivateEntries":[{"Id":"x","Pwd":"s3cr3t"}]})", "[]"};
    for (const char* text : damaged)
    {
        // Removes the keys left by the previous round, including the copy of its damaged text.
        Prefs->DeleteAll();
        Prefs->SetString(TournamentDBData::DB_KEY, text);
        ASSERT_TRUE(Prefs->Save());
        // Without this, messages from the previous round could satisfy the checks below.
        Log.Sink().Clear();
        auto db = TournamentDBData::Load(*Prefs);
        EXPECT_TRUE(db->GetPublic().empty()) << text;
        EXPECT_TRUE(db->GetPrivate().empty()) << text;
        EXPECT_TRUE(Log.Contains(Runtime::LogLevel::Error, "Stored tournaments cannot be read")) << text;
        // The error message must not quote the stored text, because that can hold tournament
        // passwords.
        EXPECT_FALSE(Log.Contains("s3cr3t"));
        // The damaged text survives under its own key; the store itself is a fresh, valid one.
        auto& reopened = Reopen();
        EXPECT_EQ(reopened.GetString(TournamentDBData::DB_KEY),
                  R"({"PublicEntries":[],"PrivateEntries":[]})");
        // The key of the copy is not fixed, so the test reads it from the log message that names
        // it in quotes.
        bool kept = false;
        for (const auto& line : Log.Sink().Lines())
        {
            const auto start = line.Text.find("kept as \"");
            if (start == std::string::npos)
                continue;
            // The marker is 9 characters long. With start at 20 and the closing quote at 40, the
            // key begins at 29 and has 40 - 20 - 9 = 11 characters.
            const auto key = line.Text.substr(start + 9, line.Text.find('"', start + 9) - start - 9);
            kept = reopened.GetString(key) == text;
        }
        EXPECT_TRUE(kept) << text;
    }
}
