// Paper scaling, report file names and the text export's column arithmetic.
#include "core/reports/reportlayout.h"

#include <gtest/gtest.h>

namespace velor {
namespace {

TEST(PaperScale, FollowsTheSmallerFactorWhenTheyDiffer)
{
    struct Case
    {
        const char* paper;
        double width, length;
        int percent;
    };
    const Case cases[] = {
        {"A4", 210, 297, 100},
        {"Letter", 215.9, 279.4, 94},
        {"Legal", 215.9, 355.6, 103},
        {"A5", 148, 210, 70},
        {"A3", 297, 420, 141},
        {"no printer", 0, 0, 100},
        {"A4 in tenths", 210.0, 297.04, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(paperScalePercent(c.width, c.length), c.percent) << c.paper;
}

TEST(ReportFileName, CutAtTheFirstDotOfTheName)
{
    using P = std::filesystem::path;
    EXPECT_EQ(reportFileName(P("/r/job.rev.pdf"), ReportFileKind::SavedPages), P("/r/job.qrp"));
    EXPECT_EQ(reportFileName(P("/r/job.rev.pdf"), ReportFileKind::Text), P("/r/job.txt"));
    EXPECT_EQ(reportFileName(P("/r/job"), ReportFileKind::Text), P("/r/job.txt"));
    EXPECT_EQ(reportFileName(P("/my.reports/job"), ReportFileKind::SavedPages), P("/my.reports/job.qrp"));
    EXPECT_FALSE(reportFileName(P(""), ReportFileKind::Text));
    EXPECT_FALSE(reportFileName(P("/r/"), ReportFileKind::Text));
    EXPECT_FALSE(reportFileName(P("/r/.qrp"), ReportFileKind::SavedPages));
}

TEST(TextExport, TextsAtTheirCharacterColumns)
{
    // A recorded row: caption at 27.9 mm (column 15), a right-aligned value drawn from 95 mm
    // (column 50), its unit at 96 mm, which the value already reaches: one blank after it.
    const std::vector<PageText> page{
        {27.9, 50.0, "Heat Load"}, {95.0, 50.3, "200.00"}, {96.0, 49.8, "kW"},    {27.9, 54.6, "LMTD"},
        {95.0, 54.6, "12.3"},      {10.0, 70.0, "   "},    {0.0, 80.0, "Zażółć"}, {13.3, 80.0, "x"},
    };
    const auto lines = pageTextLines(page);
    ASSERT_EQ(lines.size(), 3u) << "a blank text makes no line";
    EXPECT_EQ(lines[0], std::string(15, ' ') + "Heat Load" + std::string(26, ' ') + "200.00 kW");
    EXPECT_EQ(lines[1], std::string(15, ' ') + "LMTD" + std::string(31, ' ') + "12.3");
    // Columns count characters, not bytes: "x" at column 7 follows the six letters and a blank.
    EXPECT_EQ(lines[2], "Zażółć x");

    EXPECT_EQ(exportText({page, {{0, 10, "page 2"}}}),
              lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\npage 2\n");
}

} // namespace
} // namespace velor
