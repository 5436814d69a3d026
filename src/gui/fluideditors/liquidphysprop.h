// The modal dialog "Liquid Physical Properties": a liquid's property table at one pressure, with
// the commands that add, rename, save and delete liquids and their tables, and the way to the
// vapor whose condensate the liquid is. Its behaviour is the core's LiquidEditor; the dialog shows
// that state and forwards the user's actions.
#pragma once

#include "core/editing/liquideditor.h"
#include "core/settings/language.h"
#include "core/settings/settings.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace velor {

class EditorComboBox;
class TEmiStringGrid;
class TExtendedSpinEdit;

class TLiquidPhysProp : public QDialog, private LiquidEditorPrompt
{
    Q_OBJECT
public:
    TLiquidPhysProp(Settings& settings, FluidFiles& files, QWidget* parent = nullptr);

    /// Opens on `name` (may be empty) at `pressure` kPa; the temperature is not used.
    void Create(const std::string& name, long double pressure, long double temperature);
    /// Captions and hints from "Liquid.dat" (empty: the built-in English texts stay).
    void translate(const TListNames& texts);

    LiquidEditor& editor() { return m_editor; }
    /// True once the vapor editor was opened from this editor (its working copies then changed).
    bool vaporEditorOpened() const { return m_vaporOpened; }

    // Handlers of the form.
    void cbLiquidNameDropDown();
    void cbLiquidPressDropDown();
    void cbLiquidPressUnitChange(int index);
    void columnUnitChange(int column, int index);
    void cbUnitsStandardChange(int index);
    void chbWaterSolutionClick(bool checked);
    void edConcentrationChange();
    void btnNewClick();
    void btnSaveClick();
    void btnDeleteClick();
    void btnOKClick();
    void btnVaporClick();
    void EmiStringGrid1SetEditText(int row, int column, const QString& text);
    void EmiStringGrid1EditFinished(int row, int column, const QString& text);
    void EmiStringGrid1Pasted(int row, int column, const QString& text);
    /// Rewrites a cell from its stored value in the column's unit and decimals.
    void SetTabISOPrecisionValues(int column, int row);

private:
    int ask(LiquidDialog dialog, std::string_view detail) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// Shows the editor's state in the controls.
    void refresh();
    void rewriteColumn(int column);
    int columnUnit(int column) const;
    int columnDecimals(int column) const;
    bool cellsWellFormed() const;
    void setPresetOther();

    Settings& m_settings;
    FluidFiles& m_files;
    LiquidEditor m_editor;
    bool m_vaporOpened = false;
    int m_shownTable = -1;
    bool m_updating = false;

    QLabel* lblLiquidName = nullptr;
    EditorComboBox* cbLiquidName = nullptr;
    QLabel* lblLiquidPress = nullptr;
    EditorComboBox* cbLiquidPress = nullptr;
    QComboBox* cbLiquidPressUnit = nullptr;
    QCheckBox* chbWaterSolution = nullptr;
    QLabel* lblConcentration = nullptr;
    TExtendedSpinEdit* edConcentration = nullptr;
    QLabel* lblPercent = nullptr;
    TEmiStringGrid* EmiStringGrid1 = nullptr;
    std::array<QComboBox*, 5> m_columnUnits{}; // cbLiquidTempUnit ... cbLiquidDensityUnit
    QPushButton* btnNew = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnVapor = nullptr;
    QPushButton* btnTable = nullptr;
    QComboBox* cbUnitsStandard = nullptr;
};

} // namespace velor
