// libFuzzer target for the transfer records and the web API's replies: any text is read or refused
// with an error, and a record that was read writes back into text that reads as the same record.
#include "fuzz/support/FuzzInput.h"
#include "game/models/dto/DtoJson.h"
#include "game/models/dto/FinishedRaceCount.h"
#include "game/models/dto/LeaderboardEntry.h"
#include "game/models/dto/LoginUser.h"
#include "game/models/dto/RecordedTrack.h"
#include "game/models/dto/RecordedTrackToUpload.h"
#include "game/models/dto/Tournament.h"
#include "game/models/dto/TournamentCreate.h"
#include "game/models/dto/UserProfile.h"

#include <cstdlib>
#include <vector>

using namespace Montaro::Models::DTO;

namespace
{
template <class T> void RoundTrip(std::string_view text)
{
    auto read = Json::Deserialize<T>(text);
    if (!read)
        return;
    const std::string written = Json::Serialize(read.Value());
    auto again = Json::Deserialize<T>(written);
    if (!again || Json::Serialize(again.Value()) != written)
        std::abort();
}

// Replies that are lists (the leaderboards, the sparring ghosts, the public tournaments).
template <class T> void List(std::string_view text)
{
    auto parsed = Runtime::Json::Parse(text);
    if (!parsed || !parsed.Value().is_array())
        return;
    std::vector<T> records;
    try
    {
        for (const auto& item : parsed.Value())
            records.push_back(item.template get<T>());
    }
    catch (const std::exception&)
    {
        return;
    }
    for (const T& record : records)
        RoundTrip<T>(Json::Serialize(record));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::QuietLog();
    const Fuzz::Choice choice = Fuzz::Choose(data, size, 11);
    switch (choice.Case)
    {
    case 0:
        RoundTrip<LoginUser>(choice.Rest);
        break;
    case 1:
        RoundTrip<UserProfile>(choice.Rest);
        break;
    case 2:
        RoundTrip<RecordedTrack>(choice.Rest);
        break;
    case 3:
        RoundTrip<RecordedTrackToUpload>(choice.Rest);
        break;
    case 4:
        RoundTrip<LeaderboardEntry>(choice.Rest);
        break;
    case 5:
        RoundTrip<Tournament>(choice.Rest);
        break;
    case 6:
        RoundTrip<TournamentCreate>(choice.Rest);
        break;
    case 7:
        RoundTrip<FinishedRaceCount>(choice.Rest);
        break;
    case 8:
        List<LeaderboardEntry>(choice.Rest);
        break;
    case 9:
        List<RecordedTrack>(choice.Rest);
        break;
    default:
        List<Tournament>(choice.Rest);
        break;
    }
    return 0;
}
