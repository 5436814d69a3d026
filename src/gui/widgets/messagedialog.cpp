// The message dialog: icon, padded lines and a row of buttons answered by position.
#include "gui/widgets/messagedialog.h"

#include "core/workflow/calcdisplay.h"
#include "gui/widgets/guitext.h"
#include "gui/widgets/modalanswers.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace velor {

// Starts the list with one empty string, so the joined text opens with a blank line. For example,
// {"Saved"} gives {"", "    Saved    "}, which joins with '\n' into "\n    Saved    ". An empty
// `texts` gives just the single empty line.
QStringList MessageDialog::messageLines(const QStringList& texts)
{
    QStringList lines{QString()};
    const QString pad(4, QLatin1Char(' '));
    for (const QString& text : texts)
        lines << pad + text + pad;
    return lines;
}

MessageDialog::MessageDialog(const MessageSpec& spec, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MessageDialog"));
    setWindowTitle(spec.title);
    setModal(true);
    // The dialog takes the parent's font, so its text matches the window that asked it. Without a
    // parent it keeps the default font.
    if (parent)
        setFont(parent->font());

    // Information is set before the switch, so the pixmap already has a value if `spec.kind` holds
    // none of the four cases.
    QStyle::StandardPixmap pixmap = QStyle::SP_MessageBoxInformation;
    switch (spec.kind) {
    case MessageKind::Information:
        pixmap = QStyle::SP_MessageBoxInformation;
        break;
    case MessageKind::Warning:
        pixmap = QStyle::SP_MessageBoxWarning;
        break;
    case MessageKind::Error:
        pixmap = QStyle::SP_MessageBoxCritical;
        break;
    case MessageKind::Question:
        pixmap = QStyle::SP_MessageBoxQuestion;
        break;
    }
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("lblIcon"));
    // The icon is scaled to the style's message-box icon size, so all four kinds show at the same
    // size.
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(pixmap, nullptr, this).pixmap(size, size));
    icon->setAlignment(Qt::AlignTop);

    auto* text = new QLabel(messageLines(spec.texts).join(QLatin1Char('\n')), this);
    text->setObjectName(QStringLiteral("lblText"));
    // Plain text, so a text that contains markup is shown as written and never rendered as rich
    // text.
    text->setTextFormat(Qt::PlainText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(text, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Each button captures its own position `i`. A click stores it in m_answer and accepts, so
    // answer() is an index into `spec.buttons`. Closing the dialog any other way leaves m_answer
    // at -1.
    for (int i = 0; i < spec.buttons.size(); ++i) {
        auto* button = new QPushButton(spec.buttons.at(i), this);
        button->setObjectName(QStringLiteral("btnAnswer%1").arg(i));
        button->setMinimumWidth(80);
        // A `defaultButton` outside 0..size-1 matches no button, so then no button is the default
        // and none takes the focus.
        if (i == spec.defaultButton) {
            button->setDefault(true);
            button->setFocus();
        }
        connect(button, &QPushButton::clicked, this, [this, i] {
            m_answer = i;
            accept();
        });
        buttons->addWidget(button);
    }
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // SetFixedSize makes the dialog take its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int MessageDialog::ask(const MessageSpec& spec, QWidget* parent)
{
    // The dialog lives on the stack, and exec() blocks until it closes. The answer is read before
    // the dialog is destroyed at the end of the call.
    MessageDialog dialog(spec, parent);
    dialog.exec();
    return dialog.answer();
}

TListNames loadMessages(const Settings& settings)
{
    return LoadLanguageFile(settings, "MsgData.dat");
}

std::optional<MessageSpec> messageFromFile(const TListNames& messages, std::size_t titleEntry,
                                           MessageKind kind, const QStringList& texts,
                                           const std::vector<std::size_t>& buttonEntries)
{
    // An empty list is taken to mean the file could not be read. Entries missing from a non-empty
    // list fall back to empty strings, not to nullopt.
    if (messages.empty())
        return std::nullopt;
    MessageSpec spec;
    spec.title = entryText(messages, titleEntry, QString());
    spec.kind = kind;
    spec.texts = texts;
    for (std::size_t entry : buttonEntries)
        spec.buttons << entryText(messages, entry, QString());
    return spec;
}

void showDataFileError(const Settings& settings, const std::string& why, QWidget* parent)
{
    // Both texts fall back when the file is unreadable: the line uses its built-in English, and
    // the dialog gets an English title and an OK button. The message goes through ModalAnswers, so
    // a test that holds answers sees it instead of a dialog.
    const TListNames messages = loadMessages(settings);
    const QString text =
        entryText(messages, kMsgDataFileError, QStringLiteral("A data file cannot be read:"));
    const QString detail = QString::fromStdString(why);
    if (auto spec = messageFromFile(messages, kMsgErrorTitle, MessageKind::Error, {text, detail}, {kMsgOk}))
        ModalAnswers::askMessage(*spec, parent);
    else
        ModalAnswers::askMessage(
            MessageSpec{
                QStringLiteral("Warning"), MessageKind::Error, {text, detail}, {QStringLiteral("OK")}},
            parent);
}

} // namespace velor
