/*
 * Checks how text is turned into maps, lists and tables, and which faults stop a reading. Record
 * columns are matched by header name through the CsvProperties lists of Row and Ranked. A record
 * cell that does not convert is logged and leaves the field at its default, while a structural
 * fault such as a short line or a repeated key throws CsvError and gives no result. Keyed wraps
 * the keyed reading for the first tests; later ones call the other readings directly.
 */
#include "game/core/data/CsvUtility.h"

#include "runtime/core/Log.h"

#include <gtest/gtest.h>

#include <array>

using namespace Hollowpine::Core::Data;

namespace
{
enum class Kind
{
    Alpha = 0,
    Beta = 1,
};
std::span<const std::string_view> CsvEnumNames(Kind)
{
    static constexpr std::array<std::string_view, 2> names = {"Alpha", "Beta"};
    return names;
}

struct Row
{
    int ID = 0;
    std::string Name;
    float Speed = 0;
    bool On = false;
    Kind Type = Kind::Alpha;
    int Variant = 0;
    static std::span<const CsvProperty<Row>> CsvProperties()
    {
        // Variant is bound to the column name MapVariant, yet a header cell with the field name
        // fills it too; a header with both fails.
        static const std::array<CsvProperty<Row>, 6> props = {
            CSV_PROPERTY(Row, ID), CSV_PROPERTY(Row, Name), CSV_PROPERTY(Row, Speed),
            CSV_PROPERTY(Row, On), CSV_PROPERTY(Row, Type), CSV_PROPERTY_COLUMN(Row, Variant, "MapVariant")};
        return props;
    }
};

struct Ranked : IRank
{
    int Value = 0;
    std::string Label;
    static std::span<const CsvProperty<Ranked>> CsvProperties()
    {
        static const std::array<CsvProperty<Ranked>, 2> props = {CSV_PROPERTY(Ranked, Value),
                                                                 CSV_PROPERTY(Ranked, Label)};
        return props;
    }
};

OrderedMap<int, Row> Keyed(std::string_view text)
{
    return CsvUtility::GetDictionary<int, Row>(text, "ID", '\n', ',');
}
} // namespace

TEST(CsvKeyedReading, HeaderCellsAreTrimmedAndValuesConvertCultureFree)
{
    // The first data line ends in \r\n while lines are split on \n, so Beta must match with the \r
    // removed. Type takes a name (Beta) or a number (0).
    auto rows = Keyed(" ID , Name ,Speed,On,Type\n 5,Harbour,1.5e1,TRUE,Beta\r\n7,x,-0.25,false,0");
    ASSERT_EQ(rows.Count(), 2u);
    const Row& first = rows.At(5);
    EXPECT_EQ(first.Name, "Harbour");
    EXPECT_FLOAT_EQ(first.Speed, 15.0f);
    EXPECT_TRUE(first.On);
    EXPECT_EQ(first.Type, Kind::Beta);
    EXPECT_FLOAT_EQ(rows.At(7).Speed, -0.25f);
    EXPECT_EQ(rows.At(7).Type, Kind::Alpha);
    EXPECT_EQ(rows.Keys(), (std::vector<int>{5, 7}));
}

TEST(CsvKeyedReading, AliasColumnAndCaseSensitiveNames)
{
    struct Case
    {
        const char* Header;
        int Expected;
    };
    // Names match by exact case: a lower-case header binds nothing, so Variant keeps its initial
    // 0.
    for (Case c : {Case{"MapVariant", 3}, Case{"Variant", 3}, Case{"mapvariant", 0}, Case{"variant", 0}})
    {
        auto rows = Keyed(std::string("ID,") + c.Header + "\n1,3");
        EXPECT_EQ(rows.At(1).Variant, c.Expected) << c.Header;
    }
}

TEST(CsvKeyedReading, BadCellIsLoggedAndRecordStillAdded)
{
    Runtime::ScopedLogCapture log;
    auto rows = Keyed("ID,Speed,Type,On\n1,fast,Gamma,yes\n2,2.5,Beta,true");
    ASSERT_EQ(rows.Count(), 2u);
    EXPECT_FLOAT_EQ(rows.At(1).Speed, 0.0f);
    EXPECT_EQ(rows.At(1).Type, Kind::Alpha);
    EXPECT_FALSE(rows.At(1).On);
    // Three cells fail in record 1 (fast, Gamma, yes), with one log line each; record 2 converts
    // fully.
    EXPECT_EQ(log.Count("[CSV Parse Exception]"), 3u);
    for (const auto& line : log.Sink().Lines())
        EXPECT_EQ(line.Text.rfind("[CSV Parse Exception]", 0), 0u) << line.Text;
}

TEST(CsvKeyedReading, IntegerCellOfLettersLeavesZero)
{
    Runtime::ScopedLogCapture log;
    auto rows = Keyed("ID,MapVariant\n1,abc");
    EXPECT_EQ(rows.At(1).Variant, 0);
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Error, "[CSV Parse Exception]"));
}

TEST(CsvKeyedReading, StructuralFailuresVoidTheReading)
{
    struct Case
    {
        const char* Text;
        const char* Why;
    };
    const Case cases[] = {
        {"ID,Name\n1,a\n", "final line break leaves a one-cell last line"},
        {"ID,Name\n1,a\n1,b", "repeated ID"},
        {"ID,Name\n1", "short line"},
        {"ID,Name\nx,a", "key that does not convert"},
        {"ID,Name,MapVariant,Variant\n1,a,2,3", "two header cells naming one property"},
    };
    Runtime::ScopedLogCapture log;
    for (const Case& c : cases)
        EXPECT_THROW(Keyed(c.Text), CsvError) << c.Why;
}

TEST(CsvKeyedReading, TrailingLineBreakIsNotShortWhenOnlyColumnZeroMatches)
{
    // The empty last line has its one cell; what fails then is the empty key, not the length.
    Runtime::ScopedLogCapture log;
    try
    {
        // Unknown binds no property, so column 0 is the only one the reading needs; the message
        // names Int32 because the key conversion failed.
        Keyed("ID,Unknown\n4,z\n");
        FAIL() << "an empty key must fail";
    }
    catch (const CsvError& e)
    {
        EXPECT_NE(std::string(e.what()).find("Int32"), std::string::npos) << e.what();
    }
    try
    {
        // Here ID is column 1, which the empty last line does not reach, so the failure is about
        // length and not about the key's value.
        Keyed("Name,ID\nz,4\n");
        FAIL() << "a short line must fail";
    }
    catch (const CsvError& e)
    {
        EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos) << e.what();
    }
}

TEST(CsvKeyedReading, HeaderWithoutMatchesOrWithoutLinesGivesEmptyMap)
{
    // With no matching header cell the data line gives no record and nothing is thrown, even
    // though the key column ID is absent.
    EXPECT_EQ(Keyed("Nothing,Here\n1,2").Count(), 0u);
    EXPECT_EQ(Keyed("ID,Name").Count(), 0u);
}

TEST(CsvConversion, CellsConvertByCultureFreeRules)
{
    EXPECT_EQ(ParseInt32(" 5"), 5);
    EXPECT_EQ(ParseInt32("+12 "), 12);
    EXPECT_EQ(ParseInt32("-3"), -3);
    EXPECT_FLOAT_EQ(ParseFloat("2.5"), 2.5f);
    EXPECT_FLOAT_EQ(ParseFloat("1E-2"), 0.01f);
    EXPECT_TRUE(ParseBool("tRuE"));
    EXPECT_FALSE(ParseBool("FALSE"));
    // One sign at most.
    for (const char* bad : {"", "1.5", "1,5", "0x10", "99999999999", "5 5", "+-5", "-+5", "--5"})
        EXPECT_THROW(ParseInt32(bad), CsvConversionError) << bad;
    // The words inf and nan, which the C library's strtof accepts, must fail here, and so must a
    // decimal comma.
    for (const char* bad : {"", "2,5", "inf", "nan", "1.2.3", "abc", "+-2.5", "--2.5"})
        EXPECT_THROW(ParseFloat(bad), CsvConversionError) << bad;
    for (const char* bad : {"", "1", "yes", "truex"})
        EXPECT_THROW(ParseBool(bad), CsvConversionError) << bad;
}

TEST(CsvRankedReading, GroupsFollowSeparatorLines)
{
    // The first cell of a group's first line gives its key, 7 and then 8; the 99 on later lines is
    // ignored. The third cell is the rank, and a line of empty cells closes the group.
    const char* text = "x,y,z,Value,Label\n"
                       "7,,0,10,a\n"
                       "99,,1,11,b\n"
                       "99,,2,12,c\n"
                       ",,,\n"
                       "8,,0,20,d\n"
                       ",,5,21,e/,f";
    auto groups = CsvUtility::GetRankedDictionary<Ranked>(text, false, '\n', ',');
    ASSERT_EQ(groups.Keys(), (std::vector<int>{7, 8}));
    const auto& seven = groups.At(7);
    ASSERT_EQ(seven.size(), 3u);
    EXPECT_EQ(seven[0].Value, 10);
    EXPECT_EQ(seven[2].Label, "c");
    EXPECT_EQ(seven[2].Rank, 2);
    const auto& eight = groups.At(8);
    ASSERT_EQ(eight.size(), 2u);
    EXPECT_EQ(eight[1].Rank, 5);
    EXPECT_EQ(eight[1].Label, "e,f"); // data lines are escape-aware
}

TEST(CsvRankedReading, MultiHeaderReadsAHeaderAfterEverySeparator)
{
    // With the flag true, the line after the separator is read as a new header, so the second
    // group can order its columns differently: Value moves from column 3 to column 4, counted from
    // 0.
    const char* text = "x,y,z,Value\n"
                       "1,,0,5\n"
                       ",,,\n"
                       "x,y,z,Label,Value\n"
                       "2,,0,b,6";
    auto groups = CsvUtility::GetRankedDictionary<Ranked>(text, true, '\n', ',');
    EXPECT_EQ(groups.At(1)[0].Value, 5);
    EXPECT_EQ(groups.At(2)[0].Value, 6);
    EXPECT_EQ(groups.At(2)[0].Label, "b");
}

TEST(CsvRankedReading, StructuralFailures)
{
    struct Case
    {
        const char* Text;
        const char* Why;
    };
    // The first text repeats group 1 after a separator: groups are not merged. In the last, the
    // line has four cells but Label is bound to the fifth, so the line is too short.
    const Case cases[] = {
        {"x,y,z,Value\n1,,0,5\n,,,\n1,,0,6", "two groups for the same number"},
        {"x,y,z,Value\n1,,0,5\n", "empty last line"},
        {"x,y,z,Value\na,,0,5", "group number not an integer"},
        {"x,y,z,Value\n1,,r,5", "rank not an integer"},
        {"x,y,z,Value\n1,0", "fewer than three cells"},
        {"x,y,z,Value,Label\n1,,0,5", "line shorter than a bound column"},
    };
    for (const Case& c : cases)
        EXPECT_THROW(CsvUtility::GetRankedDictionary<Ranked>(c.Text, false, '\n', ','), CsvError) << c.Why;
}

TEST(CsvOtherReadings, ListTableSimpleListAndStringKeyed)
{
    auto list = CsvUtility::GetList<Row>("Name,ID\na,1\nb,2", '\n', ',');
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].Name, "b");

    auto values = CsvUtility::GetDictionary<float>("key,value\nspeed,1.5\nmass, 2", '\n', ',');
    EXPECT_FLOAT_EQ(values.At("speed"), 1.5f);
    EXPECT_FLOAT_EQ(values.At("mass"), 2.0f);
    EXPECT_THROW(CsvUtility::GetDictionary<int>("k,v\na,1\na,2", '\n', ','), CsvError);

    // The simple list skips the header and reads the second cell; x does not convert and becomes
    // 0, so positions still match the lines.
    EXPECT_EQ(CsvUtility::GetSimpleList("n,v\na,3\r\nb,x\nc,-1", '\n', ','), (std::vector<int>{3, 0, -1}));
    EXPECT_THROW(CsvUtility::GetSimpleList("n,v\nonly", '\n', ','), CsvError);

    // Blank cells are left out of a table row: in the first, B holds only a space, so HasColumn is
    // false. A row of blanks stays in the table, with Columns unset.
    auto table = CsvUtility::GetTable(" A , B \r\n 1 , \r\n,\r\n x,y", '\n', ',');
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0]["A"], "1");
    EXPECT_FALSE(table[0].HasColumn("B"));
    EXPECT_TRUE(table[1].IsEmpty());
    EXPECT_FALSE(table[1].Columns.has_value());
    EXPECT_EQ(table[2]["B"], "y");
    EXPECT_THROW(CsvUtility::GetTable("A,B\n1", '\n', ','), CsvError);
}

TEST(CsvOtherReadings, MissingRowDataColumnIsLogged)
{
    Runtime::ScopedLogCapture log;
    auto table = CsvUtility::GetTable("A\n1", '\n', ',');
    // Looking up an absent column gives an empty optional and a log entry instead of an exception.
    EXPECT_FALSE(table[0]["Z"].has_value());
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Error, "Row data neobsahuji Column s nazvem Z"));
}
