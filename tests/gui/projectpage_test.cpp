// The Project page over a temporary program folder: customers offered and filled from the
// customers file and recorded with a saved project, the Person dialog and the Prepared-by list,
// the link fields; and the main-window faults seen in use (red marks after opening a project,
// type ticks over unticked sizes, the window on a 1366x768 screen, translated captions, an
// empty duty).
#include "core/catalogue/catalogue.h"
#include "core/catalogue/exchangertypes.h"
#include "core/directory/directory.h"
#include "core/fluids/fluidfiles.h"
#include "gui/app/aboutdialog.h"
#include "gui/app/mainwindow.h"
#include "gui/app/projectcommands.h"
#include "gui/calculations/calculationspanel.h"
#include "gui/calculations/fluidreference.h"
#include "gui/parameters/parameterspanel.h"
#include "gui/units/beep.h"
#include "gui/units/extendededit.h"
#include "gui/widgets/guitext.h"
#include "gui/widgets/linkedit.h"
#include "gui/widgets/modalanswers.h"
#include "gui/widgets/pages.h"
#include "gui/widgets/urlopener.h"
#include "guitestsupport.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>
#include <fstream>
#include <memory>
#include <tuple>

using namespace velor;
using namespace velor::testing;
namespace fs = std::filesystem;

/// Receives the addresses the link fields hand to the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Every address handed over, in the order it arrived.
    QList<QUrl> urls;
public slots:
    // The slot is named "open" because the URL handlers are registered by this slot's name, given
    // as a string.
    void open(const QUrl& url) { urls << url; }
};

namespace {

// The customer and contact fields of the page with the texts a user types into them.
const std::pair<const char*, const char*> kCustomerTexts[] = {
    {"edStreet", "Ul. Fabryczna 7"},
    {"edCity", "Gdansk"},
    {"edZip", "80-001"},
    {"edState", "pomorskie"},
    {"edCountry", "Polska"},
    {"edPhone", "+48 58 000 11 22"},
    {"edFax", "+48 58 000 11 23"},
    {"edEmail", "biuro@ciepl.pl"},
    {"edHomePage", "www.ciepl.pl"},
    {"edFirstName", "Jan"},
    {"edLastName", "Kowalski"},
    {"edContactPhone", "58 111"},
    {"edMobile", "600 100 200"},
    {"edContactEmail", "jk@ciepl.pl"},
};

// Collects the sizes of each code in turn, in the order the codes are given. An unknown code adds
// nothing, and a code given twice adds its sizes twice.
std::vector<std::string> sizesOf(const ProgramFolder& folder, std::initializer_list<std::string_view> codes)
{
    const TypeLists names = ReadTypeNames(folder);
    const auto types = exchangerTypes();
    std::vector<std::string> out;
    for (std::string_view code : codes)
        for (std::size_t i = 0; i < types.size(); ++i)
            if (types[i].code == code)
                out.insert(out.end(), names[i].begin(), names[i].end());
    return out;
}

// The texts of all the box's items in list order, not only the current one.
QStringList items(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Fills the next Person dialog, saves and closes it (polled until it appears).
void fillNextPersonDialog(const QStringList& texts)
{
    // The Person dialog is modal, so the click that opens it does not return until the dialog
    // closes. This timer is started before that click, runs inside the dialog's event loop, and
    // polls every 20 ms.
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, texts] {
        QWidget* modal = QApplication::activeModalWidget();
        // Other modal widgets are passed over until the one named "OfferPerson" is active.
        if (!modal || modal->objectName() != QStringLiteral("OfferPerson"))
            return;
        // The timer stops and deletes itself from its own timeout, so it fills exactly one dialog.
        timer->stop();
        timer->deleteLater();
        const char* names[] = {"edFirstName", "edLastName", "edInitial", "edPhone", "edMobile", "edEmail"};
        // At most six texts are used, in the order first name, last name, initial, phone, mobile,
        // email. Fields without a text are left as they are.
        for (int i = 0; i < texts.size() && i < 6; ++i)
            modal->findChild<QLineEdit*>(QLatin1String(names[i]))->setText(texts[i]);
        // Save records the person before OK closes the dialog.
        modal->findChild<QPushButton*>(QStringLiteral("btnSave"))->click();
        modal->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
    timer->start();
}

} // namespace

// No window lives in this fixture: each test makes its own and owns it. One test makes two windows
// in turn over the same settings.
class ProjectPageTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempFolder> m_folder;
    std::unique_ptr<MemorySettingsStore> m_store;
    std::unique_ptr<Settings> m_settings;
    // The window's messages take their first button unless a test queues another.
    std::unique_ptr<ModalAnswers> m_modal;

    // Each call returns a new ProgramFolder over the temporary folder.
    ProgramFolder folder() const { return ProgramFolder(m_folder->path()); }

    std::unique_ptr<MainWindow> makeWindow()
    {
        StartOptions options;
        options.showSplash = false;
        auto window = std::make_unique<MainWindow>(*m_settings, options);
        window->show();
        return window;
    }

    // A missing child ends the whole run with qFatal, naming the child, instead of failing a
    // single check.
    template<typename T>
    static T* child(QObject* parent, const char* name)
    {
        T* found = parent->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no child %s", name);
        return found;
    }

    // Through the Language menu, as the user does.
    static void switchLanguage(MainWindow& window, const char* language)
    {
        // Emitting aboutToShow lets the menu build its items, as when it is opened. Each item's
        // data holds the language name compared here.
        auto* menu = child<QMenu>(&window, "Language1");
        emit menu->aboutToShow();
        for (QAction* item : menu->actions())
            if (item->data().toString() == QLatin1String(language)) {
                item->trigger();
                return;
            }
        // A language the menu does not offer ends the run.
        qFatal("language %s not offered", language);
    }

private slots:
    // The C locale is the default for the whole run, so typed and shown numbers use its decimal
    // point on any machine.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void init()
    {
        m_folder = std::make_unique<TempFolder>();
        // The test is skipped, not failed, when the shipped files were not built.
        if (!copyShipped(m_folder->path()))
            QSKIP("the shipped catalogue, fluids and languages are not built");
        m_store = std::make_unique<MemorySettingsStore>();
        m_settings = std::make_unique<Settings>(*m_store, folder());
        m_modal = std::make_unique<ModalAnswers>();
    }
    void cleanup()
    {
        // The answers go before the settings and the folder. Each test's window is already gone,
        // because the test owns it.
        m_modal.reset();
        m_settings.reset();
        m_store.reset();
        m_folder.reset();
    }

    void customerAndPersonTravelWithTheProject()
    {
        // The project file goes into the Projects folder of the temporary folder.
        const fs::path file = m_folder->path() / "Projects" / "Offer.dca";
        {
            // This inner block destroys the window before the fresh one below is made.
            auto window = makeWindow();
            ProjectPage* page = window->projectPage();
            auto* customer = child<QComboBox>(page, "cbCustomerName");
            // The name is typed key by key, so the box reacts to each edit as it would to a user.
            QTest::keyClicks(customer->lineEdit(), QStringLiteral("Cieplownia Polnoc"));
            child<QPlainTextEdit>(page, "edDescription")
                ->setPlainText(QStringLiteral("Heat plant\nline two"));
            for (const auto& [name, text] : kCustomerTexts)
                child<QLineEdit>(page, name)->setText(QString::fromUtf8(text));
            child<QLineEdit>(page, "edCalcNo")->setText(QStringLiteral("17"));

            // The dialog filler is queued before the click, because the click blocks while the
            // dialog is open.
            fillNextPersonDialog({QStringLiteral("Anna"), QStringLiteral("Nowak"), QStringLiteral("AN"),
                                  QStringLiteral("58 1"), QStringLiteral("600 1"),
                                  QStringLiteral("an@x.pl")});
            child<QPushButton>(page, "btnPreparedBy")->click();
            auto* preparedBy = child<QComboBox>(page, "cbPreparedBy");
            // The new person is added at the end of the list and chosen. That person's initial
            // becomes the project name.
            QCOMPARE(preparedBy->currentText(), QStringLiteral("Anna Nowak"));
            QCOMPARE(preparedBy->currentIndex(), preparedBy->count() - 1);
            QCOMPARE(page->projectName(), QStringLiteral("AN"));
            // Saving in the dialog recorded the person with the initial typed.
            QCOMPARE(ReadPerson(folder(), "Anna", "Nowak").Initial, std::string("AN"));

            // The project is written directly, without a save dialog.
            QVERIFY(window->projectCommands()->WriteProjectFile(file));
            for (const ModalAnswers::Question& q : m_modal->asked())
                QVERIFY(q.kind != ModalAnswers::Question::Kind::Error);
            // Saving the project recorded the typed customer, the only one in the customers file.
            QCOMPARE(ListCustomers(folder()), TTableC{"Cieplownia Polnoc"});

            // New empties the page; reopening brings every field back.
            m_modal->nextButton(1); // "No" to saving the changes
            window->findChild<QAction*>(QStringLiteral("New1"))->trigger();
            QVERIFY(customer->currentText().isEmpty());
            QVERIFY(child<QPlainTextEdit>(page, "edDescription")->toPlainText().isEmpty());
            for (const auto& [name, text] : kCustomerTexts)
                QVERIFY2(child<QLineEdit>(page, name)->text().isEmpty(), name);

            QVERIFY(window->projectCommands()->ReadProjectFile(file));
            QCOMPARE(customer->currentText(), QStringLiteral("Cieplownia Polnoc"));
            QCOMPARE(child<QPlainTextEdit>(page, "edDescription")->toPlainText(),
                     QStringLiteral("Heat plant\nline two"));
            for (const auto& [name, text] : kCustomerTexts)
                QCOMPARE(child<QLineEdit>(page, name)->text(), QString::fromUtf8(text));
            QCOMPARE(page->calcNumber(), QStringLiteral("17"));
            QCOMPARE(page->projectName(), QStringLiteral("AN"));
            QCOMPARE(preparedBy->currentText(), QStringLiteral("Anna Nowak"));
        }
        // A fresh window offers the customer and the person.
        auto window = makeWindow();
        ProjectPage* page = window->projectPage();
        auto* customer = child<DropDownBox>(page, "cbCustomerName");
        // Emitting dropDown makes each box fill its list, as when the user opens it.
        emit customer->dropDown();
        QCOMPARE(items(customer), QStringList{QStringLiteral("Cieplownia Polnoc")});
        auto* preparedBy = child<DropDownBox>(page, "cbPreparedBy");
        emit preparedBy->dropDown();
        QCOMPARE(items(preparedBy), QStringList{QStringLiteral("Anna Nowak")});
        // The fresh window starts with the person chosen before, and with that person's initial as
        // the project name.
        QCOMPARE(preparedBy->currentText(), QStringLiteral("Anna Nowak"));
        QCOMPARE(page->projectName(), QStringLiteral("AN"));
    }

    void customerNameFillsOrClearsTheFields()
    {
        TCustomerRec stored;
        stored.CustomerName = "Alfa";
        stored.City = "Kraków";
        stored.Email = "a@alfa.pl";
        stored.Description = "two\nlines";
        QVERIFY(RecordCustomer(folder(), stored).ok());
        auto window = makeWindow();
        ProjectPage* page = window->projectPage();
        auto* customer = child<DropDownBox>(page, "cbCustomerName");
        emit customer->dropDown();
        // Changing the index alone is not a choice, so textActivated is emitted as for a pick from
        // the list.
        customer->setCurrentIndex(0);
        emit customer->textActivated(customer->itemText(0)); // chosen from the list
        QCOMPARE(child<QLineEdit>(page, "edCity")->text(), QStringLiteral("Kraków"));
        QCOMPARE(child<QPlainTextEdit>(page, "edDescription")->toPlainText(), QStringLiteral("two\nlines"));
        // Typing on to a name not stored clears the ten fields and keeps the name.
        QTest::keyClicks(customer->lineEdit(), QStringLiteral("x"));
        QCOMPARE(customer->currentText(), QStringLiteral("Alfax"));
        QVERIFY(child<QLineEdit>(page, "edCity")->text().isEmpty());
        QVERIFY(child<QLineEdit>(page, "edEmail")->text().isEmpty());
        QVERIFY(child<QPlainTextEdit>(page, "edDescription")->toPlainText().isEmpty());
        // Back to the stored name: filled again.
        QTest::keyClick(customer->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(child<QLineEdit>(page, "edEmail")->text(), QStringLiteral("a@alfa.pl"));
    }

    // A look-up clears only what it filled in, a typed project name survives a person's choice,
    // and a family with only some sizes ticked shows a partial tick.
    void typedWorkIsKept()
    {
        TCustomerRec stored;
        stored.CustomerName = "Alfa";
        stored.City = "Kraków";
        stored.Street = "Polna 1";
        QVERIFY(RecordCustomer(folder(), stored).ok());
        // Two people with their initials are recorded, for the project-name checks further down.
        for (const auto& [first, last, initial] :
             {std::tuple{"Anna", "Nowak", "AN"}, std::tuple{"Piotr", "Lis", "PL"}}) {
            TPersonRec person;
            person.FirstName = first;
            person.LastName = last;
            person.Initial = initial;
            QVERIFY(WritePerson(folder(), person, false).ok());
        }
        auto window = makeWindow();
        ProjectPage* page = window->projectPage();
        auto* description = child<QPlainTextEdit>(page, "edDescription");
        auto text = [page](const char* name) { return child<QLineEdit>(page, name)->text(); };
        description->setPlainText(QStringLiteral("Boiler house"));
        for (const auto& [name, typed] : kCustomerTexts)
            child<QLineEdit>(page, name)->setText(QString::fromUtf8(typed));
        auto* customer = child<DropDownBox>(page, "cbCustomerName");
        // A name that is not stored changes nothing the user typed.
        QTest::keyClicks(customer->lineEdit(), QStringLiteral("Beta"));
        QCOMPARE(description->toPlainText(), QStringLiteral("Boiler house"));
        for (const auto& [name, typed] : kCustomerTexts)
            QCOMPARE(text(name), QString::fromUtf8(typed));
        // A stored customer fills its fields; typing on clears those the user has not changed since.
        customer->lineEdit()->clear();
        QTest::keyClicks(customer->lineEdit(), QStringLiteral("Alfa"));
        QCOMPARE(text("edCity"), QStringLiteral("Kraków"));
        // The user edits the phone after the look-up has filled the fields.
        child<QLineEdit>(page, "edPhone")->setText(QStringLiteral("58 222"));
        // Typing on past the stored name clears the looked-up fields the user left alone. The
        // phone just edited and the contact's first name stay.
        QTest::keyClicks(customer->lineEdit(), QStringLiteral(" Sp."));
        QCOMPARE(text("edCity"), QString());
        QCOMPARE(text("edStreet"), QString());
        QCOMPARE(text("edPhone"), QStringLiteral("58 222"));
        QCOMPARE(text("edFirstName"),
                 QStringLiteral("Jan")); // the contact person is not the customer's record

        auto* preparedBy = child<DropDownBox>(page, "cbPreparedBy");
        emit preparedBy->dropDown();
        // Choosing a person sets the project name to that person's initial, but only while the
        // name holds an earlier person's initial. A typed name is kept. The last person chosen has
        // their initial stored in the settings' contact group.
        const int anna = preparedBy->findText(QStringLiteral("Anna Nowak"));
        const int piotr = preparedBy->findText(QStringLiteral("Piotr Lis"));
        preparedBy->setCurrentIndex(anna);
        QCOMPARE(page->projectName(), QStringLiteral("AN"));
        preparedBy->setCurrentIndex(piotr);
        QCOMPARE(page->projectName(), QStringLiteral("PL"));
        child<QLineEdit>(page, "edProjectName")->setText(QStringLiteral("Heat plant North"));
        preparedBy->setCurrentIndex(anna);
        QCOMPARE(page->projectName(), QStringLiteral("Heat plant North"));
        QCOMPARE(
            m_settings->group(SettingsGroupId::ProjectContact).ReadString(kDefaultsSection, "Initial", ""),
            std::string("AN"));
        child<QLineEdit>(page, "edProjectName")->clear();
        preparedBy->setCurrentIndex(piotr);
        QCOMPARE(page->projectName(), QStringLiteral("PL"));

        // One size of a type ticked: the type and its family show a partial tick.
        auto* tree = child<QTreeWidget>(window->parametersPanel(), "TreeNT1");
        // The first item named "M" anywhere in the tree. It needs several sizes and a family above
        // it for a partial tick to show.
        QTreeWidgetItem* type =
            tree->findItems(QStringLiteral("M"), Qt::MatchExactly | Qt::MatchRecursive).value(0);
        QVERIFY(type && type->childCount() > 1 && type->parent());
        // One of several sizes is ticked, so both its type and the type's family turn partly
        // ticked.
        type->child(0)->setCheckState(0, Qt::Checked);
        QCOMPARE(type->checkState(0), Qt::PartiallyChecked);
        QCOMPARE(type->parent()->checkState(0), Qt::PartiallyChecked);
        // A click on the partly ticked type ticks all of it.
        type->setCheckState(0, Qt::Checked);
        QCOMPARE(type->child(type->childCount() - 1)->checkState(0), Qt::Checked);
        QCOMPARE(type->checkState(0), Qt::Checked);
    }

    void thePersonDialogOpensOverTheWindow()
    {
        auto window = makeWindow();
        // The window is kept small and near the top left, so the dialog centred on it lands away
        // from the screen's middle.
        window->setGeometry(QRect(40, 30, 640, 480));
        // Pending events run, so the new geometry takes effect before the dialog opens.
        QApplication::processEvents();
        QRect shown;
        auto* timer = new QTimer;
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, [timer, &shown] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != QStringLiteral("OfferPerson"))
                return;
            timer->stop();
            timer->deleteLater();
            // The frame is measured while the dialog is shown, then OK closes it.
            shown = modal->frameGeometry();
            modal->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        });
        timer->start();
        child<QPushButton>(window->projectPage(), "btnPreparedBy")->click();
        // An invalid rectangle would mean the dialog never appeared.
        QVERIFY(shown.isValid());
        // The two centres may differ by at most 8 pixels, counting x and y together. For example,
        // 5 across plus 3 down still passes.
        const QPoint off = shown.center() - window->frameGeometry().center();
        QVERIFY2(off.manhattanLength() <= 8, qPrintable(QStringLiteral("%1,%2").arg(off.x()).arg(off.y())));
    }

    void linkFieldsOpenTheirAddress()
    {
        UrlCatcher catcher;
        // For these two schemes, openUrl goes to the catcher's "open" slot instead of the desktop.
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
        auto window = makeWindow();
        ProjectPage* page = window->projectPage();
        auto* email = child<LinkEdit>(page, "edEmail");
        auto* home = child<LinkEdit>(page, "edHomePage");
        // Clicking the empty field opens nothing, which is why the final list holds only the two
        // addresses below.
        QTest::mouseClick(email, Qt::LeftButton); // empty: nothing opens
        QVERIFY(!email->font().underline());
        email->setText(QStringLiteral("biuro@ciepl.pl"));
        // Once the field holds text, it is underlined and shows a pointing hand.
        QVERIFY(email->font().underline());
        QCOMPARE(email->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(email, Qt::LeftButton);
        home->setText(QStringLiteral("www.ciepl.pl"));
        home->setFocus();
        QTest::keyClick(home, Qt::Key_Return);
        QCOMPARE(catcher.urls, (QList<QUrl>{QUrl(QStringLiteral("mailto:biuro@ciepl.pl")),
                                            QUrl(QStringLiteral("http://www.ciepl.pl"))}));
        // The handlers are unset before the local catcher goes out of scope.
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }

    void openingAProjectClearsTheRedMarks()
    {
        auto window = makeWindow();
        ParametersPanel* params = window->parametersPanel();
        // The "M" sizes are selected before saving, so the file holds a duty and sizes.
        params->setSelectedSizes(sizesOf(folder(), {"M"}));
        // The good state is saved before the duty is broken.
        QVERIFY(window->projectCommands()->WriteProjectFile(m_folder->path() / "Projects" / "Good.dca"));
        // The value is set straight in the balance, not through the edit.
        params->balance().setValue(DutyField::OutletTempCSide, 130); // above the hot inlet
        window->findChild<QAction*>(QStringLiteral("Calculate1"))->trigger();
        const QColor red(255, 0, 0);
        auto* outlet = params->field(DutyField::OutletTempCSide);
        // The calculation marks the cold outlet's text red.
        QCOMPARE(outlet->palette().color(QPalette::Text), red);
        // Opening the saved project removes the mark.
        QVERIFY(window->projectCommands()->ReadProjectFile(m_folder->path() / "Projects" / "Good.dca"));
        QVERIFY(outlet->palette().color(QPalette::Text) != red);
    }

    void typeTicksFollowTheirSizes()
    {
        auto window = makeWindow();
        ParametersPanel* params = window->parametersPanel();
        auto* tree = child<QTreeWidget>(params, "TreeNT1");
        QTreeWidgetItem* m =
            tree->findItems(QStringLiteral("M"), Qt::MatchExactly | Qt::MatchRecursive).value(0);
        QVERIFY(m);
        // Ticking the type ticks its sizes.
        m->setCheckState(0, Qt::Checked); // the user ticks the shell-and-tube type
        QVERIFY(!params->selection().selected().empty());
        // The condenser refuses every M size: the type is unticked with them.
        child<QTabWidget>(params, "pcHotSide")->setCurrentIndex(1);
        QVERIFY(params->selection().selected().empty());
        QCOMPARE(m->checkState(0), Qt::Unchecked);
        // Back to a liquid: one click on the type ticks its sizes again.
        child<QTabWidget>(params, "pcHotSide")->setCurrentIndex(0);
        // Back on the liquid side, one tick of the type ticks its sizes again, the first one
        // included.
        m->setCheckState(0, Qt::Checked);
        QVERIFY(!params->selection().selected().empty());
        QCOMPARE(m->child(0)->checkState(0), Qt::Checked);
        // A project with one size of another type: M is unticked.
        params->setSelectedSizes(sizesOf(folder(), {"PG40"}));
        QCOMPARE(m->checkState(0), Qt::Unchecked);
    }

    void windowFitsASmallScreenInEveryLanguage()
    {
        // 1366x768 less a title bar and a panel of 40 pixels each.
        const QSize screen(1366, 768 - 80);
        auto window = makeWindow();
        for (const char* language : {"Polish", "Russian", "English"}) {
            switchLanguage(*window, language);
            for (int page = 0; page < 4; ++page) {
                // Each of the four pages is made visible and current in turn.
                window->pageControl()->setTabVisible(page, true);
                window->pageControl()->setCurrentIndex(page);
                // The least size the window can take is the larger of its size hint and its set
                // minimum, in each direction. It must fit within 1366 by 688.
                const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
                QVERIFY2(least.width() <= screen.width() && least.height() <= screen.height(),
                         qPrintable(QStringLiteral("%1 page %2: %3x%4")
                                        .arg(QLatin1String(language))
                                        .arg(page)
                                        .arg(least.width())
                                        .arg(least.height())));
            }
            // After the resize, the window must not stay larger than the screen in this language.
            window->resize(screen);
            QApplication::processEvents();
            QVERIFY2(window->width() <= screen.width() && window->height() <= screen.height(), language);
        }
    }

    void namesAreShownWholeAndButtonsKeepTheirSize()
    {
        auto window = makeWindow();
        // 1366 by 688: the screen less a title bar and a panel.
        window->resize(1366, 688);
        auto* tree = child<QTreeWidget>(window->parametersPanel(), "TreeNT1");
        QCOMPARE(tree->textElideMode(), Qt::ElideNone);
        int widest = 0;
        // "*" with wildcard and recursive matching returns every item of the tree.
        for (QTreeWidgetItem* item :
             tree->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive))
            widest = std::max(widest, tree->fontMetrics().horizontalAdvance(item->text(0)));
        // The first column is at least as wide as the widest name, so no name is cut off.
        QVERIFY(tree->columnWidth(0) >= widest);

        CalculationsPanel* calc = window->calculationsPanel();
        auto* fluids = child<QPushButton>(calc, "btnFluids");
        auto* more = child<QPushButton>(calc, "btnMoreResults");
        // The Calculations page is shown, so its buttons get laid out.
        window->pageControl()->setTabVisible(2, true);
        window->pageControl()->setCurrentIndex(2);
        QApplication::processEvents();
        const int before = fluids->width() + more->width();
        // 200 'n' with each run of five replaced by "note " gives "note " forty times: a long note
        // with spaces to wrap at.
        calc->showVaporNote(
            QString(200, QLatin1Char('n')).replace(QStringLiteral("nnnnn"), QStringLiteral("note ")));
        QApplication::processEvents();
        // With the long note shown, the two buttons keep their combined width, and the fluids
        // button is not narrower than its size hint.
        QCOMPARE(fluids->width() + more->width(), before);
        QVERIFY(fluids->width() >= fluids->sizeHint().width());
    }

    void polishCaptionsBeforeTheFirstCalculation()
    {
        auto window = makeWindow();
        switchLanguage(*window, "Polish");
        // The label must already read entry 19 of the current language's "Data.dat", even though
        // nothing has been calculated.
        const TListNames data = LoadLanguageFile(*m_settings, "Data.dat");
        auto* outlet = child<QLabel>(window->calculationsPanel(), "lblOutletTempHSideCalc");
        QVERIFY(data.text(19).has_value());
        QCOMPARE(outlet->text(), qs(*data.text(19)));
        // A fluid reference made directly over the settings and the program folder's fluid files.
        TInfoFluidsCalc reference(*m_settings, FluidFiles(folder().fluids()), window.get());
        reference.translate(LoadLanguageFile(*m_settings, "CalcFluids.dat")); // as the page opens it
        const TListNames menu = LoadLanguageFile(*m_settings, "Menu.dat");
        // Its units label must equal entry 24 of "Menu.dat", with surrounding spaces trimmed.
        QCOMPARE(child<QLabel>(&reference, "lblUnitsStandard")->text(), qs(*menu.text(24)).trimmed());
    }

    // Bad input is told: a letter beeps, a negative flow is refused with a message and comes
    // back, and a failed temperature condition marks all of its fields, the one changed first.
    void badInputIsTold()
    {
        auto window = makeWindow();
        window->pageControl()->setCurrentIndex(1);
        ParametersPanel* params = window->parametersPanel();
        params->setSelectedSizes(sizesOf(folder(), {"M"}));
        // Gives the field focus, selects all, types, then presses Tab to leave the field and
        // commit the entry.
        auto typeInto = [](TExtendedEdit* edit, const QString& text) {
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, text);
            QTest::keyClick(edit, Qt::Key_Tab);
        };
        int beeps = 0;
        // The hook counts beeps instead of sounding them.
        setBeepHookForTesting([&beeps] { ++beeps; });
        auto* load = params->field(DutyField::Capacity);
        load->setFocus();
        load->selectAll();
        // In "3a0" the letter is refused with one beep, leaving text that starts with "30".
        QTest::keyClicks(load, QStringLiteral("3a0"));
        // The hook is cleared before the checks, since a failing check returns early.
        setBeepHookForTesting({});
        QCOMPARE(beeps, 1);
        QVERIFY(load->text().startsWith(QStringLiteral("30")));
        QTest::keyClick(load, Qt::Key_Tab);

        // The hot inlet typed below the hot outlet: hot inlet, hot outlet and cold outlet red,
        // the typed field first (it has the focus).
        m_modal->clearAsked();
        typeInto(params->field(DutyField::InletTempHSide), QStringLiteral("60"));
        window->findChild<QAction*>(QStringLiteral("Calculate1"))->trigger();
        // The failed condition is reported in exactly one message.
        QCOMPARE(m_modal->messages().size(), std::size_t(1));
        const QColor red(255, 0, 0);
        auto isRed = [&](DutyField f) { return params->field(f)->palette().color(QPalette::Text) == red; };
        QVERIFY(isRed(DutyField::InletTempHSide));
        QVERIFY(isRed(DutyField::OutletTempCSide));
        // The cold inlet is not part of the failed condition and stays unmarked.
        QVERIFY(!isRed(DutyField::InletTempCSide));
        // Pending events run before the focus is checked, and the typed field has it back.
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), params->field(DutyField::InletTempHSide));
    }

    // The File menu's usual keys and one for Calculate; the user's manual without a viewer is
    // told, in the user's language, with the file's place.
    void menuKeysAndTheManualWithoutAViewer()
    {
        auto window = makeWindow();
        // Each action, found by object name, with the shortcut it must carry.
        const std::pair<const char*, QKeySequence> keys[] = {
            {"Open1", QKeySequence(Qt::CTRL | Qt::Key_O)},  {"Save1", QKeySequence(Qt::CTRL | Qt::Key_S)},
            {"Print1", QKeySequence(Qt::CTRL | Qt::Key_P)}, {"Exit1", QKeySequence(Qt::CTRL | Qt::Key_Q)},
            {"Calculate1", QKeySequence(Qt::Key_F9)},
        };
        for (const auto& [name, key] : keys)
            QCOMPARE(child<QAction>(window.get(), name)->shortcut(), key);
        // Shortcuts reach only the active window.
        QApplication::setActiveWindow(window.get());
        QSignalSpy calculate(child<QAction>(window.get(), "Calculate1"), &QAction::triggered);
        // Pressing F9 on the window triggers Calculate exactly once.
        QTest::keyClick(window.get(), Qt::Key_F9);
        QCOMPARE(calculate.count(), 1);

        QList<QUrl> opened;
        // The opener records the address and returns false, as when no viewer is present.
        setUrlOpenerForTesting([&opened](const QUrl& url) {
            opened << url;
            return false; // no viewer
        });
        for (const auto& [language, words] :
             {std::pair{"English", "manual"}, std::pair{"Polish", "Instrukcja"},
              std::pair{"Russian", "Руководство"}}) {
            // A small file with a PDF header is placed in the language's folder, so the manual
            // exists to be opened.
            const fs::path manual = m_folder->path() / "Language" / language / "Manual.pdf";
            std::ofstream(manual) << "%PDF-1.4\n";
            switchLanguage(*window, language);
            m_modal->clearAsked();
            child<QAction>(window.get(), "UsersManual1")->trigger();
            // The opener was given the current language's manual, as a local file.
            QCOMPARE(opened.size() > 0 ? opened.back().toLocalFile() : QString(),
                     QString::fromStdString(manual.string()));
            // Exactly one message is shown, holding both the language's word and the manual's
            // path.
            QCOMPARE(m_modal->messages().size(), std::size_t(1));
            const QString told = m_modal->messages().front().texts.join(QLatin1Char(' '));
            QVERIFY2(told.contains(QString::fromUtf8(words)) &&
                         told.contains(QString::fromStdString(manual.string())),
                     qPrintable(told));
        }
        // The default opener is put back for later tests.
        setUrlOpenerForTesting({});
    }

    // The web commands open the maker's addresses of the language's "Info.dat" with the desktop's
    // handler; the About box's address line opens the home page.
    void webCommandsOpenTheMakersAddresses()
    {
        auto window = makeWindow();
        QList<QUrl> opened;
        // Returning true reports the address as opened, so no message follows.
        setUrlOpenerForTesting([&opened](const QUrl& url) {
            opened << url;
            return true;
        });
        // Each command opens the language's site with its page appended. An empty page opens the
        // site itself, and the toolbar button opens the same page as its menu command.
        const std::pair<const char*, const char*> languages[] = {
            {"English", "https://velor-project.org/"},
            {"Polish", "https://velor-project.org/pl/"},
            {"Russian", "https://velor-project.org/ru/"}};
        const std::pair<const char*, const char*> commands[] = {
            {"Online1", "help/"}, {"KORVANEXWEB1", ""}, {"VelorWeb1", "velor/"}, {"tbVelorWeb", "velor/"}};
        for (const auto& [language, site] : languages) {
            switchLanguage(*window, language);
            for (const auto& [command, page] : commands) {
                opened.clear();
                child<QAction>(window.get(), command)->trigger();
                QCOMPARE(opened, QList<QUrl>{QUrl(QLatin1String(site) + QLatin1String(page))});
            }
            // A new About box is made for each language, and its address line holds that
            // language's site.
            AboutDialog about(*m_settings, window.get());
            auto* line = child<QLabel>(&about, "lblAddress");
            QVERIFY(line->text().contains(QLatin1String(site)));
            opened.clear();
            // Activating the link opens exactly that site.
            emit line->linkActivated(QLatin1String(site));
            QCOMPARE(opened, QList<QUrl>{QUrl(QLatin1String(site))});
        }
        // The default opener is put back for later tests.
        setUrlOpenerForTesting({});
    }

    // On a 1366x768 screen (less a panel) every page shows the whole type tree and every field
    // without a horizontal scroll bar, in English and Polish; a screen smaller than the layout
    // gets a maximized window at the first start.
    void everyPageFitsA1366x768Screen()
    {
        auto window = makeWindow();
        // 1366 by 728: the screen less a 40-pixel panel.
        window->resize(1366, 768 - 40);
        auto* tree = child<QTreeWidget>(window->parametersPanel(), "TreeNT1");
        for (const char* language : {"English", "Polish"}) {
            switchLanguage(*window, language);
            for (int page = 0; page < 4; ++page) {
                window->pageControl()->setTabVisible(page, true);
                window->pageControl()->setCurrentIndex(page);
                QApplication::processEvents();
                // Each page is a scroll area whose horizontal bar must stay hidden. On failure,
                // the message gives the content's least width and the viewport's width.
                auto* scroll = qobject_cast<QScrollArea*>(window->pageControl()->widget(page));
                QVERIFY(scroll);
                QVERIFY2(!scroll->horizontalScrollBar()->isVisible(),
                         qPrintable(QStringLiteral("%1 page %2: %3 > %4")
                                        .arg(QLatin1String(language))
                                        .arg(page)
                                        .arg(scroll->widget()->minimumSizeHint().width())
                                        .arg(scroll->viewport()->width())));
            }
            // On the Parameters page, the type tree itself shows no horizontal bar either.
            window->pageControl()->setCurrentIndex(1);
            QApplication::processEvents();
            QVERIFY2(!tree->horizontalScrollBar()->isVisible(), language);
        }

        // The first start on the test's screen, smaller than the pages need.
        MemorySettingsStore store;
        Settings fresh(store, folder());
        StartOptions options;
        options.showSplash = false;
        MainWindow first(fresh, options);
        // On a screen smaller than the pages need, the first start shows the window maximized.
        first.showInStartState();
        QVERIFY(first.isMaximized());
    }

    // A negative flow is told in the user's language and marked, not silently taken as 0; a
    // huge heat load gives mass and volume flows that agree, each shown whole in its field.
    void badFlowsAreToldAndHugeDutiesShownWhole()
    {
        auto window = makeWindow();
        ParametersPanel* params = window->parametersPanel();
        window->pageControl()->setCurrentIndex(1);
        QApplication::setActiveWindow(window.get());
        // Each case pairs a language with a flow field and the words its message must contain.
        const std::tuple<const char*, DutyField, const char*> cases[] = {
            {"English", DutyField::MassFlowHSide, "cannot be negative"},
            {"Polish", DutyField::InletVolFlowCSide, "nie może być ujemny"},
            {"Russian", DutyField::OutletVolFlowHSide, "не может быть отрицательным"},
        };
        for (const auto& [language, f, words] : cases) {
            switchLanguage(*window, language);
            m_modal->clearAsked();
            TExtendedSpinEdit* flow = params->field(f);
            flow->setFocus();
            flow->selectAll();
            // "-5" is typed and committed with Tab.
            QTest::keyClicks(flow, QStringLiteral("-5"));
            QTest::keyClick(flow, Qt::Key_Tab);
            // The check is retried until the message is recorded.
            QTRY_COMPARE(m_modal->messages().size(), std::size_t(1));
            const QString told = m_modal->messages().front().texts.join(QLatin1Char(' '));
            QVERIFY2(told.contains(QString::fromUtf8(words)), qPrintable(told));
            // The balance holds 0 for the refused flow, and the field is marked red.
            QCOMPARE(params->balance().value(f), 0.0L);
            QCOMPARE(flow->palette().color(QPalette::Text), QColor(255, 0, 0));
            // The next entry of the field takes the mark away.
            flow->setFocus();
            flow->selectAll();
            QTest::keyClicks(flow, QStringLiteral("2"));
            QTest::keyClick(flow, Qt::Key_Tab);
            QVERIFY(flow->palette().color(QPalette::Text) != QColor(255, 0, 0));
        }

        switchLanguage(*window, "English");
        auto* load = params->field(DutyField::Capacity);
        load->setFocus();
        load->selectAll();
        // The heat load 1000000000 is committed and read back from the balance as 1e9.
        QTest::keyClicks(load, QStringLiteral("1000000000"));
        QTest::keyClick(load, Qt::Key_Tab);
        QApplication::processEvents();
        const HeatBalance& balance = params->balance();
        QCOMPARE(balance.value(DutyField::Capacity), 1e9L);
        // The hot liquid's properties at the inlet, the first entry of the cache.
        const TFluidProp& inlet = balance.HotLiquidCache()[0];
        const long double mass = balance.value(DutyField::MassFlowHSide);
        QVERIFY2(mass > 1e5L, qPrintable(QString::number(double(mass))));
        // The volume flow times the inlet density, divided by the mass flow, must equal 1 within
        // 1e-9.
        QVERIFY(std::abs(double(balance.value(DutyField::InletVolFlowHSide) * inlet.Density / mass - 1)) <
                1e-9);
        // Every visible field's text must fit. The room is the width less two frames, both text
        // margins and 4 pixels: for example, 120 wide with a 2-pixel frame and no margins leaves
        // 112.
        for (const DutyFieldInfo& info : dutyFields()) {
            TExtendedSpinEdit* edit = params->field(info.field);
            if (!edit->isVisible())
                continue;
            const QMargins margins = edit->textMargins();
            const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
            const int room = edit->width() - 2 * frame - margins.left() - margins.right() - 4;
            QVERIFY2(edit->fontMetrics().horizontalAdvance(edit->text()) <= room,
                     qPrintable(QLatin1String(info.control.data(), int(info.control.size())) +
                                QLatin1Char(' ') + edit->text()));
        }
    }

    void anEmptyDutyIsToldAndMarked()
    {
        auto window = makeWindow();
        ParametersPanel* params = window->parametersPanel();
        params->setSelectedSizes(sizesOf(folder(), {"M"}));
        auto* load = params->field(DutyField::Capacity);
        load->setFocus();
        load->selectAll();
        // A zero heat load is typed and committed with Tab.
        QTest::keyClicks(load, QStringLiteral("0"));
        QTest::keyClick(load, Qt::Key_Tab);
        QCOMPARE(params->balance().value(DutyField::Capacity), 0.0L);
        m_modal->clearAsked();
        window->findChild<QAction*>(QStringLiteral("Calculate1"))->trigger();
        const std::vector<MessageSpec> told = m_modal->messages();
        // Exactly one message says the heat load is zero. Nothing is calculated, the field is
        // marked red, and the window stays on page 1.
        QCOMPARE(told.size(), std::size_t(1));
        QVERIFY2(told[0].texts.join(QLatin1Char(' ')).contains(QStringLiteral("heat load is zero")),
                 qPrintable(told[0].texts.join(QLatin1Char(' '))));
        QVERIFY(!window->calculationsPage()->hasResults());
        QCOMPARE(params->field(DutyField::Capacity)->palette().color(QPalette::Text), QColor(255, 0, 0));
        QCOMPARE(window->pageControl()->currentIndex(), 1);
    }
};

// QTEST_MAIN supplies main for this test class. The .moc include is needed because Q_OBJECT
// classes are declared in this .cpp file.
QTEST_MAIN(ProjectPageTest)
#include "projectpage_test.moc"
