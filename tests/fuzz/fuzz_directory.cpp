// Fuzz target of the customer and person files: the input's bytes become "Customers.dat" or
// "Persons.dat" (the first byte chooses which, and the code page); the readers list and find
// the records, and recording one more keeps every record already there.
#include "core/directory/directory.h"
#include "fuzzsupport.h"

#include <algorithm>
#include <array>

using namespace velor;

namespace {

constexpr std::array<CodePage, 3> kCodePages{CodePage::Windows1250, CodePage::Windows1251,
                                             CodePage::Windows1252};

// The file afterwards holds the old whole records unchanged, then `added` records.
void checkKept(const std::filesystem::path& path, const std::uint8_t* data, std::size_t whole,
               std::size_t recordSize, std::size_t added)
{
    const Bytes after = fuzz::fileBytes(path);
    FUZZ_CHECK(after.size() == (whole + added) * recordSize);
    FUZZ_CHECK(std::equal(data, data + whole * recordSize, after.begin()));
}

void checkCustomers(const ProgramFolder& folder, const std::uint8_t* data, std::size_t size, CodePage cp)
{
    const std::size_t whole = size / kCustomerRecordSize;
    const TTableC names = ListCustomers(folder, cp);
    FUZZ_CHECK(names.size() == whole);
    for (std::size_t i = 0; i < names.size() && i < 8; ++i) {
        const TCustomerRec rec = ReadCustomer(folder, names[i], cp);
        FUZZ_CHECK(rec.CustomerName == names[i]);
        FUZZ_CHECK(FindCustomer(folder, rec, cp) == rec.Number);
    }
    // A new customer goes behind the last whole record as number whole + 1; a torn tail is
    // overwritten, nothing before it moves.
    TCustomerRec added;
    added.CustomerName = "Fuzz customer " + std::to_string(size);
    added.City = "Nowhere";
    if (std::find(names.begin(), names.end(), added.CustomerName) != names.end())
        return;
    const auto number = RecordCustomer(folder, added, cp);
    FUZZ_CHECK(number.ok() && *number == static_cast<std::int32_t>(whole + 1));
    checkKept(customersFile(folder), data, whole, kCustomerRecordSize, 1);
    const TCustomerRec back = ReadCustomer(folder, added.CustomerName, cp);
    FUZZ_CHECK(back.City == added.City && back.Number == *number);
    // Recording it again changes it where it lies.
    added.City = "Elsewhere";
    const auto again = RecordCustomer(folder, added, cp);
    FUZZ_CHECK(again.ok() && *again == *number);
    checkKept(customersFile(folder), data, whole, kCustomerRecordSize, 1);
}

void checkPersons(const ProgramFolder& folder, const std::uint8_t* data, std::size_t size, CodePage cp)
{
    const std::size_t whole = size / kPersonRecordSize;
    const TTableS names = ListPersons(folder, cp);
    FUZZ_CHECK(names.size() == whole);
    std::vector<TPersonRec> records;
    for (std::size_t i = 0; i < whole; ++i)
        records.push_back(decodePerson(data + i * kPersonRecordSize, cp));
    for (std::size_t i = 0; i < records.size() && i < 8; ++i) {
        FUZZ_CHECK(names[i] == DisplayName(records[i]));
        const TPersonRec found = ReadPerson(folder, records[i].FirstName, records[i].LastName, cp);
        FUZZ_CHECK(found.FirstName == records[i].FirstName && found.LastName == records[i].LastName);
        FUZZ_CHECK(FindPerson(folder, found, cp) == found.Number);
    }
    TPersonRec added;
    added.FirstName = "Fuzz";
    added.LastName = "Person " + std::to_string(size);
    added.Initial = "FP";
    for (const auto& r : records)
        if (r.FirstName == added.FirstName && r.LastName == added.LastName)
            return;
    const auto number = RecordPerson(folder, added, cp);
    FUZZ_CHECK(number.ok() && *number == static_cast<std::int32_t>(whole + 1));
    checkKept(personsFile(folder), data, whole, kPersonRecordSize, 1);
    FUZZ_CHECK(ReadPerson(folder, added.FirstName, added.LastName, cp).Initial == "FP");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::uint8_t choice = data[0];
    const CodePage cp = kCodePages[(choice / 2) % kCodePages.size()];
    ++data;
    --size;
    const ProgramFolder folder(fuzz::scratchFolder());
    const bool customers = choice % 2 == 0;
    const auto path = customers ? customersFile(folder) : personsFile(folder);
    fuzz::writeFile(path, data, size);
    if (customers)
        checkCustomers(folder, data, size, cp);
    else
        checkPersons(folder, data, size, cp);
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return 0;
}
