// The printer setup of the reports.
#include "gui/preview/reportprinter.h"

#include "platform/platform_settings.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSettings>
#include <cmath>

namespace velor {

// Searches from the end, so the last name that contains the setup name wins: with printers
// {"Office", "Office Color"} and setup name "Office", index 1 is returned.
std::optional<int> choosePrinter(const QStringList& printers, const QString& setupName)
{
    // An empty setup name is contained in every printer name, so it is turned away here to keep
    // the default printer.
    if (setupName.isEmpty())
        return std::nullopt;
    for (int i = static_cast<int>(printers.size()) - 1; i >= 0; --i)
        if (printers[i].contains(setupName))
            return i;
    return std::nullopt;
}

ReportPrinter::ReportPrinter(QString configFile) : m_configFile(std::move(configFile))
{
    // A setup file that cannot be read (a FIFO or a folder in its place) gives the defaults and is
    // never opened: QSettings would wait on a FIFO.
    if (!QtSettingsStore::storeFileProblem(m_configFile).ok())
        return;
    const QSettings config(m_configFile, QSettings::IniFormat);
    m_printerName = config.value(QStringLiteral("Printer/Name")).toString();
    // Missing keys read as 0, which fails the 50 mm bound below, so no paper is kept.
    const double width = config.value(QStringLiteral("Printer/PaperWidth"), 0.0).toDouble();
    const double length = config.value(QStringLiteral("Printer/PaperLength"), 0.0).toDouble();
    // Only a finite width and length of 50 to 2000 mm are kept; otherwise m_paper stays empty and
    // paper() falls back to the printer's paper or ReportPaper{}.
    if (std::isfinite(width) && std::isfinite(length) && width >= 50 && length >= 50 && width <= 2000 &&
        length <= 2000)
        m_paper = ReportPaper{width, length};
}

ReportPrinter::~ReportPrinter() = default;

bool ReportPrinter::printerAvailable()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

QPrinter& ReportPrinter::printer()
{
    // The QPrinter is made on first use, and select() applies the kept printer name and paper to
    // it then.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        select();
    }
    return *m_printer;
}

void ReportPrinter::select()
{
    const QStringList names = QPrinterInfo::availablePrinterNames();
    // With no match, the printer name is left as QPrinter chose it.
    if (const auto index = choosePrinter(names, m_printerName))
        m_printer->setPrinterName(names[*index]);
    if (m_paper)
        m_printer->setPageSize(QPageSize(QSizeF(m_paper->widthMm, m_paper->lengthMm), QPageSize::Millimeter));
    m_printer->setPageOrientation(QPageLayout::Portrait);
    // Full page makes the page's origin the paper's corner rather than the printable area.
    m_printer->setFullPage(true);
}

ReportPaper ReportPrinter::paper()
{
    // Without any printer, the setup's paper is used if one was kept.
    if (!printerAvailable())
        return m_paper.value_or(ReportPaper{});
    const QSizeF size = printer().pageLayout().pageSize().size(QPageSize::Millimeter);
    // The negated comparisons also catch NaN sizes.
    if (!(size.width() > 0) || !(size.height() > 0))
        return ReportPaper{};
    // Portrait: the shorter side is the width.
    return ReportPaper{std::min(size.width(), size.height()), std::max(size.width(), size.height())};
}

bool ReportPrinter::setup(QWidget* parent)
{
    QPrintDialog dialog(&printer(), parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The dialog edited the printer directly. Its paper is turned portrait here, so a 297 × 210 mm
    // landscape page is kept as 210 × 297.
    const QSizeF size = printer().pageLayout().pageSize().size(QPageSize::Millimeter);
    choose(printer().printerName(),
           ReportPaper{std::min(size.width(), size.height()), std::max(size.width(), size.height())});
    return true;
}

void ReportPrinter::choose(const QString& printerName, const ReportPaper& paper)
{
    m_printerName = printerName;
    // The setup keeps tenths of millimetres.
    m_paper = ReportPaper{std::round(paper.widthMm * 10) / 10, std::round(paper.lengthMm * 10) / 10};
    // A printer not yet made gets this choice from printer() later.
    if (m_printer)
        select();
    store();
}

void ReportPrinter::store()
{
    if (!QtSettingsStore::storeFileProblem(m_configFile).ok())
        return;
    QSettings config(m_configFile, QSettings::IniFormat);
    config.setValue(QStringLiteral("Printer/Name"), m_printerName);
    // Without a paper, the paper keys already in the file stay as they were.
    if (m_paper) {
        config.setValue(QStringLiteral("Printer/PaperWidth"), m_paper->widthMm);
        config.setValue(QStringLiteral("Printer/PaperLength"), m_paper->lengthMm);
    }
    config.sync();
}

} // namespace velor
