// Puts the Calculations page contents and the Calculate command into the main window: the page's
// panel, the Calculate menu item and toolbar button, the Calculations tab, Preview and Print, and
// the double-click display from the selected-sizes list of the Parameters page.
#pragma once

#include <functional>
#include <vector>

class QAction;
class QComboBox;
class QTabWidget;

namespace velor {

class CalculateCommand;
class CalculationsPage;
class CalculationsPanel;
class ParametersPanel;
class Session;
class Settings;

/// What the main window lends to the Calculations page.
struct CalculationsWiring
{
    Settings* settings = nullptr;
    Session* session = nullptr;  // the work the page shows
    QTabWidget* pages = nullptr; // the main window's page control
    int calculationsIndex = 2;   // the Calculations page's position in it
    CalculationsPage* calculationsPage = nullptr;
    ParametersPanel* parametersPanel = nullptr;
    QAction* calculate = nullptr;       // menu item "Calculate"
    QAction* calculateButton = nullptr; // toolbar button
    QAction* automaticCalculate = nullptr;
    std::vector<QAction*> reportCommands; // Preview and Print, menu and toolbar
};

struct CalculationsParts
{
    CalculationsPanel* panel = nullptr;
    CalculateCommand* command = nullptr;
};

/// A user's command that may enter the Calculations page (the go-to button): once it is handled,
/// an entry into the page re-runs the check and calculation as a click on its tab does.
void enterCalculationsPage(QTabWidget* pages, int index, CalculateCommand* command);

/// Builds the page's panel into the Calculations page and the command, and connects them. The
/// window connects the command's showParametersPage signal, and its showCalculationsPage signal
/// for what follows the page change (the page is shown before later connections run).
CalculationsParts wireCalculations(const CalculationsWiring& wiring);

} // namespace velor
