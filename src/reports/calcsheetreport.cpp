// The calculation sheet drawn by the report layer.
#include "reports/calcsheetreport.h"

namespace velor {

ReportPages renderCalcSheet(const CalcSheetData& sheet, const CalcSheetCaptions& captions, bool extended,
                            const ReportFonts& fonts, const RenderOptions& options)
{
    return renderBands(calcSheetBands(sheet, captions, extended, reportTextWidth(fonts)), fonts, options,
                       QString::fromStdString(reportTitle(sheet.info)));
}

} // namespace velor
