// A text field that holds an e-mail address or a home page and opens it: shown as a link
// (underlined, in the link colour, with the hand cursor) while it holds text; a click or Enter
// hands the address to the desktop's default handler.
#pragma once

#include "core/directory/directory.h"

#include <QLineEdit>
#include <QUrl>

namespace velor {

class LinkEdit : public QLineEdit
{
    Q_OBJECT
public:
    LinkEdit(LinkKind kind, QWidget* parent = nullptr);

    LinkKind kind() const { return m_kind; }
    /// The address the field opens ("mailto:" or "http://" + its text); empty for an empty field.
    QUrl address() const;
    /// Opens the address with the desktop's handler; an empty field opens nothing.
    void openLink();

signals:
    /// The field asked the desktop to open `address`.
    void linkOpened(const QUrl& address);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showAsLink();

    LinkKind m_kind;
    bool m_pressedWithoutSelection = false;
};

} // namespace velor
