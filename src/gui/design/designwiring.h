// Puts the Design page contents into the main window: the family tabs, the type tree's size
// choice and pop-up menu, the result selection of the Calculations page, Preview and Print.
#pragma once

#include <functional>
#include <vector>

class QAction;
class QTabWidget;
class QWidget;

namespace velor {

class CalculationsPanel;
class DesignPage;
class DesignPanel;
class DesignSheets;
class ParametersPanel;
class ReportPrinter;
class Session;
class Settings;

/// What the main window lends to the Design page.
struct DesignWiring
{
    Settings* settings = nullptr;
    Session* session = nullptr;  // the work whose design variant the page chooses
    QTabWidget* pages = nullptr; // the main window's page control
    int designIndex = 3;         // the Design page's position in it
    DesignPage* designPage = nullptr;
    ParametersPanel* parametersPanel = nullptr;
    CalculationsPanel* calculationsPanel = nullptr;
    std::vector<QAction*> reportCommands;    // Preview and Print, menu and toolbar
    std::function<ReportPrinter&()> printer; // the printer setup of the window's reports
    QWidget* window = nullptr;               // parents the page's messages and preview windows
};

/// The page's panel and its technical data sheet commands.
struct DesignWired
{
    DesignPanel* panel = nullptr;
    DesignSheets* sheets = nullptr;
};

/// Builds the page's panel into the Design page and connects it.
DesignWired wireDesign(const DesignWiring& wiring);

} // namespace velor
