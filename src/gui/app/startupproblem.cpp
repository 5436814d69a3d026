// The start-up problem message.
#include "gui/app/startupproblem.h"

#include "core/workflow/calcdisplay.h"
#include "gui/widgets/guitext.h"
#include "gui/widgets/messagedialog.h"
#include "gui/widgets/modalanswers.h"

#include <cstdio>

namespace velor {

// The message is built from the language file that the settings store names, and each text falls
// back to its English wording when the entry is missing.
void showStartupProblem(SettingsStore& store, const ProgramFolder& folder, StartupProblem problem,
                        const std::string& detail)
{
    // The settings are built here only for this message, from the store and the program folder, so
    // that the messages of the stored language can be loaded.
    const Settings settings(store, folder);
    const TListNames messages = loadMessages(settings);
    QString text;
    switch (problem) {
    case StartupProblem::UserData:
        text = entryText(messages, kMsgUserDataError, QStringLiteral("Your data folder cannot be prepared:"));
        break;
    case StartupProblem::WorkingCopies:
        text = entryText(messages, kMsgWorkingCopiesError,
                         QStringLiteral("The fluid working copies cannot be made:"));
        break;
    case StartupProblem::Settings:
        text = entryText(messages, kMsgDataFileError, QStringLiteral("A data file cannot be read:"));
        break;
    }
    // The text and its detail go to standard error before the modal dialog opens, on one line that
    // starts with "velor:".
    std::fprintf(stderr, "velor: %s %s\n", text.toLocal8Bit().constData(), detail.c_str());
    MessageSpec spec;
    // When the message file gives no spec, an English "Warning" with the same two lines and an
    // "OK" button is shown instead, so the problem is always shown.
    if (auto fromFile =
            messageFromFile(messages, kMsgErrorTitle, MessageKind::Error, {text, qs(detail)}, {kMsgOk}))
        spec = *fromFile;
    else
        spec = MessageSpec{
            QStringLiteral("Warning"), MessageKind::Error, {text, qs(detail)}, {QStringLiteral("OK")}};
    ModalAnswers::askMessage(spec, nullptr);
}

} // namespace velor
