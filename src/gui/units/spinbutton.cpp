// Up/down buttons with auto-repeat for the input value fields.
#include "gui/units/spinbutton.h"

#include <QToolButton>

namespace velor {

namespace {
// Creates one arrow half of the spin button, wired so the field beside it keeps the keyboard
// focus: with Qt::NoFocus the button never takes focus itself. Held down, it repeats after
// kFirstRepeatMs and then every kRepeatMs.
QToolButton* makeArrowButton(QWidget* parent, Qt::ArrowType arrow, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(TSpinButton::kFirstRepeatMs);
    button->setAutoRepeatInterval(TSpinButton::kRepeatMs);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(false);
    // A small arrow icon that fits a button 15 pixels wide and about half the control's height.
    button->setIconSize(QSize(7, 5));
    button->setStyleSheet(QStringLiteral("QToolButton { padding: 0px; margin: 0px; }"));
    return button;
}
} // namespace

TSpinButton::TSpinButton(QWidget* parent)
    : QWidget(parent), m_up(makeArrowButton(this, Qt::UpArrow, "upButton")),
      m_down(makeArrowButton(this, Qt::DownArrow, "downButton"))
{
    setObjectName(QStringLiteral("SpinButton"));
    setCursor(Qt::ArrowCursor);
    // A starting size only; the owning field sets the real geometry when it is resized.
    resize(kWidth, 17);
    // Pressing gives the field the focus first, so the step that clicked() brings later applies to
    // a focused field.
    connect(m_up, &QToolButton::pressed, this, &TSpinButton::focusField);
    connect(m_down, &QToolButton::pressed, this, &TSpinButton::focusField);
    // clicked() is emitted on release and by every auto-repeat step while the button is held.
    connect(m_up, &QToolButton::clicked, this, &TSpinButton::OnUpClick);
    connect(m_down, &QToolButton::clicked, this, &TSpinButton::OnDownClick);
}

void TSpinButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The upper half gets the rounded-down half and the lower one the remainder: at height 17, the
    // up button gets 8 pixels and the down button 9.
    const int upper = height() / 2;
    m_up->setGeometry(0, 0, width(), upper);
    m_down->setGeometry(0, upper, width(), height() - upper);
}

void TSpinButton::focusField()
{
    // The focus is not moved when no field is set, when it is disabled, or when it refuses focus.
    if (m_focusControl && m_focusControl->isEnabled() && m_focusControl->focusPolicy() != Qt::NoFocus)
        m_focusControl->setFocus(Qt::MouseFocusReason);
}

} // namespace velor
