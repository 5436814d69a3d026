// Refusing characters the code page of the user's files cannot hold, in text fields.
#include "gui/widgets/codepageguard.h"

#include "gui/units/beep.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QValidator>
#include <memory>

namespace velor {
namespace {

bool holds(const QString& text, CodePage codePage)
{
    return codePageHoldsText(text.toStdString(), codePage);
}

// The characters of `text` the code page cannot hold.
int strangers(const QString& text, CodePage codePage)
{
    int n = 0;
    for (const uint ch : text.toUcs4())
        n += codePageHolds(static_cast<char32_t>(ch), codePage) ? 0 : 1;
    return n;
}

// Keys, input-method texts, the paste shortcut and drops, for every kind of text field.
class KeyGuard final : public QObject
{
public:
    KeyGuard(QObject* parent, std::function<CodePage()> codePage)
        : QObject(parent), m_codePage(std::move(codePage))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const CodePage page = m_codePage();
        QString incoming;
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Paste) ||
                (key->key() == Qt::Key_Insert && key->modifiers() == Qt::ShiftModifier))
                incoming = QApplication::clipboard()->text();
            else if (!(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
                incoming = key->text();
            break;
        }
        case QEvent::InputMethod:
            incoming = static_cast<QInputMethodEvent*>(event)->commitString();
            break;
        case QEvent::Drop:
        case QEvent::DragMove:
        case QEvent::DragEnter: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (drop->mimeData() && !holds(drop->mimeData()->text(), page)) {
                drop->ignore();
                return true;
            }
            return QObject::eventFilter(watched, event);
        }
        default:
            return QObject::eventFilter(watched, event);
        }
        if (incoming.isEmpty() || holds(incoming, page))
            return QObject::eventFilter(watched, event);
        event->accept();
        systemBeep();
        return true;
    }

private:
    std::function<CodePage()> m_codePage;
};

// A line edit takes no edit that brings in a character the code page cannot hold (the context
// menu's paste included); characters already in the field do not block its editing.
class CodePageValidator final : public QValidator
{
public:
    CodePageValidator(QLineEdit* edit, std::function<CodePage()> codePage)
        : QValidator(edit), m_edit(edit), m_codePage(std::move(codePage))
    {
    }

    State validate(QString& input, int&) const override
    {
        const CodePage page = m_codePage();
        return strangers(input, page) > strangers(m_edit ? m_edit->text() : QString(), page) ? Invalid
                                                                                             : Acceptable;
    }

private:
    QPointer<QLineEdit> m_edit;
    std::function<CodePage()> m_codePage;
};

void guardLineEdit(QLineEdit* edit, const std::function<CodePage()>& codePage)
{
    edit->installEventFilter(new KeyGuard(edit, codePage));
    if (!edit->validator())
        edit->setValidator(new CodePageValidator(edit, codePage));
}

} // namespace

void guardCodePage(QWidget* field, std::function<CodePage()> codePage)
{
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        guardLineEdit(edit, codePage);
    } else if (auto* box = qobject_cast<QComboBox*>(field)) {
        if (box->lineEdit())
            guardLineEdit(box->lineEdit(), codePage);
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(field)) {
        text->installEventFilter(new KeyGuard(text, codePage));
        text->viewport()->installEventFilter(new KeyGuard(text, codePage));
        // A paste from the context menu: taken back at once when it brought in a stranger.
        auto known = std::make_shared<int>(0);
        QObject::connect(text, &QPlainTextEdit::textChanged, text, [text, codePage, known] {
            const int now = strangers(text->toPlainText(), codePage());
            if (now > *known && text->document()->isUndoAvailable()) {
                text->undo();
                systemBeep();
                return;
            }
            *known = now;
        });
    }
}

} // namespace velor
