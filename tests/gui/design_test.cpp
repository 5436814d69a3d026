// The Design page over the shipped catalogue: a plate result narrowed to one variant by its boxes
// and remembered by the project file, the type tree's size choice and pop-up menu, the family tabs
// and the connection types after a language switch. VELOR_DESIGN_SHOTS=<folder> also saves a
// picture of every family tab in English and Polish.
#include "core/catalogue/catalogue.h"
#include "core/catalogue/exchangertypes.h"
#include "core/project/projectfile.h"
#include "core/techdata/designoptions.h"
#include "gui/app/mainwindow.h"
#include "gui/app/projectcommands.h"
#include "gui/calculations/calculationspanel.h"
#include "gui/design/designpanel.h"
#include "gui/design/designsheets.h"
#include "gui/design/familypicture.h"
#include "gui/parameters/parameterspanel.h"
#include "gui/preview/custpreview.h"
#include "gui/preview/reportprinter.h"
#include "gui/widgets/guitext.h"
#include "gui/widgets/modalanswers.h"
#include "gui/widgets/pages.h"
#include "guitestsupport.h"
#include "reports/bandedreport.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

using namespace velor;
using namespace velor::testing;
namespace fs = std::filesystem;

namespace {

QString qpath(const fs::path& p)
{
    return QString::fromStdString(p.string());
}

} // namespace

class DesignTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempFolder> m_folder;
    std::unique_ptr<MemorySettingsStore> m_store;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<MainWindow> m_window;
    // The window's dialogs: messages take their first button unless a test queues another.
    std::unique_ptr<ModalAnswers> m_modal;

    MainWindow& window() { return *m_window; }
    DesignPanel& design() { return *m_window->designPanel(); }
    fs::path projects() const { return m_folder->path() / "Projects"; }

    void makeWindow(const char* language = "English")
    {
        m_window.reset();
        m_settings->group(SettingsGroupId::Language).WriteString(kDefaultsSection, "Language", language);
        StartOptions options;
        options.showSplash = false;
        m_window = std::make_unique<MainWindow>(*m_settings, options);
        m_window->resize(1100, 760);
        m_window->show();
    }

    template<typename T>
    T* child(const QString& name)
    {
        T* found = m_window->findChild<T*>(name);
        if (!found)
            qWarning("no control %s", qPrintable(name));
        return found;
    }

    // The tree item of the first size of `code`'s type node.
    QTreeWidgetItem* firstSizeItem(const char* code)
    {
        auto* tree = child<QTreeWidget>(QStringLiteral("TreeNT1"));
        const auto items = tree->findItems(QLatin1String(code), Qt::MatchExactly | Qt::MatchRecursive);
        for (QTreeWidgetItem* item : items)
            if (item->childCount() > 0)
                return item->child(0);
        return nullptr;
    }

    // Opens a box's list and chooses entry `index` as the user does.
    void choose(QComboBox* box, int index)
    {
        box->showPopup();
        box->hidePopup();
        QVERIFY(index < box->count());
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TempFolder>();
        if (!copyShipped(m_folder->path()))
            QSKIP("the shipped catalogue, fluids and languages are not built");
        m_store = std::make_unique<MemorySettingsStore>();
        m_settings = std::make_unique<Settings>(*m_store, ProgramFolder(m_folder->path()));
        m_modal = std::make_unique<ModalAnswers>();
        makeWindow();
    }
    void cleanup()
    {
        m_window.reset();
        m_settings.reset();
        m_store.reset();
        m_folder.reset();
        m_modal.reset();
    }

    // The default duty over the single-pass plates: a result with several variants is narrowed
    // box by box to one; Save As, New and Open bring the same variant back and the file's
    // designation is its catalogue number.
    void plateVariantIsSavedAndRestored()
    {
        const ProgramFolder folder(m_folder->path());
        std::vector<std::string> plates;
        for (const ExchangerType& type : exchangerTypes())
            if (designFamilyForTypeFile(type.file) == DesignFamily::P1)
                for (const std::string& size : SizeNames(folder, type.file))
                    plates.push_back(size);
        window().parametersPanel()->selection().setSelected(plates);
        child<QAction>(QStringLiteral("Calculate1"))->trigger();
        CalculationsPanel* calc = window().calculationsPanel();
        QVERIFY(calc->hasResults());
        int line = -1;
        for (int i = 0; i < static_cast<int>(calc->results().size()) && line < 0; ++i) {
            calc->selectLine(i);
            calc->ListBox2Click();
            if (design().TechDataCandidates().size() > 1)
                line = i;
        }
        QVERIFY2(line >= 0, "no plate result of the default duty has several variants");
        const std::string size = calc->listState().resultForLine(line)->SizeName;

        // The P1 tab is the only one, showing the size; its boxes start empty.
        auto* tabs = child<QTabWidget>(QStringLiteral("PageControl3"));
        QVERIFY(tabs->isVisibleTo(window().designPage()));
        QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("TabSheetP1"));
        for (int i = 0; i < tabs->count(); ++i)
            QCOMPARE(tabs->isTabVisible(i), tabs->widget(i)->objectName() == QStringLiteral("TabSheetP1"));
        auto* heType = child<QLineEdit>(QStringLiteral("edHETypeP1"));
        QCOMPARE(heType->text(), qs(size));
        QCOMPARE(child<QComboBox>(QStringLiteral("cbWorkCondHSP1"))->count(), 0);

        // Choosing box after box, in the tab's order, ends with one variant.
        for (DesignBox b : designBoxes(DesignFamily::P1)) {
            if (heType->text().contains(QLatin1Char('(')))
                break;
            auto* box = child<QComboBox>(qs(designBoxName(b, DesignFamily::P1)));
            box->showPopup();
            box->hidePopup();
            QVERIFY(box->count() > 0);
            choose(box, box->count() - 1);
        }
        QVERIFY2(heType->text().contains(QLatin1Char('(')), qPrintable(heType->text()));
        QVERIFY(design().designComplete());
        const THERecList configured = design().ConfiguredTechData();
        QCOMPARE(configured.size(), std::size_t(1));
        const THERec variant = configured.front();
        QCOMPARE(heType->text(), qs(variant.Name + " (" + variant.CatalogNumber + ")"));

        m_modal->nextFile(qpath(projects() / "Design.dca"));
        QVERIFY(window().projectCommands()->SaveAs1Click());
        const auto saved = loadProjectFile(projects() / "Design.dca");
        QVERIFY(saved);
        QCOMPARE(saved->record.TechDataName, variant.CatalogNumber);

        // New empties the page; Open shows the same variant again.
        m_modal->nextButton(1); // the save-changes prompt: "No"
        child<QAction>(QStringLiteral("New1"))->trigger();
        QVERIFY(!tabs->isVisibleTo(window().designPage()));
        QVERIFY(design().TechDataCandidates().empty());
        m_modal->nextButton(1);
        m_modal->nextFile(qpath(projects() / "Design.dca"));
        child<QAction>(QStringLiteral("Open1"))->trigger();
        for (const ModalAnswers::Question& q : m_modal->asked())
            QVERIFY(q.kind != ModalAnswers::Question::Kind::Error);
        QCOMPARE(heType->text(), qs(variant.Name + " (" + variant.CatalogNumber + ")"));
        QCOMPARE(child<QComboBox>(QStringLiteral("cbWorkCondHSP1"))->currentText(),
                 qs(workingConditionText(variant.MaxPressHot, variant.MaxTempHot,
                                         QLocale().decimalPoint().front().toLatin1())));
        QCOMPARE(design().designation(), variant.CatalogNumber);

        // The command-line tool reads the same designation.
        const QString cli = QStringLiteral(VELOR_RUNTIME_DIR "/velor-cli");
        if (QFileInfo::exists(cli)) {
            QProcess show;
            show.start(cli,
                       {QStringLiteral("project"), QStringLiteral("show"), qpath(projects() / "Design.dca")});
            QVERIFY(show.waitForFinished(60000));
            QCOMPARE(show.exitCode(), 0);
            QVERIFY(QString::fromUtf8(show.readAllStandardOutput()).contains(qs(variant.CatalogNumber)));
        }
    }

    // Choosing a size node prepares its family tab and enables Preview and Print; another node
    // empties the boxes and disables them. The pop-up menu is offered on size nodes only; "Other"
    // shows every variant and brings the Design page to the front.
    void treeSizeAndPopupMenu()
    {
        auto* tree = child<QTreeWidget>(QStringLiteral("TreeNT1"));
        QTreeWidgetItem* ruv = firstSizeItem("RUV W");
        QVERIFY(ruv);
        tree->setCurrentItem(ruv);
        QCOMPARE(design().techDataSize(), us(ruv->text(0)));
        QCOMPARE(design().techDataTypeFile(), std::string("RUVW.dat"));
        QCOMPARE(window().calculationsPanel()->selectionContext(), std::string("Parameters"));
        QCOMPARE(child<QTabWidget>(QStringLiteral("PageControl3"))->currentWidget()->objectName(),
                 QStringLiteral("TabSheetRUVW"));
        QVERIFY(child<QAction>(QStringLiteral("tbPreview"))->isEnabled());
        QCOMPARE(child<QLineEdit>(QStringLiteral("edHETypeRUVW"))->text(), QString());

        QTreeWidgetItem* typeNode = ruv->parent();
        tree->setCurrentItem(typeNode);
        QVERIFY(!child<QAction>(QStringLiteral("tbPrint"))->isEnabled());
        QVERIFY(design().techDataSize().empty());
        QVERIFY(!window().parametersPanel()->TreeNT1GetPopupMenu(typeNode));
        QVERIFY(design().techDataTypeFile().empty());

        QTreeWidgetItem* m = firstSizeItem("M");
        QMenu* menu = window().parametersPanel()->TreeNT1GetPopupMenu(m);
        QVERIFY(menu);
        QCOMPARE(design().techDataTypeFile(), std::string("M.dat"));
        window().pageControl()->setCurrentIndex(1);
        child<QAction>(QStringLiteral("Other1"))->trigger();
        // Every page sits in a scroll area of the page control.
        QVERIFY(window().pageControl()->currentWidget()->isAncestorOf(window().designPage()));
        const THERecList all = TechDataVariants(ProgramFolder(m_folder->path()), us(m->text(0)));
        QVERIFY(!all.empty());
        QCOMPARE(design().TechDataCandidates().size(), all.size());
        QCOMPARE(child<QLineEdit>(QStringLiteral("edHETypeM"))->text(), m->text(0));

        // "Standard performance" fills the tab from the size's standard variant.
        window().parametersPanel()->TreeNT1GetPopupMenu(m);
        child<QAction>(QStringLiteral("StandardPerform1"))->trigger();
        const THERecList standard = StandardTechData(ProgramFolder(m_folder->path()), us(m->text(0)));
        QVERIFY(!standard.empty());
        QCOMPARE(child<QLineEdit>(QStringLiteral("edHETypeM"))->text(),
                 qs(standard.front().Name + " (" + standard.front().CatalogNumber + ")"));
        QCOMPARE(child<QComboBox>(QStringLiteral("cbHEMaterialM"))->currentText(),
                 qs(standard.front().Material));
    }

    // A tree size's sheet from the Design page: refused until every box has an entry (the user is
    // told, the empty boxes' captions turn red and the page comes forward), then previewed alone
    // and printed; "Standard performance" previews the size's standard variant.
    void designPageSheetsFollowTheDesignCheck()
    {
        QTreeWidgetItem* plate = firstSizeItem("PF20");
        QVERIFY(plate);
        child<QTreeWidget>(QStringLiteral("TreeNT1"))->setCurrentItem(plate);
        DesignSheets* sheets = window().designSheets();
        QVERIFY(sheets->treeSizeSelected());
        window().pageControl()->setCurrentIndex(1);
        m_modal->clearAsked();
        m_modal->nextButton(0);
        child<QAction>(QStringLiteral("tbPreview"))->trigger();
        QVERIFY(!sheets->previewWindow());
        QCOMPARE(m_modal->messages().size(), std::size_t(1));
        QCOMPARE(m_modal->messages().front().kind, MessageKind::Warning);
        QVERIFY(design().options().captionRed(DesignBox::WorkCondHS));
        QVERIFY(window().pageControl()->currentWidget()->isAncestorOf(window().designPage()));

        child<QPushButton>(QStringLiteral("btnDefaultP1"))->click();
        QVERIFY(design().designComplete());
        QVERIFY(!design().options().captionRed(DesignBox::WorkCondHS));
        child<QToolButton>(QStringLiteral("sbPreviewP1"))->click();
        QPointer<TCustPreview> preview = sheets->previewWindow();
        QVERIFY(preview);
        const THERecList configured = design().ConfiguredTechData();
        QVERIFY(!configured.empty());
        bool numberShown = false;
        for (const auto& page : pageTexts(preview->pages()))
            for (const PageText& t : page)
                numberShown =
                    numberShown || t.text.find(configured.front().CatalogNumber) != std::string::npos;
        QVERIFY2(numberShown, "the sheet of the configured variant is shown");
        preview->close();
        QTRY_VERIFY(!preview);

        const fs::path out = m_folder->path() / "design-sheet.pdf";
        QPrinter& printer = window().reportPrinter().printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(qpath(out));
        child<QAction>(QStringLiteral("tbPrint"))->trigger();
        QVERIFY(fs::exists(out) && fs::file_size(out) > 1000);

        // The tree's "Standard performance" previews the standard variant of the size.
        QTreeWidgetItem* m = firstSizeItem("M");
        window().parametersPanel()->TreeNT1GetPopupMenu(m);
        child<QAction>(QStringLiteral("StandardPerform1"))->trigger();
        QVERIFY(sheets->previewWindow());
        QVERIFY(sheets->previewWindow() != preview);
        // GV has no family tab: nothing is shown.
        sheets->previewWindow()->close();
        QTRY_VERIFY(!sheets->previewWindow());
        window().parametersPanel()->TreeNT1GetPopupMenu(firstSizeItem("GV"));
        child<QAction>(QStringLiteral("StandardPerform1"))->trigger();
        QVERIFY(!sheets->previewWindow());
    }

    // After a language switch the chosen connection types read in the new language.
    void languageSwitchCarriesConnectionTypes()
    {
        window().parametersPanel()->TreeNT1GetPopupMenu(firstSizeItem("PF20"));
        child<QAction>(QStringLiteral("StandardPerform1"))->trigger();
        auto* type = child<QComboBox>(QStringLiteral("cbTypeK1_D4P1"));
        const QString english = type->currentText();
        QVERIFY(!english.isEmpty());
        QAction* polish = child<QAction>(QStringLiteral("Language_Polish"));
        if (!polish) {
            child<QMenu>(QStringLiteral("Language1"))->aboutToShow();
            polish = child<QAction>(QStringLiteral("Language_Polish"));
        }
        QVERIFY(polish);
        polish->trigger();
        // The catalogue stores the English words: the Polish box shows their Polish entries.
        const ConnectionTypeNames names = loadConnectionTypeNames(ProgramFolder(m_folder->path()), "Polish");
        QCOMPARE(type->currentText(), qs(names.shown(us(english))));
        QVERIFY(type->currentText() != english);
        QVERIFY(design().designComplete());
    }

    // The connection picture of every family is the type's drawing, the one its technical data
    // sheet prints, so that both put every connection in the same place.
    void connectionPictureIsTheSheetsDrawing()
    {
        makeWindow("English");
        for (const char* code : {"PF20", "PF20-2", "M", "RUV", "RUV W"}) {
            QTreeWidgetItem* size = firstSizeItem(code);
            QVERIFY2(size, code);
            window().parametersPanel()->TreeNT1GetPopupMenu(size);
            child<QAction>(QStringLiteral("StandardPerform1"))->trigger();
            window().pageControl()->setCurrentWidget(window().designPage());
            QApplication::processEvents();
            int shown = 0;
            for (FamilyPicture* picture : window().designPage()->findChildren<FamilyPicture*>())
                if (picture->isVisibleTo(window().designPage())) {
                    ++shown;
                    QVERIFY2(picture->showsDrawing(), code);
                }
            QCOMPARE(shown, 1);
        }
    }

    // Every family tab in English and Polish, for looking at.
    void familyTabPictures()
    {
        const QByteArray shots = qgetenv("VELOR_DESIGN_SHOTS");
        if (shots.isEmpty())
            QSKIP("VELOR_DESIGN_SHOTS not set");
        const struct
        {
            const char* code;
            const char* name;
        } families[] = {
            {"PF20", "plate"}, {"PF20-2", "twopass"}, {"M", "m"}, {"RUV", "ruv"}, {"RUV W", "ruvw"}};
        for (const char* language : {"English", "Polish"}) {
            makeWindow(language);
            for (const auto& f : families) {
                QTreeWidgetItem* size = firstSizeItem(f.code);
                QVERIFY2(size, f.code);
                window().parametersPanel()->TreeNT1GetPopupMenu(size);
                child<QAction>(QStringLiteral("StandardPerform1"))->trigger();
                window().pageControl()->setCurrentWidget(window().designPage());
                QApplication::processEvents();
                const QString file =
                    QStringLiteral("%1/design-%2-%3.png")
                        .arg(QString::fromLocal8Bit(shots), QLatin1String(f.name), QLatin1String(language));
                QVERIFY(window().grab().save(file));
            }
        }
    }
};

QTEST_MAIN(DesignTest)
#include "design_test.moc"
