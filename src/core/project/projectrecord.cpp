// The project record and the texts, duty, units and result the program holds apart from it.
#include "core/project/projectrecord.h"

#include "core/project/projectresult.h"

namespace velor {
namespace {

using F = DutyField;

// Pairs a ProjectTexts member with the record member holding it, so storeTexts and textsOf copy
// every text in both directions from the one table below.
struct TextPair
{
    std::string ProjectTexts::*texts;
    std::string TProjectFileRec::*record;
};

// Adding a Project-page text needs just one entry here, and both copy directions pick it up; entry
// order does not affect the copy.
constexpr TextPair kTextPairs[] = {
    {&ProjectTexts::ProjectName, &TProjectFileRec::ProjectName},
    {&ProjectTexts::CalcNo, &TProjectFileRec::CalcNo},
    {&ProjectTexts::PreparedBy, &TProjectFileRec::PreparedBy},
    {&ProjectTexts::CustomerName, &TProjectFileRec::CustomerName},
    {&ProjectTexts::Description, &TProjectFileRec::Description},
    {&ProjectTexts::Street, &TProjectFileRec::Street},
    {&ProjectTexts::Zip, &TProjectFileRec::Zip},
    {&ProjectTexts::City, &TProjectFileRec::City},
    {&ProjectTexts::State, &TProjectFileRec::State},
    {&ProjectTexts::Country, &TProjectFileRec::Country},
    {&ProjectTexts::Phone, &TProjectFileRec::Phone},
    {&ProjectTexts::Fax, &TProjectFileRec::Fax},
    {&ProjectTexts::Email, &TProjectFileRec::Email},
    {&ProjectTexts::HomePage, &TProjectFileRec::HomePage},
    {&ProjectTexts::ContactLastName, &TProjectFileRec::ContactLastName},
    {&ProjectTexts::ContactFirstName, &TProjectFileRec::ContactFirstName},
    {&ProjectTexts::ContactPhone, &TProjectFileRec::ContactPhone},
    {&ProjectTexts::ContactMobile, &TProjectFileRec::ContactMobile},
    {&ProjectTexts::ContactEmail, &TProjectFileRec::ContactEmail},
};

/// A side quantity of the record: its value and unit members.
struct SideMember
{
    long double TProjectFileRec::*value;
    std::int32_t TProjectFileRec::*unit;
};

// Both sides in file order: the six quantities kept with a result, then the pressure-drop window.
constexpr SideMember kHotMembers[] = {
    {&TProjectFileRec::PressureHS, &TProjectFileRec::UnitPressureHS},
    {&TProjectFileRec::TempInHS, &TProjectFileRec::UnitTempInHS},
    {&TProjectFileRec::MassFlowHS, &TProjectFileRec::UnitMassFlowHS},
    {&TProjectFileRec::VolFlowInHS, &TProjectFileRec::UnitVolFlowInHS},
    {&TProjectFileRec::TempOutHS, &TProjectFileRec::UnitTempOutHS},
    {&TProjectFileRec::VolFlowOutHS, &TProjectFileRec::UnitVolFlowOutHS},
    {&TProjectFileRec::PressDropMinHS, &TProjectFileRec::UnitPressDropMinHS},
    {&TProjectFileRec::PressDropMaxHS, &TProjectFileRec::UnitPressDropMaxHS},
};
// Entries line up by position with kHotMembers and with kColdFields: the loops below pair them by
// index, so the three arrays must keep the same order.
constexpr SideMember kColdMembers[] = {
    {&TProjectFileRec::PressureCS, &TProjectFileRec::UnitPressureCS},
    {&TProjectFileRec::TempInCS, &TProjectFileRec::UnitTempInCS},
    {&TProjectFileRec::MassFlowCS, &TProjectFileRec::UnitMassFlowCS},
    {&TProjectFileRec::VolFlowInCS, &TProjectFileRec::UnitVolFlowInCS},
    {&TProjectFileRec::TempOutCS, &TProjectFileRec::UnitTempOutCS},
    {&TProjectFileRec::VolFlowOutCS, &TProjectFileRec::UnitVolFlowOutCS},
    {&TProjectFileRec::PressDropMinCS, &TProjectFileRec::UnitPressDropMinCS},
    {&TProjectFileRec::PressDropMaxCS, &TProjectFileRec::UnitPressDropMaxCS},
};

// The Parameters-page fields of the same quantities; a condenser has no pressure-drop window.
constexpr F kHotLiquidFields[] = {F::InletPressHSide,   F::InletTempHSide,   F::MassFlowHSide,
                                  F::InletVolFlowHSide, F::OutletTempHSide,  F::OutletVolFlowHSide,
                                  F::MinPressDropHSide, F::MaxPressDropHSide};
// Only six entries: recordedInputs walks this span's size, so for a condenser the hot
// pressure-drop members at indexes 6 and 7 never become inputs.
constexpr F kCondenserFields[] = {F::InletPressHSideVC,   F::InletTempHSideVC,  F::MassFlowHSideVC,
                                  F::InletVolFlowHSideVC, F::OutletTempHSideVC, F::OutletVolFlowHSideVC};
constexpr F kColdFields[] = {F::InletPressCSide,   F::InletTempCSide,   F::MassFlowCSide,
                             F::InletVolFlowCSide, F::OutletTempCSide,  F::OutletVolFlowCSide,
                             F::MinPressDropCSide, F::MaxPressDropCSide};

} // namespace

void storeTexts(TProjectFileRec& rec, const ProjectTexts& texts)
{
    // Date is copied outside the table because it is a double, not a string.
    rec.Date = texts.Date;
    for (const TextPair& p : kTextPairs)
        rec.*p.record = texts.*p.texts;
}

ProjectTexts textsOf(const TProjectFileRec& rec)
{
    ProjectTexts texts;
    texts.Date = rec.Date;
    for (const TextPair& p : kTextPairs)
        texts.*p.texts = rec.*p.record;
    return texts;
}

// Starts from the entered duty, then either reduces the record through withoutResult when result
// is null, or overwrites the duty values with those the Calculations page shows for the result.
TProjectFileRec projectRecord(const ProjectTexts& texts, const DutyInputs& inputs, const ShownUnits& units,
                              const TResultTypeB* result, const ShownDuty& shown,
                              const std::string& condenserNote, const std::string& designation)
{
    TProjectFileRec rec;
    storeTexts(rec, texts);

    // The duty as entered: side kinds, numbers of units, oversizing, the pressure-drop windows.
    const bool condensing = inputs.hotSide == HotSideKind::Condensing;
    rec.KindHS = condensing ? kSideVaporCondenser : kSideLiquid;
    // The cold side is always stored as liquid; only the hot side can condense.
    rec.KindCS = kSideLiquid;
    rec.UnitsInSeries = inputs.value(F::NoUnitsSeries);
    rec.UnitsInParallel = inputs.value(F::NoUnitsParallel);
    rec.MinOversizing = inputs.value(F::Oversurfacing);
    rec.FoulingFactor = inputs.value(F::FoulingFactor);
    rec.PressDropMinHS = inputs.value(F::MinPressDropHSide);
    rec.PressDropMaxHS = inputs.value(F::MaxPressDropHSide);
    rec.PressDropMinCS = inputs.value(F::MinPressDropCSide);
    rec.PressDropMaxCS = inputs.value(F::MaxPressDropCSide);

    // Units: the results' where the result shows the quantity, the inputs' for the input fouling
    // factor and the pressure-drop windows.
    rec.UnitHeatLoad = units.heatLoad;
    rec.UnitFoulingInput = inputs.unit(F::FoulingFactor);
    rec.UnitFoulingResult = units.fouling;
    // The leading side quantities take the units the results display; the pressure-drop window
    // units come after the loop.
    for (std::size_t i = 0; i < kShownSideQuantities; ++i) {
        rec.*kHotMembers[i].unit = units.hot[i];
        rec.*kColdMembers[i].unit = units.cold[i];
    }
    // Written after the loop, these input units win even if the loop reached the same members.
    rec.UnitPressDropMinHS = inputs.unit(F::MinPressDropHSide);
    rec.UnitPressDropMaxHS = inputs.unit(F::MaxPressDropHSide);
    rec.UnitPressDropMinCS = inputs.unit(F::MinPressDropCSide);
    rec.UnitPressDropMaxCS = inputs.unit(F::MaxPressDropCSide);

    // withoutResult zeroes every value it does not keep, so the fouling factor and pressure-drop
    // windows just stored become 0 too; among the numbers only series, parallel and oversizing
    // survive.
    if (!result)
        return withoutResult(rec);

    // The result with the duty it was rated for, as the Calculations page shows it.
    storeResult(rec, *result);
    rec.FluidHS = shown.hotFluid;
    rec.FluidCS = shown.coldFluid;
    rec.HeatLoad = shown.heatLoad;
    // The counts from the inputs are replaced by those the result was rated with, so a reopened
    // project matches the saved result.
    rec.UnitsInSeries = shown.unitsInSeries;
    rec.UnitsInParallel = shown.unitsInParallel;
    for (std::size_t i = 0; i < kShownSideQuantities; ++i) {
        rec.*kHotMembers[i].value = shown.hot[i];
        rec.*kColdMembers[i].value = shown.cold[i];
    }
    const bool hotInTubes = inputs.hotLocation == FlowLocation::Tubes;
    // The cold side is always placed opposite the hot side; hotSideInTubes reads this pair back.
    rec.SideHS = hotInTubes ? kSideTubes : kSideShell;
    rec.SideCS = hotInTubes ? kSideShell : kSideTubes;
    rec.TechDataName = designation;
    // For a liquid hot side the note stays empty even when a non-empty note is passed.
    if (condensing)
        rec.CondenserNote = condenserNote;
    return rec;
}

// Returns the Parameters-page inputs in a fixed order: hot side, cold side, then capacity, the two
// unit counts, oversizing and the input fouling factor; the plain-number fields carry no unit.
std::vector<RecordedInput> recordedInputs(const TProjectFileRec& rec)
{
    std::vector<RecordedInput> inputs;
    const bool condensing = rec.KindHS == kSideVaporCondenser;
    // Picks the field list by the stored hot-side kind; its length caps how many hot members are
    // read.
    const std::span<const F> hot = condensing ? std::span<const F>(kCondenserFields) : kHotLiquidFields;
    for (std::size_t i = 0; i < hot.size(); ++i)
        inputs.push_back({hot[i], rec.*kHotMembers[i].value, rec.*kHotMembers[i].unit});
    for (std::size_t i = 0; i < std::size(kColdFields); ++i)
        inputs.push_back({kColdFields[i], rec.*kColdMembers[i].value, rec.*kColdMembers[i].unit});
    inputs.push_back({F::Capacity, rec.HeatLoad, rec.UnitHeatLoad});
    inputs.push_back({F::NoUnitsSeries, rec.UnitsInSeries, std::nullopt});
    inputs.push_back({F::NoUnitsParallel, rec.UnitsInParallel, std::nullopt});
    inputs.push_back({F::Oversurfacing, rec.MinOversizing, std::nullopt});
    // Uses the input fouling unit, not UnitFoulingResult, because this value is the one entered.
    inputs.push_back({F::FoulingFactor, rec.FoulingFactor, rec.UnitFoulingInput});
    return inputs;
}

ShownUnits shownUnitsOf(const TProjectFileRec& rec)
{
    ShownUnits units;
    units.heatLoad = rec.UnitHeatLoad;
    units.fouling = rec.UnitFoulingResult;
    for (std::size_t i = 0; i < kShownSideQuantities; ++i) {
        units.hot[i] = rec.*kHotMembers[i].unit;
        units.cold[i] = rec.*kColdMembers[i].unit;
    }
    // The calculated pressure drops are shown in the units of the maximum-drop windows, which each
    // side's unit field shares.
    units.pressDropHot = rec.UnitPressDropMaxHS;
    units.pressDropCold = rec.UnitPressDropMaxCS;
    return units;
}

Duty dutyOf(const TProjectFileRec& rec)
{
    Duty d;
    d.hotSide = rec.KindHS == kSideVaporCondenser ? HotSideKind::Condensing : HotSideKind::Liquid;
    d.hotFluid = rec.FluidHS;
    d.coldFluid = rec.FluidCS;
    d.q = rec.HeatLoad;
    d.tHotIn = rec.TempInHS;
    d.tHotOut = rec.TempOutHS;
    d.pHotIn = rec.PressureHS;
    d.mHot = rec.MassFlowHS;
    // A condenser has no pressure-drop window, so dpMinHot and dpMaxHot keep Duty's defaults.
    if (d.hotSide == HotSideKind::Liquid) {
        d.dpMinHot = rec.PressDropMinHS;
        d.dpMaxHot = rec.PressDropMaxHS;
    }
    d.volumeFlowHotIn = rec.VolFlowInHS;
    d.tColdIn = rec.TempInCS;
    d.tColdOut = rec.TempOutCS;
    d.pColdIn = rec.PressureCS;
    d.mCold = rec.MassFlowCS;
    d.dpMinCold = rec.PressDropMinCS;
    d.dpMaxCold = rec.PressDropMaxCS;
    d.fouling = rec.FoulingFactor;
    d.oversizeMin = rec.MinOversizing;
    d.nSeries = rec.UnitsInSeries;
    d.nParallel = rec.UnitsInParallel;
    // When hotSideInTubes returns nullopt, the hot side is placed in the tubes.
    d.hotLocation =
        hotSideInTubes(rec.SideHS, rec.SideCS).value_or(true) ? FlowLocation::Tubes : FlowLocation::Shell;
    return d;
}

} // namespace velor
