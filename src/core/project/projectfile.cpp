// The project file (*.dca): field codec of both record layouts, reader and writer.
#include "core/project/projectfile.h"

#include "core/base/recordfile.h"
#include "core/directory/directory.h"

#include <system_error>

namespace velor {
namespace {

// Each string field takes capacity + 1 bytes, so consecutive strings lie 101 bytes apart: 8, 109,
// 210 and so on.
constexpr std::size_t kShortCapacity = 100; // Str[100]
constexpr std::size_t kNoteCapacity = 200;  // Str[200] of the condenser note
// Only the static_assert uses this offset: the reserved field's 101 bytes from 1422 end at 1523,
// where ContactLastName starts.
constexpr std::size_t kReservedOffset = 1422;
/// First offset that moves between the layouts: the earlier layout has no designation here, so
/// every field from this offset on lies 101 bytes lower.
constexpr std::size_t kDesignationEnd = 3031;
// The shift equals the designation field's size: it runs from 2930 to 2930 + 101 = 3031.
constexpr std::size_t kDesignationShift = 101;

/// Visits every field of the record with its offset in the current layout. The same table drives
/// encoding and decoding, so the two cannot disagree about an offset.
template<typename Rec, typename Visitor>
void visitFields(Rec& r, Visitor&& v)
{
    // The 8-byte double at offset 0 is why the first string starts at 8.
    v.dbl(0, r.Date);
    v.str(8, kShortCapacity, r.ProjectName);
    v.str(109, kShortCapacity, r.CalcNo);
    v.str(210, kShortCapacity, r.PreparedBy);
    v.str(311, kShortCapacity, r.CustomerName);
    v.str(412, kShortCapacity, r.Description);
    v.str(513, kShortCapacity, r.Street);
    v.str(614, kShortCapacity, r.Zip);
    v.str(715, kShortCapacity, r.City);
    v.str(816, kShortCapacity, r.State);
    v.str(917, kShortCapacity, r.Country);
    v.str(1018, kShortCapacity, r.Phone);
    v.str(1119, kShortCapacity, r.Fax);
    v.str(1220, kShortCapacity, r.Email);
    v.str(1321, kShortCapacity, r.HomePage);
    // 1422: reserved Str[100], neither written nor read.
    v.str(1523, kShortCapacity, r.ContactLastName);
    v.str(1624, kShortCapacity, r.ContactFirstName);
    v.str(1725, kShortCapacity, r.ContactPhone);
    v.str(1826, kShortCapacity, r.ContactMobile);
    v.str(1927, kShortCapacity, r.ContactEmail);
    v.str(2028, kShortCapacity, r.FluidHS);
    v.str(2129, kShortCapacity, r.FluidCS);

    // The extended reals follow the last string (2129 + 101 = 2230) and lie 10 bytes apart.
    v.ext(2230, r.HeatLoad);
    v.ext(2240, r.UnitsInSeries);
    v.ext(2250, r.UnitsInParallel);
    v.ext(2260, r.MinOversizing);
    v.ext(2270, r.FoulingFactor);
    v.ext(2280, r.ResultFoulingFactor);
    v.ext(2290, r.PressureHS);
    v.ext(2300, r.TempInHS);
    v.ext(2310, r.MassFlowHS);
    v.ext(2320, r.VolFlowInHS);
    v.ext(2330, r.TempOutHS);
    v.ext(2340, r.VolFlowOutHS);
    v.ext(2350, r.PressDropMinHS);
    v.ext(2360, r.PressDropMaxHS);
    v.ext(2370, r.PressureCS);
    v.ext(2380, r.TempInCS);
    v.ext(2390, r.MassFlowCS);
    v.ext(2400, r.VolFlowInCS);
    v.ext(2410, r.TempOutCS);
    v.ext(2420, r.VolFlowOutCS);
    v.ext(2430, r.PressDropMinCS);
    v.ext(2440, r.PressDropMaxCS);

    // The int32 fields start after the last real (2440 + 10) and lie 4 bytes apart.
    v.i32(2450, r.UnitHeatLoad);
    v.i32(2454, r.UnitFoulingInput);
    v.i32(2458, r.UnitFoulingResult);
    v.i32(2462, r.UnitPressureHS);
    v.i32(2466, r.UnitTempInHS);
    v.i32(2470, r.UnitMassFlowHS);
    v.i32(2474, r.UnitVolFlowInHS);
    v.i32(2478, r.UnitTempOutHS);
    v.i32(2482, r.UnitVolFlowOutHS);
    v.i32(2486, r.UnitPressDropMinHS);
    v.i32(2490, r.UnitPressDropMaxHS);
    v.i32(2494, r.UnitPressureCS);
    v.i32(2498, r.UnitTempInCS);
    v.i32(2502, r.UnitMassFlowCS);
    v.i32(2506, r.UnitVolFlowInCS);
    v.i32(2510, r.UnitTempOutCS);
    v.i32(2514, r.UnitVolFlowOutCS);
    v.i32(2518, r.UnitPressDropMinCS);
    v.i32(2522, r.UnitPressDropMaxCS);

    // 2522 + 4 = 2526. damagedValue treats offsets below this one as the duty.
    v.str(2526, kShortCapacity, r.SizeName);
    v.str(2627, kShortCapacity, r.SideHS);
    v.str(2728, kShortCapacity, r.SideCS);
    v.str(2829, kShortCapacity, r.TypeFile);
    // This is the only field that the earlier layout lacks. Decoders are sent through
    // designation() so they can skip it.
    v.designation(2930, kShortCapacity, r.TechDataName);

    auto& res = r.Result;
    // 23 values at 10 bytes each run from 3031 to 3261, where the marker byte sits; the loop order
    // fixes the offsets.
    std::size_t at = 3031;
    for (auto* value : {&res.Area,        &res.LMTD,        &res.OHTCClean,   &res.OHTCFouled,
                        &res.Oversize,    &res.PressDropHS, &res.PressDropCS, &res.AlphaHS,
                        &res.AlphaCS,     &res.ReynoldsHS,  &res.ReynoldsCS,  &res.PrandtlHS,
                        &res.PrandtlCS,   &res.NusseltHS,   &res.NusseltCS, // 3031: 15 values
                        &res.InVelConHS,  &res.OutVelConHS, &res.VelTubeSpHS, &res.InVelConCS,
                        &res.OutVelConCS,
                        &res.VelTubeSpCS,                // 3181: 6 velocities
                        &res.NTUHS,       &res.NTUCS}) { // 3241: 2 NTU values
        v.ext(at, *value);
        at += kExtendedSize;
    }
    // Encoder writes 1 here and Decoder ignores the byte.
    v.marker(3261);
    // The single byte at 3262 puts the int32 fields at 3263 and 3267 and the note at 3271.
    v.byte(3262, r.Tubular);
    v.i32(3263, r.KindHS);
    v.i32(3267, r.KindCS);
    v.str(3271, kNoteCapacity, r.CondenserNote);
}

/// Maps an offset of the current layout to `layout`.
std::size_t place(std::size_t offset, ProjectLayout layout)
{
    // Example: in the earlier layout NTUCS, at 3251 in the current layout, is read from 3150.
    // Offsets below 3031, including the designation's 2930, are unchanged.
    return layout == ProjectLayout::Earlier && offset >= kDesignationEnd ? offset - kDesignationShift
                                                                         : offset;
}

// Always writes the current layout, into a buffer the caller sizes and zeroes. The designation is
// written as an ordinary string.
struct Encoder
{
    std::uint8_t* out;
    CodePage codePage;

    void dbl(std::size_t at, double value) { putDouble(out + at, value); }
    void str(std::size_t at, std::size_t capacity, const std::string& text)
    {
        putShortString(out + at, capacity, text, codePage);
    }
    void designation(std::size_t at, std::size_t capacity, const std::string& text)
    {
        str(at, capacity, text);
    }
    void ext(std::size_t at, long double value) { putExtended(out + at, value); }
    void i32(std::size_t at, std::int32_t value) { putInt32(out + at, value); }
    void byte(std::size_t at, std::uint8_t value) { out[at] = value; }
    void marker(std::size_t at) { out[at] = 1; }
};

// Reads at place(offset), so the whole table is shared by both layouts. decodeProjectRecord checks
// the size first, so every field read stays inside the data.
struct Decoder
{
    const std::uint8_t* in;
    ProjectLayout layout;
    CodePage codePage;

    const std::uint8_t* field(std::size_t at) const { return in + place(at, layout); }
    void dbl(std::size_t at, double& value) { value = getDouble(field(at)); }
    void str(std::size_t at, std::size_t capacity, std::string& text)
    {
        text = getShortString(field(at), capacity, codePage);
    }
    void designation(std::size_t at, std::size_t capacity, std::string& text)
    {
        // In the earlier layout the bytes at 2930 hold Area and the results after it, so reading
        // them as text would give nonsense; the field is cleared instead.
        if (layout == ProjectLayout::Current)
            str(at, capacity, text);
        else
            text.clear();
    }
    void ext(std::size_t at, long double& value) { value = getExtended(field(at)); }
    void i32(std::size_t at, std::int32_t& value) { value = getInt32(field(at)); }
    void byte(std::size_t at, std::uint8_t& value) { value = *field(at); }
    void marker(std::size_t) {}
};

// Finds the first real of a record that is not a number (see allFinite), by its offset.
struct FiniteCheck
{
    // Holds the offset of the first non-finite real in visit order, which is ascending offset
    // order.
    std::optional<std::size_t> first;

    void note(std::size_t at, long double value)
    {
        // Only the first offending offset is kept; later ones are ignored.
        if (!first && !allFinite(value))
            first = at;
    }
    void dbl(std::size_t at, double value) { note(at, value); }
    // Strings, integers and bytes cannot be non-numbers, so they are not checked.
    void str(std::size_t, std::size_t, const std::string&) {}
    void designation(std::size_t, std::size_t, const std::string&) {}
    void ext(std::size_t at, long double value) { note(at, value); }
    void i32(std::size_t, std::int32_t) {}
    void byte(std::size_t, std::uint8_t) {}
    void marker(std::size_t) {}
};

// Why a decoded record cannot be opened: a date, duty value or saved result that is not a
// number. Such a file is refused whole rather than opened with the value dropped: the file is
// left as it is for the user to restore, and a later Save cannot overwrite the project with a
// duty or result the user never saw.
std::string damagedValue(const TProjectFileRec& rec)
{
    FiniteCheck check;
    visitFields(rec, check);
    if (!check.first)
        return {};
    const std::size_t at = *check.first;
    // Offsets come from the decoded record, so they are current-layout offsets even for an earlier
    // file. Offset 0 is the date, 2230..2440 is the duty, and 3031 and above is the result.
    const char* what = at == 0 ? "the date" : at < 2526 ? "the duty" : "the saved result";
    return std::string(what) + " holds a value that is not a number";
}

std::size_t layoutSize(ProjectLayout layout)
{
    return layout == ProjectLayout::Current ? kProjectRecordSize : kEarlierProjectRecordSize;
}

} // namespace

Bytes encodeProjectRecord(const TProjectFileRec& rec, CodePage codePage)
{
    // Zero-filled, so the reserved field at 1422, which no visitor touches, is written as zeros.
    Bytes out(kProjectRecordSize, 0);
    static_assert(kReservedOffset + kShortCapacity + 1 == 1523,
                  "reserved field ends where the contact begins");
    // The temporary Encoder binds to the forwarding reference, and visitFields runs with a const
    // record.
    visitFields(rec, Encoder{out.data(), codePage});
    return out;
}

std::optional<TProjectFileRec> decodeProjectRecord(const Bytes& data, ProjectLayout layout, CodePage codePage)
{
    // Data shorter than the layout gives nullopt. Longer data is accepted, and bytes past the
    // layout are ignored.
    if (data.size() < layoutSize(layout))
        return std::nullopt;
    TProjectFileRec rec;
    visitFields(rec, Decoder{data.data(), layout, codePage});
    return rec;
}

Result<ProjectFileContents> decodeProjectFile(const Bytes& data, CodePage codePage)
{
    // Current is tried first, so data of at least the current size is always read in the current
    // layout. Only shorter data can fall through to Earlier.
    for (ProjectLayout layout : {ProjectLayout::Current, ProjectLayout::Earlier})
        if (auto rec = decodeProjectRecord(data, layout, codePage)) {
            // A damaged value ends the search at the first layout that decodes; Earlier is not
            // tried afterwards.
            if (std::string why = damagedValue(*rec); !why.empty())
                return Error{why};
            return ProjectFileContents{std::move(*rec), layout};
        }
    // Reached only when the data is shorter than both layout sizes.
    return Error{"not a project file: " + std::to_string(data.size()) + " bytes, at least " +
                 std::to_string(kEarlierProjectRecordSize) + " expected"};
}

Result<ProjectFileContents> loadProjectFile(const std::filesystem::path& path, CodePage codePage)
{
    std::error_code ec;
    // exists() with an error_code returns false on error, so an unreadable path is also reported
    // as having no such file.
    if (!std::filesystem::exists(path, ec))
        return Error{"cannot open " + path.string() + ": no such file"};
    const auto data = readWholeFile(path);
    if (!data)
        return data.error();
    auto contents = decodeProjectFile(*data, codePage);
    // Decode errors carry no path, so it is added here.
    if (!contents)
        return Error{path.string() + ": " + contents.error().message};
    return contents;
}

Status saveProjectFile(const std::filesystem::path& path, const TProjectFileRec& rec, CodePage codePage)
{
    // replaceFile keeps a read-only project as it is.
    return replaceFile(path, encodeProjectRecord(rec, codePage));
}

// Keeps the date, the text fields, the unit choices, the kinds, and the series, parallel and
// oversizing settings. Fluids, duty values, size, sides, type file, designation, results and note
// take the record's defaults.
TProjectFileRec withoutResult(const TProjectFileRec& rec)
{
    TProjectFileRec out;
    out.Date = rec.Date;
    for (auto member :
         {&TProjectFileRec::ProjectName, &TProjectFileRec::CalcNo, &TProjectFileRec::PreparedBy,
          &TProjectFileRec::CustomerName, &TProjectFileRec::Description, &TProjectFileRec::Street,
          &TProjectFileRec::Zip, &TProjectFileRec::City, &TProjectFileRec::State, &TProjectFileRec::Country,
          &TProjectFileRec::Phone, &TProjectFileRec::Fax, &TProjectFileRec::Email, &TProjectFileRec::HomePage,
          &TProjectFileRec::ContactLastName, &TProjectFileRec::ContactFirstName,
          &TProjectFileRec::ContactPhone, &TProjectFileRec::ContactMobile, &TProjectFileRec::ContactEmail})
        out.*member = rec.*member;
    for (auto member : {&TProjectFileRec::UnitHeatLoad,
                        &TProjectFileRec::UnitFoulingInput,
                        &TProjectFileRec::UnitFoulingResult,
                        &TProjectFileRec::UnitPressureHS,
                        &TProjectFileRec::UnitTempInHS,
                        &TProjectFileRec::UnitMassFlowHS,
                        &TProjectFileRec::UnitVolFlowInHS,
                        &TProjectFileRec::UnitTempOutHS,
                        &TProjectFileRec::UnitVolFlowOutHS,
                        &TProjectFileRec::UnitPressDropMinHS,
                        &TProjectFileRec::UnitPressDropMaxHS,
                        &TProjectFileRec::UnitPressureCS,
                        &TProjectFileRec::UnitTempInCS,
                        &TProjectFileRec::UnitMassFlowCS,
                        &TProjectFileRec::UnitVolFlowInCS,
                        &TProjectFileRec::UnitTempOutCS,
                        &TProjectFileRec::UnitVolFlowOutCS,
                        &TProjectFileRec::UnitPressDropMinCS,
                        &TProjectFileRec::UnitPressDropMaxCS,
                        &TProjectFileRec::KindHS,
                        &TProjectFileRec::KindCS})
        out.*member = rec.*member;
    out.UnitsInSeries = rec.UnitsInSeries;
    out.UnitsInParallel = rec.UnitsInParallel;
    out.MinOversizing = rec.MinOversizing;
    // Set to 1 whatever the source record holds.
    out.Tubular = 1;
    return out;
}

std::string condenserNote(const std::string& prefix, const std::string& designation)
{
    // Empty when either part is empty. Otherwise, for example, "Type" and "AB-12" give "Type
    // AB-12.".
    if (prefix.empty() || designation.empty())
        return {};
    return prefix + " " + designation + ".";
}

std::string techDataDesignation(const std::string& exchangerTypeText)
{
    // The field shows Name + " (" + CatalogNumber + ")": the designation is the whole text of the
    // last bracket, so that it matches the catalogue number again when the project is opened.
    const auto open = exchangerTypeText.rfind('(');
    if (open == std::string::npos)
        return {};
    // Takes the text inside the last "(": "Unit (A) (B-7)" gives "B-7". With no closing bracket it
    // takes the rest of the text, and with no "(" at all the designation is empty.
    const auto close = exchangerTypeText.find(')', open + 1);
    const std::string inside =
        exchangerTypeText.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    // Never more than the record's field holds.
    return cutToCharacters(inside, kShortCapacity);
}

std::optional<bool> hotSideInTubes(const std::string& sideHS, const std::string& sideCS)
{
    // The hot-side test comes first, so HS = tubes together with CS = tubes yields true. If
    // neither side matches a known value, the result is nullopt.
    if (sideHS == kSideTubes || sideCS == kSideShell)
        return true;
    if (sideHS == kSideShell || sideCS == kSideTubes)
        return false;
    return std::nullopt;
}

} // namespace velor
