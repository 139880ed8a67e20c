/*
 * Keeps typed preferences in a map and moves them to and from a JSON file. Load runs on
 * construction and on Reopen, checks the file from the outside in (readable, JSON, format,
 * entries, version, then each entry) and fills the map with what passes. Setters and deletions
 * change the map alone; Save turns it into text through Serialize and writes that if it differs
 * from the last known file text. Each store has a mutex for its contents, while a separate one
 * guards the creation and redirection of the default store.
 */
#include "runtime/platform/PlayerPrefs.h"

#include "runtime/core/Log.h"
#include "runtime/platform/Application.h"
#include "runtime/platform/Base64.h"
#include "runtime/platform/DateTime.h"
#include "runtime/platform/Files.h"
#include "runtime/platform/Json.h"
#include "runtime/platform/Paths.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

namespace Runtime
{
namespace fs = std::filesystem;

namespace
{
// Files are tagged with the game that wrote them.
std::string Format()
{
    return Application::Name() + "-prefs";
}
constexpr int Version = 1;
constexpr size_t MaxFileBytes = 64u * 1024u * 1024u;

bool IsValidUtf8(const std::string& text)
{
    // dump() is the check: its default error handler throws type_error on a string that is not
    // UTF-8.
    try
    {
        (void)nlohmann::json(text).dump();
        return true;
    }
    catch (const nlohmann::json::type_error&)
    {
        return false;
    }
}

// JSON has no number for NaN or the infinities, so they travel as strings that FloatFromJson turns
// back. Finite values widen to double without loss: 0.1f is written as 0.10000000149011612 and
// reads back as the same float.
nlohmann::json FloatToJson(float v)
{
    if (std::isnan(v))
        return "NaN";
    if (std::isinf(v))
        return v > 0 ? "Infinity" : "-Infinity";
    return static_cast<double>(v);
}

bool FloatFromJson(const nlohmann::json& j, float& out)
{
    if (j.is_number())
    {
        double d = j.get<double>();
        // A finite number beyond the float range, such as 1e39, is refused, since the cast below
        // could not represent it.
        if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
            return false;
        out = static_cast<float>(d);
        return true;
    }
    if (!j.is_string())
        return false;
    const auto& s = j.get_ref<const std::string&>();
    if (s == "NaN")
        out = std::numeric_limits<float>::quiet_NaN();
    else if (s == "Infinity")
        out = std::numeric_limits<float>::infinity();
    else if (s == "-Infinity")
        out = -std::numeric_limits<float>::infinity();
    else
        return false;
    return true;
}

std::string CompactUtcStamp()
{
    // Gives 16 characters for a four-digit year, without colons, so that it can be part of a file
    // name and names sort by time.
    DateParts p = DateTime::UtcNow().Parts();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02dT%02d%02d%02dZ", p.Year, p.Month, p.Day, p.Hour, p.Minute,
                  p.Second);
    return buf;
}

std::unique_ptr<PlayerPrefs>& DefaultSlot()
{
    // A local static is built on first use, so the store can be asked for during static
    // initialization elsewhere.
    static std::unique_ptr<PlayerPrefs> instance;
    return instance;
}

std::mutex& DefaultMutex()
{
    // Guards the slot, not the store's contents. UseDefaultFile takes this one first and the
    // store's own _mutex second; keep that order in new code to avoid a deadlock.
    static std::mutex m;
    return m;
}
} // namespace

PlayerPrefs::PlayerPrefs(fs::path file) : _file(std::move(file))
{
    // No lock is needed here: no other thread can hold the object while it is being built.
    Load();
}

PlayerPrefs& PlayerPrefs::Default()
{
    std::lock_guard lock(DefaultMutex());
    auto& slot = DefaultSlot();
    if (!slot)
        slot = std::make_unique<PlayerPrefs>(Paths::PersistentDataPath() / DefaultFileName);
    return *slot;
}

void PlayerPrefs::UseDefaultFile(const fs::path& file)
{
    std::lock_guard lock(DefaultMutex());
    auto& slot = DefaultSlot();
    // Same object, so references handed out earlier stay valid.
    if (slot)
        slot->Reopen(file);
    else
        slot = std::make_unique<PlayerPrefs>(file);
}

void PlayerPrefs::Reopen(const fs::path& file)
{
    // Held across the reload, so other threads see either the old contents or the new, never the
    // emptied map between. Load takes no lock itself for this reason: _mutex is not recursive.
    std::lock_guard lock(_mutex);
    _file = file;
    _values.clear();
    // Text saved to the old file must not let Save skip writing the new one.
    _lastSaved.clear();
    Load();
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value)
{
    std::lock_guard lock(_mutex);
    // Replaces the kind along with the value: after SetInt on a key that held a float, GetFloat
    // returns its default.
    _values.insert_or_assign(std::string(key), Value(value));
}

void PlayerPrefs::SetFloat(std::string_view key, float value)
{
    std::lock_guard lock(_mutex);
    _values.insert_or_assign(std::string(key), Value(value));
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value)
{
    std::lock_guard lock(_mutex);
    _values.insert_or_assign(std::string(key), Value(std::string(value)));
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) const
{
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end())
        return defaultValue;
    // get_if gives null for another kind, so a stored float is not converted; it yields
    // defaultValue.
    const int32_t* v = std::get_if<int32_t>(&it->second);
    return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) const
{
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end())
        return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) const
{
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end())
        return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

std::string PlayerPrefs::GetText(std::string_view key) const
{
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end())
        return {};
    if (const int32_t* i = std::get_if<int32_t>(&it->second))
        return std::to_string(*i);
    // Uses the same number form as the file, so 0.5f gives "0.5".
    if (const float* f = std::get_if<float>(&it->second))
        return FloatToJson(*f).dump();
    return std::get<std::string>(it->second);
}

bool PlayerPrefs::HasKey(std::string_view key) const
{
    std::lock_guard lock(_mutex);
    return _values.find(key) != _values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key)
{
    std::lock_guard lock(_mutex);
    // Erases through the iterator, as find accepts a string_view while erasing by key before C++23
    // needs a std::string. An absent key is no error.
    auto it = _values.find(key);
    if (it != _values.end())
        _values.erase(it);
}

void PlayerPrefs::DeleteAll()
{
    std::lock_guard lock(_mutex);
    // The file stays until the next Save, which writes an empty "entries" object over it.
    _values.clear();
}

// The caller holds _mutex. Both the map and the JSON objects keep their keys sorted, so equal
// contents give equal text whatever the order of the calls that set them; Save's comparison with
// _lastSaved depends on this.
std::string PlayerPrefs::Serialize() const
{
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [key, value] : _values)
    {
        nlohmann::json e;
        if (const int32_t* i = std::get_if<int32_t>(&value))
            e = {{"type", "int"}, {"value", *i}};
        else if (const float* f = std::get_if<float>(&value))
            e = {{"type", "float"}, {"value", FloatToJson(*f)}};
        else
        {
            const auto& s = std::get<std::string>(value);
            // Strings that JSON cannot carry go as Base64 under their own type name, which tells
            // ReadEntry to decode them.
            if (IsValidUtf8(s))
                e = {{"type", "string"}, {"value", s}};
            else
                e = {{"type", "base64"}, {"value", Base64::Encode(AsBytes(s))}};
        }
        entries[key] = std::move(e);
    }
    nlohmann::json root = {{"format", Format()}, {"version", Version}, {"entries", std::move(entries)}};
    // Values are UTF-8 by now, but keys are not checked. With the replace handler, bad bytes in a
    // key become U+FFFD where the default handler would throw out of Save.
    return root.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";
}

Result<void> PlayerPrefs::Save()
{
    std::lock_guard lock(_mutex);
    std::string text = Serialize();
    std::error_code ec;
    // The existence check makes Save write again when the file was removed since, even though the
    // contents are unchanged.
    if (text == _lastSaved && fs::exists(_file, ec))
        return Result<void>::Ok();
    if (!_file.parent_path().empty())
        fs::create_directories(_file.parent_path(), ec);
    // Preferences hold the device identifier: readable by this user only.
    auto written = Files::WriteAtomic(_file, text, 0600);
    if (!written)
    {
        Log::Error("Saving preferences failed: " + written.Error());
        return written;
    }
    // Set only after a successful write, so a failed save is tried again on the next call.
    _lastSaved = std::move(text);
    return Result<void>::Ok();
}

fs::path PlayerPrefs::AsidePath(const std::string& tag) const
{
    // The tag and time are added to the full file name, so the result lies in the same folder. If
    // it is taken, "-1", "-2" and so on are tried, which keeps two files set aside within one
    // second apart.
    std::string base = _file.string() + "." + tag + "-" + CompactUtcStamp();
    fs::path target = base;
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec) && n < 1000; ++n)
        target = base + "-" + std::to_string(n);
    return target;
}

void PlayerPrefs::MoveAside(const std::string& reason)
{
    fs::path target = AsidePath("damaged");
    std::error_code ec;
    // Source and target share a folder, so this is a plain rename and the contents are not copied.
    fs::rename(_file, target, ec);
    if (ec)
        Log::Error("Stored preferences " + _file.string() + " are damaged (" + reason +
                   ") and could not be moved aside (" + ec.message() + "); starting empty");
    else
        Log::Error("Stored preferences " + _file.string() + " are damaged (" + reason + "); kept as " +
                   target.string() + ", starting empty");
}

namespace
{
// Reads one entry into out and returns true, or puts the cause in why and returns false, leaving
// out as it was. The comma in the failing returns assigns why first and then yields false.
bool ReadEntry(const nlohmann::json& e, std::variant<int32_t, float, std::string>& out, std::string& why)
{
    // The order matters: indexing a const JSON object by a missing key is undefined, so contains()
    // must come before each use of [].
    if (!e.is_object() || !e.contains("type") || !e["type"].is_string() || !e.contains("value"))
        return why = "malformed", false;
    const std::string& type = e["type"].get_ref<const std::string&>();
    const nlohmann::json& v = e["value"];
    if (type == "int")
    {
        if (!v.is_number_integer())
            return why = "not an integer", false;
        // The cap keeps large unsigned values from wrapping: 18446744073709551615 would become -1
        // and pass the range check, but is cut to 2^40 (1099511627776) and refused below.
        int64_t i = v.is_number_unsigned()
                        ? static_cast<int64_t>(std::min<uint64_t>(v.get<uint64_t>(), 1ull << 40))
                        : v.get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
            return why = "integer out of range", false;
        out = static_cast<int32_t>(i);
    }
    else if (type == "float")
    {
        float f = 0;
        if (!FloatFromJson(v, f))
            return why = "not a float", false;
        out = f;
    }
    else if (type == "string")
    {
        if (!v.is_string())
            return why = "not a string", false;
        out = v.get<std::string>();
    }
    else if (type == "base64")
    {
        auto decoded = v.is_string() ? Base64::Decode(v.get_ref<const std::string&>())
                                     : Result<Bytes>::Fail("not a string");
        if (!decoded)
            return why = "bad Base64 string", false;
        out = ToString(decoded.Value());
    }
    else
        return why = "unknown type", false;
    return true;
}
} // namespace

// Fills _values from _file. The caller holds _mutex or is the constructor, and _values and
// _lastSaved are empty on entry, so every early return leaves an empty store.
void PlayerPrefs::Load()
{
    std::error_code ec;
    // Temporary files left by a save that was cut short; the real file is intact beside them.
    if (fs::path folder = _file.parent_path().empty() ? fs::path(".") : _file.parent_path();
        fs::is_directory(folder, ec))
    {
        std::string prefix = Files::TemporaryPrefix(_file);
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.path().filename().string().starts_with(prefix))
                fs::remove(entry.path(), ec);
    }

    // A missing file is the normal first start. If the check itself fails, the read below goes
    // ahead and reports the trouble.
    if (!fs::exists(_file, ec) && !ec)
        return;
    auto bytes = Files::ReadAllText(_file, MaxFileBytes);
    if (!bytes)
    {
        MoveAside(bytes.Error());
        return;
    }
    auto parsed = Json::Parse(bytes.Value());
    if (!parsed)
    {
        MoveAside(parsed.Error());
        return;
    }
    const nlohmann::json& root = parsed.Value();
    // Any JSON can arrive here (null, an array, a number as "format"): check kinds before reading.
    auto format = root.is_object() ? root.find("format") : root.end();
    // The is_object test must stay first, since the iterator means nothing for other kinds of
    // JSON.
    if (!root.is_object() || format == root.end() || !format->is_string() ||
        format->get_ref<const std::string&>() != Format())
    {
        MoveAside("not a preferences file");
        return;
    }
    auto entries = root.find("entries");
    if (entries == root.end() || !entries->is_object())
    {
        MoveAside("no entries");
        return;
    }
    auto version = root.find("version");
    const bool ourVersion = version != root.end() && version->is_number_integer() && *version == Version;
    if (!ourVersion)
    {
        // Another build wrote it: read what this build knows, and keep the original whole, since
        // the next save writes this build's form over it.
        fs::path copy = AsidePath("other-version");
        // Copied rather than renamed, so the original stays in place until a save replaces it. A
        // failed copy is logged and reading goes on.
        fs::copy_file(_file, copy, ec);
        const std::string seen = version == root.end() ? std::string("none") : version->dump();
        if (ec)
            Log::Error("Stored preferences " + _file.string() + " have version " + seen +
                       " and could not be copied aside (" + ec.message() + ")");
        else
            Log::Warning("Stored preferences " + _file.string() + " have version " + seen +
                         "; reading the entries this build knows, the original kept as " + copy.string());
    }

    // A bad entry costs only itself: the others load, the bad ones are kept aside.
    std::map<std::string, Value, std::less<>> values;
    // Holds the rejected entries in their original JSON, so they can be written out just as they
    // were found.
    nlohmann::json bad = nlohmann::json::object();
    std::string firstReason;
    for (auto it = entries->begin(); it != entries->end(); ++it)
    {
        Value value;
        std::string why;
        if (ReadEntry(it.value(), value, why))
            values.emplace(it.key(), std::move(value));
        else
        {
            // Only the first cause is logged, with the key cut to 64 bytes to keep the message
            // short.
            if (bad.empty())
                firstReason = "entry \"" + it.key().substr(0, 64) + "\": " + why;
            bad[it.key()] = it.value();
        }
    }
    _values = std::move(values);
    if (bad.empty())
    {
        // Remembers the text as read, so a Save with nothing changed can skip the write. After
        // another version or bad entries _lastSaved stays empty, which never equals Serialize's
        // output, so the next Save writes.
        if (ourVersion)
            _lastSaved = bytes.Value();
        return;
    }
    // Only a copy of the other-version file is kept already; bad entries of our own are saved apart.
    if (!ourVersion)
    {
        Log::Error("Stored preferences " + _file.string() + ": " + std::to_string(bad.size()) +
                   " entries cannot be read (" + firstReason + ")");
        return;
    }
    // Has the shape of a normal preferences file, so the entries can be inspected or loaded like
    // any other.
    nlohmann::json kept = {{"format", Format()}, {"version", Version}, {"entries", std::move(bad)}};
    fs::path target = AsidePath("damaged");
    auto written = Files::WriteAtomic(
        target, kept.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n", 0600);
    // The count comes from kept because bad was moved into it above.
    Log::Error("Stored preferences " + _file.string() + " are damaged in " +
               std::to_string(kept["entries"].size()) + " entries (" + firstReason + "); " +
               (written ? "they are kept as " + target.string()
                        : "they could not be kept aside (" + written.Error() + ")") +
               ", the others are read");
}

} // namespace Runtime
