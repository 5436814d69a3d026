// The technical data sheet behind the preview window's "Technical Data" button: the sheet of the
// first technical-data record handed to the preview, in the current settings.
#pragma once

#include "core/catalogue/catalogrecords.h"
#include "core/reports/techsheet.h"
#include "core/settings/settings.h"
#include "gui/preview/custpreview.h"

#include <string>

namespace velor {

class TechDataSheet final : public TechnicalDataSheet
{
public:
    /// `settings` must outlive the sheet (the main window's settings).
    TechDataSheet(const Settings& settings, std::string typeFile, THERecList records);

    /// A type with a sheet and at least one record.
    bool available() const override;
    ReportPages render(const RenderOptions& options) override;
    /// The project and calculation the sheet goes with, printed in its title block.
    void setStamp(TechSheetStamp stamp) { m_stamp = std::move(stamp); }

private:
    TechSheetStamp m_stamp;
    const Settings& m_settings;
    std::string m_typeFile;
    THERecList m_records;
};

} // namespace velor
