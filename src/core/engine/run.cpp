// The calculation run and the sorts of its result list.
#include "core/engine/run.h"

#include "core/base/recordfile.h"
#include "core/catalogue/catalogue.h"
#include "core/engine/primitives.h"
#include "core/engine/rating.h"
#include "core/engine/sizetable.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <span>

namespace velor {

// Checks the duty in a fixed order and returns the first mark that fails, so the user is shown one
// fault at a time. For example, hot 80 to 50 and cold 20 to 60 pass all four temperature tests: 60
// lies between 20 and 80, 20 lies below 60 and 50, 50 exceeds 20, and 80 exceeds 60. A condensing
// duty may keep its hot side at one temperature, so there the inlet only has to be at least the
// outlet.
CheckMark CheckDuty(const Duty& d, bool selectionEmpty)
{
    const bool condensing = d.hotSide == HotSideKind::Condensing;
    // Written as "the condition that must hold", so a temperature that is not a number fails.
    const bool hotCools = condensing ? d.tHotIn >= d.tHotOut : d.tHotIn > d.tHotOut;
    // The cold outlet must rise above the cold inlet and stay below the hot inlet; hot 80, cold 20
    // to 85 fails here with ColdOutlet.
    const bool coldOutletOk = d.tColdOut > d.tColdIn && d.tColdOut < d.tHotIn;
    const bool coldInletOk = d.tColdIn < d.tColdOut && d.tColdIn < d.tHotOut;
    // Both hot checks include `hotCools`, so a hot side that does not cool is reported as
    // HotOutlet, the first of the two to be tested.
    const bool hotOutletOk = hotCools && d.tHotOut > d.tColdIn;
    const bool hotInletOk = hotCools && d.tHotIn > d.tColdOut;
    // The order of these returns sets which mark wins when several conditions fail at once.
    if (!coldOutletOk)
        return CheckMark::ColdOutlet;
    if (!coldInletOk)
        return CheckMark::ColdInlet;
    if (!hotOutletOk)
        return CheckMark::HotOutlet;
    if (!hotInletOk)
        return CheckMark::HotInlet;
    // A negative absolute pressure (a gauge value typed as absolute) would be rated as if the
    // properties held there; it is refused like a wrong temperature.
    if (!(d.pHotIn >= 0))
        return CheckMark::HotPressure;
    if (!(d.pColdIn >= 0))
        return CheckMark::ColdPressure;
    // Nothing to transfer is no duty at all, not a duty that no size meets.
    if (!(d.q > 0))
        return CheckMark::HeatLoad;
    // The selection is tested last, so a wrong duty is reported even when no size is selected.
    if (selectionEmpty)
        return CheckMark::Selection;
    return CheckMark::None;
}

// Collects the size names of every exchanger type in record order; entry i of the result belongs
// to entry i of `exchangerTypes()`, which is the index pairing that `DistributeSizes`,
// `AdmitSizes` and `UnratedDisplay` rely on.
TypeLists ReadTypeNames(const ProgramFolder& folder)
{
    TypeLists names;
    const auto types = exchangerTypes();
    for (std::size_t i = 0; i < types.size(); ++i) {
        const auto table = LoadSizeTable(typeFilePath(folder, types[i].file));
        for (const TSizeRecord& r : table->records())
            names[i].push_back(r.Name);
    }
    return names;
}

// Sorts the selected names into per-type lists, keeping their selection order. A name goes only to
// the first type that lists it, a name no type lists is dropped, and a name selected twice appears
// twice.
TypeLists DistributeSizes(const std::vector<std::string>& selected, const TypeLists& typeNames)
{
    TypeLists lists;
    for (const std::string& name : selected) {
        for (std::size_t i = 0; i < typeNames.size(); ++i) {
            const auto& names = typeNames[i];
            if (std::find(names.begin(), names.end(), name) != names.end()) {
                lists[i].push_back(name);
                break;
            }
        }
    }
    return lists;
}

// Empties the list of every type that is not rated for this kind of hot side; the bound on both
// sizes keeps a shorter `lists` from being indexed past its end.
void ApplyDutyFilter(TypeLists& lists, HotSideKind hotSide)
{
    const auto types = exchangerTypes();
    for (std::size_t i = 0; i < types.size() && i < lists.size(); ++i)
        if (!(hotSide == HotSideKind::Liquid ? types[i].liquidRated : types[i].condensingRated))
            lists[i].clear();
}

// True when every per-type list is empty, which `Calculate` reports as no types to rate.
bool allEmpty(const TypeLists& lists)
{
    return std::all_of(lists.begin(), lists.end(), [](const auto& l) { return l.empty(); });
}

namespace {

// Size records of the run: the type files held in memory, or a fresh file scan per size.
class SizeReader
{
public:
    // The code page is read once here and passed to every table load and file scan of the run.
    SizeReader(const ProgramFolder& folder, bool fileScans)
        : m_folder(folder), m_fileScans(fileScans), m_codePage(systemCodePage())
    {
    }

    // Must be called before `read` for each type: it switches the reader to that type's file and
    // restarts the search cursor. Only the in-memory mode loads the whole table.
    void startType(const ExchangerType& type)
    {
        m_type = &type;
        m_cursor = 0;
        if (!m_fileScans)
            m_table = LoadSizeTable(typeFilePath(m_folder, type.file), m_codePage);
    }

    // The first record of the type file with this name, or the "not found" record; valid until
    // the next read.
    RatedRecord read(std::string_view name)
    {
        // In-memory mode looks the name up in the loaded table and uses the table's own
        // positive-values flag; a name the table lacks falls through to the "not found" record
        // below.
        if (!m_fileScans)
            if (const TSizeRecord* record = m_table->find(name, m_cursor))
                return {*record, m_table->valuesPositive(*record)};
        // The record is kept in `m_scanned` so that the reference inside the returned
        // `RatedRecord` stays valid until the next read overwrites it.
        m_scanned =
            m_fileScans ? ReadSize(m_folder, m_type->file, name, m_codePage) : TSizeRecord::notFound();
        return {m_scanned, m_scanned.ratingValuesPositive()};
    }

private:
    // Held by reference, so the reader must not outlive the folder it was built with.
    const ProgramFolder& m_folder;
    bool m_fileScans;
    CodePage m_codePage;
    const ExchangerType* m_type = nullptr;
    std::shared_ptr<const SizeTable> m_table;
    std::size_t m_cursor = 0;
    TSizeRecord m_scanned;
};

// Picks the property source that matches the record mode: file scans read properties through
// `FilePropertySource`, the in-memory mode through `CachedPropertySource`.
std::unique_ptr<PropertySource> makeSource(const FluidFiles& fluids, const RunOptions& options)
{
    if (options.fileScans)
        return std::make_unique<FilePropertySource>(fluids);
    return std::make_unique<CachedPropertySource>(fluids);
}

// Walks the types in the fixed order and rates each listed size with `rate`, which returns the
// result record or nothing and may say why a size cannot do the duty at all; that reason goes to
// the options' `refused`.
template<typename Rate>
std::vector<TResultTypeB> rateAll(const ProgramFolder& folder, const TypeLists& lists,
                                  const RunOptions& options, Rate rate)
{
    // Space for every listed size is reserved up front; a run never yields more results than names
    // listed.
    std::vector<TResultTypeB> results;
    std::size_t listed = 0;
    for (const auto& names : lists)
        listed += names.size();
    results.reserve(listed);
    SizeReader reader(folder, options.fileScans);
    const auto types = exchangerTypes();
    // Types are visited in `exchangerTypes()` order and `lists[i]` is taken as that type's list,
    // so results come out grouped by type in that order.
    for (std::size_t i = 0; i < types.size(); ++i) {
        const auto& names = lists[i];
        if (names.empty())
            continue;
        reader.startType(types[i]);
        const std::string typeFile(types[i].file);
        for (std::size_t k = 0; k < names.size(); ++k) {
            // Progress is reported before each size, with its 1-based position in its type's list
            // and that list's length.
            if (options.progress)
                options.progress({types[i].code, names[k], k + 1, names.size()});
            // A fresh string per size keeps one size's refusal from being reported for the next.
            std::string refusal;
            if (auto r = rate(reader.read(names[k]), types[i], typeFile, names[k], refusal)) {
                // The tubular flag comes from the type, not from the rating, and is set on every
                // accepted result.
                r->Tubular = static_cast<std::uint8_t>(tubularFlag(types[i]));
                results.push_back(std::move(*r));
            } else if (!refusal.empty() && options.refused) {
                options.refused(RefusedSize{names[k], std::move(refusal)});
            }
        }
    }
    return results;
}

// Mean of inlet and outlet for the property rows; for example 80 and 40 give 60.
long double meanTemperature(long double tIn, long double tOut)
{
    return std::fabs(tIn + tOut) / 2.0L;
}

// Copies the duty and the wall options that a liquid and a condensing size input share.
template<typename Input>
void copyDuty(Input& in, const Duty& duty, const RunOptions& options)
{
    // The hot-side pressure-drop limits, the log-mean, the fluid keys and the property rows are
    // not copied here; each run fills those itself.
    in.wallMaterial = std::string(options.wallMaterial);
    in.hotLocation = duty.hotLocation;
    in.q = duty.q;
    in.tHotIn = duty.tHotIn;
    in.tHotOut = duty.tHotOut;
    in.tColdIn = duty.tColdIn;
    in.tColdOut = duty.tColdOut;
    in.pHotIn = duty.pHotIn;
    in.pColdIn = duty.pColdIn;
    in.mHot = duty.mHot;
    in.mCold = duty.mCold;
    in.dpMinCold = duty.dpMinCold;
    in.dpMaxCold = duty.dpMaxCold;
    in.oversizeMin = duty.oversizeMin;
    in.rf = duty.fouling;
    in.lambdaWall = options.wallConductivity;
    in.nSeries = duty.nSeries;
    in.nParallel = duty.nParallel;
}

} // namespace

std::vector<TResultTypeB> RunLiquid(const ProgramFolder& folder, const FluidFiles& fluids,
                                    const TypeLists& lists, const Duty& duty, const RunOptions& options)
{
    // The log-mean depends only on the duty's four temperatures, so it is worked out once for
    // every size of the run.
    LiquidSizeInput in;
    in.lmtd = Lmtd(duty.tHotIn, duty.tColdIn, duty.tHotOut, duty.tColdOut);
    in.hotKey = fluids.LiquidKey(duty.hotFluid, kLiquidsTmp);
    in.coldKey = fluids.LiquidKey(duty.coldFluid, kLiquidsTmp);
    // A fluid missing from the working liquid file gives an empty result list rather than a
    // refusal per size.
    if (in.hotKey <= 0 || in.coldKey <= 0)
        return {};

    auto props = makeSource(fluids, options);
    // Six rows are read once per run: inlet, outlet and mean temperature of each side, all at that
    // side's inlet pressure.
    const auto hotIn = props->LiquidProps(in.hotKey, duty.pHotIn, duty.tHotIn);
    const auto hotOut = props->LiquidProps(in.hotKey, duty.pHotIn, duty.tHotOut);
    const auto hotMean =
        props->LiquidProps(in.hotKey, duty.pHotIn, meanTemperature(duty.tHotIn, duty.tHotOut));
    const auto coldIn = props->LiquidProps(in.coldKey, duty.pColdIn, duty.tColdIn);
    const auto coldOut = props->LiquidProps(in.coldKey, duty.pColdIn, duty.tColdOut);
    const auto coldMean =
        props->LiquidProps(in.coldKey, duty.pColdIn, meanTemperature(duty.tColdIn, duty.tColdOut));
    // A liquid without rows cannot be rated at all.
    if (!hotIn || !hotOut || !hotMean || !coldIn || !coldOut || !coldMean)
        return {};

    // Filled only after all rows exist, since the input is used by no size otherwise.
    copyDuty(in, duty, options);
    in.dpMinHot = duty.dpMinHot;
    in.dpMaxHot = duty.dpMaxHot;
    in.hotMean = *hotMean;
    in.coldMean = *coldMean;
    in.hotIn = *hotIn;
    in.hotOut = *hotOut;
    in.coldIn = *coldIn;
    in.coldOut = *coldOut;

    // One memo serves every size of the run, since the bulk Prandtl powers it holds do not change
    // from size to size.
    RatingMemo memo;
    // The lambda captures `in` by reference and overwrites only the per-size fields before each
    // rating; everything else stays as set above.
    return rateAll(folder, lists, options,
                   [&](const RatedRecord& record, const ExchangerType& type, const std::string& typeFile,
                       const std::string& name, std::string& refusal) {
                       in.typeFile = typeFile;
                       in.sizeName = name;
                       // Set for every shell-and-tube type; `RateLiquidSize` applies the pass
                       // correction only when the size also has two or more tube passes.
                       in.oneShellPass = type.family == ExchangerFamily::ShellAndTube;
                       return RateLiquidSize(record, in, *props, memo, &refusal);
                   });
}

std::vector<TResultTypeB> RunCondensing(const ProgramFolder& folder, const FluidFiles& fluids,
                                        const TypeLists& lists, const Duty& duty, const RunOptions& options)
{
    CondensingSizeInput in;
    // The condensing log-mean is worked out once from the duty's temperatures and shared by all
    // sizes.
    in.lmtd = LmtdCondensing(duty.tHotIn, duty.tColdIn, duty.tHotOut, duty.tColdOut);
    in.vaporKey = fluids.VaporKey(duty.hotFluid, kVaporsTmp);
    // The condensate key comes from the vapor's record; a negative key is clamped to 0, and no
    // vapor key means no condensate key, both of which later leave the run without results.
    const std::int32_t condensateKey =
        in.vaporKey > 0 ? std::max<std::int32_t>(fluids.ReadVapor(in.vaporKey, kVaporsTmp).condensateKey, 0)
                        : 0;
    in.coldKey = fluids.LiquidKey(duty.coldFluid, kLiquidsTmp);
    if (in.vaporKey <= 0 || in.coldKey <= 0)
        return {};

    auto props = makeSource(fluids, options);
    // Vapor properties are looked up by temperature alone, at the vapor inlet temperature.
    const auto vapor = props->VaporProps(in.vaporKey, duty.tHotIn);
    // Without a condensate there is no outlet density: nothing can be rated.
    const auto condensate =
        condensateKey > 0 ? props->LiquidProps(condensateKey, duty.pHotIn, duty.tHotOut) : std::nullopt;
    const auto coldIn = props->LiquidProps(in.coldKey, duty.pColdIn, duty.tColdIn);
    const auto coldOut = props->LiquidProps(in.coldKey, duty.pColdIn, duty.tColdOut);
    const auto coldMean =
        props->LiquidProps(in.coldKey, duty.pColdIn, meanTemperature(duty.tColdIn, duty.tColdOut));
    // Vapor density at inlet temperature and pressure, used for every size of the run.
    const auto rhoVapor = VaporDensity(fluids, in.vaporKey, kVaporsTmp, duty.tHotIn, duty.pHotIn);
    // The vapor's film coefficient depends on the condensate temperature only through these factors.
    const auto steam = SteamFactors(fluids, duty.tHotOut);
    // Any missing row, density or factor gives an empty result list before any size is rated.
    if (!vapor || !condensate || !coldIn || !coldOut || !coldMean || !rhoVapor || !steam)
        return {};

    copyDuty(in, duty, options);
    in.rhoVapor = *rhoVapor;
    in.vapor = *vapor;
    in.condensate = *condensate;
    in.coldIn = *coldIn;
    in.coldOut = *coldOut;
    in.coldMean = *coldMean;
    in.steam = *steam;

    RatingMemo memo;
    auto results = rateAll(folder, lists, options,
                           [&](const RatedRecord& record, const ExchangerType& type,
                               const std::string& typeFile, const std::string& name, std::string& refusal) {
                               in.typeFile = typeFile;
                               in.sizeName = name;
                               // Tubular types rate the tube-side vapor coefficient on the outside
                               // tube area, as `CondensingSizeInput::tubular` describes.
                               in.tubular = tubularFlag(type) == 1;
                               return RateCondensingSize(record, in, *props, memo, &refusal);
                           });
    // Each size is rated at the saturation temperature of its outlet pressure; record how far the
    // vapor side's own pressure drop lowers it from the inlet (the saturation table clamps an
    // outlet pressure below its lowest row to that row).
    if (options.fileScans) {
        // File-scan mode looks the saturation temperatures up through `SaturationFall` for each
        // result, inlet included.
        for (TResultTypeB& r : results)
            r.SaturationDropHS = SaturationFall(fluids, duty.hotFluid, duty.pHotIn, r.PressDropHS);
    } else if (!results.empty()) {
        // The same fall from the vapor's rows held in memory.
        const SaturationLine line(fluids, in.vaporKey);
        const long double tSatIn = line.temperatureAt(duty.pHotIn);
        for (TResultTypeB& r : results) {
            // The outlet pressure is floored at zero: inlet 100 kPa with a 120 kPa drop gives 0
            // kPa.
            const long double pOut = std::max(duty.pHotIn - r.PressDropHS, 0.0L);
            // A fall is never negative. For example, 100 deg.C at the inlet and 97 deg.C at the
            // outlet give 3 K, which `VaporPressureDropWarning` flags when the LMTD is below 30 K.
            r.SaturationDropHS = std::max(tSatIn - line.temperatureAt(pOut), 0.0L);
        }
    }
    return results;
}

// Same fall as the in-memory path, but both saturation temperatures are read from the vapor files
// by fluid name; for example 200 kPa with a 30 kPa drop compares the saturation temperatures at
// 200 and 170 kPa.
long double SaturationFall(const FluidFiles& fluids, const std::string& vapor, long double pIn,
                           long double pressureDrop)
{
    const long double tSatIn = Saturation(fluids, vapor, false, kPropVaporsTmp, kVaporsTmp, pIn);
    const long double pOut = std::max(pIn - pressureDrop, 0.0L);
    const long double tSatOut = Saturation(fluids, vapor, false, kPropVaporsTmp, kVaporsTmp, pOut);
    return std::max(tSatIn - tSatOut, 0.0L);
}

// Splits the requested names into admitted and refused, each refusal with its reason. Repeated
// names are handled once, and the reasons are tried in a fixed order: no type file, type tree
// arrangement, working limits.
SizeAdmission AdmitSizes(const ProgramFolder& folder, const SelectionDuty& duty,
                         const std::vector<std::string>& names)
{
    SizeAdmission out;
    // The selection is given the duty before any size is tested against its limits.
    SizeSelection selection(ReadWorkingLimits(folder));
    selection.setDuty(duty);
    const TypeLists typeNames = ReadTypeNames(folder);
    const auto types = exchangerTypes();
    std::vector<std::string> seen;
    for (const std::string& name : names) {
        if (std::find(seen.begin(), seen.end(), name) != seen.end())
            continue;
        seen.push_back(name);
        std::string_view parent;
        // A name belongs to the first type that lists it, the same rule as `DistributeSizes`.
        for (std::size_t i = 0; i < types.size() && parent.empty(); ++i)
            if (std::find(typeNames[i].begin(), typeNames[i].end(), name) != typeNames[i].end())
                parent = types[i].code;
        if (parent.empty())
            out.refused.push_back({name, "the size is in no type file"});
        else if (!arrangementAdmits(duty, parent, name))
            out.refused.push_back({name, "the type tree refuses " + std::string(parent) +
                                             " sizes for this kind of hot side and tube/shell arrangement"});
        else if (!selection.SizeWithinLimits(name))
            out.refused.push_back({name, "the duty lies outside the size's working limits"});
        else
            out.admitted.push_back(name);
    }
    return out;
}

// Returns the first problem found, in this order: an unreadable file, damaged working-copy fluid
// records, damaged catalogue records, then a fluid missing from the working copies.
Status CheckRunData(const ProgramFolder& folder, const FluidFiles& fluids, const TypeLists& lists,
                    const Duty& duty)
{
    const bool condensing = duty.hotSide == HotSideKind::Condensing;
    std::vector<std::filesystem::path> needed;
    // The fluid database the working copies are made from, when it is there: a master that cannot
    // be read is named itself, not only the working copy it failed to give.
    std::vector<std::string_view> masters{kLiquidsDat, kPropLiquidsDat};
    // A condensing run also depends on the vapor databases.
    if (condensing)
        masters.insert(masters.end(), {kVaporsDat, kPropVaporsDat});
    for (std::string_view master : masters) {
        std::error_code ec;
        // The error-code overload keeps a failed existence test from throwing; such a master is
        // treated as absent and skipped.
        if (std::filesystem::exists(fluids.pathOf(master), ec))
            needed.push_back(fluids.pathOf(master));
    }
    // Unlike the masters, the working copies are added whether or not they exist.
    needed.insert(needed.end(), {fluids.pathOf(kLiquidsTmp), fluids.pathOf(kPropLiquidsTmp)});
    if (condensing) {
        needed.push_back(fluids.pathOf(kVaporsTmp));
        needed.push_back(fluids.pathOf(kPropVaporsTmp));
        needed.push_back(fluids.pathOf(kSteamFDat));
        // The diameters file is needed only by condensing runs.
        needed.push_back(folder.heatExch() / kDiametersFile);
    }
    // Every type file the run rates from; and any other type file that is there but cannot be
    // read, since its sizes would silently drop out of the distribution.
    const auto types = exchangerTypes();
    for (std::size_t i = 0; i < types.size(); ++i) {
        const auto path = typeFilePath(folder, types[i].file);
        std::error_code ec;
        // A type file is checked when it has sizes to rate, even if it is absent, or when it
        // exists at all.
        if (!lists[i].empty() || std::filesystem::exists(path, ec))
            needed.push_back(path);
    }
    for (const auto& path : needed)
        if (Status readable = checkReadable(path); !readable)
            return readable;
    // A damaged record of a working copy would silently drop out of the property tables.
    std::vector<std::string_view> fluidFiles{kLiquidsTmp, kPropLiquidsTmp};
    if (condensing)
        fluidFiles.insert(fluidFiles.end(), {kVaporsTmp, kPropVaporsTmp, kSteamFDat});
    for (std::string_view file : fluidFiles)
        if (Status sound = fluids.RefusedRecordsProblem(file); !sound)
            return sound;
    // The same for the catalogue files: a damaged size would silently not be rated.
    for (const auto& path : needed)
        if (path.parent_path() == folder.heatExch())
            if (const std::size_t refused = RefusedCatalogueRecords(path); refused > 0)
                return Error{refusedRecordsMessage(refused, path)};
    // Fluid presence is tested last, once all files are known to be readable and sound.
    if (condensing) {
        if (fluids.VaporKey(duty.hotFluid, kVaporsTmp) <= 0)
            return Error{"the vapor '" + duty.hotFluid + "' is not in " + fluids.pathOf(kVaporsTmp).string()};
    } else if (fluids.LiquidKey(duty.hotFluid, kLiquidsTmp) <= 0) {
        return Error{"the hot liquid '" + duty.hotFluid + "' is not in " +
                     fluids.pathOf(kLiquidsTmp).string()};
    }
    if (fluids.LiquidKey(duty.coldFluid, kLiquidsTmp) <= 0)
        return Error{"the cold liquid '" + duty.coldFluid + "' is not in " +
                     fluids.pathOf(kLiquidsTmp).string()};
    return Status::success();
}

// Copies the fields the size selection needs; the cold side is placed opposite the hot side.
SelectionDuty selectionDutyOf(const Duty& duty)
{
    SelectionDuty d;
    d.hotSide = duty.hotSide;
    d.tHotIn = duty.tHotIn;
    d.tHotOut = duty.tHotOut;
    d.pHotIn = duty.pHotIn;
    d.tColdIn = duty.tColdIn;
    d.tColdOut = duty.tColdOut;
    d.pColdIn = duty.pColdIn;
    d.hotLocation = duty.hotLocation;
    // Only a hot side in the tubes puts the cold side in the shell; any other hot location puts
    // the cold side in the tubes.
    d.coldLocation = duty.hotLocation == FlowLocation::Tubes ? FlowLocation::Shell : FlowLocation::Tubes;
    return d;
}

// Distribution and the hot-side filter always go together here, so every run rates only the types
// its duty kind allows.
TypeLists SizesToRate(const ProgramFolder& folder, const std::vector<std::string>& selected,
                      HotSideKind hotSide)
{
    TypeLists lists = DistributeSizes(selected, ReadTypeNames(folder));
    ApplyDutyFilter(lists, hotSide);
    return lists;
}

// The data check runs before the empty-list test, so a file problem is reported even when nothing
// is left to rate.
CalculationOutcome Calculate(const ProgramFolder& folder, const FluidFiles& fluids, const Duty& duty,
                             const std::vector<std::string>& selected, const RunOptions& options)
{
    CalculationOutcome outcome;
    const TypeLists lists = SizesToRate(folder, selected, duty.hotSide);
    outcome.status = CheckRunData(folder, fluids, lists, duty);
    if (!outcome.status)
        return outcome;
    if (allEmpty(lists)) {
        outcome.noTypes = true;
        return outcome;
    }
    RunOptions run = options;
    // Each refusal is both kept in the outcome and passed on to the caller's own handler; the
    // lambda holds references, so `run` must not be used after this call returns.
    run.refused = [&outcome, &options](const RefusedSize& r) {
        outcome.refused.push_back(r);
        if (options.refused)
            options.refused(r);
    };
    if (duty.hotSide == HotSideKind::Liquid) {
        outcome.results = RunLiquid(folder, fluids, lists, duty, run);
    } else {
        // Only condensing runs get a vapor connection, chosen from the hot inlet volume flow.
        outcome.vaporConnection = ConnectionForFlow(folder, duty.volumeFlowHotIn);
        outcome.results = RunCondensing(folder, fluids, lists, duty, run);
    }
    return outcome;
}

// Collects every problem as a message instead of stopping at the first one; an empty list means
// the working copies were made.
std::vector<std::string> PrepareWorkingCopies(FluidFiles& files, const Duty& duty)
{
    std::vector<std::string> problems;
    auto check = [&problems](const Status& s) {
        if (!s)
            problems.push_back(s.error().message);
    };
    // Old working liquid copies are removed first, so a copy cannot add to what a former run left.
    check(files.DeleteFluidFile(kLiquidsTmp));
    check(files.DeleteFluidFile(kPropLiquidsTmp));
    const bool condensing = duty.hotSide == HotSideKind::Condensing;
    // A database with damaged records is reported, never rated from what is left of it.
    std::vector<std::string_view> masters{kLiquidsDat, kPropLiquidsDat};
    if (condensing)
        masters.insert(masters.end(), {kVaporsDat, kPropVaporsDat, kSteamFDat});
    for (std::string_view file : masters)
        if (Status sound = files.RefusedRecordsProblem(file); !sound)
            problems.push_back(sound.error().message);
    // Deletion failures and damaged masters stop the preparation before anything is copied.
    if (!problems.empty())
        return problems;
    // The copy is attempted even when the key test fails, so a missing fluid can add two messages.
    if (!condensing) {
        if (files.LiquidKey(duty.hotFluid, kLiquidsDat) <= 0)
            problems.push_back("hot liquid '" + duty.hotFluid + "' is not in the fluid database");
        check(files.CopyLiquidToWork(duty.hotFluid));
    }
    // A liquid duty with the same fluid on both sides copies it only once; a condensing duty
    // always copies its cold liquid.
    if (condensing || duty.coldFluid != duty.hotFluid) {
        if (files.LiquidKey(duty.coldFluid, kLiquidsDat) <= 0)
            problems.push_back("cold liquid '" + duty.coldFluid + "' is not in the fluid database");
        check(files.CopyLiquidToWork(duty.coldFluid));
    }
    if (!condensing)
        return problems;
    // The vapor working files are cleared only for condensing duties.
    check(files.DeleteFluidFile(kVaporsTmp));
    check(files.DeleteFluidFile(kPropVaporsTmp));
    if (files.VaporKey(duty.hotFluid, kVaporsDat) <= 0) {
        problems.push_back("vapor '" + duty.hotFluid + "' is not in the fluid database");
        return problems;
    }
    check(files.CopyVaporToWork(duty.hotFluid));
    // The vapor is read back from its new working copy, while its condensate is looked up in the
    // master liquid file and then copied by name.
    const TVaporRec vapor = files.ReadVapor(files.VaporKey(duty.hotFluid, kVaporsTmp), kVaporsTmp);
    const TLiquidRec condensate =
        vapor.condensateKey > 0 ? files.ReadLiquid(vapor.condensateKey, kLiquidsDat) : TLiquidRec{};
    // When the vapor has no positive condensate key, nothing is read and the default record
    // decides this test.
    if (condensate.key > 0)
        check(files.CopyLiquidToWork(condensate.name));
    else
        problems.push_back("vapor '" + duty.hotFluid + "' has no condensate liquid");
    return problems;
}

// Returns a display order of indices, not sorted results, and only over the first `count` results.
// For example, oversizes 5, 12 and 5 in descending order give 1, 0, 2; the stable sort keeps 0
// ahead of 2.
std::vector<std::size_t> SortResults(const std::vector<TResultTypeB>& results, std::size_t count, SortKey key,
                                     bool ascending)
{
    // A `count` past the end is clamped, so asking for more lines than results is harmless.
    count = std::min(count, results.size());
    // Oversize is the starting key in case the switch meets no case.
    long double TResultTypeB::*member = &TResultTypeB::Oversize;
    switch (key) {
    case SortKey::Oversize:
        member = &TResultTypeB::Oversize;
        break;
    case SortKey::Area:
        member = &TResultTypeB::Area;
        break;
    case SortKey::Clean:
        member = &TResultTypeB::OHTCClean;
        break;
    case SortKey::Fouled:
        member = &TResultTypeB::OHTCFouled;
        break;
    }
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i)
        order[i] = i;
    // Equal values keep their rating order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) {
        const long double a = results[i].*member;
        const long double b = results[j].*member;
        return ascending ? a < b : a > b;
    });
    return order;
}

// Returns the index of the last line equal to `remembered`: lines A, B, A with A give 2. No match,
// and an empty list, give 0, the same as a match on the first line.
std::size_t lineToSelect(const std::vector<std::string>& lines, std::string_view remembered)
{
    for (std::size_t i = lines.size(); i > 0; --i)
        if (lines[i - 1] == remembered)
            return i - 1;
    return 0;
}

// Builds a display record for a size without a rating: only its name, the fouling factor, a
// tubular flag of 1 and its type file are set, so every other real field stays 0.
TResultTypeB UnratedDisplay(std::string_view sizeName, long double fouling, const TypeLists& typeNames)
{
    TResultTypeB r;
    r.SizeName = std::string(sizeName);
    r.FoulingFactor = fouling;
    r.Tubular = 1;
    const auto types = exchangerTypes();
    // The type file is taken from the first type that lists the name; a name no type lists keeps
    // an empty type file.
    for (std::size_t i = 0; i < typeNames.size(); ++i) {
        const auto& names = typeNames[i];
        if (std::find(names.begin(), names.end(), sizeName) != names.end()) {
            r.TypeFile = std::string(types[i].file);
            break;
        }
    }
    return r;
}

} // namespace velor
