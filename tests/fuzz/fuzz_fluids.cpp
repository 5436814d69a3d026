// Fuzz target of the fluid database: the five record codecs and the FluidFiles readers on a file
// of the input's bytes. The first byte chooses the record kind and whether the codec or the file
// readers are exercised.
#include "core/fluids/fluidfiles.h"
#include "core/fluids/fluidrecords.h"
#include "fuzzsupport.h"

#include <algorithm>
#include <array>
#include <functional>

using namespace velor;
using velor::fuzz::isFinite;

namespace {

// The three code pages a fluid input can be read in, picked by `(choice / 5) % 3` in
// `LLVMFuzzerTestOneInput`.
constexpr std::array<CodePage, 3> kCodePages{CodePage::Windows1250, CodePage::Windows1251,
                                             CodePage::Windows1252};

// One fluid record kind: the file name it is stored under, its fixed record size and a round trip
// through its codec.
struct Kind
{
    // The bare file name. It is written inside the scratch `Fluids` folder and passed to the
    // `FluidFiles` readers.
    std::string_view file;
    std::size_t recordSize;
    // Decodes one record at `at` and gives its encoding again.
    std::function<Bytes(const std::uint8_t* at, CodePage cp)> reencode;
};

// Runs `encode` on one decoded record into a buffer of exactly `size` bytes, whatever the record
// type.
template<typename Rec, typename Encode>
Bytes encodedOne(const Rec& rec, Encode encode, std::size_t size)
{
    // The buffer starts zero-filled, so every byte the encoder leaves untouched is zero in both
    // round trips and compares equal.
    Bytes out(size, 0);
    encode(rec, out.data());
    return out;
}

// The order of this table is part of the input format. `choice % 5` indexes it, and the switch in
// `LLVMFuzzerTestOneInput` maps the same index to its check function, so reordering one means
// reordering the other.
const std::array<Kind, 5> kKinds{{
    {kLiquidsDat, kLiquidRecSize,
     [](const std::uint8_t* at, CodePage cp) {
         return encodedOne(
             decodeLiquidRec(at, cp),
             [cp](const TLiquidRec& r, std::uint8_t* to) { encodeLiquidRec(r, to, cp); }, kLiquidRecSize);
     }},
    {kVaporsDat, kVaporRecSize,
     [](const std::uint8_t* at, CodePage cp) {
         return encodedOne(
             decodeVaporRec(at, cp),
             [cp](const TVaporRec& r, std::uint8_t* to) { encodeVaporRec(r, to, cp); }, kVaporRecSize);
     }},
    {kPropLiquidsDat, kLiquidPropRecSize,
     [](const std::uint8_t* at, CodePage) {
         // The property and steam-factor codecs take no code page, so the `CodePage` argument is
         // ignored for these three kinds.
         return encodedOne(decodeLiquidPropRec(at), encodeLiquidPropRec, kLiquidPropRecSize);
     }},
    {kPropVaporsDat, kVaporPropRecSize,
     [](const std::uint8_t* at, CodePage) {
         return encodedOne(decodeVaporPropRec(at), encodeVaporPropRec, kVaporPropRecSize);
     }},
    {kSteamFDat, kSteamFactorRecSize,
     [](const std::uint8_t* at, CodePage) {
         return encodedOne(decodeSteamFactorRec(at), encodeSteamFactorRec, kSteamFactorRecSize);
     }},
}};

// A record's encoding is stable: encoding what was decoded and decoding that again gives the
// same bytes (names survive the code page, reals the 80-bit form, NaNs become the quiet NaN).
void checkCodec(const Kind& kind, const std::uint8_t* data, std::size_t size, CodePage cp)
{
    // Only whole records are decoded. For example, 300 bytes of 116-byte records decode at offsets
    // 0 and 116, and the 68-byte tail is skipped.
    for (std::size_t at = 0; at + kind.recordSize <= size; at += kind.recordSize) {
        const Bytes once = kind.reencode(data + at, cp);
        FUZZ_CHECK(once.size() == kind.recordSize);
        // The second round trip starts from the first encoding rather than the fuzz bytes. The
        // check therefore requires encode-after-decode to settle after one pass, not to restore
        // arbitrary input.
        FUZZ_CHECK(kind.reencode(once.data(), cp) == once);
    }
}

// These overloads predict which records a file reader must refuse: a record passes only if every
// real field listed here is finite.
bool numbersOnly(const TLiquidPropRec& r)
{
    return isFinite(r.temperature) && isFinite(r.pressure) && isFinite(r.density) &&
           isFinite(r.heatCapacity) && isFinite(r.conductivity) && isFinite(r.viscosity);
}
bool numbersOnly(const TVaporPropRec& r)
{
    return isFinite(r.temperature) && isFinite(r.pressure) && isFinite(r.latentHeat) &&
           isFinite(r.heatCapacity) && isFinite(r.conductivity) && isFinite(r.viscosity);
}
bool numbersOnly(const TLiquidRec& r)
{
    return isFinite(r.concentration);
}
bool numbersOnly(const TVaporRec& r)
{
    return isFinite(r.molecularWeight) && isFinite(r.criticalTemperature) && isFinite(r.criticalPressure);
}
bool numbersOnly(const TSteamFactorRec& r)
{
    return isFinite(r.temperature) && std::all_of(r.factors.begin(), r.factors.end(), isFinite);
}
// Used for the value lists the lookups return, so each must hold only finite numbers.
bool numbersOnly(const TTableF& values)
{
    return std::all_of(values.begin(), values.end(), isFinite);
}

// What a file reader promises: a whole record holding a value that is not a finite number is
// left out as if it were not in the file and counted as refused; every other whole record is read,
// in file order (so read + refused = file size / record size).
template<typename Rec, typename Decode>
void checkFileRead(const std::vector<Rec>& read, std::size_t refused, const std::uint8_t* data,
                   std::size_t size, std::size_t recordSize, Decode decode)
{
    // The expected list is rebuilt here with the plain decoder, independently of `FluidFiles`.
    std::vector<Rec> sound;
    for (std::size_t at = 0; at + recordSize <= size; at += recordSize)
        if (Rec rec = decode(data + at); numbersOnly(rec))
            sound.push_back(std::move(rec));
    FUZZ_CHECK(read == sound);
    // For example, 300 bytes of 116-byte records give 300 / 116 = 2. The 68 trailing bytes count
    // neither as read nor as refused.
    FUZZ_CHECK(read.size() + refused == size / recordSize);
}

void checkLiquidList(const FluidFiles& files, const std::uint8_t* data, std::size_t size, CodePage cp)
{
    const auto list = files.ReadLiquidList(kLiquidsDat);
    checkFileRead(list, files.RefusedRecords(kLiquidsDat), data, size, kLiquidRecSize,
                  [cp](const std::uint8_t* at) { return decodeLiquidRec(at, cp); });
    FUZZ_CHECK(files.LiquidNames(kLiquidsDat).size() == list.size());
    // A new key is positive and used by no liquid of the list.
    const std::int32_t next = files.NewLiquidKey(kLiquidsDat);
    FUZZ_CHECK(next > 0);
    for (const auto& rec : list) {
        FUZZ_CHECK(rec.key != next);
        // The lookup goes by name. When names repeat it may return another record's key, so the
        // read-back is checked against the key found rather than `rec.key`.
        const auto key = files.FindLiquid(rec.name, kLiquidsDat);
        FUZZ_CHECK(key.has_value());
        FUZZ_CHECK(files.ReadLiquid(*key, kLiquidsDat).key == *key);
    }
}

void checkVaporList(const FluidFiles& files, const std::uint8_t* data, std::size_t size, CodePage cp)
{
    const auto list = files.ReadVaporList(kVaporsDat);
    checkFileRead(list, files.RefusedRecords(kVaporsDat), data, size, kVaporRecSize,
                  [cp](const std::uint8_t* at) { return decodeVaporRec(at, cp); });
    FUZZ_CHECK(files.VaporNames(kVaporsDat).size() == list.size());
    const std::int32_t next = files.NewVaporKey(kVaporsDat);
    FUZZ_CHECK(next > 0);
    for (const auto& rec : list) {
        FUZZ_CHECK(rec.key != next);
        const auto found = files.FindVapor(rec.name, kVaporsDat);
        FUZZ_CHECK(found.has_value());
        FUZZ_CHECK(files.ReadVapor(found->key, kVaporsDat).key == found->key);
        // `ReadVaporByCondensate` is called with each vapor's own condensate key, and whatever it
        // returns must hold finite numbers only.
        FUZZ_CHECK(numbersOnly(files.ReadVaporByCondensate(rec.condensateKey, kVaporsDat)));
    }
}

void checkLiquidProps(const FluidFiles& files, const std::uint8_t* data, std::size_t size)
{
    const auto recs = files.ReadLiquidPropFile(kPropLiquidsDat);
    checkFileRead(recs, files.RefusedRecords(kPropLiquidsDat), data, size, kLiquidPropRecSize,
                  decodeLiquidPropRec);
    for (const auto& r : recs) {
        FUZZ_CHECK(numbersOnly(files.LiquidPressures(r.key, kPropLiquidsDat)));
        // Each lookup uses the key and pressure of a record that was read, so the queried point
        // exists in the file.
        FUZZ_CHECK(numbersOnly(files.LiquidTemperaturesAt(r.key, r.pressure, kPropLiquidsDat)));
        for (const auto& row : files.LiquidRowsAt(r.key, r.pressure, kPropLiquidsDat))
            FUZZ_CHECK(isFinite(row.temperature) && isFinite(row.density) && isFinite(row.heatCapacity) &&
                       isFinite(row.conductivity) && isFinite(row.viscosity));
        const auto values = files.LiquidValuesAt(r.key, r.temperature, r.pressure, kPropLiquidsDat);
        // `LiquidValuesAt` must return four values, all finite, at a temperature and pressure
        // taken from a stored record.
        FUZZ_CHECK(values.size() == 4 && numbersOnly(values));
        FUZZ_CHECK(files.HasLiquidPressure(r.key, r.pressure, kPropLiquidsDat));
    }
}

void checkVaporProps(const FluidFiles& files, const std::uint8_t* data, std::size_t size)
{
    const auto recs = files.ReadVaporPropFile(kPropVaporsDat);
    checkFileRead(recs, files.RefusedRecords(kPropVaporsDat), data, size, kVaporPropRecSize,
                  decodeVaporPropRec);
    for (const auto& r : recs) {
        for (const auto& row : files.VaporRows(r.key, kPropVaporsDat))
            FUZZ_CHECK(isFinite(row.temperature) && isFinite(row.pressure) && isFinite(row.latentHeat) &&
                       isFinite(row.heatCapacity) && isFinite(row.conductivity) && isFinite(row.viscosity));
        FUZZ_CHECK(numbersOnly(files.VaporColumn(r.key, true, kPropVaporsDat)));
        const auto values = files.VaporValuesAt(r.key, r.temperature, kPropVaporsDat);
        FUZZ_CHECK(values.size() == 5 && numbersOnly(values));
        // Called once with flag true and the record's temperature, and once with flag false and
        // its pressure. Both inputs come from the file, and each result must be finite.
        FUZZ_CHECK(isFinite(files.SaturationValueAt(r.key, true, r.temperature, kPropVaporsDat)));
        FUZZ_CHECK(isFinite(files.SaturationValueAt(r.key, false, r.pressure, kPropVaporsDat)));
    }
}

void checkSteamFactors(const FluidFiles& files, const std::uint8_t* data, std::size_t size)
{
    const auto recs = files.ReadSteamFactorFile(kSteamFDat);
    checkFileRead(recs, files.RefusedRecords(kSteamFDat), data, size, kSteamFactorRecSize,
                  decodeSteamFactorRec);
    const auto temperatures = files.SteamTemperatures();
    // Exactly one temperature is expected per steam-factor record read.
    FUZZ_CHECK(temperatures.size() == recs.size() && numbersOnly(temperatures));
    for (const auto& r : recs) {
        const auto factors = files.SteamFactorsAt(r.temperature);
        FUZZ_CHECK(factors.size() == 4 && numbersOnly(factors));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Without the choice byte there is nothing to decide on, so an empty input is accepted and
    // ignored.
    if (size < 1)
        return 0;
    const std::uint8_t choice = data[0];
    // For example, choice 137 gives 137 % 5 = 2, which selects PropLiquids.dat.
    const Kind& kind = kKinds[choice % kKinds.size()];
    // For choice 137: 137 / 5 = 27, and 27 % 3 = 0, which selects Windows-1250. Because 137 has
    // bit 7 set, that input goes to the file readers.
    const CodePage cp = kCodePages[(choice / kKinds.size()) % kCodePages.size()];
    // The choice byte is dropped. From here, `data` and `size` are the record bytes used both by
    // the codec check and as the file's content.
    ++data;
    --size;
    // When bit 7 is clear, only the codec is exercised and nothing is written to disk.
    if ((choice & 0x80) == 0) {
        checkCodec(kind, data, size, cp);
        return 0;
    }
    // A fresh FluidFiles per input: its remembered files must not outlive the file written here.
    const auto folder = fuzz::scratchFolder() / "Fluids";
    // The file is written before `FluidFiles` is constructed, and under the name the readers are
    // asked for.
    fuzz::writeFile(folder / std::string(kind.file), data, size);
    const FluidFiles files(folder, cp);
    // The same index that picked `kind` picks the matching check, so the file written and the file
    // read are always the same kind.
    switch (choice % kKinds.size()) {
    case 0:
        checkLiquidList(files, data, size, cp);
        break;
    case 1:
        checkVaporList(files, data, size, cp);
        break;
    case 2:
        checkLiquidProps(files, data, size);
        break;
    case 3:
        checkVaporProps(files, data, size);
        break;
    default:
        checkSteamFactors(files, data, size);
        break;
    }
    std::error_code ec;
    // The file is removed so a later input of another kind does not find it in the folder. Any
    // removal error is kept in `ec` and ignored.
    std::filesystem::remove(folder / std::string(kind.file), ec);
    return 0;
}
