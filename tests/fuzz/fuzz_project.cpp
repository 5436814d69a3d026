// Fuzz target of the project file (*.dca) in both layouts: the record decoder, the file reader on
// a file of the input's bytes and the mappings of a record to the pages. The first byte chooses
// the code page and whether the input is cut or padded to the current (3472-byte) or the earlier
// (3371-byte) layout, or taken as it is.
#include "core/project/projectfile.h"
#include "core/project/projectrecord.h"
#include "core/project/projectresult.h"
#include "fuzzsupport.h"

#include <array>

using namespace velor;
using velor::fuzz::isFinite;

namespace {

constexpr std::array<CodePage, 3> kCodePages{CodePage::Windows1250, CodePage::Windows1251,
                                             CodePage::Windows1252};

bool numbersOnly(const TProjectFileRec& r)
{
    const ProjectResultValues& v = r.Result;
    const long double values[] = {r.HeatLoad,       r.UnitsInSeries,  r.UnitsInParallel,
                                  r.MinOversizing,  r.FoulingFactor,  r.ResultFoulingFactor,
                                  r.PressureHS,     r.TempInHS,       r.MassFlowHS,
                                  r.VolFlowInHS,    r.TempOutHS,      r.VolFlowOutHS,
                                  r.PressDropMinHS, r.PressDropMaxHS, r.PressureCS,
                                  r.TempInCS,       r.MassFlowCS,     r.VolFlowInCS,
                                  r.TempOutCS,      r.VolFlowOutCS,   r.PressDropMinCS,
                                  r.PressDropMaxCS, v.Area,           v.LMTD,
                                  v.OHTCClean,      v.OHTCFouled,     v.Oversize,
                                  v.PressDropHS,    v.PressDropCS,    v.AlphaHS,
                                  v.AlphaCS,        v.ReynoldsHS,     v.ReynoldsCS,
                                  v.PrandtlHS,      v.PrandtlCS,      v.NusseltHS,
                                  v.NusseltCS,      v.InVelConHS,     v.OutVelConHS,
                                  v.VelTubeSpHS,    v.InVelConCS,     v.OutVelConCS,
                                  v.VelTubeSpCS,    v.NTUHS,          v.NTUCS};
    for (const long double x : values)
        if (!isFinite(x))
            return false;
    return isFinite(r.Date);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::uint8_t choice = data[0];
    const CodePage cp = kCodePages[(choice / 3) % kCodePages.size()];
    Bytes bytes(data + 1, data + size);
    if (choice % 3 == 1)
        bytes.resize(kProjectRecordSize, 0);
    else if (choice % 3 == 2)
        bytes.resize(kEarlierProjectRecordSize, 0);

    const auto decoded = decodeProjectFile(bytes, cp);
    if (bytes.size() < kEarlierProjectRecordSize)
        FUZZ_CHECK(!decoded);

    // The file reader gives what the decoder gives.
    const auto path = fuzz::scratchFolder() / "Project.dca";
    fuzz::writeFile(path, bytes.data(), bytes.size());
    const auto loaded = loadProjectFile(path, cp);
    FUZZ_CHECK(loaded.ok() == decoded.ok());
    if (!decoded)
        return 0;
    FUZZ_CHECK(loaded->record == decoded->record && loaded->layout == decoded->layout);

    const TProjectFileRec& rec = decoded->record;
    FUZZ_CHECK(decoded->layout ==
               (bytes.size() >= kProjectRecordSize ? ProjectLayout::Current : ProjectLayout::Earlier));
    if (decoded->layout == ProjectLayout::Earlier)
        FUZZ_CHECK(rec.TechDataName.empty());
    // No value that is not a number leaves the reader.
    FUZZ_CHECK(numbersOnly(rec));

    // What was read is written back unchanged in the current layout, and read back the same.
    const Bytes encoded = encodeProjectRecord(rec, cp);
    FUZZ_CHECK(encoded.size() == kProjectRecordSize);
    const auto again = decodeProjectFile(encoded, cp);
    FUZZ_CHECK(again.ok() && again->layout == ProjectLayout::Current && again->record == rec);
    const auto bare = decodeProjectFile(encodeProjectRecord(withoutResult(rec), cp), cp);
    FUZZ_CHECK(bare.ok() && bare->record == withoutResult(rec));

    // The record's mappings to the pages carry only numbers.
    for (const RecordedInput& input : recordedInputs(rec))
        FUZZ_CHECK(isFinite(input.value));
    const TResultTypeB restored = restoredResult(rec);
    for (const auto& field : kResultRealFields)
        FUZZ_CHECK(isFinite(restored.*field.member));
    (void)dutyOf(rec);
    (void)shownUnitsOf(rec);
    (void)textsOf(rec);
    (void)customerOf(rec);
    return 0;
}
