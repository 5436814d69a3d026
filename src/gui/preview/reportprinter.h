// The printer setup the main window keeps for its reports: the chosen printer and paper, kept
// per user in "PrinterSetup.cfg", the printer a document prints on, and the paper it is laid out for.
#pragma once

#include "reports/bandedreport.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;

namespace velor {

/// The printer of a document: the last of `printers` whose name contains `setupName`; nullopt
/// (the default printer) when none does or the setup names none.
std::optional<int> choosePrinter(const QStringList& printers, const QString& setupName);

class ReportPrinter
{
public:
    /// Reads the setup kept in `configFile` (missing or unreadable: the default printer, A4).
    explicit ReportPrinter(QString configFile);
    ~ReportPrinter();

    /// The printer for a document: the chosen one as the printer choice finds it.
    QPrinter& printer();
    /// Whether the platform has a printer at all.
    static bool printerAvailable();
    /// The paper documents are laid out for: the printer's paper, or A4 without a printer.
    ReportPaper paper();

    /// The printer setup dialog; on OK the choice is kept. False on Cancel.
    bool setup(QWidget* parent);
    /// Takes a printer name and paper as the setup dialog's OK does, and keeps them.
    void choose(const QString& printerName, const ReportPaper& paper);
    /// Keeps the setup in the configuration file.
    void store();

    QString setupPrinterName() const { return m_printerName; }
    void setSetupPrinterName(const QString& name) { m_printerName = name; }

private:
    void select();

    QString m_configFile;
    QString m_printerName;
    std::optional<ReportPaper> m_paper; // paper chosen in the setup, mm
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace velor
