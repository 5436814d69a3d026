// Qt event wiring of the value-field widgets: key filter with beep, paste and cut rules,
// leaving and entering, arrow-key and spin-button stepping.
#include "gui/units/extendededit.h"

#include "gui/units/beep.h"
#include "gui/units/spinbutton.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <algorithm>

namespace velor {

namespace {

// The system's decimal separator (a single ASCII character; '.' otherwise).
char systemDecimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    if (point.size() == 1 && point.at(0).unicode() < 128)
        return static_cast<char>(point.at(0).unicode());
    return '.';
}

bool isPasteOrCut(QKeyEvent* event)
{
    return event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
           (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ShiftModifier) ||
           (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ShiftModifier);
}

// Keys that type a character into the edit (and so pass the key filter). Editing and
// navigation keys other than Backspace and Enter never reach the filter.
bool typesCharacter(QKeyEvent* event, char32_t& ch)
{
    switch (event->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ch = 13;
        return true;
    case Qt::Key_Backspace:
        ch = 8;
        return true;
    default:
        break;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false; // shortcuts (copy, select all, ...) are not typed characters
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QList<uint> codes = text.toUcs4();
    if (codes.isEmpty())
        return false;
    ch = codes.front();
    return true;
}

} // namespace

TExtendedEdit::TExtendedEdit(QWidget* parent) : TExtendedEdit(ValueField::Kind::Plain, parent) {}

TExtendedEdit::TExtendedEdit(ValueField::Kind kind, QWidget* parent)
    : QLineEdit(parent), m_field(kind, systemDecimalSeparator())
{
    m_field.onTextChanged = [this] { syncFromField(); };
    QLineEdit::setText(QString::fromStdString(m_field.text()));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::textEdited, this, &TExtendedEdit::textEditedByUser);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (m_fitMinimum > 0)
            setFitsText(m_fitMinimum);
    });
}

void TExtendedEdit::setFitsText(int minimum)
{
    m_fitMinimum = minimum;
    // The text, the edit's own margins (2 pixels each side), the frame and the spin button's room.
    const QMargins margins = textMargins();
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int need =
        fontMetrics().horizontalAdvance(text()) + margins.left() + margins.right() + 4 + 2 * frame + 2;
    setMinimumWidth(std::max(minimum, need));
}

void TExtendedEdit::syncFromField()
{
    const QString text = QString::fromStdString(m_field.text());
    if (text == QLineEdit::text())
        return;
    m_syncing = true;
    QLineEdit::setText(text);
    m_syncing = false;
}

void TExtendedEdit::textEditedByUser(const QString& text)
{
    if (m_syncing)
        return;
    m_field.setText(text.toStdString());
    emit valueEdited();
}

void TExtendedEdit::takeOverText()
{
    // A text put into the edit from outside the core (QLineEdit::setText) counts as typed.
    const std::string shown = text().toStdString();
    if (shown != m_field.text())
        m_field.setText(shown);
}

long double TExtendedEdit::Value()
{
    takeOverText();
    return m_field.value();
}

void TExtendedEdit::setValue(long double displayValue)
{
    m_field.setValue(displayValue);
    syncFromField();
}

void TExtendedEdit::setISOValue(long double baseValue)
{
    m_field.setIsoValue(baseValue);
    syncFromField();
}

void TExtendedEdit::setISOMultiply(long double m)
{
    m_field.setIsoMultiply(m);
    syncFromField();
}

void TExtendedEdit::setISODivision(long double d)
{
    m_field.setIsoDivision(d);
    syncFromField();
}

void TExtendedEdit::setISODisplacement(long double s)
{
    m_field.setIsoDisplacement(s);
    syncFromField();
}

void TExtendedEdit::applyTriple(const UnitTriple& triple)
{
    m_field.applyTriple(triple);
    syncFromField();
}

void TExtendedEdit::setPrecision(int decimals)
{
    m_field.setPrecision(decimals);
}

void TExtendedEdit::setReadOnly(bool readOnly)
{
    QLineEdit::setReadOnly(readOnly);
    m_field.setReadOnly(readOnly);
    setAcceptDrops(m_field.allowsPasteAndCut());
}

void TExtendedEdit::keyPressEvent(QKeyEvent* event)
{
    if (isPasteOrCut(event)) {
        if (m_field.allowsPasteAndCut())
            QLineEdit::keyPressEvent(event);
        else
            event->accept();
        return;
    }
    char32_t ch = 0;
    if (!typesCharacter(event, ch)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The typed character joins the text outside the selection, which it replaces.
    QString kept = text();
    if (hasSelectedText())
        kept.remove(selectionStart(), selectedText().size());
    if (!m_field.acceptsCharacter(ch, kept.toStdString())) {
        event->accept();
        systemBeep();
        return;
    }
    // The keypad's decimal key types the locale's separator, whatever the keyboard layout says.
    if ((event->modifiers() & Qt::KeypadModifier) && (ch == '.' || ch == ',')) {
        QKeyEvent local(event->type(), event->key(), event->modifiers(),
                        QString(QChar::fromLatin1(m_field.decimalSeparator())), event->isAutoRepeat());
        QLineEdit::keyPressEvent(&local);
        event->setAccepted(local.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TExtendedEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (QApplication::mouseButtons() == Qt::NoButton)
        selectAll();
}

void TExtendedEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A context menu or another window taking the focus does not leave the field.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    takeOverText();
    const bool typed = m_field.typed();
    if (typed)
        m_field.value(); // the typed text as it stands, unclamped
    const long double before = m_field.isoValue();
    const bool bounded = m_field.isoMinValue() != m_field.isoMaxValue();
    const bool below = typed && bounded && before < m_field.isoMinValue();
    if (!m_field.leave())
        systemBeep();
    syncFromField();
    // The reformat itself is no entry; only a value that leaving changed (a clamp, an empty
    // text taken as the lower bound) is reported.
    if (typed && m_field.isoValue() != before) {
        emit valueEdited();
        if (below)
            emit raisedToLowerBound();
    }
}

void TExtendedEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    if (!m_field.allowsPasteAndCut()) {
        for (QAction* action : menu->actions()) {
            const QString name = action->objectName();
            if (name == QLatin1String("edit-paste") || name == QLatin1String("edit-cut"))
                action->setEnabled(false);
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TExtendedEdit::dragEnterEvent(QDragEnterEvent* event)
{
    if (!m_field.allowsPasteAndCut()) {
        event->ignore();
        return;
    }
    QLineEdit::dragEnterEvent(event);
}

void TExtendedEdit::dropEvent(QDropEvent* event)
{
    if (!m_field.allowsPasteAndCut()) {
        event->ignore();
        return;
    }
    QLineEdit::dropEvent(event);
}

void TExtendedEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the selection on X11: a paste like any other.
    if (event->button() == Qt::MiddleButton && !m_field.allowsPasteAndCut()) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// ---------------------------------------------------------------------------------------------

TExtendedSpinEdit::TExtendedSpinEdit(QWidget* parent)
    : TExtendedEdit(ValueField::Kind::Spin, parent), m_button(new TSpinButton(this))
{
    m_button->setFocusControl(this);
    setTextMargins(0, 0, TSpinButton::kWidth + 2, 0);
    connect(m_button, &TSpinButton::OnUpClick, this, &TExtendedSpinEdit::stepUp);
    connect(m_button, &TSpinButton::OnDownClick, this, &TExtendedSpinEdit::stepDown);
}

void TExtendedSpinEdit::stepUp()
{
    takeOverText();
    if (mutableField().stepUp()) {
        syncFromField();
        emit valueEdited();
    } else {
        systemBeep();
    }
}

void TExtendedSpinEdit::stepDown()
{
    takeOverText();
    if (mutableField().stepDown()) {
        syncFromField();
        emit valueEdited();
    } else {
        systemBeep();
    }
}

void TExtendedSpinEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up && !(event->modifiers() & ~Qt::KeypadModifier)) {
        stepUp();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Down && !(event->modifiers() & ~Qt::KeypadModifier)) {
        stepDown();
        event->accept();
        return;
    }
    TExtendedEdit::keyPressEvent(event);
}

void TExtendedSpinEdit::resizeEvent(QResizeEvent* event)
{
    TExtendedEdit::resizeEvent(event);
    const int frame = 2;
    m_button->setGeometry(width() - TSpinButton::kWidth - frame, frame, TSpinButton::kWidth,
                          height() - 2 * frame);
}

} // namespace velor
