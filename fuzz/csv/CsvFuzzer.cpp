// libFuzzer target for the CSV reader (each design sheet's row type) and delimited strings: any
// text is read or refused with CsvError; a delimited list survives joining and splitting again.
#include "fuzz/support/FuzzInput.h"
#include "game/core/data/CsvUtility.h"
#include "game/core/data/DelimitedString.h"
#include "game/models/spreadsheets/Tables.h"

#include <cstdlib>

namespace Rows = Montaro::Models::GoogleSpreadsheets;
using Hollowpine::Core::Data::CsvError;
using Hollowpine::Core::Data::DelimitedString;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::QuietLog();
    const auto& sheets = Rows::Tables::Sheets();
    const Fuzz::Choice choice = Fuzz::Choose(data, size, sheets.size() + 1);
    if (choice.Case == sheets.size())
    {
        // One empty piece joins to the empty text, which splits into none: the one list that does
        // not come back.
        const std::vector<std::string> parts = DelimitedString::Split(choice.Rest);
        const bool loneEmpty = parts.size() == 1 && parts[0].empty();
        if (!loneEmpty && DelimitedString::Split(DelimitedString::Join(parts)) != parts)
            std::abort();
        (void)DelimitedString::UnEscapeString(choice.Rest);
        return 0;
    }
    static Rows::Tables tables(true, "-");
    try
    {
        tables.Parse(sheets[choice.Case].Gid, choice.Rest);
    }
    catch (const CsvError&)
    {
    }
    return 0;
}
