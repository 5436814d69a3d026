// Puts the Design page contents into the main window: the family tabs, the type tree's size
// choice and pop-up menu, the result selection of the Calculations page, Preview and Print.
#pragma once

#include <vector>

class QAction;
class QTabWidget;

namespace velor {

class CalculationsPanel;
class DesignPage;
class DesignPanel;
class ParametersPanel;
class Settings;

/// What the main window lends to the Design page.
struct DesignWiring
{
    Settings* settings = nullptr;
    QTabWidget* pages = nullptr; // the main window's page control
    int designIndex = 3;         // the Design page's position in it
    DesignPage* designPage = nullptr;
    ParametersPanel* parametersPanel = nullptr;
    CalculationsPanel* calculationsPanel = nullptr;
    std::vector<QAction*> reportCommands; // Preview and Print, menu and toolbar
};

/// Builds the page's panel into the Design page and connects it.
DesignPanel* wireDesign(const DesignWiring& wiring);

} // namespace velor
