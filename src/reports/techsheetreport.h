// The technical data sheets drawn by the report layer: the same pages for the preview, the
// printer, the PDF export and velor-cli.
#pragma once

#include "core/reports/techsheet.h"
#include "reports/bandedreport.h"

namespace velor {

/// Renders a technical data sheet; its drawing is read from the drawing file when the pages are
/// drawn (a missing or unreadable drawing leaves the drawing box empty).
ReportPages renderTechSheet(const TechSheetData& sheet, const ReportFonts& fonts,
                            const RenderOptions& options);

/// The sheet of the first record of `records` for `typeFile` under the current settings; empty
/// pages when the type has no sheet or the list is empty.
/// `stamp` names the project and calculation the sheet goes with; numbers carry `decimalSeparator`.
ReportPages renderTechSheet(std::string_view typeFile, const THERecList& records, const Settings& settings,
                            const RenderOptions& options, const TechSheetStamp& stamp = {},
                            char decimalSeparator = '.');

} // namespace velor
