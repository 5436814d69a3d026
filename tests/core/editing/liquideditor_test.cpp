// The liquid editor over a small fluid database: what is shown at a pressure, adding a liquid with
// two isobars, replacing, renaming and deleting, and the inputs it refuses instead of dropping.
#include "../fluids/fluidtestutil.h"
#include "core/base/numtext.h"
#include "core/base/recordfile.h"
#include "core/editing/liquideditor.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <gtest/gtest.h>

namespace velor {
namespace {

/// Answers the editor's questions from a list and records what was asked; with the list used up
/// it answers as a closed dialog (-1).
class ScriptedPrompt : public LiquidEditorPrompt
{
public:
    int ask(LiquidDialog dialog, std::string_view) override
    {
        // Each dialog is recorded before the answer is looked up, so a question asked after the
        // answers run out still shows in `asked`.
        asked.push_back(dialog);
        if (answers.empty())
            return -1;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // Answers are used from the front, one per question, in the order the editor asks.
    std::deque<int> answers;
    std::vector<LiquidDialog> asked;
};

// Temperature, density, heat capacity, conductivity, viscosity.
const TTableAllPropL kWater100{{20, 998, 4.18, 0.60, 0.0010}, {80, 972, 4.19, 0.67, 0.00035}};
// Water has a second isobar at 200, and Oil a single one at 101.325. Halfway between water's two
// isobars, at 150, the density at 20 degrees is (998 + 1000) / 2 = 999.
const TTableAllPropL kWater200{{20, 1000, 4.16, 0.62, 0.0012}, {80, 974, 4.17, 0.69, 0.00037}};
const TTableAllPropL kOil{{20, 870, 1.9, 0.13, 0.03}, {100, 820, 2.2, 0.12, 0.005}};

// Rows typed as text come back as the nearest long double of the decimal text.
void expectRowsNear(const TTableAllPropL& actual, const TTableAllPropL& expected)
{
    // The tolerance is relative, with a floor of 1. Small values such as a viscosity of 0.00035
    // are therefore compared to within an absolute 1e-9.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        for (long double TLiquidRow::*field :
             {&TLiquidRow::temperature, &TLiquidRow::density, &TLiquidRow::heatCapacity,
              &TLiquidRow::conductivity, &TLiquidRow::viscosity})
            EXPECT_NEAR(static_cast<double>(actual[i].*field), static_cast<double>(expected[i].*field),
                        1e-9 * std::max(1.0, std::abs(static_cast<double>(expected[i].*field))))
                << "row " << i;
}

class LiquidEditorTest : public test::FluidFolderTest
{
protected:
    void SetUp() override
    {
        // Water is key 1 and Oil key 2. The rows are written as water 100, oil, water 200, so one
        // liquid's records are not contiguous in the property file; recordsOf filters by key for
        // that reason.
        FluidFolderTest::SetUp();
        files = std::make_unique<FluidFiles>(dir);
        ASSERT_TRUE(files->AppendLiquid({1, "Water", false, 0}, kLiquidsDat));
        ASSERT_TRUE(files->AppendLiquid({2, "Oil", false, 0}, kLiquidsDat));
        ASSERT_TRUE(files->WriteLiquidRows(1, kWater100, 100, false, kPropLiquidsDat));
        ASSERT_TRUE(files->WriteLiquidRows(2, kOil, 101.325L, false, kPropLiquidsDat));
        ASSERT_TRUE(files->WriteLiquidRows(1, kWater200, 200, false, kPropLiquidsDat));
        // The editor is built only after the database is filled, so it starts on the stored
        // liquids.
        editor = std::make_unique<LiquidEditor>(*files, prompt);
    }

    // The user types a new name, a pressure and a table of rows.
    void typeNew(const std::string& name, const std::string& pressure, const TTableAllPropL& rows,
                 bool pressNew = true)
    {
        // Passing false types over whatever the editor shows, without pressing New first. The
        // deletion test uses this.
        if (pressNew)
            editor->btnNewClick();
        // The key press comes before the change, as it does when the user types a name.
        editor->cbLiquidNameKeyPress();
        editor->cbLiquidNameChange(name);
        typePressure(pressure);
        typeRows(rows);
    }
    void typePressure(const std::string& pressure)
    {
        // The pressure goes through the same key press and edit pair that a typed entry does.
        editor->cbLiquidPressKeyPress(true);
        editor->cbLiquidPressEdited(pressure);
    }
    void typeRows(const TTableAllPropL& rows)
    {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Grid row 2 is the first data row: the replace test edits row 2 and expects row 0 of
            // the table to change.
            const int gridRow = static_cast<int>(i) + kEditorFixedRows;
            const TLiquidRow& r = rows[i];
            // The grid columns run temperature, viscosity, heat capacity, conductivity, density.
            // That is not the field order of TLiquidRow, so column 4 is density.
            const long double cells[] = {r.temperature, r.viscosity, r.heatCapacity, r.conductivity,
                                         r.density};
            for (int column = 0; column < 5; ++column)
                ASSERT_TRUE(editor->SetTabISOValues(column, gridRow,
                                                    std::to_string(static_cast<double>(cells[column])), 0));
        }
    }
    // The records of one liquid key in a property file, as stored bytes.
    Bytes recordsOf(std::int32_t key) const
    {
        const Bytes all = bytesOf("PropLiquids.dat");
        const TTablePropL records = files->ReadLiquidPropFile(kPropLiquidsDat);
        Bytes kept;
        // Only whole records are walked. Record at / kLiquidPropRecSize is checked for its key,
        // and a trailing partial record is skipped.
        for (std::size_t at = 0; at + kLiquidPropRecSize <= all.size(); at += kLiquidPropRecSize)
            if (records[at / kLiquidPropRecSize].key == key)
                kept.insert(kept.end(), all.begin() + static_cast<std::ptrdiff_t>(at),
                            all.begin() + static_cast<std::ptrdiff_t>(at + kLiquidPropRecSize));
        return kept;
    }

    // The prompt and the files are declared before the editor. Members are destroyed in reverse
    // order, so both outlive the editor that refers to them.
    ScriptedPrompt prompt;
    std::unique_ptr<FluidFiles> files;
    std::unique_ptr<LiquidEditor> editor;
};

TEST_F(LiquidEditorTest, StoredRowsShowInBlackAndRowsBetweenIsobarsInBlue)
{
    editor->Create("Water", 100);
    EXPECT_FALSE(editor->interpolated());
    EXPECT_EQ(editor->pressureText(), "100.00");
    // Two data rows plus the fixed rows above them.
    EXPECT_EQ(editor->tableRowCount(), 4);
    EXPECT_EQ(editor->values().rows(), kWater100);

    // 150 lies between the 100 and 200 isobars, so the rows are interpolated rather than stored.
    editor->Create("Water", 150);
    EXPECT_TRUE(editor->interpolated());
    ASSERT_EQ(editor->values().rows().size(), 2u);
    EXPECT_NEAR(static_cast<double>(editor->values().rows()[0].density), 999.0, 1e-9);

    // The lowest pressure 101.325 kPa shows rounded to 2 decimals: read at the text's value it is
    // clamped to the isobar (blue); the list entry stands for the stored 101.325 (black).
    const std::string shown = formatFixed(101.325L, 2);
    ASSERT_NE(shown, "101.325");
    // Switching to Oil shows its pressure as rounded text. Read at that value, which is not
    // exactly 101.325, the table counts as interpolated.
    editor->cbLiquidNameChange("Oil");
    EXPECT_EQ(editor->pressureText(), shown);
    EXPECT_TRUE(editor->interpolated());
    editor->cbLiquidPressDropDown();
    ASSERT_EQ(editor->pressureEntries(), std::vector<std::string>{shown});
    // Picking the list entry uses the stored pressure itself, so the stored rows show exactly.
    editor->cbLiquidPressPicked(0);
    EXPECT_FALSE(editor->interpolated());
    EXPECT_EQ(editor->values().rows(), kOil);
}

TEST_F(LiquidEditorTest, ANewLiquidIsAddedWithTwoIsobarsAndNothingElseChanges)
{
    const Bytes liquidsBefore = bytesOf("Liquids.dat");
    const Bytes waterBefore = recordsOf(1);
    const Bytes oilBefore = recordsOf(2);
    const TTableAllPropL at300{{10, 1050, 3.6, 0.45, 0.004}, {60, 1030, 3.7, 0.47, 0.0015}};
    const TTableAllPropL at400{{10, 1051, 3.6, 0.45, 0.0041}, {60, 1031, 3.7, 0.47, 0.0016}};

    typeNew("Glycol 30", "300", at300);
    // Answer 0 to AddLiquid creates the liquid, which takes the next key, 3.
    prompt.answers = {0};
    editor->btnSaveClick();
    ASSERT_EQ(prompt.asked, std::vector<LiquidDialog>{LiquidDialog::AddLiquid});
    EXPECT_EQ(files->LiquidKey("Glycol 30", kLiquidsDat), 3);

    // A second pressure for the same liquid is offered as a new table (AddTable) rather than a new
    // liquid.
    typePressure("400");
    typeRows(at400);
    prompt.answers = {0};
    editor->btnSaveClick();
    EXPECT_EQ(prompt.asked.back(), LiquidDialog::AddTable);
    expectRowsNear(files->LiquidRowsAt(3, 300, kPropLiquidsDat), at300);
    expectRowsNear(files->LiquidRowsAt(3, 400, kPropLiquidsDat), at400);
    // The working copy holds the edited liquid again.
    EXPECT_EQ(files->LiquidKey("Glycol 30", kLiquidsTmp), 3);

    const Bytes liquidsAfter = bytesOf("Liquids.dat");
    // The new liquid is only appended, so the old bytes of Liquids.dat stay as its prefix.
    EXPECT_EQ(
        Bytes(liquidsAfter.begin(), liquidsAfter.begin() + static_cast<std::ptrdiff_t>(liquidsBefore.size())),
        liquidsBefore);
    EXPECT_EQ(recordsOf(1), waterBefore);
    EXPECT_EQ(recordsOf(2), oilBefore);
}

TEST_F(LiquidEditorTest, IncompleteRowsZeroPressureAndMalformedCellsAreRefusedWithAMessage)
{
    const Bytes liquids = bytesOf("Liquids.dat");
    const Bytes props = bytesOf("PropLiquids.dat");
    struct Case
    {
        const char* name;
        std::string pressure;
        TTableAllPropL rows;
        bool cellsWellFormed;
        LiquidDialog expected;
    };
    const Case cases[] = {
        {"zero viscosity",
         "300",
         {{10, 1050, 3.6, 0.45, 0.004}, {60, 1030, 3.7, 0.47, 0}},
         true,
         LiquidDialog::IncompleteRows},
        {"only temperatures", "300", {{10, 0, 0, 0, 0}}, true, LiquidDialog::IncompleteRows},
        {"pressure 0", "0", {{10, 1050, 3.6, 0.45, 0.004}}, true, LiquidDialog::InvalidPressure},
        {"a cell that is not a number",
         "300",
         {{10, 1050, 3.6, 0.45, 0.004}},
         false,
         LiquidDialog::InvalidCell},
    };
    for (const Case& c : cases) {
        typeNew("Brine", c.pressure, c.rows);
        prompt.asked.clear();
        // Two answers are ready so that any second dialog would be answered and show up in
        // `asked`. Each case must ask exactly one dialog and write nothing.
        prompt.answers = {0, 0};
        editor->btnSaveClick(c.cellsWellFormed);
        EXPECT_EQ(prompt.asked, std::vector<LiquidDialog>{c.expected}) << c.name;
        EXPECT_EQ(bytesOf("Liquids.dat"), liquids) << c.name;
        EXPECT_EQ(bytesOf("PropLiquids.dat"), props) << c.name;
    }
}

TEST_F(LiquidEditorTest, SavingAtAStoredPressureReplacesExactlyThatTable)
{
    editor->Create("Water", 100);
    const Bytes oil = recordsOf(2);
    // Column 4 (density) of row 2 (the first data row) is the first row's density: 998 becomes
    // 997.
    ASSERT_TRUE(editor->SetTabISOValues(4, 2, "997", 0));
    prompt.answers = {0};
    editor->btnSaveClick();
    EXPECT_EQ(prompt.asked, std::vector<LiquidDialog>{LiquidDialog::ReplaceTable});
    TTableAllPropL expected = kWater100;
    expected[0].density = 997;
    EXPECT_EQ(files->LiquidRowsAt(1, 100, kPropLiquidsDat), expected);
    EXPECT_EQ(files->LiquidRowsAt(1, 200, kPropLiquidsDat), kWater200);
    EXPECT_EQ(recordsOf(2), oil);
}

TEST_F(LiquidEditorTest, ANewNameOverTheLoadedLiquidRenamesItUnderItsKey)
{
    editor->Create("Oil", 101.325L);
    editor->cbLiquidPressDropDown();
    editor->cbLiquidPressPicked(0);
    editor->cbLiquidNameKeyPress();
    editor->cbLiquidNameChange("Thermal oil");
    EXPECT_EQ(editor->values().rows(), kOil); // a new name keeps the table
    // Answer 1 to NewOrRename renames the loaded liquid. Answer 0 then confirms replacing its
    // table.
    prompt.answers = {1, 0};
    editor->btnSaveClick();
    EXPECT_EQ(prompt.asked,
              (std::vector<LiquidDialog>{LiquidDialog::NewOrRename, LiquidDialog::ReplaceTable}));
    EXPECT_EQ(files->LiquidKey("Thermal oil", kLiquidsDat), 2);
    EXPECT_EQ(files->LiquidKey("Oil", kLiquidsDat), 0);
    EXPECT_EQ(files->LiquidRowsAt(2, 101.325L, kPropLiquidsDat), kOil);
}

TEST_F(LiquidEditorTest, DeletingAPressureThenTheLiquidLeavesTheOtherRecordsByteForByte)
{
    const Bytes oilRecords = recordsOf(2);
    const Bytes liquids = bytesOf("Liquids.dat");

    editor->Create("Water", 200);
    // Water has two records at 100 and two at 200; deleting the shown pressure leaves the two at
    // 100.
    prompt.answers = {1, 0}; // only the shown pressure, then confirm
    editor->btnDeleteClick();
    EXPECT_EQ(prompt.asked,
              (std::vector<LiquidDialog>{LiquidDialog::DeleteLiquid, LiquidDialog::DeleteTable}));
    EXPECT_EQ(files->LiquidPressures(1, kPropLiquidsDat), (TTableF{100, 100}));

    // The last pressure only goes with the whole liquid.
    editor->Create("Water", 100);
    prompt.asked.clear();
    // Answer 1 again would delete only the shown pressure. That is not done for the last one left,
    // so nothing further is asked and both records stay.
    prompt.answers = {1};
    editor->btnDeleteClick();
    EXPECT_EQ(prompt.asked, std::vector<LiquidDialog>{LiquidDialog::DeleteLiquid});
    EXPECT_EQ(files->LiquidPressures(1, kPropLiquidsDat).size(), 2u);

    // Answer 0 deletes the whole liquid. Water was the first record of Liquids.dat, so the file
    // loses exactly its first kLiquidRecSize bytes.
    prompt.answers = {0};
    editor->btnDeleteClick();
    EXPECT_EQ(files->LiquidKey("Water", kLiquidsDat), 0);
    EXPECT_EQ(bytesOf("PropLiquids.dat"), oilRecords);
    EXPECT_EQ(bytesOf("Liquids.dat"),
              Bytes(liquids.begin() + static_cast<std::ptrdiff_t>(kLiquidRecSize), liquids.end()));
    EXPECT_TRUE(editor->nameText().empty());

    // After the deletion a newly typed liquid is offered as a new liquid, not silently ignored.
    typeNew("Water", "100", kWater100, false);
    prompt.asked.clear();
    prompt.answers = {0};
    editor->btnSaveClick();
    EXPECT_EQ(prompt.asked, std::vector<LiquidDialog>{LiquidDialog::AddLiquid});
    expectRowsNear(files->LiquidRowsAt(files->LiquidKey("Water", kLiquidsDat), 100, kPropLiquidsDat),
                   kWater100);
}

TEST_F(LiquidEditorTest, WithoutAnAnswerOrWithAFailedWriteTheDatabaseIsUnchanged)
{
    const Bytes liquids = bytesOf("Liquids.dat");
    const Bytes props = bytesOf("PropLiquids.dat");
    editor->Create("Water", 100);
    ASSERT_TRUE(editor->SetTabISOValues(4, 2, "997", 0));
    editor->btnSaveClick(); // no message file: no answer
    // With no answers left the prompt returns -1 to both questions, so neither the save nor the
    // delete changes a file.
    editor->btnDeleteClick();
    EXPECT_EQ(bytesOf("PropLiquids.dat"), props);
    EXPECT_EQ(bytesOf("Liquids.dat"), liquids);

    // Replacing a file now fails. The editor still asks ReplaceTable, then reports WriteFailed and
    // leaves the property file as it was.
    detail::setReplaceFailureForTesting(true);
    prompt.asked.clear();
    prompt.answers = {0, 0};
    editor->btnSaveClick();
    // The failure is switched off before the ASSERT below, so a failing assertion cannot leave it
    // on for later tests.
    detail::setReplaceFailureForTesting(false);
    ASSERT_GE(prompt.asked.size(), 2u);
    EXPECT_EQ(prompt.asked[0], LiquidDialog::ReplaceTable);
    EXPECT_EQ(prompt.asked[1], LiquidDialog::WriteFailed);
    EXPECT_EQ(bytesOf("PropLiquids.dat"), props);
}

} // namespace
} // namespace velor
