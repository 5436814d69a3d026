// The engineer's work in one place, its project record and its calculation sheet.
#include "core/workflow/session.h"

#include "core/catalogue/catalogue.h"
#include "core/project/projectresult.h"

#include <algorithm>

namespace velor {

namespace {

using F = DutyField;

} // namespace

ShownDuty shownDutyOf(const HeatBalance& b)
{
    // The hot side's kind picks between the liquid and the vapor (VC) field sets; the cold side
    // always uses the C-side fields.
    const bool liquid = b.hotSide() == HotSideKind::Liquid;
    ShownDuty d;
    d.hotFluid = liquid ? b.liquidHot() : b.vapor();
    d.coldFluid = b.liquidCold();
    d.heatLoad = b.value(F::Capacity);
    d.unitsInSeries = b.value(F::NoUnitsSeries);
    d.unitsInParallel = b.value(F::NoUnitsParallel);
    // In file order: inlet pressure, inlet temperature, mass flow, inlet volume flow, outlet
    // temperature, outlet volume flow.
    d.hot = {b.value(liquid ? F::InletPressHSide : F::InletPressHSideVC),
             b.value(liquid ? F::InletTempHSide : F::InletTempHSideVC),
             b.value(liquid ? F::MassFlowHSide : F::MassFlowHSideVC),
             b.value(liquid ? F::InletVolFlowHSide : F::InletVolFlowHSideVC),
             b.value(liquid ? F::OutletTempHSide : F::OutletTempHSideVC),
             b.value(liquid ? F::OutletVolFlowHSide : F::OutletVolFlowHSideVC)};
    // The cold side's values come in the same file order as the hot side's.
    d.cold = {b.value(F::InletPressCSide),   b.value(F::InletTempCSide),  b.value(F::MassFlowCSide),
              b.value(F::InletVolFlowCSide), b.value(F::OutletTempCSide), b.value(F::OutletVolFlowCSide)};
    return d;
}

// Delegates with fluid files built from the same folder.
Session::Session(Settings& settings, ProgramFolder folder) : Session(settings, folder, FluidFiles(folder)) {}

// The members are initialised in declaration order, so m_folder already holds the moved-in folder
// when ReadWorkingLimits reads it; the moved-from parameter is not used.
Session::Session(Settings& settings, ProgramFolder folder, FluidFiles files)
    : m_settings(settings), m_folder(std::move(folder)), m_files(std::move(files)),
      m_selection(ReadWorkingLimits(m_folder))
{
    // The balance keeps a pointer to m_selection. It is declared after m_selection, so it is
    // destroyed before m_selection.
    m_balance = std::make_unique<HeatBalance>(m_files, m_settings, &m_selection);
    // The list holds a pointer into m_results, so every place that replaces or empties m_results
    // calls setResults again.
    m_list.setResults(&m_results);
}

Session::~Session() = default;

// Fluids are restored before the duty. The type tree is built before the selection is given the
// balance's duty.
void Session::startUp()
{
    m_balance->RestoreFluids();
    m_balance->RestoreDuty();
    m_selection.BuildTypeTree(m_folder);
    m_selection.setDuty(m_balance->selectionDuty());
}

int Session::subscribe(Listener listener)
{
    // Ids count up from 0 and are not handed out twice, so unsubscribing one id removes only that
    // listener.
    const int id = m_nextListener++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void Session::unsubscribe(int id)
{
    // An id that is not subscribed removes nothing.
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

void Session::notify(SessionPart part)
{
    // A listener may subscribe or unsubscribe while being told: tell a copy.
    const auto listeners = m_listeners;
    for (const auto& [id, listener] : listeners)
        if (listener)
            listener(part);
}

void Session::setTexts(const ProjectTexts& texts)
{
    // Each setter reports only a real change, so assigning an equal value notifies no listener.
    if (texts == m_texts)
        return;
    m_texts = texts;
    notify(SessionPart::Texts);
}

void Session::setInputUnit(DutyField f, std::int32_t index)
{
    std::int32_t& unit = m_inputUnits[static_cast<std::size_t>(f)];
    if (unit == index)
        return;
    unit = index;
    notify(SessionPart::InputUnits);
}

void Session::setResultUnits(const ShownUnits& units)
{
    if (units == m_resultUnits)
        return;
    m_resultUnits = units;
    notify(SessionPart::ResultUnits);
}

void Session::setUnitPreset(int preset)
{
    if (preset == m_unitPreset)
        return;
    m_unitPreset = preset;
    // A changed preset is reported as ResultUnits, the same part setResultUnits reports.
    notify(SessionPart::ResultUnits);
}

DutyInputs Session::dutyInputs() const
{
    DutyInputs in;
    in.hotSide = m_balance->hotSide();
    in.hotLocation = m_balance->hotLocation();
    // Each field's value from the balance is paired with the unit index of its box at the same
    // position.
    for (const DutyFieldInfo& info : dutyFields()) {
        const auto i = static_cast<std::size_t>(info.field);
        in.values[i] = m_balance->value(info.field);
        in.units[i] = m_inputUnits[i];
    }
    return in;
}

// ---- Results --------------------------------------------------------------------------------

DutySnapshot Session::snapshot() const
{
    DutySnapshot s;
    for (const DutyFieldInfo& info : dutyFields())
        s.values[static_cast<std::size_t>(info.field)] = m_balance->value(info.field);
    s.hotSide = m_balance->hotSide();
    s.hotLocation = m_balance->hotLocation();
    s.hotLiquid = m_balance->liquidHot();
    s.coldLiquid = m_balance->liquidCold();
    s.vapor = m_balance->vapor();
    s.sizes = m_selection.selected();
    return s;
}

// The new list starts with no line selected. The snapshot records the duty these results answer,
// and the note and fouling of a restored project are dropped.
void Session::setResults(std::vector<TResultTypeB> results)
{
    m_results = std::move(results);
    m_list.setResults(&m_results);
    m_list.select(-1);
    m_resultsFor = snapshot();
    m_restoredNote.clear();
    m_restoredFouling.reset();
    notify(SessionPart::Results);
}

void Session::clearResults()
{
    m_results.clear();
    m_list.setResults(&m_results);
    // Without a snapshot, resultsCurrent reads false until the next setResults.
    m_resultsFor.reset();
    m_restoredNote.clear();
    notify(SessionPart::Results);
}

void Session::selectLine(int line)
{
    m_list.select(line);
    // The shown duty is refreshed only when a line is actually selected; selecting −1 keeps the
    // previous one.
    if (m_list.selected() >= 0) {
        m_shownDuty = shownDutyOf(*m_balance);
        m_restoredFouling.reset();
    }
    notify(SessionPart::SelectedLine);
}

const TResultTypeB* Session::savedResult() const
{
    if (m_results.empty())
        return nullptr;
    const int line = m_list.selected();
    if (const TResultTypeB* result = m_list.resultForLine(line >= 0 ? line : 0))
        return result;
    return &m_results.front();
}

bool Session::resultsCurrent() const
{
    // The results are current only when some exist, a snapshot was taken, and every field value,
    // side, fluid name and selected size still matches it.
    return hasResults() && m_resultsFor && *m_resultsFor == snapshot();
}

// ---- Design and file ------------------------------------------------------------------------

void Session::setDesignVariant(const std::string& catalogNumber)
{
    if (catalogNumber == m_designVariant)
        return;
    m_designVariant = catalogNumber;
    notify(SessionPart::Design);
}

void Session::setFileName(const std::filesystem::path& file)
{
    if (file == m_fileName)
        return;
    m_fileName = file;
    notify(SessionPart::File);
}

void Session::setChanged(bool changed)
{
    if (changed == m_changed)
        return;
    m_changed = changed;
    notify(SessionPart::File);
}

// ---- The project record ---------------------------------------------------------------------

TProjectFileRec Session::record(const std::string& notePrefix) const
{
    const TResultTypeB* result = savedResult();
    std::string note;
    // A note is written only for a condensing hot side with a result; a liquid duty gets an empty
    // note.
    if (result && m_balance->hotSide() == HotSideKind::Condensing) {
        note = condenserNote(notePrefix, m_vaporConnection);
        // A restored condensing result keeps the note its project holds.
        if (note.empty())
            note = m_restoredNote;
    }
    return projectRecord(m_texts, dutyInputs(), m_resultUnits, result, m_shownDuty, note, m_designVariant);
}

void Session::chooseFluid(FluidList list, const std::string& name)
{
    // An empty name leaves the list and its selection untouched.
    if (name.empty())
        return;
    // DropDownList is called before fluidList is read. A name not among its names selects nothing,
    // so the list stays as it was.
    m_balance->DropDownList(list);
    const FluidChoice& choice = m_balance->fluidList(list);
    const auto found = std::find(choice.names.begin(), choice.names.end(), name);
    if (found != choice.names.end())
        m_balance->SelectFluid(list, static_cast<int>(found - choice.names.begin()));
}

void Session::restore(const TProjectFileRec& rec)
{
    HeatBalance& b = *m_balance;
    m_texts = textsOf(rec);

    // Every write below is the program's own: no recalculation follows it.
    b.BeginPreset();
    // A SideHS or SideCS other than kSideTubes or kSideShell leaves that side's location as it
    // was.
    if (rec.SideHS == kSideTubes)
        b.SelectLocation(true, FlowLocation::Tubes);
    else if (rec.SideHS == kSideShell)
        b.SelectLocation(true, FlowLocation::Shell);
    if (rec.SideCS == kSideTubes)
        b.SelectLocation(false, FlowLocation::Tubes);
    else if (rec.SideCS == kSideShell)
        b.SelectLocation(false, FlowLocation::Shell);
    m_inputUnits[static_cast<std::size_t>(F::Capacity)] = rec.UnitHeatLoad;
    m_inputUnits[static_cast<std::size_t>(F::FoulingFactor)] = rec.UnitFoulingInput;
    // The file keeps the units of the liquid hot side's pressure-drop window also for a
    // condensing duty.
    m_inputUnits[static_cast<std::size_t>(F::MinPressDropHSide)] = rec.UnitPressDropMinHS;
    m_inputUnits[static_cast<std::size_t>(F::MaxPressDropHSide)] = rec.UnitPressDropMaxHS;

    const bool condensing = rec.KindHS == kSideVaporCondenser;
    // The fluids are chosen before the hot side's kind is switched, and both come before the duty
    // values are written.
    chooseFluid(condensing ? FluidList::VaporHot : FluidList::LiquidHot, rec.FluidHS);
    chooseFluid(FluidList::LiquidCold, rec.FluidCS);
    const HotSideKind kind = condensing ? HotSideKind::Condensing : HotSideKind::Liquid;
    if (b.hotSide() != kind)
        b.SwitchHotSide(kind);
    for (const RecordedInput& input : recordedInputs(rec)) {
        if (input.unit)
            m_inputUnits[static_cast<std::size_t>(input.field)] = *input.unit;
        // The value the balance holds after setValue is what onWrite is given. It can differ from
        // input.value.
        b.setValue(input.field, input.value);
        if (b.onWrite)
            b.onWrite(input.field, b.value(input.field));
    }
    b.EndPreset();
    // The selection takes the duty only after EndPreset, so it sees the whole restored duty.
    m_selection.setDuty(b.selectionDuty());

    // The result list: the saved result alone, selected, or nothing.
    m_selection.setSelected(rec.SizeName.empty() ? std::vector<std::string>{}
                                                 : std::vector<std::string>{rec.SizeName});
    // The vapor connection is cleared in both branches, so record falls back to m_restoredNote for
    // a condensing project.
    m_vaporConnection.clear();
    // With no size saved, everything tied to a result is reset, including the shown duty and the
    // design variant.
    if (rec.SizeName.empty()) {
        m_results.clear();
        m_list.setResults(&m_results);
        m_resultsFor.reset();
        m_restoredNote.clear();
        m_shownDuty = ShownDuty{};
        m_restoredFouling.reset();
        m_designVariant.clear();
    } else {
        // When hotSideInTubes gives no answer, the location set from SideHS above stands.
        if (const auto inTubes = hotSideInTubes(rec.SideHS, rec.SideCS))
            b.SelectLocation(true, *inTubes ? FlowLocation::Tubes : FlowLocation::Shell);
        m_results = {restoredResult(rec)};
        m_list.setResults(&m_results);
        m_list.select(0);
        // The snapshot is taken after every duty write, so resultsCurrent is true right after a
        // restore.
        m_resultsFor = snapshot();
        // The result shows what the file holds, also where the duty could not take it.
        m_shownDuty = shownDutyOf(b);
        // The file's fluid names replace the balance's, which may differ when the database lacked
        // a name.
        m_shownDuty.hotFluid = rec.FluidHS;
        m_shownDuty.coldFluid = rec.FluidCS;
        m_restoredNote = condensing ? rec.CondenserNote : std::string();
        m_restoredFouling = rec.FoulingFactor;
        m_designVariant = rec.TechDataName;
    }
    m_resultUnits = shownUnitsOf(rec);
    // The changed flag is cleared without a File notice; the single Whole notice below covers
    // every part.
    m_changed = false;

    notify(SessionPart::Whole);
}

std::optional<CalcSheetData> Session::sheetData(const SheetProjectTexts& texts, const std::string& notePrefix,
                                                std::optional<std::string> designVariant) const
{
    if (m_list.selected() < 0)
        return std::nullopt;
    TProjectFileRec rec = record(notePrefix);
    if (rec.SizeName.empty())
        return std::nullopt;
    // A given variant replaces only the copy's TechDataName; m_designVariant stays as it is.
    if (designVariant)
        rec.TechDataName = *designVariant;
    return BuildSheetData(rec, m_settings, m_files, texts);
}

} // namespace velor
