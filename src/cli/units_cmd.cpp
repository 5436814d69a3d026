// velor-cli units: the unit lists and conversions through the base unit.
#include "cli/cli.h"
#include "core/base/numtext.h"
#include "core/units/units.h"

namespace velor::cli {
namespace {

// The %1 placeholder is filled with the comma-separated quantity keys when help is printed.
const QString kHelp =
    QStringLiteral("Usage: velor-cli units list [QUANTITY]\n"
                   "       velor-cli units convert QUANTITY VALUE --from UNIT --to UNIT\n\n"
                   "Lists the display units of every quantity (or of one), or converts a value between two\n"
                   "units of a quantity through its base unit.\n\n"
                   "Quantities: %1\n");

QString quantityNames()
{
    QStringList names;
    for (Quantity q : allQuantities())
        names << qs(quantityKey(q));
    return names.join(QStringLiteral(", "));
}

QString unitNames(Quantity q)
{
    QStringList names;
    for (const UnitDef& u : unitList(q))
        names << QStringLiteral("\"%1\"").arg(qs(u.name));
    return names.join(QStringLiteral(", "));
}

// Returns an empty optional for an unknown key and, only in that case, writes usageError's code
// into exitCode; on success exitCode is left as the caller set it.
std::optional<Quantity> parseQuantity(const QString& name, int& exitCode)
{
    const auto q = quantityFromKey(name.toStdString());
    if (!q)
        exitCode = usageError(QStringLiteral("unknown quantity '%1' (valid: %2)").arg(name, quantityNames()));
    return q;
}

int list(const QStringList& positional)
{
    // The 'list' verb has already been removed by run, so positional holds only the optional
    // quantity.
    if (positional.size() > 1)
        return usageError(QStringLiteral("'units list' takes at most one quantity"));
    // Defaults to every quantity and narrows to one when a quantity is given.
    std::vector<Quantity> quantities(allQuantities().begin(), allQuantities().end());
    if (positional.size() == 1) {
        int exitCode = kExitOk;
        const auto q = parseQuantity(positional.front(), exitCode);
        if (!q)
            return exitCode;
        quantities = {*q};
    }
    QString out;
    for (Quantity q : quantities) {
        out += qs(quantityKey(q)) + QLatin1Char('\n');
        const auto units = unitList(q);
        // The printed number is the unit's position in unitList, and the base marker compares that
        // same position with baseUnitIndex.
        for (std::size_t i = 0; i < units.size(); ++i) {
            const UnitTriple& t = units[i].triple;
            // Each row is the index, the name padded to 10 columns, then the triple's multiply,
            // division and displacement fields, with "  (base)" added on the base unit's row.
            out += QStringLiteral("  %1 %2 M=%3 D=%4 S=%5%6\n")
                       .arg(i)
                       .arg(qs(units[i].name).leftJustified(10))
                       .arg(qs(formatGeneral(t.multiply)))
                       .arg(qs(formatGeneral(t.division)))
                       .arg(qs(formatGeneral(t.displacement)))
                       .arg(static_cast<int>(i) == baseUnitIndex(q) ? QStringLiteral("  (base)") : QString());
        }
    }
    printOut(out);
    return kExitOk;
}

int convert(const QStringList& positional, const QString& from, const QString& to)
{
    // The verb is already removed, so exactly QUANTITY and VALUE must remain; checks then run in a
    // fixed order: quantity, number, presence of both units, unit names.
    if (positional.size() != 2)
        return usageError(QStringLiteral("'units convert' needs QUANTITY and VALUE"));
    int exitCode = kExitOk;
    const auto q = parseQuantity(positional[0], exitCode);
    if (!q)
        return exitCode;
    const auto value = parseNumber(positional[1].toStdString());
    if (!value)
        return usageError(QStringLiteral("'%1' is not a number").arg(positional[1]));
    if (from.isEmpty() || to.isEmpty())
        return usageError(QStringLiteral("'units convert' needs --from UNIT and --to UNIT"));
    const auto fromIndex = unitIndex(*q, from.toStdString());
    const auto toIndex = unitIndex(*q, to.toStdString());
    // Checks --from first and then --to, so when both names are unknown only the --from name is
    // reported; each error lists the quantity's unit names in quotes.
    for (const auto& [index, name] : {std::pair{fromIndex, from}, std::pair{toIndex, to}})
        if (!index)
            return usageError(QStringLiteral("unknown unit '%1' of %2 (valid: %3)")
                                  .arg(name, positional[0], unitNames(*q)));
    // Converts in two steps: VALUE in the --from unit becomes a value in the quantity's base unit,
    // which is then converted into the --to unit, so no table of direct unit-to-unit factors is
    // needed.
    const long double base = convertToBase(*q, *fromIndex, *value);
    printOut(qs(formatGeneral(convertFromBase(*q, *toIndex, base))) + QLatin1Char('\n'));
    return kExitOk;
}

// Arguments are scanned by hand: a negative VALUE ("-40") must not be taken for an option.
int run(const QStringList& args)
{
    QStringList positional;
    QString from;
    QString to;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Help wins wherever it appears, unless an earlier argument has already returned an error.
        if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            printOut(kHelp.arg(quantityNames()));
            return kExitOk;
        }
        QString* target = nullptr;
        QString value;
        // Accepts both "--from UNIT" and "--from=UNIT" (likewise --to); a later occurrence
        // overwrites an earlier one.
        for (auto [option, slot] :
             {std::pair{QStringLiteral("--from"), &from}, std::pair{QStringLiteral("--to"), &to}}) {
            if (a == option) {
                // With the separate form the value is the next argument, so the option cannot be
                // last; ++i consumes that argument so it is not scanned again.
                if (i + 1 >= args.size())
                    return usageError(QStringLiteral("%1 needs a unit name").arg(option));
                target = slot;
                value = args[++i];
            } else if (a.startsWith(option + QLatin1Char('='))) {
                target = slot;
                value = a.mid(option.size() + 1);
            }
        }
        if (target) {
            *target = value;
            continue;
        }
        // Only double-dash words are treated as options here; single-dash words other than -h,
        // such as "-40", fall through as positionals.
        if (a.startsWith(QLatin1String("--")))
            return usageError(QStringLiteral("unknown option '%1'").arg(a));
        positional << a;
    }
    if (positional.isEmpty())
        return usageError(QStringLiteral("'units' needs 'list' or 'convert'; see 'velor-cli units --help'"));
    const QString verb = positional.takeFirst();
    if (verb == QLatin1String("list")) {
        // list has no use for units, so a --from or --to given with it is an error instead of
        // being ignored.
        if (!from.isEmpty() || !to.isEmpty())
            return usageError(QStringLiteral("'units list' takes no --from or --to"));
        return list(positional);
    }
    if (verb == QLatin1String("convert"))
        return convert(positional, from, to);
    return usageError(QStringLiteral("unknown 'units' action '%1' (valid: list, convert)").arg(verb));
}

// Built during static initialization, handing the command name, its one-line summary and run to
// CommandRegistrar.
const CommandRegistrar registrar(QStringLiteral("units"),
                                 QStringLiteral("List unit lists and convert values"), run);

} // namespace
} // namespace velor::cli
