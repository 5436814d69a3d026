// Editing rules of the property grid: keys, row commands, clipboard blocks, columns.
#include "core/editing/propertygrid.h"

#include "core/base/numtext.h"

#include <algorithm>
#include <array>

namespace velor {

GridCommand gridKeyCommand(GridKey key, bool shift, bool ctrl, int currentRow, int currentColumn,
                           int rowCount, int columnCount, const TEmiStringGridOptions& options)
{
    // Rows are grid coordinates that include the fixed rows, so the last row is `rowCount - 1`
    // whether or not it holds data.
    const bool lastRow = currentRow == rowCount - 1;
    switch (key) {
    case GridKey::Down:
        // Down appends only from the last row and only with `dgoAppendRow`; everywhere else it
        // gives None, and the grid then moves down as usual.
        return lastRow && options.dgoAppendRow ? GridCommand::AppendRow : GridCommand::None;
    case GridKey::Tab:
        // Only a forward Tab from the bottom-right cell appends. Shift+Tab in that cell, or Tab in
        // any other cell, gives None.
        return !shift && lastRow && currentColumn == columnCount - 1 && options.dgoAppendRow
                   ? GridCommand::AppendRow
                   : GridCommand::None;
    case GridKey::Insert:
        return ctrl && options.dgoInsertRow ? GridCommand::InsertRow : GridCommand::None;
    case GridKey::Delete:
        return ctrl && options.dgoDeleteRow ? GridCommand::DeleteRow : GridCommand::None;
    case GridKey::Other:
        break;
    }
    return GridCommand::None;
}

bool deleteRemovesRow(int rowCount, int fixedRows, int rowCountMin)
{
    // With 2 fixed rows and `rowCount` 3 there is one data row, so this returns false: the row is
    // emptied and the grid keeps a data row.
    if (rowCount - fixedRows <= 1)
        return false;
    // A `rowCountMin` of 0 or less sets no minimum. With `rowCountMin` 5, a grid of 5 rows only
    // empties the row, and a grid of 6 removes it.
    return !(rowCountMin > 0 && rowCount <= rowCountMin);
}

bool acceptedCellKey(char32_t key, char separator)
{
    // Letters, spaces, "+" and exponent letters are refused. Backspace and Enter must pass, or the
    // cell could not be edited or confirmed.
    return (key >= U'0' && key <= U'9') || key == U'-' || key == static_cast<char32_t>(separator) ||
           key == 8 || key == 13;
}

bool isPartialNumber(std::string_view text, char separator)
{
    // Only a lone separator counts: with separator ',' the text "," is partial, while "-," is not
    // caught here and is left to `parseNumber`.
    return text.empty() || text == "-" || (text.size() == 1 && text.front() == separator);
}

std::string copyBlockText(const CellBlock& block)
{
    // A 1x1 block is returned bare, without a tab or a trailing CR LF. An empty block falls
    // through and yields an empty string.
    const bool single = block.size() == 1 && block.front().size() == 1;
    if (single)
        return block.front().front();
    std::string text;
    for (const auto& row : block) {
        for (std::size_t j = 0; j < row.size(); ++j) {
            if (j > 0)
                text += '\t';
            text += row[j];
        }
        // Every row ends with CR LF, the last one too: {{"a","b"},{"c","d"}} gives
        // "a\tb\r\nc\td\r\n".
        text += "\r\n";
    }
    return text;
}

CellBlock parseClipboardBlock(std::string_view text, char separator)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        // A CR LF pair is consumed as one line end so it does not produce an extra empty line. A
        // lone CR or LF each ends a line, so "\n\n" gives two empty lines.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Text that ends with a line end adds no trailing empty line: "1\t2\r\n3" gives the lines
    // "1\t2" and "3".
    if (start < text.size())
        lines.push_back(text.substr(start));

    CellBlock block;
    for (std::string_view line : lines) {
        std::vector<std::string> cells;
        std::size_t from = 0;
        while (true) {
            // Each tab starts a new cell, so a trailing tab adds a final empty cell and an empty
            // line gives one empty cell.
            const std::size_t tab = line.find('\t', from);
            const std::string_view cell =
                line.substr(from, tab == std::string_view::npos ? line.npos : tab - from);
            // A cell that `parseNumber` rejects becomes empty rather than being dropped, so the
            // cells after it keep their column positions.
            cells.push_back(parseNumber(cell, separator) ? std::string(cell) : std::string());
            if (tab == std::string_view::npos)
                break;
            from = tab + 1;
        }
        block.push_back(std::move(cells));
    }
    return block;
}

PastePlan planPaste(const CellBlock& block, int currentRow, int currentColumn, int rowCount, int columnCount,
                    int fixedRows, bool appendRows)
{
    PastePlan plan;
    const int lines = static_cast<int>(block.size());
    if (appendRows) {
        int wanted = rowCount;
        // Example: fixedRows 2, rowCount 3 (one data row) and a 4-line block give wanted = 2 + 4 +
        // 1 = 7.
        if (rowCount - fixedRows < lines)
            wanted = fixedRows + lines + 1;
        // A block pasted near the bottom must not lose its last lines.
        wanted = std::max(wanted, currentRow + lines);
        // `wanted` starts at `rowCount` and only grows, so `appendRows` is never negative. In the
        // example with currentRow 2, max(7, 6) = 7 and 4 rows are appended.
        plan.appendRows = wanted - rowCount;
        // The local row count takes the grown size, so the bound check below lets the lines reach
        // the appended rows.
        rowCount = wanted;
    }
    for (int k = 0; k < lines; ++k) {
        const int row = currentRow + k;
        // Later lines lie further down, so the first line past the bottom ends the loop.
        if (row >= rowCount)
            break;
        const auto& cells = block[static_cast<std::size_t>(k)];
        for (int j = 0; j < static_cast<int>(cells.size()); ++j) {
            const int column = currentColumn + j;
            // Cells past the last column are dropped; they do not wrap to the next row.
            if (column >= columnCount)
                break;
            // Empty texts are kept too, so a paste clears the cells whose clipboard text was not a
            // number.
            plan.cells.push_back({row, column, cells[static_cast<std::size_t>(j)]});
        }
    }
    return plan;
}

std::span<const PropertyColumn<TLiquidRow>> liquidColumns()
{
    // The array is built once on first call, and the returned span refers to it for the rest of
    // the program. The array index is the grid column index used by `SetTabISOValues`.
    static const std::array<PropertyColumn<TLiquidRow>, 5> columns{{
        {Quantity::Temperature, &TLiquidRow::temperature, "LiquidTemp", "TempFluids"},
        {Quantity::Viscosity, &TLiquidRow::viscosity, "LiquidDynVisc", "DynViscFluids"},
        {Quantity::HeatCapacity, &TLiquidRow::heatCapacity, "LiquidHeatCap", "HeatCapFluids"},
        {Quantity::Conductivity, &TLiquidRow::conductivity, "LiquidCond", "ConductFluids"},
        {Quantity::Density, &TLiquidRow::density, "LiquidDensity", "DensityFluids"},
    }};
    return columns;
}

std::span<const PropertyColumn<TVaporRow>> vaporColumns()
{
    static const std::array<PropertyColumn<TVaporRow>, 6> columns{{
        {Quantity::Temperature, &TVaporRow::temperature, "VaporTemp", "TempFluids"},
        {Quantity::Pressure, &TVaporRow::pressure, "VaporPress", "PressFluids"},
        {Quantity::LatentHeat, &TVaporRow::latentHeat, "VaporLatHeat", "LatHeatFluids"},
        {Quantity::Viscosity, &TVaporRow::viscosity, "VaporDynVisc", "DynViscFluids"},
        {Quantity::HeatCapacity, &TVaporRow::heatCapacity, "VaporHeatCap", "HeatCapFluids"},
        {Quantity::Conductivity, &TVaporRow::conductivity, "VaporCond", "ConductFluids"},
    }};
    return columns;
}

std::string cellText(Quantity quantity, int unit, int decimals, long double baseValue, char separator)
{
    // The value is converted from the base unit into the column's unit before it is formatted with
    // the decimals and separator.
    return formatReadable(convertFromBase(quantity, unit, baseValue), decimals, separator);
}

std::optional<long double> cellBaseValue(Quantity quantity, int unit, std::string_view text, char separator)
{
    // Partial texts return nullopt before any parsing, so a cell still being typed leaves the
    // stored value untouched.
    if (isPartialNumber(text, separator))
        return std::nullopt;
    const auto number = parseNumber(text, separator);
    if (!number)
        return std::nullopt;
    // The parsed number is in the column's unit; the result is stored in base units.
    return convertToBase(quantity, unit, *number);
}

} // namespace velor
