// Customer and person files: byte fixtures, lookups, append numbering, in-place updates.
#include "core/base/recordfile.h"
#include "core/directory/directory.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

namespace velor {
namespace {

// Every test here reads and writes in Windows-1252. It holds Ä, Ö and Ü as single bytes but has no
// 'ł', which is why "Zakład" further down is stored with '?'.
constexpr CodePage kCp = CodePage::Windows1252;

// Lays out one text field as a length byte followed by the raw bytes of the string, with no
// conversion. Fixtures must therefore pass text that is already single-byte; these only pass
// ASCII.
void putText(Bytes& b, std::size_t at, const std::string& latin1)
{
    b[at] = static_cast<std::uint8_t>(latin1.size());
    for (std::size_t i = 0; i < latin1.size(); ++i)
        b[at + 1 + i] = static_cast<std::uint8_t>(latin1[i]);
}

// Stores a 32-bit number lowest byte first. For example, 2 becomes 02 00 00 00 at b[at..at+3]. The
// cast through uint32 makes -1 come out as FF FF FF FF.
void putNumber(Bytes& b, std::size_t at, std::int32_t n)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(n) >> (8 * i));
}

/// A customer record laid out by hand: every text field is its name + `tag`.
Bytes customerBytes(std::int32_t number, const std::string& name, const std::string& tag)
{
    // The record size is the 4-byte number plus eleven 101-byte text fields (1 length byte + 100
    // characters): 4 + 11 * 101 = 1115. The round trip at the end of the first test shows this
    // equals kCustomerRecordSize.
    Bytes b(1115, 0);
    putNumber(b, 0, number);
    putText(b, 4, name);
    // The fields sit 101 bytes apart, from the name at 4 up to the home page at 1014, which ends
    // at 1115. They are listed in the same order as the members of TCustomerRec, as the expected
    // record in the first test shows.
    const std::size_t offsets[] = {105, 206, 307, 408, 509, 610, 711, 812, 913, 1014};
    const char* fields[] = {"desc",    "street", "zip", "city", "state",
                            "country", "phone",  "fax", "mail", "home"};
    for (std::size_t i = 0; i < 10; ++i)
        putText(b, offsets[i], fields[i] + tag);
    return b;
}

Bytes personBytes(std::int32_t number, const std::string& first, const std::string& last,
                  const std::string& initial)
{
    // The size is 4 + 6 * 101 = 610. The last name comes first in the bytes (at 4) even though the
    // parameters take the first name first; that order matches TPersonRec's Number, LastName,
    // FirstName, Initial and so on.
    Bytes b(610, 0);
    putNumber(b, 0, number);
    putText(b, 4, last);
    putText(b, 105, first);
    putText(b, 206, initial);
    putText(b, 307, "ph" + initial);
    putText(b, 408, "mob" + initial);
    putText(b, 509, "mail" + initial);
    return b;
}

// Joins records back to back, exactly as they lie in a customer or person file.
Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Only Number and name are set; every other field stays empty, so tests set just the fields they
// check.
TCustomerRec customer(const std::string& name, std::int32_t number)
{
    TCustomerRec rec;
    rec.Number = number;
    rec.CustomerName = name;
    return rec;
}

// The parameters run last, first, initial, number. This is not the first-then-last order of
// personBytes.
TPersonRec person(const std::string& last, const std::string& first, const std::string& initial,
                  std::int32_t number)
{
    TPersonRec rec;
    rec.Number = number;
    rec.LastName = last;
    rec.FirstName = first;
    rec.Initial = initial;
    return rec;
}

class DirectoryTest : public ::testing::Test
{
protected:
    // The Projects folder is not created here, so every test starts with no customer or person
    // file.
    void SetUp() override
    {
        root = temp.path();
        folder = ProgramFolder(root);
    }
    // ASSERT inside a void helper only returns from the helper. A failed write is reported, but
    // the calling test keeps running.
    void writeCustomers(const Bytes& data)
    {
        std::filesystem::create_directories(folder.projects());
        ASSERT_TRUE(replaceFile(customersFile(folder), data));
    }
    void writePersons(const Bytes& data)
    {
        std::filesystem::create_directories(folder.projects());
        ASSERT_TRUE(replaceFile(personsFile(folder), data));
    }
    // A missing file comes back as no bytes, so tests can compare sizes without checking for it
    // first.
    Bytes customerFileBytes() const { return readWholeFile(customersFile(folder)).value_or(Bytes{}); }

    test::TempFolder temp{"velor-directory"};
    std::filesystem::path root;
    ProgramFolder folder;
};

TEST_F(DirectoryTest, CustomersDecodeFromHandBuiltRecords)
{
    Bytes data =
        concat({customerBytes(1, "Acme", "1"), customerBytes(2, "ACME", "2"), customerBytes(3, "Acme", "3")});
    // 500 bytes is less than one 1115-byte record, so the file ends in a partial record. Every
    // lookup below must skip it.
    data.resize(data.size() + 500, 0xEE); // a torn last record is ignored
    writeCustomers(data);

    // Names come back in file order, duplicates and case variants included.
    EXPECT_EQ(ListCustomers(folder, kCp), (TTableC{"Acme", "ACME", "Acme"}));
    const TCustomerRec acme = ReadCustomer(folder, "Acme", kCp);
    const TCustomerRec expected{1,        "Acme",     "desc1",  "street1", "zip1",  "city1",
                                "state1", "country1", "phone1", "fax1",    "mail1", "home1"};
    EXPECT_EQ(acme, expected);
    // Exact, case-sensitive names; the first of two equal names wins.
    EXPECT_EQ(ReadCustomer(folder, "ACME", kCp).Number, 2);
    // There is no case-folding: "acme" matches nothing and yields a default record.
    EXPECT_EQ(ReadCustomer(folder, "acme", kCp), TCustomerRec{});
    // FindCustomer returns the Number of the matching record, or 0 when there is none. The
    // trailing space in "Acme " is not trimmed, so that lookup misses.
    EXPECT_EQ(FindCustomer(folder, customer("ACME", 0), kCp), 2);
    EXPECT_EQ(FindCustomer(folder, customer("Acme ", 0), kCp), 0);

    // Encoding the decoded record gives the same bytes back.
    Bytes again(kCustomerRecordSize);
    // Encoding the decoded record must give back the fixture exactly, zero padding included.
    encodeCustomer(again.data(), acme, kCp);
    EXPECT_EQ(again, customerBytes(1, "Acme", "1"));
}

TEST_F(DirectoryTest, MissingFilesReadAsEmpty)
{
    EXPECT_TRUE(ListCustomers(folder, kCp).empty());
    EXPECT_EQ(ReadCustomer(folder, "Acme", kCp), TCustomerRec{});
    EXPECT_EQ(FindCustomer(folder, customer("Acme", 0), kCp), 0);
    EXPECT_TRUE(ListPersons(folder, kCp).empty());
    EXPECT_EQ(ReadPerson(folder, "Anna", "Nowak", kCp), TPersonRec{});
}

TEST_F(DirectoryTest, AppendNumbersAndOverwriteInPlace)
{
    writeCustomers(
        concat({customerBytes(1, "A", "1"), customerBytes(2, "B", "2"), customerBytes(3, "C", "3")}));

    TCustomerRec d = customer("D", 99);
    d.City = "Brno";
    // The Number 99 passed in is ignored when appending. The new record is numbered 4, one past
    // the three stored.
    auto n = WriteCustomer(folder, d, false, kCp);
    ASSERT_TRUE(n);
    EXPECT_EQ(*n, 4);
    Bytes data = customerFileBytes();
    ASSERT_EQ(data.size(), 4 * kCustomerRecordSize);
    EXPECT_EQ(decodeCustomer(data.data() + 3 * kCustomerRecordSize, kCp).Number, 4);

    // Overwrite replaces the record with that Number and leaves the others byte for byte.
    TCustomerRec b2 = customer("B", 2);
    b2.City = "Praha";
    // With overwrite set, the record whose Number is 2 is replaced and that Number is returned.
    // Its neighbours must stay byte for byte, which the next checks compare.
    n = WriteCustomer(folder, b2, true, kCp);
    ASSERT_TRUE(n);
    EXPECT_EQ(*n, 2);
    const Bytes after = customerFileBytes();
    ASSERT_EQ(after.size(), data.size());
    EXPECT_EQ(ReadCustomer(folder, "B", kCp), b2);
    EXPECT_TRUE(std::equal(after.begin(), after.begin() + kCustomerRecordSize, data.begin()));
    EXPECT_TRUE(std::equal(after.begin() + 2 * kCustomerRecordSize, after.end(),
                           data.begin() + 2 * kCustomerRecordSize));

    // Overwriting a Number that is not in the file writes nothing.
    n = WriteCustomer(folder, customer("X", 7), true, kCp);
    ASSERT_TRUE(n);
    EXPECT_EQ(*n, 0);
    EXPECT_EQ(customerFileBytes(), after);
}

TEST_F(DirectoryTest, AppendAfterATornRecordStaysOnTheRecordGrid)
{
    Bytes data = concat({customerBytes(1, "A", "1"), customerBytes(2, "B", "2")});
    // Two whole records plus 40 junk bytes: 2 * 1115 + 40 = 2270.
    data.resize(data.size() + 40, 0xEE);
    writeCustomers(data);
    const auto n = WriteCustomer(folder, customer("C", 0), false, kCp);
    ASSERT_TRUE(n);
    EXPECT_EQ(*n, 3);
    // The file ends at exactly 3 * 1115 bytes. The new record starts at 2230, over the junk, not
    // after it at 2270.
    EXPECT_EQ(customerFileBytes().size(), 3 * kCustomerRecordSize);
    EXPECT_EQ(ListCustomers(folder, kCp), (TTableC{"A", "B", "C"}));
    EXPECT_EQ(ReadCustomer(folder, "C", kCp).Number, 3);
}

TEST_F(DirectoryTest, FirstWriteCreatesFolderAndFileWhateverTheFlag)
{
    ASSERT_FALSE(std::filesystem::exists(folder.projects()));
    // With no file yet, overwrite=true still appends. The record becomes number 1 and the Number 5
    // passed in is dropped; the same happens for the person file.
    const auto n = WriteCustomer(folder, customer("First", 5), true, kCp);
    ASSERT_TRUE(n);
    EXPECT_EQ(*n, 1);
    EXPECT_EQ(ReadCustomer(folder, "First", kCp).Number, 1);
    const auto p = WritePerson(folder, person("Nowak", "Anna", "", 5), true, kCp);
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, 1);
}

TEST_F(DirectoryTest, RecordCustomerUpdatesTheFirstOfEqualNamesAndCutsTexts)
{
    writeCustomers(concat({customerBytes(1, "Acme", "1"), customerBytes(2, "Acme", "2")}));
    TCustomerRec fields = customer("Acme", 0);
    fields.Street = "New street";
    // Of two records named "Acme", only the first (Number 1) gets the new street, and no third
    // record is added.
    auto n = RecordCustomer(folder, fields, kCp);
    ASSERT_TRUE(n);
    EXPECT_EQ(*n, 1);
    EXPECT_EQ(ReadCustomer(folder, "Acme", kCp).Street, "New street");
    EXPECT_EQ(ListCustomers(folder, kCp).size(), 2u);

    // A long name is stored cut to 100 characters, and recording it again finds it.
    const std::string longName = std::string(99, 'L') + "ÄÖÜ";
    TCustomerRec longOne = customer(longName, 0);
    longOne.Description = "line 1\r\nline 2";
    n = RecordCustomer(folder, longOne, kCp);
    ASSERT_TRUE(n);
    EXPECT_EQ(*n, 3);
    const std::string cut = std::string(99, 'L') + "Ä";
    EXPECT_EQ(ListCustomers(folder, kCp).back(), cut);
    EXPECT_EQ(ReadCustomer(folder, cut, kCp).Description, "line 1\r\nline 2");
    // A second call with the same long name is matched against the stored cut name. It updates
    // record 3 instead of appending a duplicate.
    n = RecordCustomer(folder, longOne, kCp);
    ASSERT_TRUE(n);
    EXPECT_EQ(*n, 3);

    // A name the code page cannot hold is stored with '?' and still found again next time.
    n = RecordCustomer(folder, customer("Zakład", 0), kCp);
    ASSERT_TRUE(n);
    EXPECT_EQ(*n, 4);
    n = RecordCustomer(folder, customer("Zakład", 0), kCp);
    ASSERT_TRUE(n);
    EXPECT_EQ(*n, 4);
    EXPECT_EQ(ListCustomers(folder, kCp).size(), 4u);

    // No name, no record.
    n = RecordCustomer(folder, customer("", 0), kCp);
    ASSERT_TRUE(n);
    EXPECT_EQ(*n, 0);
    EXPECT_EQ(ListCustomers(folder, kCp).size(), 4u);
}

TEST_F(DirectoryTest, RecordingFindsTheCustomerByPositionNotByARepeatedNumber)
{
    // A damaged file in which the second record carries the first one's Number.
    writeCustomers(concat({customerBytes(1, "A", "1"), customerBytes(1, "B", "2")}));
    TCustomerRec b = customer("B", 0);
    b.City = "Praha";
    const auto n = RecordCustomer(folder, b, kCp);
    ASSERT_TRUE(n);
    EXPECT_EQ(*n, 1); // B keeps the Number it has
    EXPECT_EQ(ReadCustomer(folder, "A", kCp).City, "city1");
    EXPECT_EQ(ListCustomers(folder, kCp), (TTableC{"A", "B"}));
    const Bytes data = customerFileBytes();
    EXPECT_EQ(decodeCustomer(data.data() + kCustomerRecordSize, kCp).City, "Praha");
}

TEST_F(DirectoryTest, WriteFailureIsReported)
{
    // A file where the Projects folder should be.
    std::filesystem::create_directories(root);
    // A one-byte file takes the place of the Projects folder, so neither the folder nor the files
    // inside it can be written.
    ASSERT_TRUE(replaceFile(folder.projects(), Bytes{1}));
    EXPECT_FALSE(WriteCustomer(folder, customer("A", 0), false, kCp));
    EXPECT_FALSE(RecordPerson(folder, person("Nowak", "Anna", "", 0), kCp));
}

// Customer and person files the user made read-only are refused with a message and kept.
TEST_F(DirectoryTest, ReadOnlyFilesAreRefusedAndKept)
{
    ASSERT_TRUE(WriteCustomer(folder, customer("A", 0), false, kCp));
    ASSERT_TRUE(RecordPerson(folder, person("Nowak", "Anna", "", 0), kCp));
    const Bytes customers = customerFileBytes();
    const Bytes persons = readWholeFile(personsFile(folder)).value_or(Bytes{});
    // Removing owner_write is what makes these files read-only to the writers below.
    for (const auto& path : {customersFile(folder), personsFile(folder)})
        std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);

    const auto appended = WriteCustomer(folder, customer("B", 0), false, kCp);
    ASSERT_FALSE(appended);
    // The refusal carries a message, and that message mentions that the file is read-only.
    EXPECT_NE(appended.error().message.find("read-only"), std::string::npos) << appended.error().message;
    // "A" already exists, so this call would overwrite in place. It is refused just like an
    // append.
    EXPECT_FALSE(RecordCustomer(folder, customer("A", 0), kCp)); // overwrites in place
    EXPECT_FALSE(RecordPerson(folder, person("Kowal", "Jan", "", 0), kCp));
    EXPECT_EQ(customerFileBytes(), customers);
    EXPECT_EQ(readWholeFile(personsFile(folder)).value_or(Bytes{}), persons);
}

TEST_F(DirectoryTest, PersonsDecodeLookUpAndRecord)
{
    writePersons(concat({personBytes(1, "Anna", "Nowak", "AN"), personBytes(2, "Jan", "van Dijk", "JvD"),
                         personBytes(3, "anna", "Nowak", "an")}));
    // Each entry is shown as "first last". The fixture's first person is Anna (first name), Nowak
    // (last name).
    EXPECT_EQ(ListPersons(folder, kCp), (TTableS{"Anna Nowak", "Jan van Dijk", "anna Nowak"}));
    const TPersonRec anna{1, "Nowak", "Anna", "AN", "phAN", "mobAN", "mailAN"};
    EXPECT_EQ(ReadPerson(folder, "Anna", "Nowak", kCp), anna);
    // First names are matched case-sensitively, so "anna" finds the third record, not the first.
    EXPECT_EQ(ReadPerson(folder, "anna", "Nowak", kCp).Initial, "an");
    // A three-word entry: first word is the first name, the rest the last name.
    const auto [first, last] = SplitDisplayName("Jan van Dijk");
    EXPECT_EQ(ReadPerson(folder, first, last, kCp).Initial, "JvD");
    // Jan and Nowak each exist, but never as one pair, so there is no match.
    EXPECT_EQ(FindPerson(folder, person("Nowak", "Jan", "", 0), kCp), 0);

    Bytes again(kPersonRecordSize);
    encodePerson(again.data(), anna, kCp);
    EXPECT_EQ(again, personBytes(1, "Anna", "Nowak", "AN"));

    // Saving a person: an existing pair is updated in place, a new one appended, an empty name ignored.
    auto n = RecordPerson(folder, person("Nowak", "Anna", "A.N.", 0), kCp);
    ASSERT_TRUE(n);
    EXPECT_EQ(*n, 1);
    EXPECT_EQ(ReadPerson(folder, "Anna", "Nowak", kCp).Initial, "A.N.");
    n = RecordPerson(folder, person("Kowal", "Ewa", "EK", 0), kCp);
    ASSERT_TRUE(n);
    EXPECT_EQ(*n, 4);
    // A person needs both a first and a last name; with either one empty, nothing is written and 0
    // is returned.
    for (const TPersonRec& incomplete : {person("", "Ewa", "", 0), person("Kowal", "", "", 0)}) {
        n = RecordPerson(folder, incomplete, kCp);
        ASSERT_TRUE(n);
        EXPECT_EQ(*n, 0);
    }
    EXPECT_EQ(ListPersons(folder, kCp).size(), 4u);
}

TEST(DirectoryNames, SplitAndCut)
{
    struct Case
    {
        const char* display;
        const char* first;
        const char* last;
    };
    // A single word is taken as the last name. A leading space leaves an empty first name before
    // it.
    const Case cases[] = {
        {"Anna Nowak", "Anna", "Nowak"}, {"Jan van Dijk", "Jan", "van Dijk"},
        {"Nowak", "", "Nowak"},          {"", "", ""},
        {" Nowak", "", "Nowak"},
    };
    for (const Case& c : cases) {
        const auto [first, last] = SplitDisplayName(c.display);
        EXPECT_EQ(first, c.first) << c.display;
        EXPECT_EQ(last, c.last) << c.display;
    }
    EXPECT_EQ(DisplayName(person("Nowak", "Anna", "", 0)), "Anna Nowak");
    EXPECT_EQ(cutToCharacters("abc", 2), "ab");
    // The count is in characters: each of 'ż', 'ó' and 'ł' takes more than one byte but counts as
    // one.
    EXPECT_EQ(cutToCharacters("żółw", 3), "żół");
    EXPECT_EQ(cutToCharacters("ab", 100), "ab");
}

} // namespace
} // namespace velor

namespace velor {
namespace {

TEST(DirectoryLinks, AddressOfALinkField)
{
    struct Case
    {
        LinkKind kind;
        const char* text;
        const char* address;
    };
    const Case cases[] = {
        {LinkKind::Email, "anna@example.com", "mailto:anna@example.com"},
        {LinkKind::Email, "  anna@example.com ", "mailto:anna@example.com"},
        {LinkKind::Email, "MAILTO:anna@example.com", "MAILTO:anna@example.com"},
        {LinkKind::HomePage, "www.example.com", "http://www.example.com"},
        {LinkKind::HomePage, "https://example.com/a", "https://example.com/a"},
        {LinkKind::HomePage, "Http://example.com", "Http://example.com"},
        {LinkKind::Email, "", ""},
        {LinkKind::HomePage, "   ", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(linkAddress(c.kind, c.text), c.address) << c.text;
}

} // namespace
} // namespace velor
