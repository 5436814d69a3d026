// The calculation sheet: the three records it prints (`TInfoProject`, `TReportData`,
// `TReportDataUnits`), how they are filled from a project record (the duty, the selected result
// and the project page) with the units and decimals the screens show, its captions from
// "CalcRpt.dat", and the bands of the standard and the extended sheet.
#pragma once

#include "core/base/programfolder.h"
#include "core/directory/directory.h"
#include "core/engine/run.h"
#include "core/fluids/fluidfiles.h"
#include "core/fluids/properties.h"
#include "core/project/projectfile.h"
#include "core/reports/bands.h"
#include "core/settings/language.h"
#include "core/settings/settings.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velor {

// ---- The records ----

/// Who the sheet is for: 17 strings taken from the Project page.
struct TInfoProject
{
    static constexpr std::size_t kCount = 17;
    enum Index : std::size_t
    {
        ProjectName,
        CalcNo,
        Date,
        PreparedBy,
        CustomerName,
        Street,
        City,
        State,
        Zip,
        Country,
        Description,
        Phone,
        Fax,
        Email,
        HomePage,
        PhoneCaption,
        FaxCaption,
    };
    std::array<std::string, kCount> Items;

    std::string& operator[](std::size_t i) { return Items.at(i); }
    const std::string& operator[](std::size_t i) const { return Items.at(i); }
    bool operator==(const TInfoProject&) const = default;
};

/// The values of the sheet as text: indexes 0-66 (65 is the fall of a condenser's saturation
/// temperature with its unit, filled only when it exceeds its share of the LMTD), the `Filled` flag and
/// the family flag `Tubular` (1 shell-and-tube or coil, 0 plate).
struct TReportData
{
    static constexpr std::size_t kCount = 67;
    std::array<std::string, kCount> Items;
    std::uint8_t Filled = 1;
    std::uint8_t Tubular = 0;

    std::string& operator[](std::size_t i) { return Items.at(i); }
    const std::string& operator[](std::size_t i) const { return Items.at(i); }
    bool operator==(const TReportData&) const = default;
};

/// The unit names of the sheet's values (48 strings).
struct TReportDataUnits
{
    static constexpr std::size_t kCount = 48;
    std::array<std::string, kCount> Items;

    std::string& operator[](std::size_t i) { return Items.at(i); }
    const std::string& operator[](std::size_t i) const { return Items.at(i); }
    bool operator==(const TReportDataUnits&) const = default;
};

/// Texts the Project page gives the sheet beside the project record.
struct SheetProjectTexts
{
    std::string dateText;               ///< the date picker's date as the short date text
    std::string phoneCaption = "Phone"; ///< caption of the Project page's phone label
    std::string faxCaption = "Fax";     ///< caption of the fax label
};

/// A table end a side's properties were taken at (the evaluation clamps to the fluid's table), with
/// the end's value as the sheet prints it (number and unit).
struct SheetTableLimit
{
    bool hotSide = true;
    TableLimit::Kind kind = TableLimit::Kind::TemperatureHigh;
    std::string value;

    bool operator==(const SheetTableLimit&) const = default;
};

/// The three records of one calculation sheet, the technical-data designation printed after the
/// size, the note lines entered in the preview, and the table ends the properties were taken at.
struct CalcSheetData
{
    TInfoProject info;
    TReportData data;
    TReportDataUnits units;
    std::string designation;
    std::vector<std::string> note;
    std::vector<SheetTableLimit> tableLimits;
};

/// Fills `TInfoProject` from the project record and the Project page's texts.
TInfoProject infoProjectFrom(const TProjectFileRec& rec, const SheetProjectTexts& texts);

/// Builds the sheet records for the result saved in (or about to be saved in) `rec`: the duty as
/// entered, the result values, the fluids' properties at the sides' reference states from the
/// working copies in `files`, units and decimals from the settings as the Rating page, More
/// Results and Fluid Reference show them. The designation is `rec.TechDataName`.
CalcSheetData BuildSheetData(const TProjectFileRec& rec, const Settings& settings, const FluidFiles& files,
                             const SheetProjectTexts& texts);

/// The project record of a duty rated outside the program (the command line's duty files): the
/// duty, its volume flows from the fluids' densities at the sides' inlet and outlet temperatures
/// and inlet pressures (a condensing side's inlet volume flow as given), the sides' places and
/// the result. The project page's fields stay empty.
TProjectFileRec sheetRecordForDuty(const Duty& duty, const TResultTypeB& result, const FluidFiles& files,
                                   const std::string& condenserNote);

// ---- Customer recording ----

/// The customer a saved or exported calculation sheet records; nullopt when its customer name
/// is empty (nothing is written).
std::optional<TCustomerRec> customerToRecord(const TInfoProject& info);

// ---- Captions ----

inline constexpr std::size_t kCalcRptCount = 61;

/// Entries of "CalcRpt.dat".
enum CalcRpt : std::size_t
{
    RptTitle = 0,
    RptCustomer = 1,
    RptProject = 2,
    RptCalcNo = 3,
    RptDate = 4,
    RptPreparedBy = 5,
    RptProjectDataSheet = 6,
    RptHotSide = 10,
    RptColdSide = 11,
    RptTubes = 12,
    RptShell = 13,
    RptSelection = 22,
    RptPhysicalProperties = 42,
    RptVersionLine = 50,
    RptContactPoland1 = 51,
    RptContactCzech1 = 53,
    RptUnitsSeriesParallel = 55,
    RptVaporPressureDrop = 56,
    RptTableLowestTemperature = 57, ///< "%1" stands for the table's end with its unit
    RptTableHighestTemperature = 58,
    RptTableLowestIsobar = 59,
    RptTableHighestIsobar = 60,
};

/// Where properties were taken instead of at the reference state, e.g. "properties at 250.00
/// deg.C, the table's upper limit" (`value`: the table's end with its unit).
std::string tableLimitText(TableLimit::Kind kind, const std::string& value,
                           const std::array<std::string, kCalcRptCount>& captions);
/// The same for one side of the sheet: "Hot Side: properties at ...".
std::string tableLimitLine(const SheetTableLimit& limit,
                           const std::array<std::string, kCalcRptCount>& captions);

/// The sheet's captions and footer: the built-in English, replaced by "CalcRpt.dat" entries when
/// that file has records; the contact lines follow the printout contact location.
struct CalcSheetCaptions
{
    std::array<std::string, kCalcRptCount> text;
    std::array<std::string, 2> contact;
};
CalcSheetCaptions calcSheetCaptions(const TListNames& calcRpt, std::string_view contactLocation);
/// The captions of the current language and contact location.
CalcSheetCaptions calcSheetCaptions(const Settings& settings);

// ---- Layout rules ----

/// The report title (print job name and default file name): project name + "_" + calculation
/// number, only the non-empty one when the other is empty.
std::string reportTitle(const TInfoProject& info);

/// The customer block right of "CUSTOMER :": the name, the joined address, and the phone/fax
/// line; each with its line offset (0, 1, 2) below the caption's line.
struct CustomerLine
{
    int offset = 0;
    std::string text;
};
std::vector<CustomerLine> customerBlock(const TInfoProject& info);

/// The bands of the standard (`extended` false) or extended sheet, laid out on the 170 mm band
/// of A4 portrait. The page footer is the last band.
std::vector<Band> calcSheetBands(const CalcSheetData& sheet, const CalcSheetCaptions& captions,
                                 bool extended);

} // namespace velor
