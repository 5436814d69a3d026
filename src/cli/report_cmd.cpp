// velor-cli report: the calculation sheet of a saved project's result, or of one size rated for a
// duty file, written as PDF with the program's own report layer.
#include "cli/cli.h"
#include "cli/projectsupport.h"
#include "core/base/recordfile.h"
#include "core/base/workfolder.h"
#include "core/catalogue/catalogue.h"
#include "core/engine/dutycheck.h"
#include "core/fluids/fluidfiles.h"
#include "core/project/projectdate.h"
#include "core/reports/calcsheet.h"
#include "core/reports/techsheet.h"
#include "core/workflow/calcdisplay.h"
#include "core/workflow/session.h"
#include "platform/platform_settings.h"
#include "reports/calcsheetreport.h"
#include "reports/techsheetreport.h"

#include <QCommandLineParser>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <memory>
#include <optional>

namespace velor::cli {
namespace {

// run prints this text before the parser is even built, so -h or --help anywhere in the arguments
// wins over every other check and ends with kExitOk.
const QString kHelp = QStringLiteral(
    "Usage: velor-cli report (PROJECT.dca | --duty DUTY.json --size NAME) --pdf OUT.pdf\n"
    "                        [--extended | --tech-data [--catalog-number N]]\n"
    "                        [--language NAME] [--store FILE] [--root DIR] [--codepage CP]\n\n"
    "Writes the calculation sheet (standard, or extended with --extended) of the result saved in a\n"
    "project file, or of the size NAME rated for a duty file of the 'rate' command, as a PDF file.\n"
    "Units, decimals, printout fonts and the language are those of the user's settings (or of the\n"
    "INI file given with --store); --language prints in another installed language. The project's\n"
    "texts are read in the code page of the user's files the settings name (1250, 1251 or 1252;\n"
    "--codepage overrides it).\n\n"
    "--tech-data writes the technical data sheet instead: of the variant chosen in the project (or\n"
    "the size's standard variant when it has none), of the standard variant of NAME with --duty,\n"
    "or of the size's variant with catalogue number N.\n\n"
    "Exit status: 0 written, 1 no saved result, the size does not fit the duty, no technical data\n"
    "sheet for the size or the file cannot be written, 2 bad arguments or a malformed input file.\n");

// The user's settings with a few values replaced in memory; nothing is ever written back.
class OverlayStore final : public SettingsStore
{
public:
    // The base store is held by reference and never owned. In run it is the store inside 'opened',
    // which lives until run returns and so outlives this overlay.
    explicit OverlayStore(const SettingsStore& base) : m_base(base) {}
    std::optional<std::string> value(std::string_view group, std::string_view section,
                                     std::string_view name) const override
    {
        // A name set in the overlay shadows the base value of the same group, section and name.
        // Names the overlay never received fall through to the user's store unchanged.
        if (const auto over = m_over.value(group, section, name))
            return over;
        return m_base.value(group, section, name);
    }
    void setValue(std::string_view group, std::string_view section, std::string_view name,
                  std::string_view text) override
    {
        // Every write lands in the in-memory overlay only. The base is held const, so nothing set
        // during a report, such as the --language override in run, reaches the user's settings.
        m_over.setValue(group, section, name, text);
    }
    std::vector<std::string> valueNames(std::string_view group, std::string_view section) const override
    {
        // The base names keep their order, and overlay names are appended only when not already
        // present, so an overridden value is listed once. Example: base {A, B} and overlay {B, C}
        // give {A, B, C}.
        std::vector<std::string> names = m_base.valueNames(group, section);
        for (std::string& n : m_over.valueNames(group, section))
            if (std::find(names.begin(), names.end(), n) == names.end())
                names.push_back(std::move(n));
        return names;
    }
    // The root is reported as present and requests to create it do nothing, so nothing is created
    // on disk through this store.
    bool rootExists() const override { return true; }
    void createRoot() override {}

private:
    const SettingsStore& m_base;
    // This holds only the values replaced during this run. It starts empty, so until something is
    // written every read returns the base value.
    MemorySettingsStore m_over;
};

// The project date as the short date of the user's locale.
std::string dateText(double oleDate)
{
    // A zero date, or one civilFromOleDate cannot convert, yields an empty text, so the sheet
    // shows no date rather than a made-up one.
    const auto civil = civilFromOleDate(oleDate);
    if (!civil || oleDate == 0)
        return {};
    // QLocale() is the default locale, so the date follows the same regional settings as the
    // decimal separator used elsewhere in this file.
    return QLocale()
        .toString(QDate(civil->year, civil->month, civil->day), QLocale::ShortFormat)
        .toStdString();
}

// The technical data sheet of a saved project's variant or of a size's standard variant.
int techDataReport(const QCommandLineParser& parser, const ProgramFolder& folder, Settings& settings,
                   CodePage codePage)
{
    // Only the project path fills designation and the stamp. A duty's sheet keeps a
    // default-constructed stamp and has no chosen variant to prefer.
    std::string sizeName, typeFile, designation;
    TechSheetStamp stamp;
    if (parser.isSet(QStringLiteral("duty"))) {
        QString error;
        // The duty file is parsed even though only --size is used from it, so a malformed duty
        // file still ends as a usage error, as the help promises.
        if (!readDuty(parser.value(QStringLiteral("duty")), false, error))
            return usageError(error);
        sizeName = parser.value(QStringLiteral("size")).toStdString();
        // The size is resolved to the exchanger type that lists it. That type's file decides below
        // whether any technical data sheet exists at all.
        const ExchangerType* type = findSizeType(folder, sizeName);
        if (!type)
            return failure(QStringLiteral("no exchanger type lists the size '%1'").arg(qs(sizeName)));
        typeFile = std::string(type->file);
    } else {
        // run has already ensured that exactly one positional argument is present whenever --duty
        // is absent, so front() is safe here.
        const QString file = parser.positionalArguments().front();
        // A file that cannot be read is a plain failure, while a file that loads badly is treated
        // as malformed input and reported as a usage error.
        if (const Status readable = checkReadable(file.toStdString()); !readable)
            return failure(qs(readable.error().message));
        const auto contents = loadProjectFile(file.toStdString(), codePage);
        if (!contents)
            return usageError(qs(contents.error().message));
        const TProjectFileRec& rec = contents->record;
        // This check runs before any work folder is created, so a project without a saved result
        // builds nothing.
        if (rec.SizeName.empty())
            return failure(QStringLiteral("the project holds no saved result"));
        // The project opened as the program opens it: the saved result, the chosen variant and
        // the project's title come from its session.
        WorkFolder::SweepStale();
        // The work folder lives until this function returns. buildWorkingCopies fills it with the
        // fluid files the project needs before the session reads them through FluidFiles.
        auto work = WorkFolder::Create();
        if (!work)
            return failure(qs(work.error().message));
        if (Status s = buildWorkingCopies(folder, work->path(), rec, codePage); !s)
            return failure(qs(s.error().message));
        Session session(settings, folder, FluidFiles(work->path(), codePage));
        // The record must be restored before savedResult, designVariant or record are asked.
        // savedResult can still be null even when SizeName was set, hence the second check.
        session.restore(rec);
        const TResultTypeB* saved = session.savedResult();
        if (!saved)
            return failure(QStringLiteral("the project holds no saved result"));
        sizeName = saved->SizeName;
        typeFile = saved->TypeFile;
        designation = session.designVariant();
        // The caption comes from the settings, so it follows the language chosen with --language.
        const CalcSheetCaptions captions = calcSheetCaptions(settings);
        stamp.projectCaption = captions.text[RptProject];
        stamp.project = reportTitle(infoProjectFrom(session.record(), {}));
    }
    // This refusal comes before any variant lookup, so a type without a sheet fails with this
    // message whatever catalogue number was asked for.
    if (techSheetKind(typeFile) == TechSheetKind::None)
        return failure(QStringLiteral("the type %1 has no technical data sheet").arg(qs(typeFile)));

    std::optional<THERec> variant;
    if (parser.isSet(QStringLiteral("catalog-number"))) {
        const std::string number = parser.value(QStringLiteral("catalog-number")).toStdString();
        // An explicit catalogue number has no fallback; a number the size lacks is an error. run
        // already rejects --catalog-number without --tech-data.
        variant = variantByCatalogNumber(folder, sizeName, number);
        if (!variant)
            return failure(QStringLiteral("the size '%1' has no variant with catalogue number %2")
                               .arg(qs(sizeName), qs(number)));
    } else {
        // The variant chosen in the project when it is still in the catalogue, else the standard one.
        variant = variantByCatalogNumber(folder, sizeName, designation);
        // This also covers a project whose chosen variant has since left the catalogue. In that
        // case its size's standard variant is printed instead.
        if (!variant)
            variant = standardVariant(folder, sizeName);
        if (!variant)
            return failure(QStringLiteral("the size '%1' has no standard variant").arg(qs(sizeName)));
    }
    // The sheet is rendered for a one-variant list. The decimal separator is the first character
    // of the locale's decimal point, matching the calculation sheet's texts.
    const ReportPages pages = renderTechSheet(typeFile, THERecList{*variant}, settings, RenderOptions{},
                                              stamp, QLocale().decimalPoint().front().toLatin1());
    QString error;
    // writePdf receives a list of page sets, here just one. Its error text is appended to the
    // failure message.
    if (!writePdf({&pages}, parser.value(QStringLiteral("pdf")), &error))
        return failure(QStringLiteral("cannot write %1: %2").arg(parser.value(QStringLiteral("pdf")), error));
    return kExitOk;
}

int run(const QStringList& args)
{
    // Help is looked for in the raw arguments, before parsing, so it works even alongside
    // arguments the parser would reject.
    if (args.contains(QLatin1String("-h")) || args.contains(QLatin1String("--help"))) {
        printOut(kHelp);
        return kExitOk;
    }
    QCommandLineParser parser;
    // addRootOption adds --root and addCodePageOption adds --codepage. Both are read later through
    // rootFolder and applyCodePage.
    addRootOption(parser);
    parser.addOption({QStringLiteral("duty"), QStringLiteral("Duty file (JSON)."), QStringLiteral("FILE")});
    parser.addOption(
        {QStringLiteral("size"), QStringLiteral("Size to rate for the duty."), QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("pdf"), QStringLiteral("PDF file to write."), QStringLiteral("OUT")});
    parser.addOption({QStringLiteral("extended"), QStringLiteral("The extended sheet.")});
    parser.addOption({QStringLiteral("tech-data"), QStringLiteral("The technical data sheet.")});
    parser.addOption({QStringLiteral("catalog-number"),
                      QStringLiteral("Variant of the size (with --tech-data)."), QStringLiteral("N")});
    parser.addOption(
        {QStringLiteral("language"), QStringLiteral("Language folder."), QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("store"), QStringLiteral("Settings INI file."), QStringLiteral("FILE")});
    addCodePageOption(parser);
    parser.addPositionalArgument(QStringLiteral("project"), QStringLiteral("project file"));
    int exitCode = kExitOk;
    // When parseArgs returns false it has already set exitCode, which is returned as it stands.
    if (!parseArgs(parser, QStringLiteral("report"), args, exitCode))
        return exitCode;
    const QStringList positional = parser.positionalArguments();
    const bool fromDuty = parser.isSet(QStringLiteral("duty"));
    // Exactly one input source is allowed. --duty together with one file gives true == true and is
    // refused. Neither gives false == false and is refused. Two or more files are refused by the
    // second test.
    if (fromDuty == (positional.size() == 1) || positional.size() > 1)
        return usageError(QStringLiteral("'report' needs either a FILE.dca or --duty DUTY.json --size NAME"));
    if (fromDuty && !parser.isSet(QStringLiteral("size")))
        return usageError(QStringLiteral("--duty needs --size NAME"));
    // A --pdf given with an empty value is refused as well as a missing one, so writePdf always
    // receives a name.
    if (!parser.isSet(QStringLiteral("pdf")) || parser.value(QStringLiteral("pdf")).isEmpty())
        return usageError(QStringLiteral("'report' needs --pdf OUT.pdf"));
    const bool techData = parser.isSet(QStringLiteral("tech-data"));
    // The tech-data branch has no extended form, and --catalog-number only selects a technical
    // data sheet variant.
    if (techData && parser.isSet(QStringLiteral("extended")))
        return usageError(QStringLiteral("--tech-data and --extended exclude each other"));
    if (!techData && parser.isSet(QStringLiteral("catalog-number")))
        return usageError(QStringLiteral("--catalog-number needs --tech-data"));

    const ProgramFolder folder = rootFolder(parser);
    // The liquids data file and the heat exchanger folder are checked before any settings or files
    // are opened. The first nonzero code from requireData is returned.
    if (const int missing = requireData(folder, {folder.fluids() / kLiquidsDat, folder.heatExch()});
        missing != kExitOk)
        return missing;
    // --store selects an INI file; otherwise an empty path is passed.
    auto opened = QtSettingsStore::open(
        parser.isSet(QStringLiteral("store")) ? parser.value(QStringLiteral("store")) : QString());
    if (!opened)
        return failure(qs(opened.error().message));
    // Every setting is read through the overlay, so the language and code page chosen for this run
    // stay in memory.
    OverlayStore store(**opened);
    Settings settings(store, folder);
    if (parser.isSet(QStringLiteral("language"))) {
        const std::string language = parser.value(QStringLiteral("language")).toStdString();
        const auto installed = languageFolders(folder);
        // Only the name of a folder that is actually installed is accepted. It is checked before
        // it is written into the settings.
        if (std::find(installed.begin(), installed.end(), language) == installed.end())
            return usageError(QStringLiteral("no language folder '%1' under %2")
                                  .arg(qs(language), qs((folder.root() / "Language").string())));
        // This writes through the overlay, so the language is replaced for this report alone.
        settings.group(SettingsGroupId::Language).WriteString(kDefaultsSection, "Language", language);
    }
    // A sheet is never printed in built-in English because a file of its language cannot be read.
    if (const Status readable = checkLanguageFiles(folder, settings.language()); !readable)
        return failure(qs(readable.error().message));
    // This runs before systemCodePage is read below, and is given the overlay store, so a
    // --codepage choice stays in memory.
    if (const int bad = applyCodePage(parser, store); bad != kExitOk)
        return bad;
    const CodePage codePage = systemCodePage();
    // The technical data sheet branches off here. It creates its own work folder only when it
    // needs one for a project.
    if (techData)
        return techDataReport(parser, folder, settings, codePage);

    WorkFolder::SweepStale();
    // The scratch folder holds the fluid working copies for either input. It must live until
    // rendering ends, because FluidFiles below reads from its path.
    auto work = WorkFolder::Create();
    if (!work)
        return failure(qs(work.error().message));
    const WorkFolder& scratch = *work;
    TProjectFileRec rec;
    if (fromDuty) {
        QString error;
        const auto dutyFile = readDuty(parser.value(QStringLiteral("duty")), false, error);
        if (!dutyFile)
            return usageError(error);
        const Duty& duty = dutyFile->duty;
        TProjectFileRec fluidsOf;
        // This record exists only to carry the hot-side kind and both fluids, which is what
        // buildWorkingCopies needs to copy the fluid files for a duty.
        fluidsOf.KindHS = duty.hotSide == HotSideKind::Condensing ? kSideVaporCondenser : kSideLiquid;
        fluidsOf.FluidHS = duty.hotFluid;
        fluidsOf.FluidCS = duty.coldFluid;
        if (Status s = buildWorkingCopies(folder, scratch.path(), fluidsOf, codePage); !s)
            return failure(qs(s.error().message));
        const FluidFiles fluids(scratch.path(), codePage);
        const std::string size = parser.value(QStringLiteral("size")).toStdString();
        // The temperature check runs before Calculate, so a duty that fails it never gets rated.
        if (CheckDuty(duty, false, fluids).mark != CheckMark::None)
            return failure(QStringLiteral("the duty's temperatures fail the check"));
        // Only the named size is rated. A refusal supplies its first reason when there is one;
        // otherwise a plain "does not fit" failure follows.
        const CalculationOutcome outcome = Calculate(folder, fluids, duty, {size});
        if (outcome.results.empty() && !outcome.refused.empty())
            return failure(QStringLiteral("the size '%1' does not fit the duty: %2")
                               .arg(qs(size), qs(outcome.refused.front().reason)));
        if (outcome.results.empty())
            return failure(QStringLiteral("the size '%1' does not fit the duty").arg(qs(size)));
        // Only a condensing hot side gets a vapor note. Its text comes from the selected
        // language's message file and the vapor connection found by Calculate.
        const std::string note =
            duty.hotSide == HotSideKind::Condensing
                ? vaporNoteText(LoadLanguageFile(settings, "MsgData.dat"), outcome.vaporConnection)
                : std::string();
        // The first result becomes a project-like record, so both inputs reach the same sheet
        // texts and rendering below.
        rec = sheetRecordForDuty(duty, outcome.results.front(), fluids, note);
    } else {
        const std::filesystem::path path = positional[0].toStdString();
        if (const Status readable = checkReadable(path); !readable)
            return failure(qs(readable.error().message));
        // This follows the same readable-then-load order as techDataReport, with the same failure
        // and usage-error split.
        const auto contents = loadProjectFile(path, codePage);
        if (!contents)
            return usageError(qs(contents.error().message));
        rec = contents->record;
        if (rec.SizeName.empty())
            return failure(QStringLiteral("the project holds no saved result"));
        if (Status s = buildWorkingCopies(folder, scratch.path(), rec, codePage); !s)
            return failure(qs(s.error().message));
    }

    // Both branches have filled the scratch folder by now, so one FluidFiles over it serves the
    // sheet.
    const FluidFiles fluids(scratch.path(), codePage);
    // Captions missing from the language's Project.dat fall back to the English words given to
    // value_or.
    const TListNames project = loadScreenTexts(settings, "Project.dat");
    SheetProjectTexts texts;
    texts.dateText = dateText(rec.Date);
    texts.phoneCaption = project.textForKey("lblPhone").value_or("Phone");
    texts.faxCaption = project.textForKey("lblFax").value_or("Fax");
    // Printouts write numbers with the user's decimal separator, as the program's screens do.
    texts.decimalSeparator = QLocale().decimalPoint().front().toLatin1();
    // A project's sheet is the program's: its record restored into a session, the sheet of the
    // session's saved result with the project's design variant.
    std::optional<CalcSheetData> sheet;
    if (fromDuty) {
        // A sheet from a duty is stamped with the current date and time as its calculation time.
        texts.calculated =
            QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat).toStdString();
        // When no variant is found, a null pointer is passed and BuildSheetData works without one.
        const std::optional<THERec> variant = sheetVariant(folder, rec.SizeName, rec.TechDataName);
        sheet = BuildSheetData(rec, settings, fluids, texts, variant ? &*variant : nullptr);
    } else {
        // The project's sheet goes through a restored session, as the tech-data branch does, and
        // an empty sheet means no usable saved result.
        Session session(settings, folder, FluidFiles(scratch.path(), codePage));
        session.restore(rec);
        sheet = session.sheetData(texts, std::string());
        if (!sheet)
            return failure(QStringLiteral("the project holds no saved result"));
    }
    // The --extended flag alone decides between the standard and the extended sheet. Fonts come
    // from the user's settings.
    const ReportPages pages =
        renderCalcSheet(*sheet, calcSheetCaptions(settings), parser.isSet(QStringLiteral("extended")),
                        ReportFonts(settings), RenderOptions{});
    QString error;
    if (!writePdf({&pages}, parser.value(QStringLiteral("pdf")), &error))
        return failure(QStringLiteral("cannot write %1: %2").arg(parser.value(QStringLiteral("pdf")), error));
    return kExitOk;
}

// A namespace-scope object, constructed at program start, that registers 'report' with its
// one-line summary and run.
const CommandRegistrar registrar(QStringLiteral("report"),
                                 QStringLiteral("Write the calculation sheet of a result as PDF"), run);

} // namespace
} // namespace velor::cli
