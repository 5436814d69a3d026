// velor-cli rate: rates a duty read from a JSON file the way the Calculate command does.
#include "cli/cli.h"
#include "cli/projectsupport.h"
#include "core/base/numtext.h"
#include "core/catalogue/catalogue.h"
#include "core/catalogue/sizeselection.h"
#include "core/engine/dutycheck.h"
#include "core/engine/run.h"
#include "core/fluids/fluidfiles.h"

#include <QCommandLineParser>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <cmath>
#include <optional>

namespace velor::cli {
namespace {

// ---- Reading the duty file ----

constexpr qint64 kMaxDutyFileBytes = 1024 * 1024;

// Reads the fields of a duty object and remembers the first problem, named by its field path.
class DutyReader
{
public:
    // An empty message means no problem so far; the first call to fail sets it, and from then on
    // ok stays false for the rest of this reader's life.
    bool ok() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }

    // Missing, null or non-object values record an error and yield nullopt. readDuty then skips
    // that whole side, so the error names the object, not its fields.
    std::optional<QJsonObject> object(const QJsonObject& parent, const QString& key, const QString& path)
    {
        // QJsonObject::value gives an undefined value for an absent key, which present reports as
        // missing.
        const QJsonValue v = parent.value(key);
        if (!present(v, path))
            return std::nullopt;
        if (!v.isObject())
            return fail(path, QStringLiteral("must be an object")), std::nullopt;
        return v.toObject();
    }

    // On a missing or bad field this returns 0. The value has no effect because the recorded error
    // makes readDuty return nullopt.
    long double number(const QJsonObject& parent, const QString& key, const QString& path)
    {
        const QJsonValue v = parent.value(key);
        if (!present(v, path))
            return 0;
        // Qt stores every JSON number as a double, so integers such as 3 pass. NaN and infinities
        // are refused here, so the later "> 0" checks only ever see finite values.
        if (!v.isDouble() || !std::isfinite(v.toDouble()))
            return fail(path, QStringLiteral("must be a number")), 0;
        return v.toDouble();
    }

    // Gives an empty string when the key is missing or not a string. The caller's keyword
    // comparison then fails, but the first error recorded stays the one reported.
    std::string text(const QJsonObject& parent, const QString& key, const QString& path)
    {
        const QJsonValue v = parent.value(key);
        if (!present(v, path))
            return {};
        if (!v.isString())
            return fail(path, QStringLiteral("must be a string")), std::string();
        return v.toString().toStdString();
    }

    // Stops at the first element that is not a string and names it by index. For "sizes": ["A", 3]
    // the error is "duty field 'sizes[1]' must be a string".
    std::vector<std::string> names(const QJsonObject& parent, const QString& key, const QString& path)
    {
        // Returned even on failure, possibly partly filled. The caller discards it because the
        // reader's error is set.
        std::vector<std::string> out;
        const QJsonValue v = parent.value(key);
        if (!present(v, path))
            return out;
        if (!v.isArray())
            return fail(path, QStringLiteral("must be an array of size names")), out;
        const QJsonArray array = v.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            if (!array[i].isString()) {
                // Two separate arg calls build the path: "%1" takes the path first, then "%2"
                // takes the index.
                fail(QStringLiteral("%1[%2]").arg(path).arg(i), QStringLiteral("must be a string"));
                return out;
            }
            out.push_back(array[i].toString().toStdString());
        }
        return out;
    }

    // Public so readDuty can add its own checks on values, such as a flow that is not > 0. Only
    // the first message is kept, e.g. "duty field 'hot.t_in' is missing".
    void fail(const QString& path, const QString& what)
    {
        if (m_error.isEmpty())
            m_error = QStringLiteral("duty field '%1' %2").arg(path, what);
    }

private:
    // Null counts as absent, so "t_in": null reports "is missing" rather than "must be a number".
    bool present(const QJsonValue& v, const QString& path)
    {
        if (!v.isUndefined() && !v.isNull())
            return true;
        fail(path, QStringLiteral("is missing"));
        return false;
    }

    // Holds the first problem found. It stays empty while every field read so far was well formed.
    QString m_error;
};

} // namespace

// Reads at most about 1 MiB, parses it as a JSON object and reads each field through DutyReader.
// It returns the duty only if no field check failed. Otherwise `error` carries one message: the
// open, size or parse problem, or the first field problem.
std::optional<DutyFile> readDuty(const QString& path, bool needSizes, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read the duty file '%1'").arg(path);
        return std::nullopt;
    }
    // A duty is a few hundred bytes; reading stops past the limit, so that a device or a huge
    // file named by mistake is refused instead of filling the memory.
    const QByteArray bytes = file.read(kMaxDutyFileBytes + 1);
    // One byte over the limit is read, so a file of exactly 1048576 bytes is accepted and one of
    // 1048577 bytes is refused.
    if (bytes.size() > kMaxDutyFileBytes) {
        error = QStringLiteral("the duty file '%1' is larger than %2 bytes").arg(path).arg(kMaxDutyFileBytes);
        return std::nullopt;
    }
    QJsonParseError parseError;
    // The parse error offset is the byte position where parsing stopped, and it is quoted in the
    // message.
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = QStringLiteral("the duty file '%1' is not valid JSON: %2 at offset %3")
                    .arg(path, parseError.errorString())
                    .arg(parseError.offset);
        return std::nullopt;
    }
    // A top-level array or scalar is valid JSON but has no fields to read, so it is refused on its
    // own.
    if (!doc.isObject()) {
        error = QStringLiteral("the duty file '%1' must hold a JSON object").arg(path);
        return std::nullopt;
    }
    const QJsonObject root = doc.object();
    // Every field read below goes through this one reader, so the reported error is the earliest
    // problem in reading order.
    DutyReader r;
    DutyFile out;
    Duty& d = out.duty;
    // Both sides are looked up before any field is read. When both are missing, the message names
    // "hot".
    const auto hot = r.object(root, QStringLiteral("hot"), QStringLiteral("hot"));
    const auto cold = r.object(root, QStringLiteral("cold"), QStringLiteral("cold"));
    if (hot) {
        const std::string kind = r.text(*hot, QStringLiteral("kind"), QStringLiteral("hot.kind"));
        // The match is case-sensitive: "Liquid" is not accepted. An empty kind from a missing
        // field also lands in the else branch, where the missing-field error is kept.
        if (kind == "liquid")
            d.hotSide = HotSideKind::Liquid;
        else if (kind == "condensing")
            d.hotSide = HotSideKind::Condensing;
        else if (r.ok())
            r.fail(QStringLiteral("hot.kind"), QStringLiteral("must be \"liquid\" or \"condensing\""));
        // This decides which hot fields are required. A condensing side reads volume_flow_in and
        // skips dp_min and dp_max, and a liquid side does the reverse.
        const bool condensing = d.hotSide == HotSideKind::Condensing;
        d.hotFluid = r.text(*hot, QStringLiteral("fluid"), QStringLiteral("hot.fluid"));
        d.tHotIn = r.number(*hot, QStringLiteral("t_in"), QStringLiteral("hot.t_in"));
        d.tHotOut = r.number(*hot, QStringLiteral("t_out"), QStringLiteral("hot.t_out"));
        d.pHotIn = r.number(*hot, QStringLiteral("p_in"), QStringLiteral("hot.p_in"));
        d.mHot = r.number(*hot, QStringLiteral("mass_flow"), QStringLiteral("hot.mass_flow"));
        // A condensing hot side has no pressure-drop window; its inlet volume flow picks the
        // vapor connection. The liquid page's volume flows are not used by the rating.
        if (!condensing) {
            // Required for a liquid hot side. Their absence is reported as missing.
            d.dpMinHot = r.number(*hot, QStringLiteral("dp_min"), QStringLiteral("hot.dp_min"));
            d.dpMaxHot = r.number(*hot, QStringLiteral("dp_max"), QStringLiteral("hot.dp_max"));
        } else {
            // Required only for a condensing side. It is checked below to be a flow > 0.
            d.volumeFlowHotIn =
                r.number(*hot, QStringLiteral("volume_flow_in"), QStringLiteral("hot.volume_flow_in"));
        }
    }
    // The cold side is always a liquid, so all seven of its fields are required.
    if (cold) {
        d.coldFluid = r.text(*cold, QStringLiteral("fluid"), QStringLiteral("cold.fluid"));
        d.tColdIn = r.number(*cold, QStringLiteral("t_in"), QStringLiteral("cold.t_in"));
        d.tColdOut = r.number(*cold, QStringLiteral("t_out"), QStringLiteral("cold.t_out"));
        d.pColdIn = r.number(*cold, QStringLiteral("p_in"), QStringLiteral("cold.p_in"));
        d.mCold = r.number(*cold, QStringLiteral("mass_flow"), QStringLiteral("cold.mass_flow"));
        d.dpMinCold = r.number(*cold, QStringLiteral("dp_min"), QStringLiteral("cold.dp_min"));
        d.dpMaxCold = r.number(*cold, QStringLiteral("dp_max"), QStringLiteral("cold.dp_max"));
    }
    // Root-level fields are read even after a side failed. The reported error still stays the
    // side's, because only the first is kept.
    d.q = r.number(root, QStringLiteral("heat_load"), QStringLiteral("heat_load"));
    d.fouling = r.number(root, QStringLiteral("fouling"), QStringLiteral("fouling"));
    d.oversizeMin = r.number(root, QStringLiteral("oversize_min"), QStringLiteral("oversize_min"));
    // The unit counts go through number() like the other values, so any finite JSON number is
    // read. Only the "> 0" checks below restrict them.
    d.nSeries = r.number(root, QStringLiteral("series"), QStringLiteral("series"));
    d.nParallel = r.number(root, QStringLiteral("parallel"), QStringLiteral("parallel"));
    // A flow of nothing or a negative one has no rating, and a negative fouling resistance would
    // make the fouled exchanger better than the clean one: the field is named, nothing is rated.
    // (A negative absolute pressure is the pre-calculation check's, as on the Parameters page.)
    if (r.ok() && !(d.mHot > 0))
        r.fail(QStringLiteral("hot.mass_flow"), QStringLiteral("must be a flow > 0"));
    // Only a condensing hot side has a volume flow to check. For a liquid side volumeFlowHotIn is
    // never read from the file.
    if (r.ok() && d.hotSide == HotSideKind::Condensing && !(d.volumeFlowHotIn > 0))
        r.fail(QStringLiteral("hot.volume_flow_in"), QStringLiteral("must be a flow > 0"));
    if (r.ok() && !(d.mCold > 0))
        r.fail(QStringLiteral("cold.mass_flow"), QStringLiteral("must be a flow > 0"));
    // Zero fouling passes, meaning a clean exchanger.
    if (r.ok() && d.fouling < 0)
        r.fail(QStringLiteral("fouling"), QStringLiteral("must be a resistance >= 0"));
    // Numbers of units divide the flows and multiply the area: none, or a negative count, is no duty.
    if (r.ok() && !(d.nSeries > 0))
        r.fail(QStringLiteral("series"), QStringLiteral("must be a number of units > 0"));
    // The r.ok() guards let a check run only while no earlier problem was found.
    if (r.ok() && !(d.nParallel > 0))
        r.fail(QStringLiteral("parallel"), QStringLiteral("must be a number of units > 0"));
    // Read after the value checks, so a bad flow is reported before a missing or wrong
    // hot_location.
    const std::string location = r.text(root, QStringLiteral("hot_location"), QStringLiteral("hot_location"));
    // Case-sensitive like the kind: "tubes" is refused.
    if (location == "Tubes")
        d.hotLocation = FlowLocation::Tubes;
    else if (location == "Shell")
        d.hotLocation = FlowLocation::Shell;
    else if (r.ok())
        r.fail(QStringLiteral("hot_location"), QStringLiteral("must be \"Tubes\" or \"Shell\""));
    // When the sizes come from elsewhere, the "sizes" key is not read and may be absent or
    // malformed. out.sizes then stays empty for the caller to fill.
    if (needSizes)
        out.sizes = r.names(root, QStringLiteral("sizes"), QStringLiteral("sizes"));
    // Any recorded problem discards the whole duty, even one found only in the sizes.
    if (!r.ok()) {
        error = r.error();
        return std::nullopt;
    }
    return out;
}

namespace {

// ---- Output ----

QString jsonString(const QString& text)
{
    // Escapes quotes, backslashes and control characters one UTF-16 unit at a time. Every other
    // character, including non-ASCII, is copied unchanged.
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + QLatin1Char('"');
}

// Writes one result as a single-line object indented four spaces. The real fields come from the
// shared table kResultRealFields through member pointers, in the table's order, between the fixed
// name and type fields.
QString resultJson(const TResultTypeB& r)
{
    QStringList fields;
    fields << QStringLiteral("\"SizeName\": %1").arg(jsonString(qs(r.SizeName)));
    fields << QStringLiteral("\"TypeFile\": %1").arg(jsonString(qs(r.TypeFile)));
    for (const ResultRealField& f : kResultRealFields)
        fields << QStringLiteral("\"%1\": %2").arg(qs(f.name), jsonNumber(r.*f.member));
    fields << QStringLiteral("\"Tubular\": %1").arg(r.Tubular);
    fields << QStringLiteral("\"TechDataName\": %1").arg(jsonString(qs(r.TechDataName)));
    fields << QStringLiteral("\"SaturationDropHS\": %1").arg(jsonNumber(r.SaturationDropHS));
    // The warning is computed from the result on each call. It is written as a JSON boolean here,
    // but as 0 or 1 in CSV.
    fields << QStringLiteral("\"VaporPressureDropWarning\": %1")
                  .arg(VaporPressureDropWarning(r) ? QStringLiteral("true") : QStringLiteral("false"));
    return QStringLiteral("    {") + fields.join(QStringLiteral(", ")) + QLatin1Char('}');
}

QString jsonArray(const QStringList& items)
{
    // An empty list prints as [] on one line. A non-empty one puts each item on its own line, with
    // the closing bracket indented two spaces to match the top-level keys.
    return items.isEmpty()
               ? QStringLiteral("[]")
               : QStringLiteral("[\n") + items.join(QStringLiteral(",\n")) + QStringLiteral("\n  ]");
}

QString sideName(DutySide side)
{
    // Any side that is not Hot is named "cold".
    return side == DutySide::Hot ? QStringLiteral("hot") : QStringLiteral("cold");
}

// Builds the single JSON document of a successful run. It has four keys in fixed order: results,
// vapor_connection, refused and outside_table. The results follow the order of `list`, so a sort
// is kept.
QString jsonOutput(const std::vector<const TResultTypeB*>& list, const std::string& vaporConnection,
                   const std::vector<RefusedSize>& refused, const std::vector<OutsideTable>& outside)
{
    QStringList items;
    for (const TResultTypeB* r : list)
        items << resultJson(*r);
    QStringList refusedItems;
    for (const RefusedSize& r : refused)
        refusedItems << QStringLiteral("    {\"SizeName\": %1, \"reason\": %2}")
                            .arg(jsonString(qs(r.name)), jsonString(qs(r.reason)));
    QStringList outsideItems;
    for (const OutsideTable& o : outside)
        outsideItems << QStringLiteral(
                            "    {\"side\": \"%1\", \"end\": \"%2\", \"fluid\": %3, \"temperature\": %4, "
                            "\"table_first\": %5, \"table_last\": %6}")
                            .arg(sideName(o.side),
                                 o.inlet ? QStringLiteral("inlet") : QStringLiteral("outlet"),
                                 jsonString(qs(o.liquid)), jsonNumber(o.temperature), jsonNumber(o.tFirst),
                                 jsonNumber(o.tLast));
    // vapor_connection is always present and may be the empty string "".
    return QStringLiteral("{\n  \"results\": %1,\n  \"vapor_connection\": %2,\n  \"refused\": %3,\n"
                          "  \"outside_table\": %4\n}\n")
        .arg(jsonArray(items), jsonString(qs(vaporConnection)), jsonArray(refusedItems),
             jsonArray(outsideItems));
}

QString csvField(const QString& text)
{
    // Only fields holding a comma, a double quote or a newline are quoted. Inner quotes are
    // doubled, so a"b becomes "a""b".
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// One row per fitting size, then one per refused size with only its name and the reason in the
// last column "Refused".
QString csvOutput(const std::vector<const TResultTypeB*>& list, const std::vector<RefusedSize>& refused)
{
    // With k real fields the header has k + 7 columns: two names, k reals and five trailing
    // columns ending with Refused.
    QStringList header{QStringLiteral("SizeName"), QStringLiteral("TypeFile")};
    for (const ResultRealField& f : kResultRealFields)
        header << qs(f.name);
    header << QStringLiteral("Tubular") << QStringLiteral("TechDataName")
           << QStringLiteral("SaturationDropHS") << QStringLiteral("VaporPressureDropWarning")
           << QStringLiteral("Refused");
    QString out = header.join(QLatin1Char(',')) + QLatin1Char('\n');
    for (const TResultTypeB* r : list) {
        QStringList row{csvField(qs(r->SizeName)), csvField(qs(r->TypeFile))};
        for (const ResultRealField& f : kResultRealFields)
            row << jsonNumber(r->*f.member);
        row << QString::number(r->Tubular) << csvField(qs(r->TechDataName)) << jsonNumber(r->SaturationDropHS)
            << QString::number(VaporPressureDropWarning(*r) ? 1 : 0) << QString();
        out += row.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    for (const RefusedSize& r : refused) {
        QStringList row{csvField(qs(r.name))};
        // The loop adds header.size() - 2 empty cells between the name and the reason. With k + 7
        // columns that is k + 5, so the reason lands under Refused.
        for (int i = 1; i < header.size() - 1; ++i)
            row << QString();
        row << csvField(qs(r.reason));
        out += row.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return out;
}

QString tableOutput(const std::vector<const TResultTypeB*>& list, const std::string& vaporConnection)
{
    // formatFixed gives each column a fixed number of decimals, e.g. area with 3 and oversize with
    // 1.
    auto num = [](long double v, int decimals) { return qs(formatFixed(v, decimals)); };
    // A negative width in QString::arg pads on the right, so the text is left-aligned. A positive
    // one right-aligns, so "Size" fills 18 columns and "Area m2" sits at the right of 9.
    QString out = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9\n")
                      .arg(QStringLiteral("Size"), -18)
                      .arg(QStringLiteral("Type file"), -12)
                      .arg(QStringLiteral("Area m2"), 9)
                      .arg(QStringLiteral("Oversize %"), 11)
                      .arg(QStringLiteral("U clean"), 9)
                      .arg(QStringLiteral("U fouled"), 9)
                      .arg(QStringLiteral("dp hot kPa"), 11)
                      .arg(QStringLiteral("dp cold kPa"), 12)
                      .arg(QStringLiteral("LMTD K"), 8);
    for (const TResultTypeB* r : list)
        out += QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9\n")
                   .arg(qs(r->SizeName), -18)
                   .arg(qs(r->TypeFile), -12)
                   .arg(num(r->Area, 3), 9)
                   .arg(num(r->Oversize, 1), 11)
                   .arg(num(r->OHTCClean, 0), 9)
                   .arg(num(r->OHTCFouled, 0), 9)
                   .arg(num(r->PressDropHS, 2), 11)
                   .arg(num(r->PressDropCS, 2), 12)
                   .arg(num(r->LMTD, 2), 8);
    // The count line is printed even with no fitting size, as "0 fitting size(s)".
    out += QStringLiteral("%1 fitting size(s)\n").arg(list.size());
    for (const TResultTypeB* r : list)
        if (VaporPressureDropWarning(*r))
            out += QStringLiteral("%1: the vapor side's pressure drop of %2 kPa lowers the saturation "
                                  "temperature by %3 K, more than %4 % of the LMTD\n")
                       .arg(qs(r->SizeName), num(r->PressDropHS, 1), num(r->SaturationDropHS, 1),
                            num(kSaturationDropShareOfLmtd * 100, 0));
    // Only a run with a vapor connection prints this line. The JSON output always carries the key.
    if (!vaporConnection.empty())
        out += QStringLiteral("Vapor connection: %1\n").arg(qs(vaporConnection));
    return out;
}

// Gives the machine name of the failed check group for the JSON "marked" field. None gives an
// empty string, but run calls this only when the mark is not None.
QString markName(CheckMark mark)
{
    switch (mark) {
    case CheckMark::ColdOutlet:
        return QStringLiteral("cold_outlet");
    case CheckMark::ColdInlet:
        return QStringLiteral("cold_inlet");
    case CheckMark::HotOutlet:
        return QStringLiteral("hot_outlet");
    case CheckMark::HotInlet:
        return QStringLiteral("hot_inlet");
    case CheckMark::HeatLoad:
        return QStringLiteral("heat_load");
    case CheckMark::HotPressure:
        return QStringLiteral("hot_pressure");
    case CheckMark::ColdPressure:
        return QStringLiteral("cold_pressure");
    case CheckMark::HotBoiling:
        return QStringLiteral("hot_boiling");
    case CheckMark::ColdBoiling:
        return QStringLiteral("cold_boiling");
    case CheckMark::Selection:
        return QStringLiteral("selection");
    case CheckMark::None:
        break;
    }
    return {};
}

// Gives the readable phrase for the stderr message, covering the same marks as markName.
QString markText(CheckMark mark)
{
    switch (mark) {
    case CheckMark::ColdOutlet:
        return QStringLiteral("the cold outlet temperature");
    case CheckMark::ColdInlet:
        return QStringLiteral("the cold inlet temperature");
    case CheckMark::HotOutlet:
        return QStringLiteral("the hot outlet temperature");
    case CheckMark::HotInlet:
        return QStringLiteral("the hot inlet temperature");
    case CheckMark::HeatLoad:
        return QStringLiteral("the heat load (zero: the duty is empty)");
    case CheckMark::HotPressure:
        return QStringLiteral("the hot inlet pressure (absolute, below zero)");
    case CheckMark::ColdPressure:
        return QStringLiteral("the cold inlet pressure (absolute, below zero)");
    case CheckMark::HotBoiling:
        return QStringLiteral("the hot liquid's temperatures (it boils at its inlet pressure)");
    case CheckMark::ColdBoiling:
        return QStringLiteral("the cold liquid's temperatures (it boils at its inlet pressure)");
    case CheckMark::Selection:
        return QStringLiteral("the size selection (no size selected)");
    case CheckMark::None:
        break;
    }
    return {};
}

const QString kHelp = QStringLiteral(
    "Usage: velor-cli rate --duty DUTY.json [--root DIR] [--json | --csv] [--sizes all]\n"
    "                      [--sort oversize|area|clean|fouled [--ascending]] [--codepage CP]\n\n"
    "Rates the sizes listed in DUTY.json against its duty, as the Calculate command does, and\n"
    "prints the fitting sizes in rating order (a table, or JSON / CSV with every result field).\n"
    "The fluid working copies are rebuilt for the duty's fluids first. Fluid names are matched in\n"
    "the code page of the user's files the settings name (--codepage 1250|1251|1252 overrides it).\n\n"
    "DUTY.json holds values in base units (deg.C, kPa, kg/s, m3/s, kW, m2K/kW):\n"
    "  {\"hot\": {\"kind\": \"liquid\"|\"condensing\", \"fluid\", \"t_in\", \"t_out\", \"p_in\", "
    "\"mass_flow\",\n"
    "           \"dp_min\", \"dp_max\", \"volume_flow_in\"},\n"
    "   \"cold\": {\"fluid\", \"t_in\", \"t_out\", \"p_in\", \"mass_flow\", \"dp_min\", \"dp_max\"},\n"
    "   \"heat_load\", \"fouling\", \"oversize_min\", \"series\", \"parallel\",\n"
    "   \"hot_location\": \"Tubes\"|\"Shell\", \"sizes\": [size names]}\n"
    "For a condensing hot side \"fluid\" is the vapor, \"dp_min\"/\"dp_max\" are not needed and\n"
    "\"volume_flow_in\" (the vapor's inlet volume flow) designates the vapor connection; a liquid\n"
    "hot side needs no \"volume_flow_in\".\n"
    "Named sizes that the type tree would not let the user tick for the duty (wrong kind of hot\n"
    "side or arrangement, outside the working limits, unknown) are not rated; JSON lists them under\n"
    "\"refused\" with the reason, CSV as rows with the reason in the column \"Refused\". So are rated\n"
    "sizes that cannot do the duty at any area: a shell-and-tube size with one shell pass whose\n"
    "LMTD correction F has no real value or lies below 0.75, a condenser whose own vapor-side drop\n"
    "leaves no temperature difference. Each condenser is rated at the saturation temperature of\n"
    "its outlet pressure; a result whose vapor-side drop lowers it by more than 10 % of the LMTD\n"
    "carries \"VaporPressureDropWarning\": true (\"SaturationDropHS\" gives the fall in K).\n"
    "The check refuses a liquid side that boils at its inlet pressure (water at the saturation\n"
    "temperature of steam), and a heat load that differs from what a side's mass flow carries\n"
    "between its temperatures by more than 1 % ({\"error\": \"heat_balance\", ...} with --json).\n"
    "A liquid temperature outside its property table is warned about on stderr and listed under\n"
    "\"outside_table\" in JSON (the properties are then those of the table's end).\n\n"
    "Options:\n"
    "  --duty FILE        the duty file (required)\n"
    "  --root DIR         program folder holding Fluids, HeatExch, ... (default: beside the program)\n"
    "  --json, --csv      machine-readable output\n"
    "  --sizes all        rate every size the type tree allows for the duty instead of the file's\n"
    "                     \"sizes\"\n"
    "  --sort KEY         order the list by oversize, area, clean or fouled (descending)\n"
    "  --ascending        with --sort: ascending order\n\n"
    "Exit status: 0 rated (possibly with no fitting size), 1 the duty fails the temperature,\n"
    "boiling or selection check ({\"error\": \"check_failed\", \"marked\": GROUP} with --json) or the\n"
    "heat balance, or the data cannot be\n"
    "read (a missing folder or file, records holding a value that is not a number), 2 bad arguments\n"
    "or a malformed duty file: larger than 1 MiB, a mass flow (or a vapor's inlet volume flow) not\n"
    "above zero, a negative fouling resistance.\n");

// Checks the arguments, reads the duty and finds the program folder. It then admits the sizes,
// builds the fluid working copies and runs the pre-calculation and heat-balance checks before
// Calculate. Each failure returns at once with its exit code, and output is written only after a
// successful rating.
int run(const QStringList& args)
{
    QCommandLineParser parser;
    addRootOption(parser);
    parser.addOption({QStringLiteral("duty"), QStringLiteral("Duty file (JSON)."), QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("json"), QStringLiteral("Print JSON.")});
    parser.addOption({QStringLiteral("csv"), QStringLiteral("Print CSV.")});
    parser.addOption(
        {QStringLiteral("sizes"), QStringLiteral("'all' rates every size."), QStringLiteral("WHICH")});
    parser.addOption(
        {QStringLiteral("sort"), QStringLiteral("oversize, area, clean or fouled."), QStringLiteral("KEY")});
    parser.addOption({QStringLiteral("ascending"), QStringLiteral("Ascending sort.")});
    addCodePageOption(parser);
    // Help is handled before parsing, so "--help" works even beside options the parser would
    // reject.
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        printOut(kHelp);
        return kExitOk;
    }
    int exitCode = kExitOk;
    if (!parseArgs(parser, QStringLiteral("rate"), args, exitCode))
        return exitCode;
    // A bad --codepage value stops the run with the exit code applyCodePage returns.
    if (const int bad = applyCodePage(parser); bad != kExitOk)
        return bad;
    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("'rate' takes no positional arguments (got '%1')")
                              .arg(parser.positionalArguments().front()));
    if (!parser.isSet(QStringLiteral("duty")))
        return usageError(QStringLiteral("'rate' needs --duty DUTY.json; see 'velor-cli rate --help'"));
    const bool json = parser.isSet(QStringLiteral("json"));
    const bool csv = parser.isSet(QStringLiteral("csv"));
    // The two formats exclude each other. Neither one means the text table.
    if (json && csv)
        return usageError(QStringLiteral("choose one of --json and --csv"));
    bool allSizes = false;
    if (parser.isSet(QStringLiteral("sizes"))) {
        if (parser.value(QStringLiteral("sizes")) != QLatin1String("all"))
            return usageError(QStringLiteral("--sizes takes only 'all'"));
        allSizes = true;
    }
    std::optional<SortKey> sortKey;
    // --ascending is only meaningful with a sort key, so alone it is a usage error rather than
    // ignored.
    if (parser.isSet(QStringLiteral("sort"))) {
        const QString key = parser.value(QStringLiteral("sort"));
        if (key == QLatin1String("oversize"))
            sortKey = SortKey::Oversize;
        else if (key == QLatin1String("area"))
            sortKey = SortKey::Area;
        else if (key == QLatin1String("clean"))
            sortKey = SortKey::Clean;
        else if (key == QLatin1String("fouled"))
            sortKey = SortKey::Fouled;
        else
            return usageError(
                QStringLiteral("unknown sort key '%1' (valid: oversize, area, clean, fouled)").arg(key));
    } else if (parser.isSet(QStringLiteral("ascending"))) {
        return usageError(QStringLiteral("--ascending needs --sort"));
    }

    QString error;
    // With --sizes all the file's "sizes" key is not required, and the list is filled from the
    // type names below.
    auto dutyFile = readDuty(parser.value(QStringLiteral("duty")), !allSizes, error);
    // A malformed duty file is a usage error, exit status 2 as the help states, not a data
    // failure.
    if (!dutyFile)
        return usageError(error);
    const Duty& duty = dutyFile->duty;
    const auto located = workingFolder(parser);
    if (!located)
        return failure(qs(located.error().message));
    const ProgramFolder& folder = *located;
    // The liquids file and the heat-exchanger folder are checked before anything reads them, so a
    // missing one is reported by name.
    if (const int missing = requireData(folder, {folder.fluids() / kLiquidsDat, folder.heatExch()});
        missing != kExitOk)
        return missing;
    if (allSizes) {
        // The type names arrive in groups, which are joined into one flat list. It starts empty
        // because the file's sizes were not read.
        for (const auto& names : ReadTypeNames(folder))
            dutyFile->sizes.insert(dutyFile->sizes.end(), names.begin(), names.end());
    }
    // Only what the type tree lets the user tick is rated; with --sizes all the refused sizes are
    // simply not part of the catalogue for this duty, named ones are reported with the reason.
    SizeAdmission admission = AdmitSizes(folder, selectionDutyOf(duty), dutyFile->sizes);
    // With --sizes all the sizes the tree refuses are simply not part of the catalogue, so they
    // are neither printed nor listed.
    if (allSizes)
        admission.refused.clear();

    FluidFiles fluids(folder);
    // A fluid that cannot be found or copied leaves nothing to rate: say so, never "no result".
    if (const auto problems = PrepareWorkingCopies(fluids, duty); !problems.empty()) {
        for (const std::string& problem : problems)
            printErr(QStringLiteral("velor-cli: %1\n").arg(qs(problem)));
        return kExitFailure;
    }

    // The flag tells the check whether any size was named at all. An empty list is marked under
    // the size selection.
    const DutyCheck check = CheckDuty(duty, dutyFile->sizes.empty(), fluids);
    const CheckMark mark = check.mark;
    if (mark != CheckMark::None) {
        // JSON output goes to stdout as an error object, with extra fields when a liquid boils.
        // Text output is one message on stderr.
        if (json && check.boiling)
            printOut(QStringLiteral(
                         "{\"error\": \"check_failed\", \"marked\": \"%1\", \"boiling_temperature\": %2, "
                         "\"pressure\": %3}\n")
                         .arg(markName(mark), jsonNumber(check.boiling->tBoiling),
                              jsonNumber(check.boiling->pressure)));
        else if (json)
            printOut(
                QStringLiteral("{\"error\": \"check_failed\", \"marked\": \"%1\"}\n").arg(markName(mark)));
        else if (check.boiling)
            printErr(QStringLiteral("velor-cli: the duty fails the pre-calculation check: the %1 liquid '%2' "
                                    "boils at %3 kPa from %4 deg.C and reaches %5 deg.C\n")
                         .arg(sideName(check.boiling->side), qs(check.boiling->liquid),
                              qs(formatGeneral(check.boiling->pressure, 6)),
                              qs(formatFixed(check.boiling->tBoiling, 1)),
                              qs(formatGeneral(check.boiling->temperature, 6))));
        else
            printErr(QStringLiteral("velor-cli: the duty fails the pre-calculation check: %1 is wrong\n")
                         .arg(markText(mark)));
        return kExitFailure;
    }
    // A heat load the flows do not carry would be rated as typed, whatever the flows say.
    if (const auto mismatch = CheckHeatBalance(fluids, duty)) {
        if (json)
            printOut(QStringLiteral("{\"error\": \"heat_balance\", \"side\": \"%1\", \"heat_load\": %2, "
                                    "\"side_heat\": %3}\n")
                         .arg(sideName(mismatch->side), jsonNumber(mismatch->heatLoad),
                              jsonNumber(mismatch->sideHeat)));
        else
            printErr(
                QStringLiteral("velor-cli: the heat load of %1 kW disagrees with the %2 side's mass flow "
                               "and temperatures, which carry %3 kW (more than %4 % apart)\n")
                    .arg(qs(formatGeneral(mismatch->heatLoad, 6)), sideName(mismatch->side),
                         qs(formatGeneral(mismatch->sideHeat, 6)),
                         qs(formatGeneral(kHeatBalanceTolerance * 100, 3))));
        return kExitFailure;
    }
    // Properties beyond a liquid's table are those of its end: said, not refused.
    for (const OutsideTable& o : check.outside)
        printErr(
            QStringLiteral("velor-cli: warning: the %1 %2 temperature of %3 deg.C lies outside the table of "
                           "'%4' (%5 ... %6 deg.C); its properties are taken at the table's end\n")
                .arg(sideName(o.side), o.inlet ? QStringLiteral("inlet") : QStringLiteral("outlet"),
                     qs(formatGeneral(o.temperature, 6)), qs(o.liquid), qs(formatGeneral(o.tFirst, 6)),
                     qs(formatGeneral(o.tLast, 6))));
    // JSON and CSV carry the refused sizes in their output, so only the table mode names them on
    // stderr.
    if (!json && !csv)
        for (const RefusedSize& r : admission.refused)
            printErr(QStringLiteral("velor-cli: size '%1' is not rated: %2\n").arg(qs(r.name), qs(r.reason)));

    // Only the admitted sizes are rated. Refused ones never reach the calculation.
    const CalculationOutcome outcome = Calculate(folder, fluids, duty, admission.admitted);
    if (!outcome.status)
        return failure(qs(outcome.status.error().message));
    // The warning is not printed when no size was admitted, because those sizes were already
    // reported as refused.
    if (outcome.noTypes && !admission.admitted.empty())
        printErr(
            QStringLiteral("velor-cli: warning: no listed size belongs to a type rated for this duty\n"));
    // Rated sizes that cannot do the duty at any area are named with the reason, as the refused
    // ones are.
    std::vector<RefusedSize> refused = admission.refused;
    refused.insert(refused.end(), outcome.refused.begin(), outcome.refused.end());
    // Only the rating refusals are printed here, because the admission ones were printed before
    // the calculation.
    if (!json && !csv)
        for (const RefusedSize& r : outcome.refused)
            printErr(QStringLiteral("velor-cli: size '%1' does not fit: %2\n").arg(qs(r.name), qs(r.reason)));

    std::vector<const TResultTypeB*> list;
    // SortResults gives indices into outcome.results. The list holds pointers into outcome, which
    // lives until the end of run.
    if (sortKey) {
        for (std::size_t i : SortResults(outcome.results, outcome.results.size(), *sortKey,
                                         parser.isSet(QStringLiteral("ascending"))))
            list.push_back(&outcome.results[i]);
    } else {
        for (const TResultTypeB& r : outcome.results)
            list.push_back(&r);
    }
    // Exactly one format is written to stdout. Exit status 0 holds even when the list is empty.
    if (json)
        printOut(jsonOutput(list, outcome.vaporConnection, refused, check.outside));
    else if (csv)
        printOut(csvOutput(list, refused));
    else
        printOut(tableOutput(list, outcome.vaporConnection));
    return kExitOk;
}

// Built during static initialization, it makes "rate" with this description and handler known to
// the command dispatcher.
const CommandRegistrar registrar(QStringLiteral("rate"), QStringLiteral("Rate the sizes of a duty file"),
                                 run);

} // namespace
} // namespace velor::cli
