// The calculation sheet drawn by the report layer: the same pages for the preview, the printer,
// the PDF export and velor-cli.
#pragma once

#include "core/reports/calcsheet.h"
#include "reports/bandedreport.h"

namespace velor {

/// Renders the standard (`extended` false) or extended calculation sheet of `sheet`.
ReportPages renderCalcSheet(const CalcSheetData& sheet, const CalcSheetCaptions& captions, bool extended,
                            const ReportFonts& fonts, const RenderOptions& options);

} // namespace velor
