// The Calculate command: the temperature and selection check with its red marks, the question
// of "A&sk Before Calculate", the run over the selected sizes with the progress window, and what
// follows a run (the result list, the vapor note, the stored duty, or the no-result message).
#pragma once

#include "core/base/programfolder.h"
#include "core/catalogue/sizeselection.h"
#include "core/engine/dutycheck.h"
#include "core/workflow/heatbalance.h"
#include "gui/widgets/messagedialog.h"

#include <QObject>
#include <functional>
#include <string_view>

class QWidget;

namespace velor {

class CalculationsPanel;
class ParametersPanel;

/// Marks on the Parameters page what the duty check found wrong: the temperature label and
/// field of the group (the condenser's fields for a condensing hot side), or the caption "Heat
/// Exchangers" and every tree node; `CheckMark::None` sets the temperature fields and the tree
/// back to black.
void markDutyCheck(ParametersPanel& page, CheckMark mark);

class CalculateCommand : public QObject
{
    Q_OBJECT
public:
    /// `window` parents the dialogs and the progress window.
    CalculateCommand(Settings& settings, ProgramFolder folder, HeatBalance& balance, SizeSelection& selection,
                     CalculationsPanel& panel, QWidget* window);

    /// Whether "&Automatic Calculate" is checked (otherwise "A&sk Before Calculate" is); checked
    /// until told.
    void setAutomaticCalculate(bool automatic) { m_automatic = automatic; }

    /// The Calculate command of the menu and the toolbar: the sort reset to "Sort by Type", the
    /// Calculations page with its "&Rating" page shown, then the check and the run.
    void Calculate1Click();
    /// Entering the Calculations page by its tab: the sort reset and, while the tab is visible,
    /// the check and the run again.
    void CalcTabSheetShow(bool tabVisible);

    /// The check of the duty's temperatures and the selection, then the run (at once or after the
    /// question).
    void CheckAndRun();
    /// Rates the selected sizes against the duty and shows the outcome.
    void Calculate(std::string_view material, long double wallConductivity);

    /// How many runs reached the engine (tests).
    int runCount() const { return m_runs; }

signals:
    /// Marks a group red; `CheckMark::None` sets every red mark back to black.
    void markRed(CheckMark mark);
    /// The Parameters page is to be shown (a refused check, no result).
    void showParametersPage();
    /// The Calculations page is to be shown (a run starts or has results).
    void showCalculationsPage();

private:
    int showMessage(const MessageSpec& spec);
    /// A duty value in the unit of its field on the Parameters page, with the unit's name.
    QString displayed(DutyField field, long double baseValue) const;
    /// The message that a side's liquid boils, with the pressure and the boiling temperature.
    QString boilingText(const TListNames& messages, const BoilingSide& boiling) const;
    /// Tells which liquid temperatures lie outside their tables and asks whether to calculate
    /// anyway; true for "Yes".
    bool continueOutsideTables(const TListNames& messages, const std::vector<OutsideTable>& outside);
    void noResultMessage(const TListNames& messages);
    /// Tells the user which data file or working copy is missing or unreadable.
    void dataErrorMessage(const TListNames& messages, const std::string& why);

    Settings& m_settings;
    ProgramFolder m_folder;
    HeatBalance& m_balance;
    SizeSelection& m_selection;
    CalculationsPanel& m_panel;
    QWidget* m_window;
    int m_runs = 0;
    bool m_automatic = true;
};

} // namespace velor
