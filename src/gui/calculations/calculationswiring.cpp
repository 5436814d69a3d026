// The Calculations page and the Calculate command in the main window.
#include "gui/calculations/calculationswiring.h"

#include "gui/calculations/calculatecommand.h"
#include "gui/calculations/calculationspanel.h"
#include "gui/parameters/parameterspanel.h"
#include "gui/widgets/guitext.h"
#include "gui/widgets/pages.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <vector>

namespace velor {

namespace {

// Once the event that may switch pages is handled: if it entered the Calculations page, the
// page's entry (sort reset, check and run) follows, as for a click on its tab.
void enterPageLater(QTabWidget* pages, int index, CalculateCommand* command)
{
    const int before = pages->currentIndex();
    QTimer::singleShot(0, command, [pages, index, command, before] {
        if (before != index && pages->currentIndex() == index)
            command->CalcTabSheetShow(pages->isTabVisible(index));
    });
}

// Watches the keys that reach the page control or its tab bar.
class PageEntryKeys : public QObject
{
public:
    PageEntryKeys(QTabWidget* pages, int index, CalculateCommand* command)
        : QObject(command), m_pages(pages), m_index(index), m_command(command)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::Shortcut)
            enterPageLater(m_pages, m_index, m_command);
        return QObject::eventFilter(watched, event);
    }

private:
    QTabWidget* m_pages;
    int m_index;
    CalculateCommand* m_command;
};

} // namespace

void enterCalculationsPage(QTabWidget* pages, int index, CalculateCommand* command)
{
    enterPageLater(pages, index, command);
}

CalculationsParts wireCalculations(const CalculationsWiring& w)
{
    CalculationsPage* page = w.calculationsPage;
    ParametersPanel* parameters = w.parametersPanel;
    auto* panel = new CalculationsPanel(*w.settings, *w.session, page->units(), page);
    page->contentLayout()->addWidget(panel);
    // Preview and Print need results: whatever enables them, they stay off while the result
    // list is empty (after New, a failed run, a project without a result).
    const std::vector<QAction*> reports = w.reportCommands;
    auto enableReports = [reports](bool on) {
        for (QAction* command : reports)
            command->setEnabled(on);
    };
    QObject::connect(panel, &CalculationsPanel::reportCommandsEnabled, panel,
                     [page, enableReports](bool on) { enableReports(on && page->hasResults()); });
    QObject::connect(page, &CalculationsPage::resultsChanged, panel, enableReports);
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
            enterPageLater(pages, index, command);
    });
    // The same entry by keyboard: the tab's mnemonic, Ctrl+Tab and the arrow keys on the tabs.
    auto* keys = new PageEntryKeys(pages, index, command);
    pages->installEventFilter(keys);
    pages->tabBar()->installEventFilter(keys);
    // A double-click in the selected-sizes list shows that size without rating it.
    QObject::connect(parameters, &ParametersPanel::selectedSizeDoubleClicked, panel,
                     [parameters, panel, command](const QString& size) {
                         if (parameters->balance().hotSide() != HotSideKind::Liquid)
                             return;
                         emit command->showCalculationsPage();
                         panel->showRatingPage();
                         panel->showUnrated(us(size));
                     });
    return {panel, command};
}

} // namespace velor
