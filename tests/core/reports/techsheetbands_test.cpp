// Layout of the technical data sheets: wrapped lines foreseen, the drawing box of each sheet, and
// every text inside the band, the connection types below the plate sheet's dimensions.
#include "core/reports/techsheetbands.h"

#include <gtest/gtest.h>
#include <string>

namespace velor {
namespace {

// Each case gives a text, the box width in mm and the width of one character in mm, and expects a
// number of wrapped lines. Words move whole to the next line, and a word longer than a line is
// split. So "ab abcdefghijklmnopqrst" in 10 mm takes three lines: "ab" alone, then the
// 20-character word over two. Empty text takes zero lines.
TEST(TechSheetBands, WrappedLineCount)
{
    struct Case
    {
        const char* text;
        double width, charMm;
        std::size_t lines;
    };
    // In the 27 mm case at 1.905 mm per character, about 14 characters fit on a line. "Water,
    // glycol" fits, but "solutions, oils" is 15 characters, so "oils" needs a third line.
    const Case cases[] = {
        {"", 10, 1, 0},
        {"abc", 10, 1, 1},
        {"abcde fghij", 11, 1, 1}, // 11 characters in 11
        {"abcde fghij", 10, 1, 2},
        {"abcde fghij klmno", 11, 1, 2},
        {"abcdefghijklmnopqrst", 10, 1, 2}, // one word longer than a line is broken
        {"ab abcdefghijklmnopqrst", 10, 1, 3},
        {"Water, glycol solutions, oils", 27, 1.905, 3},
        {"a", 0.5, 1, 1}, // a box narrower than a character still takes one per line
    };
    // The text and width go into the failure message so a failing case can be told apart from the
    // others.
    for (const Case& c : cases)
        EXPECT_EQ(wrappedLineCount(c.text, c.width, c.charMm), c.lines) << c.text << " in " << c.width;
}

// Builds a sheet with every field filled, so each heading, row and caption produces a text in the
// layout.
TechSheetData sheetOf(TechSheetKind kind)
{
    TechSheetData s;
    s.kind = kind;
    s.title = "TITLE";
    s.name = "PF20-10.A";
    s.catalogCaption = "Catalog Number:";
    s.catalogNumber = "17.0001.01";
    s.drawing = "/data/TechData/Drawing/PF20.wmf";
    s.workingHeading = "WORKING CONDITIONS:";
    for (const char* caption : {"Max. Pressure", "Max. Temperature", "Min. Temperature"})
        s.limits.push_back({caption, {{"30.0", "bar"}, {"16.0", "bar"}}});
    if (kind == TechSheetKind::Plate)
        for (TechRow& row : s.limits)
            row.values.pop_back();
    s.mediumCaption = "Medium";
    s.media = {"Water, glycol solutions, non-aggressive liquids"};
    s.designHeading = "DESIGN DATA:";
    s.surfaceType = {"Type", {{"Corrugated plate", ""}}};
    s.surfaceArea = {"Size", {{"0.2", "m2"}}};
    s.volumes = {{"Hot Side Volume", {{"0.3", "l"}}}, {"Cold Side Volume", {{"0.2", "l"}}}};
    s.weight = {"Weight", {{"4.1", "kg"}}};
    s.locationHeading = "LOCATION:";
    s.locationLines = {"K1", "K2", "K3", "K4"};
    s.dimensionsHeading = "DIMENSIONS:";
    // Nine dimension rows, A: to I:. The test reads "I:" as the last row when it places the
    // connection types.
    for (const char* name : {"A:", "B:", "C:", "D:", "E:", "F:", "G:", "H:", "I:"})
        s.dimensions.push_back({name, "350", "mm"});
    s.connectionsHeading = "CONNECTION TYPES:";
    s.connections = {{"K1, K2, K3, K4:", "External thread G", "G 1\"", ""}};
    s.standardsHeading = "STANDARDS:";
    s.standardsText = "Design, materials and pressure tests";
    s.contact = {"KORVANEX Poland", "Heat exchangers"};
    s.versionLine = "Printed with VELOR 3.4.0";
    return s;
}

// Returns the first text in the band equal to the given string, or nullptr if none matches. The
// pointer points into band.texts and is valid only while that band lives.
const BandText* find(const Band& band, const std::string& text)
{
    for (const BandText& t : band.texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

TEST(TechSheetBands, PlateAndShellAndTubeLayouts)
{
    for (TechSheetKind kind : {TechSheetKind::Plate, TechSheetKind::ShellAndTube}) {
        SCOPED_TRACE(kind == TechSheetKind::Plate ? "plate" : "shell and tube");
        const TechSheetData s = sheetOf(kind);
        const auto bands = techSheetBands(s);
        // The layout is exactly a title band, one data band and a page footer. The ASSERT stops
        // the test before bands[2] is read if the count differs.
        ASSERT_EQ(bands.size(), 3u);
        EXPECT_EQ(bands[0].kind, BandKind::Title);
        EXPECT_EQ(bands[2].kind, BandKind::PageFooter);
        const Band& data = bands[1];

        ASSERT_EQ(data.pictures.size(), 1u);
        const BandPicture& drawing = data.pictures[0];
        EXPECT_EQ(drawing.name, s.drawing.string());
        // A plate drawing has a fixed width and height. A shell-and-tube drawing only has its
        // height fixed and its right edge on the band edge, so its x follows from its width.
        if (kind == TechSheetKind::Plate) {
            EXPECT_DOUBLE_EQ(drawing.width, kPlateDrawingWidthMm);
            EXPECT_DOUBLE_EQ(drawing.height, kPlateDrawingHeightMm);
        } else {
            EXPECT_DOUBLE_EQ(drawing.x + drawing.width, kBandWidthMm);
            EXPECT_DOUBLE_EQ(drawing.height, kShellAndTubeDrawingHeightMm);
        }
        // Every text in every band must start inside the band width and above the band's bottom,
        // since y is checked against the band height.
        for (const Band& band : bands) {
            for (const BandText& t : band.texts) {
                EXPECT_GE(t.x, 0.0) << t.text;
                EXPECT_LE(t.x, kBandWidthMm) << t.text;
                EXPECT_LT(t.y, band.height) << t.text;
            }
        }
        // Texts left of the shell-and-tube drawing stay clear of it while beside it.
        if (kind == TechSheetKind::ShellAndTube) {
            for (const BandText& t : data.texts) {
                // Only left-aligned texts whose y is above the drawing's bottom edge count as
                // beside it. Texts lower down may run under the drawing.
                if (t.y < drawing.y + drawing.height && t.align == TextAlign::Left) {
                    EXPECT_LT(t.x, drawing.x) << t.text;
                }
            }
        }

        // The connection types start no higher than the last dimension row.
        const BandText* lastDimension = find(data, "I:");
        const BandText* connections = find(data, s.connectionsHeading);
        // Both lookups must succeed before they are dereferenced below.
        ASSERT_TRUE(lastDimension && connections);
        // The heading may sit on the same row as the last dimension (GE), but its first line must
        // be strictly lower (GT).
        EXPECT_GE(connections->y, lastDimension->y);
        const BandText* line = find(data, "External thread G");
        ASSERT_TRUE(line);
        EXPECT_GT(line->y, lastDimension->y);
    }

    // No drawing file: the drawing box stays empty, everything else is laid out the same.
    TechSheetData s = sheetOf(TechSheetKind::Plate);
    const auto withDrawing = techSheetBands(s);
    s.drawing.clear();
    const auto without = techSheetBands(s);
    EXPECT_TRUE(without[1].pictures.empty());
    EXPECT_EQ(without[1].texts.size(), withDrawing[1].texts.size());
}

} // namespace
} // namespace velor
