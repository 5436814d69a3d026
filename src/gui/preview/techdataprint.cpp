// Direct printing of the technical data sheets of standard variants.
#include "gui/preview/techdataprint.h"

#include "core/reports/techsheet.h"
#include "gui/preview/reportprinter.h"
#include "gui/reports/techsheetreport.h"

#include <QPrinter>

namespace velor {

int printStandardSheets(const Settings& settings, const QStringList& entries, ReportPrinter& printer,
                        bool* failed)
{
    if (failed)
        *failed = false;
    std::vector<std::string> names;
    for (const QString& entry : entries)
        names.push_back(entry.toStdString());
    int printed = 0;
    for (const TechSheetJob& job : standardSheetsOfSizes(settings.programFolder(), names)) {
        // On paper: the pictures printed on paper only are drawn.
        const ReportPages pages = renderTechSheet(job.typeFile, THERecList{job.record}, settings,
                                                  RenderOptions{printer.paper(), true});
        if (pages.pages.empty())
            continue;
        QPrinter& device = printer.printer();
        device.setDocName(pages.title);
        device.setFullPage(true);
        if (!paintPages(pages, device)) {
            if (failed)
                *failed = true;
            break;
        }
        ++printed;
    }
    return printed;
}

} // namespace velor
