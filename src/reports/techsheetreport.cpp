// The technical data sheets drawn by the report layer.
#include "reports/techsheetreport.h"

#include "core/reports/techsheetbands.h"

namespace velor {

ReportPages renderTechSheet(const TechSheetData& sheet, const ReportFonts& fonts,
                            const RenderOptions& options)
{
    // The band layout is wrapped to the text width of these fonts, so the same fonts must reach
    // both techSheetBands and renderBands. The sheet's title goes to renderBands converted from
    // std::string to QString.
    return renderBands(techSheetBands(sheet, reportTextWidth(fonts)), fonts, options,
                       QString::fromStdString(sheet.reportTitle));
}

ReportPages renderTechSheet(std::string_view typeFile, const THERecList& records, const Settings& settings,
                            const RenderOptions& options, const TechSheetStamp& stamp, char decimalSeparator)
{
    const auto sheet = buildTechSheet(typeFile, records, settings, stamp, decimalSeparator);
    // With no sheet, default-constructed ReportPages come back and no ReportFonts are built from
    // the settings.
    if (!sheet)
        return {};
    return renderTechSheet(*sheet, ReportFonts(settings), options);
}

} // namespace velor
