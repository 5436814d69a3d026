// Catalogue files: the type list, size lookups, variant names, connection choice and technical data.
#include "core/base/recordfile.h"
#include "core/catalogue/catalogue.h"
#include "core/catalogue/exchangertypes.h"
#include "support/tempfolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <limits>

namespace velor {
namespace {

// Every read and write in these tests uses this single code page.
constexpr CodePage kCp = CodePage::Windows1252;

// Each test gets a fresh temporary root. SetUp builds the ProgramFolder from it, so every path
// helper resolves under that root.
class CatalogueFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = temp.path();
        folder = ProgramFolder(root);
    }
    // All values are set to 1 so none of them is zero or negative, and AreaUnit is then overridden
    // to tell records apart after a lookup.
    static TSizeRecord size(std::int32_t id, std::string name, long double area)
    {
        TSizeRecord r;
        r.Id = id;
        r.Name = std::move(name);
        r.Values.fill(1);
        r.value(SizeValue::AreaUnit) = area;
        return r;
    }

    // The cold temperature limits and both pressures are fixed, so only MaxTempHot and Standard
    // vary between the records a test writes.
    static THERec he(std::string name, long double maxTempHot, bool standard = false)
    {
        THERec r;
        r.Name = std::move(name);
        r.MaxTempHot = maxTempHot;
        r.MaxTempCold = 150;
        r.MinTempHot = -10;
        r.MinTempCold = -10;
        r.MaxPressHot = 16;
        r.MaxPressCold = 16;
        r.Standard = standard;
        return r;
    }

    // Names are returned in the order the reader delivered the records.
    static std::vector<std::string> names(const THERecList& list)
    {
        std::vector<std::string> n;
        for (const THERec& r : list)
            n.push_back(r.Name);
        return n;
    }

    // Appends count bytes of 0xAB, which creates the file if it is absent. It is used to leave a
    // partial record at the end, which every reader must ignore.
    void appendGarbage(const std::filesystem::path& path, std::size_t count)
    {
        ASSERT_TRUE(appendToFile(path, Bytes(count, 0xAB)));
    }

    // Declared before root and folder, so the temporary folder exists before SetUp reads its path.
    test::TempFolder temp{"velor-catalogue"};
    std::filesystem::path root;
    ProgramFolder folder;
};

// The type table has a fixed order. "RUV D" (index 9) is a code, while "RUVD" is only the stem of
// its file name.
TEST(ExchangerTypesTest, TableOrderFilesFamiliesAndNodes)
{
    const auto types = exchangerTypes();
    ASSERT_EQ(types.size(), static_cast<std::size_t>(kExchangerTypeCount));
    EXPECT_EQ(types.front().code, "M");
    EXPECT_EQ(types.back().code, "PH150-2");
    // PG55 and PG55-2 follow PH90-2 in the fixed order.
    EXPECT_EQ(exchangerTypeIndex("PH90-2"), 25);
    EXPECT_EQ(exchangerTypeIndex("PG55"), 26);
    EXPECT_EQ(exchangerTypeIndex("PG55-2"), 27);
    EXPECT_EQ(exchangerTypeIndex("RUV D"), 9);
    EXPECT_FALSE(exchangerTypeIndex("RUVD").has_value());

    // tubularFlag is 0 for Plate and BrazedPlate and 1 for every other family. Exactly four types,
    // GT, GV, E12 and E57, have no tree node.
    int withoutNode = 0;
    for (const ExchangerType& t : types) {
        EXPECT_EQ(t.file, catalogueFileName(t.code)) << t.code;
        EXPECT_EQ(findExchangerType(t.code), &t);
        EXPECT_EQ(findExchangerTypeByFile(t.file), &t);
        const bool plate = t.family == ExchangerFamily::Plate || t.family == ExchangerFamily::BrazedPlate;
        EXPECT_EQ(tubularFlag(t), plate ? 0 : 1) << t.code;
        withoutNode += t.inTree ? 0 : 1;
    }
    EXPECT_EQ(withoutNode, 4);
    for (std::string_view hidden : {"GT", "GV", "E12", "E57"})
        EXPECT_FALSE(findExchangerType(hidden)->inTree) << hidden;
    EXPECT_EQ(findExchangerType("RUV WD")->file, "RUVWD.dat");
    EXPECT_EQ(findExchangerType("E12")->family, ExchangerFamily::Plate);
    EXPECT_EQ(findExchangerType("GT")->family, ExchangerFamily::ShellAndTube);
    EXPECT_EQ(findExchangerType("TWD")->family, ExchangerFamily::ShellAndCoil);
}

// Two sizes share the name "T 16.480", and kSizeRecordSize - 1 trailing bytes add no third record.
TEST_F(CatalogueFiles, DuplicateNamesTrailingBytesAndMissingFiles)
{
    ASSERT_TRUE(writeTypeFile(
        folder, "T.dat", {size(1, "T 16.480", 0.4L), size(2, "T 16.480", 9), size(3, "T 21.480", 1)}, kCp));
    appendGarbage(typeFilePath(folder, "T.dat"), kSizeRecordSize - 1);

    // SizeNames keeps duplicates, while ReadSize returns the first match (Id 1, area 0.4) and not
    // the later one with area 9.
    EXPECT_EQ(SizeNames(folder, "T.dat", kCp),
              (std::vector<std::string>{"T 16.480", "T 16.480", "T 21.480"}));
    const TSizeRecord first = ReadSize(folder, "T.dat", "T 16.480", kCp);
    EXPECT_EQ(first.Id, 1);
    EXPECT_EQ(first.AreaUnit(), 0.4L);
    EXPECT_EQ(ReadSize(folder, "T.dat", "T 21.480", kCp).Id, 3);

    // Lookup is exact and case-sensitive: a lower-case first letter, a shorter name and a missing
    // file all give the notFound record.
    for (const auto& [file, name] :
         {std::pair{"T.dat", "t 16.480"}, std::pair{"T.dat", "T 16.48"}, std::pair{"TD.dat", "T 16.480"}}) {
        // notFound means Id -1 with every value zero.
        const TSizeRecord none = ReadSize(folder, file, name, kCp);
        EXPECT_EQ(none.Id, -1) << file << " " << name;
        for (long double v : none.Values)
            EXPECT_EQ(v, 0);
    }
    EXPECT_TRUE(SizeNames(folder, "TD.dat", kCp).empty());

    // A file shorter than one record holds no size.
    appendGarbage(typeFilePath(folder, "TW.dat"), 100);
    EXPECT_TRUE(SizeNames(folder, "TW.dat", kCp).empty());
    EXPECT_EQ(ReadSize(folder, "TW.dat", "", kCp).Id, -1);
}

// A name held by two type files belongs to the first of them in the fixed type order.
TEST_F(CatalogueFiles, SizeTypeIsTheFirstTypeInFixedOrder)
{
    // PH90-2 (index 25) precedes PG55 (26) and PH150, so the shared name "X-20" resolves to
    // PH90-2. A name found in no file gives nullptr.
    ASSERT_TRUE(writeTypeFile(folder, "PG55.dat", {size(1, "X-20", 1), size(2, "PG55-20", 1)}, kCp));
    ASSERT_TRUE(writeTypeFile(folder, "PH90-2.dat", {size(1, "X-20", 2)}, kCp));
    ASSERT_TRUE(writeTypeFile(folder, "PH150.dat", {size(1, "X-20", 3)}, kCp));
    EXPECT_EQ(findSizeType(folder, "X-20", kCp), findExchangerType("PH90-2"));
    EXPECT_EQ(findSizeType(folder, "PG55-20", kCp), findExchangerType("PG55"));
    EXPECT_EQ(findSizeType(folder, "Y-20", kCp), nullptr);
}

TEST(VariantNamesTest, VariantLetterAndBelonging)
{
    // Only a single character from 'A' to 'Z' is a variant letter. '@' and '[' are the neighbours
    // of that range, and a byte above 0x7F is also refused.
    for (const auto& [text, letter] : std::vector<std::pair<std::string, bool>>{{"A", true},
                                                                                {"Z", true},
                                                                                {"a", false},
                                                                                {"", false},
                                                                                {"AB", false},
                                                                                {"@", false},
                                                                                {"[", false},
                                                                                {"1", false},
                                                                                {"\xC4", false}})
        EXPECT_EQ(IsVariantLetter(text), letter) << text;

    struct Case
    {
        std::string record;
        std::string size;
        bool belongs;
    };
    // A record belongs to a size when it equals the size or continues with '.' and an upper-case
    // letter. Only the character after the dot is checked, so "N 10.AB" and "N 10.A.x" belong. "N
    // 10..A", "N 10." and the "-2" or "-60" extensions do not.
    const Case cases[] = {
        {"N 10", "N 10", true},     {"N 10.A", "N 10", true},   {"N 10.a", "N 10", false},
        {"N 10-2", "N 10", false},  {"N 10.", "N 10", false},   {"N 10.AB", "N 10", true},
        {"N 10.A.x", "N 10", true}, {"N 100.A", "N 10", false}, {"N 1", "N 10", false},
        {"n 10.A", "N 10", false},  {"N 10..A", "N 10", false}, {"PG40-2-60", "PG40-2", false},
        {"", "N 10", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(belongsToSize(c.record, c.size), c.belongs)
            << '"' << c.record << "\" to \"" << c.size << '"';
}

// The chosen diameter is the first row where flow / area is at most 60 m/s. Without a diameters
// file the result is empty.
TEST_F(CatalogueFiles, ConnectionForFlowTakesTheFirstDiameterWithinSixtyMetresPerSecond)
{
    EXPECT_EQ(ConnectionForFlow(folder, 0.01L, kCp), ""); // no table
    const long double a10 = 1.504396e-04L, a15 = 2.291214e-04L, a20 = 3.969013e-04L;
    // The zero-area "broken" row stays in the table, because table[3] is DN20. It is never chosen:
    // after DN10 fails, the next pick is DN15.
    ASSERT_TRUE(writeDiameters(
        folder, {{1, "DN10", a10}, {2, "broken", 0}, {3, "DN15", a15}, {4, "DN20", a20}}, kCp));
    // These 64 bytes are fewer than one diameter record, whose Area alone starts at offset 55, so
    // they add no row.
    appendGarbage(diametersPath(folder), 64);

    const TDiamP table = ReadDiameters(folder, kCp);
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[3], (std::pair<std::string, long double>{"DN20", a20}));

    // At 60 * a10 the speed is exactly 60 m/s, so DN10 qualifies. A factor of 1 + 1e-12 moves the
    // pick to DN15, the same margin past DN20 leaves nothing, and a NaN flow matches no row.
    const struct
    {
        long double flow; // m3/s
        const char* expected;
    } cases[] = {
        {0, "DN10"},
        {60 * a10, "DN10"}, // exactly 60 m/s qualifies
        {60 * a10 * (1 + 1e-12L), "DN15"},
        {60 * a20, "DN20"},
        {60 * a20 * (1 + 1e-12L), ""}, // beyond the largest connection
        {std::numeric_limits<long double>::quiet_NaN(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConnectionForFlow(folder, c.flow, kCp), c.expected) << static_cast<double>(c.flow);
}

// The limit record holds MaxTempHot 150, MaxTempCold 110, MinTempHot -10, MinTempCold -5 and
// pressures 16 and 10. The duty puts each value exactly on one of these limits.
TEST(LimitsTest, EveryLimitIsInclusiveAndRefusesBeyond)
{
    TParamRec l{"X", 150, 110, -10, -5, 16, 10};
    const LimitDuty edge{150, -10, -5, 110, 16, 10}; // every value on its limit
    EXPECT_TRUE(limitsAdmit(l, edge));
    // Each lambda pushes a single value 0.01 past its own limit, in the direction that limit
    // guards. A NaN temperature must also be refused.
    const std::function<void(LimitDuty&)> beyond[] = {
        [](LimitDuty& d) { d.tHotIn += 0.01L; },
        [](LimitDuty& d) { d.tHotOut -= 0.01L; },
        [](LimitDuty& d) { d.tColdIn -= 0.01L; },
        [](LimitDuty& d) { d.tColdOut += 0.01L; },
        [](LimitDuty& d) { d.pHotBar += 0.01L; },
        [](LimitDuty& d) { d.pColdBar += 0.01L; },
        [](LimitDuty& d) { d.tHotIn = std::numeric_limits<long double>::quiet_NaN(); },
    };
    // Each case starts from the admitted edge duty, so exactly one value is out of range.
    for (std::size_t i = 0; i < std::size(beyond); ++i) {
        LimitDuty d = edge;
        beyond[i](d);
        EXPECT_FALSE(limitsAdmit(l, d)) << "case " << i;
    }
}

TEST_F(CatalogueFiles, TechnicalDataByDutyVariantAndStandard)
{
    // Without a he.dat file every query is empty.
    EXPECT_TRUE(TechDataVariants(folder, "N", kCp).empty());
    EXPECT_TRUE(TechDataForDuty(folder, "", 100, 50, 10, 40, 5, 5, kCp).empty());

    // kHERecSize - 2 trailing bytes follow these eight records and add no record.
    ASSERT_TRUE(writeTechData(folder,
                              {he("N.A", 150, true), he("N.a", 150, true), he("N-2", 150), he("N.", 150),
                               he("N.B", 90), he("N", 200), he("NX.A", 150, true), he("N.CD", 150, true)},
                              kCp));
    appendGarbage(techDataPath(folder), kHERecSize - 2);

    // Variants of "N" keep file order. "N" itself counts, while "N.a", "N-2", "N." and "NX.A" do
    // not belong to it.
    EXPECT_EQ(names(TechDataVariants(folder, "N", kCp)),
              (std::vector<std::string>{"N.A", "N.B", "N", "N.CD"}));
    // Of the variants, only those with Standard set are returned: N.A and N.CD.
    EXPECT_EQ(names(StandardTechData(folder, "N", kCp)), (std::vector<std::string>{"N.A", "N.CD"}));
    // A duty temperature of 100 drops N.B, whose MaxTempHot is 90. At 180 only "N" (limit 200)
    // remains.
    EXPECT_EQ(names(TechDataForDuty(folder, "N", 100, 50, 10, 40, 5, 5, kCp)),
              (std::vector<std::string>{"N.A", "N", "N.CD"}));
    EXPECT_EQ(names(TechDataForDuty(folder, "N", 180, 50, 10, 40, 5, 5, kCp)),
              (std::vector<std::string>{"N"}));
    // An empty size name filters every record by its limits alone.
    EXPECT_EQ(names(TechDataForDuty(folder, "", 100, 50, 10, 40, 5, 5, kCp)),
              (std::vector<std::string>{"N.A", "N.a", "N-2", "N.", "N", "NX.A", "N.CD"}));
    // A pressure of 17 is above every record's MaxPressHot of 16, so nothing is admitted.
    EXPECT_TRUE(TechDataForDuty(folder, "N", 100, 50, 10, 40, 17, 5, kCp).empty());
}

// A record holding a NaN or an infinity is damaged: every catalogue reader leaves it out as if it
// were not in the file (a size of that name further on is found instead) and the count names it.
TEST_F(CatalogueFiles, RecordsHoldingANonFiniteValueAreLeftOutAndCounted)
{
    constexpr long double nan = std::numeric_limits<long double>::quiet_NaN();
    constexpr long double inf = std::numeric_limits<long double>::infinity();
    // The damaged "T 16.480" comes first, so ReadSize must skip it and return the later record
    // with Id 3.
    TSizeRecord damaged = size(1, "T 16.480", 0.4L);
    damaged.value(SizeValue::DhTube) = nan;
    ASSERT_TRUE(
        writeTypeFile(folder, "T.dat", {damaged, size(2, "T 21.480", 1), size(3, "T 16.480", 9)}, kCp));
    ASSERT_TRUE(writeWorkingLimits(
        folder, {{"T 16.480.A", inf, 180, -10, -10, 10, 10}, {"T 16.480.B", 1, 2, 3, 4, 5, 6}}, kCp));
    ASSERT_TRUE(writeDiameters(folder, {{1, "DN10", nan}, {2, "DN15", 2.291214e-04L}}, kCp));
    THERec heDamaged = he("T 16.480.A", 150, true);
    heDamaged.SurfaceArea = -inf;
    ASSERT_TRUE(writeTechData(folder, {heDamaged, he("T 16.480.B", 150)}, kCp));

    // The damaged record disappears from the name list as well, leaving only the two finite
    // records in file order.
    EXPECT_EQ(SizeNames(folder, "T.dat", kCp), (std::vector<std::string>{"T 21.480", "T 16.480"}));
    EXPECT_EQ(ReadSize(folder, "T.dat", "T 16.480", kCp).Id, 3);
    ASSERT_EQ(ReadWorkingLimits(folder, kCp).size(), 1u);
    EXPECT_EQ(ReadWorkingLimits(folder, kCp)[0].Name, "T 16.480.B");
    EXPECT_EQ(ReadDiameters(folder, kCp), (TDiamP{{"DN15", 2.291214e-04L}}));
    EXPECT_EQ(names(TechDataVariants(folder, "T 16.480", kCp)), (std::vector<std::string>{"T 16.480.B"}));
    // The only standard variant was the damaged one, so no standard data remains.
    EXPECT_TRUE(StandardTechData(folder, "T 16.480", kCp).empty());

    // Each of the four files holds one non-finite record. A missing file counts zero.
    for (const auto& path : {typeFilePath(folder, "T.dat"), workingLimitsPath(folder), diametersPath(folder),
                             techDataPath(folder)})
        EXPECT_EQ(RefusedCatalogueRecords(path, kCp), 1u) << path;
    EXPECT_EQ(RefusedCatalogueRecords(typeFilePath(folder, "M.dat"), kCp), 0u); // missing
}

TEST_F(CatalogueFiles, WorkingLimitsAndWritersUseTheProgramFolders)
{
    EXPECT_TRUE(ReadWorkingLimits(folder, kCp).empty());
    // ParamRec fields end at offset 362, so 361 trailing bytes are fewer than one record and add
    // nothing.
    ASSERT_TRUE(writeWorkingLimits(
        folder, {{"M 10.1000-2.A", 180, 180, -10, -10, 10, 10}, {"M 10.1000-2.B", 1, 2, 3, 4, 5, 6}}, kCp));
    appendGarbage(workingLimitsPath(folder), 361);
    const TParamRecList limits = ReadWorkingLimits(folder, kCp);
    ASSERT_EQ(limits.size(), 2u);
    EXPECT_EQ(limits[1].Name, "M 10.1000-2.B");
    EXPECT_EQ(limits[1].MaxPressCold, 6);

    // Limits, diameters and type files live under HeatExch, and technical data under TechData.
    EXPECT_EQ(workingLimitsPath(folder), root / "HeatExch" / "ParamW.dat");
    EXPECT_EQ(diametersPath(folder), root / "HeatExch" / "DiameterP.dat");
    EXPECT_EQ(techDataPath(folder), root / "TechData" / "he.dat");
    ASSERT_TRUE(writeTypeFile(folder, "RUVD.dat", {size(1, "RUV D 26.480", 2)}, kCp));
    // A type file is written as bare records with nothing added, so one size gives exactly
    // kSizeRecordSize bytes.
    EXPECT_EQ(std::filesystem::file_size(root / "HeatExch" / "RUVD.dat"), kSizeRecordSize);
}

} // namespace
} // namespace velor
