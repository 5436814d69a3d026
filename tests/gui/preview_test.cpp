// The preview window in the main window: the sheet the "Printout" setting names, the hidden note
// command and the note across sheets and papers, saved pages loaded back, the text export, the
// PDF export and printing to a PDF printer.
#include "core/catalogue/catalogue.h"
#include "core/catalogue/exchangertypes.h"
#include "core/directory/directory.h"
#include "core/reports/techsheet.h"
#include "gui/app/mainwindow.h"
#include "gui/calculations/calculationspanel.h"
#include "gui/design/designpanel.h"
#include "gui/parameters/parameterspanel.h"
#include "gui/preview/custpreview.h"
#include "gui/preview/reportprinter.h"
#include "gui/units/extendededit.h"
#include "gui/widgets/modalanswers.h"
#include "guitestsupport.h"
#include "reports/techsheetreport.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

using namespace velor;
using namespace velor::testing;

namespace fs = std::filesystem;

namespace {

// Returns the size names of the first type with the code, or an empty list when no type has it.
// The lists are taken to run parallel to exchangerTypes().
std::vector<std::string> sizesOf(const ProgramFolder& folder, std::string_view code)
{
    const TypeLists names = ReadTypeNames(folder);
    const auto types = exchangerTypes();
    for (std::size_t i = 0; i < types.size(); ++i)
        if (types[i].code == code)
            return names[i];
    return {};
}

QString qpath(const fs::path& p)
{
    // Passes the native path string through fromStdString for the Qt file APIs and the modal
    // answers.
    return QString::fromStdString(p.string());
}

// Every text drawn on the pages, in drawing order.
QStringList drawnTexts(const ReportPages& pages)
{
    // Flattens every page's texts into one list, so a test can check whether a caption or value
    // appears anywhere on the sheet.
    QStringList out;
    for (const auto& page : pageTexts(pages))
        for (const PageText& t : page)
            out << QString::fromStdString(t.text);
    return out;
}

void type(QWidget* window, const QString& text)
{
    // Sends each character as its own key press to the window. Characters go through toLatin1, so
    // only Latin-1 text is typed as written.
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

} // namespace

class PreviewTest : public QObject
{
    Q_OBJECT

private:
    // Built in init in this order and reset in cleanup in reverse, so the window goes before the
    // settings and store it uses.
    std::unique_ptr<TempFolder> m_folder;
    std::unique_ptr<MemorySettingsStore> m_store;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<ModalAnswers> m_modal;
    std::unique_ptr<MainWindow> m_window;

    // A calculated duty with its first result selected, and the preview opened on it.
    TCustPreview* openPreview()
    {
        MainWindow& w = *m_window;
        // The project name and calculation number make the sheet title "Plant_7"; the customer
        // name is later recorded when the sheet is saved.
        w.findChild<QLineEdit*>(QStringLiteral("edProjectName"))->setText(QStringLiteral("Plant"));
        w.findChild<QLineEdit*>(QStringLiteral("edCalcNo"))->setText(QStringLiteral("7"));
        w.findChild<QComboBox*>(QStringLiteral("cbCustomerName"))->setEditText(QStringLiteral("Acme"));
        // The cold water 40 -> 60 deg.C: across the default 70 -> 90 deg.C one shell pass cannot
        // reach the outlets.
        for (const auto& [f, v] :
             {std::pair{DutyField::InletTempCSide, 40.0L}, std::pair{DutyField::OutletTempCSide, 60.0L}}) {
            // Each temperature is set on the shown field and in the balance, and then FieldChanged
            // reports it, the same steps a user's edit goes through.
            w.parametersPanel()->field(f)->setISOValue(v);
            w.parametersPanel()->balance().setValue(f, v);
            w.parametersPanel()->balance().FieldChanged(f);
        }
        // Only type M is selected, so the results and sheets come from a single type.
        w.parametersPanel()->selection().setSelected(sizesOf(ProgramFolder(m_folder->path()), "M"));
        w.findChild<QAction*>(QStringLiteral("Calculate1"))->trigger();
        CalculationsPanel* calc = w.calculationsPanel();
        // Without results there is nothing to preview, and the callers fail on the null.
        if (!calc->hasResults())
            return nullptr;
        calc->selectLine(0);
        calc->ListBox2Click();
        // The design check wants a variant: the standard one.
        w.designPanel()->btnDefaultClick();
        w.findChild<QAction*>(QStringLiteral("Preview1"))->trigger();
        return w.previewWindow();
    }

private slots:
    void init()
    {
        // Each test gets its own folder, store, settings, answers and main window, so nothing
        // carries over between tests.
        m_folder = std::make_unique<TempFolder>();
        if (!copyShipped(m_folder->path()))
            QSKIP("the shipped catalogue, fluids and languages are not built");
        // The tests save and export into Reports, and later compare the remembered report path
        // with it.
        fs::create_directories(m_folder->path() / "Reports");
        m_store = std::make_unique<MemorySettingsStore>();
        m_settings = std::make_unique<Settings>(*m_store, ProgramFolder(m_folder->path()));
        // Created before the main window, so the answers are in place for any dialog the window
        // opens.
        m_modal = std::make_unique<ModalAnswers>();
        StartOptions options;
        // No splash screen is shown, so the window is usable at once.
        options.showSplash = false;
        m_window = std::make_unique<MainWindow>(*m_settings, options);
        m_window->show();
    }
    void cleanup()
    {
        m_window.reset();
        m_modal.reset();
        m_settings.reset();
        m_store.reset();
        m_folder.reset();
    }

    void opensOnTheSheetThePrintoutSettingNames()
    {
        // Written before the preview opens, because the setting chooses the sheet shown first.
        m_settings->group(SettingsGroupId::Printouts).WriteString(kDefaultsSection, "Printout", "Extended");
        TCustPreview* preview = openPreview();
        QVERIFY(preview);
        QCOMPARE(preview->shown(), TCustPreview::Shown::Extended);
        QVERIFY(preview->findChild<QAction*>(QStringLiteral("sbExtended"))->isChecked());
        // "Prandtl No." appears on the extended sheet and not on the standard one, which tells the
        // two apart.
        QVERIFY(drawnTexts(preview->pages()).contains(QStringLiteral("Prandtl No.")));
        // Pressing the button that is down changes nothing; the other one switches.
        preview->findChild<QAction*>(QStringLiteral("sbExtended"))->trigger();
        QCOMPARE(preview->shown(), TCustPreview::Shown::Extended);
        preview->findChild<QAction*>(QStringLiteral("sbStandard"))->trigger();
        QCOMPARE(preview->shown(), TCustPreview::Shown::Standard);
        QVERIFY(!drawnTexts(preview->pages()).contains(QStringLiteral("Prandtl No.")));
        // The pages' title joins the project name and calculation number with an underscore.
        QCOMPARE(preview->pages().title, QStringLiteral("Plant_7"));

        // The toolbar's captions and hints follow the language.
        preview->translate(loadLanguageFile(ProgramFolder(m_folder->path()), "Polish", "CustPrev.dat"));
        QCOMPARE(preview->findChild<QAction*>(QStringLiteral("ExportPdf"))->text(),
                 QStringLiteral("Eksport PDF..."));
        QCOMPARE(preview->findChild<QAction*>(QStringLiteral("Open"))->text(), QStringLiteral("Wczytaj..."));
        QCOMPARE(preview->findChild<QAction*>(QStringLiteral("Print"))->toolTip(), QStringLiteral("Drukuj"));
    }

    void hiddenNoteCommandAndTheNoteAcrossSheetsAndPaper()
    {
        TCustPreview* preview = openPreview();
        QVERIFY(preview);
        QAction* note = preview->findChild<QAction*>(QStringLiteral("sbNote"));
        // Typing "tulm" into the preview reveals the hidden note action.
        type(preview, QStringLiteral("tulm"));
        QVERIFY(note->isVisible());

        // The note dialog's OK keeps its lines and prints them beside the exchanger type.
        QTimer::singleShot(0, [] {
            auto* memo = qobject_cast<TCMemo*>(QApplication::activeModalWidget());
            QVERIFY(memo);
            memo->memo()->setPlainText(QStringLiteral("Delivery in May"));
            // More lines than the box beside the rows and the page can take are refused, and
            // the dialog says how many fit.
            QVERIFY(memo->limitLabel()->text().contains(QRegularExpression(QStringLiteral("\\d+"))));
            // Eighty lines are more than the note may hold, so the text stays at the last accepted
            // one.
            memo->memo()->setPlainText(QStringLiteral("line\n").repeated(80));
            QCOMPARE(memo->memo()->toPlainText(), QStringLiteral("Delivery in May"));
            memo->accept();
        });
        note->trigger();
        QVERIFY(drawnTexts(preview->pages()).contains(QStringLiteral("Delivery in May")));
        // The note is kept when switching to the extended sheet.
        preview->sbExtendedClick();
        QVERIFY(drawnTexts(preview->pages()).contains(QStringLiteral("Delivery in May")));

        // Letter paper: the sheet is laid out again, scaled, with the note.
        m_window->reportPrinter().choose(QString(), ReportPaper{215.9, 279.4});
        preview->paperChosen();
        QCOMPARE(preview->pages().paper, (ReportPaper{215.9, 279.4}));
        QVERIFY(drawnTexts(preview->pages()).contains(QStringLiteral("Delivery in May")));
    }

    void anyOtherKeyFirstKeepsTheNoteHidden()
    {
        TCustPreview* preview = openPreview();
        QVERIFY(preview);
        // A key other than the sequence's first, typed before it, keeps the action hidden even
        // when "tulm" follows later.
        type(preview, QStringLiteral("xtulm"));
        QVERIFY(!preview->findChild<QAction*>(QStringLiteral("sbNote"))->isVisible());
        type(preview, QStringLiteral("tulm"));
        QVERIFY(!preview->findChild<QAction*>(QStringLiteral("sbNote"))->isVisible());
    }

    void savedPagesLoadBackAndTheTextExport()
    {
        TCustPreview* preview = openPreview();
        QVERIFY(preview);
        const fs::path reports = m_folder->path() / "Reports";
        const QStringList shown = drawnTexts(preview->pages());

        // Saved pages: a name with two dots is cut at the first one.
        m_modal->nextFile(qpath(reports / "job.rev.pdf"));
        preview->SaveClick();
        // The proposal offered in the save dialog is the title built from the project name and
        // calculation number.
        QCOMPARE(m_modal->asked().back().proposal, QStringLiteral("Plant_7")); // project and calculation
        QVERIFY(fs::exists(reports / "job.qrp"));
        m_modal->nextFile(qpath(reports / "job.qrp"));
        preview->OpenClick();
        // Loaded pages are shown as they were saved, text for text, and the standard sheet button
        // is disabled since no calculation backs them.
        QCOMPARE(preview->shown(), TCustPreview::Shown::Loaded);
        QCOMPARE(drawnTexts(preview->pages()), shown);
        QVERIFY(!preview->findChild<QAction*>(QStringLiteral("sbStandard"))->isEnabled());

        // Text export: the heat load and the size on their rows; the folder is remembered.
        m_modal->nextFile(qpath(reports / "job.rev.pdf"));
        m_modal->nextFilter(QStringLiteral("Export report (*.txt)"));
        preview->SaveClick();
        QFile text(qpath(reports / "job.txt"));
        QVERIFY(text.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(text.readAll()).split(QLatin1Char('\n'));
        const TResultTypeB* result = m_window->calculationsPanel()->listState().resultForLine(0);
        QVERIFY(result);
        // Finds the first line whose trimmed text starts with the caption. simplified() folds the
        // column padding into single spaces, so "Heat Load", value and unit compare as one spaced
        // string.
        const auto line = [&](const QString& caption) {
            for (const QString& l : lines)
                if (l.trimmed().startsWith(caption))
                    return l.simplified();
            return QString();
        };
        const CalcSheetData& sheet = preview->sheet();
        // The exported line must carry the same value and unit as the sheet's hot-side heat load
        // cell.
        QCOMPARE(line(QStringLiteral("Heat Load")),
                 QStringLiteral("Heat Load %1 %2")
                     .arg(QString::fromStdString(sheet[SheetRow::HeatLoad].hot.value),
                          QString::fromStdString(sheet[SheetRow::HeatLoad].hot.unit)));
        QVERIFY(
            line(QStringLiteral("Heat Exchanger Type")).contains(QString::fromStdString(result->SizeName)));
        // Saving remembers the Reports folder as the report path setting.
        QCOMPARE(fs::path(m_settings->group(SettingsGroupId::Report).string("Path")), reports);
        // The sheet's customer was recorded.
        QCOMPARE(ListCustomers(ProgramFolder(m_folder->path())).size(), std::size_t(1));
    }

    void printsAndExportsPdf()
    {
        TCustPreview* preview = openPreview();
        QVERIFY(preview);
        const fs::path out = m_folder->path() / "Reports" / "printed.pdf";
        // The main window's printer is pointed at a PDF file, so printing writes a file the test
        // can read.
        QPrinter& printer = m_window->reportPrinter().printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(qpath(out));
        preview->PrintClick();
        QFile printed(qpath(out));
        QVERIFY(printed.open(QIODevice::ReadOnly));
        QVERIFY(printed.read(5).startsWith("%PDF"));

        const fs::path all = m_folder->path() / "Reports" / "all.pdf";
        // exportPdfTo writes every sheet into one document and returns whether it succeeded.
        QVERIFY(preview->exportPdfTo(qpath(all)));
        QFile pdf(qpath(all));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // The standard and the extended sheet and the technical data sheet.
        QCOMPARE(bytes.count("/Type /Page\n"), 3);
    }

    void technicalDataButtonShowsTheSheetOfTheChosenVariant()
    {
        TCustPreview* preview = openPreview();
        QVERIFY(preview);
        // The variant list the design panel configured; the sheet is expected for its first entry.
        const THERecList candidates = m_window->designPanel()->ConfiguredTechData();
        QVERIFY(!candidates.empty());
        QAction* button = preview->findChild<QAction*>(QStringLiteral("sbDesignData"));
        QVERIFY(button->isEnabled());
        button->trigger();
        QCOMPARE(preview->shown(), TCustPreview::Shown::TechnicalData);
        const QStringList texts = drawnTexts(preview->pages());
        QVERIFY(texts.contains(QString::fromStdString(candidates.front().CatalogNumber)));
        QVERIFY(texts.contains(QStringLiteral("CONNECTION TYPES:")));
        QVERIFY(texts.contains(QStringLiteral("K1"))); // a letter of the drawing
        // The title joins the variant's name and catalogue number with an underscore.
        QCOMPARE(preview->pages().title,
                 QString::fromStdString(candidates.front().Name + "_" + candidates.front().CatalogNumber));
    }

    // The button shows a technical data sheet only for a type the catalogue prints one for.
    void technicalDataButtonFollowsTheTypesSheet()
    {
        // A stub sheet that is always available and counts its renders, so only the type file
        // decides whether the button uses it.
        struct Sheet final : TechnicalDataSheet
        {
            int* renders = nullptr;
            bool available() const override { return true; }
            ReportPages render(const RenderOptions&) override
            {
                ++*renders;
                return {};
            }
        };
        // Each type file is paired with whether its technical data sheet should be shown: GT and
        // GV get none, M and PF20-2 do.
        for (const auto& [file, shows] : {std::pair{"GT.dat", false}, std::pair{"GV.dat", false},
                                          std::pair{"M.dat", true}, std::pair{"PF20-2.dat", true}}) {
            // A new preview per file, so no earlier sheet or shown state carries over.
            TCustPreview preview(*m_settings, m_window->reportPrinter());
            int renders = 0;
            auto sheet = std::make_unique<Sheet>();
            sheet->renders = &renders;
            preview.setTechnicalData({}, file, std::move(sheet));
            preview.sbDesignDataClick();
            // A render count above zero shows the stub was asked to draw, which must happen only
            // for the types that show a sheet.
            QVERIFY2((renders > 0) == shows, file);
            QVERIFY2((preview.shown() == TCustPreview::Shown::TechnicalData) == shows, file);
        }
    }

    // Every family's standard sheet, in English and Polish, prints every text whole: a caption,
    // value or connection size that would not fit its column is never cut.
    void technicalDataSheetsPrintEveryTextWhole()
    {
        const ProgramFolder folder(m_folder->path());
        std::vector<std::string> firstSizes;
        // Takes the first size of each type that has any, one standard sheet per family.
        for (const ExchangerType& t : exchangerTypes())
            if (const auto sizes = sizesOf(folder, t.code); !sizes.empty())
                firstSizes.push_back(sizes.front());
        const auto jobs = standardSheetsOfSizes(folder, firstSizes);
        // The check must cover a reasonable number of families, not pass on an empty job list.
        QVERIFY(jobs.size() >= 10);
        for (const char* language : {"English", "Polish"}) {
            // The language is switched in the settings, which renderTechSheet is given for each
            // sheet.
            m_settings->group(SettingsGroupId::Language).WriteString(kDefaultsSection, "Language", language);
            for (const TechSheetJob& job : jobs) {
                const ReportPages pages = renderTechSheet(job.typeFile, THERecList{job.record}, *m_settings,
                                                          RenderOptions{ReportPaper{}, true});
                QVERIFY(!pages.pages.empty());
                for (const QString& text : drawnTexts(pages))
                    QVERIFY2(!text.contains(QChar(0x2026)),
                             qPrintable(QStringLiteral("%1 %2: %3")
                                            .arg(QLatin1String(language),
                                                 QString::fromStdString(job.typeFile), text)));
            }
        }
    }

    void printTechnicalDataOfTheSelectedSizes()
    {
        // A two-pass plate, an M and a GV size selected: the M sheet goes first, GV prints nothing,
        // so the last job on the PDF printer is the plate's.
        const std::string plate = sizesOf(ProgramFolder(m_folder->path()), "PF10-2").front();
        const std::string m = sizesOf(ProgramFolder(m_folder->path()), "M").front();
        const std::string gv = sizesOf(ProgramFolder(m_folder->path()), "GV").front();
        m_window->parametersPanel()->setSelectedSizes({plate, m, gv});
        auto* list = m_window->findChild<QListWidget*>(QStringLiteral("ListBox1"));
        QVERIFY(list);
        // The GV size is added to the list if setSelectedSizes did not put it there, so all three
        // are present.
        if (list->findItems(QString::fromStdString(gv), Qt::MatchExactly).isEmpty())
            list->addItem(QString::fromStdString(gv));
        QCOMPARE(list->count(), 3);
        const fs::path out = m_folder->path() / "Reports" / "techdata.pdf";
        QPrinter& printer = m_window->reportPrinter().printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(qpath(out));
        auto* action = m_window->findChild<QAction*>(QStringLiteral("PrintTechData1"));
        QVERIFY(action);
        // With no line selected the action prints nothing, so no file appears.
        action->trigger(); // nothing selected: nothing printed
        QVERIFY(!fs::exists(out));
        list->selectAll();
        action->trigger();
        QFile pdf(qpath(out));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // The document title (the print job) is written in UTF-16.
        const QString title = QString::fromStdString(plate);
        QByteArray utf16;
        for (const QChar c : title)
            utf16.append('\0').append(static_cast<char>(c.unicode()));
        QVERIFY2(bytes.contains(utf16), "the last sheet printed is the two-pass plate's");
    }
};

// QTEST_MAIN creates the application object that the widgets and the clipboard need, and runs
// every private slot as a test.
QTEST_MAIN(PreviewTest)
#include "preview_test.moc"
