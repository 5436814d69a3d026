// velor-cli catalogue: the exchanger types, the sizes of a type, and everything known about one size.
#include "cli/cli.h"
#include "core/base/numtext.h"
#include "core/base/recordfile.h"
#include "core/catalogue/catalogue.h"
#include "core/catalogue/exchangertypes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <filesystem>

namespace velor::cli {
namespace {

// Set as the parser's application description in run, so --help prints it above the generated
// option list.
const QString kHelp = QStringLiteral(
    "Usage: velor-cli catalogue types [--root DIR] [--json]\n"
    "       velor-cli catalogue sizes TYPE [--root DIR] [--json]\n"
    "       velor-cli catalogue show SIZE [--type TYPE] [--root DIR] [--json]\n\n"
    "types  lists the 30 exchanger types in their fixed order with catalogue file, family, tree node,\n"
    "       family flag and the number of sizes in the type file.\n"
    "sizes  lists the size names of one type (TYPE is a type code such as \"RUV D\" or its file "
    "\"RUVD.dat\").\n"
    "show   prints the 87 values of a size by name, its working limits (ParamW.dat) and its\n"
    "       technical-data variants (he.dat). The size is looked up in the types in their fixed\n"
    "       order (the first type holding it), or in --type only.\n");

// Text form of a catalogue value through formatGeneral with its default precision; the fluids
// command asks for 6 significant digits instead.
QString num(long double v)
{
    return qs(formatGeneral(v));
}
// QJsonValue keeps numbers as double, so the long double is narrowed here and loses its extra
// precision in the JSON output.
QJsonValue jnum(long double v)
{
    return QJsonValue(static_cast<double>(v));
}

// The same name is used by the text and the JSON listing; the trailing return gives an empty
// string only for a value outside the four enumerators.
QString familyName(ExchangerFamily f)
{
    switch (f) {
    case ExchangerFamily::ShellAndTube:
        return QStringLiteral("shell-and-tube");
    case ExchangerFamily::ShellAndCoil:
        return QStringLiteral("shell-and-coil");
    case ExchangerFamily::Plate:
        return QStringLiteral("plate");
    case ExchangerFamily::BrazedPlate:
        return QStringLiteral("brazed plate");
    }
    return {};
}

// Accepts a type code or a type file name, the code being tried first: "RUV D" is found by
// findExchangerType, "RUVD.dat" falls through to findExchangerTypeByFile, and a text matching
// neither gives nullptr.
const ExchangerType* parseType(const QString& text)
{
    const std::string s = text.toStdString();
    if (const ExchangerType* t = findExchangerType(s))
        return t;
    return findExchangerTypeByFile(s);
}

// A catalogue file that is there but cannot be read (no permission, a FIFO or a folder in its
// place) or holds damaged records (a value that is not a number) is reported, never listed from
// what is left of it.
int damagedRecords(const std::vector<std::filesystem::path>& paths)
{
    // Readability is tested only for a path that exists (the error_code keeps exists from
    // throwing, and a failed exists counts as absent), while the refused-record count runs for
    // every path; the first path failing either test ends the loop with kExitFailure and its
    // message.
    for (const auto& path : paths) {
        std::error_code ec;
        if (std::filesystem::exists(path, ec))
            if (const Status readable = checkReadable(path); !readable)
                return failure(qs(readable.error().message));
        if (const std::size_t refused = RefusedCatalogueRecords(path); refused > 0)
            return failure(qs(refusedRecordsMessage(refused, path)));
    }
    // Reached only when every path passed both tests, so an empty list also yields kExitOk.
    return kExitOk;
}

// Every type file that is there, for the checks before a size is looked up by name.
std::vector<std::filesystem::path> presentTypeFiles(const ProgramFolder& folder)
{
    // The list follows exchangerTypes() in its fixed order, and a type whose file is absent is
    // left out, so only the files that exist get the readability and record checks.
    std::vector<std::filesystem::path> paths;
    for (const ExchangerType& t : exchangerTypes()) {
        std::error_code ec;
        if (std::filesystem::exists(typeFilePath(folder, t.file), ec))
            paths.push_back(typeFilePath(folder, t.file));
    }
    return paths;
}

// Lists every type even when its file is missing or unreadable, and runs no damaged-record check.
// The size count is read only from a readable file.
int typesCommand(const ProgramFolder& folder, bool json)
{
    QJsonArray array;
    QString out;
    for (const ExchangerType& t : exchangerTypes()) {
        std::error_code ec;
        const bool exists = std::filesystem::exists(typeFilePath(folder, t.file), ec);
        const bool readable = exists && checkReadable(typeFilePath(folder, t.file)).ok();
        // The -1 is never printed: both outputs test readable before they use count, JSON writing
        // null and text naming the file's state instead.
        const auto count = readable ? static_cast<qsizetype>(SizeNames(folder, t.file).size()) : -1;
        if (json) {
            QJsonObject o{{QStringLiteral("code"), qs(t.code)},
                          {QStringLiteral("file"), qs(t.file)},
                          {QStringLiteral("family"), familyName(t.family)},
                          {QStringLiteral("inTree"), t.inTree},
                          {QStringLiteral("tubular"), tubularFlag(t)},
                          {QStringLiteral("sizes"), readable ? QJsonValue(count) : QJsonValue()}};
            array.append(o);
        } else {
            // The four-argument arg fills %1 to %4, then each single arg fills the lowest
            // placeholder left, %5 and then %6; code, file and family are padded to 8, 12 and 15
            // characters and the tree column is 7 wide either way, so the lines align, e.g. "RUV
            // D" becomes "RUV D" plus three spaces.
            out += QStringLiteral("%1 %2 %3 %4 Tubular=%5 %6\n")
                       .arg(qs(t.code).leftJustified(8), qs(t.file).leftJustified(12),
                            familyName(t.family).leftJustified(15),
                            t.inTree ? QStringLiteral("tree   ") : QStringLiteral("no node"))
                       .arg(tubularFlag(t))
                       .arg(readable ? QStringLiteral("%1 sizes").arg(count)
                            : exists ? QStringLiteral("file unreadable")
                                     : QStringLiteral("file missing"));
        }
    }
    if (json)
        printJson(QJsonDocument(array));
    else
        printOut(out);
    return kExitOk;
}

// A wrong argument count or an unknown type is a usage error (exit 2); a missing or damaged type
// file is a failure (exit 1).
int sizesCommand(const ProgramFolder& folder, const QStringList& positional, bool json)
{
    if (positional.size() != 1)
        return usageError(QStringLiteral("'catalogue sizes' needs one TYPE"));
    const ExchangerType* type = parseType(positional.front());
    if (!type)
        return usageError(QStringLiteral("unknown exchanger type '%1'").arg(positional.front()));
    const auto path = typeFilePath(folder, type->file);
    std::error_code ec;
    // With the error_code, exists does not throw; when the test itself failed its message is
    // appended, otherwise the file is simply reported as absent.
    if (!std::filesystem::exists(path, ec))
        return failure(
            QStringLiteral("type file %1 not found%2")
                .arg(QString::fromStdString(path.string()),
                     ec ? QStringLiteral(": ") + QString::fromStdString(ec.message()) : QString()));
    // A type file with damaged records is reported instead of listing the names that could still
    // be read from it.
    if (const int damaged = damagedRecords({path}); damaged != kExitOk)
        return damaged;
    // Names are printed in the order SizeNames returns them, one per line in the text form.
    const std::vector<std::string> names = SizeNames(folder, type->file);
    if (json) {
        QJsonArray array;
        for (const std::string& n : names)
            array.append(qs(n));
        printJson(QJsonDocument(QJsonObject{{QStringLiteral("type"), qs(type->code)},
                                            {QStringLiteral("file"), qs(type->file)},
                                            {QStringLiteral("sizes"), array}}));
    } else {
        QString out;
        for (const std::string& n : names)
            out += qs(n) + QLatin1Char('\n');
        printOut(out);
    }
    return kExitOk;
}

// Works for both TParamRec and THERec because it reads only the name and the six limit members;
// the technical-data variants reuse it and then add their own members.
QJsonObject limitsJson(const auto& r)
{
    return QJsonObject{{QStringLiteral("name"), qs(r.Name)},
                       {QStringLiteral("MaxTempHot"), jnum(r.MaxTempHot)},
                       {QStringLiteral("MaxTempCold"), jnum(r.MaxTempCold)},
                       {QStringLiteral("MinTempHot"), jnum(r.MinTempHot)},
                       {QStringLiteral("MinTempCold"), jnum(r.MinTempCold)},
                       {QStringLiteral("MaxPressHot"), jnum(r.MaxPressHot)},
                       {QStringLiteral("MaxPressCold"), jnum(r.MaxPressCold)}};
}

// Each side is given as minimum then maximum, e.g. "hot 10 ... 150 deg.C".
QString limitsText(const auto& r)
{
    return QStringLiteral("hot %1 ... %2 deg.C, cold %3 ... %4 deg.C, max. pressure hot %5 bar, cold %6 bar")
        .arg(num(r.MinTempHot), num(r.MaxTempHot), num(r.MinTempCold), num(r.MaxTempCold), num(r.MaxPressHot),
             num(r.MaxPressCold));
}

// Resolves the type that holds the size, checks every file it will read, then reads the size
// record, the working limits belonging to it and its technical-data variants, and prints them as
// text or JSON.
int showCommand(const ProgramFolder& folder, const QStringList& positional, const QString& typeOption,
                bool json)
{
    if (positional.size() != 1)
        return usageError(QStringLiteral("'catalogue show' needs one SIZE"));
    const std::string sizeName = positional.front().toStdString();
    const ExchangerType* found = nullptr;
    // With --type only that type's file is checked and searched; a size absent from it is a
    // failure naming the file, and no other type is tried.
    if (!typeOption.isEmpty()) {
        const ExchangerType* type = parseType(typeOption);
        if (!type)
            return usageError(QStringLiteral("unknown exchanger type '%1'").arg(typeOption));
        if (const int unreadable = damagedRecords({typeFilePath(folder, type->file)}); unreadable != kExitOk)
            return unreadable;
        const auto names = SizeNames(folder, type->file);
        // The size name is compared as an exact string, so a name differing only in case or
        // spacing is not found.
        if (std::find(names.begin(), names.end(), sizeName) == names.end())
            return failure(QStringLiteral("size '%1' is not in %2").arg(positional.front(), qs(type->file)));
        found = type;
    } else {
        // A type file that cannot be read would hide the size it lists.
        if (const int unreadable = damagedRecords(presentTypeFiles(folder)); unreadable != kExitOk)
            return unreadable;
        // findSizeType searches the types in their fixed order, so a size listed by several types
        // resolves to the first of them.
        found = findSizeType(folder, sizeName);
        if (!found)
            return failure(QStringLiteral("size '%1' is in no type file").arg(positional.front()));
    }
    // This second check covers the files read next: the found type file again, ParamW.dat and
    // he.dat, so that limits or variants are never printed from a damaged file.
    if (const int damaged = damagedRecords(
            {typeFilePath(folder, found->file), workingLimitsPath(folder), techDataPath(folder)});
        damaged != kExitOk)
        return damaged;
    const TSizeRecord record = ReadSize(folder, found->file, sizeName);

    TParamRecList limits;
    // Only records whose name belongsToSize accepts are kept; each is moved out of the vector
    // ReadWorkingLimits returned, which is discarded after the loop.
    for (TParamRec& r : ReadWorkingLimits(folder))
        if (belongsToSize(r.Name, sizeName))
            limits.push_back(std::move(r));
    const THERecList variants = TechDataVariants(folder, sizeName);

    if (json) {
        // QJsonObject keeps its keys in sorted order, so "values" loses the record order;
        // "valueOrder" lists the names by index so a reader can restore it.
        QJsonObject values;
        for (std::size_t k = 0; k < kSizeValueCount; ++k)
            values.insert(qs(sizeValueName(k)), jnum(record.Values[k]));
        QJsonArray valueOrder;
        for (std::size_t k = 0; k < kSizeValueCount; ++k)
            valueOrder.append(qs(sizeValueName(k)));
        QJsonArray limitArray;
        for (const TParamRec& r : limits)
            limitArray.append(limitsJson(r));
        QJsonArray variantArray;
        for (const THERec& v : variants) {
            QJsonObject o = limitsJson(v);
            o.insert(QStringLiteral("CatalogNumber"), qs(v.CatalogNumber));
            o.insert(QStringLiteral("Standard"), v.Standard);
            o.insert(QStringLiteral("Material"), qs(v.Material));
            o.insert(QStringLiteral("SurfaceArea"), jnum(v.SurfaceArea));
            o.insert(QStringLiteral("Weight"), jnum(v.Weight));
            variantArray.append(o);
        }
        // "ratable" is the same ratingValuesPositive test that the text form reports in words.
        printJson(QJsonDocument(QJsonObject{{QStringLiteral("name"), qs(record.Name)},
                                            {QStringLiteral("Id"), record.Id},
                                            {QStringLiteral("type"), qs(found->code)},
                                            {QStringLiteral("file"), qs(found->file)},
                                            {QStringLiteral("ratable"), record.ratingValuesPositive()},
                                            {QStringLiteral("values"), values},
                                            {QStringLiteral("valueOrder"), valueOrder},
                                            {QStringLiteral("workingLimits"), limitArray},
                                            {QStringLiteral("techData"), variantArray}}));
        return kExitOk;
    }

    // Name, code and file fill %1 to %3 in one call; the numeric Id fills %4 in a separate arg.
    QString out = QStringLiteral("%1 (type %2, %3, Id %4)\n")
                      .arg(qs(record.Name), qs(found->code), qs(found->file))
                      .arg(record.Id);
    // One line per value: its name padded to 14 characters, its offset after "@" right-aligned in
    // 3, e.g. offset 7 prints "@  7", then the value.
    for (std::size_t k = 0; k < kSizeValueCount; ++k)
        out += QStringLiteral("  %1 @%2  %3\n")
                   .arg(qs(sizeValueName(k)).leftJustified(14))
                   .arg(sizeValueOffset(k), 3)
                   .arg(num(record.Values[k]));
    out += record.ratingValuesPositive()
               ? QStringLiteral("All values the rating needs are positive.\n")
               : QStringLiteral("Not ratable: a value the rating needs is not positive.\n");
    // Both section headings carry their count, also when it is zero and no lines follow.
    out += QStringLiteral("Working limits (%1):\n").arg(limits.size());
    for (const TParamRec& r : limits)
        out += QStringLiteral("  %1: %2\n").arg(qs(r.Name), limitsText(r));
    out += QStringLiteral("Technical data variants (%1):\n").arg(variants.size());
    // " standard," is inserted only for a variant whose Standard flag is set.
    for (const THERec& v : variants)
        out += QStringLiteral("  %1 [%2]%3 %4: %5\n")
                   .arg(qs(v.Name), qs(v.CatalogNumber),
                        v.Standard ? QStringLiteral(" standard,") : QString(), qs(v.Material), limitsText(v));
    printOut(out);
    return kExitOk;
}

// One parser serves all three actions; --type is accepted by the parser for any action and
// rejected below unless the action is show.
int run(const QStringList& args)
{
    QCommandLineParser parser;
    addRootOption(parser);
    parser.addOption({QStringLiteral("json"), QStringLiteral("Print JSON.")});
    parser.addOption({QStringLiteral("type"), QStringLiteral("Look the size up in this type only."),
                      QStringLiteral("TYPE")});
    parser.addPositionalArgument(QStringLiteral("action"), QStringLiteral("types, sizes or show"));
    parser.setApplicationDescription(kHelp);
    int exitCode = kExitOk;
    if (!parseArgs(parser, QStringLiteral("catalogue"), args, exitCode))
        return exitCode;
    QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return usageError(
            QStringLiteral("'catalogue' needs 'types', 'sizes' or 'show'; see 'velor-cli catalogue --help'"));
    // takeFirst leaves only the action's own arguments in positional.
    const QString action = positional.takeFirst();
    const ProgramFolder folder = rootFolder(parser);
    // The data folder and its HeatExch folder are checked before the action is even validated, so
    // a wrong --root is reported instead of every type showing "file missing"; an unknown action
    // in a missing folder reports the folder first.
    if (const int missing = requireData(folder, {folder.heatExch()}); missing != kExitOk)
        return missing;
    const bool json = parser.isSet(QStringLiteral("json"));
    if (action != QLatin1String("show") && parser.isSet(QStringLiteral("type")))
        return usageError(QStringLiteral("--type belongs to 'catalogue show'"));
    if (action == QLatin1String("types")) {
        if (!positional.isEmpty())
            return usageError(QStringLiteral("'catalogue types' takes no arguments"));
        return typesCommand(folder, json);
    }
    if (action == QLatin1String("sizes"))
        return sizesCommand(folder, positional, json);
    if (action == QLatin1String("show"))
        return showCommand(folder, positional, parser.value(QStringLiteral("type")), json);
    return usageError(
        QStringLiteral("unknown 'catalogue' action '%1' (valid: types, sizes, show)").arg(action));
}

// Built during static initialisation, it adds "catalogue" with run as its handler to commands().
const CommandRegistrar registrar(QStringLiteral("catalogue"),
                                 QStringLiteral("List exchanger types and sizes, show a size"), run);

} // namespace
} // namespace velor::cli
