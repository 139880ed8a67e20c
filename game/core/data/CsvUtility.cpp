/*
 * Holds the non-template part of the CSV reading: splitting text into lines and cells, reporting
 * errors, and two readers that need no row type. SplitAt does all the splitting and returns views,
 * so the source text must outlive the cells. Structural faults are thrown as CsvError and end the
 * reading, while a cell that fails to convert can be logged and passed to the current thread's
 * observer.
 */
#include "game/core/data/CsvUtility.h"

#include "runtime/core/Log.h"

namespace Hollowpine::Core::Data
{

namespace
{
thread_local CsvConversionObserver* CurrentObserver = nullptr;

void SplitAt(std::string_view text, char separator, std::vector<std::string_view>& out)
{
    out.clear();
    size_t start = 0;
    while (true)
    {
        size_t hit = text.find(separator, start);
        if (hit == std::string_view::npos)
        {
            out.push_back(text.substr(start));
            return;
        }
        out.push_back(text.substr(start, hit - start));
        start = hit + 1;
    }
}
} // namespace

// Saves the current observer before taking its place, forming a stack; observers must therefore be
// destroyed in reverse order of creation, on the same thread.
CsvConversionObserver::CsvConversionObserver(Callback callback, void* context)
    : _callback(callback), _context(context), _outer(CurrentObserver)
{
    CurrentObserver = this;
}

CsvConversionObserver::~CsvConversionObserver()
{
    CurrentObserver = _outer;
}

void CsvConversionObserver::Notify(size_t line, size_t column, std::string_view error)
{
    // Only the innermost observer is told; outer ones are not called.
    if (CurrentObserver)
        CurrentObserver->_callback(CurrentObserver->_context, line, column, error);
}

CsvLines::CsvLines(std::string_view text, char rowsSeparator)
{
    std::string_view source = text;
    if (text.find('\r') != std::string_view::npos)
    {
        _stripped.reserve(text.size());
        for (char c : text)
            if (c != '\r')
                _stripped += c;
        // The lines now point into _stripped, which is why the object cannot be copied.
        source = _stripped;
    }
    SplitAt(source, rowsSeparator, _lines);
}

std::vector<std::string_view> CsvUtility::SplitCells(std::string_view line, char columnsSeparator)
{
    std::vector<std::string_view> cells;
    SplitAt(line, columnsSeparator, cells);
    return cells;
}

void CsvUtility::SplitCells(std::string_view line, char columnsSeparator,
                            std::vector<std::string_view>& cells)
{
    SplitAt(line, columnsSeparator, cells);
}

void CsvUtility::LogParseException(std::string_view what)
{
    Runtime::Log::Error("[CSV Parse Exception]" + std::string(what));
}

// For cells the reading cannot do without: the conversion error becomes a CsvError carrying the
// line, so it stops the reading instead of being logged.
int CsvUtility::ParseStructuralInt(std::string_view cell, size_t line, const char* what)
{
    try
    {
        return ParseInt32(cell);
    }
    catch (const CsvConversionError& e)
    {
        throw CsvError(line, std::string("the ") + what + " is not an integer: " + e.what());
    }
}

std::vector<RowData> CsvUtility::GetTable(std::string_view text, char rowsSeparator, char columnsSeparator)
{
    // Carriage returns stay: trimming removes them from the cells.
    std::vector<std::string_view> lines;
    SplitAt(text, rowsSeparator, lines);
    std::vector<std::string> header;
    for (std::string_view cell : SplitCells(lines[0], columnsSeparator))
        header.emplace_back(TrimWhiteSpace(cell));
    std::vector<RowData> rows;
    std::vector<std::string_view> cells;
    for (size_t i = 1; i < lines.size(); ++i)
    {
        SplitAt(lines[i], columnsSeparator, cells);
        // A short line voids the table; cells beyond the header's width are ignored.
        if (cells.size() < header.size())
            throw CsvError(i, "has " + std::to_string(cells.size()) + " cells, the header has " +
                                  std::to_string(header.size()) + ".");
        RowData row;
        for (size_t c = 0; c < header.size(); ++c)
        {
            std::string_view cell = TrimWhiteSpace(cells[c]);
            if (cell.empty())
                continue;
            // The map is created at the first non-empty cell, so a row of blank cells is still
            // added, with Columns unset.
            if (!row.Columns)
                row.Columns.emplace();
            (*row.Columns)[header[c]] = std::string(cell);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<int> CsvUtility::GetSimpleList(std::string_view text, char rowsSeparator, char columnsSeparator)
{
    CsvLines lines(text, rowsSeparator);
    std::vector<int> result;
    std::vector<std::string_view> cells;
    for (size_t i = 1; i < lines.size(); ++i)
    {
        SplitAt(lines[i], columnsSeparator, cells);
        if (cells.size() < 2)
            throw CsvError(i, "fewer than two cells.");
        int value = 0;
        try
        {
            value = ParseInt32(cells[1]);
        }
        catch (const CsvConversionError&)
        {
            value = 0;
        }
        result.push_back(value);
    }
    return result;
}

} // namespace Hollowpine::Core::Data
