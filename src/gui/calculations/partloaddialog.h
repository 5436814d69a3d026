// The "Part Load" window: what the selected size does when its flows fall below the design
// flows, as a table, two plots, a tab-separated copy and a one-page PDF.
#pragma once

#include "core/engine/simulation.h"
#include "core/settings/language.h"
#include "core/settings/language_entries.h"

#include <QDialog>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class QChartView;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace velor {

class Session;

class PartLoadDialog : public QDialog
{
    Q_OBJECT
public:
    /// A window for the session's selected result; `translate` before `recalculate` gives the
    /// table in the user's language.
    PartLoadDialog(Session& session, QWidget* parent);
    ~PartLoadDialog() override;

    /// Captions from "PartLoad.dat" (entries beyond the file keep the English).
    void translate(const TListNames& texts);

    /// Reads the varied flow, the load points and the fouling and fills the table and plots.
    /// Bad load points or fouling are told in a message and leave the table as it was: false.
    bool recalculate();

    /// Load points as typed: percentages above 0, comma-separated, a decimal point within a
    /// number. nullopt with the first bad item in `bad`.
    static std::optional<std::vector<long double>> parseLoads(const QString& text, QString* bad);

    const PartLoadTable& table() const { return m_table; }
    const Duty& duty() const { return m_duty; }
    /// The table as shown, one line per row, cells separated by tabs, the header first.
    QString tableText() const;
    /// Writes the one-page sheet; false when the file cannot be written.
    bool exportPdf(const QString& fileName);

    void btnCopyClick();
    void btnPdfClick();

private:
    QString text(LangEntry entry) const;
    void fillTable();
    void fillCharts();
    QStringList rowCells(const PartLoadRow& row) const;
    /// The column captions, `beforeUnit` between a caption and its unit.
    QStringList headers(const QString& beforeUnit = QStringLiteral(", ")) const;

    Session& m_session;
    TListNames m_texts;
    Duty m_duty;
    std::string m_sizeName;
    std::unique_ptr<SizeSimulator> m_simulator;
    PartLoadTable m_table;

    QLabel* lblSize = nullptr;
    QLabel* lblVaried = nullptr;
    QRadioButton *rbHot = nullptr, *rbCold = nullptr, *rbBoth = nullptr;
    QLabel* lblLoads = nullptr;
    QLineEdit* edLoads = nullptr;
    QLabel* lblFouling = nullptr;
    QLineEdit* edFouling = nullptr;
    QTableWidget* tblPartLoad = nullptr;
    QChartView* chartLoad = nullptr;
    QChartView* chartProfile = nullptr;
    QPushButton *btnCopy = nullptr, *btnPdf = nullptr, *btnClose = nullptr;
};

} // namespace velor
