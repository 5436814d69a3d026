// The "Part Load" window.
#include "gui/calculations/partloaddialog.h"

#include "core/base/numtext.h"
#include "core/settings/settings_display.h"
#include "core/units/units.h"
#include "core/workflow/calcdisplay.h"
#include "core/workflow/session.h"
#include "gui/widgets/guitext.h"
#include "gui/widgets/messagedialog.h"
#include "gui/widgets/modalanswers.h"

#include <QApplication>
#include <QBrush>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace velor {

namespace {

// The table's columns, in order.
enum Column
{
    // The enumerators double as column indices: headers and rowCells build their lists in exactly
    // this order, and fillTable and exportPdf index those lists by these values, so a new column
    // needs its header and its cell inserted at the same place in both.
    ColPoint,
    ColMassHot,
    ColMassCold,
    ColHeat,
    ColHotOut,
    ColColdOut,
    ColDpHot,
    ColDpCold,
    ColVelHot,
    ColVelCold,
    ColReHot,
    ColReCold,
    // Keep this last before ColCount: a failed row pads with dashes up to this index before its
    // failure text, and exportPdf lets only this column shrink to fit the page.
    ColWarnings,
    // Column count for the table, the header list and every per-column loop, including the width
    // vector in exportPdf.
    ColCount
};

// Index of a side's quantities in the shown units: mass flow and outlet temperature.
constexpr std::size_t kMassFlow = 2;
constexpr std::size_t kOutletTemperature = 4;

// Points of the temperature profile along the area.
constexpr int kProfilePoints = 41;

} // namespace

// Builds every widget up front but runs no calculation: the table and charts stay empty until a
// radio button, the loads field or the fouling field triggers recalculate.
PartLoadDialog::PartLoadDialog(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("TPartLoad"));
    setWindowTitle(text(LangEntry::PartLoadCaption));

    // Kept unchanged afterwards: recalculate applies the typed fouling to a local copy, so each
    // run starts from this duty.
    m_duty = m_session.balance().runDuty();
    // With no selected result line, m_sizeName stays empty; no simulator is then made and
    // recalculate returns false without a message.
    if (const TResultTypeB* record = m_session.resultList().resultForLine(m_session.resultList().selected()))
        m_sizeName = record->SizeName;
    const bool condensing = m_duty.hotSide == HotSideKind::Condensing;

    auto* layout = new QVBoxLayout(this);
    lblSize = new QLabel(qs(m_sizeName), this);
    lblSize->setObjectName(QStringLiteral("lblSize"));
    QFont bold = lblSize->font();
    bold.setBold(true);
    lblSize->setFont(bold);
    layout->addWidget(lblSize);

    auto* inputs = new QGridLayout;
    lblVaried = new QLabel(this);
    lblVaried->setObjectName(QStringLiteral("lblVaried"));
    rbHot = new QRadioButton(this);
    rbHot->setObjectName(QStringLiteral("rbHot"));
    rbCold = new QRadioButton(this);
    rbCold->setObjectName(QStringLiteral("rbCold"));
    rbBoth = new QRadioButton(this);
    rbBoth->setObjectName(QStringLiteral("rbBoth"));
    auto* group = new QButtonGroup(this);
    group->addButton(rbHot);
    group->addButton(rbCold);
    group->addButton(rbBoth);
    // A condenser's vapor flow follows from its heat load: only the cold flow varies.
    rbHot->setEnabled(!condensing);
    rbBoth->setEnabled(!condensing);
    (condensing ? rbCold : rbBoth)->setChecked(true);
    auto* radios = new QHBoxLayout;
    radios->addWidget(rbHot);
    radios->addWidget(rbCold);
    radios->addWidget(rbBoth);
    radios->addStretch(1);
    inputs->addWidget(lblVaried, 0, 0);
    inputs->addLayout(radios, 0, 1);

    lblLoads = new QLabel(this);
    lblLoads->setObjectName(QStringLiteral("lblLoads"));
    edLoads = new QLineEdit(this);
    edLoads->setObjectName(QStringLiteral("edLoads"));
    QStringList loads;
    // The defaults are written in the comma-separated form that parseLoads reads back.
    for (long double load : kDefaultLoads)
        loads << qs(formatGeneral(load, 6));
    edLoads->setText(loads.join(QStringLiteral(", ")));
    inputs->addWidget(lblLoads, 1, 0);
    inputs->addWidget(edLoads, 1, 1);

    lblFouling = new QLabel(this);
    lblFouling->setObjectName(QStringLiteral("lblFouling"));
    edFouling = new QLineEdit(this);
    edFouling->setObjectName(QStringLiteral("edFouling"));
    // The fouling field shows the duty's value in the shown fouling unit; recalculate converts the
    // typed value back with the same unit index, so both ends must read resultUnits().fouling.
    const int foulingUnit = m_session.resultUnits().fouling;
    edFouling->setText(qs(formatReadable(convertFromBase(Quantity::Fouling, foulingUnit, m_duty.fouling),
                                         decimals(m_session.settings(), "FoulFactCalc"))));
    inputs->addWidget(lblFouling, 2, 0);
    inputs->addWidget(edFouling, 2, 1);
    inputs->setColumnStretch(1, 1);
    layout->addLayout(inputs);

    tblPartLoad = new QTableWidget(this);
    tblPartLoad->setObjectName(QStringLiteral("tblPartLoad"));
    tblPartLoad->setColumnCount(ColCount);
    // Read-only: fillTable rebuilds every item from m_table, so edits would be lost anyway.
    tblPartLoad->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblPartLoad->verticalHeader()->hide();
    tblPartLoad->setMinimumHeight(220);
    layout->addWidget(tblPartLoad, 1);

    auto* charts = new QHBoxLayout;
    chartLoad = new QChartView(this);
    chartLoad->setObjectName(QStringLiteral("chartLoad"));
    chartLoad->setRenderHint(QPainter::Antialiasing);
    chartLoad->setMinimumSize(420, 300);
    chartProfile = new QChartView(this);
    chartProfile->setObjectName(QStringLiteral("chartProfile"));
    chartProfile->setRenderHint(QPainter::Antialiasing);
    chartProfile->setMinimumSize(420, 300);
    charts->addWidget(chartLoad);
    charts->addWidget(chartProfile);
    layout->addLayout(charts, 1);

    auto* bar = new QHBoxLayout;
    btnCopy = new QPushButton(this);
    btnCopy->setObjectName(QStringLiteral("btnCopy"));
    btnPdf = new QPushButton(this);
    btnPdf->setObjectName(QStringLiteral("btnPdf"));
    btnClose = new QPushButton(this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // Enter in a field recalculates; it does not press a button.
    for (QPushButton* b : {btnCopy, btnPdf, btnClose})
        b->setAutoDefault(false);
    bar->addWidget(btnCopy);
    bar->addWidget(btnPdf);
    bar->addStretch(1);
    bar->addWidget(btnClose);
    layout->addLayout(bar);

    // Must come after every widget above exists, since translate writes each caption; m_table is
    // still empty here, so no table or chart is drawn yet.
    translate({});

    // Without a size name no simulator exists, and every recalculate stops at its null check.
    if (!m_sizeName.empty())
        m_simulator =
            std::make_unique<SizeSimulator>(m_session.folder(), m_session.files(), m_duty, m_sizeName);

    // buttonToggled fires once for the button turned off and once for the one turned on; reacting
    // only to the latter computes once per switch.
    connect(group, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool on) {
        if (on)
            recalculate();
    });
    // editingFinished also fires when focus merely leaves the field; the modified flag limits
    // recalculation to real edits, and clearing it first keeps a rejected value from raising its
    // error again on the next focus change.
    connect(edLoads, &QLineEdit::editingFinished, this, [this] {
        if (edLoads->isModified()) {
            edLoads->setModified(false);
            recalculate();
        }
    });
    connect(edFouling, &QLineEdit::editingFinished, this, [this] {
        if (edFouling->isModified()) {
            edFouling->setModified(false);
            recalculate();
        }
    });
    connect(btnCopy, &QPushButton::clicked, this, &PartLoadDialog::btnCopyClick);
    connect(btnPdf, &QPushButton::clicked, this, &PartLoadDialog::btnPdfClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    resize(1100, 760);
}

PartLoadDialog::~PartLoadDialog() = default;

// Looks the entry up in the texts last passed to translate.
QString PartLoadDialog::text(LangEntry entry) const
{
    return entryText(m_texts, entry);
}

// Stores the texts and rewrites every caption; the window title gets " - " and the size name only
// when a size is known.
void PartLoadDialog::translate(const TListNames& texts)
{
    m_texts = texts;
    setWindowTitle(text(LangEntry::PartLoadCaption) +
                   (m_sizeName.empty() ? QString() : QStringLiteral(" - ") + qs(m_sizeName)));
    lblVaried->setText(text(LangEntry::PartLoadLblVaried));
    rbHot->setText(text(LangEntry::PartLoadRbHot));
    rbCold->setText(text(LangEntry::PartLoadRbCold));
    rbBoth->setText(text(LangEntry::PartLoadRbBoth));
    lblLoads->setText(text(LangEntry::PartLoadLblLoads));
    // The fouling label carries the unit name because the field holds a value in that unit.
    lblFouling->setText(text(LangEntry::PartLoadLblFouling) + QStringLiteral(", ") +
                        qs(unitName(Quantity::Fouling, m_session.resultUnits().fouling)));
    btnCopy->setText(text(LangEntry::PartLoadBtnCopy));
    btnPdf->setText(text(LangEntry::PartLoadBtnPdf));
    btnClose->setText(text(LangEntry::PartLoadBtnClose));
    // Headers, point names, warnings and chart titles are translated texts, so a shown table is
    // redrawn; with no rows there is nothing to redraw.
    if (!m_table.rows.empty()) {
        fillTable();
        fillCharts();
    }
}

// Splits on commas and reads each trimmed item with the C locale, so the decimal separator is a
// dot whatever the system locale. One bad item rejects the whole list and is returned through bad:
// "100, 75,abc" gives bad = "abc". Empty text or a trailing comma yields an empty item, which
// fails too. Duplicates and any order are accepted.
std::optional<std::vector<long double>> PartLoadDialog::parseLoads(const QString& text, QString* bad)
{
    std::vector<long double> loads;
    const QLocale c = QLocale::c();
    for (const QString& item : text.split(QLatin1Char(','))) {
        bool ok = false;
        const double value = c.toDouble(item.trimmed(), &ok);
        // Rejects zero, negatives, infinities and NaN; every accepted load is a positive finite
        // number.
        if (!ok || !std::isfinite(value) || !(value > 0)) {
            if (bad)
                *bad = item.trimmed();
            return std::nullopt;
        }
        loads.push_back(value);
    }
    return loads;
}

// Checks the loads first, then the fouling, then the simulator, each failure ending the run.
// m_table, the table and the charts change only on success, so a failed attempt leaves the
// previous results on screen.
bool PartLoadDialog::recalculate()
{
    const QString title = text(LangEntry::PartLoadCaption);
    QString bad;
    const auto loads = parseLoads(edLoads->text(), &bad);
    if (!loads) {
        ModalAnswers::showError(this, title, text(LangEntry::PartLoadMsgBadLoads).arg(bad));
        return false;
    }
    bool ok = false;
    const double fouling = QLocale::c().toDouble(edFouling->text().trimmed(), &ok);
    // Unlike the loads, a fouling of zero is accepted.
    if (!ok || !std::isfinite(fouling) || fouling < 0) {
        ModalAnswers::showError(this, title, text(LangEntry::PartLoadMsgBadFouling));
        return false;
    }
    // No simulator means no size was selected; this returns without a message.
    if (!m_simulator)
        return false;
    if (!m_simulator->error().empty()) {
        ModalAnswers::showError(this, title, qs(m_simulator->error()));
        return false;
    }
    Duty duty = m_duty;
    duty.fouling = convertToBase(Quantity::Fouling, m_session.resultUnits().fouling, fouling);
    // Neither hot nor cold checked means Both; for a condensing hot side only Cold can be checked,
    // since the other two are disabled.
    const VariedFlow varied = rbHot->isChecked()    ? VariedFlow::Hot
                              : rbCold->isChecked() ? VariedFlow::Cold
                                                    : VariedFlow::Both;
    PartLoadTable table = PartLoad(*m_simulator, duty, varied, *loads);
    if (!table.error.empty()) {
        ModalAnswers::showError(this, title, qs(table.error));
        return false;
    }
    // Replaced only after PartLoad reports no error, so translate and the exports always work from
    // the last successful table.
    m_table = std::move(table);
    fillTable();
    fillCharts();
    return true;
}

// Returns one caption per column in Column order; beforeUnit separates each caption from its unit
// name, and fillTable passes a line break to put the unit on a second header line.
QStringList PartLoadDialog::headers(const QString& beforeUnit) const
{
    const ShownUnits& u = m_session.resultUnits();
    auto withUnit = [this, &beforeUnit](LangEntry entry, Quantity q, int unit) {
        return text(entry) + beforeUnit + qs(unitName(q, unit));
    };
    // Velocities always use the base unit index rather than a user choice; rowCells converts with
    // the same index, so header and values agree.
    const int velocity = baseUnitIndex(Quantity::Velocity);
    return {text(LangEntry::PartLoadColPoint),
            withUnit(LangEntry::PartLoadColMassHot, Quantity::MassFlow, u.hot[kMassFlow]),
            withUnit(LangEntry::PartLoadColMassCold, Quantity::MassFlow, u.cold[kMassFlow]),
            withUnit(LangEntry::PartLoadColHeat, Quantity::HeatLoad, u.heatLoad),
            withUnit(LangEntry::PartLoadColHotOut, Quantity::Temperature, u.hot[kOutletTemperature]),
            withUnit(LangEntry::PartLoadColColdOut, Quantity::Temperature, u.cold[kOutletTemperature]),
            withUnit(LangEntry::PartLoadColDpHot, Quantity::PressureDrop, u.pressDropHot),
            withUnit(LangEntry::PartLoadColDpCold, Quantity::PressureDrop, u.pressDropCold),
            withUnit(LangEntry::PartLoadColVelHot, Quantity::Velocity, velocity),
            withUnit(LangEntry::PartLoadColVelCold, Quantity::Velocity, velocity),
            text(LangEntry::PartLoadColReHot),
            text(LangEntry::PartLoadColReCold),
            text(LangEntry::PartLoadColWarnings)};
}

// Returns one string per column in Column order. A failed row gives the point, the hot flow or a
// dash, the cold flow, dashes up to ColWarnings and the failure text: 3 cells, nine dashes for
// indices 3 to 11, then the text at 12, making ColCount = 13.
QStringList PartLoadDialog::rowCells(const PartLoadRow& row) const
{
    const Settings& settings = m_session.settings();
    const ShownUnits& u = m_session.resultUnits();
    // Converts a base value to the chosen unit and formats it with the decimals stored under the
    // given settings key.
    auto shown = [&settings](Quantity q, int unit, long double value, const char* precisionKey) {
        return qs(formatReadable(convertFromBase(q, unit, value), decimals(settings, precisionKey)));
    };
    QString point;
    switch (row.kind) {
    case PartLoadRow::Kind::Load:
        // A load row shows its load with " %": a load of 75 reads "75 %".
        point = qs(formatGeneral(row.load, 6)) + QStringLiteral(" %");
        break;
    case PartLoadRow::Kind::DesignClean:
        point = text(LangEntry::PartLoadRowDesignClean);
        break;
    case PartLoadRow::Kind::DesignFouled:
        point = text(LangEntry::PartLoadRowDesignFouled);
        break;
    }
    QStringList cells{point};
    const SimulationResult& r = row.result;
    if (!r.ok) {
        const QString none = QStringLiteral("-");
        // The hot flow is shown only for a liquid hot side with a positive flow at that point;
        // otherwise the cell is a dash.
        cells << (row.point.mHot > 0 && m_duty.hotSide == HotSideKind::Liquid
                      ? shown(Quantity::MassFlow, u.hot[kMassFlow], row.point.mHot, "FlowCalc")
                      : none)
              << shown(Quantity::MassFlow, u.cold[kMassFlow], row.point.mCold, "FlowCalc");
        while (cells.size() < ColWarnings)
            cells << none;
        cells << text(LangEntry::PartLoadNoSolution) + QStringLiteral(": ") + qs(r.failure);
        return cells;
    }
    const int velocity = baseUnitIndex(Quantity::Velocity);
    cells << shown(Quantity::MassFlow, u.hot[kMassFlow], r.mHot, "FlowCalc")
          << shown(Quantity::MassFlow, u.cold[kMassFlow], r.mCold, "FlowCalc")
          << shown(Quantity::HeatLoad, u.heatLoad, r.q, "CapacityCalc")
          << shown(Quantity::Temperature, u.hot[kOutletTemperature], r.tHotOut, "TempCalc")
          << shown(Quantity::Temperature, u.cold[kOutletTemperature], r.tColdOut, "TempCalc")
          << shown(Quantity::PressureDrop, u.pressDropHot, r.rating.PressDropHS, "DropPressCalc")
          << shown(Quantity::PressureDrop, u.pressDropCold, r.rating.PressDropCS, "DropPressCalc")
          << shown(Quantity::Velocity, velocity, r.rating.VelTubeSpHS, "VelocityCalc")
          << shown(Quantity::Velocity, velocity, r.rating.VelTubeSpCS, "VelocityCalc")
          << qs(formatReadable(r.rating.ReynoldsHS, decimals(settings, "ReynNoCalc")))
          << qs(formatReadable(r.rating.ReynoldsCS, decimals(settings, "ReynNoCalc")));

    // The rating's velocity warnings, then the simulation's own.
    bool internal = false, connection = false;
    // Several connection messages map to one warning and the internal velocity message to another,
    // so each appears at most once however many lines the rating reports.
    for (const VelocityWarning& w : VelocityWarnings(r.rating, m_duty.hotSide, m_duty.hotLocation))
        for (const WarningLine& line : w) {
            if (line.message == kMsgInternalVelocity)
                internal = true;
            else if (line.message == kMsgBothInletConnections || line.message == kMsgHotInletConnection ||
                     line.message == kMsgColdInletConnection || line.message == kMsgColdConnection)
                connection = true;
        }
    // Warnings follow this fixed order and are joined with "; "; an empty string means none, which
    // fillTable leaves uncoloured.
    QStringList warnings;
    if (internal)
        warnings << text(LangEntry::PartLoadWInternalVelocity);
    if (connection)
        warnings << text(LangEntry::PartLoadWConnectionVelocity);
    if (r.saturationFall)
        warnings << text(LangEntry::PartLoadWSaturationFall);
    if (r.laminarHot)
        warnings << text(LangEntry::PartLoadWLaminarHot);
    if (r.laminarCold)
        warnings << text(LangEntry::PartLoadWLaminarCold);
    if (r.temperatureCross)
        warnings << text(LangEntry::PartLoadWTemperatureCross);
    cells << warnings.join(QStringLiteral("; "));
    return cells;
}

// Rebuilds all headers, rows and items from m_table on each call; setItem deletes the item it
// replaces, so repeated fills do not pile up items.
void PartLoadDialog::fillTable()
{
    // The unit under the caption keeps the columns narrow.
    tblPartLoad->setHorizontalHeaderLabels(headers(QStringLiteral("\n")));
    tblPartLoad->setRowCount(static_cast<int>(m_table.rows.size()));
    for (int i = 0; i < tblPartLoad->rowCount(); ++i) {
        const PartLoadRow& row = m_table.rows[static_cast<std::size_t>(i)];
        const QStringList cells = rowCells(row);
        for (int c = 0; c < ColCount; ++c) {
            // value returns an empty string past the end of the list, so a short list leaves blank
            // cells.
            auto* item = new QTableWidgetItem(cells.value(c));
            item->setTextAlignment(c == ColPoint || c == ColWarnings ? Qt::AlignLeft | Qt::AlignVCenter
                                                                     : Qt::AlignRight | Qt::AlignVCenter);
            // Red for a failed row or any non-empty warning text.
            if (c == ColWarnings && (!row.result.ok || !cells.value(c).isEmpty()))
                item->setForeground(QBrush(Qt::red));
            tblPartLoad->setItem(i, c, item);
        }
    }
    tblPartLoad->resizeColumnsToContents();
}

// Builds two new charts on every call and swaps them into the views; setChart releases the
// previous chart without deleting it, so each old chart is deleted here.
void PartLoadDialog::fillCharts()
{
    const ShownUnits& u = m_session.resultUnits();
    // Both temperature series use the hot outlet's unit so that they share one axis.
    const int tUnit = u.hot[kOutletTemperature];
    const QString tName = qs(unitName(Quantity::Temperature, tUnit));
    const QString qName = qs(unitName(Quantity::HeatLoad, u.heatLoad));

    // Outlet temperatures (left axis) and heat load (right axis) against the load.
    auto* load = new QChart;
    load->setTitle(text(LangEntry::PartLoadChartLoad));
    auto* hot = new QLineSeries;
    hot->setName(text(LangEntry::PartLoadColHotOut));
    hot->setPen(QPen(Qt::red, 2));
    auto* cold = new QLineSeries;
    cold->setName(text(LangEntry::PartLoadColColdOut));
    cold->setPen(QPen(Qt::blue, 2));
    auto* heat = new QLineSeries;
    heat->setName(text(LangEntry::PartLoadColHeat) + QStringLiteral(", ") + qName);
    heat->setPen(QPen(Qt::darkGreen, 2, Qt::DashLine));
    // Only solved load rows are plotted; the design rows are left out. Sorting by load matters
    // because a line series joins points in append order: typed "50, 100, 25" is drawn as 25, 50,
    // 100.
    std::vector<const PartLoadRow*> points;
    for (const PartLoadRow& row : m_table.rows)
        if (row.kind == PartLoadRow::Kind::Load && row.result.ok)
            points.push_back(&row);
    std::sort(points.begin(), points.end(), [](const auto* a, const auto* b) { return a->load < b->load; });
    for (const PartLoadRow* row : points) {
        const double x = static_cast<double>(row->load);
        hot->append(x,
                    static_cast<double>(convertFromBase(Quantity::Temperature, tUnit, row->result.tHotOut)));
        cold->append(
            x, static_cast<double>(convertFromBase(Quantity::Temperature, tUnit, row->result.tColdOut)));
        heat->append(x, static_cast<double>(convertFromBase(Quantity::HeatLoad, u.heatLoad, row->result.q)));
    }
    load->addSeries(hot);
    load->addSeries(cold);
    load->addSeries(heat);
    auto* x = new QValueAxis;
    x->setTitleText(text(LangEntry::PartLoadAxisLoad));
    x->setLabelFormat(QStringLiteral("%g"));
    auto* yT = new QValueAxis;
    yT->setTitleText(tName);
    yT->setLabelFormat(QStringLiteral("%g"));
    auto* yQ = new QValueAxis;
    yQ->setTitleText(qName);
    yQ->setLabelFormat(QStringLiteral("%g"));
    load->addAxis(x, Qt::AlignBottom);
    load->addAxis(yT, Qt::AlignLeft);
    load->addAxis(yQ, Qt::AlignRight);
    for (QLineSeries* s : {hot, cold, heat})
        s->attachAxis(x);
    hot->attachAxis(yT);
    cold->attachAxis(yT);
    heat->attachAxis(yQ);
    // Each axis spans all of its series (a range follows only the first series attached).
    auto span = [](QValueAxis* axis, std::initializer_list<QLineSeries*> series) {
        double low = 0, high = 0;
        bool any = false;
        for (QLineSeries* s : series)
            for (const QPointF& p : s->points()) {
                low = any ? std::min(low, p.y()) : p.y();
                high = any ? std::max(high, p.y()) : p.y();
                any = true;
            }
        if (!any)
            return;
        if (high - low < 1e-9)
            high = low + 1;
        axis->setRange(low, high);
        axis->applyNiceNumbers();
    };
    span(yT, {hot, cold});
    span(yQ, {heat});
    load->legend()->setAlignment(Qt::AlignBottom);
    QChart* old = chartLoad->chart();
    chartLoad->setChart(load);
    delete old;

    // Along the area at the design point (the duty's fouling), counter-current: the temperature
    // difference changes linearly with the heat passed, so the share of the area up to a share
    // f of the heat is ln(dT(f) / dT(0)) / ln(dT(1) / dT(0)).
    auto* profile = new QChart;
    profile->setTitle(text(LangEntry::PartLoadChartProfile));
    auto* hotSide = new QLineSeries;
    hotSide->setName(text(LangEntry::PartLoadSeriesHot));
    hotSide->setPen(QPen(Qt::red, 2));
    auto* coldSide = new QLineSeries;
    coldSide->setName(text(LangEntry::PartLoadSeriesCold));
    coldSide->setPen(QPen(Qt::blue, 2));
    // If several fouled design rows solved, the last one is used; with none, both series stay
    // empty.
    const PartLoadRow* design = nullptr;
    for (const PartLoadRow& row : m_table.rows)
        if (row.kind == PartLoadRow::Kind::DesignFouled && row.result.ok)
            design = &row;
    if (design) {
        const SimulationResult& r = design->result;
        // Example: d0 = 30 and d1 = 10; at f = 0.5, d = 20 and the area share is ln(20/30) /
        // ln(10/30), about 0.369, plotted at 36.9 %.
        const long double d0 = r.tHotIn - r.tColdOut; // the hot inlet end
        const long double d1 = r.tHotOut - r.tColdIn; // the hot outlet end
        for (int i = 0; i < kProfilePoints; ++i) {
            // Runs from 0 to 1 in kProfilePoints - 1 equal steps, both ends included.
            const long double f = static_cast<long double>(i) / (kProfilePoints - 1);
            const long double th = r.tHotIn - f * (r.tHotIn - r.tHotOut);
            const long double tc = r.tColdOut - f * (r.tColdOut - r.tColdIn);
            const long double d = d0 + f * (d1 - d0);
            long double area = f;
            // A difference of zero or below makes the logarithm undefined, and equal end
            // differences give 0/0; both cases keep the linear share f, as when d0 = d1 = 30.
            if (d0 > 0 && d1 > 0 && d > 0 && std::fabs(d1 - d0) > 1e-9L * std::fabs(d0))
                area = std::log(d / d0) / std::log(d1 / d0);
            const double xa = static_cast<double>(100 * area);
            hotSide->append(xa, static_cast<double>(convertFromBase(Quantity::Temperature, tUnit, th)));
            coldSide->append(xa, static_cast<double>(convertFromBase(Quantity::Temperature, tUnit, tc)));
        }
    }
    profile->addSeries(hotSide);
    profile->addSeries(coldSide);
    auto* xa = new QValueAxis;
    xa->setTitleText(text(LangEntry::PartLoadAxisArea));
    // Fixed at 0 to 100 because the area shares run from 0 to 1 and are plotted in percent.
    xa->setRange(0, 100);
    xa->setLabelFormat(QStringLiteral("%g"));
    auto* ya = new QValueAxis;
    ya->setTitleText(tName);
    ya->setLabelFormat(QStringLiteral("%g"));
    profile->addAxis(xa, Qt::AlignBottom);
    profile->addAxis(ya, Qt::AlignLeft);
    for (QLineSeries* s : {hotSide, coldSide}) {
        s->attachAxis(xa);
        s->attachAxis(ya);
    }
    span(ya, {hotSide, coldSide});
    profile->legend()->setAlignment(Qt::AlignBottom);
    old = chartProfile->chart();
    chartProfile->setChart(profile);
    delete old;
}

// Tab-separated header and rows, one line each and ending in a line break, for pasting into a
// spreadsheet; the headers use the default separator here, not the table's line break.
QString PartLoadDialog::tableText() const
{
    QStringList lines{headers().join(QLatin1Char('\t'))};
    for (const PartLoadRow& row : m_table.rows)
        lines << rowCells(row).join(QLatin1Char('\t'));
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void PartLoadDialog::btnCopyClick()
{
    QApplication::clipboard()->setText(tableText());
}

// Draws a single landscape A4 page: title, settings line, table, then both charts if room is left.
// Coordinates are device pixels at the resolution set below. Returns false if painting cannot
// begin or end.
bool PartLoadDialog::exportPdf(const QString& fileName)
{
    QPdfWriter writer(fileName);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    writer.setResolution(150);
    writer.setTitle(windowTitle());
    QPainter painter;
    // begin fails when the file cannot be opened for writing.
    if (!painter.begin(&writer))
        return false;
    const QRect page(0, 0, writer.width(), writer.height());
    int y = 0;

    QFont title = painter.font();
    title.setPointSizeF(14);
    title.setBold(true);
    painter.setFont(title);
    const int titleHeight = painter.fontMetrics().height();
    painter.drawText(QRect(0, y, page.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter, windowTitle());
    y += titleHeight;
    QFont small = painter.font();
    small.setPointSizeF(9);
    small.setBold(false);
    painter.setFont(small);
    const int line = painter.fontMetrics().height();
    const QString varied = rbHot->isChecked()    ? rbHot->text()
                           : rbCold->isChecked() ? rbCold->text()
                                                 : rbBoth->text();
    // The ampersands removed are the radio buttons' shortcut markers, which would otherwise print
    // literally.
    painter.drawText(QRect(0, y, page.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                     lblVaried->text() + QStringLiteral(": ") + QString(varied).remove(QLatin1Char('&')) +
                         QStringLiteral("    ") + lblFouling->text() + QStringLiteral(": ") +
                         edFouling->text());
    // Leaves half a line of space below the settings line.
    y += line * 3 / 2;

    // The table: each column as wide as its longest text, shrunk to the page where needed.
    QFont cellFont = small;
    cellFont.setPointSizeF(9);
    QStringList head = headers();
    std::vector<QStringList> rows;
    for (const PartLoadRow& row : m_table.rows)
        rows.push_back(rowCells(row));
    painter.setFont(cellFont);
    const QFontMetrics fm = painter.fontMetrics();
    std::vector<int> widths(ColCount, 0);
    for (int c = 0; c < ColCount; ++c) {
        // Headers wrap at their words: the widest word counts.
        for (const QString& word : head.value(c).split(QLatin1Char(' ')))
            widths[c] = std::max(widths[c], fm.horizontalAdvance(word));
        for (const QStringList& cells : rows)
            widths[c] = std::max(widths[c], fm.horizontalAdvance(cells.value(c)));
        // Two average character widths of padding per column.
        widths[c] += fm.averageCharWidth() * 2;
    }
    int total = 0;
    for (int w : widths)
        total += w;
    // Only the warnings column gives way, to what the other columns leave but never below ten
    // average character widths; longer warnings are cut with an ellipsis when drawn.
    if (total > page.width()) {
        const int others = total - widths[ColWarnings];
        widths[ColWarnings] = std::max(page.width() - others, fm.averageCharWidth() * 10);
    }
    // Three lines tall so a wrapped caption and its unit fit.
    const int headHeight = line * 3;
    int x = 0;
    painter.setPen(Qt::black);
    for (int c = 0; c < ColCount; ++c) {
        painter.drawText(QRect(x, y, widths[c], headHeight).adjusted(2, 0, -2, 0),
                         Qt::AlignCenter | Qt::TextWordWrap, head.value(c));
        x += widths[c];
    }
    y += headHeight;
    painter.drawLine(0, y, x, y);
    const int rowHeight = fm.height() * 5 / 4;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        x = 0;
        for (int c = 0; c < ColCount; ++c) {
            const bool warning = c == ColWarnings;
            // The warnings column is always drawn in red here, unlike the table; an empty text
            // shows nothing either way.
            painter.setPen(warning ? Qt::red : Qt::black);
            painter.drawText(QRect(x, y, widths[c], rowHeight).adjusted(3, 0, -3, 0),
                             (c == ColPoint || warning ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                             fm.elidedText(rows[i].value(c), Qt::ElideRight, widths[c] - 6));
            x += widths[c];
        }
        y += rowHeight;
    }
    painter.setPen(Qt::black);
    painter.drawLine(0, y, x, y);
    y += line;

    // The two plots side by side below the table.
    const int gap = line;
    const int chartWidth = (page.width() - gap) / 2;
    const int chartHeight = page.height() - y;
    // The charts are drawn only if more than six lines of page height remain below the table;
    // otherwise the page ends with the table.
    if (chartHeight > line * 6) {
        // As wide as half the page, no taller than two thirds of that.
        const int height = std::min(chartHeight, chartWidth * 2 / 3);
        chartLoad->render(&painter, QRectF(0, y, chartWidth, height), QRect(), Qt::IgnoreAspectRatio);
        chartProfile->render(&painter, QRectF(chartWidth + gap, y, chartWidth, height), QRect(),
                             Qt::IgnoreAspectRatio);
    }
    // end reports whether the writing finished; btnPdfClick shows an error with the file name when
    // it did not.
    return painter.end();
}

void PartLoadDialog::btnPdfClick()
{
    // Suggests the size name followed by " part load.pdf"; an empty result means the user
    // cancelled.
    const QString file = ModalAnswers::saveFileName(
        this, QString(), qs(m_sizeName) + QStringLiteral(" part load.pdf"), QStringLiteral("PDF (*.pdf)"));
    if (file.isEmpty())
        return;
    if (!exportPdf(file))
        ModalAnswers::showError(this, text(LangEntry::PartLoadCaption),
                                text(LangEntry::PartLoadMsgPdfFailed) + QStringLiteral("\n") + file);
}

} // namespace velor
