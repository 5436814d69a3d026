// Every printed sheet as the customer receives it, read back from the PDF with pdftotext: the
// standard and extended calculation sheets of a liquid and a condensing duty on a plate and a
// shell-and-tube size, and the technical data sheets of both families, in every shipped language,
// in SI and US units, with the longest customer block, a ten-line note and the condenser's notes.
// Each must be one page, no text may overlap another, no caption may be cut, no value that is not
// zero may print as "0", and every number must carry the language's decimal separator.
#include "core/base/numtext.h"
#include "core/catalogue/catalogue.h"
#include "core/reports/calcsheet.h"
#include "core/reports/techsheet.h"
#include "core/units/units.h"
#include "guitestsupport.h"
#include "reports/calcsheetreport.h"
#include "reports/techsheetreport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QtTest>
#include <memory>

using namespace velor;
using namespace velor::testing;

namespace fs = std::filesystem;

namespace {

// One word of the PDF text together with its box.
struct Word
{
    // Spans from xMin/yMin to xMax/yMax as pdftotext reports them.
    QRectF box; // points
    QString text;
};

// The number of page elements, and all the words of every page in document order.
struct PdfText
{
    int pages = 0;
    std::vector<Word> words;
};

// The words of a PDF with their boxes, as `pdftotext -bbox` finds them.
std::optional<PdfText> readPdf(const QString& pdf)
{
    // Runs pdftotext with "-" as the output name, so the XML arrives on standard output.
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // A start failure, a run longer than 30 s or a nonzero exit all give nullopt, which checkSheet
    // reports as an unreadable sheet.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return std::nullopt;
    PdfText out;
    QXmlStreamReader xml(process.readAllStandardOutput());
    // Only start elements matter: each <page> is counted, and each <word> is read with its box.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            ++out.pages;
        } else if (xml.name() == QLatin1String("word")) {
            const auto a = xml.attributes();
            const double x0 = a.value(QLatin1String("xMin")).toDouble();
            const double y0 = a.value(QLatin1String("yMin")).toDouble();
            const double x1 = a.value(QLatin1String("xMax")).toDouble();
            const double y1 = a.value(QLatin1String("yMax")).toDouble();
            // The fonts' ligatures ("ffi") come back as one character: compatibility form.
            out.words.push_back({QRectF(QPointF(x0, y0), QPointF(x1, y1)),
                                 xml.readElementText().normalized(QString::NormalizationForm_KC)});
        }
    }
    return out;
}

// Two words whose boxes (less a quarter point at each edge, for rounding) share any area.
QStringList overlaps(const std::vector<Word>& words)
{
    // Compares every pair once, which is n(n-1)/2 tests. Each box is shrunk by 0.25 pt per side,
    // so boxes that meet within half a point pass. For example, a ends at x=100.0 and b starts at
    // 99.7: shrunk, a ends at 99.75 and b starts at 99.95, so they do not intersect.
    QStringList out;
    for (std::size_t i = 0; i < words.size(); ++i)
        for (std::size_t j = i + 1; j < words.size(); ++j) {
            const QRectF a = words[i].box.adjusted(0.25, 0.25, -0.25, -0.25);
            const QRectF b = words[j].box.adjusted(0.25, 0.25, -0.25, -0.25);
            if (a.intersects(b))
                out << words[i].text + QStringLiteral(" / ") + words[j].text;
        }
    return out;
}

// The checks every sheet passes; `captions` are the texts that must print whole, `designations`
// words that look like numbers but are names (steel numbers such as 1.4404).
void checkSheet(const QString& pdf, char separator, const QStringList& captions,
                const QStringList& designations)
{
    const auto text = readPdf(pdf);
    QVERIFY2(text, "pdftotext could not read the sheet");
    // A sheet must fit on exactly one page.
    QCOMPARE(text->pages, 1);
    const QStringList overlapping = overlaps(text->words);
    // All overlapping pairs are listed in the failure message, joined by "; ".
    QVERIFY2(overlapping.isEmpty(), qPrintable(overlapping.join(QStringLiteral("; "))));

    QString all;
    // zero matches "0", "-0", "0.00" and "0,0", but not "0.05" or "10".
    const QRegularExpression zero(QStringLiteral("^-?0([.,]0+)?$"));
    // A number with a point between digits, such as "12.5"; commaNumber is the same with a comma,
    // such as "12,5".
    const QRegularExpression pointNumber(QStringLiteral("^-?\\d+\\.\\d+$"));
    const QRegularExpression commaNumber(QStringLiteral("^-?\\d+,\\d+$"));
    int separated = 0;
    for (const Word& w : text->words) {
        all += w.text + QLatin1Char(' ');
        // Designations skip every check, so a steel number such as 1.4404 is not taken for a
        // point-separated number on a comma-language sheet.
        if (designations.contains(w.text))
            continue;
        // U+2026, the ellipsis, marks text that was elided to fit.
        QVERIFY2(!w.text.contains(QChar(0x2026)), qPrintable(QStringLiteral("cut: ") + w.text));
        // Every value of the sheets' duties and sizes is nonzero.
        QVERIFY2(!zero.match(w.text).hasMatch(), qPrintable(QStringLiteral("a value printed as ") + w.text));
        // The separator of the other convention marks a failure: with ',' a word like "12.5"
        // fails, and with '.' a word like "12,5" fails.
        const bool wrong =
            separator == ',' ? pointNumber.match(w.text).hasMatch() : commaNumber.match(w.text).hasMatch();
        QVERIFY2(!wrong, qPrintable(QStringLiteral("number with the other separator: ") + w.text));
        // Counts the words that carry the expected separator.
        if ((separator == ',' ? commaNumber : pointNumber).match(w.text).hasMatch())
            ++separated;
    }
    // At least three numbers must carry the separator; otherwise a sheet that printed no numbers
    // would pass the separator checks with nothing checked.
    QVERIFY2(separated > 2, "the sheet's numbers carry the separator");
    // A caption may wrap onto a second line beside its values: each of its words must print.
    const QStringList printed = all.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& caption : captions)
        for (const QString& word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            QVERIFY2(printed.contains(word),
                     qPrintable(QStringLiteral("missing: ") + word + QStringLiteral(" of ") + caption));
}

// Each data function crosses these three languages with its other columns.
const char* kLanguages[] = {"English", "Polish", "Russian"};

char separatorOf(const QString& language)
{
    // English alone uses '.'; every other language is given ','.
    return language == QLatin1String("English") ? '.' : ',';
}

// The material designations of a variant, word by word.
QStringList materials(const std::optional<THERec>& variant)
{
    // No variant gives an empty list. Material is split into words, while each connection material
    // is added whole.
    QStringList out;
    if (!variant)
        return out;
    out << QString::fromStdString(variant->Material).split(QLatin1Char(' '));
    for (const THEConnection& c : variant->Connections)
        out << QString::fromStdString(c.ConnMaterial);
    return out;
}

// Repeats word, joined by single spaces, until the text reaches length, then cuts it to exactly
// length. For example, "Town" at 30: seven copies make 34 characters, and the cut keeps 30, ending
// on a space. A length of 0 gives an empty string.
QString longest(const QString& word, int length)
{
    QString s;
    while (s.size() < length)
        s += (s.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    return s.left(length);
}

} // namespace

class SheetsTest : public QObject
{
    Q_OBJECT

private:
    // A temporary copy of the shipped files, kept for the whole test case.
    std::unique_ptr<TempFolder> m_folder;
    // Built from the copied fluids in initTestCase, after the copy exists.
    std::optional<FluidFiles> m_files;
    // The folder the PDFs are written to, the same temporary folder.
    QString m_out;

    ProgramFolder folder() const { return ProgramFolder(m_folder->path()); }

    static Duty liquidDuty()
    {
        Duty d;
        d.hotFluid = "Water";
        d.coldFluid = "Water";
        d.q = 200;
        d.tHotIn = 120;
        d.tHotOut = 75;
        d.tColdIn = 70;
        d.tColdOut = 90;
        d.pHotIn = 300;
        d.pColdIn = 300;
        d.mHot = 1.0628;
        d.mCold = 2.3936;
        d.dpMinHot = 1;
        d.dpMinCold = 1;
        d.dpMaxHot = 100;
        d.dpMaxCold = 100;
        d.oversizeMin = 5;
        d.fouling = 0.05; // prints as 0 with the default decimals unless given more
        // The hot water flows on the shell side.
        d.hotLocation = FlowLocation::Shell;
        return d;
    }

    // Steam at 300 kPa: the vapor side of a small size loses enough pressure for the warning.
    static Duty steamDuty()
    {
        Duty d;
        d.hotSide = HotSideKind::Condensing;
        d.hotFluid = "Saturated steam";
        d.coldFluid = "Water";
        d.q = 200;
        // Inlet and outlet are equal because the steam condenses at one temperature.
        d.tHotIn = 133.5;
        d.tHotOut = 133.5;
        d.pHotIn = 300;
        d.mHot = 200 / 2150.0;
        d.volumeFlowHotIn = 0.05;
        d.tColdIn = 70;
        d.tColdOut = 90;
        d.pColdIn = 300;
        // 20 is the cold side's rise from 70 to 90, which gives a flow of about 2.39.
        d.mCold = 200 / (4.19 * 20);
        d.dpMinCold = 1;
        d.dpMaxCold = 100;
        d.oversizeMin = 5;
        d.fouling = 0.05;
        // The steam flows in the tubes.
        d.hotLocation = FlowLocation::Tubes;
        return d;
    }

    // The record of the first size of `sizes` that fits the duty.
    std::optional<TProjectFileRec> rated(const Duty& duty, const std::vector<std::string>& sizes)
    {
        // A nonempty result from PrepareWorkingCopies is taken as failure, and no sheet is rated.
        if (!PrepareWorkingCopies(*m_files, duty).empty())
            return std::nullopt;
        // Each size is calculated on its own, in the given order; the first with any result wins.
        // Its SizeName and TypeFile are copied into the record.
        for (const std::string& size : sizes) {
            const CalculationOutcome outcome = Calculate(folder(), *m_files, duty, {size});
            if (outcome.results.empty())
                continue;
            TProjectFileRec rec = sheetRecordForDuty(duty, outcome.results.front(), *m_files, "");
            rec.SizeName = outcome.results.front().SizeName;
            rec.TypeFile = outcome.results.front().TypeFile;
            return rec;
        }
        return std::nullopt;
    }

    // Settings of a language and unit system (US: every screen's preset and the print units).
    static void setUp(Settings& settings, const QString& language, bool us)
    {
        // The language is always written. Only the US case changes the input preset and the print
        // units.
        settings.group(SettingsGroupId::Language)
            .WriteString(kDefaultsSection, "Language", language.toStdString());
        if (us) {
            settings.group(SettingsGroupId::UnitsInput).WriteInteger(kDefaultsSection, "UnitsStandard", 3);
            SettingsGroup& print = settings.group(SettingsGroupId::PrintUnits);
            print.WriteInteger(kDefaultsSection, "PressPrintUnit", 6);
            print.WriteInteger(kDefaultsSection, "TempPrintUnit", 1);
            print.WriteInteger(kDefaultsSection, "LengthPrintUnit", 1);
            print.WriteInteger(kDefaultsSection, "AreaPrintUnit", 1);
            print.WriteInteger(kDefaultsSection, "VolPrintUnit", 2);
            print.WriteInteger(kDefaultsSection, "WeightPrintUnit", 1);
        }
    }

    // The longest customer block the Project page's fields allow.
    static void fillProject(TInfoProject& info)
    {
        using I = TInfoProject;
        info[I::ProjectName] = longest(QStringLiteral("Heating plant"), 50).toStdString();
        info[I::CalcNo] = "2026-117";
        info[I::Date] = "13.12.2026";
        info[I::PreparedBy] = longest(QStringLiteral("Engineer"), 50).toStdString();
        info[I::CustomerName] = longest(QStringLiteral("Municipal heating company"), 80).toStdString();
        info[I::Street] = longest(QStringLiteral("Industrial street"), 50).toStdString();
        info[I::City] = longest(QStringLiteral("Town"), 30).toStdString();
        info[I::Zip] = "00-950";
        info[I::Country] = longest(QStringLiteral("Country"), 30).toStdString();
        info[I::Phone] = "+48 22 555 01 23";
        info[I::Fax] = "+48 22 555 01 24";
        info[I::PhoneCaption] = "Phone";
        info[I::FaxCaption] = "Fax";
    }

private slots:
    void initTestCase()
    {
        // QSKIP in initTestCase skips every test of the case, both when pdftotext is missing and
        // when the shipped files are missing.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        m_folder = std::make_unique<TempFolder>();
        if (!copyShipped(m_folder->path()))
            QSKIP("the shipped catalogue, fluids and languages are not built");
        // The fluid files are built only after copyShipped succeeded.
        m_files.emplace(folder().fluids());
        m_out = QString::fromStdString(m_folder->path().string());
    }

    void calculationSheets_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("condensing");
        QTest::addColumn<bool>("plate");
        QTest::addColumn<bool>("extended");
        QTest::addColumn<bool>("us");
        // The type tree admits no plate size for a condensing hot side: the program makes no such
        // sheet.
        for (const char* language : kLanguages)
            for (bool condensing : {false, true})
                for (bool plate : {false, true})
                    for (bool extended : {false, true}) {
                        if (condensing && plate)
                            continue;
                        // US units go only to extended sheets of a plate or a condensing duty.
                        // Each language then gets six rows: liquid shell-and-tube standard and
                        // extended, liquid plate standard and extended US, condensing
                        // shell-and-tube standard and extended US. That makes 18 rows in all.
                        const bool us = extended && (plate || condensing);
                        // The tag reads, for example, "Polish liquid plate extended US"; it also
                        // names the PDF.
                        QTest::addRow("%s %s %s %s%s", language, condensing ? "condensing" : "liquid",
                                      plate ? "plate" : "shell-and-tube", extended ? "extended" : "standard",
                                      us ? " US" : "")
                            << QString::fromLatin1(language) << condensing << plate << extended << us;
                    }
    }

    void calculationSheets()
    {
        QFETCH(QString, language);
        QFETCH(bool, condensing);
        QFETCH(bool, plate);
        QFETCH(bool, extended);
        QFETCH(bool, us);
        // Candidate sizes for each case; rated keeps the first one that fits.
        const std::vector<std::string> sizes =
            plate
                ? std::vector<std::string>{"PF20-40", "PF20-60", "PG40-40", "PG40-60", "PF20-100"}
                : (condensing ? std::vector<std::string>{"TWD 21.640", "TW 21.640", "RUV 21.640", "T 26.640"}
                              : std::vector<std::string>{"M 20.2000-4", "M 10.1000-2"});
        const auto rec = rated(condensing ? steamDuty() : liquidDuty(), sizes);
        if (!rec)
            QSKIP("no listed size fits the duty");

        MemorySettingsStore store;
        Settings settings(store, folder());
        setUp(settings, language, us);
        SheetProjectTexts texts;
        texts.calculated = "13.12.2026 12:40";
        texts.decimalSeparator = separatorOf(language);
        // A size without a standard variant passes nullptr to BuildSheetData, and no variant names
        // are excluded from the checks.
        const auto variant = standardVariant(folder(), rec->SizeName);
        CalcSheetData sheet = BuildSheetData(*rec, settings, *m_files, texts, variant ? &*variant : nullptr);
        // The customer block is filled after BuildSheetData, so it replaces what the record
        // carried.
        fillProject(sheet.info);
        const CalcSheetCaptions captions = calcSheetCaptions(settings);
        const ReportFonts fonts(settings);
        // A note of ten lines, each as wide as the box holds.
        const NoteBox box = calcSheetNoteBox(sheet, captions, extended, reportTextWidth(fonts));
        // The box must hold at least the ten note lines added next.
        QVERIFY(box.lines >= 10);
        for (int i = 0; i < 10; ++i)
            sheet.note.push_back(
                longest(QStringLiteral("Note line %1").arg(i + 1), box.columns - 1).toStdString());
        if (condensing)
            QVERIFY2(!sheet.connectionNote.empty(), "the condenser's connection note");

        const ReportPages pages = renderCalcSheet(sheet, captions, extended, fonts, RenderOptions{});
        // Spaces in the tag become underscores, for example English_liquid_plate_standard.pdf.
        const QString pdf =
            m_out +
            QStringLiteral("/%1.pdf").arg(
                QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
        QVERIFY(writePdf({&pages}, pdf));
        QStringList required;
        // Only rows of the current form are required. Rows marked onlyWithValue are required only
        // when their hot value is not empty.
        for (const SheetRowInfo& info : sheetRows())
            if (info.forms & (extended ? kExtendedOnly : kStandardOnly))
                if (!info.onlyWithValue || !sheet[info.row].hot.value.empty())
                    required << QString::fromStdString(captions.text[info.caption]);
        // An empty connection note adds no words, because checkSheet splits captions with
        // SkipEmptyParts.
        required << QString::fromStdString(sheet.connectionNote);
        QStringList names = materials(variant)
                            << QString::fromStdString(rec->SizeName).split(QLatin1Char(' '));
        if (variant)
            names << QString::fromStdString(variant->Name).split(QLatin1Char(' '));
        checkSheet(pdf, texts.decimalSeparator, required, names);
        // When VELOR_KEEP_SHEETS names a folder, a copy of each PDF is kept there.
        if (qEnvironmentVariableIsSet("VELOR_KEEP_SHEETS"))
            QFile::copy(pdf, qEnvironmentVariable("VELOR_KEEP_SHEETS") + QLatin1Char('/') +
                                 QFileInfo(pdf).fileName());
    }

    void technicalDataSheets_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("size");
        QTest::addColumn<bool>("us");
        // 3 languages × 3 sizes × 2 unit systems make 18 rows.
        for (const char* language : kLanguages)
            for (const char* size : {"PG40-40", "M 20.2000-4", "TWD 21.640"})
                for (bool us : {false, true})
                    QTest::addRow("%s %s %s", language, size, us ? "US" : "SI")
                        << QString::fromLatin1(language) << QString::fromLatin1(size) << us;
    }

    void technicalDataSheets()
    {
        QFETCH(QString, language);
        QFETCH(QString, size);
        QFETCH(bool, us);
        const auto variant = standardVariant(folder(), size.toStdString());
        if (!variant)
            QSKIP("the size has no standard variant");
        // The size's type gives the file that renderTechSheet reads.
        const ExchangerType* type = findSizeType(folder(), size.toStdString());
        QVERIFY(type);
        MemorySettingsStore store;
        Settings settings(store, folder());
        setUp(settings, language, us);
        const TechSheetStamp stamp{"PROJECT :", longest(QStringLiteral("Heating plant"), 50).toStdString(),
                                   "CALCULATED :", "13.12.2026 12:40"};
        const ReportPages pages = renderTechSheet(std::string(type->file), THERecList{*variant}, settings,
                                                  RenderOptions{}, stamp, separatorOf(language));
        const QString pdf =
            m_out +
            QStringLiteral("/%1.pdf").arg(
                QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
        QVERIFY(writePdf({&pages}, pdf));
        // The sheet is built again to learn the headings, limit captions and location lines that
        // the rendered page must show.
        const auto sheet = buildTechSheet(std::string(type->file), THERecList{*variant}, settings);
        QVERIFY(sheet);
        QStringList required;
        for (const std::string* caption :
             {&sheet->workingHeading, &sheet->designHeading, &sheet->locationHeading,
              &sheet->dimensionsHeading, &sheet->connectionsHeading, &sheet->standardsHeading,
              &sheet->mediumCaption})
            required << QString::fromStdString(*caption);
        for (const TechRow& row : sheet->limits)
            required << QString::fromStdString(row.caption);
        for (const std::string& line : sheet->locationLines)
            required << QString::fromStdString(line);
        checkSheet(pdf, separatorOf(language), required,
                   materials(variant) << QString::fromStdString(variant->Name).split(QLatin1Char(' ')));
        if (us) {
            // A rating is a gauge pressure: 10, 16 or 30 bar print as 145.0, 232.1 or 435.1 psig.
            const QString rating = QString::fromStdString(
                formatFixed(variant->MaxPressHot * 14.5038L, 1, separatorOf(language)));
            const auto text = readPdf(pdf);
            QVERIFY(std::any_of(text->words.begin(), text->words.end(),
                                [&](const Word& w) { return w.text == rating; }));
        }
        if (qEnvironmentVariableIsSet("VELOR_KEEP_SHEETS"))
            QFile::copy(pdf, qEnvironmentVariable("VELOR_KEEP_SHEETS") + QLatin1Char('/') +
                                 QFileInfo(pdf).fileName());
    }
};

QTEST_MAIN(SheetsTest)
#include "sheets_test.moc"
