// Design options: the family tabs, the narrowing of technical-data variants, the pair rule of
// the shell-and-tube connections, standard performance, connection types in the shown language,
// and the designation a project keeps.
#include "core/techdata/designoptions.h"
#include "core/techdata/techdataduty.h"

#include <gtest/gtest.h>

namespace velor {
namespace {

// Connection groups of the he.dat record.
constexpr std::size_t K1 = 0, K2 = 1, K3 = 2, K4 = 3, D3 = 6, D4 = 7;

// One connection group as the record stores it: type text, material and size.
struct Conn
{
    std::string type, material, size;
};

// A small shell-and-tube variant: K1/K4 on the hot side, K2/K3 on the cold side.
THERec tubeVariant(std::string name, std::string catalog, long double pHot, long double tHot, Conn k1,
                   Conn k4, Conn k2 = {"Kolnierz", "1.4404", "DN50"},
                   Conn k3 = {"Kolnierz", "1.4404", "DN50"}, bool standard = false)
{
    // The hot-side limits come from the arguments, while the cold side is fixed at 10 and 180.
    // Every variant built here therefore shows "10 bar 180 deg.C" on the cold side.
    THERec r;
    r.Name = std::move(name);
    r.CatalogNumber = std::move(catalog);
    r.Material = "1.4404 / P265GH";
    r.MaxPressHot = pHot;
    r.MaxTempHot = tHot;
    r.MaxPressCold = 10;
    r.MaxTempCold = 180;
    // Only the type, material and size of a group are set; any group not passed, such as D3 and
    // D4, keeps what a default-constructed THERec holds.
    const auto set = [&r](std::size_t g, const Conn& c) {
        r.Connections[g].ConnType = c.type;
        r.Connections[g].ConnMaterial = c.material;
        r.Connections[g].ConnSize = c.size;
    };
    set(K1, k1);
    set(K4, k4);
    set(K2, k2);
    set(K3, k3);
    // Standard marks the record that StandardPerformance settles on.
    r.Standard = standard;
    return r;
}

const Conn kThread{"Gwint zewnetrzny G", "1.4404", "G 1\""};
const Conn kFlange{"Kolnierz", "1.4404", "DN25"};
const Conn kWeld{"Do spawania", "1.4404", "DN25"};

// Each entry gets an empty first field. The three lists below pair by position, type for type,
// which the Russian last-entry row checks.
TListNames names(std::vector<std::string> texts)
{
    std::vector<TListNames::Entry> entries;
    for (std::string& t : texts)
        entries.push_back({"", std::move(t)});
    return TListNames(std::move(entries));
}

const TListNames kPolish = names({"Gwint zewnetrzny G", "Gwint wewnetrzny G", "Gwint zewnetrzny NPT",
                                  "Kolnierz", "Do lutowania", "Do spawania", "Srubunek"});
const TListNames kEnglish = names({"External thread G", "Internal thread G", "External thread NPT", "Flange",
                                   "Solder end", "Weld end", "Union"});
const TListNames kRussian = names({"Наружная резьба G", "Внутренняя резьба G", "Наружная резьба NPT",
                                   "Фланец", "Под пайку", "Под приварку", "Разъёмное соединение"});

// Gives the position of a stored value in the box's item list, or -1 when the list does not offer
// it.
int itemIndex(const DesignOptions& d, DesignBox box, const std::string& stored)
{
    const auto& items = d.box(box).items;
    const auto it = std::find(items.begin(), items.end(), stored);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

// Opens a box's list and chooses the entry with that stored value.
void pick(DesignOptions& d, DesignBox box, const std::string& stored)
{
    // choose takes an index into the items that openList built, so the list has to be opened
    // first.
    d.openList(box);
    const int i = itemIndex(d, box, stored);
    // An ASSERT inside a void helper returns only from pick, so the calling test goes on with its
    // remaining checks.
    ASSERT_GE(i, 0) << designBoxBaseName(box) << " does not offer " << stored;
    d.choose(box, i);
}

// Type files map to a family tab with a fixed number of boxes: 9 for RUVW, RUV and M, and 10 for
// the plate families P1 and P2. An unknown or empty file name gives None with no boxes.
TEST(DesignFamily, TypeFilesMapToTheirTabsAndBoxOrder)
{
    const struct
    {
        const char* file;
        DesignFamily family;
        std::size_t boxes;
    } rows[] = {
        {"RUVW.dat", DesignFamily::RUVW, 9}, {"RUVWD.dat", DesignFamily::RUVW, 9},
        {"RUVD.dat", DesignFamily::RUV, 9},  {"ND.dat", DesignFamily::RUV, 9},
        {"TWD.dat", DesignFamily::RUV, 9},   {"M.dat", DesignFamily::M, 9},
        {"PH150.dat", DesignFamily::P1, 10}, {"PF10-2.dat", DesignFamily::P2, 10},
        {"GT.dat", DesignFamily::None, 0},   {"E57.dat", DesignFamily::None, 0},
        {"", DesignFamily::None, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        EXPECT_EQ(designFamilyForTypeFile(row.file), row.family);
        EXPECT_EQ(designBoxes(row.family).size(), row.boxes);
    }
    // A box's widget name is its base name followed by the family suffix.
    EXPECT_EQ(designBoxName(DesignBox::TypeK1_D4, DesignFamily::P2), "cbTypeK1_D4P2");
    EXPECT_EQ(designBoxName(DesignBox::WorkCondHS, DesignFamily::RUVW), "cbWorkCondHSRUVW");
    // Every pass walks the boxes in the same order: working conditions first, then connections.
    EXPECT_EQ(designBoxes(DesignFamily::P1)[2], DesignBox::TypeK1_D4);
    EXPECT_EQ(designBoxes(DesignFamily::P1)[4], DesignBox::TypeK2_D3);
    EXPECT_EQ(designBoxes(DesignFamily::M)[2], DesignBox::HEMaterial);
}

// Pressure and temperature are written in their shortest form: 16 and 150 get no fraction, 1.6 and
// 62.5 keep one digit. The optional argument sets the decimal separator.
TEST(DesignOptionsText, WorkingConditionsInShortestDecimalForm)
{
    EXPECT_EQ(workingConditionText(16, 150), "16 bar 150 deg.C");
    EXPECT_EQ(workingConditionText(1.6L, 62.5L, ','), "1,6 bar 62,5 deg.C");
    THERec r = tubeVariant("M 1", "01", 16, 150, kThread, kThread);
    // WorkCondHS reads the hot-side limits and WorkCondCS the cold-side ones fixed by tubeVariant.
    EXPECT_EQ(designBoxValue(r, DesignBox::WorkCondHS, DesignFamily::M), "16 bar 150 deg.C");
    EXPECT_EQ(designBoxValue(r, DesignBox::WorkCondCS, DesignFamily::M), "10 bar 180 deg.C");
}

// K1 and K4 share one box. A record offers a type only when both groups have the same type, and a
// size only when both sizes agree; the two conditions are checked independently.
TEST(DesignOptionsPairs, OnlyRecordsWhosePairAgreesOfferOrMatch)
{
    // A and B have the type "Gwint" on K1 and K4; C has it on K1 only; D's K1 and K4 are two
    // other types. The list of K1+K4 offers the thread once; C and D never contribute.
    const THERecList candidates = {
        tubeVariant("M 1.A", "01.01", 10, 180, kThread, kThread),
        tubeVariant("M 1.B", "01.02", 16, 180, kThread, kThread),
        tubeVariant("M 1.C", "01.03", 25, 180, kThread, kFlange),
        tubeVariant("M 1.D", "01.04", 40, 180, kWeld, kFlange),
    };
    DesignOptions d;
    d.setUp("M.dat", candidates, "M 1");
    d.openList(DesignBox::TypeK1K4);
    EXPECT_EQ(d.box(DesignBox::TypeK1K4).items, std::vector<std::string>{"Gwint zewnetrzny G"});
    // Sizes: C's K1 and K4 sizes differ (C drops out), D's agree although its types do not.
    d.openList(DesignBox::DimenK1K4);
    // Items come sorted and without duplicates: A and B both give "G 1\"" once, D gives "DN25",
    // and "DN25" sorts first.
    EXPECT_EQ(d.box(DesignBox::DimenK1K4).items, (std::vector<std::string>{"DN25", "G 1\""}));

    // Narrowing by the thread keeps exactly the records whose pair agrees.
    const THERecList threaded =
        NarrowTechData(candidates, DesignBox::TypeK1K4, DesignFamily::M, "Gwint zewnetrzny G");
    // The narrowed list keeps the candidates' order.
    ASSERT_EQ(threaded.size(), 2u);
    EXPECT_EQ(threaded[0].Name, "M 1.A");
    EXPECT_EQ(threaded[1].Name, "M 1.B");
}

// Narrowing compares the choice exactly. A choice that matches no record, including one differing
// only in case or by a trailing blank, or an empty one, leaves the list whole instead of empty.
TEST(DesignOptionsNarrowing, NoMatchLeavesTheRecordsUnchangedAndComparisonIsExact)
{
    const THERecList candidates = {
        tubeVariant("M 1.A", "01.01", 10, 180, kThread, kThread),
        tubeVariant("M 1.B", "01.02", 16, 180, kFlange, kFlange),
    };
    const struct
    {
        const char* name;
        DesignBox box;
        std::string choice;
        std::size_t kept;
    } rows[] = {
        {"match", DesignBox::WorkCondHS, "16 bar 180 deg.C", 1},
        {"no record offers it", DesignBox::WorkCondHS, "99 bar 180 deg.C", 2},
        {"case differs", DesignBox::TypeK1K4, "kolnierz", 2},
        {"trailing blank", DesignBox::DimenK1K4, "DN25 ", 2},
        {"empty choice", DesignBox::HEMaterial, "", 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(NarrowTechData(candidates, row.box, DesignFamily::M, row.choice).size(), row.kept);
    }
}

// A choice that narrows the candidates to one fills every box from that record, and the type text
// gains the catalog number. While more than one candidate is left, the type text stays the size
// name.
TEST(DesignOptionsChoosing, OneCandidateLeftFillsEveryBoxTwoLeftKeepTheText)
{
    const THERecList candidates = {
        tubeVariant("M 1.A", "01.0001.01", 10, 180, kThread, kThread, kFlange, kFlange, true),
        tubeVariant("M 1.B", "01.0001.02", 16, 180, kFlange, kFlange),
        tubeVariant("M 1.C", "01.0001.03", 16, 180, kWeld, kWeld),
    };
    DesignOptions d;
    d.setUp("M.dat", candidates, "M 1");

    // Two candidates share 16 bar: the text stays the size name, both are configured.
    pick(d, DesignBox::WorkCondHS, "16 bar 180 deg.C");
    EXPECT_EQ(d.heType(), "M 1");
    EXPECT_EQ(d.ConfiguredTechData().size(), 2u);
    // chosenVariant gives the first remaining candidate even while the design is incomplete.
    EXPECT_EQ(d.chosenVariant()->Name, "M 1.B");
    EXPECT_FALSE(d.designComplete());

    // The type list now offers only the two left; choosing the weld end leaves one.
    d.openList(DesignBox::TypeK1K4);
    // The list is built from B and C only, so A's thread is no longer offered.
    EXPECT_EQ(d.box(DesignBox::TypeK1K4).items, (std::vector<std::string>{"Do spawania", "Kolnierz"}));
    pick(d, DesignBox::TypeK1K4, "Do spawania");
    for (DesignBox b : d.boxes()) {
        SCOPED_TRACE(designBoxBaseName(b));
        EXPECT_EQ(d.box(b).items.size(), 1u);
        EXPECT_TRUE(d.box(b).hasChoice());
    }
    EXPECT_EQ(d.box(DesignBox::WorkCondCS).text, "10 bar 180 deg.C");
    EXPECT_EQ(d.box(DesignBox::DimenK2K3).text, "DN50");
    // The type text is the variant name followed by its catalog number in brackets.
    EXPECT_EQ(d.heType(), "M 1.C (01.0001.03)");
    EXPECT_TRUE(d.designComplete());
    EXPECT_EQ(d.designation(), "01.0001.03");
    ASSERT_EQ(d.ConfiguredTechData().size(), 1u);
    EXPECT_EQ(d.ConfiguredTechData().front().CatalogNumber, "01.0001.03");
}

// Opening a list again after a choice keeps the choice, and the other boxes' lists are built only
// from the candidates that choice left.
TEST(DesignOptionsChoosing, OpeningAListAgainKeepsTheChoice)
{
    const THERecList candidates = {
        tubeVariant("M 1.A", "01.01", 10, 180, kThread, kThread),
        tubeVariant("M 1.B", "01.02", 16, 180, kThread, kThread),
        tubeVariant("M 1.C", "01.03", 16, 180, kFlange, kFlange),
    };
    DesignOptions d;
    d.setUp("M.dat", candidates, "M 1");
    pick(d, DesignBox::TypeK1K4, "Gwint zewnetrzny G");
    d.openList(DesignBox::TypeK1K4);
    EXPECT_TRUE(d.box(DesignBox::TypeK1K4).hasChoice());
    EXPECT_EQ(d.ConfiguredTechData().size(), 2u);
    // The working conditions offered are those of the threaded variants only.
    d.openList(DesignBox::WorkCondHS);
    EXPECT_EQ(d.box(DesignBox::WorkCondHS).items,
              (std::vector<std::string>{"10 bar 180 deg.C", "16 bar 180 deg.C"}));
}

TEST(DesignOptionsStandard, StandardPerformanceAndItsAbsence)
{
    const THERecList candidates = {
        tubeVariant("M 1.A", "01.01", 10, 180, kFlange, kFlange),
        tubeVariant("M 1.B", "01.02", 16, 180, kThread, kThread, kFlange, kFlange, true),
    };
    DesignOptions d;
    d.setUp("M.dat", candidates, "M 1");
    d.openList(DesignBox::WorkCondHS);
    d.openList(DesignBox::TypeK1K4);
    // Both lists were opened before, so the checks after StandardPerformance show it replaced the
    // two-item list with the standard record's single entry.
    ASSERT_EQ(d.box(DesignBox::WorkCondHS).items.size(), 2u);
    EXPECT_TRUE(d.StandardPerformance());
    EXPECT_EQ(d.box(DesignBox::WorkCondHS).items, std::vector<std::string>{"16 bar 180 deg.C"});
    EXPECT_EQ(d.box(DesignBox::TypeK1K4).items, std::vector<std::string>{"Gwint zewnetrzny G"});
    EXPECT_EQ(d.heType(), "M 1.B (01.02)");

    // ClearFields empties both the type text and the box lists.
    d.ClearFields();
    EXPECT_EQ(d.heType(), "");
    EXPECT_TRUE(d.box(DesignBox::WorkCondHS).items.empty());

    // Without a standard record nothing changes; without candidates every list stays empty.
    DesignOptions none;
    none.setUp("M.dat", {candidates[0]}, "M 1");
    // With no record marked Standard, StandardPerformance returns false and the type text stays
    // the size name.
    EXPECT_FALSE(none.StandardPerformance());
    EXPECT_EQ(none.heType(), "M 1");
    DesignOptions empty;
    empty.setUp("M.dat", {}, "M 1");
    empty.openList(DesignBox::WorkCondHS);
    EXPECT_TRUE(empty.box(DesignBox::WorkCondHS).items.empty());
    EXPECT_FALSE(empty.StandardPerformance());
    EXPECT_TRUE(empty.ConfiguredTechData().empty());
    EXPECT_FALSE(empty.chosenVariant());
}

TEST(DesignOptionsStandard, AVariantWithAnEmptyValueShowsNoDesignation)
{
    // The record is standard and otherwise complete, except that its K1 and K4 connection
    // materials are empty.
    THERec r = tubeVariant("M 1.A", "01.01", 10, 180, kThread, kThread, kFlange, kFlange, true);
    r.Connections[K1].ConnMaterial.clear();
    r.Connections[K4].ConnMaterial.clear();
    DesignOptions d;
    d.setUp("M.dat", {r}, "M 1");
    // With a value missing, filling the tab from the record shows neither a type text nor a
    // designation.
    d.FillTabFromRecord(r);
    EXPECT_EQ(d.heType(), "");
    EXPECT_EQ(d.designation(), "");
}

// In the two-pass plate family P2, the combined boxes read the D4 and D3 groups. In P1, the same
// boxes read K1 and K2.
TEST(DesignOptionsPlates, TwoPassTabUsesD4AndD3)
{
    THERec r;
    r.Name = "PF10-2-10.A";
    r.CatalogNumber = "16.0001.01";
    r.MaxPressHot = r.MaxPressCold = 30;
    r.MaxTempHot = r.MaxTempCold = 185;
    const auto conn = [&r](std::size_t g, const char* type, const char* size) {
        r.Connections[g].ConnType = type;
        r.Connections[g].ConnSize = size;
    };
    conn(K1, "Gwint zewnetrzny G", "G 3/4\"");
    conn(K2, "Gwint zewnetrzny G", "G 1/2\"");
    conn(K3, "Gwint zewnetrzny G", "G 3/4\"");
    conn(K4, "Gwint zewnetrzny G", "G 3/4\"");
    conn(D3, "Do lutowania", "22 mm");
    conn(D4, "Kolnierz", "DN32");
    EXPECT_EQ(designBoxValue(r, DesignBox::TypeK1_D4, DesignFamily::P2), "Kolnierz");
    EXPECT_EQ(designBoxValue(r, DesignBox::DimenK2_D3, DesignFamily::P2), "22 mm");
    EXPECT_EQ(designBoxValue(r, DesignBox::TypeK1_D4, DesignFamily::P1), "Gwint zewnetrzny G");
    EXPECT_EQ(designBoxValue(r, DesignBox::DimenK2_D3, DesignFamily::P1), "G 1/2\"");
    EXPECT_FALSE(designBoxValue(r, DesignBox::HEMaterial, DesignFamily::P1));

    DesignOptions d;
    d.setUp("PF10-2.dat", {r}, "PF10-2-10");
    d.FillTabFromRecord(r);
    EXPECT_EQ(d.heType(), "PF10-2-10.A (16.0001.01)");
    // One candidate filled in through FillTabFromRecord already makes the plate design complete.
    EXPECT_TRUE(d.designComplete());
}

// ConnectionTypeNames pairs the stored list with a list in the shown language. shown() matches the
// stored text without case and gives the entry at the same position; an unknown type, or an empty
// language list, gives the stored text back. stored() maps a shown text back the same way.
TEST(DesignOptionsLanguages, StoredTypesShownInTheCurrentLanguage)
{
    const ConnectionTypeNames english(kPolish, kEnglish), russian(kPolish, kRussian),
        noFile(kPolish, TListNames{});
    const struct
    {
        const char* name;
        const ConnectionTypeNames& names;
        std::string stored, shown;
    } rows[] = {
        {"English", english, "Kolnierz", "Flange"},
        {"English, stored in other case", english, "KOLNIERZ", "Flange"},
        {"Russian", russian, "Do spawania", "Под приварку"},
        {"Russian, last entry", russian, "Srubunek", "Разъёмное соединение"},
        {"unknown type", english, "Bajonet", "Bajonet"},
        {"no file of the language", noFile, "Kolnierz", "Kolnierz"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.names.shown(row.stored), row.shown);
    }
    EXPECT_EQ(english.stored("Flange"), "Kolnierz");
    EXPECT_EQ(russian.stored("Фланец"), "Kolnierz");
    EXPECT_EQ(english.stored("Bajonet"), "Bajonet");
}

// Boxes hold and narrow by stored values, while shownItems sorts by the translated text.
TEST(DesignOptionsLanguages, BoxesShowTranslatedTypesAndNarrowByStoredOnes)
{
    const THERecList candidates = {
        tubeVariant("M 1.A", "01.01", 10, 180, kThread, kThread),
        tubeVariant("M 1.B", "01.02", 10, 180, kFlange, kFlange),
    };
    DesignOptions d;
    d.setConnectionTypeNames(ConnectionTypeNames(kPolish, kEnglish));
    d.setUp("M.dat", candidates, "M 1");
    d.openList(DesignBox::TypeK1K4);
    // Sorted by what the user reads: "External thread G" before "Flange".
    EXPECT_EQ(d.shownItems(DesignBox::TypeK1K4), (std::vector<std::string>{"External thread G", "Flange"}));
    // Index 1 is the flange in both the stored and the shown order here, so only B is left.
    d.choose(DesignBox::TypeK1K4, 1);
    EXPECT_EQ(d.heType(), "M 1.B (01.02)");
    // B's K2/K3 default is a flange, which the box shows in English.
    EXPECT_EQ(d.shownText(DesignBox::TypeK2K3), "Flange");

    // A language switch shows the same choice in the new language.
    d.setConnectionTypeNames(ConnectionTypeNames(kPolish, kRussian));
    EXPECT_EQ(d.shownText(DesignBox::TypeK1K4), "Фланец");
    // The designation is the catalog number, so the language switch does not change it.
    EXPECT_EQ(d.designation(), "01.02");
}

// restoreDesignation fills the boxes from the first candidate with the given catalog number. An
// unknown or empty number returns false and leaves the type text as it was. B and C share a
// number; B comes first and wins.
TEST(DesignOptionsProject, DesignationRestoresTheFirstCandidateWithItsNumber)
{
    const THERecList candidates = {
        tubeVariant("M 1.A", "01.0001.01", 10, 180, kThread, kThread),
        tubeVariant("M 1.B", "01.0001.02", 16, 180, kFlange, kFlange),
        tubeVariant("M 1.C", "01.0001.02", 25, 180, kWeld, kWeld),
    };
    DesignOptions d;
    d.setUp("M.dat", candidates, "M 1");
    EXPECT_EQ(d.designation(), "");
    EXPECT_FALSE(d.restoreDesignation("01.0001.09"));
    EXPECT_FALSE(d.restoreDesignation(""));
    EXPECT_EQ(d.heType(), "M 1");
    ASSERT_TRUE(d.restoreDesignation("01.0001.02"));
    EXPECT_EQ(d.heType(), "M 1.B (01.0001.02)");
    EXPECT_EQ(d.box(DesignBox::WorkCondHS).text, "16 bar 180 deg.C");

    // No family tab (GT): nothing to restore and nothing to save.
    DesignOptions gt;
    // GT.dat maps to no family, so there are no boxes to fill or check.
    gt.setUp("GT.dat", candidates, "GT 1");
    EXPECT_FALSE(gt.restoreDesignation("01.0001.01"));
    EXPECT_EQ(gt.designation(), "");
    EXPECT_FALSE(gt.designComplete());
}

// markIncompleteRed flags the caption of each box without a choice. A later choice that leaves one
// candidate fills every box and clears all flags.
TEST(DesignOptionsCheck, IncompleteDesignMarksEmptyBoxesRedUntilChosen)
{
    const THERecList candidates = {
        tubeVariant("M 1.A", "01.01", 10, 180, kThread, kThread),
        tubeVariant("M 1.B", "01.02", 16, 180, kFlange, kFlange),
    };
    DesignOptions d;
    d.setUp("M.dat", candidates, "M 1");
    // Both candidates share this material, so the choice leaves both and most boxes stay empty.
    pick(d, DesignBox::HEMaterial, "1.4404 / P265GH");
    d.markIncompleteRed();
    EXPECT_FALSE(d.captionRed(DesignBox::HEMaterial));
    EXPECT_TRUE(d.captionRed(DesignBox::WorkCondHS));
    pick(d, DesignBox::WorkCondHS, "10 bar 180 deg.C"); // one left: every box filled, all black
    for (DesignBox b : d.boxes())
        EXPECT_FALSE(d.captionRed(b)) << designBoxBaseName(b);
}

// techDataSizeOfNode gives a size and its type file only for nodes added with the Size kind. The
// type file follows from the type node: "RUV WD" gives "RUVWD.dat" and "PF10-2" gives
// "PF10-2.dat".
TEST(DesignOptionsTree, OnlySizeNodesNameATechnicalDataSize)
{
    TypeTree tree;
    // front() needs typeNodes to find at least one node of that type in a fresh tree.
    const int ruvWD = tree.typeNodes("RUV WD").front();
    const int pf10 = tree.typeNodes("PF10-2").front();
    const int size = tree.addChild(ruvWD, "RUV WD 16.480", TreeNodeKind::Size);
    const int plate = tree.addChild(pf10, "PF10-2-10", TreeNodeKind::Size);
    const auto ruv = techDataSizeOfNode(tree, size);
    ASSERT_TRUE(ruv);
    EXPECT_EQ(ruv->size, "RUV WD 16.480");
    EXPECT_EQ(ruv->typeFile, "RUVWD.dat");
    EXPECT_EQ(techDataSizeOfNode(tree, plate)->typeFile, "PF10-2.dat");
    // The type node (with or without sizes), a family node, the root and an unknown id are not sizes.
    for (int id : {ruvWD, tree.typeNodes("M").front(), tree.node(ruvWD).parent, tree.root(), -1, 9999})
        EXPECT_FALSE(techDataSizeOfNode(tree, id)) << id;
}

} // namespace
} // namespace velor
