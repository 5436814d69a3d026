// The OK / Cancel row at the foot of the settings dialogs.
#include "gui/widgets/dialogbuttons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace velor {

// OK is the default button, so Enter in the dialog presses it. Only Cancel is connected here, to
// reject, and the caller connects OK. The returned row has no parent, so the caller must add it to
// a layout, which then owns it.
DialogButtons makeDialogButtons(QDialog* dialog, const QString& okText, const QString& cancelText)
{
    DialogButtons buttons;
    buttons.ok = new QPushButton(okText, dialog);
    buttons.ok->setObjectName(QStringLiteral("btnOK"));
    buttons.ok->setDefault(true);
    buttons.cancel = new QPushButton(cancelText, dialog);
    buttons.cancel->setObjectName(QStringLiteral("btnCancel"));
    QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    buttons.row = new QHBoxLayout;
    // The stretch pushes both buttons to the right-hand end of the row.
    buttons.row->addStretch(1);
    buttons.row->addWidget(buttons.ok);
    buttons.row->addWidget(buttons.cancel);
    return buttons;
}

} // namespace velor
