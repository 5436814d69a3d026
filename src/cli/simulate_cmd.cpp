// velor-cli simulate: what one size of a duty file does away from its design point, over load points.
#include "cli/cli.h"
#include "cli/projectsupport.h"
#include "core/base/numtext.h"
#include "core/engine/simulation.h"
#include "core/fluids/fluidfiles.h"
#include "core/workflow/calcdisplay.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <cmath>
#include <optional>
#include <vector>

namespace velor::cli {
namespace {

// run prints this text only after adding its options, but before parsing, so help still works
// alongside arguments the parser would reject.
const QString kHelp = QStringLiteral(
    "Usage: velor-cli simulate --duty DUTY.json --size NAME [--vary hot|cold|both]\n"
    "                          [--loads 100,75,50,25,10] [--root DIR] [--json | --csv]\n\n"
    "Simulates one size installed for the duty of DUTY.json (the file of 'velor-cli rate'; its\n"
    "\"sizes\" are not needed): at each load point the varied flow(s) are scaled to that share of\n"
    "the design mass flow and the outlet temperatures and heat load solved, with the duty's inlet\n"
    "temperatures and pressures, units and fouling; then the design flows clean (no fouling) and\n"
    "with the duty's fouling. The heat load meets both heat balances and Q = k * A * F * LMTD to\n"
    "1e-9 of itself, with the rating's film coefficients and properties at the simulated\n"
    "temperatures (F of one shell pass where the rating uses it). A condensing vapor enters\n"
    "saturated at its inlet pressure and its condensate leaves at the saturation temperature of the\n"
    "outlet pressure; its condensed flow follows from the heat load, so only the cold flow varies.\n\n"
    "Each row gives the flows, the heat load, the outlet temperatures, the clean and fouled\n"
    "overall coefficients, the LMTD (with F), F, NTU, the effectiveness, both pressure drops,\n"
    "velocities and Reynolds numbers, and its warnings: internal_velocity, hot_connection_velocity,\n"
    "cold_connection_velocity (the limits of the Calculations page), saturation_fall (the vapor\n"
    "side's drop lowers the saturation temperature by more than 10 % of the LMTD), laminar_hot,\n"
    "laminar_cold (a Reynolds number in the size's lowest friction range) and temperature_cross\n"
    "(one shell pass below F = 0.75). A point without a solution carries its reason.\n\n"
    "Options:\n"
    "  --duty FILE        the duty file (required)\n"
    "  --size NAME        the size to simulate (required)\n"
    "  --vary WHICH       the flow scaled over the load points: hot, cold or both (default: both;\n"
    "                     cold for a condenser)\n"
    "  --loads LIST       load points in percent of the design flow, comma-separated\n"
    "                     (default: 100,75,50,25,10)\n"
    "  --root DIR         program folder holding Fluids, HeatExch, ... (default: beside the program)\n"
    "  --json, --csv      machine-readable output\n\n"
    "Exit status: 0 the table was made (a point without a solution included), 1 the size or the\n"
    "data cannot be used, 2 bad arguments or a malformed duty file.\n");

// VariedFlow::Both, and any value outside the listed cases, print as "both".
QString variedName(VariedFlow v)
{
    switch (v) {
    case VariedFlow::Hot:
        return QStringLiteral("hot");
    case VariedFlow::Cold:
        return QStringLiteral("cold");
    case VariedFlow::Both:
        break;
    }
    return QStringLiteral("both");
}

// Load rows and any unlisted kind print as "load". The design rows get their own names.
QString rowName(const PartLoadRow& row)
{
    switch (row.kind) {
    case PartLoadRow::Kind::DesignClean:
        return QStringLiteral("design_clean");
    case PartLoadRow::Kind::DesignFouled:
        return QStringLiteral("design_fouled");
    case PartLoadRow::Kind::Load:
        break;
    }
    return QStringLiteral("load");
}

// The names of a point's warnings, in a fixed order.
QStringList warningNames(const SimulationResult& r, const Duty& duty)
{
    // Each name appears at most once, in the order below, whatever order the velocity warnings
    // came in. One rating can therefore add up to seven names.
    QStringList names;
    bool hotConnection = false, coldConnection = false, internal = false;
    // One message about both inlet connections sets the hot and the cold connection flags
    // together. kMsgColdConnection sets only the cold one.
    for (const VelocityWarning& w : VelocityWarnings(r.rating, duty.hotSide, duty.hotLocation)) {
        for (const WarningLine& line : w) {
            internal = internal || line.message == kMsgInternalVelocity;
            hotConnection = hotConnection || line.message == kMsgBothInletConnections ||
                            line.message == kMsgHotInletConnection;
            coldConnection = coldConnection || line.message == kMsgBothInletConnections ||
                             line.message == kMsgColdInletConnection || line.message == kMsgColdConnection;
        }
    }
    if (internal)
        names << QStringLiteral("internal_velocity");
    if (hotConnection)
        names << QStringLiteral("hot_connection_velocity");
    if (coldConnection)
        names << QStringLiteral("cold_connection_velocity");
    // These four flags come straight from the simulation result rather than from the velocity
    // warnings.
    if (r.saturationFall)
        names << QStringLiteral("saturation_fall");
    if (r.laminarHot)
        names << QStringLiteral("laminar_hot");
    if (r.laminarCold)
        names << QStringLiteral("laminar_cold");
    if (r.temperatureCross)
        names << QStringLiteral("temperature_cross");
    return names;
}

// The columns of a row, name and value, shared by JSON and CSV: the point's own values, then
// the simulated ones, which a point without a solution lacks.
struct Column
{
    // The column name is used both as the CSV header and as the JSON key.
    const char* name;
    // A plain function pointer, which the captureless lambdas below convert to. An empty optional
    // means the column is left out of JSON and left blank in CSV.
    std::optional<long double> (*value)(const PartLoadRow&);
};

// Values are passed on only for a solved point. Example: heat_load of a point without a solution
// is empty, while its load and cold flow stay.
std::optional<long double> solved(const PartLoadRow& row, long double value)
{
    return row.result.ok ? std::optional<long double>(value) : std::nullopt;
}

// The order here fixes both the CSV column order and the order of keys in each JSON row.
const Column kColumns[] = {
    {"load", [](const PartLoadRow& r) { return std::optional<long double>(r.load); }},
    // A condenser's vapor flow is what it condenses, known only with a solution.
    {"mass_flow_hot",
     [](const PartLoadRow& r) {
         // A solved point reports the computed hot flow. An unsolved point keeps its set hot flow
         // only when that flow is above zero; a condenser point with no solution and zero set flow
         // is left empty.
         return r.result.ok || r.point.mHot <= 0 ? solved(r, r.result.mHot)
                                                 : std::optional<long double>(r.point.mHot);
     }},
    {"mass_flow_cold", [](const PartLoadRow& r) { return std::optional<long double>(r.point.mCold); }},
    {"fouling", [](const PartLoadRow& r) { return std::optional<long double>(r.point.fouling); }},
    {"heat_load", [](const PartLoadRow& r) { return solved(r, r.result.q); }},
    {"t_hot_in", [](const PartLoadRow& r) { return solved(r, r.result.tHotIn); }},
    {"t_hot_out", [](const PartLoadRow& r) { return solved(r, r.result.tHotOut); }},
    {"t_cold_in", [](const PartLoadRow& r) { return solved(r, r.result.tColdIn); }},
    {"t_cold_out", [](const PartLoadRow& r) { return solved(r, r.result.tColdOut); }},
    {"u_clean", [](const PartLoadRow& r) { return solved(r, r.result.kClean); }},
    {"u_fouled", [](const PartLoadRow& r) { return solved(r, r.result.kFouled); }},
    {"area", [](const PartLoadRow& r) { return solved(r, r.result.area); }},
    {"lmtd", [](const PartLoadRow& r) { return solved(r, r.result.rating.LMTD); }},
    {"f", [](const PartLoadRow& r) { return solved(r, r.result.correction); }},
    {"ntu", [](const PartLoadRow& r) { return solved(r, r.result.ntu); }},
    {"effectiveness", [](const PartLoadRow& r) { return solved(r, r.result.effectiveness); }},
    {"dp_hot", [](const PartLoadRow& r) { return solved(r, r.result.rating.PressDropHS); }},
    {"dp_cold", [](const PartLoadRow& r) { return solved(r, r.result.rating.PressDropCS); }},
    {"velocity_hot", [](const PartLoadRow& r) { return solved(r, r.result.rating.VelTubeSpHS); }},
    {"velocity_cold", [](const PartLoadRow& r) { return solved(r, r.result.rating.VelTubeSpCS); }},
    {"velocity_hot_inlet", [](const PartLoadRow& r) { return solved(r, r.result.rating.InVelConHS); }},
    {"velocity_cold_inlet", [](const PartLoadRow& r) { return solved(r, r.result.rating.InVelConCS); }},
    {"reynolds_hot", [](const PartLoadRow& r) { return solved(r, r.result.rating.ReynoldsHS); }},
    {"reynolds_cold", [](const PartLoadRow& r) { return solved(r, r.result.rating.ReynoldsCS); }},
    {"saturation_fall", [](const PartLoadRow& r) { return solved(r, r.result.rating.SaturationDropHS); }},
};

QString jsonString(const QString& text)
{
    // The text is wrapped in a one-element JSON array, serialised compactly, and its brackets cut
    // off. This leaves a quoted, escaped string: a"b becomes "a\"b".
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

// The JSON is assembled by hand so that the keys keep kColumns' order. Numbers go through
// jsonNumber and strings through jsonString.
QString jsonOutput(const PartLoadTable& table, const Duty& duty, const std::string& size,
                   const std::string& typeFile)
{
    QStringList rows;
    for (const PartLoadRow& row : table.rows) {
        QStringList fields{QStringLiteral("\"kind\": \"%1\"").arg(rowName(row))};
        fields << QStringLiteral("\"ok\": %1")
                      .arg(row.result.ok ? QStringLiteral("true") : QStringLiteral("false"));
        for (const Column& c : kColumns)
            if (const auto value = c.value(row))
                fields << QStringLiteral("\"%1\": %2").arg(QLatin1String(c.name), jsonNumber(*value));
        // iterations is written for every row. A solved row then gets its warnings, and an
        // unsolved one its failure text.
        fields << QStringLiteral("\"iterations\": %1").arg(row.result.iterations);
        if (row.result.ok) {
            QStringList warnings;
            for (const QString& w : warningNames(row.result, duty))
                warnings << QStringLiteral("\"%1\"").arg(w);
            fields << QStringLiteral("\"warnings\": [%1]").arg(warnings.join(QStringLiteral(", ")));
        } else {
            fields << QStringLiteral("\"failure\": %1").arg(jsonString(qs(row.result.failure)));
        }
        rows << QStringLiteral("    {") + fields.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    // size and type_file are escaped with jsonString. The varied name is one of three fixed words,
    // so it is quoted directly.
    return QStringLiteral(
               "{\n  \"size\": %1,\n  \"type_file\": %2,\n  \"varied\": \"%3\",\n  \"rows\": [\n%4\n  ]\n}\n")
        .arg(jsonString(qs(size)), jsonString(qs(typeFile)), variedName(table.varied),
             rows.join(QStringLiteral(",\n")));
}

QString csvField(const QString& text)
{
    // A field is left as it is unless it holds a comma, a quote or a newline.
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    // Quotes are doubled and the whole field is enclosed in quotes. Example: a,"b becomes "a,""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString csvOutput(const PartLoadTable& table, const Duty& duty)
{
    // Header order: kind, then kColumns, then iterations, warnings and failure. Every row follows
    // the same order.
    QStringList header{QStringLiteral("kind")};
    for (const Column& c : kColumns)
        header << QLatin1String(c.name);
    header << QStringLiteral("iterations") << QStringLiteral("warnings") << QStringLiteral("failure");
    QString out = header.join(QLatin1Char(',')) + QLatin1Char('\n');
    for (const PartLoadRow& row : table.rows) {
        QStringList fields{rowName(row)};
        for (const Column& c : kColumns) {
            const auto value = c.value(row);
            // A missing value leaves an empty field, so every row has as many commas as the
            // header.
            fields << (value ? jsonNumber(*value) : QString());
        }
        fields << QString::number(row.result.iterations)
               << csvField(row.result.ok ? warningNames(row.result, duty).join(QLatin1Char(' ')) : QString())
               << csvField(qs(row.result.failure));
        out += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return out;
}

QString tableOutput(const PartLoadTable& table, const Duty& duty, const std::string& size)
{
    // formatFixed with the given number of decimals. Flows get 4 decimals, heat load, temperatures
    // and pressure drops 2, and the coefficients none.
    auto num = [](long double v, int decimals) { return qs(formatFixed(v, decimals)); };
    QString out = QStringLiteral("%1, %2 flow varied\n").arg(qs(size), variedName(table.varied));
    // A negative field width left-aligns the point column, and positive widths right-align the
    // numbers beneath their headings.
    out += QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11\n")
               .arg(QStringLiteral("Point"), -14)
               .arg(QStringLiteral("m hot kg/s"), 10)
               .arg(QStringLiteral("m cold kg/s"), 11)
               .arg(QStringLiteral("Q kW"), 9)
               .arg(QStringLiteral("t hot out"), 9)
               .arg(QStringLiteral("t cold out"), 10)
               .arg(QStringLiteral("U clean"), 8)
               .arg(QStringLiteral("U fouled"), 8)
               .arg(QStringLiteral("dp hot kPa"), 10)
               .arg(QStringLiteral("dp cold kPa"), 11)
               .arg(QStringLiteral("Warnings"));
    for (const PartLoadRow& row : table.rows) {
        // A load row is labelled with its percentage. The two design rows are labelled by whether
        // fouling was applied.
        const QString point = row.kind == PartLoadRow::Kind::Load
                                  ? qs(formatGeneral(row.load, 6)) + QStringLiteral(" %")
                              : row.kind == PartLoadRow::Kind::DesignClean ? QStringLiteral("design, clean")
                                                                           : QStringLiteral("design, fouled");
        const SimulationResult& r = row.result;
        if (!r.ok) {
            out += QStringLiteral("%1 %2 %3 no solution: %4\n")
                       .arg(point, -14)
                       .arg(row.point.mHot > 0 && duty.hotSide == HotSideKind::Liquid ? num(row.point.mHot, 4)
                                                                                      : QStringLiteral("-"),
                            10)
                       .arg(num(row.point.mCold, 4), 11)
                       .arg(qs(r.failure));
            continue;
        }
        const QString line = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11")
                                 .arg(point, -14)
                                 .arg(num(r.mHot, 4), 10)
                                 .arg(num(r.mCold, 4), 11)
                                 .arg(num(r.q, 2), 9)
                                 .arg(num(r.tHotOut, 2), 9)
                                 .arg(num(r.tColdOut, 2), 10)
                                 .arg(num(r.kClean, 0), 8)
                                 .arg(num(r.kFouled, 0), 8)
                                 .arg(num(r.rating.PressDropHS, 2), 10)
                                 .arg(num(r.rating.PressDropCS, 2), 11)
                                 .arg(warningNames(r, duty).join(QLatin1Char(' ')));
        // No trailing blanks where a point has no warnings.
        out += line.trimmed() + QLatin1Char('\n');
    }
    return out;
}

int run(const QStringList& args)
{
    // The options are added before the help check, but only parseArgs below validates them.
    QCommandLineParser parser;
    addRootOption(parser);
    parser.addOption({QStringLiteral("duty"), QStringLiteral("Duty file (JSON)."), QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("size"), QStringLiteral("Size to simulate."), QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("vary"), QStringLiteral("hot, cold or both."), QStringLiteral("WHICH")});
    parser.addOption(
        {QStringLiteral("loads"), QStringLiteral("Load points, percent."), QStringLiteral("LIST")});
    parser.addOption({QStringLiteral("json"), QStringLiteral("Print JSON.")});
    parser.addOption({QStringLiteral("csv"), QStringLiteral("Print CSV.")});
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        printOut(kHelp);
        return kExitOk;
    }
    int exitCode = kExitOk;
    if (!parseArgs(parser, QStringLiteral("simulate"), args, exitCode))
        return exitCode;
    // Everything comes from options, so any positional argument is reported back to the user.
    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("'simulate' takes no positional arguments (got '%1')")
                              .arg(parser.positionalArguments().front()));
    if (!parser.isSet(QStringLiteral("duty")) || !parser.isSet(QStringLiteral("size")))
        return usageError(QStringLiteral(
            "'simulate' needs --duty DUTY.json and --size NAME; see 'velor-cli simulate --help'"));
    const bool json = parser.isSet(QStringLiteral("json"));
    const bool csv = parser.isSet(QStringLiteral("csv"));
    // Only one machine-readable form can be chosen. With neither option set, the aligned table is
    // printed.
    if (json && csv)
        return usageError(QStringLiteral("choose one of --json and --csv"));

    // The defaults are kDefaultLoads. A --loads list replaces them entirely and is kept in its
    // given order.
    std::vector<long double> loads(std::begin(kDefaultLoads), std::end(kDefaultLoads));
    if (parser.isSet(QStringLiteral("loads"))) {
        loads.clear();
        // Machine-read numbers: always the decimal point, whatever the locale.
        const QLocale c = QLocale::c();
        for (const QString& item : parser.value(QStringLiteral("loads")).split(QLatin1Char(','))) {
            bool ok = false;
            const double value = c.toDouble(item.trimmed(), &ok);
            // Each item must parse in the C locale and be finite and above zero. Example:
            // "100,,50" fails on its empty item, and "75,0" fails on its 0.
            if (!ok || !std::isfinite(value) || !(value > 0))
                return usageError(
                    QStringLiteral("--loads takes load points in percent above 0, comma-separated "
                                   "(got '%1')")
                        .arg(item));
            loads.push_back(value);
        }
    }

    QString error;
    // The duty file is read before the program folder is located, so a malformed duty file is
    // reported as a usage error first.
    const auto dutyFile = readDuty(parser.value(QStringLiteral("duty")), false, error);
    if (!dutyFile)
        return usageError(error);
    const Duty& duty = dutyFile->duty;
    const bool condensing = duty.hotSide == HotSideKind::Condensing;
    // A condenser defaults to varying only the cold flow. An explicit --vary replaces the default
    // for any duty.
    VariedFlow varied = condensing ? VariedFlow::Cold : VariedFlow::Both;
    if (parser.isSet(QStringLiteral("vary"))) {
        const QString which = parser.value(QStringLiteral("vary"));
        if (which == QLatin1String("hot"))
            varied = VariedFlow::Hot;
        else if (which == QLatin1String("cold"))
            varied = VariedFlow::Cold;
        else if (which == QLatin1String("both"))
            varied = VariedFlow::Both;
        else
            return usageError(QStringLiteral("--vary takes hot, cold or both (got '%1')").arg(which));
    }

    const auto located = workingFolder(parser);
    if (!located)
        return failure(qs(located.error().message));
    const ProgramFolder& folder = *located;
    if (const int missing = requireData(folder, {folder.fluids() / kLiquidsDat, folder.heatExch()});
        missing != kExitOk)
        return missing;
    // Working copies for the duty's fluids are prepared before simulating. Every problem is
    // printed, and the run then fails with kExitFailure.
    FluidFiles fluids(folder);
    if (const auto problems = PrepareWorkingCopies(fluids, duty); !problems.empty()) {
        for (const std::string& problem : problems)
            printErr(QStringLiteral("velor-cli: %1\n").arg(qs(problem)));
        return kExitFailure;
    }
    const std::string size = parser.value(QStringLiteral("size")).toStdString();
    // The simulator reports a size it cannot use through a non-empty error(). It is checked before
    // any load point is run.
    SizeSimulator simulator(folder, fluids, duty, size);
    if (!simulator.error().empty())
        return failure(qs(simulator.error()));
    // A table-wide error fails the command. A single point without a solution does not; it is
    // printed with its reason.
    const PartLoadTable table = PartLoad(simulator, duty, varied, loads);
    if (!table.error.empty())
        return failure(qs(table.error));

    // Only the JSON form includes the simulator's type file.
    if (json)
        printOut(jsonOutput(table, duty, size, simulator.typeFile()));
    else if (csv)
        printOut(csvOutput(table, duty));
    else
        printOut(tableOutput(table, duty, size));
    return kExitOk;
}

// Registers 'simulate' with run at program start through this namespace-scope object.
const CommandRegistrar registrar(QStringLiteral("simulate"),
                                 QStringLiteral("Simulate one size of a duty file over load points"), run);

} // namespace
} // namespace velor::cli
