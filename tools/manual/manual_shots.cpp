// The pictures of the user's manual, taken from the program itself in one language:
//   velor-manual-shots <program folder> <output folder> <language>
// The window is filled as the manual's worked example describes it (hot water 120 -> 75 deg.C in
// the tubes, cold water 70 -> 90 deg.C, 200 kW), calculated, and each page and the dialogs the
// manual explains are saved as PNG files. The settings live in memory; nothing is written into
// the program folder or the user's settings.
#include "core/fluids/fluidfiles.h"
#include "core/settings/language.h"
#include "core/settings/settings.h"
#include "gui/app/mainwindow.h"
#include "gui/calculations/calculationspanel.h"
#include "gui/design/designpanel.h"
#include "gui/fluideditors/liquidphysprop.h"
#include "gui/fluideditors/vaporphysprop.h"
#include "gui/parameters/parameterspanel.h"
#include "gui/preview/custpreview.h"
#include "gui/widgets/modalanswers.h"
#include "gui/widgets/pages.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <cstdio>
#include <functional>

using namespace velor;

namespace {

QString g_out;
bool g_failed = false;

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

void save(QWidget* widget, const char* name)
{
    settle();
    const QString file = g_out + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
    if (!widget->grab().save(file)) {
        std::fprintf(stderr, "velor-manual-shots: cannot write %s\n", qPrintable(file));
        g_failed = true;
    }
}

// Opens a modal dialog with `open`, saves it once it shows and closes it again.
void saveModal(const char* name, const std::function<void()>& open)
{
    bool seen = false;
    QTimer::singleShot(300, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            seen = true;
            save(dialog, name);
            dialog->reject();
        }
    });
    open();
    if (!seen) {
        std::fprintf(stderr, "velor-manual-shots: no dialog for %s\n", name);
        g_failed = true;
    }
}

void setText(QWidget* parent, const char* name, const char* text)
{
    if (auto* edit = parent->findChild<QLineEdit*>(QLatin1String(name)))
        edit->setText(QString::fromUtf8(text));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: velor-manual-shots <program folder> <output folder> <language>\n");
        return 2;
    }
    g_out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(g_out);
    MemorySettingsStore store;
    Settings settings(store, ProgramFolder(argv[1]));
    settings.group(SettingsGroupId::Language).WriteString(kDefaultsSection, "Language", argv[3]);
    StartOptions options;
    options.showSplash = false;

    MainWindow window(settings, options);
    window.resize(1366, 860);
    window.show();
    settle();
    // Messages (the velocity warnings after a calculation) are answered with their first button.
    const ModalAnswers answers;

    ProjectPage* project = window.projectPage();
    if (auto* customer = project->findChild<QComboBox*>(QStringLiteral("cbCustomerName")))
        customer->setEditText(QStringLiteral("Northport District Heating"));
    setText(project, "edProjectName", "District heating substation");
    setText(project, "edCalcNo", "2026/118");
    setText(project, "edStreet", "Harbour Road 7");
    setText(project, "edCity", "Gdansk");
    setText(project, "edZip", "80-001");
    setText(project, "edCountry", "Poland");
    setText(project, "edPhone", "+48 58 000 11 22");
    setText(project, "edEmail", "office@example.com");
    setText(project, "edFirstName", "Anna");
    setText(project, "edLastName", "Nowak");
    window.pageControl()->setCurrentIndex(0);
    window.resize(1200, 660);
    save(&window, "project");

    ParametersPanel* parameters = window.parametersPanel();
    parameters->setSelectedSizes({"M 20.2000-4", "M 25.2000-4", "PG40-40", "PG40-60"});
    window.pageControl()->setCurrentIndex(1);
    window.resize(1540, 860); // the type tree beside the longest captions of every language
    save(&window, "parameters");

    if (auto* calculate = window.findChild<QAction*>(QStringLiteral("Calculate1")))
        calculate->trigger();
    settle();
    CalculationsPanel* calculations = window.calculationsPanel();
    if (!calculations->hasResults()) {
        std::fprintf(stderr, "velor-manual-shots: the calculation found no fitting size\n");
        return 1;
    }
    window.pageControl()->setCurrentIndex(2);
    if (auto* list = calculations->findChild<QListWidget*>(QStringLiteral("ListBox2"));
        list && list->count() > 0)
        list->setCurrentRow(0);
    window.resize(1366, 760);
    save(&window, "calculations");
    for (const auto& [button, name] :
         {std::pair{"btnMoreResults", "more-results"}, std::pair{"btnFluids", "fluid-reference"}}) {
        auto* open = window.findChild<QAbstractButton*>(QLatin1String(button));
        if (!open) {
            std::fprintf(stderr, "velor-manual-shots: no button %s\n", button);
            return 1;
        }
        saveModal(name, [open] { open->click(); });
    }

    // The Design page with the standard variant of the selected result, which the sheets need.
    window.pageControl()->setCurrentIndex(3);
    settle();
    for (QAbstractButton* button : window.designPanel()->findChildren<QAbstractButton*>())
        if (button->objectName().startsWith(QLatin1String("btnDefault")) && button->isVisibleTo(&window))
            button->click();
    window.resize(1366, 700);
    save(&window, "design");

    window.Preview1Click();
    settle();
    if (TCustPreview* preview = window.previewWindow()) {
        preview->showNormal();
        preview->resize(900, 1000);
        save(preview, "preview");
        preview->close();
    } else {
        std::fprintf(stderr, "velor-manual-shots: the preview did not open\n");
        g_failed = true;
    }

    FluidFiles files(settings.programFolder());
    {
        TLiquidPhysProp liquid(settings, files);
        liquid.translate(loadScreenTexts(settings, "Liquid.dat"));
        liquid.Create("Ethylene glycol 30%", 100, 0);
        liquid.show();
        save(&liquid, "liquid-editor");
    }
    {
        TVaporPhysProp vapor(settings, files);
        vapor.translate(loadScreenTexts(settings, "Vapor.dat"));
        const auto vapors = files.VaporNames(kVaporsDat);
        vapor.Create(vapors.empty() ? std::string() : vapors.front(), 0, false);
        vapor.show();
        save(&vapor, "vapor-editor");
    }
    return g_failed ? 1 : 0;
}
