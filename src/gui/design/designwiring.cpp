// The Design page in the main window.
#include "gui/design/designwiring.h"

#include "core/workflow/session.h"
#include "gui/calculations/calculationspanel.h"
#include "gui/design/designpanel.h"
#include "gui/design/designsheets.h"
#include "gui/parameters/parameterspanel.h"
#include "gui/widgets/guitext.h"
#include "gui/widgets/pages.h"

#include <QAction>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velor {

DesignWired wireDesign(const DesignWiring& w)
{
    Session* session = w.session;
    // The panel is parented to the Design page and added to its layout. It keeps
    // `&session->balance()` as a raw pointer, so the session must outlive the panel.
    auto* panel = new DesignPanel(*w.settings, session->folder(), w.designPage);
    w.designPage->contentLayout()->addWidget(panel);
    ParametersPanel* parameters = w.parametersPanel;
    CalculationsPanel* calculations = w.calculationsPanel;
    panel->setBalance(&session->balance());
    // The variant the page shows is the session's chosen design variant; a restored project's
    // variant comes back on the page once its result has prepared the family tab.
    QObject::connect(panel, &DesignPanel::variantChanged, panel,
                     [panel, session] { session->setDesignVariant(panel->designation()); });
    // Only a whole-session change that carries a saved result restores the variant. The
    // subscription id is kept for the unsubscribe below.
    const int subscription = session->subscribe([panel, session](SessionPart part) {
        // The restored result carries the saved variant's catalogue number.
        if (part == SessionPart::Whole && session->savedResult())
            panel->restoreDesignation(session->savedResult()->TechDataName);
    });
    // When the panel is destroyed, the session stops calling the lambda above, which would
    // otherwise use a deleted panel.
    QObject::connect(panel, &QObject::destroyed, panel,
                     [session, subscription] { session->unsubscribe(subscription); });

    // A selected result prepares its family tab with the candidates of its size.
    QObject::connect(
        calculations, &CalculationsPanel::resultSelected, panel, [panel, calculations, parameters] {
            // The duty's hot-side location from the parameters panel decides which side the M, RUV
            // and RUVW captions call the tube or coil side.
            panel->showResult(calculations->currentSizeName(), calculations->currentTypeFile(),
                              calculations->TechDataCandidates(), parameters->balance().hotLocation());
        });
    // The type tree: a size node chosen, the pop-up menu and its two commands.
    QObject::connect(parameters, &ParametersPanel::techDataSizeChosen, panel,
                     [panel](const QString& size, const QString& typeFile) {
                         // The tree sends an empty size for any node that is not a size.
                         if (size.isEmpty())
                             panel->TreeSizeCleared();
                         else
                             panel->TreeSizeChosen(us(size), us(typeFile));
                     });
    // The same rule applies to the pop-up menu: an empty size means the menu opened on another
    // node.
    QObject::connect(parameters, &ParametersPanel::techDataSizeForMenu, panel,
                     [panel](const QString& size, const QString& typeFile) {
                         if (size.isEmpty())
                             panel->setTechDataSize(std::nullopt);
                         else
                             panel->setTechDataSize(std::make_pair(us(size), us(typeFile)));
                     });
    // The constructor of `DesignSheets` makes the panel its parent, so the sheets object is
    // destroyed with the panel.
    auto* sheets = new DesignSheets(*w.settings, *panel, *calculations, w.printer, w.window);
    QObject::connect(parameters, &ParametersPanel::standardPerformanceRequested, panel, [panel, sheets] {
        // The order matters: the panel must first be filled from the size's standard variants,
        // because `previewStandardVariant` then reads those candidates.
        panel->StandardPerform1Click();
        sheets->previewStandardVariant();
    });
    QObject::connect(panel, &DesignPanel::previewRequested, sheets, &DesignSheets::sbPreviewClick);
    QObject::connect(panel, &DesignPanel::printRequested, sheets, &DesignSheets::sbPrintClick);
    QObject::connect(parameters, &ParametersPanel::otherVariantsRequested, panel, &DesignPanel::Other1Click);
    QObject::connect(
        panel, &DesignPanel::parametersSelection, calculations,
        [calculations](const std::string& typeFile) { calculations->setParametersSelection(typeFile); });
    // The actions are copied into the lambda so it does not depend on the `DesignWiring` passed
    // in, which may be gone when the signal fires.
    const std::vector<QAction*> reports = w.reportCommands;
    QObject::connect(panel, &DesignPanel::reportCommandsEnabled, panel, [reports](bool on) {
        for (QAction* command : reports)
            command->setEnabled(on);
    });
    QTabWidget* pages = w.pages;
    const int index = w.designIndex;
    QObject::connect(panel, &DesignPanel::designPageRequested, pages, [pages, index] {
        // The Design tab may be hidden, so it is made visible before it becomes the current tab.
        pages->setTabVisible(index, true);
        pages->setCurrentIndex(index);
    });
    return {panel, sheets};
}

} // namespace velor
