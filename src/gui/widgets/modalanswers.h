// The modal message and file dialogs of the program, and the one place a test answers them.
// While a ModalAnswers object exists no dialog opens: each question takes the next queued answer
// (or its default: the first button of a message, a cancelled file dialog) and is recorded.
#pragma once

#include "gui/widgets/messagedialog.h"

#include <QString>
#include <deque>
#include <functional>
#include <vector>

class QWidget;

namespace velor {

class ModalAnswers
{
public:
    /// One question the program asked.
    struct Question
    {
        enum class Kind
        {
            Message,
            OpenFile,
            SaveFile,
            Error,
        };
        Kind kind = Kind::Message;
        MessageSpec message; ///< a message's title, kind, texts and buttons
        QString folder;      ///< a file dialog's start folder
        QString proposal;    ///< a save dialog's proposed file name
    };

    ModalAnswers();
    ~ModalAnswers();
    ModalAnswers(const ModalAnswers&) = delete;
    ModalAnswers& operator=(const ModalAnswers&) = delete;

    /// The next message is answered with the button at `position` (−1: closed without a button);
    /// `seen`, when given, is told the message.
    void nextButton(int position, std::function<void(const MessageSpec&)> seen = {});
    /// The next file dialog answers `path` (empty: cancelled).
    void nextFile(const QString& path);
    /// The filter the next save dialog that offers a choice of filters answers with.
    void nextFilter(const QString& filter) { m_filters.push_back(filter); }
    /// What a save dialog answers when no file is queued (empty: cancelled).
    void setStandingSaveFile(const QString& path) { m_standingSave = path; }

    const std::vector<Question>& asked() const { return m_asked; }
    /// The messages asked so far, in order.
    std::vector<MessageSpec> messages() const;
    void clearAsked() { m_asked.clear(); }

    /// The answers in force, or null when the dialogs open.
    static ModalAnswers* current();

    /// The program's dialogs ask through these.
    static int askMessage(const MessageSpec& spec, QWidget* parent);
    static QString openFileName(QWidget* parent, const QString& folder, const QString& filter);
    /// `selectedFilter`, when given, receives the filter chosen (answered: the next queued filter,
    /// else the first of `filter`).
    /// `confirmOverwrite` false: the dialog does not ask about an existing file (the caller asks
    /// about the file it really writes).
    static QString saveFileName(QWidget* parent, const QString& folder, const QString& proposal,
                                const QString& filter, QString* selectedFilter = nullptr,
                                bool confirmOverwrite = true);
    /// An error box with one OK button.
    static void showError(QWidget* parent, const QString& title, const QString& message);

private:
    struct Button
    {
        int position = 0;
        std::function<void(const MessageSpec&)> seen;
    };
    std::deque<Button> m_buttons;
    std::deque<QString> m_files;
    std::deque<QString> m_filters;
    QString m_standingSave;
    std::vector<Question> m_asked;
    ModalAnswers* m_outer = nullptr;
};

} // namespace velor
