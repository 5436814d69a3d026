// Grabs the main window's pages and every dialog as PNG files, for looking at the layout:
//   velor_screenshots <program folder> <output folder> [language]
// The settings live in memory; the language files are read from the program folder.
#include "core/directory/directory.h"
#include "core/workflow/calcdisplay.h"
#include "gui/app/aboutdialog.h"
#include "gui/app/contactdialog.h"
#include "gui/app/fontsdialog.h"
#include "gui/app/mainwindow.h"
#include "gui/app/precisiondialog.h"
#include "gui/app/printunitsdialog.h"
#include "gui/units/extendededit.h"
#include "gui/widgets/messagedialog.h"
#include "gui/widgets/persondialog.h"

#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

using namespace velor;

namespace {
// Shows the widget, sizes it to its content and lets the pending events run, so the grab sees the
// finished layout. It then writes <folder>/<name>.png. If the widget holds a tab widget, each
// further tab is grabbed as <name>-tabN.png. Only the first QTabWidget that findChild returns is
// stepped through.
void save(QWidget* widget, const QString& folder, const QString& name)
{
    widget->show();
    widget->adjustSize();
    // The show and adjustSize above are laid out and painted only when events run, so they must
    // run before the grab.
    QApplication::processEvents();
    widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    if (auto* tabs = widget->findChild<QTabWidget*>()) {
        // Starts at 1 because tab 0 is already in the plain grab. For example, three tabs give
        // name.png, name-tab1.png and name-tab2.png.
        for (int i = 1; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral("-tab%1.png").arg(i));
        }
        // Leaves the widget on its first tab, as it was when grabbed first.
        tabs->setCurrentIndex(0);
    }
}
} // namespace

int main(int argc, char* argv[])
{
    // QApplication takes its own options out of argc/argv, so the count checked next holds only
    // this program's arguments.
    QApplication app(argc, argv);
    if (argc < 3) {
        qWarning("usage: velor_screenshots <program folder> <output folder> [language]");
        // The exit code 2 tells a usage error apart from a run that finished.
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    // mkpath creates the output folder with any missing parents, and does nothing if it already
    // exists.
    QDir().mkpath(out);
    MemorySettingsStore store;
    Settings settings(store, ProgramFolder(argv[1]));
    // The optional third argument is written into the language defaults before the main window is
    // constructed.
    if (argc > 3)
        settings.group(SettingsGroupId::Language).WriteString(kDefaultsSection, "Language", argv[3]);
    StartOptions options;
    // With the splash off, the first grab shows the main window itself.
    options.showSplash = false;

    MainWindow window(settings, options);
    window.resize(1000, 700);
    window.show();
    QApplication::processEvents();
    // Every page is made visible before it is selected, so hidden pages are grabbed too; the files
    // are main-page0.png, main-page1.png and so on.
    for (int page = 0; page < window.pageControl()->count(); ++page) {
        window.pageControl()->setTabVisible(page, true);
        window.pageControl()->setCurrentIndex(page);
        QApplication::processEvents();
        window.grab().save(out + QStringLiteral("/main-page%1.png").arg(page));
    }
    // The pages on a 1366x768 laptop screen (less the title bar and the panel).
    window.resize(1366, 688);
    QApplication::processEvents();
    // A second pass at the laptop size; the pages are already visible from the first pass.
    for (int page = 0; page < window.pageControl()->count(); ++page) {
        window.pageControl()->setCurrentIndex(page);
        QApplication::processEvents();
        window.grab().save(out + QStringLiteral("/main-1366-page%1.png").arg(page));
    }
    // Returns to the first page and hides page 2 again after the loops above made every page
    // visible.
    window.pageControl()->setCurrentIndex(0);
    window.pageControl()->setTabVisible(2, false);

    // A filled person record, so the person dialog is grabbed with every contact field holding
    // text.
    TPersonRec person;
    person.FirstName = "Anna";
    person.LastName = "Nowak";
    person.Initial = "AN";
    person.Phone = "+48 58 000 11 22";
    person.Mobile = "600 100 200";
    person.Email = "anna.nowak@example.com";
    TOfferPerson personDialog(settings, person, &window);
    save(&personDialog, out, QStringLiteral("person"));

    PrecisionDialog precision(settings, &window);
    save(&precision, out, QStringLiteral("precision"));
    FontsDialog fonts(settings, &window);
    save(&fonts, out, QStringLiteral("fonts"));
    PrintUnitsDialog units(settings, &window);
    save(&units, out, QStringLiteral("printunits"));
    ContactDialog contact(settings, &window);
    save(&contact, out, QStringLiteral("contact"));
    AboutDialog about(settings, &window);
    save(&about, out, QStringLiteral("about"));
    // Unlike the dialogs, the splash screen gets no parent window.
    SplashScreen splash(settings);
    save(&splash, out, QStringLiteral("splash"));
    const TListNames messages = loadMessages(settings);
    MessageSpec spec;
    spec.title = QString::fromStdString(messages.textOr(10, "Question"));
    spec.kind = MessageKind::Question;
    // The question text gets a "?" appended after the looked-up message text.
    spec.texts << QString::fromStdString(messages.textOr(12, "Save changes to the project")) +
                      QStringLiteral("?");
    spec.buttons << QString::fromStdString(messages.textOr(25, "Yes"))
                 << QString::fromStdString(messages.textOr(26, "No"))
                 << QString::fromStdString(messages.textOr(11, "Cancel"));
    MessageDialog message(spec, &window);
    save(&message, out, QStringLiteral("message"));
    // The duty check's messages: a boiling side, and a liquid temperature beyond its table.
    MessageSpec boils{QString::fromStdString(messages.textOr(kMsgErrorTitle, "Warning")),
                      MessageKind::Error,
                      {QString::fromStdString(liquidBoilsText(messages, true, "100.0 kPa", "99.6 °C"))},
                      {QString::fromStdString(messages.textOr(kMsgOk, "OK"))}};
    MessageDialog boilsDialog(boils, &window);
    save(&boilsDialog, out, QStringLiteral("message-boiling"));
    MessageSpec outside{QString::fromStdString(messages.textOr(kMsgQuestionTitle, "Question")),
                        MessageKind::Question,
                        {QString::fromStdString(outsideTableText(messages, false, "Ethylene glycol 30%",
                                                                 "-20.0 °C", "-10.0 °C", "100.0 °C")),
                         QString::fromStdString(messages.textOr(kMsgCalculateAnyway, "Calculate anyway?"))},
                        {QString::fromStdString(messages.textOr(kMsgYes, "Yes")),
                         QString::fromStdString(messages.textOr(kMsgNo, "No"))}};
    MessageDialog outsideDialog(outside, &window);
    save(&outsideDialog, out, QStringLiteral("message-outside-table"));
    // Value fields: an input with spin buttons, one with typing disabled, a read-only result.
    QWidget fields;
    auto* form = new QFormLayout(&fields);
    // Increment 5, two decimals and value 120 show the spin buttons beside a formatted value.
    auto* input = new TExtendedSpinEdit(&fields);
    input->setIncrement(5);
    input->setPrecision(2);
    input->setValue(120);
    auto* counts = new TExtendedSpinEdit(&fields);
    counts->setEditorEnabled(false);
    counts->setValue(1);
    auto* result = new TExtendedEdit(&fields);
    result->setReadOnly(true);
    result->setPrecision(3);
    result->setValue(-14.7);
    form->addRow(QStringLiteral("Input"), input);
    form->addRow(QStringLiteral("Count"), counts);
    form->addRow(QStringLiteral("Result"), result);
    fields.resize(260, 100);
    save(&fields, out, QStringLiteral("valuefields"));

    // The menus of the bar and their submenus (Language, Printouts, Code Page of Files, ...).
    for (QMenu* menu : window.menuBar()->findChildren<QMenu*>()) {
        menu->popup(QPoint(0, 0));
        QApplication::processEvents();
        save(menu, out, QStringLiteral("menu-") + menu->objectName());
        menu->hide();
    }
    // No app.exec() is needed: processEvents drove every paint that the grabs needed.
    return 0;
}
