// The contents of the "P&arameters" page: the duty fields with their unit boxes, the hot side
// ("Liquid" / "Vapor Condenser") and the cold side, the fluid lists, the tube/shell radios, the
// type tree "Heat Exchangers" and the list "Selected Heat Exchangers". The widgets forward every
// change to the heat balance and the size selection and show what those hold.
#pragma once

#include "core/base/programfolder.h"
#include "core/catalogue/sizeselection.h"
#include "core/fluids/fluidfiles.h"
#include "core/project/projectrecord.h"
#include "core/settings/language.h"
#include "core/workflow/heatbalance.h"
#include "core/workflow/session.h"
#include "gui/widgets/unitboxes.h"

#include <QComboBox>
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QGridLayout;
class QGroupBox;
class QAction;
class QLabel;
class QMenu;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace velor {

class TExtendedSpinEdit;

/// A fluid drop-down list that reports when it is about to drop down.
class FluidComboBox : public QComboBox
{
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;

signals:
    void dropDown();
};

class ParametersPanel : public QWidget
{
    Q_OBJECT
public:
    /// Builds the page contents and registers the unit boxes and value fields in `units` (the
    /// Parameters page's set). The page shows the duty, fluids and size selection of `session`
    /// and hands the user's edits to it. Nothing is restored until `startUp`.
    ParametersPanel(Settings& settings, Session& session, UnitBoxSet* units, QWidget* parent = nullptr);
    ~ParametersPanel() override;

    /// Start-up, after the input units and decimals are applied: the last fluids and working
    /// copies, the last duty with its flows from the heat load, and the type tree.
    void startUp();
    /// Shut-down: stores the last duty.
    void shutDown();

    HeatBalance& balance() { return *m_balance; }
    SizeSelection& selection() { return m_selection; }
    TExtendedSpinEdit* field(DutyField f) const { return m_fields[static_cast<std::size_t>(f)]; }
    /// The duty as entered: hot side, arrangement, every field's base value and unit index.
    DutyInputs dutyInputs() const;
    /// Hands the unit of every duty field's box to the session.
    void unitsToSession();
    /// Selects a unit index in the box of a field (an index outside the list: no selection).
    void setUnitIndex(DutyField f, int index);
    /// Shows the liquid or the condenser page of the hot side without the switch's handler.
    void showHotSidePage(bool condensing);
    /// Marks a temperature field and its label red (the calculation's input check) or black.
    void setFieldRed(DutyField f, bool red);
    /// Replaces the selected sizes as a whole (a loaded project, the size of a project opened from
    /// the command line): the list shows exactly these names and the tree ticks exactly their nodes.
    void setSelectedSizes(const std::vector<std::string>& names);
    /// Marks the caption "Heat Exchangers" and every tree node red (empty selection).
    void markTreeRed();
    /// The red marks of the calculation's input check: the group's temperature field and label,
    /// or the tree for an empty selection; `CheckMark::None` turns every mark black.
    void markRed(CheckMark mark);
    /// The red marks of a failed temperature check: every temperature of the failed condition.
    void markTemperatures(CheckMark mark);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    /// Around a unit-set preset or a re-application of units and decimals by the main window:
    /// the redisplays are not user changes, every driver mark is cleared.
    void beginUnitChange();
    void endUnitChange();
    /// New project: every field to 0 in its display unit, every mark clear.
    void clearDuty();

    /// Captions and hints from the language's "Data.dat"; entries the file lacks keep their text.
    void translate(const TListNames& texts);
    /// The family nodes of the tree: at start-up (`oldData` empty) a node whose text is the key of
    /// entry 2-6 takes that entry's text; after a language switch a node whose text is the old
    /// entry's text takes the new entry's text.
    void translateTree(const TListNames& oldData, const TListNames& newData);

    // Handlers of the page's controls.
    void pcHotSideChange(int index);
    void rbSTCTubesHSClick();
    void rbSTCShellHSClick();
    void rbSTCTubesCSClick();
    void rbSTCShellCSClick();
    void cbLiquidHSideDropDown();
    void cbLiquidCSideDropDown();
    void cbVaporHSideDropDown();
    void cbLiquidHSideChange(int index);
    void cbLiquidCSideChange(int index);
    void cbVaporHSideChange(int index);
    void TreeNT1Checked(QTreeWidgetItem* item);
    /// A node's tick as shown: partial for a ticked type or family with an unticked size below.
    Qt::CheckState tickShown(int id) const;
    /// The tree's least width: its longest name whole.
    void fitTreeWidth();
    /// The "Liquid" buttons: the liquid editor on the side's liquid at the side's inlet pressure;
    /// afterwards the fluid lists and working copies follow the edited database.
    void btnLiquidHSClick();
    void btnLiquidCSClick();
    /// The "Vapor" button: the vapor editor on the selected vapor.
    void btnVaporHSClick();
    /// The toolbar's "Fluids": the liquid editor on the first stored liquid at its lowest pressure.
    void tbFluidsClick(bool parametersActive);
    FluidFiles& files() { return m_files; }
    /// The current node of the type tree changed: a size node names the technical-data size.
    void TreeNT1Changing(QTreeWidgetItem* item);
    /// The tree's pop-up menu for a node: "Technical Data" on a size node, none (nullptr) on any
    /// other node. Either way the technical-data size is set from the node or cleared.
    QMenu* TreeNT1GetPopupMenu(QTreeWidgetItem* item);
    /// "Print Technical Data" of the selected-sizes list's pop-up menu: nothing unless an entry
    /// is selected.
    void PrintTechData1Click();

signals:
    /// A size node became the current node (`size` and its type file) or another node did (both
    /// empty).
    void techDataSizeChosen(const QString& size, const QString& typeFile);
    /// The pop-up menu was asked for on a node: its technical-data size, or both empty.
    void techDataSizeForMenu(const QString& size, const QString& typeFile);
    /// "Standard performance" and "Other" of the pop-up menu.
    void standardPerformanceRequested();
    void otherVariantsRequested();

public:
    void edCapacityChange();
    /// The change event of any value field.
    void edFieldChange(DutyField f);
    /// A negative flow typed into `f` was taken as 0: the field is marked and the user told.
    void tellNegativeFlow(DutyField f);

signals:
    /// The selected entries of the list of selected sizes, in list order, to print the technical
    /// data sheets of their standard variants.
    void printTechnicalData(const QStringList& entries);
    /// An entry of the list of selected sizes was double-clicked: the size's name.
    void selectedSizeDoubleClicked(const QString& size);

private:
    struct Guard;
    QWidget* buildGeneral();
    QWidget* buildLiquidPage(bool hot);
    QWidget* buildCondenserPage();
    QWidget* buildArrangement();
    QWidget* buildTree();
    /// A label, a value field and (for a physical quantity) a unit box in a grid row.
    void addFieldRow(QGridLayout* grid, int row, DutyField f, const QString& caption);
    FluidComboBox* makeFluidBox(const char* name, FluidList list);
    QPushButton* makeEditorButton(const char* name, const QString& caption);
    /// Opens the liquid editor on `name` at `pressure` kPa and rebuilds what it may have changed.
    void openLiquidEditor(const std::string& name, long double pressure, bool parametersActive);

    void showValue(DutyField f, long double baseValue);
    void showFluidList(FluidList list);
    void showSides();
    void buildTreeItems();
    void showSelection();
    void afterDutyChange();
    /// A restored project: units, sides, fluid lists, values and the selection from the session.
    void showSession(SessionPart part);

    Settings& m_settings;
    Session& m_session;
    ProgramFolder m_folder;
    QPointer<UnitBoxSet> m_units;
    FluidFiles& m_files;        // the session's
    SizeSelection& m_selection; // the session's
    HeatBalance* m_balance;     // the session's
    int m_subscription = -1;
    int m_applyingUnits = 0;              // >0: the boxes are being set from the session
    std::optional<DutyField> m_lastTyped; // the duty field the user last typed a value into
    int m_silent = 1;                     // >0: value-field changes are the program's own, not forwarded

    std::array<TExtendedSpinEdit*, kDutyFieldCount> m_fields{};
    std::array<QLabel*, kDutyFieldCount> m_labels{};
    std::array<FluidComboBox*, 3> m_fluidBoxes{};

    QTabWidget* pcHotSide = nullptr;
    QWidget* LiquidHotSide = nullptr;
    QWidget* VaporCondHotSide = nullptr;
    QTabWidget* pcColdSide = nullptr;
    QWidget* LiquidColdSide = nullptr;
    QPushButton* btnLiquidHS = nullptr;
    QPushButton* btnLiquidCS = nullptr;
    QPushButton* btnVaporHS = nullptr;
    QRadioButton* rbSTCTubesHS = nullptr;
    QRadioButton* rbSTCShellHS = nullptr;
    QRadioButton* rbSTCTubesCS = nullptr;
    QRadioButton* rbSTCShellCS = nullptr;
    QLabel* lblHeatExchangers = nullptr;
    QTreeWidget* TreeNT1 = nullptr;
    QMenu* PopupMenuTree = nullptr;
    QMenu* TechnicalData2 = nullptr;
    QAction* StandardPerform1 = nullptr;
    QAction* Other1 = nullptr;
    QLabel* lblSelectedHeatExchangers = nullptr;
    QListWidget* ListBox1 = nullptr;
    QAction* PrintTechData1 = nullptr;     // pop-up menu of ListBox1
    std::vector<QTreeWidgetItem*> m_items; // by node id of the selection's tree
    std::vector<QGroupBox*> m_inletGroups;
    std::vector<QGroupBox*> m_outletGroups;
    std::vector<QGroupBox*> m_hotGroups;
    std::vector<QGroupBox*> m_coldGroups;
};

} // namespace velor
