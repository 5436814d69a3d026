// The print-units dialog.
#include "gui/app/printunitsdialog.h"

#include "gui/widgets/dialogbuttons.h"
#include "gui/widgets/guitext.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace velor {

// Builds the preset box and six unit boxes from the PrintUnits group; the boxes are combo indices
// into each quantity's unit list.
PrintUnitsDialog::PrintUnitsDialog(Settings& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("PrintUnits"));
    if (parent)
        setFont(parent->font());
    const TListNames texts = loadScreenTexts(settings, "UnitsPrev.dat");
    setWindowTitle(entryText(texts, LangEntry::UnitsPrevCaption));
    const SettingsGroup& group = settings.group(SettingsGroupId::PrintUnits);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cbUnitsStandard = new QComboBox(this);
    cbUnitsStandard->setObjectName(QStringLiteral("cbUnitsStandard"));
    // The combo index is the preset number; only the `kPresetOther` item is renamed from
    // "UnitsPrev.dat".
    for (std::string_view name : kUnitPresetNames)
        cbUnitsStandard->addItem(qs(name));
    cbUnitsStandard->setItemText(kPresetOther, entryText(texts, LangEntry::UnitsPrevUnitsStandardOther,
                                                         qs(kUnitPresetNames[kPresetOther])));
    cbUnitsStandard->setToolTip(entryText(texts, LangEntry::UnitsPrevUnitsStandardOther));
    const int preset = group.integer("UnitsStandard");
    // A stored preset outside the item range leaves the box with no selection (-1).
    cbUnitsStandard->setCurrentIndex(preset >= 0 && preset < cbUnitsStandard->count() ? preset : -1);
    form->addRow(entryText(texts, LangEntry::UnitsPrevLblStandard), cbUnitsStandard);

    // Each row binds a combo to the quantity whose unit list fills it and to the key its index is
    // stored under.
    const struct
    {
        const char* name;
        Quantity quantity;
        const char* key;
        LangEntry entry;
        const char* label;
    } rows[] = {
        {"cbTemperature", Quantity::Temperature, "TempPrintUnit", LangEntry::UnitsPrevLblTemperature,
         "Temperature"},
        {"cbPressure", Quantity::SheetPressure, "PressPrintUnit", LangEntry::UnitsPrevLblPressure,
         "Pressure"},
        {"cbLength", Quantity::Length, "LengthPrintUnit", LangEntry::UnitsPrevLblLength, "Length"},
        {"cbArea", Quantity::Area, "AreaPrintUnit", LangEntry::UnitsPrevLblArea, "Area"},
        {"cbVolume", Quantity::Volume, "VolPrintUnit", LangEntry::UnitsPrevLblVolume, "Volume"},
        {"cbWeight", Quantity::Mass, "WeightPrintUnit", LangEntry::UnitsPrevLblWeight, "Weight"},
    };
    auto* units = new QGroupBox(this);
    units->setObjectName(QStringLiteral("gbUnits"));
    auto* unitsForm = new QFormLayout(units);
    unitsForm->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (const auto& row : rows) {
        auto* combo = new QComboBox(units);
        combo->setObjectName(QLatin1String(row.name));
        for (const UnitDef& unit : unitList(row.quantity))
            combo->addItem(qs(unit.name));
        const int index = group.integer(row.key);
        // As with the preset, an out-of-range stored index shows no selection rather than
        // clamping.
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
        combo->setMinimumContentsLength(8);
        unitsForm->addRow(entryText(texts, row.entry, tr(row.label)), combo);
        m_boxes.push_back(UnitBox{combo, row.quantity, row.key});
    }
    // Connected after all initial indices are set, so filling the boxes triggers no writes. The
    // lambda holds its own copy of the `UnitBox`.
    for (const UnitBox& box : m_boxes)
        connect(box.combo, &QComboBox::currentIndexChanged, this, [this, box] { unitBoxChange(box); });
    connect(cbUnitsStandard, &QComboBox::currentIndexChanged, this, &PrintUnitsDialog::cbUnitsStandardChange);

    const DialogButtons buttons = makeDialogButtons(this, entryText(texts, LangEntry::UnitsPrevBtnOK),
                                                    entryText(texts, LangEntry::UnitsPrevBtnCancel));
    connect(buttons.ok, &QPushButton::clicked, this, &PrintUnitsDialog::btnOKClick);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(units);
    layout->addLayout(buttons.row);
    setMinimumWidth(280);
}

// Sets each box to the preset's unit for its quantity; a box keeps its unit where
// `presetUnitIndex` gives none. The flag stops `unitBoxChange` from switching the preset back to
// Other while this runs.
void PrintUnitsDialog::cbUnitsStandardChange(int index)
{
    // A preset sets the six boxes; they are stored by OK.
    m_applyingPreset = true;
    for (const UnitBox& box : m_boxes)
        if (const auto unit = presetUnitIndex(PresetScreen::PrintUnits, box.quantity, index))
            box.combo->setCurrentIndex(*unit);
    m_applyingPreset = false;
}

void PrintUnitsDialog::unitBoxChange(const UnitBox& box)
{
    if (m_applyingPreset)
        return;
    // A manual change is written at once, before OK, so Cancel does not undo it.
    m_settings.group(SettingsGroupId::PrintUnits)
        .WriteInteger(kDefaultsSection, box.key, box.combo->currentIndex());
    // Blocked so that selecting Other does not run `cbUnitsStandardChange` and apply the Other
    // preset to the boxes.
    const QSignalBlocker blocker(cbUnitsStandard);
    cbUnitsStandard->setCurrentIndex(kPresetOther);
}

void PrintUnitsDialog::btnOKClick()
{
    SettingsGroup& group = m_settings.group(SettingsGroupId::PrintUnits);
    // Boxes with no selection (-1) are skipped, keeping their stored value.
    for (const UnitBox& box : m_boxes)
        if (box.combo->currentIndex() >= 0)
            group.WriteInteger(kDefaultsSection, box.key, box.combo->currentIndex());
    // A preset box with no selection leaves the stored "UnitsStandard" unchanged.
    if (cbUnitsStandard->currentIndex() >= 0)
        group.WriteInteger(kDefaultsSection, "UnitsStandard", cbUnitsStandard->currentIndex());
    accept();
}

} // namespace velor
