// The calculation sheet: who it is for (`TInfoProject`), its rows by name with what each is (one
// table: caption entry, decimals setting, the sheets that carry it), how they are filled from a
// project record (the duty, the selected result, the project page and the chosen technical-data
// variant) with the units and decimals the screens show, its captions from "CalcRpt.dat", and the
// bands of the standard and the extended sheet.
#pragma once

#include "core/base/programfolder.h"
#include "core/catalogue/catalogrecords.h"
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
#include <span>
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

// ---- The rows ----

/// The rows of the calculation sheet, in the order they print.
enum class SheetRow : std::size_t
{
    // Project data
    HeatLoad,
    Lmtd,
    MinOversizing,
    DutySides, ///< the Hot Side / Cold Side headers, with the sides' places
    Fluid,
    InletTemperature,
    OutletTemperature,
    MassFlow,
    InletVolumeFlow,
    OutletVolumeFlow,
    MinPressureDrop,
    MaxPressureDrop,
    // Heat exchanger selection
    ExchangerType,
    Variant,     ///< the technical-data variant's catalogue number (its name follows the size)
    WettedParts, ///< the materials of the wetted parts, where the technical data hold them
    TotalUnits,
    UnitsSeriesParallel,
    Area,
    FoulingFactor,   ///< the factor the rating used (standard sheet)
    Fouling,         ///< heading of the two rows below (extended sheet)
    FoulingRequired, ///< the factor the duty asks for
    FoulingAbsorbed, ///< the factor the size can absorb
    Ohtc,
    OhtcClean,
    OhtcFouled,
    Oversize,
    SelectionSides,
    CalcPressureDrop,
    Connections,
    InletVelocity,
    OutletVelocity,
    Internal,
    Velocity,
    Reynolds,
    HeatTransfer,
    Ntu,
    FilmCoefficient,
    Nusselt,
    // Physical properties
    PropertySides, ///< plain Hot Side / Cold Side headers
    PropertyFluid,
    Pressure,
    RefTemperature,
    Density,
    HeatCapacity,
    Conductivity,
    Viscosity,
    Prandtl,
};
inline constexpr std::size_t kSheetRowCount = static_cast<std::size_t>(SheetRow::Prandtl) + 1;

enum class SheetSection
{
    ProjectData,
    Selection,
    Properties,
};

enum class SheetRowKind
{
    Values,  ///< caption, hot value and unit, cold value and unit
    Heading, ///< a caption the sub-rows below it belong to
    Sides,   ///< the Hot Side / Cold Side column headers
};

/// Which sheets print a row.
enum SheetForms : unsigned
{
    kStandardOnly = 1,
    kExtendedOnly = 2,
    kBothForms = 3,
};

/// What one row of the sheet is: where it prints, its caption (a "CalcRpt.dat" entry) and the
/// decimals setting of its numbers.
struct SheetRowInfo
{
    SheetRow row;
    SheetSection section;
    SheetRowKind kind;
    std::size_t caption;          ///< "CalcRpt.dat" entry
    bool sub;                     ///< indented under the heading above it
    unsigned forms;               ///< `SheetForms`
    std::string_view decimalsKey; ///< precision key of its numbers; empty for texts and counts
    bool onlyWithValue;           ///< left out when it holds no value
};

/// Every row in print order (the enum's order).
std::span<const SheetRowInfo> sheetRows();
const SheetRowInfo& sheetRowInfo(SheetRow row);

/// One cell of a row: the value as printed (a number already in its unit, with the decimals it
/// needs and the user's decimal separator, or a text) and its unit name.
struct SheetValue
{
    std::string value;
    std::string unit;
    bool operator==(const SheetValue&) const = default;
};

/// The hot and cold cells of a row (a row without sides uses the hot one).
struct SheetRowValues
{
    SheetValue hot;
    SheetValue cold;
    bool operator==(const SheetRowValues&) const = default;
};

/// Texts the Project page gives the sheet beside the project record.
struct SheetProjectTexts
{
    std::string dateText;               ///< the date picker's date as the short date text
    std::string phoneCaption = "Phone"; ///< caption of the Project page's phone label
    std::string faxCaption = "Fax";     ///< caption of the fax label
    /// Date and time the result was calculated, as the user's locale writes them; empty when
    /// unknown (a result read from a project file).
    std::string calculated;
    /// The user's decimal separator, as the screens show numbers.
    char decimalSeparator = '.';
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

/// Everything one calculation sheet prints: who it is for, its rows by name, the technical-data
/// designation printed after the size, the note lines entered in the preview, the notes on the
/// vapor connection and the saturation temperature, and the table ends the properties were
/// taken at.
struct CalcSheetData
{
    TInfoProject info;
    std::array<SheetRowValues, kSheetRowCount> rows{};
    bool tubular = false;    ///< shell-and-tube or coil: the side headers name the sides' places
    std::string hotLocation; ///< "Tubes" or "Shell"
    std::string coldLocation;
    std::string designation;
    std::string calculated; ///< date and time of the calculation
    std::vector<std::string> note;
    std::string connectionNote; ///< the condenser's vapor inlet connection
    std::string saturationFall; ///< the fall with its unit, when it exceeds its share of the LMTD
    std::vector<SheetTableLimit> tableLimits;

    SheetRowValues& operator[](SheetRow row) { return rows.at(static_cast<std::size_t>(row)); }
    const SheetRowValues& operator[](SheetRow row) const { return rows.at(static_cast<std::size_t>(row)); }
};

/// Fills `TInfoProject` from the project record and the Project page's texts.
TInfoProject infoProjectFrom(const TProjectFileRec& rec, const SheetProjectTexts& texts);

/// Builds the sheet for the result saved in (or about to be saved in) `rec`: the duty as
/// entered, the result values, the fluids' properties at the sides' reference states from the
/// working copies in `files`, units and decimals from the settings as the Rating page, More
/// Results and Fluid Reference show them; a value the decimals would show as "0" or round by
/// more than 5 % gets the decimals it needs. `variant` is the technical-data variant chosen for
/// the result (null when none): it names the designation, the variant row, the wetted-part
/// materials and the unit's own vapor inlet connection; without it the designation is
/// `rec.TechDataName`.
CalcSheetData BuildSheetData(const TProjectFileRec& rec, const Settings& settings, const FluidFiles& files,
                             const SheetProjectTexts& texts, const THERec* variant = nullptr);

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

inline constexpr std::size_t kCalcRptCount = 70;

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
    RptVariant = 61,
    RptWettedParts = 62,
    RptFoulingRequired = 63,
    RptFoulingAbsorbed = 64,
    RptCalculated = 65,
    RptVaporInlet = 66, ///< "%1" the unit's connection label, "%2" the recommended size
    RptOwnLarger = 67,  ///< "%1" the unit's own connection
    RptOwnSmaller = 68,
    RptOwnSame = 69,
};

/// Where properties were taken instead of at the reference state, e.g. "properties at 250.00
/// deg.C, the table's upper limit" (`value`: the table's end with its unit).
std::string tableLimitText(TableLimit::Kind kind, const std::string& value,
                           const std::array<std::string, kCalcRptCount>& captions);
/// The same for one side of the sheet: "Hot Side: properties at ...".
std::string tableLimitLine(const SheetTableLimit& limit,
                           const std::array<std::string, kCalcRptCount>& captions);

/// The condenser's note on its vapor inlet: which connection of the unit the vapor enters
/// (`label`, e.g. "K1"), the connection recommended for the vapor flow (`recommended`, e.g.
/// "DN32") and the unit's own (`own`, e.g. "DN50 PN10"; empty when the variant is not known),
/// saying whether the unit's own is larger or smaller.
std::string vaporConnectionNote(std::string_view label, std::string_view recommended, std::string_view own,
                                const std::array<std::string, kCalcRptCount>& captions);

/// The nominal bore (mm) of a connection size as the catalogue writes it: "DN50 PN10" 50,
/// "G 1 1/2\"" 40, "3/4\" NPT" 20, "28 mm" 28; nullopt when the text names none.
std::optional<int> nominalBore(std::string_view size);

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
/// of A4 portrait. The page footer is the last band. A caption, unit or header too long for its
/// column wraps onto more lines, measured with `width` (an estimate when empty).
std::vector<Band> calcSheetBands(const CalcSheetData& sheet, const CalcSheetCaptions& captions, bool extended,
                                 const TextWidth& width = {});

/// The note box right of the exchanger type: its width, the characters of the data font a line
/// holds, and the lines the note may take (the rows beside it and what the page can spare).
struct NoteBox
{
    double width = 0; ///< mm
    int columns = 0;
    int lines = 0;
};
NoteBox calcSheetNoteBox(const CalcSheetData& sheet, const CalcSheetCaptions& captions, bool extended,
                         const TextWidth& width = {});

/// The lines the note's typed lines take in the box, word-wrapped.
std::vector<std::string> wrapNote(const std::vector<std::string>& lines, const NoteBox& box,
                                  const TextWidth& width = {});

} // namespace velor
