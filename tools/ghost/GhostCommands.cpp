/*
 * Turns a ghost record file into JSON text and back. Decode reads the file's bytes, parses them
 * with GhostRecordFileData and prints them through GhostJson; Encode runs the opposite path and
 * writes a new file. Both return 2 for a wrong argument count, 1 with a reason on err when
 * reading, converting or writing fails, and 0 on success.
 */
#include "game/ghosts/format/GhostFormatError.h"
#include "game/ghosts/format/GhostRecordFileData.h"
#include "runtime/platform/Files.h"
#include "runtime/platform/Json.h"
#include "tools/ToolRegistry.h"
#include "tools/ghost/GhostJson.h"

#include <ostream>

namespace
{
// A ghost record is a few kilobytes; anything far larger is not one.
constexpr size_t MaxInputBytes = 64u * 1024u * 1024u;

int Usage(std::ostream& err, const char* usage)
{
    err << "usage: montaro-tools ghost " << usage << "\n";
    return 2;
}

int Decode(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 1)
        return Usage(err, "decode FILE");
    auto bytes = Runtime::Files::ReadAll(args[0], MaxInputBytes);
    if (!bytes)
    {
        err << "ghost decode: " << bytes.Error() << "\n";
        return 1;
    }
    try
    {
        // ParseBinary fills this in. It is printed for the reader only, since FromJson does not
        // read the version back.
        int version = 0;
        const GhostRecordFileData record = GhostRecordFileData::ParseBinary(bytes.Value(), &version);
        // A name that is not valid UTF-8 prints with replacement characters. The default handler
        // would throw a JSON library exception, which the catch below does not handle.
        out << GhostJson::ToJson(record, version)
                   .dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
            << "\n";
        return 0;
    }
    catch (const GhostFormatError& error)
    {
        err << "ghost decode: " << error.what() << "\n";
        return 1;
    }
}

int Encode(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 2)
        return Usage(err, "encode JSON_FILE OUT");
    auto text = Runtime::Files::ReadAllText(args[0], MaxInputBytes);
    if (!text)
    {
        err << "ghost encode: " << text.Error() << "\n";
        return 1;
    }
    auto json = Runtime::Json::Parse(text.Value());
    if (!json)
    {
        err << "ghost encode: Invalid input format: " << json.Error() << "\n";
        return 1;
    }
    try
    {
        // Conversion and packing finish before the write starts, so a rejected document leaves the
        // output path untouched.
        const std::vector<uint8_t> bytes =
            GhostRecordFileData::GetFormatedData(GhostJson::FromJson(json.Value()));
        if (auto written = Runtime::Files::WriteAtomic(args[1], bytes); !written)
        {
            err << "ghost encode: " << written.Error() << "\n";
            return 1;
        }
        out << "wrote " << bytes.size() << " bytes to " << args[1] << "\n";
        return 0;
    }
    catch (const GhostFormatError& error)
    {
        err << "ghost encode: " << error.what() << "\n";
        return 1;
    }
}

const Tools::ToolRegistrar decodeCommand({"ghost", "decode", "FILE",
                                          "print a ghost record (GZIP transport form) as JSON", &Decode});
const Tools::ToolRegistrar encodeCommand({"ghost", "encode", "JSON_FILE OUT",
                                          "write the version-6 transport form of a ghost given as JSON",
                                          &Encode});
} // namespace
