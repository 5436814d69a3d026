// Technical data sheets: captions, words by language, print units, connection lines, dimensions.
#include "core/reports/techsheet.h"

#include "core/base/numtext.h"
#include "core/catalogue/catalogue.h"
#include "core/catalogue/exchangertypes.h"
#include "core/settings/settings_display.h"
#include "core/units/units.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>

namespace velor {
namespace {

// Stored words are matched first against the English reference lists and then against the Polish
// ones. Medium codes come from the Polish "Lang.dat". The contact names are compared with the
// stored contact setting.
constexpr std::string_view kReferenceLanguage = "English";
constexpr std::string_view kEarlierReferenceLanguage = "Polish";
constexpr std::string_view kMediaCodeLanguage = "Polish";
constexpr std::string_view kContactPoland = "Poland";
constexpr std::string_view kContactCzech = "Czech Republic";

/// Type file without its ".dat" extension ("PF20-2.dat" → "PF20-2").
std::string_view typeCode(std::string_view typeFile)
{
    // Only an exact lower-case ".dat" suffix is removed, so "PF20-2.DAT" stays as it is.
    if (typeFile.size() >= 4 && typeFile.substr(typeFile.size() - 4) == ".dat")
        typeFile.remove_suffix(4);
    return typeFile;
}

/// The sheet a type file's variants print on (None for a file of no type).
SheetLayout sheetLayoutOf(std::string_view typeFile)
{
    // ".dat" is appended again, so "PF20-2" and "PF20-2.dat" find the same type. A null lookup
    // result gives None.
    const ExchangerType* type = findExchangerTypeByFile(std::string(typeCode(typeFile)) + ".dat");
    return type ? type->sheet : SheetLayout::None;
}

std::string upperAscii(std::string_view s)
{
    // Only the bytes 'a' to 'z' change, so the bytes of UTF-8 sequences pass through untouched.
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

/// Upper case without the Polish letters' marks (UTF-8), so that "Kołnierz" and the earlier
/// catalogue word "Kolnierz" compare equal.
std::string foldedUpper(std::string_view s)
{
    // Each listed two-byte sequence is mapped to one plain ASCII letter.
    static constexpr std::pair<std::string_view, char> kLetters[] = {
        {"\xC4\x85", 'a'}, {"\xC4\x84", 'A'}, {"\xC4\x87", 'c'}, {"\xC4\x86", 'C'}, {"\xC4\x99", 'e'},
        {"\xC4\x98", 'E'}, {"\xC5\x82", 'l'}, {"\xC5\x81", 'L'}, {"\xC5\x84", 'n'}, {"\xC5\x83", 'N'},
        {"\xC3\xB3", 'o'}, {"\xC3\x93", 'O'}, {"\xC5\x9B", 's'}, {"\xC5\x9A", 'S'}, {"\xC5\xBA", 'z'},
        {"\xC5\xB9", 'Z'}, {"\xC5\xBC", 'z'}, {"\xC5\xBB", 'Z'},
    };
    std::string out;
    // At each position every sequence is tried. A match appends its plain letter and skips the
    // sequence's bytes; otherwise one byte is copied. The result is then upper-cased, so
    // "Kolnierz" compares as "KOLNIERZ".
    for (std::size_t i = 0; i < s.size();) {
        bool replaced = false;
        for (const auto& [letter, plain] : kLetters)
            if (s.substr(i, letter.size()) == letter) {
                out += plain;
                i += letter.size();
                replaced = true;
                break;
            }
        if (!replaced)
            out += s[i++];
    }
    return upperAscii(out);
}

// ---- Captions: the English wording of the sheets and where each slot comes from ----

struct SlotSource
{
    // The slot index into `Captions`, its English wording, and its entry in the plate and
    // shell-and-tube caption files.
    std::size_t slot;
    std::string_view english;
    int plateEntry; ///< -1: not on the plate sheet
    int stEntry;    ///< -1: not on the shell-and-tube sheet
};

// Each row fills one caption slot from the entry of the sheet kind's caption file, so
// TsMinTemperature comes from entry 4 on plate sheets and entry 44 on shell-and-tube sheets; -1
// leaves the slot empty.
constexpr SlotSource kSlotSources[] = {
    {TsTitle, "KORVANEX HEAT EXCHANGERS TECHNICAL DATA SHEET", 0, 0},
    {TsWorkingConditions, "WORKING CONDITIONS:", 1, 1},
    {TsMaxPressure, "Max. Pressure", 2, 2},
    {TsMaxTemperature, "Max. Temperature", 3, 3},
    {TsMinTemperature, "Min. Temperature", 4, 44},
    {TsDesignData, "DESIGN DATA:", 7, 4},
    {TsHeatTransferArea, "Heat Transfer Area", 8, 5},
    {TsSurfaceType, "Type", 9, 6},
    {TsSurfaceSize, "Size", 10, 7},
    {TsTubesideVolume, "Tubeside Volume", -1, 10},
    {TsShellsideVolume, "Shellside Volume", -1, 11},
    {TsHotSideVolume, "Hot Side Volume", 12, -1},
    {TsColdSideVolume, "Cold Side Volume", 13, -1},
    {TsWeight, "Weight", 14, 12},
    {TsConnectionsLocation, "STANDARD OF CONNECTIONS LOCATION:", 16, 15},
    {TsCounterFlow, "(Counter-Flow)", 17, 16},
    {TsConnectionTypes, "CONNECTION TYPES:", 22, 21},
    {TsStandards, "WORLDWIDE STANDARDS:", 30, 29},
    {TsStandardsPart1, "Design, materials and pressure tests", 31, 30},
    {TsStandardsPart2, "according to the European and international standards for pressure equipment.", 32,
     31},
    {TsTubeSide, "Tube Side", -1, 38},
    {TsShellSide, "Shell Side", -1, 39},
    {TsMedium, "Medium", 54, 41},
    {TsGroupMaterial, "GROUP MATERIAL:", -1, 42},
    {TsDimensions, "DIMENSIONS:", 56, 43},
    {TsCatalogNumber, "Catalog Number:", 57, 45},
    {TsAngleUnit, "deg", -1, 46},
    {TsAngleName, "Angle", -1, 47},
};

struct LocationSource
{
    std::size_t slot;
    std::string_view english;
    int entry;
};

// Only the matching table is used: single-plate and shell-and-tube sheets fill the four location
// slots, and two-pass sheets also fill both extra slots.
constexpr LocationSource kSingleLocations[] = {
    {TsLocation1, "K1 - Inlet Hot Side", 18},
    {TsLocation1 + 1, "K2 - Outlet Cold Side", 19},
    {TsLocation1 + 2, "K3 - Inlet Cold Side", 20},
    {TsLocation1 + 3, "K4 - Outlet Hot Side", 21},
};
constexpr LocationSource kTwoPassLocations[] = {
    {TsLocation1, "D4 - Inlet Hot Side (rear plate)", 45},
    {TsLocation1 + 1, "D3 - Outlet Cold Side (rear plate)", 46},
    {TsLocation1 + 2, "K3 - Inlet Cold Side", 47},
    {TsLocation1 + 3, "K4 - Outlet Hot Side", 48},
    {TsLocationExtra1, "D3, D4 - connections on the rear pressure plate", 49},
    {TsLocationExtra2, "K1, K2 - not used", 52},
};
constexpr LocationSource kShellAndTubeLocations[] = {
    {TsLocation1, "K1 - Inlet Hot Side", 17},
    {TsLocation1 + 1, "K2 - Outlet Cold Side", 18},
    {TsLocation1 + 2, "K3 - Inlet Cold Side", 19},
    {TsLocation1 + 3, "K4 - Outlet Hot Side", 20},
};

constexpr std::string_view kBuiltInVersion = "Printed with VELOR " VELOR_VERSION;
constexpr std::string_view kBuiltInContact1 = "KORVANEX Poland";
constexpr std::string_view kBuiltInContact2 = "Heat exchangers: sales, design and technical support";

// Footer entries: version, Poland 1, Czech Republic 1 (the second line follows the first).
struct FooterEntries
{
    // Entries in the caption file for the version line and the first contact line of each
    // location; the second contact line is the next entry, so a plate sheet for Poland uses 43 and
    // 44.
    std::size_t version, poland, czech;
};
constexpr FooterEntries kPlateFooter{42, 43, 50};
constexpr FooterEntries kShellAndTubeFooter{33, 34, 36};

// ---- Numbers ----

TechValue shownValue(Quantity quantity, int unit, int decimals, long double shown, char separator)
{
    // The unit name is always filled, even when the value stays blank.
    TechValue v;
    v.unit = std::string(printUnitName(quantity, unit));
    // A damaged record may hold a value that is no number; it is left blank rather than printed.
    if (std::isfinite(shown))
        v.value = formatReadable(shown, decimals, separator);
    return v;
}

TechValue printValue(const TechPrintUnits& u, Quantity quantity, int unit, int decimals, long double value)
{
    // Converts from the base unit into the chosen print unit before formatting.
    return shownValue(quantity, unit, decimals, convertFromBase(quantity, unit, value), u.decimalSeparator);
}

TechValue pressure(const TechPrintUnits& u, long double bar)
{
    // Pressure goes through `ratingPressure` instead of the plain conversion, so the unit's offset
    // is not applied.
    return shownValue(Quantity::SheetPressure, u.pressureUnit, u.pressureDecimals,
                      ratingPressure(u.pressureUnit, bar), u.decimalSeparator);
}
TechValue temperature(const TechPrintUnits& u, long double degC)
{
    return printValue(u, Quantity::Temperature, u.temperatureUnit, u.temperatureDecimals, degC);
}
TechValue length(const TechPrintUnits& u, long double mm)
{
    // Uses `lengthDecimals`, which raises the decimals for inches.
    return printValue(u, Quantity::Length, u.lengthUnit, lengthDecimals(u), mm);
}

/// A drawing file beside the program, only for a plain base name (a name that would lead out of
/// the drawing folder is no drawing).
std::filesystem::path drawingPath(const ProgramFolder& folder, const std::string& base)
{
    // Names with a path separator, a colon, a NUL, "." or ".." are refused. The empty path
    // returned then means the sheet has no drawing.
    if (base.empty() || base == "." || base == ".." || base.find_first_of("/\\:") != std::string::npos ||
        base.find('\0') != std::string::npos)
        return {};
    return folder.drawings() / (base + ".wmf");
}

// ---- Connection lines ----

bool sameConnection(const THEConnection& a, const THEConnection& b, bool withMaterial)
{
    // Material is compared only when `withMaterial` is set, as for shell-and-tube sheets.
    return a.ConnType == b.ConnType && a.ConnSize == b.ConnSize &&
           (!withMaterial || a.ConnMaterial == b.ConnMaterial);
}

// Collects labelled connection lines of one record. The record is held by reference and must
// outlive the object, and group numbers are used directly as indices of `Connections`, so they
// must be valid.
class ConnectionLines
{
public:
    ConnectionLines(const THERec& record, bool withMaterial) : m_record(record), m_withMaterial(withMaterial)
    {
    }

    /// A line labelled by the groups `labels` with the values of group `values`, when that group
    /// has a connection type.
    void add(std::initializer_list<int> labels, int values)
    {
        // The values group alone decides whether a line appears: an empty connection type drops
        // the line whatever its labels.
        const THEConnection& c = m_record.Connections[static_cast<std::size_t>(values)];
        if (c.ConnType.empty())
            return;
        TechConnectionLine line;
        // Labels {0, 3} with labels "K1" and "K4" give "K1, K4:".
        for (int g : labels) {
            if (!line.label.empty())
                line.label += ", ";
            line.label += m_record.Connections[static_cast<std::size_t>(g)].ConnLabel;
        }
        line.label += ":";
        line.type = c.ConnType;
        line.size = c.ConnSize;
        if (m_withMaterial)
            line.material = c.ConnMaterial;
        m_lines.push_back(std::move(line));
    }
    // One line for each group, labelled by itself.
    void each(std::initializer_list<int> groups)
    {
        for (int g : groups)
            add({g}, g);
    }
    bool same(int a, int b) const
    {
        return sameConnection(m_record.Connections[static_cast<std::size_t>(a)],
                              m_record.Connections[static_cast<std::size_t>(b)], m_withMaterial);
    }
    // Moves the lines out; a second call returns whatever the moved-from vector holds.
    std::vector<TechConnectionLine> take() { return std::move(m_lines); }

private:
    const THERec& m_record;
    bool m_withMaterial;
    std::vector<TechConnectionLine> m_lines;
};

} // namespace

// ---- Sheet kinds ----

bool isSinglePlateType(std::string_view typeFile)
{
    return sheetLayoutOf(typeFile) == SheetLayout::SinglePlate;
}

bool isTwoPassPlateType(std::string_view typeFile)
{
    return sheetLayoutOf(typeFile) == SheetLayout::TwoPassPlate;
}

// Both plate layouts share the plate sheet.
TechSheetKind techSheetKind(std::string_view typeFile)
{
    switch (sheetLayoutOf(typeFile)) {
    case SheetLayout::SinglePlate:
    case SheetLayout::TwoPassPlate:
        return TechSheetKind::Plate;
    case SheetLayout::ShellAndTube:
        return TechSheetKind::ShellAndTube;
    case SheetLayout::None:
        break;
    }
    return TechSheetKind::None;
}

// Names the caption file of each sheet kind; None has no file.
std::string_view techCaptionFile(TechSheetKind kind)
{
    switch (kind) {
    case TechSheetKind::Plate:
        return "PlatePrev.dat";
    case TechSheetKind::ShellAndTube:
        return "STPrev.dat";
    default:
        return {};
    }
}

// ---- Captions ----

TTechnicalData techCaptions(TechSheetKind kind, std::string_view typeFile, const TListNames& file,
                            std::string_view contactLocation)
{
    // For None every caption, the version line and the contact stay empty.
    TTechnicalData data;
    if (kind == TechSheetKind::None)
        return data;
    const bool plate = kind == TechSheetKind::Plate;
    // A negative entry means the slot is not on this sheet and stays empty; otherwise the file's
    // text is asked for with the English wording passed as the alternative.
    auto text = [&](int entry, std::string_view english) {
        return entry < 0 ? std::string() : file.textOr(static_cast<std::size_t>(entry), english);
    };
    for (const SlotSource& s : kSlotSources)
        data.Captions[s.slot] = text(plate ? s.plateEntry : s.stEntry, s.english);

    // Plate captions take the two-pass or single-plate locations from the type file; a type file
    // of neither plate layout fills no location slot.
    std::span<const LocationSource> locations;
    if (!plate)
        locations = kShellAndTubeLocations;
    else if (isTwoPassPlateType(typeFile))
        locations = kTwoPassLocations;
    else if (isSinglePlateType(typeFile))
        locations = kSingleLocations;
    for (const LocationSource& s : locations)
        data.Captions[s.slot] = text(s.entry, s.english);

    // The built-in version and contact are set first and replaced only from a non-empty caption
    // file. A contact location other than the two known names keeps the built-in contact, while
    // the version line is still read.
    data.VersionLine = std::string(kBuiltInVersion);
    data.Contact = {std::string(kBuiltInContact1), std::string(kBuiltInContact2)};
    if (!file.empty()) {
        const FooterEntries& f = plate ? kPlateFooter : kShellAndTubeFooter;
        data.VersionLine = file.textOr(f.version, kBuiltInVersion);
        std::optional<std::size_t> first;
        if (contactLocation == kContactPoland)
            first = f.poland;
        else if (contactLocation == kContactCzech)
            first = f.czech;
        if (first)
            data.Contact = {file.textOr(*first, kBuiltInContact1), file.textOr(*first + 1, kBuiltInContact2)};
    }
    return data;
}

// ---- Words ----

TechWords loadTechWords(const ProgramFolder& folder, std::string_view language)
{
    // The English and Polish reference lists are always loaded; the target lists only when a
    // language is given. The medium code is the key text of the language in the Polish "Lang.dat",
    // empty when absent.
    TechWords w;
    w.haveLanguage = !language.empty();
    w.conTypeReference = loadLanguageFile(folder, kReferenceLanguage, "ConType.dat");
    w.surfaceReference = loadLanguageFile(folder, kReferenceLanguage, "TechDataPrev.dat");
    w.conTypeEarlier = loadLanguageFile(folder, kEarlierReferenceLanguage, "ConType.dat");
    w.surfaceEarlier = loadLanguageFile(folder, kEarlierReferenceLanguage, "TechDataPrev.dat");
    if (w.haveLanguage) {
        w.conTypeTarget = loadLanguageFile(folder, language, "ConType.dat");
        w.surfaceTarget = loadLanguageFile(folder, language, "TechDataPrev.dat");
    }
    w.mediumCode = loadLanguageFile(folder, kMediaCodeLanguage, "Lang.dat").textForKey(language).value_or("");
    return w;
}

// A word is translated by its position: the index of the reference entry that matches after
// folding picks the target entry with the same index.
std::string translateTechWord(std::string_view word, const TListNames& reference, const TListNames& target,
                              bool haveLanguage)
{
    if (!haveLanguage || reference.empty() || target.empty())
        return std::string(word);
    const std::string upper = foldedUpper(word);
    std::optional<std::size_t> match;
    // The loop does not stop at a match, so with duplicate reference entries the last one wins.
    for (std::size_t k = 0; k < reference.size(); ++k)
        if (foldedUpper(reference.entries()[k].text) == upper)
            match = k;
    if (!match)
        return std::string(word);
    // A target list without that index leaves the word unchanged, as do a missing language, an
    // empty list or no match.
    return target.text(*match).value_or(std::string(word));
}

std::string translateTechWord(std::string_view word, const TListNames& reference, const TListNames& earlier,
                              const TListNames& target, bool haveLanguage)
{
    const std::string stored(word);
    // Only a result equal to the stored word falls back to the Polish lists, which includes words
    // spelt the same in both languages.
    std::string shown = translateTechWord(word, reference, target, haveLanguage);
    if (shown == stored)
        shown = translateTechWord(word, earlier, target, haveLanguage);
    return shown;
}

// The first letter of each stored language is upper-cased and the result compared exactly with the
// code; an empty code matches a row with an empty language.
std::size_t chooseMediaRow(const THERec& record, std::string_view code)
{
    for (std::size_t i = 0; i < record.Media.size(); ++i) {
        std::string language = record.Media[i].MediumLanguage;
        if (!language.empty() && language[0] >= 'a' && language[0] <= 'z')
            language[0] = static_cast<char>(language[0] - 'a' + 'A');
        if (language == code)
            return i;
    }
    // Without a match row 1 is used, so callers indexing `Media` with the result need at least two
    // rows.
    return 1;
}

// ---- Print units ----

long double ratingPressure(int unit, long double barGauge)
{
    // The units' offset turns a gauge reading into an absolute pressure; a rating is gauge on
    // both sides of the conversion, so the offset does not apply.
    const auto triple = unitTriple(Quantity::SheetPressure, unit);
    // A unit without conversion data leaves the bar value unchanged.
    if (!triple)
        return barGauge;
    return convertFromBase(Quantity::SheetPressure, unit, barGauge) + triple->displacement;
}

int lengthDecimals(const TechPrintUnits& units)
{
    // Inches (unit 1) get at least two decimals: a setting of 0 prints 2 and a setting of 3 prints
    // 3.
    constexpr int kInch = 1;
    constexpr int kInchDecimals = 2;
    return units.lengthUnit == kInch ? std::max(units.lengthDecimals, kInchDecimals) : units.lengthDecimals;
}

TechPrintUnits techPrintUnits(const Settings& settings)
{
    // The decimal separator is not set here; the caller supplies it.
    const SettingsGroup& g = settings.group(SettingsGroupId::PrintUnits);
    TechPrintUnits u;
    u.pressureUnit = g.integer("PressPrintUnit");
    u.temperatureUnit = g.integer("TempPrintUnit");
    u.lengthUnit = g.integer("LengthPrintUnit");
    u.areaUnit = g.integer("AreaPrintUnit");
    u.volumeUnit = g.integer("VolPrintUnit");
    u.massUnit = g.integer("WeightPrintUnit");
    u.pressureDecimals = decimals(settings, "PressPrint");
    u.temperatureDecimals = decimals(settings, "TempPrint");
    u.lengthDecimals = decimals(settings, "LengthPrint");
    u.areaDecimals = decimals(settings, "AreaPrint");
    u.volumeDecimals = decimals(settings, "VolPrint");
    u.massDecimals = decimals(settings, "WeightPrint");
    return u;
}

// ---- Connection lines ----

std::vector<TechConnectionLine> techConnectionLines(TechSheetKind kind, std::string_view typeFile,
                                                    const THERec& record)
{
    // Shell-and-tube groups 0 to 3 are compared with material. Four equal groups give one line
    // "K1, K2, K3, K4:"-style, 0=3 with 1=2 give two lines, and otherwise each of the groups 0 to
    // 9 gets its own line and the remaining groups are not added again.
    if (kind == TechSheetKind::ShellAndTube) {
        ConnectionLines lines(record, true);
        if (lines.same(0, 1) && lines.same(0, 2) && lines.same(0, 3)) {
            lines.add({0, 1, 2, 3}, 0);
        } else if (lines.same(0, 3) && lines.same(1, 2)) {
            lines.add({0, 3}, 0);
            lines.add({1, 2}, 1);
        } else {
            lines.each({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
            return lines.take();
        }
        // After a merge of groups 0 to 3, groups 4 to 9 follow one line each.
        lines.each({4, 5, 6, 7, 8, 9});
        return lines.take();
    }
    if (kind != TechSheetKind::Plate)
        return {};

    // Plate connections are compared and printed without material.
    ConnectionLines lines(record, false);
    const bool twoPass = isTwoPassPlateType(typeFile);
    // On two-pass plates groups 6, 7, 2 and 3 are merged the same way, pairing 7 with 3 and 6 with
    // 2, and the other groups 0, 1, 4, 5, 8 and 9 follow one line each.
    if (twoPass) {
        if (lines.same(6, 7) && lines.same(6, 2) && lines.same(6, 3)) {
            lines.add({6, 7, 2, 3}, 6);
        } else if (lines.same(3, 7) && lines.same(2, 6)) {
            lines.add({7, 3}, 3);
            lines.add({6, 2}, 2);
        } else {
            lines.each({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
            return lines.take();
        }
        lines.each({0, 1, 4, 5, 8, 9});
        return lines.take();
    }
    if (lines.same(0, 1) && lines.same(0, 2) && lines.same(0, 3)) {
        lines.add({0, 1, 2, 3}, 0);
    } else if (isSinglePlateType(typeFile) && lines.same(0, 3) && lines.same(1, 2)) {
        lines.add({0, 3}, 0);
        lines.add({1, 2}, 1);
    } else {
        lines.each({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        return lines.take();
    }
    lines.each({4, 5, 6, 7, 8, 9});
    return lines.take();
}

// ---- The sheet ----

TechSheetContext techSheetContext(const Settings& settings, TechSheetKind kind, std::string_view typeFile)
{
    // The contact defaults to "Poland" when none is stored. The stamp and the decimal separator
    // are left for the caller to fill.
    TechSheetContext c;
    c.folder = settings.programFolder();
    const std::string contact =
        settings.group(SettingsGroupId::PrintContact).ReadString(kDefaultsSection, "Contact", "Poland");
    TListNames captionFile;
    if (kind != TechSheetKind::None)
        captionFile = loadLanguageFile(c.folder, settings.language(), techCaptionFile(kind));
    c.captions = techCaptions(kind, typeFile, captionFile, contact);
    // The words and the medium row follow the language the captions are in: a sheet in one
    // language throughout (taking Polish when no language is stored mixed Polish words into the
    // English captions of a first start).
    c.words = loadTechWords(c.folder, settings.language());
    c.units = techPrintUnits(settings);
    return c;
}

std::optional<TechSheetData> buildTechSheet(std::string_view typeFile, const THERec& r,
                                            const TechSheetContext& c)
{
    // A type file of no sheet kind gives nullopt. The report title joins name and catalog number
    // with "_".
    const TechSheetKind kind = techSheetKind(typeFile);
    if (kind == TechSheetKind::None)
        return std::nullopt;
    const bool plate = kind == TechSheetKind::Plate;
    const auto& cap = c.captions.Captions;
    const TechPrintUnits& u = c.units;
    const TechWords& w = c.words;

    TechSheetData s;
    s.kind = kind;
    s.typeFile = std::string(typeFile);
    s.reportTitle = r.Name + "_" + r.CatalogNumber;
    s.title = cap[TsTitle];
    s.name = r.Name;
    s.catalogCaption = cap[TsCatalogNumber];
    s.catalogNumber = r.CatalogNumber;
    s.projectCaption = c.stamp.projectCaption;
    s.project = c.stamp.project;
    s.calculatedCaption = c.stamp.calculatedCaption;
    s.calculated = c.stamp.calculated;
    s.drawing = drawingPath(c.folder, r.Drawing);

    // Working conditions: the hot limits are the tube side, the cold limits the shell side.
    s.workingHeading = cap[TsWorkingConditions];
    // Plate rows carry only the hot value; shell-and-tube rows add the cold value as a second
    // column.
    auto limit = [&](std::size_t slot, TechValue hot, TechValue cold) {
        TechRow row{cap[slot], {std::move(hot)}};
        if (!plate)
            row.values.push_back(std::move(cold));
        s.limits.push_back(std::move(row));
    };
    limit(TsMaxPressure, pressure(u, r.MaxPressHot), pressure(u, r.MaxPressCold));
    limit(TsMaxTemperature, temperature(u, r.MaxTempHot), temperature(u, r.MaxTempCold));
    limit(TsMinTemperature, temperature(u, r.MinTempHot), temperature(u, r.MinTempCold));
    if (!plate) {
        s.tubeSideCaption = cap[TsTubeSide];
        s.shellSideCaption = cap[TsShellSide];
    }
    s.mediumCaption = cap[TsMedium];
    // The medium row is picked by the medium code; plate sheets show only its first text.
    const THEMediaRow& media = r.Media[chooseMediaRow(r, w.mediumCode)];
    auto medium = [&](const std::string& text) {
        return translateTechWord(text, w.surfaceReference, w.surfaceEarlier, w.surfaceTarget, w.haveLanguage);
    };
    s.media.push_back(medium(media.MediumText1));
    if (!plate)
        s.media.push_back(medium(media.MediumText2));

    // Design data
    s.designHeading = cap[TsDesignData];
    s.areaHeading = cap[TsHeatTransferArea];
    // On shell-and-tube sheets the translated surface type is followed by its size and unit,
    // separated by blanks.
    std::string surface = translateTechWord(r.SurfaceType, w.surfaceReference, w.surfaceEarlier,
                                            w.surfaceTarget, w.haveLanguage);
    if (!plate) {
        const TechValue size = length(u, r.SurfaceSize);
        surface += " " + size.value + " " + size.unit;
    }
    // The surface type is stored as a value with an empty unit.
    s.surfaceType = {cap[TsSurfaceType], {{surface, ""}}};
    s.surfaceArea = {cap[TsSurfaceSize],
                     {printValue(u, Quantity::Area, u.areaUnit, u.areaDecimals, r.SurfaceArea)}};
    auto volume = [&](long double litres) {
        return printValue(u, Quantity::Volume, u.volumeUnit, u.volumeDecimals, litres);
    };
    // Volume1 is the hot or tube side and Volume2 the cold or shell side.
    s.volumes.push_back({cap[plate ? TsHotSideVolume : TsTubesideVolume], {volume(r.Volume1)}});
    s.volumes.push_back({cap[plate ? TsColdSideVolume : TsShellsideVolume], {volume(r.Volume2)}});
    s.weight = {cap[TsWeight], {printValue(u, Quantity::Mass, u.massUnit, u.massDecimals, r.Weight)}};

    if (!plate) {
        s.materialHeading = cap[TsGroupMaterial];
        s.material = r.Material;
    }

    // Connection location
    s.locationHeading = cap[TsConnectionsLocation];
    s.locationSubheading = cap[TsCounterFlow];
    // Empty location captions are skipped, and the two extra lines appear only on two-pass plates.
    for (std::size_t slot = TsLocation1; slot < TsLocation1 + 4; ++slot)
        if (!cap[slot].empty())
            s.locationLines.push_back(cap[slot]);
    if (plate && isTwoPassPlateType(typeFile))
        for (std::size_t slot : {TsLocationExtra1, TsLocationExtra2})
            if (!cap[slot].empty())
                s.locationLines.push_back(cap[slot]);

    // Dimensions, k = 0 ... 8, those greater than 0.
    s.dimensionsHeading = cap[TsDimensions];
    // `DimValue` is indexed alongside `DimName`, so it must be at least as long. Zero and negative
    // values are not printed.
    for (std::size_t k = 0; k < r.DimName.size(); ++k) {
        if (r.DimValue[k] <= 0)
            continue;
        // The angle uses the plain length decimals, without the inch minimum of `lengthDecimals`.
        if (!plate && r.DimName[k] == "alfa") {
            // An angle keeps its degrees whatever unit the lengths are printed in.
            s.dimensions.push_back({cap[TsAngleName] + ":",
                                    formatReadable(r.DimValue[k], u.lengthDecimals, u.decimalSeparator),
                                    cap[TsAngleUnit]});
            continue;
        }
        const TechValue v = length(u, r.DimValue[k]);
        s.dimensions.push_back({r.DimName[k] + ":", v.value, v.unit});
    }

    // Connection types
    s.connectionsHeading = cap[TsConnectionTypes];
    // Lines are grouped on the stored type words first and translated afterwards, so the
    // translation does not affect which groups merge.
    s.connections = techConnectionLines(kind, typeFile, r);
    for (TechConnectionLine& line : s.connections)
        line.type = translateTechWord(line.type, w.conTypeReference, w.conTypeEarlier, w.conTypeTarget,
                                      w.haveLanguage);

    s.standardsHeading = cap[TsStandards];
    // The two standards captions are joined by one blank.
    s.standardsText = cap[TsStandardsPart1] + " " + cap[TsStandardsPart2];
    s.contact = c.captions.Contact;
    s.versionLine = c.captions.VersionLine;
    return s;
}

// Only the first record is printed, and an empty list gives nullopt.
std::optional<TechSheetData> buildTechSheet(std::string_view typeFile, const THERecList& records,
                                            const Settings& settings, const TechSheetStamp& stamp,
                                            char decimalSeparator)
{
    const TechSheetKind kind = techSheetKind(typeFile);
    if (kind == TechSheetKind::None || records.empty())
        return std::nullopt;
    TechSheetContext context = techSheetContext(settings, kind, typeFile);
    context.stamp = stamp;
    context.units.decimalSeparator = decimalSeparator;
    return buildTechSheet(typeFile, records.front(), context);
}

// ---- Sheets of standard variants ----

std::optional<THERec> standardVariant(const ProgramFolder& folder, std::string_view sizeName)
{
    // The first record flagged as standard wins.
    for (THERec& r : StandardTechData(folder, sizeName))
        if (r.Standard)
            return std::move(r);
    return std::nullopt;
}

std::optional<THERec> variantByCatalogNumber(const ProgramFolder& folder, std::string_view sizeName,
                                             std::string_view catalogNumber)
{
    // An empty catalog number finds nothing, so `sheetVariant` falls back to the standard variant.
    if (catalogNumber.empty())
        return std::nullopt;
    for (THERec& r : TechDataVariants(folder, sizeName))
        if (r.CatalogNumber == catalogNumber)
            return std::move(r);
    return std::nullopt;
}

std::optional<THERec> sheetVariant(const ProgramFolder& folder, std::string_view sizeName,
                                   std::string_view catalogNumber)
{
    if (auto chosen = variantByCatalogNumber(folder, sizeName, catalogNumber))
        return chosen;
    return standardVariant(folder, sizeName);
}

std::vector<TechSheetJob> standardSheetsOfSizes(const ProgramFolder& folder,
                                                const std::vector<std::string>& entries)
{
    // Sheets print grouped by this order of type codes; a type whose code is not listed never gets
    // a sheet.
    static constexpr std::string_view kPrintOrder[] = {
        "M",    "RUV D", "RUV W", "RUV WD", "RUV",    "ND",     "PF10",   "PF20",    "PF30",
        "PG25", "PG40",  "PH90",  "PF10-2", "PF20-2", "PF30-2", "PG25-2", "PG40-2",  "PH90-2",
        "T",    "TD",    "TW",    "TWD",    "PG55",   "PG55-2", "PH150",  "PH150-2",
    };
    if (entries.empty())
        return {};
    // The type of every entry: the first type in the fixed order whose file lists it.
    std::vector<const ExchangerType*> typeOf(entries.size(), nullptr);
    // Types are tried in the fixed `exchangerTypes` order and the first one listing an entry keeps
    // it; an entry no type lists gets no sheet.
    for (const ExchangerType& type : exchangerTypes()) {
        const std::vector<std::string> names = SizeNames(folder, type.file);
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (!typeOf[i] && std::find(names.begin(), names.end(), entries[i]) != names.end())
                typeOf[i] = &type;
    }
    std::vector<TechSheetJob> jobs;
    // Within one code, jobs follow the order of `entries`. An entry without a standard variant is
    // left out.
    for (std::string_view code : kPrintOrder) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!typeOf[i] || typeOf[i]->code != code)
                continue;
            if (auto record = standardVariant(folder, entries[i]))
                jobs.push_back({std::string(typeOf[i]->file), std::move(*record)});
        }
    }
    return jobs;
}

} // namespace velor
