// Direct printing of technical data sheets: one configured variant, and the batch print of the
// standard variants of the sizes selected in the list of selected sizes.
#pragma once

#include "core/base/programfolder.h"
#include "core/catalogue/catalogrecords.h"
#include "core/settings/settings.h"

#include <QStringList>

namespace velor {

class ReportPrinter;

/// Prints the sheet of the first record of `records` for `typeFile` as one print job. Nothing is
/// printed for a type without a sheet or an empty list (true); false when the printer refuses it.
bool printTechSheet(const Settings& settings, const std::string& typeFile, const THERecList& records,
                    ReportPrinter& printer, bool* printed = nullptr);

/// Prints the sheets of the standard variants of `entries` (the selected entries of the list of
/// selected sizes, in list order), one print job per sheet, in the printing order of the types.
/// Sizes without a standard variant and types without a sheet print nothing. Returns the number
/// of sheets sent; stops at the first sheet the printer refuses (`failed` is then set).
int printStandardSheets(const Settings& settings, const QStringList& entries, ReportPrinter& printer,
                        bool* failed = nullptr);

} // namespace velor
