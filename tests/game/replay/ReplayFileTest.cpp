/*
 * Checks how recorded runs are read back, from a file on disk and from a list of downloaded
 * tracks. Both paths start from records built in memory and packed by GhostRecordFileData, so the
 * expected names and frame counts are known. Broken, empty or missing data must end in an error or
 * an empty result.
 */
#include "game/replay/ReplayFile.h"
#include "game/models/application/RecordedTrack.h"
#include "game/models/application/UserProfile.h"
#include "game/replay/ReplayGhostDownload.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;
using Montaro::Models::Application::RecordedTrack;
using Montaro::Models::Application::UserProfile;

namespace
{
// Frames lie 0.25 s apart starting at 0, so the last of nine frames is at 8 * 0.25 = 2 s.
GhostRecordFileData Record(const std::string& name, size_t frames)
{
    GhostRecordFileData record;
    record.RacerName = name;
    record.RaceTime = 12.5f;
    for (size_t i = 0; i < frames; ++i)
        record.Frames.push_back({0.25f * static_cast<float>(i), {static_cast<float>(i), 0, 0}, {0, 0, 0}});
    return record;
}

std::shared_ptr<RecordedTrack> Track(uint64_t user, Runtime::Bytes data)
{
    auto track = std::make_shared<RecordedTrack>();
    track->User = std::make_shared<UserProfile>();
    track->User->Id = user;
    track->GhostData = std::move(data);
    return track;
}

class ReplayFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id in the name keeps test runs that go on at the same time out of each
        // other's files.
        dir = fs::temp_directory_path() / ("montaro-replay-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path Write(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const fs::path path = dir / name;
        // The temporary stream is closed at the end of this statement, so the bytes are on file
        // before the path is handed to a reader.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    fs::path dir;
};
} // namespace

TEST_F(ReplayFileTest, ReadsARecordFileAndRefusesWhatIsNoRun)
{
    const auto read =
        ReplayFile::Read(Write("run.ghost", GhostRecordFileData::GetFormatedData(Record("Ari", 9))));
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(read->RacerName, "Ari");
    ASSERT_EQ(read->Frames.size(), 9u);
    EXPECT_FLOAT_EQ(read->Frames.back().Time, 2.0f);

    struct Case
    {
        const char* Name;
        std::vector<uint8_t> Bytes;
        const char* Reason;
    };
    // The last case is a valid record without its compression, so it must be refused for its
    // wrapping and not for its content. The reason is looked up as part of the message, which
    // leaves the rest of the wording free.
    const Case cases[] = {
        {"empty.ghost", {}, "is empty"},
        {"text.ghost", {'h', 'e', 'l', 'l', 'o'}, "GZIP"},
        {"plain.ghost", GhostRecordFileData::WriteUncompressed(Record("Ari", 3)), "GZIP"},
    };
    for (const Case& c : cases)
    {
        const auto refused = ReplayFile::Read(Write(c.Name, c.Bytes));
        ASSERT_FALSE(refused) << c.Name;
        EXPECT_NE(refused.Error().find(c.Reason), std::string::npos) << refused.Error();
    }
    EXPECT_FALSE(ReplayFile::Read(dir / "missing.ghost"));
}

TEST(ReplayGhostDownload, PicksTheDriversRunFromTheAnswer)
{
    // Track 8 begins with a proper GZIP signature but ends inside the header, so it gets past a
    // look at the first bytes and fails on unpacking.
    const WebApi::GhostsHttpHandler::RecordedTracks tracks = {
        Track(7, GhostRecordFileData::GetFormatedData(Record("Mara", 4))),
        Track(8, {0x1f, 0x8b, 0x08, 0x00}), // cut short
        Track(9, {}),
        Track(10, GhostRecordFileData::GetFormatedData(Record("Teo", 5))),
    };
    const std::optional<ReplayRun> teo = ReplayGhostDownload::Pick(tracks, 10);
    ASSERT_TRUE(teo);
    EXPECT_EQ(teo->Record.RacerName, "Teo");
    EXPECT_EQ(teo->Record.Frames.size(), 5u);
    // Compares pointers: the run shares the profile object of the track and does not build a new
    // one from the record.
    EXPECT_EQ(teo->User, tracks[3]->User); // the badge shows the server's profile
    EXPECT_FALSE(teo->IsPlayer);
    EXPECT_TRUE(ReplayGhostDownload::Pick(tracks, 7));
    EXPECT_FALSE(ReplayGhostDownload::Pick(tracks, 8));  // unreadable
    EXPECT_FALSE(ReplayGhostDownload::Pick(tracks, 9));  // no data
    EXPECT_FALSE(ReplayGhostDownload::Pick(tracks, 11)); // not among them
}
