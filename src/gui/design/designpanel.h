// The contents of the "&Design" page: the five family tabs "Technical Data" (`PageControl3`) with
// the exchanger type, the working conditions, the material group and the connection boxes, the
// family picture, the standard and clear buttons and the sheet buttons. The narrowing itself is
// the core's `DesignOptions`; the page shows its state and forwards the user's choices.
#pragma once

#include "core/base/programfolder.h"
#include "core/settings/settings.h"
#include "core/techdata/designoptions.h"
#include "core/workflow/heatbalance.h"

#include <QComboBox>
#include <QWidget>
#include <array>
#include <optional>
#include <string>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace velor {

/// An option box that reports when its list is about to drop down.
class DesignComboBox : public QComboBox
{
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;

signals:
    void dropDown();
};

class DesignPanel : public QWidget
{
    Q_OBJECT
public:
    DesignPanel(Settings& settings, ProgramFolder folder, QWidget* parent = nullptr);

    /// The duty whose working conditions choose the candidates of a tree size.
    void setBalance(const HeatBalance* balance) { m_balance = balance; }

    // ---- What the page holds ----
    const DesignOptions& options() const { return m_options; }
    const THERecList& TechDataCandidates() const { return m_options.TechDataCandidates(); }
    /// The candidates narrowed by every box with an entry selected; the sheet prints the first.
    THERecList ConfiguredTechData() const { return m_options.ConfiguredTechData(); }
    /// The design check: a family tab is visible and every box of it has an entry selected.
    bool designComplete() const { return m_options.designComplete(); }
    /// The catalogue number of the variant shown, empty when none (what a project stores).
    std::string designation() const { return m_options.designation(); }
    /// The size and type file the sheet commands of the page use (last tree size or result).
    const std::string& techDataSize() const { return m_techDataSize; }
    const std::string& techDataTypeFile() const { return m_techDataTypeFile; }

    // ---- Entry points ----
    /// A result was selected: its family tab with the size name and empty boxes; the candidates
    /// are those of the size for the duty. On M, RUV and RUVW the captions say which side is in
    /// the tubes or coil.
    void showResult(const std::string& sizeName, const std::string& typeFile, THERecList candidates,
                    FlowLocation hotLocation);
    /// A size node chosen in the type tree: its candidates for the duty, the family tab with empty
    /// boxes and the plain captions.
    void TreeSizeChosen(const std::string& sizeName, const std::string& typeFile);
    /// Any other node: no technical-data size, the visible tab's boxes and type emptied.
    void TreeSizeCleared();
    /// The tree's pop-up menu opened on a size node (nullopt: on another node).
    void setTechDataSize(const std::optional<std::pair<std::string, std::string>>& sizeAndFile);
    /// "Standard performance" of the tree's menu: the size's standard variants, the tab filled from
    /// the first.
    void StandardPerform1Click();
    /// "Other" of the tree's menu: every variant of the size, empty boxes, the page brought forward.
    void Other1Click();
    /// Restores a saved variant: the first candidate with that catalogue number fills the tab.
    bool restoreDesignation(const std::string& designation);
    /// The design check failed: the captions of the boxes without a selection turn red.
    void markIncompleteRed();
    /// New project: the tab set hidden, no candidates.
    void reset();

    /// Captions from the language's "Data.dat" (empty: the built-in English).
    void translate(const TListNames& texts);
    /// The connection types of the visible tab are shown in `language` from now on.
    void setLanguage(const std::string& language);

    // ---- Handlers ----
    void btnDefaultClick();
    void btnClearClick();
    void boxDropDown(DesignBox box);
    void boxChange(DesignBox box, int index);

signals:
    /// Preview and Print of the technical data sheet (the picture buttons of every tab).
    void previewRequested();
    void printRequested();
    /// A tree size was chosen (true) or another node (false): Preview and Print follow.
    void reportCommandsEnabled(bool enabled);
    /// A tree size became the selection: selection context "Parameters", current type file.
    void parametersSelection(const std::string& typeFile);
    /// "Other" asks to bring the Design page to the front.
    void designPageRequested();
    /// The boxes were redrawn: the variant shown (`designation`) may be another one.
    void variantChanged();

private:
    struct FamilyTab
    {
        QWidget* sheet = nullptr;
        QLineEdit* edHEType = nullptr;
        QLabel* lblHEType = nullptr;
        std::array<DesignComboBox*, kDesignBoxCount> boxes{};
        std::array<QLabel*, kDesignBoxCount> labels{};
        QGroupBox* gbConnections = nullptr;
        QGroupBox* gbHot = nullptr;          // M, RUV, RUVW: "Hot Side"
        QGroupBox* gbCold = nullptr;         // M, RUV, RUVW: "ColdSide"
        std::array<QGroupBox*, 4> gbPlate{}; // P1, P2: hot inlet, hot outlet, cold outlet, cold inlet
        QPushButton* btnDefault = nullptr;
        QPushButton* btnClear = nullptr;
        QToolButton* sbPreview = nullptr;
        QToolButton* sbPrint = nullptr;
    };

    QWidget* buildTab(DesignFamily family);
    DesignComboBox* addBox(FamilyTab& tab, DesignFamily family, DesignBox box, QWidget* parent,
                           QGridLayout* grid, int row);
    FamilyTab& tab(DesignFamily family);
    /// Shows the options' family tab as the only tab, or hides the tab set.
    void showFamily();
    /// Redraws the boxes, the exchanger type and the caption colours of the visible tab.
    void showState();
    /// Captions of every tab; while a result is shown, the tube/shell words on M, RUV and RUVW.
    void applyCaptions(const TListNames& texts);
    /// The current language's "Data.dat" when it yields entries, otherwise the texts last applied.
    TListNames captionData() const;

    Settings& m_settings;
    ProgramFolder m_folder;
    const HeatBalance* m_balance = nullptr;
    DesignOptions m_options;
    std::string m_techDataSize;
    std::string m_techDataTypeFile;
    std::optional<FlowLocation> m_hotLocation; // set while a result's tab is shown
    TListNames m_data;                         // "Data.dat" the captions were last taken from

    QTabWidget* PageControl3 = nullptr;
    std::array<FamilyTab, 5> m_tabs{};
};

} // namespace velor
