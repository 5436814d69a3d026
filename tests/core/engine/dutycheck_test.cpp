// The fluid checks before a run on the shipped fluid database: a liquid that boils at its side's
// pressure, temperatures beyond a liquid's table, and a heat load the flows do not carry.
#include "core/engine/dutycheck.h"
#include "core/fluids/properties.h"
#include "core/settings/language.h"
#include "core/workflow/calcdisplay.h"
#include "support/tempfolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace velor {
namespace {

namespace fs = std::filesystem;

class DutyCheckData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fluids are copied into a temporary folder, so the working copies are prepared there
        // and not in the runtime folder. The test is skipped when the shipped Liquids.dat is
        // absent.
        const fs::path shipped = VELOR_RUNTIME_DIR;
        if (!fs::exists(shipped / "Fluids" / "Liquids.dat"))
            GTEST_SKIP() << "the shipped fluids are not built";
        fs::copy(shipped / "Fluids", temp.path() / "Fluids", fs::copy_options::recursive);
        // FluidFiles is built only after the copy, on the copied folder, which is why it is held
        // in an optional.
        files.emplace(temp.path() / "Fluids");
    }

    // Water 120 -> 75 against water 70 -> 90 at 300 kPa, 200 kW, flows from the heat balance.
    Duty duty(const std::string& hot = "Water", const std::string& cold = "Water")
    {
        Duty d;
        d.hotFluid = hot;
        d.coldFluid = cold;
        d.q = 200;
        d.tHotIn = 120;
        d.tHotOut = 75;
        d.tColdIn = 70;
        d.tColdOut = 90;
        d.pHotIn = 300;
        d.pColdIn = 300;
        // The flows follow from m = q / (cp dT): 200 / (1.0549 x 45) and 200 / (2.3837 x 20) both
        // give a cp of about 4.2 kJ/kgK.
        d.mHot = 1.0549L;
        d.mCold = 2.3837L;
        return d;
    }

    DutyCheck check(const Duty& d)
    {
        // Working copies must be prepared with no error before CheckDuty. A check that fails to
        // prepare them marks the test as failed but still runs.
        EXPECT_TRUE(PrepareWorkingCopies(*files, d).empty());
        return CheckDuty(d, false, *files);
    }

    test::TempFolder temp{"velor-dutycheck"};
    std::optional<FluidFiles> files;
};

TEST_F(DutyCheckData, WaterThatBoilsAtItsPressureFailsTheCheck)
{
    struct Case
    {
        const char* what;
        long double tHotIn, pHot, tColdOut, pCold;
        CheckMark mark;
        long double tBoiling; // deg.C, saturation at the marked side's pressure
    };
    // Water saturates at about 99.6 deg.C at 100 kPa and 133.5 deg.C at 300 kPa. Reaching the
    // saturation temperature exactly is already marked.
    const Case cases[] = {
        {"130 deg.C at 100 kPa", 130, 100, 90, 300, CheckMark::HotBoiling, 99.6L},
        {"120 deg.C at 300 kPa", 120, 300, 90, 300, CheckMark::None, 0},
        {"at the boiling point itself", 133.5L, 300, 90, 300, CheckMark::HotBoiling, 133.5L},
        {"cold water boiling on its way out", 150, 1000, 105, 100, CheckMark::ColdBoiling, 99.6L},
        {"both: the hot side is marked first", 130, 100, 105, 100, CheckMark::HotBoiling, 99.6L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Duty d = duty();
        d.tHotIn = c.tHotIn;
        d.pHotIn = c.pHot;
        d.tColdOut = c.tColdOut;
        d.pColdIn = c.pCold;
        const DutyCheck result = check(d);
        EXPECT_EQ(result.mark, c.mark);
        ASSERT_EQ(result.boiling.has_value(), c.mark != CheckMark::None);
        if (result.boiling) {
            // The saturation temperature only has to match within 0.06 K.
            EXPECT_NEAR(result.boiling->tBoiling, c.tBoiling, 0.06L);
            // The pressure reported is that of the marked side's inlet.
            EXPECT_EQ(result.boiling->pressure, c.mark == CheckMark::HotBoiling ? c.pHot : c.pCold);
            EXPECT_EQ(result.boiling->liquid, "Water");
        }
    }
    // A wrong temperature order is said first; glycol and oil are no vapor's condensate.
    Duty crossed = duty();
    crossed.tHotIn = 130;
    crossed.pHotIn = 100;
    crossed.tColdOut = 140;
    // The cold outlet at 140 deg.C lies above the hot inlet at 130 deg.C. The hot side at 100 kPa
    // would also boil, yet ColdOutlet is the mark.
    EXPECT_EQ(check(crossed).mark, CheckMark::ColdOutlet);
    Duty oil = duty("Thermal oil VG32");
    oil.tHotIn = 180;
    oil.pHotIn = 100;
    EXPECT_EQ(check(oil).mark, CheckMark::None);
}

TEST_F(DutyCheckData, TemperaturesBeyondALiquidsTableAreTold)
{
    // 30 % ethylene glycol is tabulated from -10 deg.C; it freezes at -14.6 deg.C.
    Duty d = duty("Water", "Ethylene glycol 30%");
    d.tHotIn = 20;
    d.tHotOut = 5;
    d.tColdIn = -20;
    d.tColdOut = 0;
    // The cold inlet at -20 deg.C lies below the table's first row at -10 deg.C. Only that one
    // temperature is listed, and it gives no mark.
    const DutyCheck below = check(d);
    EXPECT_EQ(below.mark, CheckMark::None);
    ASSERT_EQ(below.outside.size(), 1u);
    EXPECT_EQ(below.outside[0].side, DutySide::Cold);
    EXPECT_TRUE(below.outside[0].inlet);
    EXPECT_EQ(below.outside[0].liquid, "Ethylene glycol 30%");
    EXPECT_EQ(below.outside[0].temperature, -20);
    EXPECT_EQ(below.outside[0].tFirst, -10);
    EXPECT_GT(below.outside[0].tLast, 90);

    // At -5 deg.C both cold temperatures, -5 and 0, lie inside the table.
    d.tColdIn = -5;
    EXPECT_TRUE(check(d).outside.empty());
    // Water above its table's last row (250 deg.C) at 8000 kPa, where it boils at 295 deg.C.
    Duty hot = duty();
    hot.tHotIn = 260;
    hot.pHotIn = 8000;
    // At 260 deg.C the water is above its table but below saturation at 8000 kPa, so only the
    // table is told.
    const DutyCheck above = check(hot);
    EXPECT_EQ(above.mark, CheckMark::None);
    ASSERT_EQ(above.outside.size(), 1u);
    EXPECT_EQ(above.outside[0].side, DutySide::Hot);
    EXPECT_EQ(above.outside[0].tLast, 250);
}

TEST_F(DutyCheckData, HeatLoadMustAgreeWithEachSidesFlow)
{
    struct Case
    {
        const char* what;
        long double q, mHot, mCold;
        std::optional<DutySide> side;
    };
    // 201.5 kW is 0.75 % above 200 kW and passes. At 400 kW the hot side is named, with 200 kW
    // carried. A cold flow 2 % short carries 196 kW.
    const Case cases[] = {
        {"balanced", 200, 1.0549L, 2.3837L, std::nullopt},
        {"within 1 %", 201.5L, 1.0549L, 2.3837L, std::nullopt},
        {"twice what both flows carry", 400, 1.0549L, 2.3837L, DutySide::Hot},
        {"cold flow 2 % short", 200, 1.0549L, 2.3837L * 0.98L, DutySide::Cold},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Duty d = duty();
        d.q = c.q;
        d.mHot = c.mHot;
        d.mCold = c.mCold;
        // The balance check needs the working copies prepared, as in check().
        EXPECT_TRUE(PrepareWorkingCopies(*files, d).empty());
        const auto mismatch = CheckHeatBalance(*files, d);
        ASSERT_EQ(mismatch.has_value(), c.side.has_value());
        if (mismatch) {
            EXPECT_EQ(mismatch->side, *c.side);
            EXPECT_EQ(mismatch->heatLoad, c.q);
            EXPECT_NEAR(mismatch->sideHeat, c.side == DutySide::Hot ? 200 : 196, 0.2);
        }
    }
}

TEST(DutyCheckMessages, BoilingIsSaidInEveryShippedLanguage)
{
    const ProgramFolder shipped{fs::path(VELOR_RUNTIME_DIR)};
    struct Case
    {
        const char* language;
        const char* boils; // a word of the message
    };
    const Case cases[] = {{"English", "boils"}, {"Polish", "wrze"}, {"Russian", "кипит"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const TListNames messages = loadLanguageFile(shipped, c.language, "MsgData.dat");
        // With no messages loaded the test is skipped and not failed.
        if (messages.empty())
            GTEST_SKIP() << "the shipped language files are not built";
        const std::string text = liquidBoilsText(messages, true, "100 kPa", "99.6 deg.C");
        EXPECT_NE(text.find(c.boils), std::string::npos) << text;
        EXPECT_NE(text.find("100 kPa"), std::string::npos) << text;
        EXPECT_NE(text.find("99.6 deg.C"), std::string::npos) << text;
        // No '%' may be left, so every placeholder has been filled.
        EXPECT_EQ(text.find('%'), std::string::npos) << text;
        // With true the text must begin with the hot side's name; rfind at position 0 tests only
        // the start.
        EXPECT_EQ(text.rfind(messages.textOr(kMsgHotSide, "?"), 0), 0u) << text;
        const std::string outside =
            outsideTableText(messages, false, "Ethylene glycol 30%", "-20 deg.C", "-10 deg.C", "100 deg.C");
        for (const char* part : {"Ethylene glycol 30%", "-20 deg.C", "-10 deg.C", "100 deg.C"})
            EXPECT_NE(outside.find(part), std::string::npos) << outside;
    }
}

} // namespace
} // namespace velor
