// The property grid's editing rules: clipboard blocks, paste placement, row commands, accepted
// keys, the row values kept in step with the grid, and column unit conversion.
#include "core/editing/propertygrid.h"

#include <gtest/gtest.h>

namespace velor {
namespace {

// Each row's cells are joined by tabs and every row ends with CRLF, the last one too. A single
// cell is written bare with no line end, so "20.00" pastes as plain text. A one-column block still
// ends each line.
TEST(ClipboardBlock, CopyGivesTabsAndCrLfForABlockAndTheBareTextForOneCell)
{
    EXPECT_EQ(copyBlockText({{"1", "2", "3"}, {"4", "", "6"}}), "1\t2\t3\r\n4\t\t6\r\n");
    EXPECT_EQ(copyBlockText({{"20.00"}}), "20.00");
    EXPECT_EQ(copyBlockText({{"1"}, {"2"}}), "1\r\n2\r\n");
}

TEST(ClipboardBlock, ParsingSplitsLinesAndTabsAndEmptiesWhatIsNotANumber)
{
    struct Case
    {
        const char* name;
        std::string text;
        char separator;
        CellBlock expected;
    };
    // CRLF, a lone LF and a lone CR each end one line, and a line end at the very end adds no row.
    // A cell that is not a whole number under the given decimal separator is emptied: with ',' the
    // text "1.5" becomes "". An exponent such as "-4.5e1" is kept.
    const Case cases[] = {
        {"comma separator, a letter", "1,5\tx\r\n2\t3", ',', {{"1,5", ""}, {"2", "3"}}},
        {"last line ended", "1\t2\r\n3\t4\r\n", '.', {{"1", "2"}, {"3", "4"}}},
        {"lines ended by LF alone", "1\n2\n", '.', {{"1"}, {"2"}}},
        {"a lone CR ends a line", "1\r2", '.', {{"1"}, {"2"}}},
        {"an empty line in the middle counts", "1\r\n\r\n2", '.', {{"1"}, {""}, {"2"}}},
        {"malformed numbers", "1-2\t1.2.3\t-\t.\t-4.5e1", '.', {{"", "", "", "", "-4.5e1"}}},
        {"the other separator is not a number", "1.5\t2,5", ',', {{"", "2,5"}}},
        {"nothing", "", '.', {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseClipboardBlock(c.text, c.separator), c.expected) << c.name;
}

TEST(ClipboardBlock, PastePlacementAppendsRowsOnlyWhereAllowed)
{
    const CellBlock twoLines{{"1", "2"}, {"3", "4"}};
    const CellBlock threeLines{{"1"}, {"2"}, {"3"}};
    struct Case
    {
        const char* name;
        const CellBlock* block;
        int currentRow, currentColumn, rowCount;
        bool append;
        int expectedAppend;
        std::size_t expectedCells;
    };
    // Grid rows count the two fixed rows; 5 columns.
    const Case cases[] = {
        // One data row, two lines: the grid grows to one more data row than lines (2 + 2 + 1 rows).
        {"larger than the grid", &twoLines, 2, 0, 3, true, 2, 4},
        {"fits", &twoLines, 2, 0, 6, true, 0, 4},
        // Five data rows, pasted at the last: every line still finds its row.
        {"near the bottom", &threeLines, 6, 0, 7, true, 2, 3},
        {"vapor editor drops lines below the last row", &threeLines, 6, 0, 7, false, 0, 1},
        {"cells right of the last column are dropped", &twoLines, 2, 4, 4, true, 0, 2},
    };
    for (const Case& c : cases) {
        // The arguments are the block, the current grid row and column, the grid's row count, 5
        // columns, 2 fixed rows and whether rows may be appended.
        const PastePlan plan = planPaste(*c.block, c.currentRow, c.currentColumn, c.rowCount, 5, 2, c.append);
        EXPECT_EQ(plan.appendRows, c.expectedAppend) << c.name;
        EXPECT_EQ(plan.cells.size(), c.expectedCells) << c.name;
    }
    // Pasted at row 3, column 1, the block's first cell lands there and its last cell one row down
    // and one column right, at (4, 2).
    const PastePlan plan = planPaste(twoLines, 3, 1, 5, 5, 2, true);
    EXPECT_EQ(plan.cells.front(), (PasteCell{3, 1, "1"}));
    EXPECT_EQ(plan.cells.back(), (PasteCell{4, 2, "4"}));
}

TEST(GridRows, KeyboardCommandsNeedTheirPlaceAndOption)
{
    // "all" sets every option and "none" leaves each at its default. The cases show that appending
    // on Down or Tab, and Ctrl+Delete, depend on these options.
    const TEmiStringGridOptions all{true, true, true};
    const TEmiStringGridOptions none{};
    struct Case
    {
        const char* name;
        GridKey key;
        bool shift, ctrl;
        int row, column;
        TEmiStringGridOptions options;
        GridCommand expected;
    };
    // A grid of 5 rows and 3 columns.
    const Case cases[] = {
        {"down in the last row appends", GridKey::Down, false, false, 4, 1, all, GridCommand::AppendRow},
        {"down elsewhere only moves", GridKey::Down, false, false, 3, 1, all, GridCommand::None},
        {"down without the option only moves", GridKey::Down, false, false, 4, 1, none, GridCommand::None},
        {"tab in the last cell appends", GridKey::Tab, false, false, 4, 2, all, GridCommand::AppendRow},
        {"shift+tab in the last cell appends nothing", GridKey::Tab, true, false, 4, 2, all,
         GridCommand::None},
        {"tab before the last cell", GridKey::Tab, false, false, 4, 1, all, GridCommand::None},
        {"ctrl+insert", GridKey::Insert, false, true, 2, 0, all, GridCommand::InsertRow},
        {"insert without ctrl", GridKey::Insert, false, false, 2, 0, all, GridCommand::None},
        {"ctrl+delete", GridKey::Delete, false, true, 2, 0, all, GridCommand::DeleteRow},
        {"ctrl+delete without the option", GridKey::Delete, false, true, 2, 0, none, GridCommand::None},
    };
    // With 5 rows and 3 columns, row 4, column 2 is the last cell.
    for (const Case& c : cases)
        EXPECT_EQ(gridKeyCommand(c.key, c.shift, c.ctrl, c.row, c.column, 5, 3, c.options), c.expected)
            << c.name;
}

TEST(GridRows, DeletingTheOnlyDataRowOrAtTheMinimumOnlyEmptiesIt)
{
    // The arguments read as row count, fixed rows and minimum. The result is false when the row is
    // only emptied: 3 rows with 2 fixed leave one data row.
    EXPECT_FALSE(deleteRemovesRow(3, 2, 0)); // the only row below the fixed rows
    EXPECT_TRUE(deleteRemovesRow(4, 2, 0));
    EXPECT_FALSE(deleteRemovesRow(5, 2, 5)); // not above the minimum
    EXPECT_TRUE(deleteRemovesRow(6, 2, 5));
}

TEST(GridRows, RowValuesStayWithTheirRowsThroughInsertAppendAndDelete)
{
    RowValues<TLiquidRow> values;
    values.assign({{10, 1000, 4, 0.6, 0.001}, {20, 998, 4, 0.6, 0.001}, {30, 995, 4, 0.6, 0.001}});
    // With two fixed rows, the index into the values is the grid row minus 2. Grid row 3 is index
    // 1, so a default row goes in there and 20 and 30 deg.C move down one place.
    values.inserted(3);         // Ctrl+Insert at the second data row
    values.at(4).density = 990; // the row that held 20 deg.C is now grid row 4
    ASSERT_EQ(values.rows().size(), 4u);
    EXPECT_EQ(values.rows()[1], TLiquidRow{});
    EXPECT_EQ(values.rows()[2].temperature, 20);
    EXPECT_EQ(values.rows()[2].density, 990);
    EXPECT_EQ(values.rows()[0].density, 1000);

    // One default row is added at the end, so 4 values become 5. Writing at grid row 9 (index 7)
    // then grows the list to 8.
    values.appended();
    values.at(9).temperature = 90; // a write beyond the end extends with zero elements
    ASSERT_EQ(values.rows().size(), 8u);
    EXPECT_EQ(values.rows()[7].temperature, 90);

    // With true, the row is removed: index 1, the inserted empty row, goes, 20 deg.C returns to
    // index 1 and the count falls to 7.
    values.deleted(3, true);
    EXPECT_EQ(values.rows()[1].temperature, 20);
    // With false, the count stays at 7 and index 0 is reset to a default row.
    values.deleted(2, false);
    EXPECT_EQ(values.rows()[0], TLiquidRow{});
    EXPECT_EQ(values.rows().size(), 7u);
}

TEST(GridCells, OnlyTheCharactersOfANumberAreAccepted)
{
    // Digits, '-', the given separator, backspace (8) and carriage return (13) are accepted. The
    // other separator, letters including 'e', space, '+' and non-ASCII keys are refused.
    for (char32_t key : {U'0', U'9', U'-', U',', char32_t{8}, char32_t{13}})
        EXPECT_TRUE(acceptedCellKey(key, ',')) << static_cast<int>(key);
    for (char32_t key : {U'.', U'a', U'e', U' ', U'+', U'ą'})
        EXPECT_FALSE(acceptedCellKey(key, ',')) << static_cast<int>(key);
    EXPECT_TRUE(acceptedCellKey(U'.', '.'));
    // A partial number is a text that may still grow into a number: empty, a lone sign or a lone
    // separator. "-1" is already complete, so it is not partial.
    for (const char* partial : {"", "-", ","})
        EXPECT_TRUE(isPartialNumber(partial, ',')) << partial;
    EXPECT_FALSE(isPartialNumber("-1", ','));
}

TEST(GridColumns, AColumnConvertsBetweenUnitsAndBack)
{
    // Unit index 0 is the base unit. The arguments that follow the rows are the unit, the number
    // of decimals and the separator.
    const auto& temperature = liquidColumns()[0];
    const auto& viscosity = liquidColumns()[1];
    const std::vector<TLiquidRow> rows{{0, 1000, 4.2, 0.6, 0.001}, {100, 958, 4.2, 0.68, 0.00028}, {}};
    const int degF = unitIndex(Quantity::Temperature, "deg.F").value();
    const int centipoise = unitIndex(Quantity::Viscosity, "cP").value();

    EXPECT_EQ(columnTexts(temperature, rows, 0, 2, '.'),
              (std::vector<std::string>{"0.00", "100.00", "0.00"}));
    // A row never filled shows the conversion of 0 deg.C.
    EXPECT_EQ(columnTexts(temperature, rows, degF, 2, '.'),
              (std::vector<std::string>{"32.00", "212.00", "32.00"}));
    // The base viscosity is converted to cP: 0.001 gives 1,00 and 0.00028 gives 0,28, written with
    // the ',' separator.
    EXPECT_EQ(columnTexts(viscosity, rows, centipoise, 2, ','),
              (std::vector<std::string>{"1,00", "0,28", "0,00"}));
    // Asking again in the base unit after other units gives the first texts, so a conversion
    // leaves no state behind.
    EXPECT_EQ(columnTexts(temperature, rows, 0, 2, '.'),
              (std::vector<std::string>{"0.00", "100.00", "0.00"}));

    // A typed text goes back to the base unit; partial and malformed texts give nothing.
    EXPECT_NEAR(static_cast<double>(cellBaseValue(Quantity::Temperature, degF, "212", '.').value()), 100.0,
                1e-12);
    // 1,5 cP goes back to 0.0015 in the base unit, and 212 deg.F goes back to 100 deg.C.
    EXPECT_NEAR(static_cast<double>(cellBaseValue(Quantity::Viscosity, centipoise, "1,5", ',').value()),
                0.0015, 1e-15);
    // "-" is only a partial number and "1-2" is malformed; both give an empty optional.
    EXPECT_FALSE(cellBaseValue(Quantity::Temperature, 0, "-", '.'));
    EXPECT_FALSE(cellBaseValue(Quantity::Temperature, 0, "1-2", '.'));
}

} // namespace
} // namespace velor
