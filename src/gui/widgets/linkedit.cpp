// Link fields: their look follows their text; a click or Enter opens the address.
#include "gui/widgets/linkedit.h"

#include "gui/widgets/guitext.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>

namespace velor {

LinkEdit::LinkEdit(LinkKind kind, QWidget* parent) : QLineEdit(parent), m_kind(kind)
{
    // The look is set once here for the starting text. After that, textChanged updates it on every
    // change, including text the program sets.
    connect(this, &QLineEdit::textChanged, this, &LinkEdit::showAsLink);
    showAsLink();
}

QUrl LinkEdit::address() const
{
    // linkAddress turns the shown text into an address by the field's kind. An empty result gives
    // an empty QUrl, which openLink ignores.
    const std::string address = linkAddress(m_kind, us(text()));
    return address.empty() ? QUrl() : QUrl(qs(address), QUrl::TolerantMode);
}

void LinkEdit::openLink()
{
    const QUrl url = address();
    if (url.isEmpty() || !url.isValid())
        return;
    // The signal is emitted before the address is opened, and openUrl's result is not checked.
    emit linkOpened(url);
    QDesktopServices::openUrl(url);
}

void LinkEdit::showAsLink()
{
    // Text made only of spaces does not look like a link. The plain look takes the application's
    // default text colour, not whatever colour the widget had before.
    const bool link = !text().trimmed().isEmpty();
    QFont f = font();
    f.setUnderline(link);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::Text, link ? p.color(QPalette::Link) : QPalette().color(QPalette::Text));
    setPalette(p);
    setCursor(link ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

void LinkEdit::keyPressEvent(QKeyEvent* event)
{
    // Only Enter with no modifier, or with the keypad modifier alone, opens the address.
    // Shift+Enter and similar keys go to QLineEdit.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !(event->modifiers() & ~Qt::KeypadModifier)) {
        openLink();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void LinkEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    // Only a left press arms the open-on-release check.
    m_pressedWithoutSelection = event->button() == Qt::LeftButton;
}

void LinkEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    // A plain click opens the address; dragging to select text does not.
    if (event->button() == Qt::LeftButton && m_pressedWithoutSelection && !hasSelectedText())
        openLink();
    // Cleared so that the next release opens the address only after a new press.
    m_pressedWithoutSelection = false;
}

} // namespace velor
