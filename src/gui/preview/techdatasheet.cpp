// The technical data sheet behind the preview window's "Technical Data" button.
#include "gui/preview/techdatasheet.h"

#include "core/reports/techsheet.h"
#include "reports/techsheetreport.h"

#include <QLocale>

namespace velor {

TechDataSheet::TechDataSheet(const Settings& settings, std::string typeFile, THERecList records)
    : m_settings(settings), m_typeFile(std::move(typeFile)), m_records(std::move(records))
{
}

bool TechDataSheet::available() const
{
    return techSheetKind(m_typeFile) != TechSheetKind::None && !m_records.empty();
}

ReportPages TechDataSheet::render(const RenderOptions& options)
{
    // Captions, words and units are read afresh for every rendering, so a language or unit change
    // made while the preview is open shows on the next page drawn.
    return renderTechSheet(m_typeFile, m_records, m_settings, options, m_stamp,
                           QLocale().decimalPoint().front().toLatin1());
}

} // namespace velor
