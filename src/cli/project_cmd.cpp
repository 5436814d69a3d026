// velor-cli project: shows every field of a project file and re-rates its saved result.
#include "cli/cli.h"
#include "cli/projectsupport.h"
#include "core/base/numtext.h"
#include "core/base/recordfile.h"
#include "core/base/workfolder.h"
#include "core/engine/result.h"
#include "core/engine/run.h"
#include "core/fluids/fluidfiles.h"
#include "core/project/projectdate.h"
#include "core/project/projectfile.h"
#include "core/project/projectrecord.h"
#include "core/project/projectresult.h"
#include "core/settings/settings.h"
#include "core/workflow/session.h"

#include <QJsonArray>
#include <QJsonObject>
#include <filesystem>
#include <random>
#include <system_error>

namespace velor::cli {
namespace {

// Printed whenever -h or --help appears anywhere in the arguments. This check comes before any
// parsing, so 'project rate --help' shows it even when the other arguments are incomplete or
// wrong.
const QString kHelp = QStringLiteral(
    "Usage: velor-cli project show FILE.dca [--json] [--codepage 1250|1251|1252]\n"
    "       velor-cli project rate FILE.dca [--root DIR] [--json] [--codepage 1250|1251|1252]\n\n"
    "show  prints every field of a project file (current 3472-byte or earlier 3371-byte layout):\n"
    "      the project page, the duty in base units, the unit indexes, the saved result.\n"
    "rate  rates the saved size again for the saved duty with the fluid data and catalogue of the\n"
    "      program folder and says whether the saved result still holds (every value equal at 15\n"
    "      significant digits). Exit status 0 when it holds, 1 when it does not or the size can no\n"
    "      longer be rated, 2 for bad arguments or a file that is not a project file.\n"
    "      The fluid working copies are built in a temporary folder; the program folder is not\n"
    "      changed.\n\n"
    "Texts are read in the code page the program reads the user's files in (its setting under\n"
    "Settings, by default that of its language on a UTF-8 locale) unless --codepage is given;\n"
    "they are printed in UTF-8.\n");

/// One shown field: its name, its text and its JSON value.
struct Shown
{
    QString name;
    // The plain-text form, printed after the name padded to 20 columns. Text fields are wrapped in
    // double quotes so an empty or space-padded string stays visible.
    QString text;
    // The value stored under the name in the JSON "record" object. Strings are stored without the
    // quotes the text form adds.
    QJsonValue json;
};

// Converts the same std::string twice: once quoted for the listing, once bare for JSON.
Shown textField(const char* name, const std::string& value)
{
    return {QString::fromLatin1(name), QLatin1Char('"') + qs(value) + QLatin1Char('"'), qs(value)};
}
// The listing uses formatGeneral on the full long double. JSON narrows the value to double, so
// JSON output can lose digits the text shows.
Shown realField(const char* name, long double value)
{
    return {QString::fromLatin1(name), qs(formatGeneral(value)), QJsonValue(static_cast<double>(value))};
}
Shown intField(const char* name, std::int32_t value)
{
    return {QString::fromLatin1(name), QString::number(value), QJsonValue(value)};
}

// Pairs a printed name with a pointer to a member of ProjectResultValues, so the loop in
// projectFields reads every saved result value without spelling each one out.
struct ResultName
{
    const char* name;
    long double ProjectResultValues::*member;
};
// The saved result values in file order.
const ResultName kResultNames[] = {
    {"Area", &ProjectResultValues::Area},
    {"LMTD", &ProjectResultValues::LMTD},
    {"OHTCClean", &ProjectResultValues::OHTCClean},
    {"OHTCFouled", &ProjectResultValues::OHTCFouled},
    {"Oversize", &ProjectResultValues::Oversize},
    {"PressDropHS", &ProjectResultValues::PressDropHS},
    {"PressDropCS", &ProjectResultValues::PressDropCS},
    {"AlphaHS", &ProjectResultValues::AlphaHS},
    {"AlphaCS", &ProjectResultValues::AlphaCS},
    {"ReynoldsHS", &ProjectResultValues::ReynoldsHS},
    {"ReynoldsCS", &ProjectResultValues::ReynoldsCS},
    {"PrandtlHS", &ProjectResultValues::PrandtlHS},
    {"PrandtlCS", &ProjectResultValues::PrandtlCS},
    {"NusseltHS", &ProjectResultValues::NusseltHS},
    {"NusseltCS", &ProjectResultValues::NusseltCS},
    {"InVelConHS", &ProjectResultValues::InVelConHS},
    {"OutVelConHS", &ProjectResultValues::OutVelConHS},
    {"VelTubeSpHS", &ProjectResultValues::VelTubeSpHS},
    {"InVelConCS", &ProjectResultValues::InVelConCS},
    {"OutVelConCS", &ProjectResultValues::OutVelConCS},
    {"VelTubeSpCS", &ProjectResultValues::VelTubeSpCS},
    {"NTUHS", &ProjectResultValues::NTUHS},
    {"NTUCS", &ProjectResultValues::NTUCS},
};

// Builds the fields in the order the text listing prints them. The JSON path inserts them into a
// QJsonObject, which keeps its keys sorted, so that order is lost there. A repeated name would
// leave only the last value in JSON.
std::vector<Shown> projectFields(const TProjectFileRec& r)
{
    // Yields an empty optional when the OLE date cannot be converted. The Date line then shows
    // only the raw number; the JSON value is always the raw number.
    const auto date = civilFromOleDate(r.Date);
    std::vector<Shown> f = {
        {QStringLiteral("Date"),
         qs(formatGeneral(r.Date)) + (date ? QStringLiteral(" (%1)").arg(qs(formatCivil(*date))) : QString()),
         QJsonValue(r.Date)},
        textField("ProjectName", r.ProjectName),
        textField("CalcNo", r.CalcNo),
        textField("PreparedBy", r.PreparedBy),
        textField("CustomerName", r.CustomerName),
        textField("Description", r.Description),
        textField("Street", r.Street),
        textField("Zip", r.Zip),
        textField("City", r.City),
        textField("State", r.State),
        textField("Country", r.Country),
        textField("Phone", r.Phone),
        textField("Fax", r.Fax),
        textField("Email", r.Email),
        textField("HomePage", r.HomePage),
        textField("ContactLastName", r.ContactLastName),
        textField("ContactFirstName", r.ContactFirstName),
        textField("ContactPhone", r.ContactPhone),
        textField("ContactMobile", r.ContactMobile),
        textField("ContactEmail", r.ContactEmail),
        textField("FluidHS", r.FluidHS),
        textField("FluidCS", r.FluidCS),
        realField("HeatLoad", r.HeatLoad),
        realField("UnitsInSeries", r.UnitsInSeries),
        realField("UnitsInParallel", r.UnitsInParallel),
        realField("MinOversizing", r.MinOversizing),
        realField("FoulingFactor", r.FoulingFactor),
        realField("ResultFoulingFactor", r.ResultFoulingFactor),
        realField("PressureHS", r.PressureHS),
        realField("TempInHS", r.TempInHS),
        realField("MassFlowHS", r.MassFlowHS),
        realField("VolFlowInHS", r.VolFlowInHS),
        realField("TempOutHS", r.TempOutHS),
        realField("VolFlowOutHS", r.VolFlowOutHS),
        realField("PressDropMinHS", r.PressDropMinHS),
        realField("PressDropMaxHS", r.PressDropMaxHS),
        realField("PressureCS", r.PressureCS),
        realField("TempInCS", r.TempInCS),
        realField("MassFlowCS", r.MassFlowCS),
        realField("VolFlowInCS", r.VolFlowInCS),
        realField("TempOutCS", r.TempOutCS),
        realField("VolFlowOutCS", r.VolFlowOutCS),
        realField("PressDropMinCS", r.PressDropMinCS),
        realField("PressDropMaxCS", r.PressDropMaxCS),
        intField("UnitHeatLoad", r.UnitHeatLoad),
        intField("UnitFoulingInput", r.UnitFoulingInput),
        intField("UnitFoulingResult", r.UnitFoulingResult),
        intField("UnitPressureHS", r.UnitPressureHS),
        intField("UnitTempInHS", r.UnitTempInHS),
        intField("UnitMassFlowHS", r.UnitMassFlowHS),
        intField("UnitVolFlowInHS", r.UnitVolFlowInHS),
        intField("UnitTempOutHS", r.UnitTempOutHS),
        intField("UnitVolFlowOutHS", r.UnitVolFlowOutHS),
        intField("UnitPressDropMinHS", r.UnitPressDropMinHS),
        intField("UnitPressDropMaxHS", r.UnitPressDropMaxHS),
        intField("UnitPressureCS", r.UnitPressureCS),
        intField("UnitTempInCS", r.UnitTempInCS),
        intField("UnitMassFlowCS", r.UnitMassFlowCS),
        intField("UnitVolFlowInCS", r.UnitVolFlowInCS),
        intField("UnitTempOutCS", r.UnitTempOutCS),
        intField("UnitVolFlowOutCS", r.UnitVolFlowOutCS),
        intField("UnitPressDropMinCS", r.UnitPressDropMinCS),
        intField("UnitPressDropMaxCS", r.UnitPressDropMaxCS),
        textField("SizeName", r.SizeName),
        textField("SideHS", r.SideHS),
        textField("SideCS", r.SideCS),
        textField("TypeFile", r.TypeFile),
        textField("TechDataName", r.TechDataName),
    };
    // The result values follow the project fields, in kResultNames order; Tubular, the two side
    // kinds and the condenser note come last.
    for (const ResultName& n : kResultNames)
        f.push_back(realField(n.name, r.Result.*n.member));
    f.push_back(intField("Tubular", r.Tubular));
    f.push_back(intField("KindHS", r.KindHS));
    f.push_back(intField("KindCS", r.KindCS));
    f.push_back(textField("CondenserNote", r.CondenserNote));
    return f;
}

QString layoutName(ProjectLayout layout)
{
    // Only Current is named as such; any other layout value is reported as the earlier 3371-byte
    // one.
    return layout == ProjectLayout::Current ? QStringLiteral("current (3472 bytes)")
                                            : QStringLiteral("earlier (3371 bytes)");
}

// Always succeeds. The file was already loaded and checked by the caller, and nothing here can
// fail.
int show(const ProjectFileContents& contents, bool json)
{
    const auto fields = projectFields(contents.record);
    if (json) {
        QJsonObject record;
        for (const Shown& f : fields)
            record.insert(f.name, f.json);
        // The JSON layout key holds just "current" or "earlier", without the byte counts the text
        // form adds.
        printJson(QJsonDocument(QJsonObject{
            {QStringLiteral("layout"), contents.layout == ProjectLayout::Current ? QStringLiteral("current")
                                                                                 : QStringLiteral("earlier")},
            {QStringLiteral("record"), record}}));
        return kExitOk;
    }
    // The label is padded by hand to 20 characters so its value lines up with the
    // leftJustified(20) names below.
    QString out = QStringLiteral("Layout              %1\n").arg(layoutName(contents.layout));
    for (const Shown& f : fields)
        out += f.name.leftJustified(20) + f.text + QLatin1Char('\n');
    printOut(out);
    return kExitOk;
}

} // namespace

// Makes the fluid working copies for one project inside scratch. The data files that exist in the
// program folder are copied in first, and only then is FluidFiles opened on scratch, so it reads
// those copies. The hot side gets a vapor, plus its condensate liquid when the vapor names one, or
// else a liquid. The cold side always gets a liquid. The first failing step's Status is returned.
Status buildWorkingCopies(const ProgramFolder& folder, const std::filesystem::path& scratch,
                          const TProjectFileRec& rec, CodePage codePage)
{
    for (std::string_view file : {kLiquidsDat, kPropLiquidsDat, kVaporsDat, kPropVaporsDat, kSteamFDat}) {
        const auto source = folder.fluids() / file;
        std::error_code ec;
        // A file that is absent, or whose existence cannot be checked, is skipped rather than
        // treated as an error. The required data is checked by the caller.
        if (!std::filesystem::exists(source, ec))
            continue;
        // copy_file with default options reports an error if the target exists, so this relies on
        // scratch being a fresh folder.
        std::filesystem::copy_file(source, scratch / file, ec);
        if (ec)
            return Error{"cannot copy " + source.string() + ": " + ec.message()};
    }
    FluidFiles fluids(scratch, codePage);
    if (rec.KindHS == kSideVaporCondenser) {
        if (Status s = fluids.CopyVaporToWork(rec.FluidHS); !s)
            return s;
        const std::int32_t key = fluids.VaporKey(rec.FluidHS, kVaporsDat);
        // A key of zero or below means the vapor was not found. It also covers a vapor with no
        // condensate; in both cases no liquid copy is made for the hot side.
        const std::int32_t condensate = key > 0 ? fluids.ReadVapor(key, kVaporsDat).condensateKey : 0;
        if (condensate > 0)
            if (Status s = fluids.CopyLiquidToWork(fluids.ReadLiquid(condensate, kLiquidsDat).name); !s)
                return s;
    } else if (Status s = fluids.CopyLiquidToWork(rec.FluidHS); !s) {
        return s;
    }
    // The cold side's copy status is the function's result once the hot side has succeeded.
    return fluids.CopyLiquidToWork(rec.FluidCS);
}

namespace {

// One result value whose saved and re-rated values disagree.
struct Difference
{
    QString name;
    long double saved = 0;
    long double now = 0;
};

// Re-rates the saved size and reports whether it still holds. Returns kExitOk when it holds and
// kExitFailure for a mismatch, a size that no longer qualifies, or any setup error.
int rate(const ProgramFolder& folder, const ProjectFileContents& contents, CodePage codePage, bool json)
{
    const TProjectFileRec& rec = contents.record;
    // Checked before any working folder is created, so a project without a result touches nothing
    // on disk.
    if (rec.SizeName.empty())
        return failure(
            QStringLiteral("the project holds no saved result (it was saved before a calculation)"));
    if (rec.KindHS != kSideLiquid && rec.KindHS != kSideVaporCondenser)
        return failure(QStringLiteral("unknown hot-side kind %1").arg(rec.KindHS));

    // The fluid files in this call's own working folder, read in the project's code page.
    WorkFolder::SweepStale();
    // The folder belongs to this call. If it cannot be created, its error message becomes the
    // failure.
    auto scratch = WorkFolder::Create();
    if (!scratch)
        return failure(qs(scratch.error().message));
    if (Status s = buildWorkingCopies(folder, scratch->path(), rec, codePage); !s)
        return failure(qs(s.error().message));
    // Opened again after the copies are built. The lookups below search the .tmp working files,
    // not the .dat sources.
    const FluidFiles fluids(scratch->path(), codePage);
    const bool condensing = rec.KindHS == kSideVaporCondenser;
    // A condensing hot side is looked up among the vapors, a liquid one among the liquids. A key
    // of zero or below means the fluid was not found.
    if ((condensing ? fluids.VaporKey(rec.FluidHS, kVaporsTmp)
                    : fluids.LiquidKey(rec.FluidHS, kLiquidsTmp)) <= 0)
        return failure(
            QStringLiteral("the hot-side %1 '%2' is not in the fluid database")
                .arg(condensing ? QStringLiteral("vapor") : QStringLiteral("liquid"), qs(rec.FluidHS)));
    if (fluids.LiquidKey(rec.FluidCS, kLiquidsTmp) <= 0)
        return failure(
            QStringLiteral("the cold-side liquid '%1' is not in the fluid database").arg(qs(rec.FluidCS)));

    // The project opened as the program opens it: its record restored into a session, whose duty
    // is rated again for the size of its saved result. The user's settings play no part.
    MemorySettingsStore store;
    // Settings rest on an in-memory store together with the program folder, so only the folder's
    // defaults apply.
    Settings settings(store, folder);
    Session session(settings, folder, fluids);
    session.restore(rec);
    // Can still be null even though SizeName is set, so this second check is needed.
    const TResultTypeB* savedResult = session.savedResult();
    if (!savedResult)
        return failure(
            QStringLiteral("the project holds no saved result (it was saved before a calculation)"));
    const TResultTypeB saved = *savedResult;
    const Duty duty = session.balance().runDuty();
    // Rates the restored duty for the selection the session restored, against the program folder's
    // catalogue.
    const CalculationOutcome outcome =
        Calculate(folder, session.files(), duty, session.selection().selected());
    if (!outcome.status)
        return failure(qs(outcome.status.error().message));

    // Picks the result whose size matches the saved one. If several match, the last one is kept.
    const TResultTypeB* now = nullptr;
    for (const TResultTypeB& r : outcome.results)
        if (r.SizeName == saved.SizeName)
            now = &r;

    QString reason;
    // Filled only when the size is found. Each real value is compared with equalAsText, which the
    // help describes as equality at 15 significant digits. For example, saved 12.3456789012345
    // against now 12.34567890123449 may fail at the 15th digit.
    std::vector<Difference> differences;
    // A duty with no rated catalogue type takes precedence over a missing size.
    if (outcome.noTypes)
        reason = QStringLiteral("the size is in no catalogue type rated for this duty");
    else if (!now)
        reason = QStringLiteral("the size no longer qualifies for the duty");
    else {
        // Every value the file keeps; the vapor connection velocity is not saved.
        for (const ResultRealField& f : kResultRealFields)
            if (f.name != "VapVelConHS" && !equalAsText(saved.*f.member, now->*f.member))
                differences.push_back({qs(f.name), saved.*f.member, now->*f.member});
        // Tubular is an integer and is compared exactly. It is widened to long double only to fit
        // Difference.
        if (saved.Tubular != now->Tubular)
            differences.push_back({QStringLiteral("Tubular"), static_cast<long double>(saved.Tubular),
                                   static_cast<long double>(now->Tubular)});
        // The type-file check runs only when every value matches and the file saved a non-empty
        // TypeFile. Differing values take precedence as the reason.
        if (!differences.empty())
            reason = QStringLiteral("%1 value(s) differ").arg(differences.size());
        else if (!saved.TypeFile.empty() && saved.TypeFile != now->TypeFile)
            reason = QStringLiteral("the size now belongs to %1, not %2")
                         .arg(qs(now->TypeFile), qs(saved.TypeFile));
    }
    // Every failing case above sets a reason, so an empty reason means the saved result still
    // holds.
    const bool holds = reason.isEmpty();

    // JSON always carries size, holds and a differences array, which is empty when the values
    // match. The re-rated values, including the unsaved vapor connection velocity, are added only
    // when the size was found.
    if (json) {
        QJsonArray diffs;
        for (const Difference& d : differences)
            diffs.append(QJsonObject{{QStringLiteral("field"), d.name},
                                     {QStringLiteral("saved"), static_cast<double>(d.saved)},
                                     {QStringLiteral("now"), static_cast<double>(d.now)}});
        QJsonObject out{{QStringLiteral("size"), qs(saved.SizeName)},
                        {QStringLiteral("holds"), holds},
                        {QStringLiteral("differences"), diffs}};
        if (!holds)
            out.insert(QStringLiteral("reason"), reason);
        if (now) {
            QJsonObject values;
            for (const ResultRealField& f : kResultRealFields)
                values.insert(qs(f.name), static_cast<double>(now->*f.member));
            values.insert(QStringLiteral("Tubular"), now->Tubular);
            values.insert(QStringLiteral("TypeFile"), qs(now->TypeFile));
            out.insert(QStringLiteral("result"), values);
        }
        if (!outcome.vaporConnection.empty())
            out.insert(QStringLiteral("vaporConnection"), qs(outcome.vaporConnection));
        printJson(QJsonDocument(out));
    } else {
        // The header names the duty kind from the restored duty, not from the file's KindHS.
        QString out =
            QStringLiteral("Size %1 (%2 duty)\n")
                .arg(qs(saved.SizeName), duty.hotSide == HotSideKind::Liquid ? QStringLiteral("liquid")
                                                                             : QStringLiteral("condensing"));
        if (!outcome.vaporConnection.empty())
            out += QStringLiteral("Vapor connection: %1\n").arg(qs(outcome.vaporConnection));
        for (const Difference& d : differences)
            out += QStringLiteral("  %1 saved %2, now %3\n")
                       .arg(d.name.leftJustified(14), qs(formatGeneral(d.saved)), qs(formatGeneral(d.now)));
        out += holds ? QStringLiteral("The saved result still holds.\n")
                     : QStringLiteral("The saved result no longer holds: %1.\n").arg(reason);
        printOut(out);
    }
    // Any reason, including a size that no longer qualifies, gives exit status 1.
    return holds ? kExitOk : kExitFailure;
}

int run(const QStringList& args)
{
    // Handled before parsing so help works without an action or a file.
    if (args.contains(QLatin1String("-h")) || args.contains(QLatin1String("--help"))) {
        printOut(kHelp);
        return kExitOk;
    }
    QCommandLineParser parser;
    addRootOption(parser);
    parser.addOption({QStringLiteral("json"), QStringLiteral("Print JSON.")});
    addCodePageOption(parser);
    parser.addPositionalArgument(QStringLiteral("action"), QStringLiteral("show or rate"));
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("project file"));
    int exitCode = kExitOk;
    // On a parse error or a parser-handled option, exitCode holds the status to return.
    if (!parseArgs(parser, QStringLiteral("project"), args, exitCode))
        return exitCode;
    const QStringList positional = parser.positionalArguments();
    // Exactly two positionals are accepted: the action and one file.
    if (positional.size() != 2)
        return usageError(QStringLiteral("'project' needs an action (show, rate) and a FILE.dca; see "
                                         "'velor-cli project --help'"));
    const QString& action = positional[0];
    if (action != QLatin1String("show") && action != QLatin1String("rate"))
        return usageError(QStringLiteral("unknown 'project' action '%1' (valid: show, rate)").arg(action));
    // show uses no program folder, so --root is rejected rather than ignored.
    if (action == QLatin1String("show") && parser.isSet(QStringLiteral("root")))
        return usageError(QStringLiteral("'project show' takes no --root"));

    // A bad --codepage ends the command with its exit code. systemCodePage is read only after
    // this, so a valid --codepage is the page used.
    if (const int bad = applyCodePage(parser); bad != kExitOk)
        return bad;
    const CodePage codePage = systemCodePage();
    const std::filesystem::path path = positional[1].toStdString();
    // An unreadable file is a failure (status 1). A readable file that is not a project file is a
    // usage error (status 2), as the help states.
    if (const Status readable = checkReadable(path); !readable)
        return failure(qs(readable.error().message));
    const auto contents = loadProjectFile(path, codePage);
    if (!contents)
        return usageError(qs(contents.error().message));

    const bool json = parser.isSet(QStringLiteral("json"));
    if (action == QLatin1String("show"))
        return show(*contents, json);
    const ProgramFolder folder = rootFolder(parser);
    // Only the liquids file and the heat exchanger data are required. Other fluid files are
    // optional, and buildWorkingCopies skips the absent ones.
    if (const int missing = requireData(folder, {folder.fluids() / kLiquidsDat, folder.heatExch()});
        missing != kExitOk)
        return missing;
    return rate(folder, *contents, codePage, json);
}

// Constructed during static initialisation, it adds "project" to the list main searches by the
// first argument.
const CommandRegistrar registrar(QStringLiteral("project"),
                                 QStringLiteral("Show a project file, re-rate its saved result"), run);

} // namespace
} // namespace velor::cli
