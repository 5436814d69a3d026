// The session: its project record comes back through restore to the same record, the results
// know whether they still answer the duty, and listeners hear of every restored part.
#include "../heatbalance/balanceworld.h"
#include "core/project/projectfile.h"
#include "core/workflow/session.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>
#include <set>

namespace velor {
namespace {

using F = DutyField;

// Each test gets its own temporary program folder, holding the balance fluids and catalogue, and
// Settings over an in-memory store. Every session from makeSession shares both, so a second
// session sees what the first one left in settings.
class SessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fluids and catalogue are written before any Session exists, so startUp in
        // makeSession finds them in the folder.
        test::writeBalanceFluids(ProgramFolder(temp.path()).fluids());
        test::writeBalanceCatalogue(ProgramFolder(temp.path()));
        settings = std::make_unique<Settings>(store, ProgramFolder(temp.path()));
    }

    std::unique_ptr<Session> makeSession()
    {
        // Sessions are handed out only after startUp, and the tests use them only in that state.
        auto s = std::make_unique<Session>(*settings, ProgramFolder(temp.path()));
        s->startUp();
        return s;
    }

    // A worked duty with a result selected, every unit and text distinct.
    void fill(Session& s, HotSideKind kind, FlowLocation hotLocation)
    {
        // The condensing branch switches the hot side before it selects vapor fluid 1 and sets the
        // vapor temperatures. The liquid branch sets hot temperatures and a pressure drop range
        // instead.
        HeatBalance& b = s.balance();
        if (kind == HotSideKind::Condensing) {
            b.SwitchHotSide(kind);
            b.SelectFluid(FluidList::VaporHot, 1);
            b.setValue(F::InletTempHSideVC, 100);
            b.setValue(F::OutletTempHSideVC, 95);
        } else {
            b.setValue(F::InletTempHSide, 80);
            b.setValue(F::OutletTempHSide, 60);
            b.setValue(F::MinPressDropHSide, 5);
            b.setValue(F::MaxPressDropHSide, 45);
        }
        b.SelectLocation(true, hotLocation);
        b.setValue(F::InletTempCSide, 20);
        b.setValue(F::OutletTempCSide, 40);
        b.setValue(F::FoulingFactor, 0.02L);
        b.setValue(F::Oversurfacing, 10);
        b.setValue(F::Capacity, 150);
        b.setDriver(Driver::HeatLoad, true);
        b.CapacityChange();
        b.clearDrivers();
        ProjectTexts texts;
        texts.Date = 45000.5;
        texts.ProjectName = "Plant";
        texts.CalcNo = "7";
        texts.CustomerName = "Acme";
        s.setTexts(texts);
        // Units cycle 0, 1, 2 across the fields, so neighbouring fields never share a unit and a
        // field restored with another field's unit shows up.
        for (int i = 0; i < kDutyFieldCount; ++i)
            s.setInputUnit(static_cast<F>(i), i % 3);
        ShownUnits units;
        units.heatLoad = 2;
        units.fouling = 1;
        // The hot and cold unit lists alternate in opposite order, so swapping the two sides
        // changes the record.
        units.hot = {1, 2, 1, 2, 1, 2};
        units.cold = {2, 1, 2, 1, 2, 1};
        units.pressDropHot = s.inputUnit(F::MaxPressDropHSide);
        units.pressDropCold = s.inputUnit(F::MaxPressDropCSide);
        s.setResultUnits(units);
        // Both sizes are selected and both get results. selectLine(1) picks the second, "TW 10",
        // which is why the saved SizeName is "TW 10".
        s.selection().setSelected({"T 10", "TW 10"});
        TResultTypeB first, second;
        first.SizeName = "T 10";
        first.TypeFile = "T.dat";
        first.Area = 2.5L;
        second.SizeName = "TW 10";
        second.TypeFile = "TW.dat";
        second.Area = 3.25L;
        second.LMTD = 31.5L;
        second.FoulingFactor = 0.02L;
        second.Tubular = true;
        s.setResults({first, second});
        s.selectLine(1);
        // For a condensing duty this connection becomes the note "Vapor connection DN 50.", built
        // from the caption passed to record.
        s.setVaporConnection("DN 50");
        s.setDesignVariant("01.0005.03");
    }

    test::TempFolder temp{"velor-session"};
    MemorySettingsStore store;
    std::unique_ptr<Settings> settings;
};

// Encoding with one fixed code page lets two records be compared byte for byte, covering every
// field rather than just the few checked by name.
auto bytesOf(const TProjectFileRec& rec)
{
    return encodeProjectRecord(rec, CodePage::Windows1250);
}

TEST_F(SessionTest, RecordComesBackThroughRestore)
{
    struct Case
    {
        const char* name;
        HotSideKind kind;
        FlowLocation hot;
    };
    const Case cases[] = {
        {"liquid, hot side in the tubes", HotSideKind::Liquid, FlowLocation::Tubes},
        {"liquid, hot side in the shell", HotSideKind::Liquid, FlowLocation::Shell},
        {"condensing", HotSideKind::Condensing, FlowLocation::Shell},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto first = makeSession();
        fill(*first, c.kind, c.hot);
        const TProjectFileRec saved = first->record("Vapor connection");
        ASSERT_EQ(saved.SizeName, "TW 10");
        EXPECT_EQ(saved.TechDataName, "01.0005.03");
        if (c.kind == HotSideKind::Condensing) {
            EXPECT_EQ(saved.CondenserNote, "Vapor connection DN 50.");
        }

        // A fresh session of another program run takes the record over.
        auto second = makeSession();
        std::set<SessionPart> heard;
        second->subscribe([&](SessionPart part) { heard.insert(part); });
        second->restore(saved);
        // Comparing sets shows that no part other than Whole was reported. A repeated Whole notice
        // would not be caught.
        EXPECT_EQ(heard, std::set<SessionPart>{SessionPart::Whole});
        // After restore only the saved line remains, as the single result at index 0.
        EXPECT_EQ(second->results().size(), 1u);
        EXPECT_EQ(second->resultList().selected(), 0);
        EXPECT_EQ(second->designVariant(), "01.0005.03");
        // The size selection is checked only for the liquid cases.
        if (c.kind == HotSideKind::Liquid) {
            EXPECT_EQ(second->selection().selected(), std::vector<std::string>{"TW 10"});
        }
        for (int d = 0; d < kDriverCount; ++d)
            EXPECT_FALSE(second->balance().driver(static_cast<Driver>(d)));
        // Saved again without a vapor connection of its own: the same bytes, note included.
        EXPECT_EQ(bytesOf(second->record("Vapor connection")), bytesOf(saved));
    }
}

TEST_F(SessionTest, RestoreWithoutResultEmptiesTheListAndTheVariant)
{
    auto s = makeSession();
    fill(*s, HotSideKind::Liquid, FlowLocation::Tubes);
    TProjectFileRec rec = s->record();
    // withoutResult strips the result from the record. Restoring it must empty the results, the
    // variant and the selection, and saving must give the stripped record's bytes again.
    rec = withoutResult(rec);
    s->restore(rec);
    EXPECT_FALSE(s->hasResults());
    EXPECT_TRUE(s->designVariant().empty());
    EXPECT_TRUE(s->selection().selected().empty());
    EXPECT_EQ(bytesOf(s->record()), bytesOf(rec));
}

TEST_F(SessionTest, ResultsAreCurrentUntilTheDutyOrTheSelectionChanges)
{
    auto s = makeSession();
    fill(*s, HotSideKind::Liquid, FlowLocation::Tubes);
    EXPECT_TRUE(s->resultsCurrent());
    s->selectLine(0); // looking at another line changes nothing
    s->setDesignVariant("x");
    EXPECT_TRUE(s->resultsCurrent());

    // Each change runs on its own freshly filled session, so each one alone is shown to make the
    // results stale.
    const std::function<void(Session&)> changes[] = {
        [](Session& x) { x.balance().setValue(F::InletTempCSide, 21); },
        [](Session& x) { x.balance().SelectLocation(true, FlowLocation::Shell); },
        [](Session& x) { x.selection().setSelected({"T 10"}); },
    };
    for (const auto& change : changes) {
        auto t = makeSession();
        fill(*t, HotSideKind::Liquid, FlowLocation::Tubes);
        change(*t);
        EXPECT_FALSE(t->resultsCurrent());
    }
    // Clearing the results also makes them not current.
    s->clearResults();
    EXPECT_FALSE(s->resultsCurrent());
}

TEST_F(SessionTest, UnknownFluidLeavesItsListAndTheStoredName)
{
    auto s = makeSession();
    fill(*s, HotSideKind::Liquid, FlowLocation::Tubes);
    TProjectFileRec rec = s->record();
    const std::string before = s->balance().liquidCold();
    const std::string stored = settings->group(SettingsGroupId::UnitsFluids).string("LiquidCS");
    // A fluid name not in the fluid list must leave the cold liquid as it was. It must also leave
    // the LiquidCS entry in settings unchanged, rather than storing the unknown name.
    rec.FluidCS = "No such liquid";
    s->restore(rec);
    EXPECT_EQ(s->balance().liquidCold(), before);
    EXPECT_EQ(settings->group(SettingsGroupId::UnitsFluids).string("LiquidCS"), stored);
}

} // namespace
} // namespace velor
