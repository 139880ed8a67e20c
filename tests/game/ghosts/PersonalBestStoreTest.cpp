/*
 * Checks how the fastest run for a key is kept on disk, using a temporary folder for each test.
 * Offer writes a run only if it beats the stored one, Load reads it back, and a file that can't be
 * read is moved aside so that the next run can take its place. The last test goes through the
 * race-side wrapper, which loads the record before the race, reports a pending save from the
 * finish on, and writes the better run. Runs are compared by race time alone, after those without
 * a positive time or without frames are turned down.
 */
#include "game/ghosts/PersonalBestStore.h"
#include "game/ghosts/PersonalBestGhost.h"
#include "runtime/core/Log.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
// Builds a run with frames 0.25 s and 1 m apart. Passing 0 frames gives a run that can't be raced
// against.
GhostRecordFileData Finished(float raceTime, int frames = 8)
{
    GhostRecordFileData data;
    data.RacerName = "Me";
    data.RaceTime = raceTime;
    for (int i = 0; i < frames; ++i)
        data.Frames.push_back({0.25f * static_cast<float>(i), {static_cast<float>(i), 0.0f, 1.0f}, {}});
    return data;
}

class PersonalBestStoreTest : public ::testing::Test
{
protected:
    // The folder is declared before the store because the store's path is made from it.
    TestSupport::TempDir dir;
    PersonalBestStore store{PersonalBestStore::Folder(dir.Path())};
    PersonalBestStore::Key key{3, 1, 42};
};
} // namespace

TEST_F(PersonalBestStoreTest, OnlyAStrictlyFasterFinishedRunReplacesTheBest)
{
    struct Case
    {
        GhostRecordFileData Offered;
        bool Kept;
        float BestAfter;
    };
    // The rows build on each other: each is offered to the store as the rows before left it, so
    // their order matters.
    const Case cases[] = {
        {Finished(61.5f), true, 61.5f},                                           // nothing stored yet
        {Finished(62.0f), false, 61.5f},                                          // slower
        {Finished(61.5f), false, 61.5f},                                          // equal is not better
        {Finished(61.499f), true, 61.499f},                                       // a millisecond faster
        {Finished(0.0f), false, 61.499f},                                         // not a finished time
        {Finished(-3.0f), false, 61.499f},  {Finished(10.0f, 0), false, 61.499f}, // no frames to race against
    };
    for (const Case& c : cases)
    {
        Runtime::Result<bool> offered = store.Offer(key, c.Offered);
        // A run that is turned down is still a successful result holding false; an error would
        // mean that the offer itself failed.
        ASSERT_TRUE(offered) << offered.Error();
        EXPECT_EQ(offered.Value(), c.Kept) << c.Offered.RaceTime;
        std::optional<GhostRecordFileData> best = store.Load(key);
        ASSERT_TRUE(best);
        EXPECT_FLOAT_EQ(best->RaceTime, c.BestAfter);
        EXPECT_EQ(best->Frames.size(), 8u);
    }
}

TEST_F(PersonalBestStoreTest, EachRaceVariantAndTournamentKeepsItsOwnBest)
{
    // Each of the last three keys differs from the first in one part only, so ignoring any part
    // would make two keys share a file.
    const PersonalBestStore::Key keys[] = {{3, 1, 42}, {4, 1, 42}, {3, 2, 42}, {3, 1, 0}};
    float time = 50.0f;
    for (const PersonalBestStore::Key& k : keys)
        ASSERT_TRUE(store.Offer(k, Finished(time += 1.0f)).Value());
    // Starting again from 50 repeats the sequence 51, 52, 53, 54 in which the runs were stored.
    time = 50.0f;
    for (const PersonalBestStore::Key& k : keys)
    {
        std::optional<GhostRecordFileData> best = store.Load(k);
        ASSERT_TRUE(best);
        EXPECT_FLOAT_EQ(best->RaceTime, time += 1.0f);
    }
    EXPECT_FALSE(store.Load({9, 9, 9}));
    // A slow run on one key leaves the others as they were; a fast one replaces only its own.
    EXPECT_TRUE(store.Offer(keys[2], Finished(10.0f)).Value());
    EXPECT_FLOAT_EQ(store.Load(keys[2])->RaceTime, 10.0f);
    EXPECT_FLOAT_EQ(store.Load(keys[0])->RaceTime, 51.0f);
}

TEST_F(PersonalBestStoreTest, ADamagedFileIsSetAsideReportedAndReplacedByTheNextRun)
{
    const char* contents[] = {"not a ghost at all", ""};
    for (const char* content : contents)
    {
        std::filesystem::create_directories(PersonalBestStore::Folder(dir.Path()));
        // Removes what the previous pass set aside, so the check below can only be met by this
        // pass.
        std::filesystem::remove(store.PathOf(key).string() + ".damaged");
        {
            // The inner block closes the file, and so flushes it, before Load opens it.
            std::ofstream file(store.PathOf(key), std::ios::binary);
            file << content;
        }
        Runtime::ScopedLogCapture log;
        EXPECT_FALSE(store.Load(key));
        EXPECT_TRUE(log.Contains(Runtime::LogLevel::Warning, "is damaged")) << content;
        EXPECT_FALSE(std::filesystem::exists(store.PathOf(key)));
        EXPECT_TRUE(std::filesystem::exists(store.PathOf(key).string() + ".damaged"));

        // Whatever the next run's time, it becomes the best.
        ASSERT_TRUE(store.Offer(key, Finished(300.0f)).Value());
        EXPECT_FLOAT_EQ(store.Load(key)->RaceTime, 300.0f);
        // Clears the stored best so that the next pass starts without one.
        std::filesystem::remove(store.PathOf(key));
    }
}

TEST_F(PersonalBestStoreTest, TheFileIsTheGhostRecordAnUploadCarries)
{
    const GhostRecordFileData run = Finished(75.25f);
    ASSERT_TRUE(store.Offer(key, run).Value());
    std::ifstream file(store.PathOf(key), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    // The stored bytes equal the upload format exactly, so a change to either side alone breaks
    // this test.
    EXPECT_EQ(bytes, GhostRecordFileData::GetFormatedData(run));
    // No temporary file is left beside it.
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(PersonalBestStore::Folder(dir.Path())))
        ++files;
    EXPECT_EQ(files, 1u);
}

TEST_F(PersonalBestStoreTest, TheRaceSideWritesABetterRunAfterTheFinishAndKeepsItForTheNextRace)
{
    PersonalBestGhost best(store, key);
    best.Load();
    EXPECT_FALSE(best.Record());

    // From the finish until the record has come and been written, a save is pending.
    best.ExpectSave();
    EXPECT_TRUE(best.SavePending());
    EXPECT_TRUE(best.Save(Finished(70.0f)));
    // Waits for the write to end; without this, the pending check below could run too early.
    best.WaitForSave();
    EXPECT_FALSE(best.SavePending());
    // The comparison is with the 70.0 just saved, although Load has not been called again.
    EXPECT_FALSE(best.Save(Finished(70.0f))) << "equal is not better";
    EXPECT_FALSE(best.Save(Finished(71.0f)));

    // A second object on the same key stands for the next race and gets the record through the
    // store.
    PersonalBestGhost next(store, key);
    next.Load();
    ASSERT_TRUE(next.Record());
    EXPECT_FLOAT_EQ(next.Record()->RaceTime, 70.0f);
    // A finish whose record never comes ends the wait too.
    next.ExpectSave();
    next.CancelSave();
    EXPECT_FALSE(next.SavePending());
}
