#pragma once

#include "game/core/data/CsvConvert.h"
#include "game/core/data/CsvProperty.h"
#include "game/core/data/DelimitedString.h"
#include "game/core/data/OrderedMap.h"
#include "game/core/data/RowData.h"

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Hollowpine::Core::Data
{

// A structural failure: the whole reading is void (short line, bad or repeated key, bad group
// number or rank, two header cells naming one property).
class CsvError : public std::runtime_error
{
public:
    // line: 0-based line of the text where the reading stopped.
    CsvError(size_t line, const std::string& message)
        : std::runtime_error("Line " + std::to_string(line) + ": " + message), _line(line), _reason(message)
    {
    }
    size_t Line() const { return _line; }
    // The message without the line.
    const std::string& Reason() const { return _reason; }

private:
    size_t _line;
    std::string _reason;
};

// Lets a checker see every cell that failed to convert (line, column, error) while it is alive;
// the game itself only logs them. One per thread; nesting restores the outer one.
class CsvConversionObserver
{
public:
    using Callback = void (*)(void* context, size_t line, size_t column, std::string_view error);
    CsvConversionObserver(Callback callback, void* context);
    ~CsvConversionObserver();
    CsvConversionObserver(const CsvConversionObserver&) = delete;
    CsvConversionObserver& operator=(const CsvConversionObserver&) = delete;

    static void Notify(size_t line, size_t column, std::string_view error);

private:
    Callback _callback;
    void* _context;
    CsvConversionObserver* _outer;
};

// The lines of a text: carriage returns removed, then split at the separator; a final separator
// gives an empty last line. The views point into the text or into this object.
class CsvLines
{
public:
    CsvLines(std::string_view text, char rowsSeparator);
    CsvLines(const CsvLines&) = delete;
    CsvLines& operator=(const CsvLines&) = delete;

    size_t size() const { return _lines.size(); }
    std::string_view operator[](size_t i) const { return _lines[i]; }

private:
    std::string _stripped;
    std::vector<std::string_view> _lines;
};

// A row type binds its columns through `static std::span<const CsvProperty<T>> CsvProperties()`.
template <class T>
concept CsvRow = std::is_default_constructible_v<T> && requires
{
    {
        T::CsvProperties()
        } -> std::convertible_to<std::span<const CsvProperty<T>>>;
};

template <class T> struct CsvBinding
{
    const CsvProperty<T>* Property;
    size_t Column;
};

// Plain CSV with no quoting. The game passes '\n' and ','.
class CsvUtility
{
public:
    static constexpr int DictionaryKeyColumnIndex = 0;
    static constexpr int DictionaryValueTypeColumnIndex = 1;
    static constexpr int DictionaryRankColumnIndex = 2;

    // Header matching: each trimmed header cell binds the property of exactly that name, else the
    // first property whose column alias equals it; unmatched cells are ignored.
    template <CsvRow T>
    static std::vector<CsvBinding<T>> GetProperties(const std::vector<std::string_view>& header)
    {
        std::vector<CsvBinding<T>> bindings;
        auto props = T::CsvProperties();
        for (size_t i = 0; i < header.size(); ++i)
        {
            std::string_view cell = TrimWhiteSpace(header[i]);
            const CsvProperty<T>* match = nullptr;
            for (const auto& p : props)
                if (p.Name == cell)
                {
                    match = &p;
                    break;
                }
            if (!match)
                for (const auto& p : props)
                    if (!p.Column.empty() && p.Column == cell)
                    {
                        match = &p;
                        break;
                    }
            if (!match)
                continue;
            for (const auto& b : bindings)
                if (b.Property == match)
                    throw CsvError(0, "two header cells name the property " + std::string(match->Name) + ".");
            bindings.push_back({match, i});
        }
        return bindings;
    }

    // Converts one cell into the property; a failure is logged as "[CSV Parse Exception]..." and
    // the property keeps its value.
    template <class T>
    static void SetProperty(std::string_view value, const CsvProperty<T>& property, T& instance)
    {
        SetProperty(value, property, instance, 0, 0);
    }

    // The same, telling an observer where the cell was.
    template <class T>
    static void SetProperty(std::string_view value, const CsvProperty<T>& property, T& instance, size_t line,
                            size_t column)
    {
        try
        {
            property.Set(instance, value);
        }
        catch (const std::exception& e)
        {
            LogParseException(e.what());
            CsvConversionObserver::Notify(line, column, e.what());
        }
    }

    // Keyed reading: one record per line, keyed by the indexColumnName column.
    template <class TKey, CsvRow TValue>
    static OrderedMap<TKey, TValue> GetDictionary(std::string_view text, std::string_view indexColumnName,
                                                  char rowsSeparator, char columnsSeparator)
    {
        OrderedMap<TKey, TValue> result;
        CsvLines lines(text, rowsSeparator);
        auto bindings = GetProperties<TValue>(SplitCells(lines[0], columnsSeparator));
        if (bindings.empty() || lines.size() <= 1)
            return result;
        result.reserve(lines.size() - 1);
        std::vector<std::string_view> cells;
        for (size_t i = 1; i < lines.size(); ++i)
        {
            TValue record{};
            TKey key{};
            SplitCells(lines[i], columnsSeparator, cells);
            for (const auto& b : bindings)
            {
                std::string_view cell = CellAt(cells, b.Column, i);
                SetProperty(cell, *b.Property, record, i, b.Column);
                if (b.Property->Name == indexColumnName)
                    key = ConvertKey<TKey>(cell, i);
            }
            if (!result.TryAdd(key, std::move(record)))
                throw CsvError(i, "an item with the same key has already been added (" +
                                      std::string(indexColumnName) + " " + KeyText(key) + ").");
        }
        return result;
    }

    // Ranked reading: line 0 is the header (cells from the fourth on name properties); the line
    // after the header or after a separator (empty third cell) starts a group whose number is its
    // cell 0; each data line is one record with its rank in cell 2. With multiHeader, every
    // separator is followed by a new header line.
    template <CsvRow T>
    static OrderedMap<int, std::vector<T>> GetRankedDictionary(std::string_view text, bool multiHeader,
                                                               char rowsSeparator, char columnsSeparator)
    {
        OrderedMap<int, std::vector<T>> result;
        CsvLines lines(text, rowsSeparator);
        size_t headerLine = 0;
        std::vector<std::string_view> header;
        std::vector<CsvBinding<T>> bindings;
        std::vector<T>* group = nullptr;
        int groupKey = 0;
        bool recordClassSet = false;
        for (size_t i = 0; i < lines.size(); ++i)
        {
            std::vector<std::string> cells = DelimitedString::Split(lines[i]);
            if (cells.size() < 3)
                throw CsvError(i, "fewer than three cells.");
            if (cells[DictionaryRankColumnIndex].empty())
            {
                headerLine = multiHeader ? i + 1 : i;
                continue;
            }
            if (i == headerLine && (bindings.empty() || multiHeader))
            {
                std::vector<std::string_view> all = SplitCells(lines[i], columnsSeparator);
                header.assign(all.begin() + std::min<size_t>(3, all.size()), all.end());
                continue;
            }
            if (i == headerLine + 1)
            {
                // Only one record class exists per reading (cell 1 may name it; anything else falls
                // back to T, which is what an unknown name does too).
                recordClassSet = true;
                groupKey = ParseStructuralInt(cells[DictionaryKeyColumnIndex], i, "group number");
                bindings = GetProperties<T>(header);
                if (!result.TryAdd(groupKey, {}))
                    throw CsvError(i, "group " + std::to_string(groupKey) + " is already present.");
                group = result.Find(groupKey);
            }
            if (recordClassSet && !bindings.empty() && group)
            {
                int rank = ParseStructuralInt(cells[DictionaryRankColumnIndex], i, "rank");
                T record{};
                for (const auto& b : bindings)
                    SetProperty(std::string_view(CellAt(cells, b.Column + 3, i)), *b.Property, record, i,
                                b.Column + 3);
                if constexpr (std::is_base_of_v<IKey, T>)
                    record.Key = groupKey;
                if constexpr (std::is_base_of_v<IRank, T>)
                    record.Rank = rank;
                group->push_back(std::move(record));
            }
        }
        return result;
    }

    // Every line from 1 becomes a record.
    template <CsvRow T>
    static std::vector<T> GetList(std::string_view text, char rowsSeparator, char columnsSeparator)
    {
        std::vector<T> result;
        CsvLines lines(text, rowsSeparator);
        auto bindings = GetProperties<T>(SplitCells(lines[0], columnsSeparator));
        if (bindings.empty() || lines.size() <= 1)
            return result;
        std::vector<std::string_view> cells;
        for (size_t i = 1; i < lines.size(); ++i)
        {
            T record{};
            SplitCells(lines[i], columnsSeparator, cells);
            for (const auto& b : bindings)
                SetProperty(CellAt(cells, b.Column, i), *b.Property, record, i, b.Column);
            result.push_back(std::move(record));
        }
        return result;
    }

    // String-keyed values: cell 0 is the key, cell 1 the value.
    template <class T>
    static OrderedMap<std::string, T> GetDictionary(std::string_view text, char rowsSeparator,
                                                    char columnsSeparator)
    {
        OrderedMap<std::string, T> result;
        CsvLines lines(text, rowsSeparator);
        std::vector<std::string_view> cells;
        for (size_t i = 1; i < lines.size(); ++i)
        {
            SplitCells(lines[i], columnsSeparator, cells);
            std::string key(CellAt(cells, DictionaryKeyColumnIndex, i));
            T value = ConvertKey<T>(CellAt(cells, DictionaryValueTypeColumnIndex, i), i);
            if (!result.TryAdd(key, std::move(value)))
                throw CsvError(i, "key '" + key + "' is already present.");
        }
        return result;
    }

    static std::vector<RowData> GetTable(std::string_view text, char rowsSeparator, char columnsSeparator);
    static std::vector<int> GetSimpleList(std::string_view text, char rowsSeparator, char columnsSeparator);

    static std::vector<std::string_view> SplitCells(std::string_view line, char columnsSeparator);
    static void SplitCells(std::string_view line, char columnsSeparator,
                           std::vector<std::string_view>& cells);
    static void LogParseException(std::string_view what);

private:
    // The return type is spelled out: templates above this line call it before its body is seen.
    template <class C> static const C& CellAt(const std::vector<C>& cells, size_t column, size_t line)
    {
        if (column >= cells.size())
            throw CsvError(line, "has " + std::to_string(cells.size()) + " cells, column " +
                                     std::to_string(column) + " is missing.");
        return cells[column];
    }

    template <class K> static K ConvertKey(std::string_view cell, size_t line)
    {
        try
        {
            return CsvConvert<K>::Parse(cell);
        }
        catch (const CsvConversionError& e)
        {
            throw CsvError(line, e.what());
        }
    }

    template <class K> static std::string KeyText(const K& key)
    {
        if constexpr (std::is_arithmetic_v<K>)
            return std::to_string(key);
        else
            return std::string(key);
    }

    static int ParseStructuralInt(std::string_view cell, size_t line, const char* what);
};

} // namespace Hollowpine::Core::Data
