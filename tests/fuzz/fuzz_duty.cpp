// Fuzz target of a duty as `velor-cli rate` hands it to the core: the pre-calculation check, the
// type tree's admission of the named sizes and the rating itself, on the shipped catalogue and
// fluids. The duty file's JSON is read by Qt in the CLI; what reaches the core is a Duty of
// finite numbers, fluid names and size names, which is what the input is turned into here.
#include "core/engine/dutycheck.h"
#include "core/engine/run.h"
#include "fuzzsupport.h"

#include <algorithm>
#include <memory>

using namespace velor;
using velor::fuzz::isFinite;

namespace {

// The shipped data (VELOR_FUZZ_DATA, default the build's bin folder) with working copies of
// every fluid in a private folder, made once.
struct World
{
    ProgramFolder folder;
    std::unique_ptr<FluidFiles> fluids;
    std::vector<std::string> liquids;
    std::vector<std::string> vapors;
    std::vector<std::string> sizes;

    World()
    {
        const char* env = std::getenv("VELOR_FUZZ_DATA");
        folder = ProgramFolder(env && *env ? env : VELOR_RUNTIME_DIR);
        const auto work = fuzz::scratchFolder() / "work";
        std::error_code ec;
        std::filesystem::create_directories(work, ec);
        fluids = std::make_unique<FluidFiles>(folder.shippedFluids(), work, CodePage::Windows1252);
        liquids = fluids->LiquidNames(kLiquidsDat);
        vapors = fluids->VaporNames(kVaporsDat);
        for (const auto& name : liquids)
            FUZZ_CHECK(fluids->CopyLiquidToWork(name).ok());
        for (const auto& name : vapors)
            FUZZ_CHECK(fluids->CopyVaporToWork(name).ok());
        for (const auto& names : ReadTypeNames(folder))
            sizes.insert(sizes.end(), names.begin(), names.end());
        if (liquids.empty() || sizes.empty()) {
            std::fprintf(stderr, "no shipped data in %s (set VELOR_FUZZ_DATA)\n", folder.root().c_str());
            std::exit(2);
        }
    }
};

const World& world()
{
    static const World w;
    return w;
}

std::string pick(const std::vector<std::string>& names, std::uint8_t at)
{
    return names.empty() ? std::string() : names[at % names.size()];
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    (void)world();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const World& w = world();
    fuzz::Input in(data, size);
    const std::uint8_t flags = in.byte();
    Duty d;
    d.hotSide = (flags & 1) != 0 ? HotSideKind::Condensing : HotSideKind::Liquid;
    d.hotLocation = (flags & 2) != 0 ? FlowLocation::Shell : FlowLocation::Tubes;
    d.hotFluid =
        d.hotSide == HotSideKind::Condensing ? pick(w.vapors, in.byte()) : pick(w.liquids, in.byte());
    d.coldFluid = pick(w.liquids, in.byte());
    // A duty file holds JSON numbers, which are finite doubles.
    long double* const fields[] = {&d.q,        &d.tHotIn,    &d.tHotOut,        &d.pHotIn,   &d.mHot,
                                   &d.dpMinHot, &d.dpMaxHot,  &d.tColdIn,        &d.tColdOut, &d.pColdIn,
                                   &d.mCold,    &d.dpMinCold, &d.dpMaxCold,      &d.fouling,  &d.oversizeMin,
                                   &d.nSeries,  &d.nParallel, &d.volumeFlowHotIn};
    for (long double* field : fields) {
        const double v = in.real();
        if (!std::isfinite(v))
            return 0;
        *field = v;
    }
    std::vector<std::string> names;
    for (std::uint8_t n = in.byte() % 5; n > 0; --n) {
        const std::uint8_t how = in.byte();
        names.push_back((how & 0x80) != 0 ? in.text(20)
                                          : pick(w.sizes, static_cast<std::uint8_t>(how + in.byte())));
    }

    // Every named size is either admitted or refused, once, in list order.
    const SizeAdmission admission = AdmitSizes(w.folder, selectionDutyOf(d), names);
    std::vector<std::string> unique;
    for (const auto& name : names)
        if (std::find(unique.begin(), unique.end(), name) == unique.end())
            unique.push_back(name);
    FUZZ_CHECK(admission.admitted.size() + admission.refused.size() == unique.size());
    for (const auto& name : admission.admitted)
        FUZZ_CHECK(std::count(unique.begin(), unique.end(), name) == 1);
    for (const auto& refused : admission.refused)
        FUZZ_CHECK(!refused.reason.empty() && std::find(admission.admitted.begin(), admission.admitted.end(),
                                                        refused.name) == admission.admitted.end());

    if (CheckDuty(d, admission.admitted.empty(), *w.fluids).mark != CheckMark::None)
        return 0;
    // A duty that passes the check is rated into numbers only, for admitted sizes only.
    const CalculationOutcome outcome = Calculate(w.folder, *w.fluids, d, admission.admitted);
    for (const TResultTypeB& r : outcome.results) {
        FUZZ_CHECK(std::find(admission.admitted.begin(), admission.admitted.end(), r.SizeName) !=
                   admission.admitted.end());
        for (const auto& field : kResultRealFields)
            FUZZ_CHECK(isFinite(r.*field.member));
        FUZZ_CHECK(isFinite(r.SaturationDropHS));
    }
    // A size that cannot do the duty at any area is named once, with the reason, and not listed.
    for (const RefusedSize& refused : outcome.refused)
        FUZZ_CHECK(!refused.reason.empty() &&
                   std::none_of(outcome.results.begin(), outcome.results.end(),
                                [&](const TResultTypeB& r) { return r.SizeName == refused.name; }));
    return 0;
}
