// The editing rules of the fluid editors' property grid: which keys a cell accepts, the keyboard
// row commands, what deleting a row does, copying and pasting a block of cells as clipboard text,
// the editor's row values kept in step with the grid rows, and the property columns with their
// unit conversion.
#pragma once

#include "core/fluids/fluidfiles.h"
#include "core/units/units.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velor {

/// The fixed rows of the fluid editors' grids: the column titles and the row under the unit boxes.
inline constexpr int kEditorFixedRows = 2;
/// Grid rows of an empty table: the two fixed rows and one data row.
inline constexpr int kEditorEmptyRows = 3;

/// The row commands the keyboard may perform.
struct TEmiStringGridOptions
{
    bool dgoAppendRow = false;
    bool dgoInsertRow = false;
    bool dgoDeleteRow = false;
};

enum class GridKey
{
    Down,
    Tab,
    Insert,
    Delete,
    Other,
};

enum class GridCommand
{
    None,
    AppendRow,
    InsertRow, ///< at the current row
    DeleteRow, ///< the current row
};

/// The row command a key performs before the grid's ordinary handling of it: Down in the last row
/// and Tab (without Shift) in the last cell append, Ctrl+Insert inserts, Ctrl+Delete deletes, each
/// only with its option.
GridCommand gridKeyCommand(GridKey key, bool shift, bool ctrl, int currentRow, int currentColumn,
                           int rowCount, int columnCount, const TEmiStringGridOptions& options);

/// True when deleting a row removes it; false when the row is only emptied (the grid has at most
/// one row below its fixed rows, or `rowCountMin` > 0 and the grid is not above it).
bool deleteRemovesRow(int rowCount, int fixedRows, int rowCountMin);

/// Keys a cell accepts: the digits, "-", the decimal separator, Backspace (8) and Enter (13).
bool acceptedCellKey(char32_t key, char separator);

/// An empty text, "-" or the decimal separator alone: a number still being typed, never stored.
bool isPartialNumber(std::string_view text, char separator);

/// A block of cell texts, row by row.
using CellBlock = std::vector<std::vector<std::string>>;

/// The clipboard text of a copied block: more than one cell gives each row's cells separated by
/// tabs and each row (the last too) ended by CR LF; a single cell gives its text alone.
std::string copyBlockText(const CellBlock& block);

/// Splits clipboard text into lines (at CR LF, and at a lone LF or CR as other programs end lines;
/// a last line without a line end counts when it is not empty) and each line into cells at tabs.
/// A cell that is not a number with `separator` becomes empty.
CellBlock parseClipboardBlock(std::string_view text, char separator);

/// One cell written by a paste (grid coordinates).
struct PasteCell
{
    int row = 0;
    int column = 0;
    std::string text;

    bool operator==(const PasteCell&) const = default;
};

struct PastePlan
{
    int appendRows = 0; ///< rows to append before the cells are written
    std::vector<PasteCell> cells;
};

/// Where a pasted block goes: line k to the current row + k, cell j to the current column + j;
/// cells right of the last column are dropped. With `appendRows`, a grid with fewer data rows than
/// the block has lines first grows to one more data row than lines, and always far enough that
/// every line of the block finds its row; without it lines below the last row are dropped.
PastePlan planPaste(const CellBlock& block, int currentRow, int currentColumn, int rowCount, int columnCount,
                    int fixedRows, bool appendRows);

/// The editor's row values in base units beside the grid: element i belongs to grid row i + 2
/// (below the two fixed rows), through every append, insert and delete.
template<typename Row>
class RowValues
{
public:
    std::vector<Row>& rows() { return m_rows; }
    const std::vector<Row>& rows() const { return m_rows; }
    void assign(std::vector<Row> rows) { m_rows = std::move(rows); }
    /// One element of zeros: the values of an emptied table.
    void clear() { m_rows.assign(1, Row{}); }

    /// A row was appended at the end of the grid.
    void appended() { m_rows.push_back(Row{}); }
    /// A row was inserted at grid row `gridRow`.
    void inserted(int gridRow)
    {
        const std::size_t at = index(gridRow);
        if (at <= m_rows.size())
            m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(at), Row{});
    }
    /// Grid row `gridRow` was removed (`removed`) or only emptied.
    void deleted(int gridRow, bool removed)
    {
        const std::size_t at = index(gridRow);
        if (at >= m_rows.size())
            return;
        if (removed)
            m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(at));
        else
            m_rows[at] = Row{};
    }
    /// The element of grid row `gridRow`, the array first extended with zero elements.
    Row& at(int gridRow)
    {
        const std::size_t i = index(gridRow);
        if (i >= m_rows.size())
            m_rows.resize(i + 1);
        return m_rows[i];
    }
    /// The element of grid row `gridRow`, or nullptr beyond the array's end.
    const Row* find(int gridRow) const
    {
        const std::size_t i = index(gridRow);
        return i < m_rows.size() ? &m_rows[i] : nullptr;
    }

private:
    static std::size_t index(int gridRow)
    {
        return gridRow < kEditorFixedRows ? 0 : static_cast<std::size_t>(gridRow - kEditorFixedRows);
    }
    std::vector<Row> m_rows{Row{}};
};

/// One property column of an editor grid.
template<typename Row>
struct PropertyColumn
{
    Quantity quantity;
    long double Row::*field;       ///< the row value, base unit
    std::string_view unitKey;      ///< "Units\Fluids" key of the column's unit box
    std::string_view precisionKey; ///< decimals key of "Settings\DecimalPoint\Fluids"
};

/// The five columns of the liquid editor: temperature, viscosity, heat capacity, conductivity, density.
std::span<const PropertyColumn<TLiquidRow>> liquidColumns();
/// The six columns of the vapor editor: temperature, pressure, latent heat, viscosity, heat
/// capacity, conductivity.
std::span<const PropertyColumn<TVaporRow>> vaporColumns();

/// A base value as a cell shows it: converted to the unit, fixed with the decimals.
std::string cellText(Quantity quantity, int unit, int decimals, long double baseValue, char separator);
/// A typed cell text in the unit as a base value; nullopt for a partial or malformed number.
std::optional<long double> cellBaseValue(Quantity quantity, int unit, std::string_view text, char separator);

/// The texts of one column for every row value, top to bottom (a column rewritten in a new unit).
template<typename Row>
std::vector<std::string> columnTexts(const PropertyColumn<Row>& column, const std::vector<Row>& rows,
                                     int unit, int decimals, char separator)
{
    std::vector<std::string> texts;
    texts.reserve(rows.size());
    for (const Row& row : rows)
        texts.push_back(cellText(column.quantity, unit, decimals, row.*column.field, separator));
    return texts;
}

} // namespace velor
