// The modal message and file dialogs, answered from a queue while a test holds the answers.
#include "gui/widgets/modalanswers.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace velor {
namespace {
// Holds the head of a chain of answer objects linked through m_outer. The most recently
// constructed one that still exists is the one in force.
ModalAnswers*& installed()
{
    static ModalAnswers* answers = nullptr;
    return answers;
}
} // namespace

// The new object remembers the previous head as its outer one and becomes the head itself.
ModalAnswers::ModalAnswers() : m_outer(installed())
{
    installed() = this;
}

ModalAnswers::~ModalAnswers()
{
    // Answers may end in any order: this one leaves the chain wherever it stands.
    if (installed() == this) {
        installed() = m_outer;
        return;
    }
    // Walks from the head outward to the object whose m_outer is this one, then links it past this
    // one. For example, with A installed and then B, destroying A first sets B's m_outer to A's
    // outer.
    for (ModalAnswers* a = installed(); a; a = a->m_outer)
        if (a->m_outer == this) {
            a->m_outer = m_outer;
            return;
        }
}

ModalAnswers* ModalAnswers::current()
{
    return installed();
}

void ModalAnswers::nextButton(int position, std::function<void(const MessageSpec&)> seen)
{
    m_buttons.push_back({position, std::move(seen)});
}

void ModalAnswers::nextFile(const QString& path)
{
    m_files.push_back(path);
}

std::vector<MessageSpec> ModalAnswers::messages() const
{
    std::vector<MessageSpec> out;
    // Only Message questions are returned. Errors recorded by showError have the kind Error and
    // are left out.
    for (const Question& q : m_asked)
        if (q.kind == Question::Kind::Message)
            out.push_back(q.message);
    return out;
}

int ModalAnswers::askMessage(const MessageSpec& spec, QWidget* parent)
{
    ModalAnswers* answers = current();
    if (!answers)
        return MessageDialog::ask(spec, parent);
    Question question;
    question.message = spec;
    // The question is recorded before it is answered, so asked() lists it even when no button is
    // queued. With an empty queue the answer is 0, the first button.
    answers->m_asked.push_back(question);
    if (answers->m_buttons.empty())
        return 0;
    // The button is moved out before pop_front, because the front element is gone after the pop.
    // `seen` is then called with the message, and the queued position is returned.
    const Button button = std::move(answers->m_buttons.front());
    answers->m_buttons.pop_front();
    if (button.seen)
        button.seen(spec);
    return button.position;
}

QString ModalAnswers::openFileName(QWidget* parent, const QString& folder, const QString& filter)
{
    ModalAnswers* answers = current();
    if (!answers)
        return QFileDialog::getOpenFileName(parent, QString(), folder, filter);
    Question question;
    question.kind = Question::Kind::OpenFile;
    question.folder = folder;
    // Only the start folder is recorded; the filter is not. With no file queued, the answer is
    // empty, which a caller reads as cancelled.
    answers->m_asked.push_back(question);
    if (answers->m_files.empty())
        return QString();
    const QString path = answers->m_files.front();
    answers->m_files.pop_front();
    return path;
}

QString ModalAnswers::saveFileName(QWidget* parent, const QString& folder, const QString& proposal,
                                   const QString& filter, QString* selectedFilter, bool confirmOverwrite)
{
    ModalAnswers* answers = current();
    // The real dialog starts at `proposal` joined onto `folder` by QDir. A false
    // `confirmOverwrite` adds DontConfirmOverwrite.
    if (!answers)
        return QFileDialog::getSaveFileName(
            parent, QString(), QDir(folder).filePath(proposal), filter, selectedFilter,
            confirmOverwrite ? QFileDialog::Options()
                             : QFileDialog::Options(QFileDialog::DontConfirmOverwrite));
    // A queued filter is consumed only when the caller passes `selectedFilter`. Otherwise the
    // answer is the part of `filter` before the first ";;". For example, "Text (*.txt);;All (*)"
    // gives "Text (*.txt)".
    if (selectedFilter) {
        if (answers->m_filters.empty()) {
            *selectedFilter = filter.section(QStringLiteral(";;"), 0, 0);
        } else {
            *selectedFilter = answers->m_filters.front();
            answers->m_filters.pop_front();
        }
    }
    Question question;
    question.kind = Question::Kind::SaveFile;
    question.folder = folder;
    question.proposal = proposal;
    answers->m_asked.push_back(question);
    // Unlike openFileName, an empty file queue answers the standing save path, which is empty
    // unless setStandingSaveFile was called.
    if (answers->m_files.empty())
        return answers->m_standingSave;
    const QString path = answers->m_files.front();
    answers->m_files.pop_front();
    return path;
}

void ModalAnswers::showError(QWidget* parent, const QString& title, const QString& message)
{
    ModalAnswers* answers = current();
    if (!answers) {
        QMessageBox::critical(parent, title, message);
        return;
    }
    Question question;
    question.kind = Question::Kind::Error;
    // The error is only recorded, with no buttons. It takes nothing from the button queue, so
    // queued button answers still go to the next askMessage.
    question.message = MessageSpec{title, MessageKind::Error, {message}, {}};
    answers->m_asked.push_back(question);
}

} // namespace velor
