// The printout contact dialog ("Poland" or "Czech Republic", stored as `Contact`).
#include "gui/app/contactdialog.h"

#include "gui/widgets/dialogbuttons.h"
#include "gui/widgets/guitext.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velor {

// The dialog takes the parent's font when there is one. Only OK is connected here, and only OK
// writes the settings.
ContactDialog::ContactDialog(Settings& settings, QWidget* parent) : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("ContactPrev"));
    if (parent)
        setFont(parent->font());
    const TListNames texts = loadScreenTexts(settings, "ContactPrev.dat");
    setWindowTitle(entryText(texts, LangEntry::ContactPrevCaption));

    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("gbContact"));
    rbPoland = new QRadioButton(entryText(texts, LangEntry::ContactPrevRbPoland), group);
    rbPoland->setObjectName(QStringLiteral("rbPoland"));
    rbCzechRepublic = new QRadioButton(entryText(texts, LangEntry::ContactPrevRbCzechRepublic), group);
    rbCzechRepublic->setObjectName(QStringLiteral("rbCzechRepublic"));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(rbPoland);
    groupLayout->addWidget(rbCzechRepublic);

    // A stored "Poland" checks rbPoland and "Czech Republic" checks rbCzechRepublic. Any other
    // value, empty included, leaves both unchecked until the user picks one.
    const std::string contact = settings.group(SettingsGroupId::PrintContact).string("Contact");
    rbPoland->setChecked(contact == "Poland");
    rbCzechRepublic->setChecked(contact == "Czech Republic");

    const DialogButtons buttons = makeDialogButtons(this, entryText(texts, LangEntry::ContactPrevBtnOK),
                                                    entryText(texts, LangEntry::ContactPrevBtnCancel));
    connect(buttons.ok, &QPushButton::clicked, this, &ContactDialog::btnOKClick);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons.row);
    // Keeps the title and both radio captions readable whatever the translated texts' length.
    setMinimumWidth(260);
}

// The English name is stored whatever language the captions show, so the stored value matches what
// the constructor compares against. The dialog closes as accepted in every case.
void ContactDialog::btnOKClick()
{
    // Nothing chosen (an unknown stored value) keeps what is stored.
    if (rbPoland->isChecked() || rbCzechRepublic->isChecked())
        m_settings.group(SettingsGroupId::PrintContact)
            .WriteString(kDefaultsSection, "Contact", rbPoland->isChecked() ? "Poland" : "Czech Republic");
    accept();
}

} // namespace velor
