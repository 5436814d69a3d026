// The "More Results" window.
#include "gui/calculations/moreresults.h"

#include "core/settings/settings_display.h"
#include "core/units/units.h"
#include "gui/units/extendededit.h"
#include "gui/widgets/guitext.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace velor {

namespace {

// The NTU decimals: "NtuCalc" (default 0), or "AllCalc" when one value serves every field.
int ntuDecimals(const Settings& settings)
{
    // Reads "NtuCalc" directly with a default of 0, while the "AllCalc" case goes through
    // decimals().
    const SettingsGroup& group = settings.group(SettingsGroupId::DecimalsCalc);
    if (group.ReadInteger(kDefaultsSection, "OptionCalc", 0) == kPrecisionOptionAll)
        return decimals(settings, "AllCalc");
    return group.ReadInteger(kDefaultsSection, "NtuCalc", 0);
}

} // namespace

// Builds the hot and cold groups side by side, and below them the preset combo, a hidden part-load
// button and OK. Fill must run before the values mean anything.
TOtherResults::TOtherResults(Settings& settings, QWidget* parent) : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("TOtherResults"));
    setWindowTitle(tr("More Results"));
    auto* layout = new QVBoxLayout(this);
    auto* sides = new QHBoxLayout;
    sides->addWidget(buildSide(true));
    sides->addWidget(buildSide(false));
    layout->addLayout(sides);

    auto* bar = new QHBoxLayout;
    cbUnitsStandard = new QComboBox(this);
    cbUnitsStandard->setObjectName(QStringLiteral("cbUnitsStandard"));
    for (std::string_view name : kUnitPresetNames)
        cbUnitsStandard->addItem(qs(name));
    cbUnitsStandard->setToolTip(tr("Units standard"));
    btnOK = new QPushButton(tr("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnOK->setFocus();
    // Stays hidden until setPartLoad. Because autoDefault is off, Enter still presses OK.
    btnPartLoad = new QPushButton(this);
    btnPartLoad->setObjectName(QStringLiteral("btnPartLoad"));
    btnPartLoad->setAutoDefault(false);
    btnPartLoad->hide();
    bar->addWidget(cbUnitsStandard);
    bar->addStretch(1);
    bar->addWidget(btnPartLoad);
    bar->addWidget(btnOK);
    layout->addLayout(bar);
    connect(cbUnitsStandard, &QComboBox::currentIndexChanged, this, &TOtherResults::cbUnitsStandardChange);
    connect(btnOK, &QPushButton::clicked, this, &TOtherResults::btnOKClick);
}

// Adds a label, a read-only field and either a unit combo or a "[ - ]" label to one grid row. A
// combo row is registered in m_units with its settings key; a plain row goes to m_plain. The label
// is returned through the out-parameter.
TExtendedEdit* TOtherResults::addRow(QGridLayout* grid, int row, QLabel** label, const QString& caption,
                                     const char* field, const char* box, const char* key,
                                     std::optional<Quantity> quantity)
{
    QWidget* parent = grid->parentWidget();
    *label = new QLabel(caption, parent);
    auto* edit = new TExtendedEdit(parent);
    edit->setObjectName(QLatin1String(field));
    edit->setReadOnly(true);
    edit->setMinimumWidth(90);
    grid->addWidget(*label, row, 0);
    grid->addWidget(edit, row, 1);
    if (quantity) {
        auto* combo = new QComboBox(parent);
        combo->setObjectName(QLatin1String(box));
        for (const UnitDef& unit : unitList(*quantity))
            combo->addItem(qs(unit.name));
        // The captured index is the new row's position in m_units. The lambda keeps this index
        // rather than a pointer, because later push_back calls may move the elements.
        const std::size_t index = m_units.size();
        m_units.push_back({combo, edit, *quantity, key});
        // Connected after the items are added, so building the combo does not call unitBoxChange.
        connect(combo, &QComboBox::currentIndexChanged, this, [this, index] { unitBoxChange(index); });
        grid->addWidget(combo, row, 2);
    } else {
        auto* unit = new QLabel(QStringLiteral("[ - ]"), parent);
        // For a plain row, the box name becomes the object name of the "[ - ]" label. buildSide
        // finds the NTU label this way.
        unit->setObjectName(QLatin1String(box));
        grid->addWidget(unit, row, 2);
        m_plain.push_back(edit);
    }
    return edit;
}

QGroupBox* TOtherResults::buildSide(bool hot)
{
    Side& s = hot ? m_hot : m_cold;
    const bool h = hot;
    s.group = new QGroupBox(hot ? tr("Hot Side") : tr("Cold Side"), this);
    s.group->setObjectName(hot ? QStringLiteral("gbHotSide") : QStringLiteral("gbColdSide"));
    auto* column = new QVBoxLayout(s.group);

    s.connections = new QGroupBox(tr("Connections"), s.group);
    auto* con = new QGridLayout(s.connections);
    s.edInVel =
        addRow(con, 0, &s.inVel, tr("Inlet Velocity"), h ? "edInVelConHS" : "edInVelConCS",
               h ? "cbInVelConHS" : "cbInVelConCS", h ? "InVelConHS" : "InVelConCS", Quantity::Velocity);
    s.edOutVel =
        addRow(con, 1, &s.outVel, tr("Outlet Velocity"), h ? "edOutVelConHS" : "edOutVelConCS",
               h ? "cbOutVelConHS" : "cbOutVelConCS", h ? "OutVelConHS" : "OutVelConCS", Quantity::Velocity);
    column->addWidget(s.connections);

    s.internal = new QGroupBox(tr("Internal"), s.group);
    auto* in = new QGridLayout(s.internal);
    s.edVel =
        addRow(in, 0, &s.vel, tr("Velocity"), h ? "edVelTubeSpHS" : "edVelTubeSpCS",
               h ? "cbVelTubeSpHS" : "cbVelTubeSpCS", h ? "VelTubeSpHS" : "VelTubeSpCS", Quantity::Velocity);
    s.edReyn = addRow(in, 1, &s.reyn, tr("Reynolds No."), h ? "edReynTubeSpHS" : "edReynTubeSpCS",
                      h ? "lblReynUnitHS" : "lblReynUnitCS", nullptr, std::nullopt);
    // Only the hot side gets these two rows, so edPressDropVaporHS and edSatTempDropHS are set
    // once, on the first buildSide call.
    if (hot) {
        // A condenser's vapor side: the rating takes the inlet's saturation temperature throughout,
        // so the engineer sees how far the pressure drop lowers it on the way to the outlet.
        edPressDropVaporHS = addRow(in, 2, &m_vaporDrop, tr("Pressure Drop"), "edPressDropVaporHS",
                                    "cbPressDropVaporHS", "PressDropVaporHS", Quantity::PressureDrop);
        edSatTempDropHS = addRow(in, 3, &m_satDrop, tr("Saturation Temp. Fall"), "edSatTempDropHS",
                                 "cbSatTempDropHS", "SatTempDropHS", Quantity::TemperatureDifference);
    }
    column->addWidget(s.internal);

    s.transfer = new QGroupBox(tr("Heat Transfer"), s.group);
    auto* tr_ = new QGridLayout(s.transfer);
    s.edAlpha = addRow(tr_, 0, &s.htc, tr("HTC"), h ? "edAlphaTubeSpHS" : "edAlphaTubeSpCS",
                       h ? "cbAlphaTubeSpHS" : "cbAlphaTubeSpCS", h ? "AlphaTubeSpHS" : "AlphaTubeSpCS",
                       Quantity::HeatTransferCoefficient);
    s.edNuss = addRow(tr_, 1, &s.nuss, tr("Nusselt No."), h ? "edNussTubeSpHS" : "edNussTubeSpCS",
                      h ? "lblNussUnitHS" : "lblNussUnitCS", nullptr, std::nullopt);
    s.edNTU = addRow(tr_, 2, &s.ntu, tr("NTU"), h ? "edNTUHS" : "edNTUCS",
                     h ? "lblNTUUnitHS" : "lblNTUUnitCS", nullptr, std::nullopt);
    // addRow does not return the unit label, so it is found by name in order to hide it together
    // with the NTU field.
    s.ntuUnit =
        s.transfer->findChild<QLabel*>(h ? QStringLiteral("lblNTUUnitHS") : QStringLiteral("lblNTUUnitCS"));
    column->addWidget(s.transfer);
    return s.group;
}

// Loads the stored units and preset, sets precisions and base values, converts the unit rows, then
// shows or hides the NTU and vapor rows for this result.
void TOtherResults::Fill(bool hotLiquid, const TResultTypeB& r)
{
    // Units and the preset from the settings.
    const SettingsGroup& group = m_settings.group(SettingsGroupId::UnitsOutput);
    m_loading = true;
    for (const UnitRow& row : m_units) {
        const int index = group.ReadInteger(kDefaultsSection, row.key, 0);
        // m_loading already makes unitBoxChange return. The blocker also keeps the slot from being
        // called at all.
        const QSignalBlocker blocker(row.combo);
        row.combo->setCurrentIndex(index >= 0 && index < row.combo->count() ? index : 0);
    }
    int preset = group.ReadInteger(kDefaultsSection, "UnitsStandardOR", 0);
    if (preset < 0 || preset > kPresetOther)
        preset = 0;
    {
        // Blocked so that cbUnitsStandardChange is not called here. It is called explicitly once
        // m_loading is cleared.
        const QSignalBlocker blocker(cbUnitsStandard);
        cbUnitsStandard->setCurrentIndex(preset);
    }
    m_loading = false;
    // A preset other than "Other" is applied (and stored) as when it is chosen.
    if (preset != kPresetOther)
        cbUnitsStandardChange(preset);

    // Every field takes the decimals of its precision setting.
    const int velocity = decimals(m_settings, "VelocityCalc");
    for (TExtendedEdit* e :
         {m_hot.edInVel, m_hot.edOutVel, m_hot.edVel, m_cold.edInVel, m_cold.edOutVel, m_cold.edVel})
        e->setPrecision(velocity);
    for (TExtendedEdit* e : {m_hot.edAlpha, m_cold.edAlpha})
        e->setPrecision(decimals(m_settings, "AlphaCalc"));
    edPressDropVaporHS->setPrecision(decimals(m_settings, "DropPressCalc"));
    edSatTempDropHS->setPrecision(decimals(m_settings, "TempCalc"));
    for (TExtendedEdit* e : {m_hot.edReyn, m_cold.edReyn})
        e->setPrecision(decimals(m_settings, "ReynNoCalc"));
    for (TExtendedEdit* e : {m_hot.edNuss, m_cold.edNuss})
        e->setPrecision(decimals(m_settings, "NussNoCalc"));
    for (TExtendedEdit* e : {m_hot.edNTU, m_cold.edNTU})
        e->setPrecision(ntuDecimals(m_settings));

    // Values in base units, each shown in its box's unit.
    m_hot.edInVel->setISOValue(r.InVelConHS);
    m_hot.edOutVel->setISOValue(r.OutVelConHS);
    m_hot.edVel->setISOValue(r.VelTubeSpHS);
    m_hot.edAlpha->setISOValue(r.AlphaHS);
    m_cold.edInVel->setISOValue(r.InVelConCS);
    m_cold.edOutVel->setISOValue(r.OutVelConCS);
    m_cold.edVel->setISOValue(r.VelTubeSpCS);
    m_cold.edAlpha->setISOValue(r.AlphaCS);
    // With a liquid hot side these rows are hidden further down and hold 0.
    edPressDropVaporHS->setISOValue(hotLiquid ? 0 : r.PressDropHS);
    edSatTempDropHS->setISOValue(hotLiquid ? 0 : r.SaturationDropHS);
    // Only the rows in m_units have a unit box. Reynolds, Nusselt and NTU stay as plain numbers.
    for (const UnitRow& row : m_units)
        if (const auto triple = unitTriple(row.quantity, row.combo->currentIndex()))
            row.field->applyTriple(*triple);
    m_hot.edReyn->setISOValue(r.ReynoldsHS);
    m_cold.edReyn->setISOValue(r.ReynoldsCS);
    m_hot.edNuss->setISOValue(r.NusseltHS);
    m_cold.edNuss->setISOValue(r.NusseltCS);

    // NTU: shown for a liquid hot side only.
    m_hot.edNTU->setISOValue(r.NTUHS);
    m_cold.edNTU->setISOValue(r.NTUCS);
    for (Side* s : {&m_hot, &m_cold}) {
        s->ntu->setVisible(hotLiquid);
        s->edNTU->setVisible(hotLiquid);
        s->ntuUnit->setVisible(hotLiquid);
    }
    // The vapor rows' combos are not stored as members, so they are found by object name. All six
    // widgets show only for a vapor hot side.
    for (QWidget* w : {static_cast<QWidget*>(m_vaporDrop), static_cast<QWidget*>(edPressDropVaporHS),
                       static_cast<QWidget*>(m_satDrop), static_cast<QWidget*>(edSatTempDropHS),
                       findChild<QWidget*>(QStringLiteral("cbPressDropVaporHS")),
                       findChild<QWidget*>(QStringLiteral("cbSatTempDropHS"))})
        w->setVisible(!hotLiquid);
    // A saturation fall beyond its share of the LMTD is shown in the warning colour.
    const bool warn = !hotLiquid && VaporPressureDropWarning(r);
    for (TExtendedEdit* e : {edPressDropVaporHS, edSatTempDropHS})
        e->setStyleSheet(warn ? QStringLiteral("color: #c00000;") : QString());
}

// Handles a change the user makes to one box. It converts that field, stores its unit under the
// row's key and marks the preset as "Other" without re-entering cbUnitsStandardChange.
void TOtherResults::unitBoxChange(std::size_t index)
{
    if (m_loading)
        return;
    const UnitRow& row = m_units[index];
    if (const auto triple = unitTriple(row.quantity, row.combo->currentIndex()))
        row.field->applyTriple(*triple);
    m_settings.group(SettingsGroupId::UnitsOutput)
        .WriteInteger(kDefaultsSection, row.key, row.combo->currentIndex());
    if (cbUnitsStandard->currentIndex() != kPresetOther) {
        const QSignalBlocker blocker(cbUnitsStandard);
        cbUnitsStandard->setCurrentIndex(kPresetOther);
    }
}

// Sets every combo to the preset's unit for the More Results screen, skipping quantities for which
// the preset gives none. It then converts all fields itself, because unitBoxChange returned early
// during the changes, and stores the result.
void TOtherResults::cbUnitsStandardChange(int index)
{
    if (m_loading || index < 0 || index == kPresetOther)
        return;
    m_loading = true;
    for (const UnitRow& row : m_units)
        if (const auto unit = presetUnitIndex(PresetScreen::MoreResults, row.quantity, index))
            row.combo->setCurrentIndex(*unit);
    m_loading = false;
    for (const UnitRow& row : m_units)
        if (const auto triple = unitTriple(row.quantity, row.combo->currentIndex()))
            row.field->applyTriple(*triple);
    storeAll();
}

// Writes each unit row's index under its own key, plus the preset under "UnitsStandardOR".
void TOtherResults::storeAll()
{
    SettingsGroup& group = m_settings.group(SettingsGroupId::UnitsOutput);
    for (const UnitRow& row : m_units)
        group.WriteInteger(kDefaultsSection, row.key, row.combo->currentIndex());
    group.WriteInteger(kDefaultsSection, "UnitsStandardOR", cbUnitsStandard->currentIndex());
}

// Shows the part-load button with the given caption. Earlier click connections to this dialog are
// dropped first, so repeated calls leave only the latest handler.
void TOtherResults::setPartLoad(const QString& caption, std::function<void()> open)
{
    btnPartLoad->setText(caption);
    btnPartLoad->show();
    disconnect(btnPartLoad, nullptr, this, nullptr);
    connect(btnPartLoad, &QPushButton::clicked, this, std::move(open));
}

void TOtherResults::btnOKClick()
{
    storeAll();
    accept();
}

// An empty list leaves every English text in place. Each entry's current text is passed as the
// fallback.
void TOtherResults::translate(const TListNames& texts)
{
    if (texts.empty())
        return;
    setWindowTitle(entryText(texts, LangEntry::OtherResCaption, windowTitle()));
    for (Side* s : {&m_hot, &m_cold}) {
        // The side is told apart by its address, which picks the hot or cold hint entries.
        const bool hot = s == &m_hot;
        s->group->setTitle(entryText(
            texts, hot ? LangEntry::OtherResGbHotSide : LangEntry::OtherResGbColdSide, s->group->title()));
        s->connections->setTitle(entryText(texts, LangEntry::OtherResGbConnections, s->connections->title()));
        s->internal->setTitle(entryText(texts, LangEntry::OtherResGbInternal, s->internal->title()));
        s->transfer->setTitle(entryText(texts, LangEntry::OtherResGbHeatTransfer, s->transfer->title()));
        applyCaption(s->inVel, texts, LangEntry::OtherResLblInletVelocity, s->inVel->text());
        applyCaption(s->outVel, texts, LangEntry::OtherResLblOutletVelocity, s->outVel->text());
        applyCaption(s->vel, texts, LangEntry::OtherResLblVelocity, s->vel->text());
        applyCaption(s->reyn, texts, LangEntry::OtherResLblReynolds, s->reyn->text());
        applyCaption(s->ntu, texts, LangEntry::OtherResLblNTU, s->ntu->text());
        applyCaption(s->htc, texts, LangEntry::OtherResLblHTC, s->htc->text());
        applyCaption(s->nuss, texts, LangEntry::OtherResLblNusselt, s->nuss->text());
        applyHint(s->edInVel, texts,
                  hot ? LangEntry::OtherResHintInVelConHS : LangEntry::OtherResHintInVelConCS,
                  s->edInVel->toolTip());
        applyHint(s->edOutVel, texts,
                  hot ? LangEntry::OtherResHintOutVelConHS : LangEntry::OtherResHintOutVelConCS,
                  s->edOutVel->toolTip());
        applyHint(s->edVel, texts,
                  hot ? LangEntry::OtherResHintVelTubeSpHS : LangEntry::OtherResHintVelTubeSpCS,
                  s->edVel->toolTip());
        applyHint(s->edReyn, texts,
                  hot ? LangEntry::OtherResHintReynTubeSpHS : LangEntry::OtherResHintReynTubeSpCS,
                  s->edReyn->toolTip());
        applyHint(s->edNTU, texts, hot ? LangEntry::OtherResHintNTUHS : LangEntry::OtherResHintNTUCS,
                  s->edNTU->toolTip());
        applyHint(s->edAlpha, texts,
                  hot ? LangEntry::OtherResHintAlphaTubeSpHS : LangEntry::OtherResHintAlphaTubeSpCS,
                  s->edAlpha->toolTip());
        applyHint(s->edNuss, texts,
                  hot ? LangEntry::OtherResHintNussTubeSpHS : LangEntry::OtherResHintNussTubeSpCS,
                  s->edNuss->toolTip());
    }
    // The vapor rows exist only on the hot side, so they are translated once, outside the loop.
    applyCaption(m_vaporDrop, texts, LangEntry::OtherResLblPressDropVaporHS, m_vaporDrop->text());
    applyCaption(m_satDrop, texts, LangEntry::OtherResLblSatTempDropHS, m_satDrop->text());
    applyHint(edPressDropVaporHS, texts, LangEntry::OtherResHintPressDropVaporHS,
              edPressDropVaporHS->toolTip());
    applyHint(edSatTempDropHS, texts, LangEntry::OtherResHintSatTempDropHS, edSatTempDropHS->toolTip());
    applyCaption(btnOK, texts, LangEntry::OtherResBtnOK, btnOK->text());
    applyHint(cbUnitsStandard, texts, LangEntry::OtherResHintUnitsStandard, cbUnitsStandard->toolTip());
    const QSignalBlocker blocker(cbUnitsStandard);
    cbUnitsStandard->setItemText(kPresetOther, entryText(texts, LangEntry::OtherResUnitsStandardOther,
                                                         cbUnitsStandard->itemText(kPresetOther)));
}

} // namespace velor
