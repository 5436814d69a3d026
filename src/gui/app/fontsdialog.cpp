// The Fonts dialog.
#include "gui/app/fontsdialog.h"

#include "gui/widgets/dialogbuttons.h"
#include "gui/widgets/fontconv.h"
#include "gui/widgets/guitext.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velor {

// The dialog is shown in the main program's effective font. It builds one group per font slot: the
// main program's group goes on the first tab and the five printout groups on the Printouts tab.
// Every click writes to the settings at once, so the OK button only closes the dialog.
FontsDialog::FontsDialog(Settings& settings, QWidget* parent) : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("SetFonts"));
    setFont(toQFont(effectiveSlotFont(settings, FontSlot::MainProgF)));
    const TListNames texts = loadScreenTexts(settings, "SetFont.dat");
    setWindowTitle(entryText(texts, LangEntry::SetFontCaption));

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("pcFonts"));
    auto* mainSheet = new QWidget(tabs);
    mainSheet->setObjectName(QStringLiteral("MainProgramTabSheet"));
    auto* printSheet = new QWidget(tabs);
    printSheet->setObjectName(QStringLiteral("PrintoutsTabSheet"));
    auto* mainLayout = new QVBoxLayout(mainSheet);
    auto* printLayout = new QVBoxLayout(printSheet);

    // One table row per slot: the slot, the language entry for its group caption, and the English
    // caption used when the entry is missing.
    struct SlotDef
    {
        FontSlot slot;
        LangEntry captionEntry; // the main program's slot has no group caption
        const char* caption;
    };
    const SlotDef defs[] = {
        {FontSlot::MainProgF, LangEntry::SetFontCaption, ""},
        {FontSlot::PrintTF, LangEntry::SetFontGbPrintoutTitle, "Printout Title"},
        {FontSlot::SectTF, LangEntry::SetFontGbSectionTitle, "Section Title"},
        {FontSlot::HeatExchTF, LangEntry::SetFontGbHeatExchangerType,
         "Heat Exchanger Type (Technical Data Printout)"},
        {FontSlot::ParamNF, LangEntry::SetFontGbParameterName, "Parameter Name"},
        {FontSlot::DataUnitsF, LangEntry::SetFontGbDataUnits, "Data + Units"},
    };
    const QString defaultCaption = entryText(texts, LangEntry::SetFontChbDefault);
    const QString changeCaption = entryText(texts, LangEntry::SetFontBtnChange);
    // The lambdas connected below capture references to elements of m_slots. The vector must
    // therefore be fully built before those connections and must not grow after them, or the
    // references would dangle.
    m_slots.reserve(std::size(defs));
    for (const SlotDef& def : defs) {
        const bool isMain = def.slot == FontSlot::MainProgF;
        const QString prefix = qs(fontSlotDef(def.slot).prefix);
        // The main program's group has no caption because its tab already names it; printout
        // groups take the translated caption or the English fallback.
        auto* group = new QGroupBox(isMain ? QString() : entryText(texts, def.captionEntry, tr(def.caption)),
                                    isMain ? mainSheet : printSheet);
        group->setObjectName(QStringLiteral("gb") + prefix);
        auto* cbDefault = new QCheckBox(defaultCaption, group);
        cbDefault->setObjectName(QStringLiteral("cbDefault") + prefix);
        // A checked Default box means the slot uses the built-in font; unchecked means the slot is
        // "manual" and uses the stored font.
        cbDefault->setChecked(!fontSlotManual(settings, def.slot));
        auto* btnChange = new QPushButton(changeCaption, group);
        btnChange->setObjectName(QStringLiteral("btnChange") + prefix);
        auto* sample = new QLabel(group);
        sample->setObjectName(QStringLiteral("lblSample") + prefix);
        sample->setMinimumWidth(220);
        auto* row = new QHBoxLayout(group);
        row->addWidget(cbDefault);
        row->addWidget(btnChange);
        row->addSpacing(12);
        row->addWidget(sample, 1);
        (isMain ? mainLayout : printLayout)->addWidget(group);
        m_slots.push_back(SlotControls{def.slot, cbDefault, btnChange, sample});
    }
    mainLayout->addStretch(1);
    printLayout->addStretch(1);
    tabs->addTab(mainSheet, entryText(texts, LangEntry::SetFontTsMainProgram));
    tabs->addTab(printSheet, entryText(texts, LangEntry::SetFontTsPrintouts));

    // Each click handler receives the slot's own controls by reference, and every sample starts
    // out showing the slot's effective font.
    for (SlotControls& controls : m_slots) {
        connect(controls.cbDefault, &QCheckBox::clicked, this,
                [this, &controls] { cbDefaultClick(controls); });
        connect(controls.btnChange, &QPushButton::clicked, this,
                [this, &controls] { btnChangeClick(controls); });
        showSample(controls);
    }

    const DialogButtons buttons = makeDialogButtons(this, entryText(texts, LangEntry::SetFontBtnOK),
                                                    entryText(texts, LangEntry::SetFontBtnCancel));
    connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons.row);
}

// Linear search over the six slots; returns null for a slot that is not in the table. changeButton
// works the same way.
QCheckBox* FontsDialog::defaultBox(FontSlot slot) const
{
    for (const SlotControls& controls : m_slots)
        if (controls.slot == slot)
            return controls.cbDefault;
    return nullptr;
}

QPushButton* FontsDialog::changeButton(FontSlot slot) const
{
    for (const SlotControls& controls : m_slots)
        if (controls.slot == slot)
            return controls.btnChange;
    return nullptr;
}

// The manual flag is written immediately, and the sample switches between the built-in and the
// stored font.
void FontsDialog::cbDefaultClick(SlotControls& controls)
{
    setFontSlotManual(m_settings, controls.slot, !controls.cbDefault->isChecked());
    showSample(controls);
}

// The font dialog starts from the stored font, even while Default is checked. Cancelling changes
// nothing. A chosen font unchecks Default and marks the slot manual so the choice takes effect;
// the stored spec's charset is kept with the new font.
void FontsDialog::btnChangeClick(SlotControls& controls)
{
    const FontSpec stored = storedSlotFont(m_settings, controls.slot);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, toQFont(stored), this);
    if (!ok)
        return;
    if (controls.cbDefault->isChecked()) {
        controls.cbDefault->setChecked(false);
        setFontSlotManual(m_settings, controls.slot, true);
    }
    storeSlotFont(m_settings, controls.slot, fromQFont(chosen, stored.charset));
    showSample(controls);
}

// The sample label is drawn in the effective font and names it, for example "Arial, 10".
void FontsDialog::showSample(const SlotControls& controls)
{
    const FontSpec spec = effectiveSlotFont(m_settings, controls.slot);
    QFont font = toQFont(spec);
    controls.lblSample->setFont(font);
    controls.lblSample->setText(QStringLiteral("%1, %2").arg(qs(spec.name)).arg(spec.size));
}

} // namespace velor
