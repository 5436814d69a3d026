// The Calculate command.
#include "gui/calculations/calculatecommand.h"

#include "core/engine/dutycheck.h"
#include "core/engine/run.h"
#include "core/units/units.h"
#include "core/workflow/calcdisplay.h"
#include "gui/calculations/calculationspanel.h"
#include "gui/calculations/progresswindow.h"
#include "gui/parameters/parameterspanel.h"
#include "gui/widgets/guitext.h"
#include "gui/widgets/modalanswers.h"

#include <QLocale>
#include <memory>

namespace velor {

// The window is the QObject parent, so the window owns the command. The folder is moved in, while
// the settings, balance, selection and panel are held by reference and must outlive the command.
CalculateCommand::CalculateCommand(Settings& settings, ProgramFolder folder, HeatBalance& balance,
                                   SizeSelection& selection, CalculationsPanel& panel, QWidget* window)
    : QObject(window), m_settings(settings), m_folder(std::move(folder)), m_balance(balance),
      m_selection(selection), m_panel(panel), m_window(window)
{
}

// Only `CheckMark::None` clears: it sets the ten duty fields and the selection back to black. Any
// other mark only adds red and leaves earlier marks standing.
void markDutyCheck(ParametersPanel& page, CheckMark mark)
{
    const bool condensing = page.balance().hotSide() == HotSideKind::Condensing;
    if (mark == CheckMark::None) {
        for (DutyField f : {DutyField::InletTempHSide, DutyField::OutletTempHSide,
                            DutyField::InletTempHSideVC, DutyField::OutletTempHSideVC,
                            DutyField::InletTempCSide, DutyField::OutletTempCSide, DutyField::InletPressHSide,
                            DutyField::InletPressHSideVC, DutyField::InletPressCSide, DutyField::Capacity})
            page.setFieldRed(f, false);
        page.selection().clearRed();
        return;
    }
    switch (mark) {
    case CheckMark::ColdOutlet:
    case CheckMark::ColdInlet:
    case CheckMark::HotOutlet:
    case CheckMark::HotInlet:
        page.markTemperatures(mark);
        break;
    case CheckMark::HeatLoad:
        page.setFieldRed(DutyField::Capacity, true);
        break;
    case CheckMark::HotPressure:
        // With a condensing hot side the inlet pressure is the condenser's (VC) field, so that is
        // the field marked.
        page.setFieldRed(condensing ? DutyField::InletPressHSideVC : DutyField::InletPressHSide, true);
        break;
    case CheckMark::ColdPressure:
        page.setFieldRed(DutyField::InletPressCSide, true);
        break;
    case CheckMark::HotBoiling:
        for (DutyField f :
             {DutyField::InletTempHSide, DutyField::OutletTempHSide, DutyField::InletPressHSide})
            page.setFieldRed(f, true);
        break;
    case CheckMark::ColdBoiling:
        for (DutyField f :
             {DutyField::InletTempCSide, DutyField::OutletTempCSide, DutyField::InletPressCSide})
            page.setFieldRed(f, true);
        break;
    case CheckMark::Selection:
        page.markTreeRed();
        break;
    case CheckMark::None:
        break;
    }
}

// The sort is reset and both pages are shown before the check, so a refused check can still switch
// to the Parameters page through its signal.
void CalculateCommand::Calculate1Click()
{
    m_panel.ResetSort();
    emit showCalculationsPage();
    m_panel.showRatingPage();
    CheckAndRun();
}

// The sort is reset on every call, but the check and the run happen only while the tab is visible.
void CalculateCommand::CalcTabSheetShow(bool tabVisible)
{
    m_panel.ResetSort();
    if (tabVisible)
        CheckAndRun();
}

int CalculateCommand::showMessage(const MessageSpec& spec)
{
    return ModalAnswers::askMessage(spec, m_window);
}

// A field without a quantity shows the base value with one decimal and no unit. Otherwise the unit
// index is read from the UnitsInput group under the field's unit key, with the key's default or 0,
// and the converted value is shown with one decimal, e.g. "12.3" followed by a space and the
// unit's name.
QString CalculateCommand::displayed(DutyField field, long double baseValue) const
{
    const DutyFieldInfo& info = dutyFieldInfo(field);
    if (!info.quantity)
        return QLocale().toString(static_cast<double>(baseValue), 'f', 1);
    const SettingKey* key = findSettingKey(SettingsGroupId::UnitsInput, info.unitKey);
    const int index = m_settings.group(SettingsGroupId::UnitsInput)
                          .ReadInteger(kDefaultsSection, info.unitKey, key ? key->intDefault : 0);
    return QLocale().toString(static_cast<double>(convertFromBase(*info.quantity, index, baseValue)), 'f',
                              1) +
           QLatin1Char(' ') + qs(std::string(unitName(*info.quantity, index)));
}

// The hot or cold inlet pressure and inlet temperature fields supply the units, so the boiling
// point is stated in the units the user entered.
QString CalculateCommand::boilingText(const TListNames& messages, const BoilingSide& boiling) const
{
    const bool hot = boiling.side == DutySide::Hot;
    return qs(liquidBoilsText(
        messages, hot,
        displayed(hot ? DutyField::InletPressHSide : DutyField::InletPressCSide, boiling.pressure)
            .toStdString(),
        displayed(hot ? DutyField::InletTempHSide : DutyField::InletTempCSide, boiling.tBoiling)
            .toStdString()));
}

// Each outside entry becomes one line: its temperature and the table's first and last
// temperatures, all in the unit of that side's inlet temperature field. The question "Calculate
// anyway?" is added as the last line.
bool CalculateCommand::continueOutsideTables(const TListNames& messages,
                                             const std::vector<OutsideTable>& outside)
{
    QStringList lines;
    for (const OutsideTable& o : outside) {
        const bool hot = o.side == DutySide::Hot;
        const DutyField t = hot ? DutyField::InletTempHSide : DutyField::InletTempCSide;
        lines << qs(outsideTableText(messages, hot, o.liquid, displayed(t, o.temperature).toStdString(),
                                     displayed(t, o.tFirst).toStdString(),
                                     displayed(t, o.tLast).toStdString()));
    }
    lines << entryText(messages, kMsgCalculateAnyway, QStringLiteral("Calculate anyway?"));
    // Asked with the built-in texts when the message file cannot be read: the run never starts
    // on properties the user was not told about.
    auto spec = messageFromFile(messages, kMsgQuestionTitle, MessageKind::Question, lines, {kMsgYes, kMsgNo});
    if (!spec)
        spec = MessageSpec{QStringLiteral("Question"),
                           MessageKind::Question,
                           lines,
                           {QStringLiteral("Yes"), QStringLiteral("No")}};
    // Answer 0 is the first button, "Yes".
    return showMessage(*spec) == 0;
}

// The check receives whether the selection is empty. When the check refuses, the message is a zero
// heat load, a boiling side or wrong temperatures, in that order. The message appears only when
// the file gives a spec, but the red mark and the switch to the Parameters page happen in every
// case.
void CalculateCommand::CheckAndRun()
{
    const Duty duty = m_balance.runDuty();
    const FluidFiles files(m_folder);
    const DutyCheck check = CheckDuty(duty, m_selection.selected().empty(), files);
    const CheckMark mark = check.mark;
    const TListNames messages = loadMessages(m_settings);
    if (mark != CheckMark::None) {
        const QString text = mark == CheckMark::HeatLoad
                                 ? entryText(messages, kMsgEmptyDuty,
                                             tr("The heat load is zero: there is no duty to calculate. "
                                                "Enter the heat load or the flows."))
                             : check.boiling ? boilingText(messages, *check.boiling)
                                             : entryText(messages, kMsgWrongTemperatures, QString());
        if (auto spec = messageFromFile(messages, kMsgErrorTitle, MessageKind::Error, {text}, {kMsgOk}))
            showMessage(*spec);
        emit markRed(mark);
        emit showParametersPage();
        return;
    }
    // Earlier red marks are cleared before any question or run, because `markDutyCheck` never
    // clears them on its own.
    emit markRed(CheckMark::None);
    if (!check.outside.empty() && !continueOutsideTables(messages, check.outside))
        return;
    // In automatic mode the run starts without a question, using the fixed wall material and
    // conductivity.
    if (m_automatic) {
        Calculate(kWallMaterial, kWallConductivity);
        return;
    }
    // Ask before calculating; without the message file there is no question and no run.
    auto spec = messageFromFile(messages, kMsgQuestionTitle, MessageKind::Question,
                                {entryText(messages, kMsgAskCalculate, QString())}, {kMsgOk, kMsgCancel});
    // Answer 0 is "OK"; "Cancel", or a closed dialog, gives another index and no run.
    if (spec && showMessage(*spec) == 0)
        Calculate(kWallMaterial, kWallConductivity);
}

void CalculateCommand::noResultMessage(const TListNames& messages)
{
    // The contact for the no-result text comes from the PrintContact group, with "Poland" as its
    // default.
    const std::string contact =
        m_settings.group(SettingsGroupId::PrintContact).ReadString(kDefaultsSection, "Contact", "Poland");
    QStringList lines;
    for (const std::string& line : noResultLines(messages, contact))
        lines << qs(line);
    if (auto spec =
            messageFromFile(messages, kMsgInformationTitle, MessageKind::Information, lines, {kMsgOk}))
        showMessage(*spec);
}

void CalculateCommand::dataErrorMessage(const TListNames& messages, const std::string& why)
{
    // A missing or unreadable data file or working copy is said as such, never shown as "no
    // result"; the old results go, since they no longer belong to the duty.
    m_panel.setResults({});
    // The entry text falls back to its English wording, and a missing spec falls back to an
    // English "Warning" with the same lines, so a data error is always reported.
    const QString text =
        entryText(messages, kMsgDataFileError, QStringLiteral("A data file cannot be read:"));
    if (auto spec = messageFromFile(messages, kMsgErrorTitle, MessageKind::Error, {text, qs(why)}, {kMsgOk}))
        showMessage(*spec);
    else
        showMessage(MessageSpec{
            QStringLiteral("Warning"), MessageKind::Error, {text, qs(why)}, {QStringLiteral("OK")}});
    emit showParametersPage();
}

// The Rating page is reset before the selection is even checked, so an empty selection also leaves
// a blank page.
void CalculateCommand::Calculate(std::string_view material, long double wallConductivity)
{
    // A clean Rating page; nothing to rate without a selection.
    m_panel.resetRatingPage();
    const std::vector<std::string>& selected = m_selection.selected();
    if (selected.empty())
        return;
    const TListNames messages = loadMessages(m_settings);
    const Duty duty = m_balance.runDuty();

    // Nothing to rate when no selected size belongs to a type rated for the duty; a data file
    // that is missing or unreadable is said first.
    const TypeLists lists = SizesToRate(m_folder, selected, duty.hotSide);
    const FluidFiles files(m_folder);
    // `CheckRunData` runs before the emptiness test, so a missing file is reported as a data error
    // rather than as "no result".
    if (const Status ready = CheckRunData(m_folder, files, lists, duty); !ready) {
        dataErrorMessage(messages, ready.error().message);
        return;
    }
    if (allEmpty(lists)) {
        // No size to rate: the old results go with the emptied list box, so that no stale
        // result stays behind the empty page.
        m_panel.setResults({});
        noResultMessage(messages);
        emit showParametersPage();
        return;
    }

    // The run, with the progress window showing the size being rated.
    const auto progress =
        std::make_unique<ProgBCalc>(entryText(messages, kMsgProgressCaption, QString()), m_window);
    progress->show();
    RunOptions options;
    options.wallMaterial = material;
    options.wallConductivity = wallConductivity;
    options.progress = [&progress](const RunProgress& p) { progress->showProgress(p); };
    // The counter grows before the engine is called, so a run that ends in a data error still
    // counts.
    ++m_runs;
    CalculationOutcome outcome = velor::Calculate(m_folder, files, duty, selected, options);
    progress->close();
    if (!outcome.status) {
        dataErrorMessage(messages, outcome.status.error().message);
        return;
    }
    // The vapor connection is handed over before the result test, so an empty result still updates
    // it.
    if (duty.hotSide == HotSideKind::Condensing)
        m_panel.setVaporConnection(outcome.vaporConnection);

    if (outcome.results.empty()) {
        // The result list is empty; Preview and Print keep their state, the note stays.
        m_panel.setResults({});
        noResultMessage(messages);
        emit showParametersPage();
        return;
    }
    // Results: the list in rating order, the vapor note, the stored duty, line 0 shown.
    m_panel.enableReportCommands(true);
    m_panel.setResults(std::move(outcome.results));
    m_panel.setCalculatedAt(QDateTime::currentDateTime());
    emit showCalculationsPage();
    if (duty.hotSide == HotSideKind::Condensing) {
        m_panel.showVaporNote(qs(vaporNoteText(messages, outcome.vaporConnection)));
    } else {
        m_panel.showVaporNote(QString());
    }
    // The duty is stored only after a run that gave results.
    m_balance.StoreDuty();
    // The first line is selected and shown only when the list has lines, which keeps
    // `selectLine(0)` off an empty list.
    if (!m_panel.listState().lines().empty()) {
        m_panel.selectLine(0);
        m_panel.ListBox2Click();
    }
}

} // namespace velor
