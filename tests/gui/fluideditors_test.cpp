// The fluid editors in the program: a liquid added with two isobars by typing and pasting is
// chosen on the Parameters page and rated at once, is listed by "velor-cli fluids list", and its
// isobar and the liquid itself are deleted again, leaving the database as shipped; the grid's
// row commands keep the editor's row values in step; the vapor editor shows vapors and writes
// nothing. With VELOR_EDITOR_SHOTS set to a folder, both editors are saved there as PNG pictures
// in English and Polish.
#include "core/base/recordfile.h"
#include "core/catalogue/catalogue.h"
#include "core/catalogue/exchangertypes.h"
#include "gui/app/mainwindow.h"
#include "gui/calculations/calculationspanel.h"
#include "gui/fluideditors/emistringgrid.h"
#include "gui/fluideditors/liquidphysprop.h"
#include "gui/fluideditors/vaporphysprop.h"
#include "gui/parameters/parameterspanel.h"
#include "gui/units/beep.h"
#include "gui/widgets/guitext.h"
#include "gui/widgets/modalanswers.h"
#include "guitestsupport.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

using namespace velor;
using namespace velor::testing;
namespace fs = std::filesystem;

namespace {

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

/// Runs `script` inside the next modal editor dialog once it is shown.
void insideNextEditor(std::function<void(QDialog*)> script)
{
    QTimer::singleShot(50, [script] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QApplication::setActiveWindow(dialog);
        script(dialog);
        if (dialog->isVisible())
            dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
}

template<typename T>
T* child(QObject* parent, const char* name)
{
    T* found = parent->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

/// The user types a cell: the first key opens the cell editor, the rest go to it, Enter ends it.
void typeCell(TEmiStringGrid* grid, int row, int column, const QString& text)
{
    grid->setFocus();
    grid->setCurrentCell(row, column);
    QTest::keyClicks(grid, text.left(1));
    QLineEdit* editor = nullptr;
    for (QLineEdit* open : grid->viewport()->findChildren<QLineEdit*>())
        if (open->isVisible())
            editor = open;
    QVERIFY2(editor, "no cell editor");
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor closes
}

/// Keys as the user types them: each goes to the widget that has the focus.
void typeKeys(const QString& text)
{
    for (const QChar ch : text) {
        QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        QCoreApplication::processEvents();
    }
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    QCoreApplication::processEvents(); // a closed cell editor goes
}

void replaceText(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// A water-like liquid: temperature, viscosity, heat capacity, conductivity, density per row.
const QStringList kRowsAt100{QStringLiteral("0 0.00179 4.22 0.556 999.8"),
                             QStringLiteral("50 0.000547 4.18 0.644 988"),
                             QStringLiteral("100 0.000282 4.22 0.679 958.4")};
const QString kPastedAt1000 = QStringLiteral("0\t0.00178\t4.21\t0.557\t1000.3\r\n"
                                             "50\t0.000546\t4.17\t0.645\t988.4\r\n"
                                             "100\t0.000283\t4.21\t0.680\t958.9\r\n");
const char* const kNewLiquid = "Process water";

} // namespace

class FluidEditorsTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempFolder> m_folder;
    fs::path fluids() const { return m_folder->path() / "Fluids"; }
    Bytes bytes(const char* file) const { return readWholeFile(fluids() / file).value_or(Bytes{}); }

private slots:
    void init()
    {
        m_folder = std::make_unique<TempFolder>();
        if (!copyShipped(m_folder->path()))
            QSKIP("the shipped data has not been generated");
    }
    void cleanup() { m_folder.reset(); }

    void aNewLiquidIsRatedListedAndDeletedAgain()
    {
        const Bytes shippedLiquids = bytes("Liquids.dat");
        const Bytes shippedProps = bytes("PropLiquids.dat");
        ModalAnswers answers; // unqueued messages (velocity warnings) take their first button
        MemorySettingsStore store;
        Settings settings(store, ProgramFolder(m_folder->path()));
        StartOptions options;
        options.showSplash = false;
        MainWindow window(settings, options);
        window.show();
        window.pageControl()->setCurrentIndex(1);
        ParametersPanel* panel = window.parametersPanel();

        // Add the liquid: a table at 100 kPa typed, a table at 1000 kPa pasted.
        insideNextEditor([&](QDialog* dialog) {
            child<QPushButton>(dialog, "btnNew")->click();
            auto* name = child<QComboBox>(dialog, "cbLiquidName");
            auto* pressure = child<QComboBox>(dialog, "cbLiquidPress");
            auto* grid = child<TEmiStringGrid>(dialog, "EmiStringGrid1");
            const QChar point = QLatin1Char(grid->decimalSeparator());
            replaceText(name->lineEdit(), QLatin1String(kNewLiquid));
            replaceText(pressure->lineEdit(), QStringLiteral("100"));
            for (int row = 0; row < kRowsAt100.size(); ++row) {
                if (row >= grid->rowCount())
                    QTest::keyClick(grid, Qt::Key_Down); // Down in the last row appends one
                const QStringList cells = kRowsAt100[row].split(QLatin1Char(' '));
                for (int column = 0; column < cells.size(); ++column)
                    typeCell(grid, row, column, QString(cells[column]).replace(QLatin1Char('.'), point));
            }
            QCOMPARE(grid->rowCount(), 3);
            QCOMPARE(grid->cellText(1, 4), QStringLiteral("988") + point + QStringLiteral("0000"));
            answers.nextButton(0); // New
            child<QPushButton>(dialog, "btnSave")->click();

            replaceText(pressure->lineEdit(), QStringLiteral("1000"));
            QApplication::clipboard()->setText(QString(kPastedAt1000).replace(QLatin1Char('.'), point));
            grid->setFocus();
            grid->setCurrentCell(0, 0);
            QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
            answers.nextButton(0); // New
            child<QPushButton>(dialog, "btnSave")->click();
        });
        child<QPushButton>(panel, "btnLiquidCS")->click();
        QCOMPARE(answers.messages().size(), std::size_t(2));
        QCOMPARE(answers.messages().front().texts,
                 QStringList{QStringLiteral("This liquid is not in the database. Add it as a new liquid?")});

        FluidFiles files(fluids());
        const std::int32_t key = files.LiquidKey(kNewLiquid, kLiquidsDat);
        QVERIFY(key > 0);
        QCOMPARE(files.LiquidRowsAt(key, 100, kPropLiquidsDat).size(), std::size_t(3));
        const TTableAllPropL pasted = files.LiquidRowsAt(key, 1000, kPropLiquidsDat);
        QCOMPARE(pasted.size(), std::size_t(3));
        QCOMPARE(static_cast<double>(pasted[1].density), 988.4);

        // Chosen on the cold side, the new liquid is rated at once.
        panel->cbLiquidCSideDropDown();
        const TTableS& names = panel->balance().fluidList(FluidList::LiquidCold).names;
        const auto it = std::find(names.begin(), names.end(), std::string(kNewLiquid));
        QVERIFY(it != names.end());
        panel->cbLiquidCSideChange(static_cast<int>(it - names.begin()));
        QCOMPARE(panel->balance().liquidCold(), std::string(kNewLiquid));
        panel->selection().setSelected(sizesOf(ProgramFolder(m_folder->path()), {"PG40", "M"}));
        window.findChild<QAction*>(QStringLiteral("Calculate1"))->trigger();
        QVERIFY(window.calculationsPanel()->hasResults());

        // The command line reads the same database.
        QProcess cli;
        cli.start(QStringLiteral(VELOR_RUNTIME_DIR "/velor-cli"),
                  {QStringLiteral("fluids"), QStringLiteral("list"), QStringLiteral("--root"),
                   QString::fromStdString(m_folder->path().string())});
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);
        QVERIFY(QString::fromUtf8(cli.readAllStandardOutput()).contains(QLatin1String(kNewLiquid)));

        // Delete the 1000 kPa isobar, then the liquid: every other record stays byte for byte.
        window.pageControl()->setCurrentIndex(1);
        const Bytes withLiquid = bytes("Liquids.dat");
        answers.clearAsked();
        insideNextEditor([&](QDialog* dialog) {
            QCOMPARE(child<QComboBox>(dialog, "cbLiquidName")->currentText(),
                     QString::fromLatin1(kNewLiquid));
            replaceText(child<QComboBox>(dialog, "cbLiquidPress")->lineEdit(), QStringLiteral("1000"));
            answers.nextButton(1); // only the shown pressure
            answers.nextButton(0); // confirmed
            child<QPushButton>(dialog, "btnDelete")->click();
            QCOMPARE(bytes("Liquids.dat"), withLiquid);
            const Bytes props = bytes("PropLiquids.dat");
            QCOMPARE(Bytes(props.begin(), props.begin() + static_cast<std::ptrdiff_t>(shippedProps.size())),
                     shippedProps);
            QCOMPARE(FluidFiles(fluids()).LiquidPressures(key, kPropLiquidsDat), (TTableF{100, 100, 100}));

            answers.nextButton(0); // the whole liquid
            child<QPushButton>(dialog, "btnDelete")->click();
        });
        child<QPushButton>(panel, "btnLiquidCS")->click();
        QCOMPARE(answers.messages().size(), std::size_t(3));
        QCOMPARE(bytes("Liquids.dat"), shippedLiquids);
        QCOMPARE(bytes("PropLiquids.dat"), shippedProps);
        // The cold side no longer names the deleted liquid.
        QCOMPARE(panel->balance().liquidCold(), std::string());
    }

    // While a cell is edited, Tab, Shift+Tab, Escape and the arrows act as they do in the grid:
    // Tab keeps the typed text and moves on, Escape drops the edit, Tab in the last cell appends.
    void gridKeysActWhileACellIsEdited()
    {
        ModalAnswers answers;
        MemorySettingsStore store;
        Settings settings(store, ProgramFolder(m_folder->path()));
        StartOptions options;
        options.showSplash = false;
        MainWindow window(settings, options);
        window.show();
        window.pageControl()->setCurrentIndex(1);
        ParametersPanel* panel = window.parametersPanel();
        for (const char* button : {"btnLiquidCS", "btnVaporHS"}) {
            bool ran = false;
            insideNextEditor([&](QDialog* dialog) {
                ran = true;
                auto* grid = child<TEmiStringGrid>(dialog, "EmiStringGrid1");
                const QString point(QLatin1Char(grid->decimalSeparator()));
                const int rows = grid->rowCount();
                const int last = grid->columnCount() - 1;
                grid->setFocus();
                grid->setCurrentCell(rows - 1, 0);
                pressKey(Qt::Key_Down); // a new empty row
                QCOMPARE(grid->rowCount(), rows + 1);
                typeKeys(QStringLiteral("20"));
                pressKey(Qt::Key_Tab);
                typeKeys(QStringLiteral("0") + point + QStringLiteral("01"));
                pressKey(Qt::Key_Tab);
                typeKeys(QStringLiteral("2"));
                pressKey(Qt::Key_Escape);
                QCOMPARE(grid->cellText(rows, 0), QStringLiteral("20"));
                QCOMPARE(grid->cellText(rows, 1), QStringLiteral("0") + point + QStringLiteral("01"));
                QCOMPARE(grid->cellText(rows, 2), QString());
                QCOMPARE(grid->currentColumn(), 2);

                // Tab in the last cell appends a row; Shift+Tab goes back; Up leaves for the row above.
                grid->setCurrentCell(rows, last);
                typeKeys(QStringLiteral("5"));
                pressKey(Qt::Key_Tab);
                QCOMPARE(grid->cellText(rows, last), QStringLiteral("5"));
                QCOMPARE(grid->rowCount(), rows + 2);
                QCOMPARE(grid->currentRow(), rows + 1);
                typeKeys(QStringLiteral("7"));
                pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
                QCOMPARE(grid->cellText(rows + 1, 0), QStringLiteral("7"));
                QCOMPARE(grid->rowCount(), rows + 2);
                QCOMPARE(grid->currentRow(), rows);
                typeKeys(QStringLiteral("6"));
                pressKey(Qt::Key_Up);
                QCOMPARE(grid->cellText(rows, last), QStringLiteral("6"));
                QCOMPARE(grid->currentRow(), rows - 1);
                dialog->reject(); // nothing saved
            });
            child<QPushButton>(panel, button)->click();
            QVERIFY2(ran, button);
        }
    }

    // A Save refused for a cell that is not a number leaves that cell red.
    void aRefusedSaveKeepsTheBadCellRed()
    {
        ModalAnswers answers;
        MemorySettingsStore store;
        Settings settings(store, ProgramFolder(m_folder->path()));
        StartOptions options;
        options.showSplash = false;
        MainWindow window(settings, options);
        window.show();
        window.pageControl()->setCurrentIndex(1);
        bool ran = false;
        insideNextEditor([&](QDialog* dialog) {
            ran = true;
            auto* grid = child<TEmiStringGrid>(dialog, "EmiStringGrid1");
            typeCell(grid, 0, 4, QStringLiteral("9-9"));
            const QColor red(255, 0, 0);
            QCOMPARE(grid->item(0, 4)->foreground().color(), red);
            const Bytes props = bytes("PropLiquids.dat");
            child<QPushButton>(dialog, "btnSave")->click();
            QCOMPARE(answers.messages().size(), std::size_t(1));
            QCOMPARE(bytes("PropLiquids.dat"), props);
            QCOMPARE(grid->item(0, 4)->foreground().color(), red);
            QCOMPARE(grid->item(0, 3)->foreground().color(), QColor(Qt::black));
            // Typed right, the cell is black again.
            typeCell(grid, 0, 4, QStringLiteral("999"));
            QCOMPARE(grid->item(0, 4)->foreground().color(), QColor(Qt::black));
            dialog->reject();
        });
        child<QPushButton>(window.parametersPanel(), "btnLiquidCS")->click();
        QVERIFY(ran);
    }

    // Liquid names are stored in the database's code page: a letter it cannot hold is refused
    // with a beep as it is typed, never written as "?".
    void liquidNamesTakeOnlyLettersOfTheDatabasesCodePage()
    {
        MemorySettingsStore store;
        Settings settings(store, ProgramFolder(m_folder->path()));
        FluidFiles files(fluids(), CodePage::Windows1250);
        TLiquidPhysProp dialog(settings, files);
        dialog.Create("Water", 100, 0);
        dialog.show();
        int beeps = 0;
        setBeepHookForTesting([&beeps] { ++beeps; });
        QLineEdit* name = child<QComboBox>(&dialog, "cbLiquidName")->lineEdit();
        name->clear();
        name->setFocus();
        for (const QChar ch : QStringLiteral("Glikol Жż")) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key(ch.toUpper().unicode()), Qt::NoModifier, QString(ch));
            QApplication::sendEvent(name, &press);
        }
        setBeepHookForTesting({});
        QCOMPARE(name->text(), QStringLiteral("Glikol ż"));
        QCOMPARE(beeps, 1);
    }

    void gridRowCommandsKeepTheRowValuesInStep()
    {
        MemorySettingsStore store;
        Settings settings(store, ProgramFolder(m_folder->path()));
        FluidFiles files(fluids());
        TLiquidPhysProp dialog(settings, files);
        dialog.Create("Water", 100, 0);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        auto* grid = child<TEmiStringGrid>(&dialog, "EmiStringGrid1");
        const int rows = grid->rowCount();
        QVERIFY(rows > 4);
        const TLiquidRow third = dialog.editor().values().rows()[2];

        // Ctrl+Insert at the second row, then a value typed below the insertion point.
        grid->setFocus();
        grid->setCurrentCell(1, 0);
        QTest::keyClick(grid, Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(grid->rowCount(), rows + 1);
        QVERIFY(grid->cellText(1, 0).isEmpty());
        typeCell(grid, 3, 4, QStringLiteral("900"));
        const auto& values = dialog.editor().values().rows();
        QCOMPARE(values.size(), static_cast<std::size_t>(rows + 1));
        QCOMPARE(values[1], TLiquidRow{});
        QCOMPARE(values[3].temperature, third.temperature);
        QCOMPARE(static_cast<double>(values[3].density), 900.0);

        // Ctrl+Delete removes the row again; on the only row it only empties it.
        grid->setCurrentCell(1, 0);
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(grid->rowCount(), rows);
        QCOMPARE(static_cast<double>(dialog.editor().values().rows()[2].density), 900.0);

        // Copying a block of 2 rows x 3 columns.
        grid->clearSelection();
        grid->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 2), true);
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        const QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0].split(QLatin1Char('\t')).size(), 3);
        QVERIFY(lines[2].isEmpty());
    }

    void theVaporEditorShowsVaporsAndWritesNothing()
    {
        const Bytes vapors = bytes("Vapors.dat");
        const Bytes props = bytes("PropVapors.dat");
        MemorySettingsStore store;
        Settings settings(store, ProgramFolder(m_folder->path()));
        FluidFiles files(fluids());
        const std::string steam = files.VaporNames(kVaporsDat).at(0);
        const std::int32_t water = files.LiquidKey("Water", kLiquidsDat);
        TVaporPhysProp dialog(settings, files);
        dialog.Create("Water", water, true); // opened from the liquid editor for its condensate
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QCOMPARE(child<QComboBox>(&dialog, "cbVaporName")->currentText(), qs(steam));
        QCOMPARE(files.CurrentVapor(), (TKeyVapor{0, water, "Water"}));
        QVERIFY(!child<QPushButton>(&dialog, "btnSave")->isEnabled());
        QVERIFY(!child<QPushButton>(&dialog, "btnDelete")->isEnabled());
        auto* grid = child<TEmiStringGrid>(&dialog, "EmiStringGrid1");
        QVERIFY(grid->rowCount() > 10);

        // deg.F rewrites column 0, is stored at once and turns the preset to "Other".
        const QString before = grid->cellText(0, 0);
        auto* unit = child<QComboBox>(&dialog, "cbVaporTempUnit");
        unit->setCurrentIndex(unitIndex(Quantity::Temperature, "deg.F").value());
        QVERIFY(grid->cellText(0, 0) != before);
        QCOMPARE(settings.group(SettingsGroupId::UnitsFluids).ReadInteger(kDefaultsSection, "VaporTemp", 0),
                 unit->currentIndex());
        QCOMPARE(child<QComboBox>(&dialog, "cbUnitsStandard")->currentIndex(), kPresetOther);

        // Typing the first letters of the name clears the table; the whole name shows the vapor.
        auto* name = child<QComboBox>(&dialog, "cbVaporName")->lineEdit();
        replaceText(name, qs(steam.substr(0, 3)));
        QCOMPARE(grid->rowCount(), 1);
        QTest::keyClicks(name, qs(steam.substr(3)));
        QVERIFY(grid->rowCount() > 10);
        typeCell(grid, 0, 2, QStringLiteral("1"));
        child<QPushButton>(&dialog, "btnOK")->click();
        QCOMPARE(bytes("Vapors.dat"), vapors);
        QCOMPARE(bytes("PropVapors.dat"), props);
    }

    void screenshots()
    {
        const QByteArray folder = qgetenv("VELOR_EDITOR_SHOTS");
        if (folder.isEmpty())
            QSKIP("VELOR_EDITOR_SHOTS is not set");
        for (const char* language : {"English", "Polish"}) {
            MemorySettingsStore store;
            Settings settings(store, ProgramFolder(m_folder->path()));
            settings.group(SettingsGroupId::Language).WriteString(kDefaultsSection, "Language", language);
            FluidFiles files(fluids());
            {
                TLiquidPhysProp liquid(settings, files);
                liquid.translate(loadScreenTexts(settings, "Liquid.dat"));
                liquid.Create("Ethylene glycol", 150, 0);
                liquid.show();
                QTest::qWait(50);
                QVERIFY(
                    liquid.grab().save(QString::fromUtf8(folder) +
                                       QStringLiteral("/liquid-editor-%1.png").arg(QLatin1String(language))));
            }
            TVaporPhysProp vapor(settings, files);
            vapor.translate(loadScreenTexts(settings, "Vapor.dat"));
            vapor.Create(files.VaporNames(kVaporsDat).at(0), 0, false);
            vapor.show();
            QTest::qWait(50);
            QVERIFY(vapor.grab().save(QString::fromUtf8(folder) +
                                      QStringLiteral("/vapor-editor-%1.png").arg(QLatin1String(language))));
        }
    }
};

QTEST_MAIN(FluidEditorsTest)
#include "fluideditors_test.moc"
