// Direct printing of the technical data sheets of standard variants.
#include "gui/preview/techdataprint.h"

#include "core/reports/techsheet.h"
#include "gui/preview/reportprinter.h"
#include "reports/techsheetreport.h"

#include <QLocale>
#include <QPrinter>

namespace velor {

bool printTechSheet(const Settings& settings, const std::string& typeFile, const THERecList& records,
                    ReportPrinter& printer, bool* printed)
{
    // The flag is cleared first, so every early return leaves it false.
    if (printed)
        *printed = false;
    // On paper: the pictures printed on paper only are drawn.
    const ReportPages pages =
        renderTechSheet(typeFile, records, settings, RenderOptions{printer.paper(), true}, {},
                        QLocale().decimalPoint().front().toLatin1());
    // A type without a sheet renders no pages; that counts as success with nothing printed.
    if (pages.pages.empty())
        return true;
    // Through printer(), the kept printer and paper are selected the first time.
    QPrinter& device = printer.printer();
    device.setDocName(pages.title);
    device.setFullPage(true);
    if (!paintPages(pages, device))
        return false;
    if (printed)
        *printed = true;
    return true;
}

int printStandardSheets(const Settings& settings, const QStringList& entries, ReportPrinter& printer,
                        bool* failed)
{
    if (failed)
        *failed = false;
    std::vector<std::string> names;
    for (const QString& entry : entries)
        names.push_back(entry.toStdString());
    int printed = 0;
    // Each job passes a one-record list, so its sheet shows that standard variant.
    for (const TechSheetJob& job : standardSheetsOfSizes(settings.programFolder(), names)) {
        bool sent = false;
        if (!printTechSheet(settings, job.typeFile, THERecList{job.record}, printer, &sent)) {
            if (failed)
                *failed = true;
            // A refusal stops the batch. The count still holds the sheets already sent.
            break;
        }
        // A job that printed no pages is not counted.
        printed += sent ? 1 : 0;
    }
    return printed;
}

} // namespace velor
