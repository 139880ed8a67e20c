/*
 * Keeps the joined tournaments in two in-memory lists and mirrors them as one JSON text in
 * PlayerPrefs. Load creates the store and fills it through FromJson; AddTournament, Remove and
 * Clear change the lists, write them back through Save (the first two only on request) and raise
 * OnDBChange for listeners. The JSON helpers come in pairs, one writing a model and one reading
 * the same members back, so a new member has to be added on both sides. Bad data makes the reading
 * side throw, and FromJson turns that into a failed Result.
 */
#include "game/online/TournamentDBData.h"

#include "game/models/application/UserProfile.h"
#include "game/models/dto/DtoJson.h"
#include "runtime/core/Log.h"
#include "runtime/platform/PlayerPrefs.h"

#include <algorithm>

namespace Montaro::Models::Application
{
namespace
{
using OrderedJson = nlohmann::ordered_json;
namespace DtoJson = Montaro::Models::DTO::Json;

OrderedJson AvatarJson(const UserAvatar& avatar)
{
    OrderedJson j;
    j["Number"] = avatar.Number();
    j["BackgroundID"] = avatar.BackgroundID();
    j["FontID"] = avatar.FontID();
    j["FontColorID"] = avatar.FontColorID();
    j["OutlineColorID"] = avatar.OutlineColorID();
    return j;
}

OrderedJson OwnerJson(const UserProfile& owner)
{
    OrderedJson j;
    j["Id"] = owner.Id;
    j["Username"] = owner.Username();
    j["Avatar"] = owner.Avatar ? AvatarJson(*owner.Avatar) : OrderedJson(nullptr);
    return j;
}

// A tournament without an owner is written with a null "Owner", which ReadTournament takes back as
// no owner.
OrderedJson TournamentJson(const Tournament& t)
{
    OrderedJson j;
    j["Id"] = t.Id;
    j["Name"] = t.Name;
    j["From"] = t.From.ToIso8601();
    j["To"] = t.To.ToIso8601();
    j["RaceCount"] = t.RaceCount;
    j["Owner"] = t.Owner ? OwnerJson(*t.Owner) : OrderedJson(nullptr);
    j["TrackId"] = t.TrackId;
    j["Pwd"] = t.Pwd;
    j["DeepLink"] = t.DeepLink;
    j["IsPublic"] = t.IsPublic;
    j["LapCount"] = t.LapCount;
    return j;
}

std::shared_ptr<UserAvatar> ReadAvatar(const nlohmann::json& j)
{
    DtoJson::RequireObject(j, "Avatar");
    auto avatar = std::make_shared<UserAvatar>();
    int value = 0;
    // The setters need a plain int in between. It is loaded with the avatar's current number
    // before each read, so a member that ReadInteger does not write keeps its default; without
    // that, the previous member's number would slip into the next one.
    value = avatar->Number();
    DtoJson::ReadInteger(j, "Number", value);
    avatar->SetNumber(value);
    value = avatar->BackgroundID();
    DtoJson::ReadInteger(j, "BackgroundID", value);
    avatar->SetBackgroundID(value);
    value = avatar->FontID();
    DtoJson::ReadInteger(j, "FontID", value);
    avatar->SetFontID(value);
    value = avatar->FontColorID();
    DtoJson::ReadInteger(j, "FontColorID", value);
    avatar->SetFontColorID(value);
    value = avatar->OutlineColorID();
    DtoJson::ReadInteger(j, "OutlineColorID", value);
    avatar->SetOutlineColorID(value);
    return avatar;
}

std::shared_ptr<UserProfile> ReadOwner(const nlohmann::json& j)
{
    DtoJson::RequireObject(j, "Owner");
    auto owner = std::make_shared<UserProfile>();
    DtoJson::ReadInteger(j, "Id", owner->Id);
    std::string name;
    Runtime::Json::ReadMember(j, "Username", name);
    owner->SetUsername(name);
    // An absent member and an explicit null both leave Avatar null; any other value goes to
    // ReadAvatar.
    if (auto it = j.find("Avatar"); it != j.end() && !it->is_null())
        owner->Avatar = ReadAvatar(*it);
    return owner;
}

std::shared_ptr<Tournament> ReadTournament(const nlohmann::json& j)
{
    DtoJson::RequireObject(j, "Tournament");
    auto t = std::make_shared<Tournament>();
    DtoJson::ReadInteger(j, "Id", t->Id);
    Runtime::Json::ReadMember(j, "Name", t->Name);
    Runtime::Json::ReadMember(j, "From", t->From);
    Runtime::Json::ReadMember(j, "To", t->To);
    DtoJson::ReadInteger(j, "RaceCount", t->RaceCount);
    if (auto it = j.find("Owner"); it != j.end() && !it->is_null())
        t->Owner = ReadOwner(*it);
    DtoJson::ReadInteger(j, "TrackId", t->TrackId);
    Runtime::Json::ReadMember(j, "Pwd", t->Pwd);
    Runtime::Json::ReadMember(j, "DeepLink", t->DeepLink);
    Runtime::Json::ReadMember(j, "IsPublic", t->IsPublic);
    DtoJson::ReadInteger(j, "LapCount", t->LapCount);
    return t;
}

// A missing or null key counts as an empty list, while any other non-array is an error. An element
// that throws ends the whole read, so no shortened list is returned.
std::vector<std::shared_ptr<Tournament>> ReadList(const nlohmann::json& root, const char* key)
{
    std::vector<std::shared_ptr<Tournament>> list;
    auto it = root.find(key);
    if (it == root.end() || it->is_null())
        return list;
    if (!it->is_array())
        throw Runtime::JsonError(std::string(key) + " must be an array");
    for (const auto& element : *it)
        list.push_back(ReadTournament(element));
    return list;
}

bool Contains(const std::vector<std::shared_ptr<Tournament>>& list, uint32_t id)
{
    return std::any_of(list.begin(), list.end(), [id](const auto& t) { return t && t->Id == id; });
}
} // namespace

std::shared_ptr<TournamentDBData> TournamentDBData::Load()
{
    return Load(Runtime::PlayerPrefs::Default());
}

std::shared_ptr<TournamentDBData> TournamentDBData::Load(Runtime::PlayerPrefs& prefs)
{
    auto db = std::make_shared<TournamentDBData>(prefs);
    if (!prefs.HasKey(DB_KEY))
    {
        db->Save();
        return db;
    }
    const std::string text = prefs.GetText(DB_KEY);
    if (auto read = db->FromJson(text); !read)
    {
        // The text holds join secrets: it is kept, never logged.
        const std::string aside = std::string(DB_KEY) + ".damaged-" + Runtime::DateTime::UtcNow().ToIso8601();
        // The copy is set before the Save below replaces the text under DB_KEY, so the unreadable
        // text is not lost to the empty store.
        prefs.SetString(aside, text);
        Runtime::Log::Error("Stored tournaments cannot be read (" + read.Error() + "); kept as \"" + aside +
                            "\", starting with an empty list");
        db->_publicEntries.clear();
        db->_privateEntries.clear();
        db->Save();
    }
    return db;
}

std::string TournamentDBData::ToJson() const
{
    OrderedJson root;
    auto& publicEntries = root["PublicEntries"] = OrderedJson::array();
    for (const auto& t : _publicEntries)
        publicEntries.push_back(t ? TournamentJson(*t) : OrderedJson(nullptr));
    // ordered_json keeps its members in a vector, so adding this one can invalidate the
    // publicEntries reference. The public list has to be filled before this line and the reference
    // left alone after it.
    auto& privateEntries = root["PrivateEntries"] = OrderedJson::array();
    for (const auto& t : _privateEntries)
        privateEntries.push_back(t ? TournamentJson(*t) : OrderedJson(nullptr));
    return DtoJson::Write(root);
}

// Neither saves nor raises OnDBChange; that is left to the caller. Exceptions from the read
// helpers stop here.
Runtime::Result<void> TournamentDBData::FromJson(const std::string& text)
{
    auto parsed = Runtime::Json::Parse(text);
    if (!parsed)
        return Runtime::Result<void>::Fail("not valid JSON");
    try
    {
        DtoJson::RequireObject(parsed.Value(), "the tournament store");
        // Both lists are read into locals first, so an error in the second leaves the store's own
        // lists as they were.
        auto publicEntries = ReadList(parsed.Value(), "PublicEntries");
        auto privateEntries = ReadList(parsed.Value(), "PrivateEntries");
        _publicEntries = std::move(publicEntries);
        _privateEntries = std::move(privateEntries);
        return Runtime::Result<void>::Ok();
    }
    catch (const std::exception& e)
    {
        return Runtime::Result<void>::Fail(e.what());
    }
}

// Only the list for the given kind is searched, so the same Id can stand in both lists. OnDBChange
// is raised even when save is false; the new entry then lives in memory until a later Save.
bool TournamentDBData::AddTournament(std::shared_ptr<Tournament> tournament, TournamentKind kind, bool save)
{
    std::vector<std::shared_ptr<Tournament>>* list = nullptr;
    if (kind == TournamentKind::Public)
        list = &_publicEntries;
    else if (kind == TournamentKind::Private)
        list = &_privateEntries;
    // The order of the tests matters: Contains needs a real list, and reading the Id needs a real
    // tournament.
    if (list == nullptr || !tournament || Contains(*list, tournament->Id))
    {
        Runtime::Log::Warning("Tournament already presented in local DB, create UI warning for this!!!");
        return false;
    }
    list->push_back(std::move(tournament));
    if (save)
        Save();
    OnDBChange.Raise();
    return true;
}

// On a miss found is reset, so a pointer the caller held from before cannot pass for a hit.
bool TournamentDBData::TryGetById(uint32_t id, std::shared_ptr<Tournament>& found) const
{
    for (const auto* list : {&_publicEntries, &_privateEntries})
        for (const auto& t : *list)
            if (t && t->Id == id)
            {
                found = t;
                return true;
            }
    found.reset();
    return false;
}

void TournamentDBData::Remove(const std::shared_ptr<Tournament>& tournament, bool save)
{
    auto removeFrom = [&](std::vector<std::shared_ptr<Tournament>>& list)
    {
        // Compares pointers, not Ids: another object with the same Id, such as one built from a
        // new server reply, does not match. TryGetById gives the stored pointer.
        auto it = std::find(list.begin(), list.end(), tournament);
        if (it == list.end())
            return false;
        list.erase(it);
        return true;
    };
    // The private list is searched only when the public one had no match. With save set, the store
    // is written and announced even if nothing was removed.
    if (!removeFrom(_publicEntries))
        removeFrom(_privateEntries);
    if (save)
    {
        Save();
        OnDBChange.Raise();
    }
}

void TournamentDBData::Clear()
{
    _publicEntries.clear();
    _privateEntries.clear();
    Save();
    OnDBChange.Raise();
}

// Writes both lists as a whole, whatever changed. SetString has to come first, so that the Save of
// the prefs includes the new text.
void TournamentDBData::Save()
{
    _prefs->SetString(DB_KEY, ToJson());
    _prefs->Save();
}
} // namespace Montaro::Models::Application
