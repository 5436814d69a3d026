// The liquid editor's behaviour: which liquid and which pressure are shown, the property table at
// that pressure (stored, interpolated between isobars, or mixed with water), and the saving and
// deleting of liquids and of tables at a pressure in the fluid database. The dialog mirrors this
// state in its controls and forwards the user's actions to the handlers named after them.
#pragma once

#include "core/editing/propertygrid.h"
#include "core/fluids/fluidfiles.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velor {

/// The questions and warnings of the liquid editor.
enum class LiquidDialog
{
    ConcentrationZero, ///< warning: a water solution of 0 %
    ReplaceSolution,   ///< the solution state or concentration changed: Replace / No
    NewOrRename,       ///< the name differs from the loaded liquid: New / Replace / No
    AddLiquid,         ///< nothing loaded: New / No
    ReplaceTable,      ///< a table is stored at this pressure: Replace / No
    NewPressure,       ///< new pressure, the loaded one is stored: New / Replace / No
    AddTable,          ///< new pressure: New / No
    DeleteLiquid,      ///< Delete (the whole liquid) / No (only the shown pressure)
    DeleteTable,       ///< Delete / No
    IncompleteRows,    ///< warning: a row lacks a positive property, or no row is complete
    InvalidPressure,   ///< warning: the pressure is not a number above 0
    InvalidCell,       ///< warning: a cell holds text that is not a number
    WriteFailed,       ///< warning: the fluid database could not be written
};

/// Where a dialog's texts are in "MsgLiquid.dat": title 2 (question) or 3 (warning), the message
/// entry, the button entries, and the button chosen by Enter.
struct EditorDialogDef
{
    bool warning = false;
    std::size_t messageEntry = 0;
    std::vector<std::size_t> buttonEntries;
    int defaultButton = 0;
};
const EditorDialogDef& liquidDialogDef(LiquidDialog dialog);

/// Asks a question or shows a warning; answers the position of the chosen button, or -1 when
/// nothing was chosen (closed, or no message file): then nothing is written or deleted.
class LiquidEditorPrompt
{
public:
    virtual ~LiquidEditorPrompt() = default;
    /// `detail` is an extra line of the warning (the failed file's reason), usually empty.
    virtual int ask(LiquidDialog dialog, std::string_view detail) = 0;
};

/// The last name / pressure chosen (`Loaded`) and the one in the box (`Current`); pressures as
/// 15-digit texts of base values (kPa), or empty.
struct TLiquidCheck
{
    std::string Loaded;
    std::string Current;
};

class LiquidEditor
{
public:
    LiquidEditor(FluidFiles& files, LiquidEditorPrompt& prompt, char decimalSeparator = '.');

    // ---- Display set-up (from the dialog's unit boxes and the precision settings) ----
    void setPressureUnit(int unit) { m_pressureUnit = unit; }
    int pressureUnit() const { return m_pressureUnit; }
    void setPressureDecimals(int decimals) { m_pressureDecimals = decimals; }
    char decimalSeparator() const { return m_separator; }

    // ---- Handlers ----
    /// Opens on `name` (may be empty) at `pressure` kPa.
    void Create(const std::string& name, long double pressure);
    void cbLiquidNameKeyPress() { m_nameTyped = true; }
    /// The name box's text changed (typed or picked).
    void cbLiquidNameChange(const std::string& text);
    /// The sorted liquid names for the list; empty: leave the list as it was.
    TTableS cbLiquidNameDropDown() const;
    /// Fills the pressure list of the liquid shown.
    void cbLiquidPressDropDown();
    /// A key pressed in the pressure box; `accepted` when it is one a number may hold.
    void cbLiquidPressKeyPress(bool accepted);
    /// The user typed: the pressure box's text is now `text`.
    void cbLiquidPressEdited(const std::string& text);
    /// The user picked entry `index` of the pressure list.
    void cbLiquidPressPicked(int index);
    void cbLiquidPressUnitChange(int unit);
    void chbWaterSolutionClick(bool ticked);
    void edConcentrationChange(long double concentration);
    void btnNewClick();
    /// `cellsWellFormed` false: a cell holds text that is not a number; nothing is saved.
    void btnSaveClick(bool cellsWellFormed = true);
    void btnDeleteClick();

    /// A typed cell text: stored into the row values (column in its display unit); true when it
    /// was stored, false for a partial or malformed number (the stored value stays).
    bool SetTabISOValues(int column, int gridRow, std::string_view text, int columnUnit);
    RowValues<TLiquidRow>& values() { return m_values; }
    const RowValues<TLiquidRow>& values() const { return m_values; }

    // ---- State the dialog shows ----
    const std::string& nameText() const { return m_name; }
    void setNameText(std::string name) { m_name = std::move(name); }
    const std::string& pressureText() const { return m_pressureText; }
    const std::vector<std::string>& pressureEntries() const { return m_pressureEntries; }
    int pressureIndex() const { return m_pressureIndex; }
    bool waterSolution() const { return m_solution; }
    long double concentration() const { return m_concentration; }
    bool concentrationEnabled() const { return m_concentrationEnabled; }
    /// True while the table shown is interpolated or mixed rather than stored (drawn blue).
    bool interpolated() const { return m_blue; }
    /// Grows by one each time the table is replaced as a whole; the grid then shows `values()`
    /// in `tableRowCount()` rows.
    int tableGeneration() const { return m_tableGeneration; }
    int tableRowCount() const { return m_tableRows; }
    /// False while the table is empty (cleared): its cells show nothing.
    bool tableFilled() const { return m_tableFilled; }
    const TLiquidCheck& NameCheck() const { return m_nameCheck; }
    const TLiquidCheck& PressureCheck() const { return m_pressureCheck; }

    /// The key of the liquid in the working copy ("Liquids.tmp"), 0 when none (for the vapor editor).
    std::int32_t workingKey() const;

private:
    /// The pressure box changed (typed, picked, or set by the editor itself).
    void cbLiquidPressChange();
    bool validPressureText() const;
    /// The pressure in use, kPa; nullopt when the box's text is not a number.
    std::optional<long double> pressureInUse();
    void clearTable();
    void showRows(const TTableAllPropL& rows);
    void setSolutionFromRecord(const TLiquidRec& rec);
    void untickSolution();
    void emptyPressure();
    void ShowRowsAt(long double p);
    void ShowAtPressure();
    void ShowSolution(const std::string& name);
    /// Rows stored at p, or else interpolated between the isobars (then blue); empty if none.
    TTableAllPropL rowsAtOrInterpolated(std::int32_t key, long double p);
    void SaveLiquid();
    bool SaveRowsAtPressure(const TLiquidRec& rec);
    bool WriteLiquidRecord(std::int32_t key, bool replace);
    bool WriteRowsAtPressure(std::int32_t key, bool replace);
    /// Rebuilds the working copies for `name` after a write.
    void refreshWork(const std::string& name);
    bool report(const Status& status);
    /// The name as stored: the box's text cut to 100 characters.
    std::string storedName() const;
    void newLiquid();

    FluidFiles* m_files;
    LiquidEditorPrompt* m_prompt;
    char m_separator;
    int m_pressureUnit = 0;
    int m_pressureDecimals = 2;

    std::string m_name;
    std::string m_pressureText;
    std::vector<std::string> m_pressureEntries;
    TTableS m_pressureTexts; // base pressures of the entries as 15-digit texts
    int m_pressureIndex = -1;
    long double m_typedPressure = 0;
    bool m_solution = false;
    long double m_concentration = 100;
    bool m_concentrationEnabled = false;
    bool m_blue = false;
    TLiquidCheck m_nameCheck;
    TLiquidCheck m_pressureCheck;
    bool m_nameTyped = false;
    bool m_pressureTyped = false;
    bool m_pressureFromText = false;
    RowValues<TLiquidRow> m_values;
    int m_tableGeneration = 0;
    int m_tableRows = kEditorEmptyRows;
    bool m_tableFilled = false;
};

/// True when a row holds nothing (all five values zero): such rows are never written.
bool emptyLiquidRow(const TLiquidRow& row);
/// True when a row can be stored: density, heat capacity, conductivity and viscosity above 0.
bool completeLiquidRow(const TLiquidRow& row);

} // namespace velor
