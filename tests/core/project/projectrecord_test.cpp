// The project record and the texts, duty, units and result of the window: what is saved comes back
// to the same fields, and the duty of a saved project is the one the run reads.
#include "core/project/projectrecord.h"
#include "core/project/projectresult.h"

#include <gtest/gtest.h>

namespace velor {
namespace {

using F = DutyField;

// Holds the five pieces of window state that projectRecord reads, so one helper can fill all of
// them for each test.
struct Window
{
    ProjectTexts texts;
    DutyInputs inputs;
    ShownUnits units;
    ShownDuty shown;
    TResultTypeB result;
};

// Every value distinct, so that a crossed pair shows.
Window window(HotSideKind hotSide, FlowLocation hotLocation)
{
    Window w;
    w.texts.Date = 45000.25;
    // Polish letters that Windows-1250 can hold check that texts survive the code page in
    // throughFile.
    w.texts.ProjectName = "Łódź 7";
    w.texts.CalcNo = "12/26";
    w.texts.PreparedBy = "Anna Nowak";
    w.texts.CustomerName = "Kotłownia";
    w.texts.Street = "Długa 1";
    w.texts.ContactEmail = "a@b.pl";
    w.inputs.hotSide = hotSide;
    w.inputs.hotLocation = hotLocation;
    // Values 100, 101, ... differ for every field. Units cycle through 0 to 3, so they differ only
    // between neighbouring fields.
    for (std::size_t i = 0; i < kDutyFieldCount; ++i) {
        w.inputs.values[i] = 100.0L + static_cast<long double>(i);
        w.inputs.units[i] = static_cast<std::int32_t>(i % 4);
    }
    w.units.heatLoad = 2;
    w.units.fouling = 1;
    w.units.hot = {1, 2, 3, 1, 2, 3};
    w.units.cold = {3, 2, 1, 3, 2, 1};
    w.shown.hotFluid = "Saturated steam";
    w.shown.coldFluid = "Water";
    w.shown.heatLoad = 225;
    w.shown.unitsInSeries = 2;
    w.shown.unitsInParallel = 3;
    w.shown.hot = {476, 150, 0.1L, 0.04L, 140, 0.0001L};
    w.shown.cold = {300, 20, 0.9L, 0.0009L, 80, 0.00095L};
    w.result.SizeName = "RUV 50.1200";
    w.result.TypeFile = "RUV.dat";
    w.result.Area = 1.5L;
    w.result.FoulingFactor = 0.02L;
    return w;
}

// Encodes with Windows-1250 and decodes as the current layout. A failed decode fails the test and
// returns an empty record, so later checks still run.
TProjectFileRec throughFile(const TProjectFileRec& rec)
{
    const auto back = decodeProjectRecord(encodeProjectRecord(rec, CodePage::Windows1250),
                                          ProjectLayout::Current, CodePage::Windows1250);
    EXPECT_TRUE(back);
    return back ? *back : TProjectFileRec{};
}

TEST(ProjectRecord, SavedWindowComesBackToTheSameFields)
{
    // Both hot-side kinds are run because a condenser writes its hot duty to the VC fields, keeps
    // the condenser note and has no hot pressure-drop window.
    for (const HotSideKind kind : {HotSideKind::Liquid, HotSideKind::Condensing}) {
        SCOPED_TRACE(kind == HotSideKind::Liquid ? "liquid" : "condensing");
        const Window w = window(kind, FlowLocation::Shell);
        const TProjectFileRec rec = throughFile(
            projectRecord(w.texts, w.inputs, w.units, &w.result, w.shown, "Vapor connection DN32."));

        EXPECT_EQ(textsOf(rec), w.texts);
        // With the hot side in the shell, the cold side is written as the tubes.
        EXPECT_EQ(rec.SideHS, "Shell");
        EXPECT_EQ(rec.SideCS, "Tubes");
        EXPECT_EQ(rec.CondenserNote, kind == HotSideKind::Condensing ? "Vapor connection DN32." : "");
        EXPECT_EQ(restoredResult(rec).SizeName, "RUV 50.1200");

        // The result page's units come back; its pressure drops show in the input window's unit.
        ShownUnits units = w.units;
        // The pressure-drop units are not stored from ShownUnits; they come back from the input
        // window's max pressure-drop fields.
        units.pressDropHot = w.inputs.unit(F::MaxPressDropHSide);
        units.pressDropCold = w.inputs.unit(F::MaxPressDropCSide);
        EXPECT_EQ(shownUnitsOf(rec), units);

        // The duty goes back to the fields of the page the hot side uses: the rated values with the
        // result page's units, the pressure-drop windows, oversizing and fouling as entered.
        const bool condensing = kind == HotSideKind::Condensing;
        const F hot[] = {condensing ? F::InletPressHSideVC : F::InletPressHSide,
                         condensing ? F::InletTempHSideVC : F::InletTempHSide,
                         condensing ? F::MassFlowHSideVC : F::MassFlowHSide,
                         condensing ? F::InletVolFlowHSideVC : F::InletVolFlowHSide,
                         condensing ? F::OutletTempHSideVC : F::OutletTempHSide,
                         condensing ? F::OutletVolFlowHSideVC : F::OutletVolFlowHSide};
        const F cold[] = {F::InletPressCSide,   F::InletTempCSide,  F::MassFlowCSide,
                          F::InletVolFlowCSide, F::OutletTempCSide, F::OutletVolFlowCSide};
        // The expected list is compared by index, so recordedInputs must return exactly this
        // order. A liquid gives 6+2+6+2+5 = 21 entries; a condenser gives 19, without the hot
        // window.
        std::vector<RecordedInput> expected;
        for (std::size_t i = 0; i < 6; ++i)
            expected.push_back({hot[i], w.shown.hot[i], w.units.hot[i]});
        if (!condensing)
            for (const F f : {F::MinPressDropHSide, F::MaxPressDropHSide})
                expected.push_back({f, w.inputs.value(f), w.inputs.unit(f)});
        for (std::size_t i = 0; i < 6; ++i)
            expected.push_back({cold[i], w.shown.cold[i], w.units.cold[i]});
        for (const F f : {F::MinPressDropCSide, F::MaxPressDropCSide})
            expected.push_back({f, w.inputs.value(f), w.inputs.unit(f)});
        expected.push_back({F::Capacity, w.shown.heatLoad, w.units.heatLoad});
        // Unit counts and oversizing are plain numbers, so they carry no unit.
        expected.push_back({F::NoUnitsSeries, w.shown.unitsInSeries, std::nullopt});
        expected.push_back({F::NoUnitsParallel, w.shown.unitsInParallel, std::nullopt});
        expected.push_back({F::Oversurfacing, w.inputs.value(F::Oversurfacing), std::nullopt});
        expected.push_back(
            {F::FoulingFactor, w.inputs.value(F::FoulingFactor), w.inputs.unit(F::FoulingFactor)});

        const std::vector<RecordedInput> inputs = recordedInputs(rec);
        // ASSERT stops the test before the loop could index past the shorter list.
        ASSERT_EQ(inputs.size(), expected.size());
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(inputs[i].field, expected[i].field);
            EXPECT_EQ(inputs[i].value, expected[i].value);
            EXPECT_EQ(inputs[i].unit, expected[i].unit);
        }
    }
}

// Without a result, only the texts, the hot-side kind, the entered counts and oversizing, and the
// units are kept. Rated values, fluids, size, sides and note stay empty or zero.
TEST(ProjectRecord, WithoutResultKeepsTextsUnitsAndCountsOnly)
{
    const Window w = window(HotSideKind::Condensing, FlowLocation::Tubes);
    const TProjectFileRec rec = projectRecord(w.texts, w.inputs, w.units, nullptr, w.shown, "ignored");
    EXPECT_EQ(textsOf(rec), w.texts);
    EXPECT_EQ(rec.KindHS, kSideVaporCondenser);
    // The entered series count is 100 plus its field index, while the rated one is 2, so this
    // check tells the two sources apart.
    EXPECT_EQ(rec.UnitsInSeries, w.inputs.value(F::NoUnitsSeries)); // as entered, not as rated
    EXPECT_EQ(rec.MinOversizing, w.inputs.value(F::Oversurfacing));
    EXPECT_EQ(rec.UnitTempInHS, w.units.hot[1]);
    EXPECT_EQ(rec.HeatLoad, 0);
    EXPECT_EQ(rec.FoulingFactor, 0);
    EXPECT_EQ(rec.FluidHS, "");
    EXPECT_EQ(rec.SizeName, "");
    EXPECT_EQ(rec.SideHS, "");
    EXPECT_EQ(rec.CondenserNote, "");
    // Tubular is still set to 1 even when no result is given.
    EXPECT_EQ(rec.Tubular, 1);
}

TEST(ProjectRecord, DesignationIsKeptWithAResultOnly)
{
    const Window w = window(HotSideKind::Liquid, FlowLocation::Tubes);
    // A ten-character catalogue number is kept whole, so the variant is found again on opening.
    const TProjectFileRec rec =
        throughFile(projectRecord(w.texts, w.inputs, w.units, &w.result, w.shown, "", "09.0001.02"));
    // The designation goes through the file here, so the full ten characters must survive
    // encoding.
    EXPECT_EQ(rec.TechDataName, "09.0001.02");
    EXPECT_EQ(restoredResult(rec).TechDataName, "09.0001.02");
    // The same call without a result drops the designation.
    EXPECT_EQ(projectRecord(w.texts, w.inputs, w.units, nullptr, w.shown, "", "09.0001.02").TechDataName, "");
}

// dutyOf takes the rated values from the result page (225 kW, 476 kPa ...) and takes the
// pressure-drop windows, fouling and oversizing from the input window.
TEST(ProjectRecord, DutyOfASavedProject)
{
    const Window w = window(HotSideKind::Liquid, FlowLocation::Shell);
    TProjectFileRec rec = projectRecord(w.texts, w.inputs, w.units, &w.result, w.shown, "");
    Duty d = dutyOf(rec);
    EXPECT_EQ(d.hotSide, HotSideKind::Liquid);
    EXPECT_EQ(d.hotFluid, "Saturated steam");
    EXPECT_EQ(d.coldFluid, "Water");
    EXPECT_EQ(d.q, 225);
    EXPECT_EQ(d.pHotIn, 476);
    EXPECT_EQ(d.tHotIn, 150);
    EXPECT_EQ(d.mHot, 0.1L);
    EXPECT_EQ(d.volumeFlowHotIn, 0.04L);
    EXPECT_EQ(d.tHotOut, 140);
    EXPECT_EQ(d.tColdIn, 20);
    EXPECT_EQ(d.tColdOut, 80);
    EXPECT_EQ(d.pColdIn, 300);
    EXPECT_EQ(d.mCold, 0.9L);
    EXPECT_EQ(d.dpMinHot, w.inputs.value(F::MinPressDropHSide));
    EXPECT_EQ(d.dpMaxCold, w.inputs.value(F::MaxPressDropCSide));
    EXPECT_EQ(d.fouling, w.inputs.value(F::FoulingFactor));
    EXPECT_EQ(d.oversizeMin, w.inputs.value(F::Oversurfacing));
    // The counts are the rated 2 and 3 that projectRecord stored with a result, not the entered
    // values near 100.
    EXPECT_EQ(d.nSeries, 2);
    EXPECT_EQ(d.nParallel, 3);
    EXPECT_EQ(d.hotLocation, FlowLocation::Shell);

    // A condenser has no pressure-drop window; side texts the file does not know put the hot
    // side in the tubes.
    rec.KindHS = kSideVaporCondenser;
    // An unknown hot side text, together with an empty cold side text, must still yield a valid
    // placement.
    rec.SideHS = "?";
    rec.SideCS = "";
    d = dutyOf(rec);
    EXPECT_EQ(d.hotSide, HotSideKind::Condensing);
    EXPECT_EQ(d.dpMinHot, 0);
    EXPECT_EQ(d.dpMaxHot, 0);
    EXPECT_EQ(d.hotLocation, FlowLocation::Tubes);
}

TEST(ProjectRecord, SelectionDutyPutsTheColdSideOpposite)
{
    // Only the fields that selectionDutyOf copies are set; the rest keep their defaults.
    Duty d;
    d.hotSide = HotSideKind::Condensing;
    d.tHotIn = 150;
    d.tHotOut = 140;
    d.pHotIn = 476;
    d.tColdIn = 20;
    d.tColdOut = 80;
    d.pColdIn = 300;
    for (const FlowLocation hot : {FlowLocation::Tubes, FlowLocation::Shell}) {
        d.hotLocation = hot;
        const SelectionDuty s = selectionDutyOf(d);
        EXPECT_EQ(s.hotSide, HotSideKind::Condensing);
        EXPECT_EQ(s.tHotIn, 150);
        EXPECT_EQ(s.tHotOut, 140);
        EXPECT_EQ(s.pHotIn, 476);
        EXPECT_EQ(s.tColdIn, 20);
        EXPECT_EQ(s.tColdOut, 80);
        EXPECT_EQ(s.pColdIn, 300);
        EXPECT_EQ(s.hotLocation, hot);
        // With only two locations, "not equal" means the cold side is always placed opposite the
        // hot side.
        EXPECT_NE(s.coldLocation, hot);
    }
}

} // namespace
} // namespace velor
