// What the engineer types on the Project page and in the Person dialog is what the project,
// customer and person files hold, and it reads the same under another process locale, in the
// program and in velor-cli. Characters the code page of the user's files cannot hold are refused
// as they are typed.
#include "core/base/codepage.h"
#include "core/directory/directory.h"
#include "core/settings/language.h"
#include "gui/app/mainwindow.h"
#include "gui/app/projectcommands.h"
#include "gui/units/beep.h"
#include "gui/widgets/modalanswers.h"
#include "gui/widgets/persondialog.h"
#include "guitestsupport.h"
#include "platform/platform_settings.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QtTest>
#include <clocale>
#include <fstream>
#include <iterator>
#include <memory>

using namespace velor;
using namespace velor::testing;
namespace fs = std::filesystem;

namespace {

// Sets the process locale as a user's session would: the environment, the C library and Qt.
// pl_PL.UTF-8 comes from the test locale folder (LOCPATH).
void setProcessLocale(const char* name)
{
    // setlocale(LC_ALL, "") reads the locale from the environment, so LOCPATH and LC_ALL must be
    // set before it; LOCPATH lets the C library find pl_PL.UTF-8 in the test locale folder.
    qputenv("LOCPATH", VELOR_TEST_LOCALES);
    qputenv("LC_ALL", name);
    std::setlocale(LC_ALL, "");
    // Qt gets only the part before the dot: "pl_PL.UTF-8" becomes QLocale("pl_PL") and "C.UTF-8"
    // becomes QLocale("C").
    QLocale::setDefault(QLocale(QString::fromLatin1(name).section(QLatin1Char('.'), 0, 0)));
}

// Types `text` key by key into the focused `widget` (QTest's own key clicks know Latin-1 only).
void typeText(QWidget* widget, const QString& text)
{
    widget->setFocus(Qt::TabFocusReason);
    for (const QChar ch : text) {
        const bool newLine = ch == QLatin1Char('\n');
        // The key code is taken from the upper-case letter, while the event text keeps the real
        // character, and the text is what an editor inserts; for example "ł" is sent with key
        // U+0141 and text "ł". A newline is sent as Return with text "\r", so a plain text edit
        // starts a new line.
        const auto key = newLine ? Qt::Key_Return : Qt::Key(ch.toUpper().unicode());
        const QString typed = newLine ? QStringLiteral("\r") : QString(ch);
        // sendEvent delivers synchronously, so each character is handled, and refused with a beep
        // if need be, before the next one is sent.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, typed);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, typed);
        QApplication::sendEvent(widget, &release);
    }
}

// Reads in binary mode so the bytes are compared exactly as written, with no newline translation;
// a file that cannot be opened gives an empty string.
std::string fileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

class CodePageTest : public QObject
{
    Q_OBJECT

private:
    // cleanup() releases these in reverse order, window first, because the window is built on
    // *m_settings and the settings on *m_store.
    std::unique_ptr<TempFolder> m_folder;
    std::unique_ptr<MemorySettingsStore> m_store;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<ModalAnswers> m_modal;
    // Counted by the beep hook that initTestCase() installs and reset to zero for each test in
    // init().
    int m_beeps = 0;

    void makeWindow()
    {
        // Any earlier window is destroyed first, so a test can call this again to restart the
        // program after changing the locale or the language.
        m_window.reset();
        StartOptions options;
        options.showSplash = false;
        m_window = std::make_unique<MainWindow>(*m_settings, options);
        m_window->show();
    }

    template<typename Widget>
    Widget* field(const char* name) const
    {
        // Searches only under the current main window by object name; a missing widget stops the
        // whole run with qFatal instead of returning null.
        auto* found = m_window->findChild<Widget*>(QLatin1String(name));
        if (!found)
            qFatal("no field %s", name);
        return found;
    }

    // The project, Customers.dat and Persons.dat files are all checked under this folder.
    fs::path projects() const { return m_folder->path() / "Projects"; }

    // `velor-cli project show --json` of `file` under the locale `locale`, with the user's
    // settings naming `language`; the record's texts.
    QJsonObject cliShow(const fs::path& file, const QString& language, const char* locale)
    {
        const fs::path config = m_folder->path() / "config";
        fs::create_directories(config);
        {
            // The store sits in a scope block so it is synced and closed before velor-cli starts
            // and reads the same config file.
            QtSettingsStore store(QString::fromStdString((config / "VELOR 3.4.0.conf").string()));
            Settings(store)
                .group(SettingsGroupId::Language)
                .WriteString(kDefaultsSection, "Language", language.toStdString());
            store.sync();
        }
        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // XDG_CONFIG_HOME points the child at the config folder just written, so it reads that
        // language setting.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(config.string()));
        env.insert(QStringLiteral("LOCPATH"), QStringLiteral(VELOR_TEST_LOCALES));
        // LC_ALL and LC_CTYPE would override LANG, and setProcessLocale has put LC_ALL into this
        // process's environment, so both are dropped to let `locale` alone decide the child's
        // locale.
        env.remove(QStringLiteral("LC_ALL"));
        env.remove(QStringLiteral("LC_CTYPE"));
        env.insert(QStringLiteral("LANG"), QLatin1String(locale));
        cli.setProcessEnvironment(env);
        cli.start(QStringLiteral(VELOR_RUNTIME_DIR "/velor-cli"),
                  {QStringLiteral("project"), QStringLiteral("show"), QString::fromStdString(file.string()),
                   QStringLiteral("--json")});
        // A timeout or a nonzero exit returns an empty object, so the caller's comparisons fail
        // instead of hanging.
        if (!cli.waitForFinished(60000) || cli.exitCode() != 0)
            return {};
        return QJsonDocument::fromJson(cli.readAllStandardOutput())
            .object()
            .value(QStringLiteral("record"))
            .toObject();
    }

private slots:
    void initTestCase()
    {
        // Installed once for the whole run; each beep is counted instead of sounded.
        setBeepHookForTesting([this] { ++m_beeps; });
    }

    void init()
    {
        m_folder = std::make_unique<TempFolder>();
        // Without the shipped data the test is skipped rather than failed.
        if (!copyShipped(m_folder->path()))
            QSKIP("the shipped catalogue, fluids and languages are not built");
        m_store = std::make_unique<MemorySettingsStore>();
        m_settings = std::make_unique<Settings>(*m_store, ProgramFolder(m_folder->path()));
        m_modal = std::make_unique<ModalAnswers>();
        m_beeps = 0;
    }

    void cleanup()
    {
        m_window.reset();
        m_settings.reset();
        m_store.reset();
        m_folder.reset();
        // Puts back the neutral locale so no test inherits pl_PL.UTF-8 from the one before.
        setProcessLocale("C.UTF-8");
    }

    // Typed under pl_PL.UTF-8, read back under C.UTF-8: once the code page came from the process
    // locale, and the Polish letters came back as "£ódŸ" (or were stored as "?" under an English
    // UTF-8 locale). A letter of another alphabet is refused with a beep and never stored as "?".
    void typedTextsReadTheSameUnderAnotherLocale_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("codePage");
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("lastName");
        // `stranger` is a letter the row's code page cannot hold: Cyrillic in the Polish row, a
        // Polish letter in the Russian row.
        QTest::addColumn<QString>("stranger");
        QTest::newRow("Polish") << "Polish" << int(CodePage::Windows1250) << "Ciepłownia Łódź"
                                << "Zakład Żółw"
                                << "Gdańsk"
                                << "Ślęża\nąęćń"
                                << "Łukasz"
                                << "Źdźbło"
                                << "Świątek"
                                << "Я";
        QTest::newRow("Russian") << "Russian" << int(CodePage::Windows1251) << "Теплосеть №1"
                                 << "Завод Ёлка"
                                 << "Москва"
                                 << "Щука\nэюя"
                                 << "Юрий"
                                 << "Фёдор"
                                 << "Жуков"
                                 << "ł";
    }

    void typedTextsReadTheSameUnderAnotherLocale()
    {
        QFETCH(QString, language);
        QFETCH(int, codePage);
        QFETCH(QString, project);
        QFETCH(QString, customer);
        QFETCH(QString, city);
        QFETCH(QString, description);
        QFETCH(QString, contact);
        QFETCH(QString, firstName);
        QFETCH(QString, lastName);
        QFETCH(QString, stranger);
        const auto page = static_cast<CodePage>(codePage);
        // The language is stored before the window is built, so the code page follows it and not
        // the pl_PL process locale; the Russian row still expects Windows-1251 under pl_PL.UTF-8.
        m_settings->group(SettingsGroupId::Language)
            .WriteString(kDefaultsSection, "Language", language.toStdString());

        setProcessLocale("pl_PL.UTF-8");
        makeWindow();
        QCOMPARE(systemCodePage(), page);
        typeText(field<QLineEdit>("edProjectName"), project);
        typeText(field<QComboBox>("cbCustomerName")->lineEdit(), customer);
        // Three refusals are expected: the stranger after the city, after the description and
        // before the contact's first name; the rest of the contact is still taken, as the reopened
        // edFirstName shows.
        typeText(field<QLineEdit>("edCity"), city + stranger);
        typeText(field<QPlainTextEdit>("edDescription"), description + stranger);
        typeText(field<QLineEdit>("edFirstName"), stranger + contact);
        QCOMPARE(m_beeps, 3);
        QCOMPARE(field<QLineEdit>("edCity")->text(), city);
        // The save-file dialog is answered in advance with this path, so SaveAs1Click does not
        // block.
        m_modal->setStandingSaveFile(QString::fromStdString((projects() / "Typed.dca").string()));
        QVERIFY(m_window->projectCommands()->SaveAs1Click());
        {
            // The dialog lives in its own scope, so it is destroyed before the files are read; its
            // stranger after the first name is the fourth beep.
            TOfferPerson dialog(*m_settings, TPersonRec{}, m_window.get());
            dialog.show();
            typeText(dialog.findChild<QLineEdit*>(QStringLiteral("edFirstName")), firstName + stranger);
            typeText(dialog.findChild<QLineEdit*>(QStringLiteral("edLastName")), lastName);
            QVERIFY(dialog.btnSaveClick());
        }
        QCOMPARE(m_beeps, 4);
        // The files hold the letters as the code page's bytes, not as "?".
        const std::string customers = fileBytes(projects() / "Customers.dat");
        // Expected bytes are the UTF-8 text converted to the code page, one byte per letter in
        // these code pages.
        const std::string name = fromUtf8(customer.toStdString(), page);
        // From offset 4, Customers.dat holds a length byte and then the name; for example "Zakład
        // Żółw" is 11 letters, so the 12 bytes there must equal char(11) followed by the 11
        // Windows-1250 bytes.
        QCOMPARE(customers.substr(4, 1 + name.size()), char(name.size()) + name);
        QVERIFY(fileBytes(projects() / "Persons.dat").find(fromUtf8(lastName.toStdString(), page)) !=
                std::string::npos);
        QVERIFY(fileBytes(projects() / "Typed.dca").find(fromUtf8(project.toStdString(), page)) !=
                std::string::npos);

        // The program is restarted under C.UTF-8; the code page stays the same because it comes
        // from the language setting.
        m_window.reset();
        setProcessLocale("C.UTF-8");
        makeWindow();
        QCOMPARE(systemCodePage(), page);
        answerNextMessage(1, nullptr); // "No" in the save-changes prompt
        m_modal->nextFile(QString::fromStdString((projects() / "Typed.dca").string()));
        // Opening a project triggers the save-changes prompt answered above before the file is
        // loaded.
        m_window->projectCommands()->Open1Click();
        QCOMPARE(field<QLineEdit>("edProjectName")->text(), project);
        QCOMPARE(field<QComboBox>("cbCustomerName")->currentText(), customer);
        QCOMPARE(field<QLineEdit>("edCity")->text(), city);
        QCOMPARE(field<QPlainTextEdit>("edDescription")->toPlainText(), description);
        QCOMPARE(field<QLineEdit>("edFirstName")->text(), contact);
        const TTableS persons = ListPersons(ProgramFolder(m_folder->path()));
        // The refused stranger is absent, so the single person is listed as first and last name
        // joined by one space.
        QCOMPARE(persons, TTableS{(firstName + QLatin1Char(' ') + lastName).toStdString()});
        QCOMPARE(ReadCustomer(ProgramFolder(m_folder->path()), customer.toStdString()).City,
                 city.toStdString());

        // velor-cli reads the program's setting: the same texts under either locale.
        if (!QFileInfo::exists(QStringLiteral(VELOR_RUNTIME_DIR "/velor-cli")))
            QSKIP("velor-cli is not built");
        const fs::path file = projects() / "Typed.dca";
        const QJsonObject neutral = cliShow(file, language, "C.UTF-8");
        QCOMPARE(neutral.value(QStringLiteral("ProjectName")).toString(), project);
        QCOMPARE(neutral.value(QStringLiteral("Description")).toString(), description);
        // The whole record read under pl_PL.UTF-8 must match the C.UTF-8 one, so the locale does
        // not change how the files are decoded.
        QCOMPARE(cliShow(file, language, "pl_PL.UTF-8"), neutral);
    }

    // Settings › Code Page of Files: a chosen code page holds whatever the language, and
    // "Automatic" follows the language again.
    void chosenCodePageOverridesTheLanguage()
    {
        setProcessLocale("C.UTF-8");
        makeWindow();
        // With no language stored, English is in use and gives Windows-1252.
        QCOMPARE(systemCodePage(), CodePage::Windows1252); // English
        auto* menu = field<QMenu>("CodePage1");
        // Emitting aboutToShow lets the menu refresh its checked item and the Automatic label
        // before they are read.
        emit menu->aboutToShow();
        auto* automatic = field<QAction>("CodePageAutomatic1");
        QVERIFY(automatic->isChecked());
        QCOMPARE(automatic->text(), QStringLiteral("&Automatic (Windows-1252)"));
        // Choosing a code page both switches it at once and stores it in the user's settings.
        field<QAction>("CodePage1250")->trigger();
        QCOMPARE(systemCodePage(), CodePage::Windows1250);
        QVERIFY(storedUserCodePage(*m_settings) == CodePage::Windows1250);
        // Polish letters are now taken, Cyrillic ones refused.
        typeText(field<QLineEdit>("edCity"), QStringLiteral("ŁódźЖ"));
        QCOMPARE(field<QLineEdit>("edCity")->text(), QStringLiteral("Łódź"));
        QCOMPARE(m_beeps, 1);

        // Switching to Russian and rebuilding the window shows that the stored choice still wins
        // over the language.
        m_settings->group(SettingsGroupId::Language).WriteString(kDefaultsSection, "Language", "Russian");
        makeWindow();
        QCOMPARE(systemCodePage(), CodePage::Windows1250);
        field<QAction>("CodePageAutomatic1")->trigger();
        QCOMPARE(systemCodePage(), CodePage::Windows1251);
        // Automatic removes the stored code page, so the language decides again.
        QVERIFY(!storedUserCodePage(*m_settings));
    }
};

// Runs each private slot with init() and cleanup() around it, and the data-driven test once per
// row.
QTEST_MAIN(CodePageTest)
#include "codepage_test.moc"
