// The calculation sheet records of a liquid and a condensing result on the shipped data, their
// bands, captions, the customer block and title, and recording the customer of a sheet.
#include "core/base/numtext.h"
#include "core/project/projectnames.h"
#include "core/reports/calcsheet.h"
#include "core/settings/settings_display.h"
#include "core/units/units.h"
#include "support/tempfolder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace velor {
namespace {

namespace fs = std::filesystem;

// The texts of all bands, in band order; a notes band's wrapped lines as one text.
std::vector<std::string> texts(const std::vector<Band>& bands)
{
    std::vector<std::string> out;
    for (const Band& b : bands) {
        std::string notes;
        for (const BandText& t : b.texts) {
            if (b.kind == BandKind::Notes)
                notes += (notes.empty() ? "" : " ") + t.text;
            else
                out.push_back(t.text);
        }
        if (!notes.empty())
            out.push_back(notes);
    }
    return out;
}

bool has(const std::vector<std::string>& list, const std::string& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

class CalcSheetData_ : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const fs::path shipped = VELOR_RUNTIME_DIR;
        if (!fs::exists(shipped / "HeatExch" / "M.dat") || !fs::exists(shipped / "Fluids" / "Liquids.dat"))
            GTEST_SKIP() << "the shipped catalogue and fluids are not built";
        for (const char* sub : {"Fluids", "HeatExch"})
            fs::copy(shipped / sub, root / sub, fs::copy_options::recursive);
        folder = ProgramFolder(root);
        files.emplace(folder.fluids());
    }

    // Rates one size for the duty and returns its sheet record.
    std::optional<TProjectFileRec> rated(const Duty& duty, const std::string& size)
    {
        EXPECT_TRUE(PrepareWorkingCopies(*files, duty).empty());
        const CalculationOutcome outcome = Calculate(folder, *files, duty, {size});
        if (outcome.results.empty())
            return std::nullopt;
        return sheetRecordForDuty(duty, outcome.results.front(), *files, "Vapor connection DN 100.");
    }

    static Duty liquidDuty()
    {
        Duty d;
        d.hotFluid = "Water";
        d.coldFluid = "Water";
        d.q = 200;
        d.tHotIn = 120;
        d.tHotOut = 75;
        d.tColdIn = 70;
        d.tColdOut = 90;
        d.pHotIn = 300;
        d.pColdIn = 300;
        d.mHot = 1.0628;
        d.mCold = 2.3936;
        d.dpMaxHot = 100;
        d.dpMaxCold = 100;
        d.nSeries = 2;
        d.nParallel = 3;
        d.hotLocation = FlowLocation::Shell;
        return d;
    }

    // Saturated steam condensing at tSat deg.C and pSat kPa against water 70 -> 90 deg.C at 300 kPa.
    static Duty steamDuty(long double q, long double tSat, long double pSat, long double volumeFlowIn,
                          FlowLocation hotLocation)
    {
        Duty d;
        d.hotSide = HotSideKind::Condensing;
        d.hotFluid = "Saturated steam";
        d.coldFluid = "Water";
        d.q = q;
        d.tHotIn = tSat;
        d.tHotOut = tSat;
        d.pHotIn = pSat;
        d.mHot = q / 2150.0; // about the latent heat, kJ/kg
        d.volumeFlowHotIn = volumeFlowIn;
        d.tColdIn = 70;
        d.tColdOut = 90;
        d.pColdIn = 300;
        d.mCold = q / (4.19 * 20);
        d.dpMaxCold = 100;
        d.hotLocation = hotLocation;
        return d;
    }

    test::TempFolder temp{"velor-calcsheet"};
    fs::path root = temp.path();
    ProgramFolder folder;
    std::optional<FluidFiles> files;
    MemorySettingsStore store;
};

TEST_F(CalcSheetData_, LiquidResultOnAShellAndTubeSize)
{
    // Cold water 40 -> 60 deg.C: across the default 70 -> 90 deg.C one shell pass cannot reach
    // the outlets.
    Duty duty = liquidDuty();
    duty.tColdIn = 40;
    duty.tColdOut = 60;
    const auto rec = rated(duty, "M 20.2000-4");
    ASSERT_TRUE(rec);
    Settings settings(store, folder);
    const CalcSheetData sheet =
        BuildSheetData(*rec, settings, *files, {"11.12.2026", "Phone", "Fax", "", '.'});
    using R = SheetRow;

    // The Rating page's values in its default units (kW, deg.C, kg/s, m3/h ...) and decimals.
    EXPECT_EQ(sheet[R::HeatLoad].hot, (SheetValue{"200.00", "kW"}));
    EXPECT_EQ(sheet[R::InletTemperature].hot.value, "120.00");
    EXPECT_EQ(sheet[R::OutletTemperature].cold.value, "60.00");
    EXPECT_EQ(sheet[R::MassFlow].hot.value, formatFixed(1.0628L, decimals(settings, "FlowCalc")));
    EXPECT_EQ(sheet[R::ExchangerType].hot.value, "M 20.2000-4");
    EXPECT_EQ(sheet[R::TotalUnits].hot.value, "6");
    EXPECT_EQ(sheet[R::UnitsSeriesParallel].hot.value, "2/3");
    EXPECT_EQ(sheet[R::Area].hot.value, formatReadable(rec->Result.Area, decimals(settings, "HTACalc")));
    EXPECT_EQ(sheet[R::CalcPressureDrop].hot.value,
              formatReadable(rec->Result.PressDropHS, decimals(settings, "DropPressCalc")));
    // The fouling the duty asks for and the one the size can absorb.
    EXPECT_EQ(sheet[R::FoulingRequired].hot.value, formatReadable(rec->FoulingFactor, 0));
    EXPECT_EQ(sheet[R::FoulingAbsorbed].hot.value, formatReadable(rec->ResultFoulingFactor, 0));
    EXPECT_EQ(sheet.hotLocation, "Shell");
    EXPECT_EQ(sheet.coldLocation, "Tubes");
    EXPECT_TRUE(sheet.tubular);
    EXPECT_TRUE(sheet.connectionNote.empty());
    EXPECT_NE(sheet[R::Ntu].hot.value, "-");
    EXPECT_FALSE(sheet[R::MinPressureDrop].hot.unit.empty());
    // Water at its mean 97.5 deg.C: about 960 kg/m3.
    const auto density = parseNumber(sheet[R::Density].hot.value);
    ASSERT_TRUE(density);
    EXPECT_NEAR(static_cast<double>(*density), 960.0, 3.0);
    // A volume flow is the mass flow over the density at that end.
    EXPECT_GT(rec->VolFlowInHS, 0);

    const CalcSheetCaptions captions = calcSheetCaptions(TListNames{}, "Poland");
    const auto standard = texts(calcSheetBands(sheet, captions, false));
    const auto extended = texts(calcSheetBands(sheet, captions, true));
    // Total units = series x parallel; series/parallel as typed.
    EXPECT_TRUE(has(standard, "6"));
    EXPECT_TRUE(has(standard, "2/3"));
    // Shell-and-tube headers carry the side's place; the physical-properties headers do not.
    EXPECT_TRUE(has(standard, "Hot Side - Shell"));
    EXPECT_TRUE(has(standard, "Cold Side - Tubes"));
    EXPECT_TRUE(has(standard, "Hot Side"));
    // Rows of the extended sheet only.
    for (const char* row :
         {"Min. Pressure Drop", "Prandtl No.", "Reynolds No.", "Inlet Velocity", "Nusselt No."}) {
        EXPECT_FALSE(has(standard, row)) << row;
        EXPECT_TRUE(has(extended, row)) << row;
    }
    EXPECT_TRUE(has(standard, "NTU"));
    EXPECT_TRUE(has(standard, "[-]"));
}

TEST_F(CalcSheetData_, PlateSizePrintsPlainSideHeaders)
{
    const auto rec = rated(liquidDuty(), "PG40-40");
    ASSERT_TRUE(rec);
    Settings settings(store, folder);
    const CalcSheetData sheet = BuildSheetData(*rec, settings, *files, {});
    EXPECT_FALSE(sheet.tubular);
    const auto all = texts(calcSheetBands(sheet, calcSheetCaptions(TListNames{}, "Poland"), true));
    EXPECT_FALSE(has(all, "Hot Side - Shell"));
    EXPECT_EQ(std::count(all.begin(), all.end(), "Hot Side"), 3);
}

TEST_F(CalcSheetData_, CondensingResultLeavesOutTheHotWindowAndNtu)
{
    const Duty d = steamDuty(300, 140, 361.5, 0.07, FlowLocation::Shell);
    std::optional<TProjectFileRec> rec;
    for (const char* size : {"GT 15.1000", "GT 15.1500"})
        if ((rec = rated(d, size)))
            break;
    if (!rec)
        GTEST_SKIP() << "no condensing size qualifies for the duty";
    Settings settings(store, folder);
    const CalcSheetData sheet = BuildSheetData(*rec, settings, *files, {});
    using R = SheetRow;
    for (const SheetValue& v : {sheet[R::MinPressureDrop].hot, sheet[R::MaxPressureDrop].hot,
                                sheet[R::Ntu].hot, sheet[R::Ntu].cold})
        EXPECT_EQ(v, (SheetValue{"-", ""}));
    // The vapor side's pressure drop is printed although no window holds it; a small one raises
    // no warning.
    EXPECT_EQ(sheet[R::CalcPressureDrop].hot,
              (SheetValue{formatReadable(rec->Result.PressDropHS, decimals(settings, "DropPressCalc")),
                          std::string(printUnitName(Quantity::PressureDrop, 0))}));
    EXPECT_TRUE(sheet.saturationFall.empty());
    EXPECT_EQ(sheet.connectionNote, "Vapor connection DN 100.")
        << "without a variant, the Rating page's note";
    EXPECT_EQ(sheet[R::Fluid].hot.value, "Saturated steam");
    // The vapor's reference temperature is its inlet temperature.
    EXPECT_EQ(sheet[R::RefTemperature].hot.value, "140.00");

    const auto bands = calcSheetBands(sheet, calcSheetCaptions(TListNames{}, "Poland"), false);
    EXPECT_TRUE(
        std::any_of(bands.begin(), bands.end(), [](const Band& b) { return b.kind == BandKind::Notes; }));
    // NTU prints "-" with empty unit cells.
    for (const Band& b : bands)
        for (const BandText& t : b.texts)
            EXPECT_NE(t.text, "[-]") << "NTU unit beside a dash";
}

// Steam at 300 kPa in a small coil: the vapor side loses over 50 kPa, which lowers the saturation
// temperature by more than a tenth of the LMTD; the sheet prints the fall with the warning.
TEST_F(CalcSheetData_, CondenserWithALargeVaporDropCarriesTheWarning)
{
    const Duty d = steamDuty(200, 133.5, 300, 0.05, FlowLocation::Tubes);
    const std::optional<TProjectFileRec> rec = rated(d, "RUV W 26.640");
    ASSERT_TRUE(rec);
    ASSERT_GT(rec->Result.PressDropHS, 50);
    Settings settings(store, folder);
    const CalcSheetData sheet = BuildSheetData(*rec, settings, *files, {});
    const long double fall = SaturationFall(*files, d.hotFluid, d.pHotIn, rec->Result.PressDropHS);
    ASSERT_GT(fall, 0.1L * rec->Result.LMTD);
    EXPECT_EQ(sheet.saturationFall, formatReadable(fall, decimals(settings, "TempCalc")) + " " +
                                        std::string(printUnitName(Quantity::TemperatureDifference, 0)));

    const CalcSheetCaptions captions = calcSheetCaptions(TListNames{}, "Poland");
    const auto all = texts(calcSheetBands(sheet, captions, false));
    EXPECT_TRUE(has(all, captions.text[RptVaporPressureDrop] + " " + sheet.saturationFall));
}

// The table ends an evaluation runs into, on the shipped water (isobars 100 ... 4000 kPa, rows
// 0 ... 250 deg.C) and saturated steam (5 ... 300 deg.C).
TEST_F(CalcSheetData_, TableEndsOfTheShippedWaterAndSteam)
{
    using K = TableLimit::Kind;
    struct Case
    {
        const char* name;
        long double t, p;
        std::vector<TableLimit> limits;
    };
    const Case cases[] = {
        {"inside, between isobars", 50, 550, {}},
        {"below the lowest row", -5, 100, {{K::TemperatureLow, 0}}},
        {"above the highest row", 260, 1000, {{K::TemperatureHigh, 250}}},
        {"above the highest isobar", 50, 5000, {{K::PressureHigh, 4000}}},
        {"below the lowest isobar and row", -1, 50, {{K::PressureLow, 100}, {K::TemperatureLow, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LiquidTableLimits(*files, "Water", kPropLiquidsDat, kLiquidsDat, c.t, c.p), c.limits)
            << c.name;
    EXPECT_TRUE(LiquidTableLimits(*files, "no such liquid", kPropLiquidsDat, kLiquidsDat, 500, 1).empty());
    EXPECT_EQ(VaporTableLimits(*files, "Saturated steam", kPropVaporsDat, kVaporsDat, 320),
              (std::vector<TableLimit>{{K::TemperatureHigh, 300}}));
    EXPECT_TRUE(VaporTableLimits(*files, "Saturated steam", kPropVaporsDat, kVaporsDat, 140).empty());
}

// Hot water at 5000 kPa, above the highest isobar: the sheet says at which isobar the hot side's
// properties were taken; the cold side, inside its table, gets no line.
TEST_F(CalcSheetData_, SheetSaysWherePropertiesWereTakenAtTheTableEnd)
{
    Duty d = liquidDuty();
    d.pHotIn = 5000;
    d.tColdIn = 40; // one shell pass reaches the outlets
    d.tColdOut = 60;
    const std::optional<TProjectFileRec> rec = rated(d, "M 20.2000-4");
    ASSERT_TRUE(rec);
    Settings settings(store, folder);
    const CalcSheetData sheet = BuildSheetData(*rec, settings, *files, {});
    ASSERT_EQ(sheet.tableLimits.size(), std::size_t(1));
    const SheetTableLimit& limit = sheet.tableLimits.front();
    EXPECT_TRUE(limit.hotSide);
    EXPECT_EQ(limit.kind, TableLimit::Kind::PressureHigh);
    EXPECT_EQ(limit.value, formatFixed(4000, decimals(settings, "PressCalc")) + " " +
                               std::string(printUnitName(Quantity::Pressure, 0)));
    const CalcSheetCaptions captions = calcSheetCaptions(TListNames{}, "Poland");
    const std::string line = tableLimitLine(limit, captions.text);
    EXPECT_EQ(line, "Hot Side: properties at " + limit.value + ", the table's highest isobar");
    EXPECT_TRUE(has(texts(calcSheetBands(sheet, captions, false)), line));
}

TEST(CalcSheetCaptions, FromTheLanguageFileWithTheContactLocation)
{
    std::vector<TListNames::Entry> entries;
    for (std::size_t i = 0; i < kCalcRptCount; ++i)
        entries.push_back({"k" + std::to_string(i), "t" + std::to_string(i)});
    const TListNames file(entries);
    EXPECT_EQ(calcSheetCaptions(file, "Poland").contact[0], "t51");
    EXPECT_EQ(calcSheetCaptions(file, "Czech Republic").contact[1], "t54");
    EXPECT_EQ(calcSheetCaptions(file, "Elsewhere").contact[0], "t51");
    const CalcSheetCaptions english = calcSheetCaptions(TListNames{}, "Czech Republic");
    EXPECT_EQ(english.text[RptCustomer], "CUSTOMER :");
    EXPECT_EQ(english.text[RptUnitsSeriesParallel], "No. of Units in Series/Parallel");
    EXPECT_EQ(english.contact[0], "KORVANEX Poland");
    // The version line names the program as its window title does.
    EXPECT_EQ(english.text[RptVersionLine], "Calculated with " + std::string(kProgramTitle));

    // The side words of the file replace "Tubes" and "Shell" in the headers.
    CalcSheetData sheet;
    sheet.tubular = true;
    sheet.hotLocation = "Tubes";
    sheet.coldLocation = "Shell";
    const auto all = texts(calcSheetBands(sheet, calcSheetCaptions(file, "Poland"), false));
    EXPECT_TRUE(has(all, "t10 - t12"));
    EXPECT_TRUE(has(all, "t11 - t13"));
}

TEST(CalcSheetLayout, ReportTitle)
{
    struct Case
    {
        const char* name;
        const char* number;
        const char* title;
    };
    for (const Case& c :
         {Case{"P1", "", "P1"}, Case{"P1", "7", "P1_7"}, Case{"", "7", "7"}, Case{"", "", ""}}) {
        TInfoProject info;
        info[TInfoProject::ProjectName] = c.name;
        info[TInfoProject::CalcNo] = c.number;
        EXPECT_EQ(reportTitle(info), c.title) << c.name << "/" << c.number;
    }
}

TEST(CalcSheetLayout, CustomerBlock)
{
    using I = TInfoProject;
    struct Case
    {
        const char *name, *street, *city, *zip, *country, *phone, *fax;
        std::vector<CustomerLine> lines;
    };
    const Case cases[] = {
        {"ACME",
         "Main St 1",
         "",
         "00-950",
         "Poland",
         "",
         "",
         {{0, "ACME"}, {1, "Main St 1, 00-950, Poland"}}},
        {"ACME",
         "Main St 1",
         "Warsaw",
         "00-950",
         "",
         "1",
         "2",
         {{0, "ACME"}, {1, "Main St 1, Warsaw 00-950"}, {2, "Phone: 1, Fax: 2"}}},
        {"ACME", "", "", "", "", "", "2", {{0, "ACME"}, {1, "Fax: 2"}}},
        {"", "", "Warsaw", "", "", "1", "", {{0, "Warsaw"}, {1, "Phone: 1"}}},
        {"ACME", "", "", "", "Poland", "1", "", {{0, "ACME"}, {1, "Poland"}, {1, "Phone: 1"}}},
    };
    for (const Case& c : cases) {
        TInfoProject info;
        info[I::CustomerName] = c.name;
        info[I::Street] = c.street;
        info[I::City] = c.city;
        info[I::Zip] = c.zip;
        info[I::Country] = c.country;
        info[I::State] = "never printed";
        info[I::Phone] = c.phone;
        info[I::Fax] = c.fax;
        info[I::PhoneCaption] = "Phone";
        info[I::FaxCaption] = "Fax";
        const auto lines = customerBlock(info);
        ASSERT_EQ(lines.size(), c.lines.size()) << c.name << c.street;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].offset, c.lines[i].offset) << lines[i].text;
            EXPECT_EQ(lines[i].text, c.lines[i].text);
        }
    }
}

TEST(CalcSheetCustomer, RecordedAfterSaveOrExport)
{
    const test::TempFolder temp{"velor-sheet-customer"};
    const ProgramFolder folder(temp.path());
    TInfoProject info;
    EXPECT_FALSE(customerToRecord(info)) << "an empty customer name records nothing";

    info[TInfoProject::CustomerName] = "ACME";
    info[TInfoProject::City] = "Warsaw";
    info[TInfoProject::State] = "Mazovia";
    auto rec = customerToRecord(info);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->State, "Mazovia");
    ASSERT_TRUE(RecordCustomer(folder, *rec, CodePage::Windows1250));
    info[TInfoProject::City] = "Cracow";
    ASSERT_TRUE(RecordCustomer(folder, *customerToRecord(info), CodePage::Windows1250));
    EXPECT_EQ(ListCustomers(folder, CodePage::Windows1250).size(), 1u) << "the same name replaces its record";
    EXPECT_EQ(ReadCustomer(folder, "ACME", CodePage::Windows1250).City, "Cracow");
    info[TInfoProject::CustomerName] = "Other";
    ASSERT_TRUE(RecordCustomer(folder, *customerToRecord(info), CodePage::Windows1250));
    EXPECT_EQ(ListCustomers(folder, CodePage::Windows1250).size(), 2u) << "a new name appends";
}

} // namespace
} // namespace velor
