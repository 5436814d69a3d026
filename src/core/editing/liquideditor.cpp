// The liquid editor's behaviour over the fluid database.
#include "core/editing/liquideditor.h"

#include "core/base/numtext.h"
#include "core/fluids/properties.h"

#include <algorithm>
#include <array>

namespace velor {

namespace {

// Names longer than this are saved cut. From then on, storedName(), not the box's text, is the
// name under which the written liquid is found.
constexpr std::size_t kStoredNameLength = 100; // characters of a stored fluid name
// The liquid that solutions are mixed with. ShowSolution looks it up both in the database and in
// the working copy.
constexpr std::string_view kWater = "Water";

// The text form in which pressures are kept in m_pressureTexts and in the pressure checks.
// Comparing those checks therefore compares these texts, not the numbers.
std::string pressureKey(long double p)
{
    return formatGeneral(p);
}

// Gives nullopt for a text that is not a number, such as an empty check. SaveRowsAtPressure reads
// that as pressure 0 or as "no loaded pressure".
std::optional<long double> fromPressureKey(const std::string& text)
{
    return parseNumber(text);
}

// The first `count` characters of a UTF-8 text.
std::string cutCharacters(const std::string& text, std::size_t count)
{
    // Counts only lead bytes and cuts just before the lead byte of character count+1. Example:
    // "Wäs" (bytes W, C3, A4, s) with count 2 counts W and C3, skips A4, and returns the first 3
    // bytes, "Wä". A text of at most count characters comes back whole.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Continuation bytes have the bit pattern 10xxxxxx; every other byte starts a character.
        if ((byte & 0xC0) != 0x80) { // the first byte of a character
            if (characters == count)
                return text.substr(0, i);
            ++characters;
        }
    }
    return text;
}

} // namespace

// Entries are {warning, message entry, button entries, button chosen by Enter}. The array is
// indexed by the enum's value, so its order must follow the 13 LiquidDialog values exactly. An
// answer from ask is a button position: for NewOrRename, 0 New, 1 Replace, 2 No, with Enter on No.
const EditorDialogDef& liquidDialogDef(LiquidDialog dialog)
{
    // Buttons of "MsgLiquid.dat": 0 Delete, 1 OK, 4 Replace, 5 No, 6 New.
    static const std::array<EditorDialogDef, 13> defs{{
        {true, 12, {1}, 0},        // ConcentrationZero
        {false, 8, {4, 5}, 1},     // ReplaceSolution
        {false, 9, {6, 4, 5}, 2},  // NewOrRename
        {false, 7, {6, 5}, 1},     // AddLiquid
        {false, 10, {4, 5}, 1},    // ReplaceTable
        {false, 11, {6, 4, 5}, 2}, // NewPressure
        {false, 13, {6, 5}, 1},    // AddTable
        {false, 14, {0, 5}, 1},    // DeleteLiquid
        {false, 15, {0, 5}, 1},    // DeleteTable
        {true, 16, {1}, 0},        // IncompleteRows
        {true, 17, {1}, 0},        // InvalidPressure
        {true, 18, {1}, 0},        // InvalidCell
        {true, 19, {1}, 0},        // WriteFailed
    }};
    return defs[static_cast<std::size_t>(dialog)];
}

// Compares against a default-constructed row, so every value must be zero.
bool emptyLiquidRow(const TLiquidRow& row)
{
    return row == TLiquidRow{};
}

bool completeLiquidRow(const TLiquidRow& row)
{
    // A row with some values filled but any of these four at 0 or below is neither empty nor
    // complete. btnSaveClick refuses such a row.
    return row.density > 0 && row.heatCapacity > 0 && row.conductivity > 0 && row.viscosity > 0;
}

// Only pointers are kept, so the files and the prompt must outlive the editor.
LiquidEditor::LiquidEditor(FluidFiles& files, LiquidEditorPrompt& prompt, char decimalSeparator)
    : m_files(&files), m_prompt(&prompt), m_separator(decimalSeparator)
{
}

// ---- Helpers ----

bool LiquidEditor::validPressureText() const
{
    return !isPartialNumber(m_pressureText, m_separator);
}

// A typed text, or one with no list entry selected, is parsed in the display unit and converted to
// kPa. The result is also kept in m_typedPressure for cbLiquidPressUnitChange. A picked entry
// gives its exact stored pressure instead. With bar shown to 2 decimals, a stored 101.325 kPa
// displays as "1.01": picking it gives 101.325 kPa, while typing it gives 101 kPa.
std::optional<long double> LiquidEditor::pressureInUse()
{
    if (m_pressureFromText || m_pressureIndex < 0 ||
        m_pressureIndex >= static_cast<int>(m_pressureTexts.size())) {
        const auto number = parseNumber(m_pressureText, m_separator);
        if (!number)
            return std::nullopt;
        m_typedPressure = convertToBase(Quantity::Pressure, m_pressureUnit, *number);
        return m_typedPressure;
    }
    return fromPressureKey(m_pressureTexts[static_cast<std::size_t>(m_pressureIndex)]);
}

// Raising the generation tells the grid to redraw the now-empty table with its placeholder rows.
void LiquidEditor::clearTable()
{
    m_values.clear();
    m_tableRows = kEditorEmptyRows;
    m_tableFilled = false;
    ++m_tableGeneration;
}

// Rows are shown sorted, with the grid's fixed rows added to the row count. An empty set goes
// through clearTable, so tableFilled turns false.
void LiquidEditor::showRows(const TTableAllPropL& rows)
{
    if (rows.empty()) {
        clearTable();
        return;
    }
    m_values.assign(SortRowsL(rows));
    m_tableRows = static_cast<int>(rows.size()) + kEditorFixedRows;
    m_tableFilled = true;
    ++m_tableGeneration;
}

// A concentration of 100 is what WriteLiquidRecord treats as a plain liquid.
void LiquidEditor::untickSolution()
{
    m_solution = false;
    m_concentration = 100;
    m_concentrationEnabled = false;
}

void LiquidEditor::setSolutionFromRecord(const TLiquidRec& rec)
{
    if (rec.waterSolution) {
        m_solution = true;
        m_concentration = rec.concentration;
        m_concentrationEnabled = true;
    } else {
        untickSolution();
    }
}

// Dropping the entry list and its index makes pressureInUse fall back to the box's text.
void LiquidEditor::emptyPressure()
{
    m_pressureEntries.clear();
    m_pressureTexts.clear();
    m_pressureIndex = -1;
    m_pressureText.clear();
}

std::int32_t LiquidEditor::workingKey() const
{
    // Gives 0 for an empty name without asking the files.
    return m_name.empty() ? 0 : m_files->LiquidKey(m_name, kLiquidsTmp);
}

std::string LiquidEditor::storedName() const
{
    return cutCharacters(m_name, kStoredNameLength);
}

// Shows the failure's reason as the warning's extra line. Returns the status so callers can chain
// steps and stop at the first failure.
bool LiquidEditor::report(const Status& status)
{
    if (!status)
        m_prompt->ask(LiquidDialog::WriteFailed, status.error().message);
    return status.ok();
}

void LiquidEditor::refreshWork(const std::string& name)
{
    // Both working files are removed before the copy. If either deletion fails, nothing is copied.
    if (!report(m_files->DeleteFluidFile(kLiquidsTmp)) || !report(m_files->DeleteFluidFile(kPropLiquidsTmp)))
        return;
    report(m_files->CopyLiquidToWork(name));
}

// ---- Opening and the name box ----

void LiquidEditor::Create(const std::string& name, long double pressure)
{
    // These flags are reset so that cbLiquidNameChange treats the name as chosen, not typed, and
    // records it as Loaded.
    m_nameTyped = m_pressureTyped = m_pressureFromText = false;
    m_name = name;
    cbLiquidNameChange(name);
    // The name handler has already rebuilt the working copy for a stored name. Here only the
    // pressure is replaced by the requested one.
    if (const auto key = m_files->FindLiquid(m_name, kLiquidsDat); key && !m_name.empty()) {
        m_nameCheck.Loaded = m_nameCheck.Current = m_name;
        setSolutionFromRecord(m_files->ReadLiquid(*key, kLiquidsTmp));
        // The requested pressure is shown in the display unit. Because m_pressureFromText is set,
        // the table is then looked up at the value parsed back from this text.
        m_pressureText = formatFixed(convertFromBase(Quantity::Pressure, m_pressureUnit, pressure),
                                     m_pressureDecimals, m_separator);
        m_pressureIndex = -1;
        m_pressureCheck.Current = pressureKey(pressure);
        m_pressureFromText = true;
        if (m_solution)
            ShowSolution(m_name);
        else
            cbLiquidPressChange();
        // Reset after the lookup, so a later pick from the list uses the entry's exact pressure.
        m_pressureFromText = false;
    } else {
        m_nameCheck = {};
        untickSolution();
        emptyPressure();
        m_pressureCheck.Current.clear();
    }
}

// A typed name changes only Current and leaves Loaded as it was. SaveLiquid can then tell a rename
// from a newly loaded liquid. A picked or programmatically set name updates both.
void LiquidEditor::cbLiquidNameChange(const std::string& text)
{
    m_name = text;
    if (m_name.empty()) {
        m_nameCheck = {};
        m_nameTyped = false;
        untickSolution();
        emptyPressure();
        clearTable();
        return;
    }
    if (!m_nameTyped)
        m_nameCheck.Loaded = m_name;
    m_nameCheck.Current = m_name;
    m_nameTyped = false;
    const auto key = m_files->FindLiquid(m_name, kLiquidsDat);
    if (!key)
        return; // a new name keeps the table, so that it can be saved under that name

    // A stored name is loaded afresh: the working copy is rebuilt, the table and pressure list are
    // cleared, and the record's solution state is applied.
    m_blue = false;
    refreshWork(m_name);
    emptyPressure();
    clearTable();
    setSolutionFromRecord(m_files->ReadLiquid(*key, kLiquidsTmp));

    const TTableF pressures = UniqueValues(SortValues(m_files->LiquidPressures(*key, kPropLiquidsTmp)));
    // Opens at the lowest stored pressure, or 0 kPa when the liquid has no table.
    const long double p0 = pressures.empty() ? 0 : pressures.front();
    m_pressureText =
        formatFixed(convertFromBase(Quantity::Pressure, m_pressureUnit, p0), m_pressureDecimals, m_separator);
    m_pressureCheck.Current = pressureKey(p0);
    // Loaded is cleared here. The following cbLiquidPressChange sets it again unless the pressure
    // was marked as typed.
    m_pressureCheck.Loaded.clear();
    m_pressureFromText = true;
    if (m_solution)
        ShowSolution(m_name);
    else
        cbLiquidPressChange();
    m_pressureFromText = false;
}

TTableS LiquidEditor::cbLiquidNameDropDown() const
{
    TTableS names = m_files->LiquidNames(kLiquidsDat);
    // An empty list is returned as it is and never sorted.
    if (names.empty())
        return names;
    return SortNames(std::move(names), m_files->codePage());
}

// ---- The pressure box ----

void LiquidEditor::cbLiquidPressDropDown()
{
    m_pressureEntries.clear();
    m_pressureTexts.clear();
    m_pressureIndex = -1;
    if (m_name.empty())
        return;
    const auto key = m_files->FindLiquid(m_name, kLiquidsTmp);
    if (!key)
        return;
    const TLiquidRec rec = m_files->ReadLiquid(*key, kLiquidsTmp);
    const bool sameSolution = rec.waterSolution && m_solution && m_concentration == rec.concentration;
    // Stored tables belong to the record's state. The list is filled only when the record and the
    // box are both plain, or both solutions at the same concentration. A record at 40 % with 30 %
    // in the box gives an empty list.
    if (!sameSolution && !(!rec.waterSolution && !m_solution))
        return;
    for (long double p : UniqueValues(SortValues(m_files->LiquidPressures(*key, kPropLiquidsTmp)))) {
        // m_pressureTexts and m_pressureEntries are kept parallel: index i of each refers to the
        // same stored pressure.
        m_pressureTexts.push_back(pressureKey(p));
        m_pressureEntries.push_back(formatFixed(convertFromBase(Quantity::Pressure, m_pressureUnit, p),
                                                m_pressureDecimals, m_separator));
    }
}

void LiquidEditor::cbLiquidPressKeyPress(bool accepted)
{
    // Only an accepted key marks the text as typed. A picked entry is marked otherwise, so
    // pressureInUse stops using it.
    if (accepted)
        m_pressureFromText = true;
    m_pressureTyped = true;
}

void LiquidEditor::cbLiquidPressEdited(const std::string& text)
{
    m_pressureText = text;
    // Typing detaches the box from the list entry it may have shown.
    m_pressureIndex = -1;
    cbLiquidPressChange();
}

void LiquidEditor::cbLiquidPressPicked(int index)
{
    if (index < 0 || index >= static_cast<int>(m_pressureEntries.size()))
        return;
    // A picked entry stands for its stored pressure, not for the rounded text it shows.
    m_pressureFromText = false;
    m_pressureText = m_pressureEntries[static_cast<std::size_t>(index)];
    m_pressureIndex = index;
    cbLiquidPressChange();
}

void LiquidEditor::cbLiquidPressChange()
{
    if (!m_name.empty() && validPressureText()) {
        const auto p = pressureInUse();
        if (!p)
            return; // not a number (yet): the table stays as it is
        const std::string key = pressureKey(*p);
        // A typed pressure moves only Current. Loaded keeps the last chosen pressure, which
        // SaveRowsAtPressure uses to offer the NewPressure question.
        if (!m_pressureTyped)
            m_pressureCheck.Loaded = key;
        m_pressureCheck.Current = key;
        m_pressureTyped = false;
        ShowAtPressure();
    } else if (m_pressureText.empty()) {
        m_blue = false;
        m_pressureCheck = {};
        m_pressureTyped = false;
        clearTable();
    }
}

void LiquidEditor::cbLiquidPressUnitChange(int unit)
{
    // The base pressure is taken before m_pressureUnit changes, because the text is still in the
    // old unit. It comes from the selected entry, or from the last parsed typed value. A text that
    // does not parse is left untouched.
    std::optional<long double> base;
    if (validPressureText()) {
        if (m_pressureIndex >= 0 && m_pressureIndex < static_cast<int>(m_pressureTexts.size()))
            base = fromPressureKey(m_pressureTexts[static_cast<std::size_t>(m_pressureIndex)]);
        else if (parseNumber(m_pressureText, m_separator))
            base = m_typedPressure;
    }
    m_pressureUnit = unit;
    if (base)
        m_pressureText =
            formatFixed(convertFromBase(Quantity::Pressure, unit, *base), m_pressureDecimals, m_separator);
    for (std::size_t i = 0; i < m_pressureEntries.size(); ++i)
        if (const auto p = fromPressureKey(m_pressureTexts[i]))
            m_pressureEntries[i] =
                formatFixed(convertFromBase(Quantity::Pressure, unit, *p), m_pressureDecimals, m_separator);
}

// ---- Showing the table ----

void LiquidEditor::ShowAtPressure()
{
    if (!validPressureText())
        return;
    const auto p = pressureInUse();
    if (!p)
        return;
    // A concentration of 0 or below has no table. A plain liquid passes this check because
    // unticking sets 100.
    if (m_concentration > 0)
        ShowRowsAt(*p);
    else
        clearTable();
}

TTableAllPropL LiquidEditor::rowsAtOrInterpolated(std::int32_t key, long double p)
{
    // Stored rows take precedence and are shown unmarked. Only when none exist is the table
    // interpolated from the liquid's sorted, distinct temperatures. When nothing is found, m_blue
    // is left as it was, so callers reset it.
    TTableAllPropL rows = m_files->LiquidRowsAt(key, p, kPropLiquidsTmp);
    if (!rows.empty()) {
        m_blue = false;
        return rows;
    }
    TTableF temperatures = m_files->LiquidTemperatures(key, kPropLiquidsTmp);
    if (temperatures.empty())
        return rows;
    rows =
        LiquidTableAt(*m_files, key, kPropLiquidsTmp, UniqueValues(SortValues(std::move(temperatures))), p);
    if (!rows.empty())
        m_blue = true;
    return rows;
}

void LiquidEditor::ShowRowsAt(long double p)
{
    if (m_name.empty() || m_pressureText.empty())
        return;
    const std::int32_t key = m_files->LiquidKey(m_name, kLiquidsTmp);
    // A key below 1 means the name is not in the working copy.
    if (key < 1) {
        m_blue = false;
        clearTable();
        return;
    }
    const TTableAllPropL rows = rowsAtOrInterpolated(key, p);
    if (rows.empty())
        m_blue = false;
    showRows(rows);
}

void LiquidEditor::ShowSolution(const std::string& name)
{
    const long double c = m_concentration;
    // Concentrations at 0 or below clear the table. Those above 100 leave the shown table as it
    // is.
    if (c <= 0) {
        clearTable();
        return;
    }
    if (c > 100)
        return;
    const auto p = pressureInUse();
    if (!p)
        return;
    const TLiquidRec plain = m_files->ReadPlainLiquid(name, kLiquidsTmp);
    if (plain.key == 0) {
        // A stored solution is shown as stored, never mixed again.
        const std::int32_t key = m_files->LiquidKey(name, kLiquidsTmp);
        if (key > 0) {
            m_blue = false;
            showRows(m_files->LiquidRowsAt(key, *p, kPropLiquidsTmp));
        }
        return;
    }
    m_blue = c != plain.concentration;
    const TTableAllPropL rows = rowsAtOrInterpolated(plain.key, *p);
    // Set again because rowsAtOrInterpolated resets m_blue for stored rows. A table mixed to a
    // concentration other than the plain liquid's is never stored, so it is always marked.
    if (c != plain.concentration)
        m_blue = true;
    std::optional<TTableAllPropL> mixed;
    const std::int32_t waterKey = m_files->LiquidKey(kWater, kLiquidsDat);
    // Mixing needs Water in the database. A missing working Water is copied first. Mixing runs
    // only when the working Water was absent or has the database key, because the database key is
    // used against the working properties.
    if (!rows.empty() && waterKey > 0) {
        const std::int32_t workWater = m_files->LiquidKey(kWater, kLiquidsTmp);
        if (workWater == 0)
            report(m_files->CopyLiquidToWork(kWater));
        if (workWater == 0 || workWater == waterKey)
            mixed = MixWithWater(*m_files, rows, waterKey, kPropLiquidsTmp, *p, c);
    }
    // Without mixed rows the table is cleared. This includes a plain liquid that has no rows at
    // this pressure.
    showRows(mixed ? *mixed : TTableAllPropL{});
}

void LiquidEditor::chbWaterSolutionClick(bool ticked)
{
    if (ticked) {
        m_solution = true;
        m_concentrationEnabled = true;
        if (m_name.empty())
            return;
        if (const auto key = m_files->FindLiquid(m_name, kLiquidsTmp)) {
            // Ticking takes the stored record's concentration, not the box's. For an unknown name,
            // the concentration keeps its value (100 after an untick).
            m_concentration = m_files->ReadLiquid(*key, kLiquidsTmp).concentration;
            if (validPressureText())
                ShowSolution(m_name);
        }
    } else {
        untickSolution();
        if (validPressureText())
            ShowAtPressure();
    }
}

void LiquidEditor::edConcentrationChange(long double concentration)
{
    m_concentration = concentration;
    if (!m_name.empty() && validPressureText())
        ShowSolution(m_name);
}

bool LiquidEditor::SetTabISOValues(int column, int gridRow, std::string_view text, int columnUnit)
{
    const auto columns = liquidColumns();
    // Rows above the grid's fixed rows hold headers and are refused. The value is converted from
    // the column's display unit to the base unit and written through the column's member pointer.
    if (column < 0 || column >= static_cast<int>(columns.size()) || gridRow < kEditorFixedRows)
        return false;
    const PropertyColumn<TLiquidRow>& def = columns[static_cast<std::size_t>(column)];
    const auto value = cellBaseValue(def.quantity, columnUnit, text, m_separator);
    if (!value)
        return false;
    m_values.at(gridRow).*def.field = *value;
    return true;
}

// ---- Commands ----

void LiquidEditor::btnNewClick()
{
    // Both checks are cleared, so the next save asks AddLiquid rather than NewOrRename.
    m_nameCheck = {};
    m_nameTyped = false;
    m_name.clear();
    untickSolution();
    emptyPressure();
    clearTable();
}

void LiquidEditor::btnSaveClick(bool cellsWellFormed)
{
    // Nothing is said when there is no name, no valid pressure text or no table. The checks then
    // run in order: cells, pressure above 0, rows.
    if (m_name.empty() || !validPressureText() || m_values.rows().empty())
        return;
    if (!cellsWellFormed) {
        m_prompt->ask(LiquidDialog::InvalidCell, {});
        return;
    }
    const auto p = pressureInUse();
    if (!p || !(*p > 0)) {
        m_prompt->ask(LiquidDialog::InvalidPressure, {});
        return;
    }
    // A row the file would silently leave out is refused here, so the table is saved whole.
    const auto& rows = m_values.rows();
    // {empty, complete} passes. {complete, density only} fails on the incomplete row, and {all
    // empty} fails because no row is complete.
    const bool incomplete = std::any_of(rows.begin(), rows.end(), [](const TLiquidRow& row) {
        return !emptyLiquidRow(row) && !completeLiquidRow(row);
    });
    const bool anyComplete = std::any_of(rows.begin(), rows.end(), completeLiquidRow);
    if (incomplete || !anyComplete) {
        m_prompt->ask(LiquidDialog::IncompleteRows, {});
        return;
    }
    SaveLiquid();
}

void LiquidEditor::newLiquid()
{
    // The record is written before its rows. If the rows cannot be written, the record is deleted
    // again.
    const std::int32_t key = m_files->NewLiquidKey(kLiquidsDat);
    if (!WriteLiquidRecord(key, false))
        return;
    if (WriteRowsAtPressure(key, false)) {
        m_blue = false;
        return;
    }
    // Without its table the new liquid is taken out again: nothing is half-saved.
    report(m_files->DeleteLiquid(key, kLiquidsDat));
    refreshWork(storedName());
}

void LiquidEditor::SaveLiquid()
{
    // Decides from the Current name whether a stored liquid is being saved. If not, it asks
    // whether to create, rename or revert, depending on whether a loaded liquid still exists.
    const std::int32_t currentKey = m_files->LiquidKey(m_nameCheck.Current, kLiquidsTmp);
    const TLiquidRec rec = currentKey != 0 ? m_files->ReadLiquid(currentKey, kLiquidsTmp) : TLiquidRec{};
    if (rec.key == 0) {
        if (!m_nameCheck.Loaded.empty()) {
            const std::int32_t oldKey = m_files->LiquidKey(m_nameCheck.Loaded, kLiquidsTmp);
            const TLiquidRec old = oldKey != 0 ? m_files->ReadLiquid(oldKey, kLiquidsTmp) : TLiquidRec{};
            if (old.key == 0)
                return;
            switch (m_prompt->ask(LiquidDialog::NewOrRename, {})) {
            case 0:
                newLiquid();
                break;
            case 1:
                // Replace renames the loaded liquid: its record is rewritten under the box's name
                // with its key kept, then the table is saved for it.
                if (WriteLiquidRecord(old.key, true))
                    SaveRowsAtPressure(old);
                break;
            case 2:
                // No puts the loaded name back in the box. The table and pressure are left as they
                // were.
                m_name = old.name;
                m_nameCheck.Current = old.name;
                break;
            default:
                break;
            }
        } else if (m_prompt->ask(LiquidDialog::AddLiquid, {}) == 0) {
            newLiquid();
        }
        return;
    }
    // The box and the Current check can differ, since setNameText changes only the box. Nothing is
    // saved then.
    if (m_name != rec.name)
        return;
    // Same tick state, and for a solution the same concentration: only the table needs saving.
    if (m_solution == rec.waterSolution && (!m_solution || m_concentration == rec.concentration)) {
        SaveRowsAtPressure(rec);
    } else if (!m_solution || m_concentration != 0) {
        switch (m_prompt->ask(LiquidDialog::ReplaceSolution, {})) {
        case 0:
            if (WriteLiquidRecord(rec.key, true))
                SaveRowsAtPressure(rec);
            break;
        case 1:
            // No reverts the box's concentration to the stored one without redrawing the table.
            m_concentration = rec.concentration;
            break;
        default:
            break;
        }
    } else {
        m_prompt->ask(LiquidDialog::ConcentrationZero, {});
    }
}

// Three cases are handled. A table already stored at the Current pressure asks ReplaceTable. A
// pressure that is new while the Loaded one is stored asks NewPressure. Anything else asks
// AddTable. Every write goes to pressureInUse.
bool LiquidEditor::SaveRowsAtPressure(const TLiquidRec& rec)
{
    if (rec.key <= 0)
        return false;
    // An empty or non-numeric Current check is looked up as 0 kPa.
    const long double pc = fromPressureKey(m_pressureCheck.Current).value_or(0);
    bool written = false;
    if (m_files->HasLiquidPressure(rec.key, pc, kPropLiquidsTmp)) {
        if (m_prompt->ask(LiquidDialog::ReplaceTable, {}) == 0)
            written = WriteRowsAtPressure(rec.key, true);
    } else if (const auto loaded = fromPressureKey(m_pressureCheck.Loaded);
               loaded && m_files->HasLiquidPressure(rec.key, *loaded, kPropLiquidsTmp)) {
        const int answer = m_prompt->ask(LiquidDialog::NewPressure, {});
        if (answer == 0 || answer == 1)
            written = WriteRowsAtPressure(rec.key, answer == 1);
    } else if (m_prompt->ask(LiquidDialog::AddTable, {}) == 0) {
        written = WriteRowsAtPressure(rec.key, false);
    }
    if (written)
        m_blue = false;
    return written;
}

bool LiquidEditor::WriteLiquidRecord(std::int32_t key, bool replace)
{
    TLiquidRec rec;
    rec.key = key;
    rec.name = storedName();
    // A solution at 100 % is stored as a plain liquid, without the solution flag.
    if (m_solution && m_concentration != 100) {
        rec.waterSolution = true;
        rec.concentration = m_concentration;
    }
    const bool ok = report(m_files->WriteLiquid(rec, replace, kLiquidsDat));
    // The working copy is rebuilt even when the write failed.
    refreshWork(rec.name);
    return ok;
}

bool LiquidEditor::WriteRowsAtPressure(std::int32_t key, bool replace)
{
    const auto p = pressureInUse();
    if (!p)
        return false;
    // Rows go to the database file; the working copy is then rebuilt under the stored, cut name.
    const bool ok = report(m_files->WriteLiquidRows(key, m_values.rows(), *p, replace, kPropLiquidsDat));
    refreshWork(storedName());
    return ok;
}

void LiquidEditor::btnDeleteClick()
{
    if (m_name.empty())
        return;
    const auto key = m_files->FindLiquid(m_name, kLiquidsDat);
    if (!key)
        return;
    // Delete (0) removes the whole liquid. No (1) goes on to offer deleting only the shown
    // pressure. A closed dialog (-1) does nothing.
    const int answer = m_prompt->ask(LiquidDialog::DeleteLiquid, {});
    if (answer == 0) {
        // The table first: a liquid never stays behind as rows without a name.
        if (!report(m_files->DeleteLiquidRows(*key, false, 0, kPropLiquidsDat)) ||
            !report(m_files->DeleteLiquid(*key, kLiquidsDat)))
            return;
        refreshWork(m_name);
        m_blue = false;
        m_name.clear();
        // The deleted liquid is no longer the loaded one: a new name is saved as a new liquid.
        m_nameCheck = {};
        m_nameTyped = false;
        untickSolution();
        emptyPressure();
        clearTable();
        return;
    }
    if (answer != 1 || !validPressureText())
        return;
    const auto p = pressureInUse();
    if (!p)
        return;
    const std::int32_t liquid = std::max(m_files->LiquidKey(m_name, kLiquidsDat), std::int32_t{1});
    const TTableF pressures = UniqueValues(SortValues(m_files->LiquidPressures(liquid, kPropLiquidsDat)));
    // The pressure must equal a stored one exactly. With {100, 200} stored, 100 can go; with only
    // {100}, it cannot.
    if (pressures.size() < 2 || std::find(pressures.begin(), pressures.end(), *p) == pressures.end())
        return; // the last pressure of a liquid only goes with the whole liquid
    if (m_prompt->ask(LiquidDialog::DeleteTable, {}) != 0)
        return;
    // Called with true and the pressure. The whole-liquid deletion above passes false and 0
    // instead.
    if (!report(m_files->DeleteLiquidRows(liquid, true, *p, kPropLiquidsDat)))
        return;
    refreshWork(m_name);
    m_blue = false;
    // The deleted pressure is no longer shown, and the box is detached from the list.
    m_pressureText.clear();
    m_pressureIndex = -1;
    clearTable();
}

} // namespace velor
