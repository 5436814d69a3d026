// The modal dialog "Vapor Physical Properties": a condensing vapor's name, molecular weight,
// critical data and saturation table in the user's units. It shows vapors; "Save" and "Delete"
// stay disabled, so it writes nothing to the fluid database.
#pragma once

#include "core/editing/vaporeditor.h"
#include "core/settings/language.h"
#include "core/settings/settings.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;

namespace velor {

class EditorComboBox;
class TEmiStringGrid;
class TExtendedSpinEdit;

class TVaporPhysProp : public QDialog
{
    Q_OBJECT
public:
    TVaporPhysProp(Settings& settings, FluidFiles& files, QWidget* parent = nullptr);

    /// Opens on `name`, or with `forCondensate` on the vapor whose condensate is the liquid `liquidKey`.
    void Create(const std::string& name, std::int32_t liquidKey, bool forCondensate);
    /// Captions and hints from "Vapor.dat" (empty: the built-in English texts stay).
    void translate(const TListNames& texts);
    VaporEditor& editor() { return m_editor; }

    // Handlers of the form.
    void cbVaporNameDropDown();
    void columnUnitChange(int column, int index);
    void cbVaporCrPressUnitChange(int index);
    void cbVaporCrTempUnitChange(int index);
    void cbUnitsStandardChange(int index);
    void btnOKClick();
    void EmiStringGrid1SetEditText(int row, int column, const QString& text);
    void EmiStringGrid1EditFinished(int row, int column, const QString& text);
    void EmiStringGrid1Pasted(int row, int column, const QString& text);
    void SetTabISOPrecisionValues(int column, int row);

private:
    void refresh();
    void rewriteColumn(int column);
    int columnUnit(int column) const;
    int columnDecimals(int column) const;
    void setPresetOther();
    void applyFieldUnits();

    Settings& m_settings;
    VaporEditor m_editor;
    int m_shownTable = -1;
    int m_shownFields = -1;
    bool m_updating = false;

    QLabel* lblVaporName = nullptr;
    EditorComboBox* cbVaporName = nullptr;
    QLabel* lblMolWeight = nullptr;
    TExtendedSpinEdit* edVaporMolWeight = nullptr;
    QLabel* lblCrPress = nullptr;
    TExtendedSpinEdit* edVaporCrPress = nullptr;
    QComboBox* cbVaporCrPressUnit = nullptr;
    QLabel* lblCrTemp = nullptr;
    TExtendedSpinEdit* edVaporCrTemp = nullptr;
    QComboBox* cbVaporCrTempUnit = nullptr;
    TEmiStringGrid* EmiStringGrid1 = nullptr;
    std::array<QComboBox*, 6> m_columnUnits{}; // cbVaporTempUnit ... cbVaporCondUnit
    QPushButton* btnSave = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnTable = nullptr;
    QComboBox* cbUnitsStandard = nullptr;
};

} // namespace velor
