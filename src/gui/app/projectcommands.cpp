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
    return m_window.session().record(m_window.condenserNotePrefix());
}

void ProjectCommands::restoreRecord(const TProjectFileRec& rec)
{
    // The Calculations page with its Rating page, where the restored result shows.
    QTabWidget* pages = m_window.pageControl();
    pages->setTabVisible(kCalculationsPageIndex, true);
    pages->setCurrentIndex(kCalculationsPageIndex);
    m_window.calculationsPanel()->showRatingPage();

    // The session takes the record over; the pages show what it holds.
    m_window.session().restore(rec);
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
    m_window.session().setFileName(path);
    // After the Project page is filled: its edits retitle the window, but the title carries the
    // name of the file that Save writes.
    m_window.titleAfterFile();
    m_window.session().setChanged(false);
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
    // The project's own file, wherever it lies, while the title still names it; a project renamed
    // on the Project page follows its new name.
    std::error_code unknown;
    const std::filesystem::path own = m_window.session().fileName();
    if (!own.empty() && std::filesystem::is_regular_file(own, unknown) &&
        qs(titleForOpenedFile(own)) == m_window.windowTitle())
        return saveTo(own);
    const SavePlan plan =
        planSave(us(m_window.windowTitle()), projectFolder(), [](const std::filesystem::path& p) {
            std::error_code ignored;
            return std::filesystem::is_regular_file(p, ignored);
        });
    if (plan.action == SavePlan::Action::WriteExisting) {
        if (!WriteProjectFile(plan.file))
            return false;
        m_window.session().setFileName(plan.file);
        m_window.session().setChanged(false);
        m_window.setWindowTitle(qs(plan.title));
        return true;
    }
    return saveThroughDialog(qs(plan.proposal));
}

bool ProjectCommands::SaveAs1Click()
{
    const ProjectTexts& texts = m_window.session().texts();
    return saveThroughDialog(qs(joinNameAndNumber(texts.ProjectName, texts.CalcNo)));
}

bool ProjectCommands::saveTo(const std::filesystem::path& file)
{
    if (!WriteProjectFile(file))
        return false;
    m_window.session().setFileName(file);
    m_window.session().setChanged(false);
    m_window.titleAfterFile();
    return true;
}

bool ProjectCommands::replaceAgreed(const std::filesystem::path& file)
{
    std::error_code ignored;
    if (!std::filesystem::exists(file, ignored))
        return true;
    const TListNames messages = loadMessages(m_window.settings());
    MessageSpec spec;
    spec.title = entryText(messages, kMsgQuestionTitle, tr("Confirm"));
    spec.kind = MessageKind::Question;
    spec.texts = {entryText(messages, kMsgReplaceFile, tr("%1 already exists. Do you want to replace it?"))
                      .arg(pathText(file.filename()))};
    spec.buttons = {entryText(messages, kMsgYes, tr("Yes")), entryText(messages, kMsgNo, tr("No"))};
    spec.defaultButton = 1;
    return ModalAnswers::askMessage(spec, &m_window) == 0;
}

bool ProjectCommands::saveThroughDialog(const QString& proposal)
{
    // The file written is the chosen name cut at its first ".": the question about replacing a
    // file is asked here, about that file, not by the dialog about the name typed.
    const QString chosen = ModalAnswers::saveFileName(&m_window, pathText(dialogFolder()), proposal,
                                                      tr("Project files (*.dca)"), nullptr, false);
    if (chosen.isEmpty())
        return false;
    const QFileInfo info(chosen);
    const std::filesystem::path folder = toPath(info.absolutePath());
    const auto file = chosenProjectFile(folder, us(info.fileName()));
    if (!file) {
        reportError(tr("The project needs a file name: %1").arg(chosen));
        return false;
    }
    if (!replaceAgreed(file->file))
        return false;
    if (!saveTo(file->file))
        return false;
    m_window.settings()
        .group(SettingsGroupId::Project)
        .WriteString(kDefaultsSection, "Path", folder.string());
    return true;
}

} // namespace velor
