// Technical data sheets: the one-page catalogue sheet of one exchanger variant (a "he.dat"
// record) — the plate sheet `TPlateDrawRpt` and the shell-and-tube sheet `TSTDrawRpt`. This file
// holds what the sheets print, as plain data: the captions of "PlatePrev.dat" / "STPrev.dat", the
// technical-data print units, the words translated or chosen by language, the connection lines,
// the dimensions and the footer.
#pragma once

#include "core/base/programfolder.h"
#include "core/catalogue/catalogrecords.h"
#include "core/settings/language.h"
#include "core/settings/settings.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velor {

/// The sheet a type file prints with.
enum class TechSheetKind
{
    None,         ///< "GT.dat", "GV.dat" and unknown files: no sheet
    Plate,        ///< `TPlateDrawRpt`
    ShellAndTube, ///< `TSTDrawRpt`
};

TechSheetKind techSheetKind(std::string_view typeFile);
/// PF10, PF20, PF30, PG25, PG40, PG55, PH90, PH150 and E12 ("PF20.dat", ...).
bool isSinglePlateType(std::string_view typeFile);
/// The two-pass plate types PF10-2 ... PH150-2 ("PF20-2.dat", ...).
bool isTwoPassPlateType(std::string_view typeFile);

// ---- Captions ----

/// The caption slots of a sheet (`TTechnicalData`); only the slots below are printed.
enum TechSlot : std::size_t
{
    TsTitle = 0,
    TsWorkingConditions = 1,
    TsMaxPressure = 2,
    TsMaxTemperature = 3,
    TsMinTemperature = 4,
    TsDesignData = 7,
    TsHeatTransferArea = 8,
    TsSurfaceType = 9,
    TsSurfaceSize = 10,
    TsTubesideVolume = 14,
    TsShellsideVolume = 15,
    TsHotSideVolume = 16,
    TsColdSideVolume = 17,
    TsWeight = 18,
    TsConnectionsLocation = 22,
    TsCounterFlow = 23,
    TsLocation1 = 24, ///< 24 ... 27: the four location lines
    TsConnectionTypes = 28,
    TsStandards = 36,
    TsStandardsPart1 = 37,
    TsStandardsPart2 = 38,
    TsLocationExtra1 = 48, ///< 48, 49: two further location lines of the two-pass plates
    TsLocationExtra2 = 49,
    TsTubeSide = 50,
    TsShellSide = 51,
    TsMedium = 53,
    TsGroupMaterial = 54,
    TsDimensions = 55,
    TsCatalogNumber = 56,
    TsAngleUnit = 57,
    TsAngleName = 58,
};
inline constexpr std::size_t kTechSlotCount = 59;

/// The captions of one sheet: 59 slots and the footer lines.
struct TTechnicalData
{
    std::array<std::string, kTechSlotCount> Captions;
    std::string VersionLine;
    std::array<std::string, 2> Contact;
};

/// The caption file of a sheet kind ("PlatePrev.dat" / "STPrev.dat"; empty for None).
std::string_view techCaptionFile(TechSheetKind kind);

/// Fills the slots of `kind` for `typeFile` from the entries of its caption file. A file without
/// entries (missing language folder or file) gives the sheet's English wording, so a sheet never
/// goes out without its captions; an entry the file is too short for does the same. The footer
/// keeps its built-in lines unless the file has entries: then the version line is the file's,
/// and the contact lines are too when `contactLocation` is "Poland" or "Czech Republic".
TTechnicalData techCaptions(TechSheetKind kind, std::string_view typeFile, const TListNames& captionFile,
                            std::string_view contactLocation);

// ---- Words chosen by language ----

/// The word lists and the medium-language code a sheet needs, read from the language files. The
/// catalogue stores its words in English; technical data of earlier versions stored them in
/// Polish (without the letters' marks), and are still found through the Polish lists.
struct TechWords
{
    TListNames conTypeReference; ///< "ConType.dat" of the folder "English"
    TListNames conTypeEarlier;   ///< "ConType.dat" of the folder "Polish"
    TListNames conTypeTarget;    ///< "ConType.dat" of the sheet's language
    TListNames surfaceReference; ///< "TechDataPrev.dat" of the folder "English": surfaces and media
    TListNames surfaceEarlier;   ///< "TechDataPrev.dat" of the folder "Polish"
    TListNames surfaceTarget;    ///< "TechDataPrev.dat" of the sheet's language
    bool haveLanguage = false;   ///< the stored language is not empty
    /// The text of the entry of the Polish "Lang.dat" whose key is the language; empty when none.
    std::string mediumCode;
};

/// The word lists of `language` (the stored language; "Polish" when none is stored).
TechWords loadTechWords(const ProgramFolder& folder, std::string_view language);

/// A stored word in the sheet's language: the target entry k of the last reference entry k whose
/// text equals the word without regard to case or to the Polish letters' marks ("Kołnierz" is
/// "KOLNIERZ"); the word as stored when there is no language, either list is empty, no entry
/// matches or the target list has no entry k.
std::string translateTechWord(std::string_view word, const TListNames& reference, const TListNames& target,
                              bool haveLanguage = true);
/// The same through the English reference list, then through the earlier Polish one.
std::string translateTechWord(std::string_view word, const TListNames& reference, const TListNames& earlier,
                              const TListNames& target, bool haveLanguage);

/// The media row printed: the first of rows 0 ... 9 whose `MediumLanguage` (its first letter a-z
/// made upper case) equals `code` exactly; row 1 when none does.
std::size_t chooseMediaRow(const THERec& record, std::string_view code);

// ---- Numbers ----

/// Print units (indices into the quantities' unit lists) and decimals of technical data.
struct TechPrintUnits
{
    int pressureUnit = 3; ///< bar
    int temperatureUnit = 0;
    int lengthUnit = 0;
    int areaUnit = 0;
    int volumeUnit = 0;
    int massUnit = 0;
    int pressureDecimals = 1;
    int temperatureDecimals = 0;
    int lengthDecimals = 0;
    int areaDecimals = 1;
    int volumeDecimals = 1;
    int massDecimals = 1;
    char decimalSeparator = '.'; ///< the user's, as the screens show numbers
};

/// The units of `Settings\Printouts\TechData\Units` and the decimals of the printout precision.
TechPrintUnits techPrintUnits(const Settings& settings);

/// A working-pressure rating (bar above the atmosphere) in the print unit: a gauge value, so
/// that 10 bar prints as 145.0 psig (the absolute conversion would give 130.3).
long double ratingPressure(int unit, long double barGauge);

/// The decimals of a length in its print unit: an inch needs at least two (12 mm is 0.47 inch).
int lengthDecimals(const TechPrintUnits& units);

/// A number in its print unit with its unit name.
struct TechValue
{
    std::string value;
    std::string unit;
};

// ---- The sheet ----

/// A caption with up to two values (the plate sheet has one value column, the shell-and-tube
/// sheet's working conditions two: tube side and shell side) and their unit.
struct TechRow
{
    std::string caption;
    std::vector<TechValue> values;
};

/// One line of the connection types: label(s) ending in ":", translated type, size, and on the
/// shell-and-tube sheet the material.
struct TechConnectionLine
{
    std::string label;
    std::string type;
    std::string size;
    std::string material; ///< empty on the plate sheet
};

/// One printed dimension.
struct TechDimension
{
    std::string name; ///< ends in ":"
    std::string value;
    std::string unit;
};

/// Everything one sheet prints, in the print units and the sheet's language.
struct TechSheetData
{
    TechSheetKind kind = TechSheetKind::None;
    std::string typeFile;
    std::string reportTitle; ///< `Name` + "_" + `CatalogNumber`: print job and default file name

    // Title band
    std::string title; ///< slot 0
    std::string name;  ///< the variant name, printed in bold
    std::string catalogCaption;
    std::string catalogNumber;
    /// The project and the calculation the sheet goes with (empty when printed on its own).
    std::string projectCaption;
    std::string project;
    std::string calculatedCaption;
    std::string calculated;

    /// "TechData/Drawing/<Drawing>.wmf"; empty when the record names no drawing.
    std::filesystem::path drawing;

    // Working conditions: max. pressure, max. and min. temperature, then the medium text(s).
    std::string workingHeading;
    std::string tubeSideCaption;  ///< shell-and-tube sheet only
    std::string shellSideCaption; ///< shell-and-tube sheet only
    std::vector<TechRow> limits;
    std::string mediumCaption;
    std::vector<std::string> media; ///< one text (plate) or tube side and shell side

    // Design data
    std::string designHeading;
    std::string areaHeading;      ///< slot 8, the sub-heading of the two surface rows
    TechRow surfaceType;          ///< value: the translated surface type (and tube size)
    TechRow surfaceArea;          ///< value: the area
    std::vector<TechRow> volumes; ///< hot/cold side or tube/shell side
    TechRow weight;

    // Group material (shell-and-tube sheet only)
    std::string materialHeading;
    std::string material;

    // Connection location
    std::string locationHeading;
    std::string locationSubheading;
    std::vector<std::string> locationLines;

    // Dimensions
    std::string dimensionsHeading;
    std::vector<TechDimension> dimensions;

    // Connection types
    std::string connectionsHeading;
    std::vector<TechConnectionLine> connections;

    // Standards
    std::string standardsHeading;
    std::string standardsText;

    // Footer
    std::array<std::string, 2> contact;
    std::string versionLine;
};

/// The connection lines of a record on the sheet of `kind` for `typeFile` (types as stored; the
/// caller translates them).
std::vector<TechConnectionLine> techConnectionLines(TechSheetKind kind, std::string_view typeFile,
                                                    const THERec& record);

/// The project and calculation a sheet printed with a calculation names.
struct TechSheetStamp
{
    std::string projectCaption;
    std::string project;
    std::string calculatedCaption;
    std::string calculated;
};

/// Everything the sheet needs besides the record.
struct TechSheetContext
{
    ProgramFolder folder;
    TTechnicalData captions;
    TechWords words;
    TechPrintUnits units;
    TechSheetStamp stamp;
};

/// The context of the current settings: the caption file of the stored language (default
/// "English"), the contact location, the word lists and print units.
TechSheetContext techSheetContext(const Settings& settings, TechSheetKind kind, std::string_view typeFile);

/// The sheet of `record` printed for `typeFile`; nullopt when the type has no sheet.
std::optional<TechSheetData> buildTechSheet(std::string_view typeFile, const THERec& record,
                                            const TechSheetContext& context);

/// The sheet of the first record of `records` under the current settings; nullopt for a type
/// without a sheet or an empty list.
std::optional<TechSheetData> buildTechSheet(std::string_view typeFile, const THERecList& records,
                                            const Settings& settings, const TechSheetStamp& stamp = {},
                                            char decimalSeparator = '.');

// ---- Sheets of standard variants ----

/// The standard variant of a size: the first of its records marked `Standard`; nullopt when the
/// size has none.
std::optional<THERec> standardVariant(const ProgramFolder& folder, std::string_view sizeName);

/// The variant of a size with the catalogue number `catalogNumber` (exact); nullopt when the size
/// has none.
std::optional<THERec> variantByCatalogNumber(const ProgramFolder& folder, std::string_view sizeName,
                                             std::string_view catalogNumber);

/// The variant a calculation sheet names and its technical data sheet prints: the one with
/// `catalogNumber` when the size has it, else the size's standard variant.
std::optional<THERec> sheetVariant(const ProgramFolder& folder, std::string_view sizeName,
                                   std::string_view catalogNumber);

/// One sheet of a batch print.
struct TechSheetJob
{
    std::string typeFile; ///< e.g. "PF20-2.dat"
    THERec record;        ///< the standard variant of the size
};

/// The sheets "Print Technical Data" prints for the selected entries of the list of selected
/// sizes: each entry belongs to the first type, in the fixed type order, whose file lists it;
/// the sheets follow the printing order of the types (M, RUV D, RUV W, RUV WD, RUV, ND, the
/// single plates, the two-pass plates, T, TD, TW, TWD, PG55, PG55-2, PH150, PH150-2), and within
/// a type the order of the entries. Entries of no type, sizes without a standard variant and the
/// types GT, GV, E12 and E57 give no sheet.
std::vector<TechSheetJob> standardSheetsOfSizes(const ProgramFolder& folder,
                                                const std::vector<std::string>& entries);

} // namespace velor
