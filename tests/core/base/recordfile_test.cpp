// Record-file reads and atomic replacement.
#include "core/base/recordfile.h"
#include "support/specialfile.h"
#include "support/tempfolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <limits>

namespace velor {
namespace {

// TearDown switches the injected replace failure off again, even after a failed assertion ended
// the test early, so it cannot reach the next test.
class RecordFileTest : public ::testing::Test
{
protected:
    void SetUp() override { dir = temp.path(); }
    void TearDown() override { detail::setReplaceFailureForTesting(false); }
    test::TempFolder temp{"velor-recordfile"};
    std::filesystem::path dir;
};

// Seven bytes in records of three make two whole records, starting with 1 and 4. The seventh byte
// is too short for a third. A missing file gives an empty list, not an error.
TEST_F(RecordFileTest, TrailingPartialRecordIsIgnored)
{
    const auto path = dir / "r.dat";
    ASSERT_TRUE(replaceFile(path, Bytes{1, 2, 3, 4, 5, 6, 7}));
    const auto records = readRecords<int>(path, 3, [](const std::uint8_t* p) { return int(p[0]); });
    EXPECT_EQ(records, (std::vector<int>{1, 4}));
    EXPECT_TRUE(readRecords<int>(dir / "missing.dat", 3, [](const std::uint8_t*) { return 0; }).empty());
}

// Appends accumulate in order and a replace discards them. No r.dat.new may remain beside the
// target afterwards.
TEST_F(RecordFileTest, ReplaceAndAppend)
{
    const auto path = dir / "r.dat";
    ASSERT_TRUE(appendToFile(path, Bytes{1, 2}));
    ASSERT_TRUE(appendToFile(path, Bytes{3}));
    EXPECT_EQ(*readWholeFile(path), (Bytes{1, 2, 3}));
    ASSERT_TRUE(replaceFile(path, Bytes{9}));
    EXPECT_EQ(*readWholeFile(path), (Bytes{9}));
    EXPECT_FALSE(std::filesystem::exists(dir / "r.dat.new"));
}

// With the rename forced to fail, replaceFile returns an error with a message. The old bytes stay,
// and the file named by the third argument is not created.
TEST_F(RecordFileTest, FailedReplacementKeepsTheOriginal)
{
    const auto path = dir / "r.dat";
    ASSERT_TRUE(replaceFile(path, Bytes{1, 2, 3}));
    detail::setReplaceFailureForTesting(true);
    const Status s = replaceFile(path, Bytes{4}, dir / "Oldr.dat");
    EXPECT_FALSE(s);
    EXPECT_FALSE(s.error().message.empty());
    EXPECT_EQ(*readWholeFile(path), (Bytes{1, 2, 3}));
    EXPECT_FALSE(std::filesystem::exists(dir / "Oldr.dat"));
}

// A file the user made read-only is kept by every writer, although a rename would replace it.
TEST_F(RecordFileTest, ReadOnlyTargetIsRefusedByEveryWriter)
{
    // The lambdas capture nothing, so they convert to plain function pointers and both writers go
    // through the same checks.
    const struct
    {
        const char* name;
        Status (*write)(const std::filesystem::path&);
    } writers[] = {
        {"replace", [](const std::filesystem::path& p) { return replaceFile(p, Bytes{9}); }},
        {"append", [](const std::filesystem::path& p) { return appendToFile(p, Bytes{9}); }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.name);
        const auto path = dir / (std::string(w.name) + ".dat");
        ASSERT_TRUE(replaceFile(path, Bytes{1, 2, 3}));
        // Every write bit is cleared here, and each writer must refuse with a message containing
        // "read-only".
        std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
        const Status s = w.write(path);
        ASSERT_FALSE(s);
        EXPECT_NE(s.error().message.find("read-only"), std::string::npos) << s.error().message;
        EXPECT_EQ(*readWholeFile(path), (Bytes{1, 2, 3}));
        EXPECT_TRUE(checkWritable(dir / "missing.dat")); // a new file may be created
    }
}

// An append that fails (here at the final rename, as on a full disk or a locked file) leaves the
// file exactly as it was and no scratch file behind.
TEST_F(RecordFileTest, FailedAppendLeavesTheFileAsItWas)
{
    const auto path = dir / "r.dat";
    ASSERT_TRUE(appendToFile(path, Bytes{1, 2, 3}));
    detail::setReplaceFailureForTesting(true);
    EXPECT_FALSE(appendToFile(path, Bytes{4, 5}));
    detail::setReplaceFailureForTesting(false);
    EXPECT_EQ(*readWholeFile(path), (Bytes{1, 2, 3}));
    EXPECT_FALSE(std::filesystem::exists(dir / "r.dat.new"));
}

// Records holding a real that is not a number are left out and counted; the rest keep their order.
TEST_F(RecordFileTest, SoundRecordsLeaveOutAndCountTheDamagedOnes)
{
    // Six reals are written back to back, kExtendedSize bytes each. NaN and both infinities fail
    // the check, so three are refused and 1.5, -2 and 0 remain.
    const auto path = dir / "reals.dat";
    const long double values[] = {1.5L,
                                  std::numeric_limits<long double>::quiet_NaN(),
                                  -2,
                                  std::numeric_limits<long double>::infinity(),
                                  -std::numeric_limits<long double>::infinity(),
                                  0};
    Bytes data;
    for (long double v : values) {
        const auto bytes = encodeExtended(v);
        data.insert(data.end(), bytes.begin(), bytes.end());
    }
    ASSERT_TRUE(replaceFile(path, data));
    const auto read = readSoundRecords<long double>(
        path, kExtendedSize, [](const std::uint8_t* at) { return getExtended(at); },
        [](long double v) { return allFinite(v); });
    EXPECT_EQ(read.records, (std::vector<long double>{1.5L, -2, 0}));
    EXPECT_EQ(read.refused, 3u);
    // The wording follows the count: "records … hold" for three, "record … holds" for one.
    EXPECT_EQ(refusedRecordsMessage(3, path),
              "3 records of " + path.string() + " hold a value that is not a number");
    EXPECT_EQ(refusedRecordsMessage(1, path),
              "1 record of " + path.string() + " holds a value that is not a number");
}

// Whatever is not a regular file is refused as an unreadable file is, at once: a FIFO would make
// an ordinary open wait for a writer for ever.
TEST_F(RecordFileTest, WhatIsNotARegularFileIsRefusedWithoutWaiting)
{
    ASSERT_TRUE(replaceFile(dir / "plain.dat", Bytes{7, 8}));
    EXPECT_EQ(readWholeFile(dir / "plain.dat").value_or(Bytes{}), (Bytes{7, 8}));
    EXPECT_TRUE(checkReadable(dir / "plain.dat"));

    const auto missing = dir / "missing.dat";
    EXPECT_EQ(readWholeFile(missing).error().message, missing.string() + " is missing");
    // A path below a regular file cannot exist, so it is reported as missing, like an absent file.
    EXPECT_EQ(checkReadable(dir / "plain.dat" / "below.dat").error().message,
              (dir / "plain.dat" / "below.dat").string() + " is missing");

    for (const auto kind : {test::SpecialFile::Fifo, test::SpecialFile::Folder, test::SpecialFile::Socket}) {
        SCOPED_TRACE(test::specialFileName(kind));
        const auto path = dir / "special.dat";
        ASSERT_TRUE(test::makeSpecialFile(path, kind));
        const std::string refused = "cannot read " + path.string() + " (not a regular file)";
        Status checked;
        Result<Bytes> read = Bytes{};
        Status appended;
        // The three calls run under a time limit, so one that blocks on a FIFO fails the test
        // instead of hanging it.
        ASSERT_TRUE(test::finishesWithin(
            [&] {
                checked = checkReadable(path);
                read = readWholeFile(path);
                appended = appendToFile(path, Bytes{1});
            },
            path));
        ASSERT_FALSE(checked.ok());
        EXPECT_EQ(checked.error().message, refused);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error().message, refused);
        ASSERT_FALSE(appended.ok());
        EXPECT_EQ(appended.error().message, refused);
    }
    // A device as well; reading it would never end for some.
    EXPECT_EQ(checkReadable("/dev/null").error().message, "cannot read /dev/null (not a regular file)");

    // Root is not stopped by permission bits, so this case runs only for other users. The message
    // carries the system's error text.
    if (::geteuid() != 0) {
        std::filesystem::permissions(dir / "plain.dat", std::filesystem::perms::none);
        EXPECT_EQ(readWholeFile(dir / "plain.dat").error().message,
                  "cannot read " + (dir / "plain.dat").string() + " (Permission denied)");
    }
}

TEST_F(RecordFileTest, UnwritableFolderIsAnError)
{
    // Missing parent folders are not created, so both writers fail.
    EXPECT_FALSE(appendToFile(dir / "no" / "such" / "folder.dat", Bytes{1}));
    EXPECT_FALSE(replaceFile(dir / "no" / "such" / "folder.dat", Bytes{1}));
}

} // namespace
} // namespace velor
