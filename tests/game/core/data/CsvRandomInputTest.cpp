/*
 * Feeds random text to the CSV readings and to DelimitedString::Split to show that malformed input
 * ends in a result or a CsvError. Each of 3000 rounds takes one of five headers, appends up to 59
 * random characters and passes the same text to each reading through ExpectOnlyCsvErrors, which
 * records a test failure with the text when another standard exception arrives.
 */
#include "game/core/data/CsvUtility.h"

#include "runtime/core/Log.h"
#include "runtime/math/Random.h"

#include <gtest/gtest.h>

#include <array>

using namespace Hollowpine::Core::Data;

namespace
{
struct Row : IRank
{
    int ID = 0;
    float F = 0;
    std::string S;
    bool B = false;
    static std::span<const CsvProperty<Row>> CsvProperties()
    {
        static const std::array<CsvProperty<Row>, 4> props = {CSV_PROPERTY(Row, ID), CSV_PROPERTY(Row, F),
                                                              CSV_PROPERTY(Row, S), CSV_PROPERTY(Row, B)};
        return props;
    }
};

// Every reading either returns or reports a structural failure: nothing else escapes, nothing
// reads out of bounds (the sanitizers watch).
template <class F> void ExpectOnlyCsvErrors(F&& read, const std::string& text)
{
    try
    {
        read();
    }
    catch (const CsvError&)
    {
    }
    catch (const std::exception& e)
    {
        ADD_FAILURE() << "unexpected " << e.what() << " for: " << text;
    }
}
} // namespace

TEST(CsvRandomInput, ReadingsFailOnlyWithCsvErrors)
{
    Runtime::ScopedLogCapture quiet;
    Runtime::Random random(12345);
    // Repeated characters are drawn more often: the comma fills 3 of the 21 places, so texts tend
    // to have several cells.
    const std::string alphabet = ",,,\n\n\r//  aB1-.9eTrue";
    const std::string headers[] = {"ID,F,S,B\n", "x,y,z,ID,S\n", "", "ID\n", "S,S\n"};
    for (int round = 0; round < 3000; ++round)
    {
        // The upper bound is exclusive: 0 to 4 index the five headers.
        std::string text = headers[random.Range(0, 5)];
        int length = random.Range(0, 60);
        for (int i = 0; i < length; ++i)
            text += alphabet[static_cast<size_t>(random.Range(0, static_cast<int>(alphabet.size())))];
        ExpectOnlyCsvErrors([&] { CsvUtility::GetDictionary<int, Row>(text, "ID", '\n', ','); }, text);
        ExpectOnlyCsvErrors([&] { CsvUtility::GetRankedDictionary<Row>(text, round % 2 == 0, '\n', ','); },
                            text);
        ExpectOnlyCsvErrors([&] { CsvUtility::GetList<Row>(text, '\n', ','); }, text);
        ExpectOnlyCsvErrors([&] { CsvUtility::GetDictionary<float>(text, '\n', ','); }, text);
        ExpectOnlyCsvErrors([&] { CsvUtility::GetTable(text, '\n', ','); }, text);
        ExpectOnlyCsvErrors([&] { CsvUtility::GetSimpleList(text, '\n', ','); }, text);
        // Split has no allowed failure, so it runs outside the wrapper and a CsvError from it
        // would fail the test too.
        auto pieces = DelimitedString::Split(text);
        (void)pieces;
    }
}
