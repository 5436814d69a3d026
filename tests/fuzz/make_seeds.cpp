// Writes the seed inputs of the fuzz targets: the first records of the shipped data files, a
// made project file, customer and person records, the settings of the platform test's store and
// the example duty, each behind the first byte that makes its target read it as what it is.
//   velor_fuzz_seeds <bin folder with the shipped data> <source folder> <seeds folder>
#include "core/directory/directory.h"
#include "core/fluids/fluidfiles.h"
#include "core/project/projectfile.h"
#include "fuzzsupport.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

using namespace velor;
namespace fs = std::filesystem;

namespace {

fs::path g_out;
int g_written = 0;

// The first choice byte in [from, 255] for which `fits` holds.
std::uint8_t choiceWhere(int from, const std::function<bool(int)>& fits)
{
    for (int c = from; c < 256; ++c)
        if (fits(c))
            return static_cast<std::uint8_t>(c);
    std::fprintf(stderr, "no choice byte fits\n");
    std::exit(1);
}

void seed(const std::string& target, const std::string& name, std::uint8_t choice, const Bytes& body)
{
    Bytes all{choice};
    all.insert(all.end(), body.begin(), body.end());
    fuzz::writeFile(g_out / target / name, all.data(), all.size());
    ++g_written;
}

// The first `records` whole records of a file (all of a smaller file); empty for a missing one.
Bytes head(const fs::path& file, std::size_t recordSize, std::size_t records)
{
    Bytes data = fuzz::fileBytes(file);
    data.resize(std::min(data.size(), recordSize * records));
    return data;
}

void appendReal(Bytes& b, double v)
{
    std::uint8_t raw[8];
    std::memcpy(raw, &v, sizeof raw);
    b.insert(b.end(), raw, raw + 8);
}

void appendText(Bytes& b, const std::string& text)
{
    b.push_back(static_cast<std::uint8_t>(text.size()));
    b.insert(b.end(), text.begin(), text.end());
}

void fluidSeeds(const fs::path& bin)
{
    // fuzz_fluids: kind = choice % 5, code page = (choice / 5) % 3 (2 = 1252), bit 7 = file readers.
    const std::pair<const char*, std::size_t> kinds[] = {{"Liquids.dat", 116},
                                                         {"Vapors.dat", 139},
                                                         {"PropLiquids.dat", 64},
                                                         {"PropVapors.dat", 64},
                                                         {"SteamF.dat", 54}};
    for (int kind = 0; kind < 5; ++kind) {
        const auto [file, recordSize] = kinds[kind];
        const Bytes body = head(bin / "Fluids" / file, recordSize, 48);
        const auto fits = [kind](int c) { return c % 5 == kind && (c / 5) % 3 == 2; };
        seed("fuzz_fluids", std::string("codec-") + file, choiceWhere(0, fits),
             head(bin / "Fluids" / file, recordSize, 2));
        seed("fuzz_fluids", std::string("file-") + file, choiceWhere(128, fits), body);
    }
}

void catalogueSeeds(const fs::path& bin)
{
    // fuzz_catalogue: file = choice % 4, code page = (choice / 4) % 3.
    const auto fits = [](int kind) { return [kind](int c) { return c % 4 == kind && (c / 4) % 3 == 2; }; };
    seed("fuzz_catalogue", "sizes-M", choiceWhere(0, fits(0)), head(bin / "HeatExch" / "M.dat", 925, 3));
    seed("fuzz_catalogue", "sizes-PG40", choiceWhere(0, fits(0)),
         head(bin / "HeatExch" / "PG40.dat", 925, 2));
    seed("fuzz_catalogue", "ParamW", choiceWhere(0, fits(1)), head(bin / "HeatExch" / "ParamW.dat", 362, 6));
    seed("fuzz_catalogue", "DiameterP", choiceWhere(0, fits(2)),
         head(bin / "HeatExch" / "DiameterP.dat", 65, 24));
    seed("fuzz_catalogue", "he", choiceWhere(0, fits(3)), head(bin / "TechData" / "he.dat", 6402, 2));
}

void projectSeeds()
{
    TProjectFileRec rec;
    rec.Date = 46000.5;
    rec.ProjectName = "Seed project";
    rec.CalcNo = "7";
    rec.CustomerName = "Seed customer";
    rec.City = "Gdańsk";
    rec.FluidHS = "Water";
    rec.FluidCS = "Water";
    rec.HeatLoad = 200;
    rec.UnitsInSeries = 1;
    rec.UnitsInParallel = 1;
    rec.PressureHS = 100;
    rec.TempInHS = 120;
    rec.MassFlowHS = 1.0628L;
    rec.TempOutHS = 75;
    rec.PressDropMaxHS = 25;
    rec.PressureCS = 100;
    rec.TempInCS = 70;
    rec.MassFlowCS = 2.3936L;
    rec.TempOutCS = 90;
    rec.PressDropMaxCS = 25;
    rec.UnitTempInHS = 1;
    rec.SizeName = "M 20.2000-4";
    rec.SideHS = kSideTubes;
    rec.SideCS = kSideShell;
    rec.TypeFile = "M.dat";
    rec.TechDataName = "01.0001.01";
    rec.Result.Area = 2.5L;
    rec.Result.LMTD = 16.4L;
    rec.Result.Oversize = 12;
    // fuzz_project: choice % 3 = 0 as it is, 1 current layout, 2 earlier layout; (choice / 3) % 3
    // = 0 for code page 1250.
    const Bytes current = encodeProjectRecord(rec, CodePage::Windows1250);
    seed("fuzz_project", "current", 0, current);
    seed("fuzz_project", "earlier", 2, Bytes(current.begin(), current.begin() + kEarlierProjectRecordSize));
    seed("fuzz_project", "no-result", 1, encodeProjectRecord(withoutResult(rec), CodePage::Windows1250));
}

void languageSeeds(const fs::path& bin)
{
    // fuzz_language: code page = choice % 3 (Polish 1250, Russian 1251, English 1252).
    const std::pair<const char*, std::uint8_t> languages[] = {{"Polish", 0}, {"Russian", 1}, {"English", 2}};
    for (const auto& [language, choice] : languages)
        for (const char* file : {"Menu.dat", "Lang.dat", "Data.dat"})
            seed("fuzz_language", std::string(language) + "-" + file, choice,
                 head(bin / "Language" / language / file, 406, 12));
}

void directorySeeds()
{
    // fuzz_directory: customers when choice is even, persons when odd; (choice / 2) % 3 = 2: 1252.
    Bytes customers(2 * kCustomerRecordSize, 0);
    TCustomerRec c;
    c.Number = 1;
    c.CustomerName = "Seed customer";
    c.Description = "Two lines\r\nof description";
    c.City = "Gdańsk";
    c.Email = "office@example.com";
    encodeCustomer(customers.data(), c, CodePage::Windows1252);
    c.Number = 2;
    c.CustomerName = "Other customer";
    encodeCustomer(customers.data() + kCustomerRecordSize, c, CodePage::Windows1252);
    seed("fuzz_directory", "customers", 4, customers);
    Bytes persons(kPersonRecordSize, 0);
    TPersonRec p;
    p.Number = 1;
    p.FirstName = "Anna";
    p.LastName = "Nowak";
    p.Initial = "AN";
    encodePerson(persons.data(), p, CodePage::Windows1252);
    seed("fuzz_directory", "persons", 5, persons);
}

void settingsSeeds(const fs::path& source)
{
    // fuzz_settings: one length-prefixed text per key of the key table, in table order.
    std::ifstream ini(source / "tests" / "platform" / "data" / "store.ini");
    Bytes fromStore;
    for (std::string line; std::getline(ini, line);)
        if (const auto eq = line.find('='); eq != std::string::npos)
            appendText(fromStore, line.substr(eq + 1, 40));
    Bytes typical;
    for (const char* text : {"1", "0", "4", "2.5", "1,5", "-7", "Arial", "fsBold", "Manual", "English", "1e3",
                             " 12 ", "204", "Automatic", "fsBold..fsItalic", ""})
        appendText(typical, text);
    fs::path out = g_out / "fuzz_settings";
    fuzz::writeFile(out / "store", fromStore.data(), fromStore.size());
    fuzz::writeFile(out / "typical", typical.data(), typical.size());
    g_written += 2;
}

// The position of `name` in `names` as the byte that picks it; 0 when it is missing.
std::uint8_t indexOf(const std::vector<std::string>& names, const std::string& name)
{
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? 0 : static_cast<std::uint8_t>(it - names.begin());
}

void dutySeeds(const fs::path& bin)
{
    // fuzz_duty: flags (bit 0 condensing), hot fluid, cold fluid, 18 reals, then the size names
    // (a byte with bit 7 set and a length-prefixed name each). The duties of the CLI's tests.
    const FluidFiles fluids(bin / "Fluids", CodePage::Windows1252);
    const std::uint8_t water = indexOf(fluids.LiquidNames(kLiquidsDat), "Water");
    const std::uint8_t steam = indexOf(fluids.VaporNames(kVaporsDat), "Saturated steam");
    struct Seed
    {
        const char* name;
        std::uint8_t flags;
        std::uint8_t hotFluid;
        std::array<double, 18> values;
        std::array<const char*, 3> sizes;
    };
    const Seed seeds[] = {
        {"liquid",
         0,
         water,
         {200, 120, 75, 100, 1.0628, 0, 25, 70, 90, 100, 2.3936, 0, 25, 0, 0, 1, 1, 0},
         {"M 20.2000-4", "T 60.2000", "RUV 26.480"}},
        {"condensing",
         1,
         steam,
         {200, 133.52, 133.52, 300, 0.0926, 0, 0, 70, 90, 100, 2.3936, 0, 25, 0, 0, 1, 1, 0.0561},
         {"T 26.960", "TWD 21.640", "TW 60.2000"}},
    };
    for (const Seed& s : seeds) {
        Bytes b{s.flags, s.hotFluid, water};
        for (const double v : s.values)
            appendReal(b, v);
        b.push_back(static_cast<std::uint8_t>(s.sizes.size()));
        for (const char* size : s.sizes) {
            b.push_back(0x80);
            appendText(b, size);
        }
        fuzz::writeFile(g_out / "fuzz_duty" / s.name, b.data(), b.size());
        ++g_written;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: velor_fuzz_seeds BIN SOURCE SEEDS\n");
        return 2;
    }
    const fs::path bin = argv[1];
    g_out = argv[3];
    std::error_code ec;
    fs::remove_all(g_out, ec);
    fluidSeeds(bin);
    catalogueSeeds(bin);
    projectSeeds();
    languageSeeds(bin);
    directorySeeds();
    settingsSeeds(argv[2]);
    dutySeeds(bin);
    std::printf("%d seed inputs in %s\n", g_written, g_out.c_str());
    return 0;
}
