// Project names in the window title, the names Save and Save As write, and the project date.
#include "core/project/projectdate.h"
#include "core/project/projectnames.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace velor {
namespace {

TEST(ProjectNames, TitleAndName)
{
    struct Case
    {
        const char* title;
        const char* name;
    };
    const Case cases[] = {
        {"VELOR 3.4.0", ""},
        {"VELOR 3.4.0 - ", ""},
        {"VELOR 3.4.0 - Plant 1.2", "Plant 1.2"},
        {"VELOR 3.4.0 - P1_7", "P1_7"},
        {"Some other window", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(projectNameFromTitle(c.title), c.name) << c.title;

    // With an empty name, the title is the bare program title, with no " - " separator.
    EXPECT_EQ(titleForProjectName(""), "VELOR 3.4.0");
    EXPECT_EQ(titleForProjectName("abc"), "VELOR 3.4.0 - abc");
    // The name is taken from the file name alone, so the dots in the folder "v1.5" are ignored;
    // the file name is cut at its first dot, so "Plant 1.2.dca" gives "Plant 1".
    EXPECT_EQ(titleForOpenedFile("/data/v1.5/Plant 1.2.dca"), "VELOR 3.4.0 - Plant 1");
    EXPECT_EQ(titleForOpenedFile("/data/noext"), "VELOR 3.4.0 - noext");
    EXPECT_EQ(titleForOpenedFile("/data/.dca"), "VELOR 3.4.0");
}

TEST(ProjectNames, CutJoinAndChosenFile)
{
    EXPECT_EQ(cutAtFirstDot("abc.v2.dca"), "abc");
    EXPECT_EQ(cutAtFirstDot("abc"), "abc");
    EXPECT_EQ(cutAtFirstDot(".dca"), "");

    struct Join
    {
        const char* name;
        const char* number;
        const char* joined;
    };
    // The "_" is put in only when both parts are non-empty; either part alone is returned
    // unchanged.
    const Join joins[] = {{"P1", "7", "P1_7"}, {"P1", "", "P1"}, {"", "7", "7"}, {"", "", ""}};
    for (const Join& j : joins)
        EXPECT_EQ(joinNameAndNumber(j.name, j.number), j.joined) << j.name << "|" << j.number;

    const std::filesystem::path folder = "/projects";
    // The typed name is cut at its first dot and ".dca" is appended in the given folder, so
    // "abc.v2.dca" becomes /projects/abc.dca; the title carries the cut name.
    auto chosen = chosenProjectFile(folder, "abc.v2.dca");
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->file, folder / "abc.dca");
    EXPECT_EQ(chosen->title, "VELOR 3.4.0 - abc");
    // The folder part of the typed name is dropped and the file lands in the given folder; "Plant
    // 1" has no dot, so the whole name gets ".dca".
    chosen = chosenProjectFile(folder, "/elsewhere/Plant 1");
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->file, folder / "Plant 1.dca");
    // A name that is empty after cutting, or empty from the start, yields no file at all.
    EXPECT_FALSE(chosenProjectFile(folder, ".dca"));
    EXPECT_FALSE(chosenProjectFile(folder, ""));
}

TEST(ProjectNames, SavePlan)
{
    const std::filesystem::path folder = "/projects";
    // A set lookup stands in for the disk. "Plant 1.2" exists without an extension and "Known"
    // exists only as "Known.dca", so each lookup form is exercised.
    const std::set<std::filesystem::path> existing = {folder / "Plant 1.2", folder / "Known.dca"};
    auto exists = [&](const std::filesystem::path& p) { return existing.count(p) > 0; };

    struct Case
    {
        const char* title;
        SavePlan::Action action;
        std::filesystem::path file;
        const char* newTitle;
        const char* proposal;
    };
    // The last case shows that the lookup does not cut at the first dot. Cut, "Known.dca.bak"
    // would find Known.dca. Uncut, neither it nor its ".dca" form exists, so the dialog is shown
    // and proposes the name as typed.
    const Case cases[] = {
        {"VELOR 3.4.0", SavePlan::Action::AskForName, {}, "", "Project1"},
        // The name already has an extension: no ".dca" is added; the title loses the extension.
        {"VELOR 3.4.0 - Plant 1.2", SavePlan::Action::WriteExisting, folder / "Plant 1.2",
         "VELOR 3.4.0 - Plant 1", ""},
        {"VELOR 3.4.0 - Known", SavePlan::Action::WriteExisting, folder / "Known.dca", "VELOR 3.4.0 - Known",
         ""},
        {"VELOR 3.4.0 - New_3", SavePlan::Action::AskForName, {}, "", "New_3"},
        {"VELOR 3.4.0 - Known.dca.bak", SavePlan::Action::AskForName, {}, "", "Known.dca.bak"},
    };
    for (const Case& c : cases) {
        const SavePlan plan = planSave(c.title, folder, exists);
        EXPECT_EQ(plan.action, c.action) << c.title;
        EXPECT_EQ(plan.file, c.file) << c.title;
        EXPECT_EQ(plan.title, c.newTitle) << c.title;
        EXPECT_EQ(plan.proposal, c.proposal) << c.title;
    }
}

TEST(ProjectNames, DialogStartsInTheRememberedFolderOnlyIfItExists)
{
    const auto tmp = std::filesystem::temp_directory_path();
    EXPECT_EQ(dialogStartFolder(tmp, "/p"), tmp);
    // The temporary folder exists on any system, but this child of it is assumed not to, so the
    // fallback is returned.
    EXPECT_EQ(dialogStartFolder(tmp / "velor-surely-missing-folder", "/p"), "/p");
    EXPECT_EQ(dialogStartFolder("", "/p"), "/p");
}

TEST(ProjectDate, OleAutomationDates)
{
    struct Case
    {
        double ole;
        CivilDateTime civil;
    };
    // The whole part counts days from day 0 and the fraction gives the time of day. Negative
    // values are not floored: -1.25 goes one day back to 29 Dec and adds 0.25 day, giving 06:00
    // rather than 28 Dec 18:00.
    const Case cases[] = {
        {0.0, {1899, 12, 30, 0, 0, 0, 0}},
        {1.0, {1899, 12, 31, 0, 0, 0, 0}},
        {2.0, {1900, 1, 1, 0, 0, 0, 0}},
        {60.0, {1900, 2, 28, 0, 0, 0, 0}}, // no 29 Feb 1900 in this calendar
        {36526.0, {2000, 1, 1, 0, 0, 0, 0}},
        {45658.5, {2025, 1, 1, 12, 0, 0, 0}},
        {45658.75, {2025, 1, 1, 18, 0, 0, 0}},
        {-1.25, {1899, 12, 29, 6, 0, 0, 0}}, // before day 0 the fraction still adds the time
        {-2.5, {1899, 12, 28, 12, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const auto civil = civilFromOleDate(c.ole);
        ASSERT_TRUE(civil) << c.ole;
        EXPECT_EQ(*civil, c.civil) << c.ole;
        // The reverse conversion must match exactly; these fractions are exact in binary, so no
        // rounding slack is needed.
        EXPECT_DOUBLE_EQ(oleDateFromCivil(c.civil), c.ole) << c.ole;
    }

    // A time a hair before midnight rounds up into the next day.
    EXPECT_EQ(*civilFromOleDate(45658.9999999999), (CivilDateTime{2025, 1, 2, 0, 0, 0, 0}));
    const CivilDateTime t{2026, 12, 10, 11, 50, 42, 0};
    // The seconds of this time are not an exact binary fraction of a day, so this round trip
    // relies on conversion rounding to the nearest second.
    EXPECT_EQ(*civilFromOleDate(oleDateFromCivil(t)), t);
    EXPECT_EQ(formatCivil(t), "2026-12-10 11:50:42");
    // NaN and a day count far beyond any calendar year give no date rather than a wrong one.
    EXPECT_FALSE(civilFromOleDate(std::nan("")));
    EXPECT_FALSE(civilFromOleDate(1e12));
}

} // namespace
} // namespace velor
