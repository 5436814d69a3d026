// The engineer's work in one place: the duty with its heat balance, the fluid files and working
// copies, the size selection, the project texts, the result list with its selected line, the
// units the duty and the results are shown in, the chosen design variant, and the project's file
// name and changed flag. The screens show it and hand the user's edits to it; the project file
// and the calculation sheets are made from it alone.
#pragma once

#include "core/base/programfolder.h"
#include "core/catalogue/sizeselection.h"
#include "core/fluids/fluidfiles.h"
#include "core/project/projectfile.h"
#include "core/project/projectrecord.h"
#include "core/reports/calcsheet.h"
#include "core/settings/settings.h"
#include "core/workflow/calcdisplay.h"
#include "core/workflow/heatbalance.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velor {

/// What part of the session changed.
enum class SessionPart
{
    Texts,        ///< the project texts
    Duty,         ///< duty values, sides, fluids (a project restore)
    InputUnits,   ///< the unit indexes of the duty fields
    Selection,    ///< the selected sizes
    Results,      ///< the result list was replaced or emptied
    SelectedLine, ///< another line of the result list is selected
    ResultUnits,  ///< the unit indexes of the shown result, or the units standard
    Design,       ///< the chosen design variant
    File,         ///< file name or changed flag
    Whole,        ///< everything was replaced (a project restore)
};

/// The duty as it stood when the shown results were computed: values, sides, fluids and the
/// selected sizes. Equal snapshots mean the results still answer the duty.
struct DutySnapshot
{
    std::array<long double, kDutyFieldCount> values{};
    HotSideKind hotSide = HotSideKind::Liquid;
    FlowLocation hotLocation = FlowLocation::Tubes;
    std::string hotLiquid, coldLiquid, vapor;
    std::vector<std::string> sizes;

    bool operator==(const DutySnapshot&) const = default;
};

/// The rated duty as a result shows it: the heat balance's values of the side kind in use, in
/// base units, with the fluids' names.
ShownDuty shownDutyOf(const HeatBalance& balance);

class Session
{
public:
    using Listener = std::function<void(SessionPart)>;

    /// Reads the working limits of `folder`; the duty is empty until `startUp`.
    Session(Settings& settings, ProgramFolder folder);
    /// The same over other fluid files (a command-line call's own working folder and code page).
    Session(Settings& settings, ProgramFolder folder, FluidFiles files);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();

    Settings& settings() const { return m_settings; }
    const ProgramFolder& folder() const { return m_folder; }
    FluidFiles& files() { return m_files; }
    const FluidFiles& files() const { return m_files; }
    HeatBalance& balance() { return *m_balance; }
    const HeatBalance& balance() const { return *m_balance; }
    SizeSelection& selection() { return m_selection; }
    const SizeSelection& selection() const { return m_selection; }

    /// Start-up: the last fluids and their working copies, the last duty, the type tree.
    void startUp();

    /// Called with every change; the id it gives ends the subscription.
    int subscribe(Listener listener);
    void unsubscribe(int id);

    // ---- Project texts ----
    const ProjectTexts& texts() const { return m_texts; }
    void setTexts(const ProjectTexts& texts);

    // ---- Units in use ----
    /// The unit index of a duty field's box (0 for a plain number).
    std::int32_t inputUnit(DutyField f) const { return m_inputUnits[static_cast<std::size_t>(f)]; }
    void setInputUnit(DutyField f, std::int32_t index);
    const ShownUnits& resultUnits() const { return m_resultUnits; }
    void setResultUnits(const ShownUnits& units);
    /// The units standard in force (an index of the preset list; "Other" once a box was changed
    /// by hand).
    int unitPreset() const { return m_unitPreset; }
    void setUnitPreset(int preset);
    /// The duty as entered: sides, values and units.
    DutyInputs dutyInputs() const;

    // ---- Results ----
    const std::vector<TResultTypeB>& results() const { return m_results; }
    bool hasResults() const { return !m_results.empty(); }
    /// The list's lines, order and selected line.
    ResultListState& resultList() { return m_list; }
    const ResultListState& resultList() const { return m_list; }
    /// Replaces the result list (a run, a project load, the unrated display of a size): rating
    /// order, no line selected. The duty as it stands now is what the results answer.
    void setResults(std::vector<TResultTypeB> results);
    /// Empties the result list (New).
    void clearResults();
    /// Selects a line (−1: none); the shown duty is taken from the balance.
    void selectLine(int line);
    /// The result a project saves: the selected line, or the first line when none is selected.
    const TResultTypeB* savedResult() const;
    /// The shown results were computed for the duty and selection as they stand.
    bool resultsCurrent() const;
    /// The rated duty shown with the selected result.
    const ShownDuty& shownDuty() const { return m_shownDuty; }
    /// The vapor connection designation of the last condensing run.
    const std::string& vaporConnection() const { return m_vaporConnection; }
    void setVaporConnection(std::string designation) { m_vaporConnection = std::move(designation); }
    /// The note shown under a restored condensing result (empty otherwise).
    const std::string& restoredCondenserNote() const { return m_restoredNote; }
    /// The fouling factor a restored project shows with its result (m2K/kW), until another line
    /// is shown.
    std::optional<long double> restoredFouling() const { return m_restoredFouling; }

    // ---- Design ----
    /// The catalogue number of the chosen design variant (empty: none).
    const std::string& designVariant() const { return m_designVariant; }
    void setDesignVariant(const std::string& catalogNumber);

    // ---- File ----
    const std::filesystem::path& fileName() const { return m_fileName; }
    void setFileName(const std::filesystem::path& file);
    bool changed() const { return m_changed; }
    void setChanged(bool changed);

    // ---- The project record ----
    /// The project record of the work: texts, duty with its units and, when there are results,
    /// the saved result with the duty it was shown for and the chosen design variant.
    /// `notePrefix` is the text the condenser note begins with (message 13).
    TProjectFileRec record(const std::string& notePrefix = {}) const;
    /// Puts a project record back: texts, sides, fluids (their working copies rebuilt; a name
    /// the database lacks leaves its list as it is), duty values and units, the saved result as
    /// a one-line list with its line selected, the design variant. No flow is recomputed and
    /// every driver mark is clear afterwards. The file name is left to the caller.
    void restore(const TProjectFileRec& rec);

    /// The calculation sheet records of the result a project saves, with the technical data of
    /// `designVariant` (the chosen variant when given none). nullopt without a selected result.
    std::optional<CalcSheetData> sheetData(const SheetProjectTexts& texts, const std::string& notePrefix,
                                           std::optional<std::string> designVariant = std::nullopt) const;

private:
    void notify(SessionPart part);
    DutySnapshot snapshot() const;
    void chooseFluid(FluidList list, const std::string& name);

    Settings& m_settings;
    ProgramFolder m_folder;
    FluidFiles m_files;
    SizeSelection m_selection;
    std::unique_ptr<HeatBalance> m_balance;

    ProjectTexts m_texts;
    std::array<std::int32_t, kDutyFieldCount> m_inputUnits{};
    ShownUnits m_resultUnits;
    int m_unitPreset = 0;

    std::vector<TResultTypeB> m_results;
    ResultListState m_list;
    std::optional<DutySnapshot> m_resultsFor;
    ShownDuty m_shownDuty;
    std::string m_vaporConnection;
    std::string m_restoredNote;
    std::optional<long double> m_restoredFouling;
    std::string m_designVariant;

    std::filesystem::path m_fileName;
    bool m_changed = false;

    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextListener = 0;
};

} // namespace velor
