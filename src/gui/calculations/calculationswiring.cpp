// The Calculations page and the Calculate command in the main window.
#include "gui/calculations/calculationswiring.h"

#include "gui/calculations/calculatecommand.h"
#include "gui/calculations/calculationspanel.h"
#include "gui/parameters/parameterspanel.h"
#include "gui/widgets/guitext.h"
#include "gui/widgets/pages.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <vector>

namespace velor {

CalculationsParts wireCalculations(const CalculationsWiring& w)
{
    CalculationsPage* page = w.calculationsPage;
    ParametersPanel* parameters = w.parametersPanel;
    auto* panel = new CalculationsPanel(*w.settings, w.settings->programFolder(), page->units(), page);
    page->contentLayout()->addWidget(panel);
    panel->setBalance(&parameters->balance());
    QComboBox* preset = w.unitsStandard;
    panel->setUnitPreset(preset->currentIndex());
    QObject::connect(preset, &QComboBox::currentIndexChanged, panel, &CalculationsPanel::setUnitPreset);
    const std::vector<QAction*> reports = w.reportCommands;
    QObject::connect(panel, &CalculationsPanel::reportCommandsEnabled, panel, [reports](bool on) {
        for (QAction* command : reports)
            command->setEnabled(on);
    });
    QObject::connect(panel, &CalculationsPanel::resultsChanged, page, &CalculationsPage::setResultCount);

    auto* command = new CalculateCommand(*w.settings, w.settings->programFolder(), parameters->balance(),
                                         parameters->selection(), *panel, w.pages->window());
    QAction* automatic = w.automaticCalculate;
    command->setAutomaticCalculate(automatic->isChecked());
    QObject::connect(automatic, &QAction::toggled, command, &CalculateCommand::setAutomaticCalculate);
    QObject::connect(command, &CalculateCommand::markRed, parameters,
                     [parameters](CheckMark mark) { markDutyCheck(*parameters, mark); });
    QTabWidget* pages = w.pages;
    const int index = w.calculationsIndex;
    QObject::connect(command, &CalculateCommand::showCalculationsPage, pages, [pages, index] {
        pages->setTabVisible(index, true);
        pages->setCurrentIndex(index);
    });

    for (QAction* action : {w.calculate, w.calculateButton}) {
        action->setEnabled(true);
        QObject::connect(action, &QAction::triggered, command, &CalculateCommand::Calculate1Click);
    }
    // Entering the page by its tab: once the switch is done, the sort reset and the run again.
    QObject::connect(pages->tabBar(), &QTabBar::tabBarClicked, command, [pages, index, command](int clicked) {
        if (clicked == index && pages->currentIndex() != index)
            QTimer::singleShot(0, command, [pages, index, command] {
                command->CalcTabSheetShow(pages->isTabVisible(index));
            });
    });
    // A double-click in the selected-sizes list shows that size without rating it.
    if (auto* selected = parameters->findChild<QListWidget*>(QStringLiteral("ListBox1")))
        QObject::connect(selected, &QListWidget::itemDoubleClicked, panel,
                         [parameters, panel, command](QListWidgetItem* item) {
                             if (!item || parameters->balance().hotSide() != HotSideKind::Liquid)
                                 return;
                             emit command->showCalculationsPage();
                             panel->showRatingPage();
                             panel->showUnrated(us(item->text()));
                         });
    return {panel, command};
}

} // namespace velor
