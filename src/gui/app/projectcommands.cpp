// Open, Save and Save As of project files, and the window read into and out of a project record.
#include "gui/app/projectcommands.h"

#include "core/directory/directory.h"
#include "core/project/projectnames.h"
#include "core/project/projectrecord.h"
#include "core/project/projectresult.h"
#include "gui/app/mainwindow.h"
#include "gui/calculations/calculationspanel.h"
#include "gui/design/designpanel.h"
#include "gui/parameters/parameterspanel.h"
#include "gui/units/extendededit.h"
#include "gui/widgets/guitext.h"
#include "gui/widgets/messagedialog.h"
#include "gui/widgets/modalanswers.h"
#include "gui/widgets/pages.h"

#include <QFileInfo>
#include <QTabWidget>
#include <optional>
#include <vector>

namespace velor {

namespace {

constexpr int kCalculationsPageIndex = 2;
constexpr std::size_t kMsgCondenserNote = 13; // "MsgData.dat": the vapor connection note

QString pathText(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

std::filesystem::path toPath(const QString& text)
{
    return std::filesystem::path(text.toStdString());
}

} // namespace

ProjectCommands::ProjectCommands(MainWindow& window) : QObject(&window), m_window(window)
{
    setObjectName(QStringLiteral("ProjectCommands"));
}

void ProjectCommands::reportError(const QString& message)
{
    ModalAnswers::showError(&m_window, QLatin1String(MainWindow::kTitle), message);
}

std::filesystem::path ProjectCommands::projectFolder() const
{
    const std::string stored = m_window.settings().group(SettingsGroupId::Project).string("Path");
    return stored.empty() ? m_window.settings().programFolder().projects() : std::filesystem::path(stored);
}

std::filesystem::path ProjectCommands::dialogFolder() const
{
    return dialogStartFolder(projectFolder(), m_window.settings().programFolder().projects());
}

// ---- The record and the window --------------------------------------------------------------

TProjectFileRec ProjectCommands::buildRecord() const
{
    ParametersPanel* parameters = m_window.parametersPanel();
    CalculationsPanel* calc = m_window.calculationsPanel();

    // The selected result; a list without a selected line saves its first line.
    const TResultTypeB* result = nullptr;
    if (calc->hasResults()) {
        const int line = calc->listState().selected();
        result = calc->listState().resultForLine(line >= 0 ? line : 0);
        if (!result)
            result = &calc->results().front();
    }
    const DutyInputs inputs = parameters->dutyInputs();
    std::string note;
    if (result) {
        calc->enableReportCommands(true);
        if (inputs.hotSide == HotSideKind::Condensing) {
            const TListNames messages = loadMessages(m_window.settings());
            note = condenserNote(messages.text(kMsgCondenserNote).value_or(std::string()),
                                 calc->vaporConnection());
        }
    }
    // The catalogue number of the variant shown on the Design page's open family tab.
    return projectRecord(m_window.projectPage()->texts(), inputs, calc->shownUnits(), result,
                         calc->shownDuty(), note, m_window.designPanel()->designation());
}

void ProjectCommands::restoreRecord(const TProjectFileRec& rec)
{
    ParametersPanel* parameters = m_window.parametersPanel();
    CalculationsPanel* calc = m_window.calculationsPanel();
    HeatBalance& balance = parameters->balance();

    // The Calculations page with its Rating page; the sort direction cannot be turned.
    QTabWidget* pages = m_window.pageControl();
    pages->setTabVisible(kCalculationsPageIndex, true);
    pages->setCurrentIndex(kCalculationsPageIndex);
    calc->showRatingPage();
    calc->setSortArrowEnabled(false);

    // Project page; the Prepared-by list becomes the one stored entry.
    m_window.projectPage()->setTexts(textsOf(rec));

    // Parameters page. Every write below is the program's own: no recalculation follows it and
    // every driver mark is clear afterwards.
    parameters->beginUnitChange();
    if (rec.SideHS == kSideTubes)
        parameters->rbSTCTubesHSClick();
    else if (rec.SideHS == kSideShell)
        parameters->rbSTCShellHSClick();
    if (rec.SideCS == kSideTubes)
        parameters->rbSTCTubesCSClick();
    else if (rec.SideCS == kSideShell)
        parameters->rbSTCShellCSClick();
    parameters->setUnitIndex(DutyField::Capacity, rec.UnitHeatLoad);
    parameters->setUnitIndex(DutyField::FoulingFactor, rec.UnitFoulingInput);

    // Fluids: the stored name is selected and its working copies rebuilt; a name the database
    // does not hold leaves its list as it is.
    auto chooseFluid = [&](FluidList list, const std::string& name, std::string_view key) {
        if (name.empty())
            return;
        m_window.settings().group(SettingsGroupId::UnitsFluids).WriteString(kDefaultsSection, key, name);
        balance.DropDownList(list);
        const FluidChoice& choice = balance.fluidList(list);
        for (std::size_t i = 0; i < choice.names.size(); ++i)
            if (choice.names[i] == name) {
                balance.SelectFluid(list, static_cast<int>(i));
                return;
            }
    };
    const bool condensing = rec.KindHS == kSideVaporCondenser;
    if (condensing)
        chooseFluid(FluidList::VaporHot, rec.FluidHS, "VaporHS");
    else
        chooseFluid(FluidList::LiquidHot, rec.FluidHS, "LiquidHS");
    chooseFluid(FluidList::LiquidCold, rec.FluidCS, "LiquidCS");

    // The hot-side page, then the units and values of the duty.
    parameters->showHotSidePage(condensing);
    const HotSideKind kind = condensing ? HotSideKind::Condensing : HotSideKind::Liquid;
    if (balance.hotSide() != kind)
        parameters->pcHotSideChange(condensing ? 1 : 0);
    for (const RecordedInput& input : recordedInputs(rec)) {
        if (input.unit)
            parameters->setUnitIndex(input.field, *input.unit);
        balance.setValue(input.field, input.value);
        parameters->field(input.field)->setISOValue(balance.value(input.field));
    }
    balance.clearDrivers();
    parameters->endUnitChange();
    // The loaded duty is a new duty: the marks of an earlier failed check go.
    parameters->markRed(CheckMark::None);
    parameters->selection().setDuty(balance.selectionDuty());

    // The result list: the saved result alone, or nothing.
    calc->clearResults();
    parameters->setSelectedSizes(rec.SizeName.empty() ? std::vector<std::string>{}
                                                      : std::vector<std::string>{rec.SizeName});
    if (rec.SizeName.empty()) {
        calc->resetRatingPage();
        calc->showVaporNote(QString());
        calc->enableReportCommands(false);
    } else {
        calc->setResults({restoredResult(rec)});
        calc->enableReportCommands(true);
        if (const auto inTubes = hotSideInTubes(rec.SideHS, rec.SideCS)) {
            if (*inTubes)
                parameters->rbSTCTubesHSClick();
            else
                parameters->rbSTCShellHSClick();
        }
        calc->selectLine(0);
        calc->ListBox2Click();
        // The saved variant comes back on the Design page when the size still has it.
        m_window.designPanel()->restoreDesignation(rec.TechDataName);
        // The result fields show what the file holds, also where the duty could not take it.
        calc->showSavedDuty(rec.FluidHS, rec.FluidCS, rec.FoulingFactor);
        calc->showVaporNote(condensing ? qs(rec.CondenserNote) : QString());
    }

    // Result units: from the file, except area, coefficients and LMTD, which keep their stored
    // settings.
    calc->setShownUnits(shownUnitsOf(rec));
}

// ---- Reading and writing --------------------------------------------------------------------

bool ProjectCommands::WriteProjectFile(const std::filesystem::path& path)
{
    const TProjectFileRec rec = buildRecord();
    // A customer that cannot be recorded (a read-only customer file) is reported; the project
    // itself is still saved.
    if (!rec.CustomerName.empty())
        if (const auto recorded = RecordCustomer(m_window.settings().programFolder(), customerOf(rec));
            !recorded)
            reportError(qs(recorded.error().message));
    const Status status = saveProjectFile(path, rec);
    if (!status) {
        reportError(qs(status.error().message));
        return false;
    }
    return true;
}

bool ProjectCommands::ReadProjectFile(const std::filesystem::path& path)
{
    const Result<ProjectFileContents> contents = loadProjectFile(path);
    if (!contents) {
        reportError(qs(contents.error().message));
        return false;
    }
    restoreRecord(contents->record);
    // After the Project page is filled: its edits retitle the window, but the title carries the
    // name of the file that Save writes.
    m_window.setWindowTitle(qs(titleForOpenedFile(path)));
    return true;
}

// ---- Commands -------------------------------------------------------------------------------

void ProjectCommands::Open1Click()
{
    if (m_window.saveChangesPrompt() == PromptAnswer::Cancel)
        return;
    const QString chosen =
        ModalAnswers::openFileName(&m_window, pathText(dialogFolder()), tr("Project files (*.dca)"));
    if (!chosen.isEmpty())
        ReadProjectFile(toPath(chosen));
}

bool ProjectCommands::Save1Click()
{
    const SavePlan plan =
        planSave(us(m_window.windowTitle()), projectFolder(), [](const std::filesystem::path& p) {
            std::error_code ignored;
            return std::filesystem::is_regular_file(p, ignored);
        });
    if (plan.action == SavePlan::Action::WriteExisting) {
        if (!WriteProjectFile(plan.file))
            return false;
        m_window.setWindowTitle(qs(plan.title));
        return true;
    }
    return saveThroughDialog(qs(plan.proposal), true);
}

bool ProjectCommands::SaveAs1Click()
{
    ProjectPage* project = m_window.projectPage();
    return saveThroughDialog(qs(joinNameAndNumber(us(project->projectName()), us(project->calcNumber()))),
                             false);
}

bool ProjectCommands::saveThroughDialog(const QString& proposal, bool retitle)
{
    const QString chosen = ModalAnswers::saveFileName(&m_window, pathText(dialogFolder()), proposal,
                                                      tr("Project files (*.dca)"));
    if (chosen.isEmpty())
        return false;
    const QFileInfo info(chosen);
    const std::filesystem::path folder = toPath(info.absolutePath());
    const auto file = chosenProjectFile(folder, us(info.fileName()));
    if (!file) {
        reportError(tr("The project needs a file name: %1").arg(chosen));
        return false;
    }
    if (!WriteProjectFile(file->file))
        return false;
    if (retitle)
        m_window.setWindowTitle(qs(file->title));
    m_window.settings()
        .group(SettingsGroupId::Project)
        .WriteString(kDefaultsSection, "Path", folder.string());
    return true;
}

} // namespace velor
