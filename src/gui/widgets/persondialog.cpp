// The Person dialog: six fields, "&Save" stores the person, "&OK" closes.
#include "gui/widgets/persondialog.h"

#include "core/directory/directory.h"
#include "gui/widgets/codepageguard.h"
#include "gui/widgets/guitext.h"
#include "gui/widgets/linkedit.h"
#include "gui/widgets/modalanswers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velor {

TOfferPerson::TOfferPerson(Settings& settings, const TPersonRec& person, QWidget* parent)
    : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("OfferPerson"));
    // The dialog takes the parent's font, so it matches the window that opened it rather than the
    // application default.
    if (parent)
        setFont(parent->font());
    // The screen texts are loaded once here; every caption, hint and button text below is read
    // from this list.
    const TListNames texts = loadScreenTexts(settings, "Person.dat");

    gbPerson = new QGroupBox(this);
    gbPerson->setObjectName(QStringLiteral("gbPerson"));
    auto* grid = new QGridLayout(gbPerson);
    int row = 0;
    // Each field's entry is its caption and its hint.
    auto addRow = [&](QLineEdit* field, const char* name, LangEntry entry, const QString& builtIn) {
        field->setObjectName(QLatin1String(name));
        field->setMaxLength(static_cast<int>(kDirectoryTextCapacity));
        field->setMinimumWidth(240);
        guardCodePage(field);
        auto* label = new QLabel(entryText(texts, entry, builtIn), gbPerson);
        // Skipping the first two characters drops the "ed" prefix, so "edFirstName" gives the
        // label the object name "lblFirstName".
        label->setObjectName(QStringLiteral("lbl") + QLatin1String(name + 2));
        label->setBuddy(field);
        // The same entry also supplies the field's hint, so caption and hint always come from the
        // same entry.
        applyHint(field, texts, entry, builtIn);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
        return field;
    };
    edFirstName =
        addRow(new QLineEdit(gbPerson), "edFirstName", LangEntry::PersonLblFirstName, tr("First Name"));
    edLastName = addRow(new QLineEdit(gbPerson), "edLastName", LangEntry::PersonLblLastName, tr("Last Name"));
    edInitial = addRow(new QLineEdit(gbPerson), "edInitial", LangEntry::PersonLblInitial, tr("Initial"));
    edPhone = addRow(new QLineEdit(gbPerson), "edPhone", LangEntry::PersonLblPhone, tr("Phone"));
    edMobile = addRow(new QLineEdit(gbPerson), "edMobile", LangEntry::PersonLblMobile, tr("Mobile"));
    // The e-mail field is created on its own because addRow returns a QLineEdit*, which could not
    // be assigned to the LinkEdit* member.
    edEmail = new LinkEdit(LinkKind::Email, gbPerson);
    addRow(edEmail, "edEmail", LangEntry::PersonLblEmail, tr("E-mail"));
    grid->setColumnStretch(1, 1);

    // One caption serves as both the window title and the group title; no built-in text is passed
    // for it.
    const QString caption = entryText(texts, LangEntry::PersonCaption);
    setWindowTitle(caption);
    gbPerson->setTitle(caption);

    btnSave = new QPushButton(entryText(texts, LangEntry::PersonBtnSave), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnOK = new QPushButton(entryText(texts, LangEntry::PersonBtnOK), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // As the default button, OK also answers Enter in any field, and that only closes the dialog;
    // it stores nothing.
    btnOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnOK);
    // The result is discarded here; callers learn of a successful save through personSaved
    // instead.
    connect(btnSave, &QPushButton::clicked, this, [this] { (void)btnSaveClick(); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbPerson);
    layout->addLayout(buttons);

    // The fields are filled only after every row exists. An empty record leaves all six fields
    // empty.
    edFirstName->setText(qs(person.FirstName));
    edLastName->setText(qs(person.LastName));
    edInitial->setText(qs(person.Initial));
    edPhone->setText(qs(person.Phone));
    edMobile->setText(qs(person.Mobile));
    edEmail->setText(qs(person.Email));
}

TPersonRec TOfferPerson::person() const
{
    TPersonRec rec;
    rec.FirstName = us(edFirstName->text());
    rec.LastName = us(edLastName->text());
    rec.Initial = us(edInitial->text());
    rec.Phone = us(edPhone->text());
    rec.Mobile = us(edMobile->text());
    rec.Email = us(edEmail->text());
    return rec;
}

bool TOfferPerson::btnSaveClick()
{
    const TPersonRec rec = person();
    // A missing first or last name is refused silently, with no message, and nothing is written.
    if (rec.FirstName.empty() || rec.LastName.empty())
        return false;
    const Result<std::int32_t> written = RecordPerson(m_settings.programFolder(), rec);
    // A count below 1 is treated as a failure, just like an error. In that case the message
    // carries no error text, because %1 is filled only when the result holds an error.
    if (!written || *written < 1) {
        // The person is still in the fields: nothing typed is lost.
        ModalAnswers::showError(
            this, windowTitle(),
            tr("The person could not be stored: %1").arg(written ? QString() : qs(written.error().message)));
        return false;
    }
    // The settings are updated only after the person file was written. ContactPerson holds "First
    // Last", each part cut to the directory text capacity. Initial is stored in the same way.
    SettingsGroup& contact = m_settings.group(SettingsGroupId::ProjectContact);
    contact.WriteString(kDefaultsSection, "ContactPerson",
                        cutToCharacters(rec.FirstName, kDirectoryTextCapacity) + " " +
                            cutToCharacters(rec.LastName, kDirectoryTextCapacity));
    contact.WriteString(kDefaultsSection, "Initial", cutToCharacters(rec.Initial, kDirectoryTextCapacity));
    // The signal is emitted only on this path, after both the file and the settings hold the
    // person.
    emit personSaved();
    return true;
}

} // namespace velor
