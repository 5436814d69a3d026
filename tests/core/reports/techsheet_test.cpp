// Technical data sheets: connection lines and arrangement, words and media rows by language,
// print units, captions and footer, and whole sheets of shipped variants in three languages.
#include "core/catalogue/catalogue.h"
#include "core/reports/techsheet.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace velor {
namespace {

namespace fs = std::filesystem;

// One connection group for recordWith. g indexes the record's Connections array, and the material
// defaults to 1.4404, which plate sheets never print.
struct Group
{
    int g;
    const char* label;
    const char* type;
    const char* size;
    const char* material = "1.4404";
};

// Writes each group into Connections[g] in the order label, type, material, size, which differs
// from Group's own field order. Groups not named keep the values of a default THERec.
THERec recordWith(std::initializer_list<Group> groups)
{
    THERec r;
    for (const Group& c : groups)
        r.Connections[static_cast<std::size_t>(c.g)] = {c.label, c.type, c.material, c.size};
    return r;
}

/// "label | type | size | material" per line, for compact expectations.
std::vector<std::string> lines(const std::vector<TechConnectionLine>& list)
{
    std::vector<std::string> out;
    // The material is appended only when non-empty, so plate lines, which leave the material
    // empty, end after the size.
    for (const auto& l : list)
        out.push_back(l.label + " | " + l.type + " | " + l.size +
                      (l.material.empty() ? "" : " | " + l.material));
    return out;
}

// techSheetKind, isSinglePlateType and isTwoPassPlateType must agree. Single-plate and two-pass
// names are plates, shell-and-tube names carry neither flag, and GT, GV, E12-2 and an empty name
// get no sheet at all.
TEST(TechSheet, KindsOfTypeFiles)
{
    struct Case
    {
        const char* file;
        TechSheetKind kind;
        bool single, twoPass;
    };
    const Case cases[] = {
        {"PF10.dat", TechSheetKind::Plate, true, false},
        {"PH150.dat", TechSheetKind::Plate, true, false},
        {"E12.dat", TechSheetKind::Plate, true, false},
        {"E57.dat", TechSheetKind::Plate, true, false},
        {"PF20-2.dat", TechSheetKind::Plate, false, true},
        {"PH150-2.dat", TechSheetKind::Plate, false, true},
        {"M.dat", TechSheetKind::ShellAndTube, false, false},
        {"RUVWD.dat", TechSheetKind::ShellAndTube, false, false},
        {"TWD.dat", TechSheetKind::ShellAndTube, false, false},
        {"GT.dat", TechSheetKind::None, false, false},
        {"GV.dat", TechSheetKind::None, false, false},
        {"E12-2.dat", TechSheetKind::None, false, false},
        {"", TechSheetKind::None, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(techSheetKind(c.file), c.kind);
        EXPECT_EQ(isSinglePlateType(c.file), c.single);
        EXPECT_EQ(isTwoPassPlateType(c.file), c.twoPass);
    }
}

TEST(TechSheet, ConnectionLinesFollowTheArrangement)
{
    struct Case
    {
        const char* name;
        const char* typeFile;
        THERec record;
        std::vector<std::string> expected;
    };
    // The cases label groups 0 to 3 as K1 to K4, 4 and 5 as E1 and E2, 6 and 7 as D3 and D4, and 9
    // as X. Equal groups share one line, their labels joined and ended by a colon; a group with an
    // empty type, like K1 and K2 in the first two-pass case, gives no line. Shell-and-tube sheets
    // also compare the material and print it, while plate sheets ignore it.
    const Case cases[] = {
        {"single plate, four equal: one joined line, then the others that have a type",
         "PF20.dat",
         recordWith({{0, "K1", "Flange", "DN50"},
                     {1, "K2", "Flange", "DN50"},
                     {2, "K3", "Flange", "DN50"},
                     {3, "K4", "Flange", "DN50"},
                     {5, "E2", "Thread", "G 1/2\""}}),
         {"K1, K2, K3, K4: | Flange | DN50", "E2: | Thread | G 1/2\""}},
        {"single plate, K1 = K4 and K2 = K3",
         "PF20.dat",
         recordWith({{0, "K1", "Flange", "DN50"},
                     {1, "K2", "Flange", "DN40"},
                     {2, "K3", "Flange", "DN40"},
                     {3, "K4", "Flange", "DN50"}}),
         {"K1, K4: | Flange | DN50", "K2, K3: | Flange | DN40"}},
        {"single plate, pairs differ in the type only",
         "E12.dat",
         recordWith({{0, "K1", "Flange", "DN50"},
                     {1, "K2", "Weld", "DN50"},
                     {2, "K3", "Flange", "DN50"},
                     {3, "K4", "Flange", "DN50"}}),
         {"K1: | Flange | DN50", "K2: | Weld | DN50", "K3: | Flange | DN50", "K4: | Flange | DN50"}},
        {"plate sheet ignores the material",
         "PF20.dat",
         recordWith({{0, "K1", "Flange", "DN50", "Cu"},
                     {1, "K2", "Flange", "DN50"},
                     {2, "K3", "Flange", "DN50"},
                     {3, "K4", "Flange", "DN50"}}),
         {"K1, K2, K3, K4: | Flange | DN50"}},
        {"two-pass plate, D3, D4, K3, K4 equal: joined in the order D3, D4, K3, K4",
         "PF20-2.dat",
         recordWith({{0, "K1", "", ""},
                     {1, "K2", "", ""},
                     {2, "K3", "Thread", "G 1\""},
                     {3, "K4", "Thread", "G 1\""},
                     {6, "D3", "Thread", "G 1\""},
                     {7, "D4", "Thread", "G 1\""},
                     {9, "X", "Vent", "G 1/4\""}}),
         {"D3, D4, K3, K4: | Thread | G 1\"", "X: | Vent | G 1/4\""}},
        {"two-pass plate, K4 = D4 and K3 = D3",
         "PG40-2.dat",
         recordWith({{2, "K3", "Thread", "G 1\""},
                     {3, "K4", "Thread", "G 2\""},
                     {6, "D3", "Thread", "G 1\""},
                     {7, "D4", "Thread", "G 2\""},
                     {0, "K1", "Flange", "DN25"}}),
         {"D4, K4: | Thread | G 2\"", "D3, K3: | Thread | G 1\"", "K1: | Flange | DN25"}},
        {"two-pass plate, nothing pairs: every group with a type in order",
         "PF10-2.dat",
         recordWith({{2, "K3", "Thread", "G 1\""},
                     {3, "K4", "Thread", "G 2\""},
                     {6, "D3", "Flange", "G 1\""},
                     {7, "D4", "Thread", "G 2\""}}),
         {"K3: | Thread | G 1\"", "K4: | Thread | G 2\"", "D3: | Flange | G 1\"", "D4: | Thread | G 2\""}},
        {"shell and tube, four equal, then the vents",
         "M.dat",
         recordWith({{0, "K1", "Flange", "DN50"},
                     {1, "K2", "Flange", "DN50"},
                     {2, "K3", "Flange", "DN50"},
                     {3, "K4", "Flange", "DN50"},
                     {4, "E1", "Thread", "G 1/2\""}}),
         {"K1, K2, K3, K4: | Flange | DN50 | 1.4404", "E1: | Thread | G 1/2\" | 1.4404"}},
        {"shell and tube, one material differs: no shared line of four",
         "RUV.dat",
         recordWith({{0, "K1", "Flange", "DN50"},
                     {1, "K2", "Flange", "DN50", "P265GH"},
                     {2, "K3", "Flange", "DN50", "P265GH"},
                     {3, "K4", "Flange", "DN50"}}),
         {"K1, K4: | Flange | DN50 | 1.4404", "K2, K3: | Flange | DN50 | P265GH"}},
        {"shell and tube, no pairs",
         "RUVW.dat",
         recordWith({{0, "K1", "Flange", "DN50"},
                     {1, "K2", "Flange", "DN50", "P265GH"},
                     {2, "K3", "Flange", "DN50"},
                     {3, "K4", "Flange", "DN50"}}),
         {"K1: | Flange | DN50 | 1.4404", "K2: | Flange | DN50 | P265GH", "K3: | Flange | DN50 | 1.4404",
          "K4: | Flange | DN50 | 1.4404"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The type file gives both the kind and, through its name, the single or two-pass
        // arrangement that decides which groups pair.
        EXPECT_EQ(lines(techConnectionLines(techSheetKind(c.typeFile), c.typeFile, c.record)), c.expected);
    }
}

// A TListNames holding the given texts in order, each with an empty first field.
TListNames list(std::initializer_list<const char*> texts)
{
    std::vector<TListNames::Entry> entries;
    for (const char* t : texts)
        entries.push_back({"", t});
    return TListNames(std::move(entries));
}

TEST(TechSheet, WordsAreTranslatedThroughTheReferenceList)
{
    // The reference list tells where a word sits, and the target list supplies the word at that
    // index. "Kolnierz" sits at indexes 1 and 2 and resolves to index 2, "Flange (later)".
    const TListNames reference = list({"Gwint zewnetrzny G", "Kolnierz", "Kolnierz"});
    const TListNames english = list({"External thread G", "Flange", "Flange (later)"});
    struct Case
    {
        const char* name;
        const char* word;
        TListNames target;
        bool haveLanguage;
        const char* expected;
    };
    // A word with no match, a target list too short for the found index, an empty target list, or
    // no language each return the word unchanged.
    const Case cases[] = {
        {"exact", "Gwint zewnetrzny G", english, true, "External thread G"},
        {"without regard to case", "GWINT ZEWNETRZNY g", english, true, "External thread G"},
        {"listed twice: the later entry", "Kolnierz", english, true, "Flange (later)"},
        {"not in the list: as stored", "Srubunek", english, true, "Srubunek"},
        {"target too short: as stored", "Kolnierz", list({"a", "b"}), true, "Kolnierz"},
        {"empty target list: as stored", "Kolnierz", TListNames{}, true, "Kolnierz"},
        {"no language: as stored", "Kolnierz", english, false, "Kolnierz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(translateTechWord(c.word, reference, c.target, c.haveLanguage), c.expected);
    }
    // An empty reference list finds nothing, so the stored word comes back.
    EXPECT_EQ(translateTechWord("Kolnierz", TListNames{}, english), "Kolnierz");

    // The catalogue's English words, and the Polish words earlier catalogues stored without the
    // letters' marks, print in the sheet's language with its letters.
    const TListNames englishWords = list({"External thread G", "Flange"});
    const TListNames polish = list({"Gwint zewnętrzny G", "Kołnierz"});
    const TListNames russian = list({"Наружная резьба G", "Фланец"});
    // In the longer form a word is looked up in the English list and, without regard to the
    // letters' marks, in the Polish list. The result comes from the last list at the index found,
    // so a mark-less "Kolnierz" still reaches the Russian word.
    EXPECT_EQ(translateTechWord("Flange", englishWords, polish, russian, true), "Фланец");
    EXPECT_EQ(translateTechWord("Kolnierz", englishWords, polish, russian, true), "Фланец");
    EXPECT_EQ(translateTechWord("FLANGE", englishWords, polish, polish, true), "Kołnierz");
}

TEST(TechSheet, MediaRowChosenByLanguageCode)
{
    THERec r;
    r.Media[0].MediumLanguage = "polski";
    r.Media[1].MediumLanguage = "Angielski";
    r.Media[2].MediumLanguage = "Czeski";
    r.Media[3].MediumLanguage = "";
    struct Case
    {
        const char* code;
        std::size_t row;
    };
    // Row 0 is stored lower-case yet matches the code "Polski", while the code "polski" matches no
    // row. An unmatched code falls back to row 1, and an empty code takes the first row whose
    // language is empty.
    const Case cases[] = {
        {"Polski", 0},    // stored with a lower-case first letter
        {"Angielski", 1}, //
        {"Czeski", 2},    //
        {"polski", 1},    // a code with a lower-case first letter matches no row
        {"Rosyjski", 1},  // no row: row 1, not row 0
        {"", 3},          // no code: the first row without a language
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseMediaRow(r, c.code), c.row) << c.code;

    // With no row lacking a language, an empty code also falls back to row 1.
    THERec full;
    for (auto& m : full.Media)
        m.MediumLanguage = "Polski";
    EXPECT_EQ(chooseMediaRow(full, ""), 1u);
}

TEST(TechSheet, CaptionsAndFooterFromTheCaptionFile)
{
    // Entry i of this caption list reads "p" followed by i, so each expectation shows which entry
    // a caption comes from. The single plate takes its location lines from entries 18 to 21; the
    // two-pass plate takes them from 45 to 48, with extra lines from 49 to 52.
    std::vector<TListNames::Entry> plateEntries(58);
    for (std::size_t i = 0; i < plateEntries.size(); ++i)
        plateEntries[i].text = "p" + std::to_string(i);
    const TListNames plate(plateEntries);

    // For Poland the contact lines come from entries 43 and 44; the version line always comes from
    // entry 42.
    const TTechnicalData single = techCaptions(TechSheetKind::Plate, "PF20.dat", plate, "Poland");
    EXPECT_EQ(single.Captions[TsTitle], "p0");
    EXPECT_EQ(single.Captions[TsMinTemperature], "p4");
    EXPECT_EQ(single.Captions[TsHotSideVolume], "p12");
    EXPECT_EQ(single.Captions[TsMedium], "p54");
    EXPECT_EQ(single.Captions[TsCatalogNumber], "p57");
    EXPECT_EQ(single.Captions[TsLocation1], "p18");
    EXPECT_EQ(single.Captions[TsLocation1 + 3], "p21");
    // A single plate has no extra location lines, so they stay empty.
    EXPECT_EQ(single.Captions[TsLocationExtra1], "");
    EXPECT_EQ(single.VersionLine, "p42");
    EXPECT_EQ(single.Contact, (std::array<std::string, 2>{"p43", "p44"}));

    // For the Czech Republic on a two-pass sheet the contact lines come from entries 50 and 51
    // instead.
    const TTechnicalData twoPass = techCaptions(TechSheetKind::Plate, "PF20-2.dat", plate, "Czech Republic");
    EXPECT_EQ(twoPass.Captions[TsLocation1], "p45");
    EXPECT_EQ(twoPass.Captions[TsLocation1 + 3], "p48");
    EXPECT_EQ(twoPass.Captions[TsLocationExtra1], "p49");
    EXPECT_EQ(twoPass.Captions[TsLocationExtra2], "p52");
    EXPECT_EQ(twoPass.Contact, (std::array<std::string, 2>{"p50", "p51"}));

    // Another contact location keeps the built-in contact lines but takes the file's version line.
    const TTechnicalData other = techCaptions(TechSheetKind::Plate, "PF20.dat", plate, "Germany");
    EXPECT_EQ(other.VersionLine, "p42");
    EXPECT_EQ(other.Contact[0], "KORVANEX Poland");

    // Shell-and-tube sheets use their own layout of 48 entries, each reading "s" followed by its
    // index: location lines from 17, the version line from 33, contact lines from 36 and 37, and
    // the angle's unit and name from 46 and 47.
    std::vector<TListNames::Entry> stEntries(48);
    for (std::size_t i = 0; i < stEntries.size(); ++i)
        stEntries[i].text = "s" + std::to_string(i);
    const TTechnicalData st =
        techCaptions(TechSheetKind::ShellAndTube, "M.dat", TListNames(stEntries), "Czech Republic");
    EXPECT_EQ(st.Captions[TsMinTemperature], "s44");
    EXPECT_EQ(st.Captions[TsTubesideVolume], "s10");
    EXPECT_EQ(st.Captions[TsLocation1], "s17");
    EXPECT_EQ(st.Captions[TsAngleUnit], "s46");
    EXPECT_EQ(st.Captions[TsAngleName], "s47");
    EXPECT_EQ(st.VersionLine, "s33");
    EXPECT_EQ(st.Contact, (std::array<std::string, 2>{"s36", "s37"}));

    // No caption file: the sheet's English wording and the built-in footer, not a blank sheet.
    const TTechnicalData none =
        techCaptions(TechSheetKind::ShellAndTube, "M.dat", TListNames{}, "Czech Republic");
    EXPECT_EQ(none.Captions[TsWorkingConditions], "WORKING CONDITIONS:");
    EXPECT_EQ(none.Captions[TsLocation1], "K1 - Inlet Hot Side");
    EXPECT_EQ(none.Contact[0], "KORVANEX Poland");
    // The version line is built in as well when there is no caption file.
    EXPECT_EQ(none.VersionLine, "Printed with VELOR 3.4.0");
}

// A plate record whose numbers the units test converts: 16 bar, 185 deg.C, an area of 0.2326 m2
// and dimension A of 350 mm.
THERec pressureRecord()
{
    THERec r;
    r.Name = "PF20-10.A";
    r.CatalogNumber = "17.0001.01";
    r.MaxPressHot = 16;
    r.MaxTempHot = 185;
    r.MinTempHot = -160;
    r.SurfaceArea = 0.2326;
    r.Volume1 = 0.276;
    r.Weight = 4.1;
    r.DimName[0] = "A";
    r.DimValue[0] = 350;
    return r;
}

TEST(TechSheet, NumbersInTheTechnicalDataPrintUnits)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<SettingsGroupId, std::pair<const char*, const char*>>> stored;
        const char* pressure;
        const char* pressureUnit;
        const char* temperature;
        const char* temperatureUnit;
        const char* dimension;
        const char* dimensionUnit;
        const char* area;
    };
    using G = SettingsGroupId;
    // Settings go into a fresh in-memory store, so each case starts from defaults. 16 bar is 1600
    // kPa (x 100); 185 deg.C is 185 * 9 / 5 + 32 = 365 deg.F; 350 mm is 350 / 25.4 = 13.78 inch.
    // With three decimals every value prints three places, so 0.2326 becomes 0.233.
    const Case cases[] = {
        {"defaults", {}, "16.0", "bar", "185", "deg.C", "350", "mm", "0.23"},
        {"kPa",
         {{G::PrintUnits, {"PressPrintUnit", "0"}}},
         "1600.0",
         "kPa",
         "185",
         "deg.C",
         "350",
         "mm",
         "0.23"},
        // A length in inch keeps two decimals (350 mm is not "14"); a rating is gauge: 16 bar is
        // 232.1 psig (16 x 14.5038), not the 217.4 an absolute pressure would give.
        {"US units",
         {{G::PrintUnits, {"TempPrintUnit", "1"}},
          {G::PrintUnits, {"LengthPrintUnit", "1"}},
          {G::PrintUnits, {"PressPrintUnit", "6"}}},
         "232.1",
         "psig",
         "365",
         "deg.F",
         "13.78",
         "inch",
         "0.23"},
        {"all printouts with three decimals",
         {{G::DecimalsPrint, {"OptionPrint", "1"}}, {G::DecimalsPrint, {"AllPrint", "3"}}},
         "16.000",
         "bar",
         "185.000",
         "deg.C",
         "350.000",
         "mm",
         "0.233"},
    };
    // An area of 0.233 m2 with the default one decimal prints as 0.23: "0.2" would be 14 % off.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySettingsStore store;
        Settings settings(store);
        // Each stored pair is a key and a value in the defaults section of its settings group.
        for (const auto& [group, value] : c.stored)
            settings.group(group).WriteString(kDefaultsSection, value.first, value.second);
        TechSheetContext context;
        // An empty caption file is enough here; only the numbers are under test.
        context.captions = techCaptions(TechSheetKind::Plate, "PF20.dat", TListNames{}, "Poland");
        context.units = techPrintUnits(settings);
        const auto sheet = buildTechSheet("PF20.dat", pressureRecord(), context);
        ASSERT_TRUE(sheet);
        // The sheet has three limit rows, pressure first and temperature second, and a plate sheet
        // gives each row one value.
        ASSERT_EQ(sheet->limits.size(), 3u);
        ASSERT_EQ(sheet->limits[0].values.size(), 1u);
        EXPECT_EQ(sheet->limits[0].values[0].value, c.pressure);
        EXPECT_EQ(sheet->limits[0].values[0].unit, c.pressureUnit);
        EXPECT_EQ(sheet->limits[1].values[0].value, c.temperature);
        EXPECT_EQ(sheet->limits[1].values[0].unit, c.temperatureUnit);
        ASSERT_EQ(sheet->dimensions.size(), 1u);
        EXPECT_EQ(sheet->dimensions[0].value, c.dimension);
        EXPECT_EQ(sheet->dimensions[0].unit, c.dimensionUnit);
        EXPECT_EQ(sheet->surfaceArea.values[0].value, c.area);
    }
}

TEST(TechSheet, DimensionsAndTheAngle)
{
    THERec r = pressureRecord();
    // Of nine dimensions, B is 0, C is -5 and four names are empty, so only A, alfa and E print. A
    // plate sheet treats alfa as a length (90 / 25.4 = 3.54 inch; E is 30 / 25.4 = 1.18). A
    // shell-and-tube sheet prints it as the angle in degrees, unaffected by the inch setting.
    r.DimName = {"A", "B", "alfa", "C", "", "", "", "", "E"};
    r.DimValue = {350, 0, 90, -5, 0, 0, 0, 0, 30};
    TechSheetContext context;
    // lengthUnit 1 is inch, as LengthPrintUnit 1 gives in the US-units case.
    context.units.lengthUnit = 1; // inch: the angle keeps its degrees
    for (TechSheetKind kind : {TechSheetKind::Plate, TechSheetKind::ShellAndTube}) {
        const char* typeFile = kind == TechSheetKind::Plate ? "PF20.dat" : "RUV.dat";
        context.captions = techCaptions(kind, typeFile, TListNames{}, "Poland");
        const auto sheet = buildTechSheet(typeFile, r, context);
        ASSERT_TRUE(sheet);
        std::vector<std::string> rows;
        for (const auto& d : sheet->dimensions)
            rows.push_back(d.name + " " + d.value + " " + d.unit);
        if (kind == TechSheetKind::Plate)
            EXPECT_EQ(rows, (std::vector<std::string>{"A: 13.78 inch", "alfa: 3.54 inch", "E: 1.18 inch"}));
        else
            EXPECT_EQ(rows, (std::vector<std::string>{"A: 13.78 inch", "Angle: 90 deg", "E: 1.18 inch"}));
    }
}

TEST(TechSheet, ReportTitleAndDrawing)
{
    THERec r = pressureRecord();
    // The drawing name becomes TechData/Drawing/<name>.wmf under the program folder, and the
    // report title is the record name, an underscore and the catalogue number.
    r.Drawing = "PF20";
    TechSheetContext context;
    context.folder = ProgramFolder("/opt/velor");
    auto sheet = buildTechSheet("PF20.dat", r, context);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->reportTitle, "PF20-10.A_17.0001.01");
    EXPECT_EQ(sheet->drawing, fs::path("/opt/velor/TechData/Drawing/PF20.wmf"));

    r.CatalogNumber.clear();
    // Empty names, and names that are or contain a parent step, a path separator or a drive
    // prefix, give no drawing at all.
    for (const char* name : {"", "..", "../../etc/passwd", "sub/PF20", "C:PF20"}) {
        r.Drawing = name;
        sheet = buildTechSheet("PF20.dat", r, context);
        ASSERT_TRUE(sheet);
        EXPECT_TRUE(sheet->drawing.empty()) << name;
    }
    // With the catalogue number cleared, the title keeps its underscore.
    EXPECT_EQ(sheet->reportTitle, "PF20-10.A_");
    // A type without a sheet kind gives no sheet.
    EXPECT_FALSE(buildTechSheet("GV.dat", r, context));
}

// ---- Whole sheets of shipped variants ----

class ShippedSheet : public ::testing::Test
{
protected:
    // Builds a sheet from the shipped standard data of one size, with the language stored in
    // memory. An unknown size is reported here, but the build still runs and returns no sheet, so
    // the caller's ASSERT on the result fails too.
    std::optional<TechSheetData> sheet(const std::string& typeFile, const std::string& size,
                                       const std::string& language)
    {
        MemorySettingsStore store;
        Settings settings(store, ProgramFolder(VELOR_RUNTIME_DIR));
        settings.group(SettingsGroupId::Language).WriteString(kDefaultsSection, "Language", language);
        // StandardTechData reads this size's shipped records from the runtime program folder.
        const THERecList records = StandardTechData(settings.programFolder(), size);
        EXPECT_FALSE(records.empty()) << size;
        return buildTechSheet(typeFile, records, settings);
    }
};

TEST_F(ShippedSheet, PlateSheetInEnglishAndPolish)
{
    // PF20-10 in English: four equal connections share one line, and a single plate has four
    // location lines.
    const auto en = sheet("PF20.dat", "PF20-10", "English");
    ASSERT_TRUE(en);
    EXPECT_EQ(en->catalogNumber, "17.0001.01");
    EXPECT_EQ(en->reportTitle, "PF20-10.A_17.0001.01");
    EXPECT_EQ(en->surfaceType.values[0].value, "Corrugated plate");
    EXPECT_EQ(en->media, std::vector<std::string>{"Water, glycol solutions, non-aggressive liquids"});
    EXPECT_EQ(lines(en->connections),
              std::vector<std::string>{"K1, K2, K3, K4: | External thread G | G 1\""});
    EXPECT_EQ(en->limits[0].caption, "Max. Pressure");
    EXPECT_EQ(en->limits[0].values[0].value, "30.0");
    EXPECT_EQ(en->volumes[0].caption, "Hot Side Volume");
    EXPECT_EQ(en->locationLines.size(), 4u);
    EXPECT_EQ(en->drawing.filename(), "PF20.wmf");

    // The same size in Polish: the catalogue's words come out translated, with their marks, and
    // the title differs from the English one.
    const auto pl = sheet("PF20.dat", "PF20-10", "Polish");
    ASSERT_TRUE(pl);
    // The catalogue's English words in Polish, with their letters.
    EXPECT_EQ(pl->surfaceType.values[0].value, "P\u0142yta karbowana");
    EXPECT_EQ(pl->media, std::vector<std::string>{"Woda, roztwory glikoli, ciecze nieagresywne"});
    EXPECT_EQ(pl->connections[0].type, "Gwint zewn\u0119trzny G");
    EXPECT_NE(pl->title, en->title);
}

TEST_F(ShippedSheet, TwoPassPlateSheet)
{
    // A two-pass plate has six location lines, the first of them for D4.
    const auto en = sheet("PF20-2.dat", "PF20-2-20", "English");
    ASSERT_TRUE(en);
    EXPECT_EQ(lines(en->connections),
              std::vector<std::string>{"D3, D4, K3, K4: | External thread G | G 1\""});
    ASSERT_EQ(en->locationLines.size(), 6u);
    EXPECT_EQ(en->locationLines[0], "D4 - Inlet Hot Side (rear plate)");
}

TEST_F(ShippedSheet, ShellAndTubeSheetsInThreeLanguages)
{
    // Shell-and-tube sheets print the material on each connection line, give each limit row two
    // values (tube side and shell side), and end the dimensions with the angle.
    const auto m = sheet("M.dat", "M 10.1000-2", "English");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->surfaceType.values[0].value, "Plain tube 12 mm");
    EXPECT_EQ(m->material, "1.4404 / P265GH");
    ASSERT_EQ(m->limits[0].values.size(), 2u);
    EXPECT_EQ(m->tubeSideCaption, "Tube Side");
    EXPECT_EQ(lines(m->connections),
              std::vector<std::string>{"K1, K2, K3, K4: | External thread G | G 1 1/2\" | 1.4404"});
    EXPECT_EQ(m->dimensions.back().name, "Angle:");
    EXPECT_EQ(m->dimensions.back().unit, "deg");

    const auto ruv = sheet("RUVD.dat", "RUV D 26.480", "English");
    ASSERT_TRUE(ruv);
    EXPECT_EQ(ruv->surfaceType.values[0].value, "Coil 20 mm");
    // K1/K4 and K2/K3 differ in their flange's pressure stage: two lines.
    EXPECT_EQ(lines(ruv->connections), (std::vector<std::string>{"K1, K4: | Flange | DN50 PN10 | 1.4404",
                                                                 "K2, K3: | Flange | DN50 PN6 | 1.4404"}));
    // Hot limits in the tube-side column, cold limits in the shell-side column.
    EXPECT_EQ(ruv->limits[1].values[0].value, "150");
    EXPECT_EQ(ruv->limits[1].values[1].value, "110");

    const auto steam = sheet("RUVW.dat", "RUV W 21.480", "English");
    ASSERT_TRUE(steam);
    EXPECT_EQ(steam->media, (std::vector<std::string>{"Steam, water", "Water"}));
    const auto steamPl = sheet("RUVW.dat", "RUV W 21.480", "Polish");
    ASSERT_TRUE(steamPl);
    EXPECT_EQ(steamPl->media, (std::vector<std::string>{"Para wodna, woda", "Woda"}));
    EXPECT_EQ(steamPl->surfaceType.values[0].value, "W\u0119\u017Cownica 25 mm");
    // Every language prints the media in its own words.
    const auto steamRu = sheet("RUVW.dat", "RUV W 21.480", "Russian");
    ASSERT_TRUE(steamRu);
    // The Russian media and connection type must differ from both the English and the Polish
    // words.
    EXPECT_NE(steamRu->media, (std::vector<std::string>{"Steam, water", "Water"}));
    EXPECT_NE(steamRu->connections[0].type, "Gwint zewnetrzny G");
    EXPECT_NE(steamRu->connections[0].type, "External thread G");
}

TEST_F(ShippedSheet, TypesWithoutASheet)
{
    MemorySettingsStore store;
    Settings settings(store, ProgramFolder(VELOR_RUNTIME_DIR));
    THERec r;
    // GT has no sheet kind, so even with a record there is no sheet.
    EXPECT_FALSE(buildTechSheet("GT.dat", THERecList{r}, settings));
    // PF20 has a kind, but an empty record list still gives no sheet.
    EXPECT_FALSE(buildTechSheet("PF20.dat", THERecList{}, settings));
}

} // namespace
} // namespace velor

namespace velor {
namespace {

TEST(TechSheetBatch, StandardSheetsOfSelectedSizesInPrintingOrder)
{
    const ProgramFolder folder(VELOR_RUNTIME_DIR);
    // Entries in the list's order; sheets come type by type in the printing order, within a type
    // in the list's order. GV and E12 sizes and unknown entries give nothing.
    const std::vector<std::string> entries = {"T 16.480", "PF10-2-24", "GV 20.2000",  "PF10-2-20",
                                              "nonsense", "E12-11",    "M 10.1000-2", "RUV 16.480"};
    const auto jobs = standardSheetsOfSizes(folder, entries);
    std::vector<std::string> got;
    for (const TechSheetJob& job : jobs) {
        got.push_back(job.typeFile + " " + job.record.Name);
        EXPECT_TRUE(job.record.Standard);
    }
    EXPECT_EQ(got, (std::vector<std::string>{"M.dat M 10.1000-2.A", "RUV.dat RUV 16.480.A",
                                             "PF10-2.dat PF10-2-24.A", "PF10-2.dat PF10-2-20.A",
                                             "T.dat T 16.480.A"}));

    // An empty entry list gives no jobs.
    EXPECT_TRUE(standardSheetsOfSizes(folder, {}).empty());
    EXPECT_TRUE(standardSheetsOfSizes(folder, {"GV 20.2000"}).empty());
    EXPECT_FALSE(standardVariant(folder, "no such size"));
    // A catalogue number picks a variant within the given size only. 17.0001.01 belongs to PF20-10
    // and so finds nothing here, and an empty number matches no variant.
    EXPECT_EQ(variantByCatalogNumber(folder, "M 10.1000-2", "01.0001.02")->Name, "M 10.1000-2.B");
    EXPECT_FALSE(variantByCatalogNumber(folder, "M 10.1000-2", "17.0001.01")); // another size's
    EXPECT_FALSE(variantByCatalogNumber(folder, "M 10.1000-2", ""));
    // A folder without the data gives no jobs rather than an error.
    EXPECT_TRUE(standardSheetsOfSizes(ProgramFolder("/nonexistent"), {"M 10.1000-2"}).empty());
}

} // namespace
} // namespace velor
