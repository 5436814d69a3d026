// The pages of the main window: the Project page with its fields, and the frames of the
// Parameters, Calculations and Design pages.
#include "gui/widgets/pages.h"

#include "core/directory/directory.h"
#include "core/project/projectdate.h"
#include "gui/units/extendededit.h"
#include "gui/widgets/codepageguard.h"
#include "gui/widgets/guitext.h"
#include "gui/widgets/linkedit.h"
#include "gui/widgets/persondialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <array>

namespace velor {

namespace {
// The group gets only an object name here; translate() sets its title through m_captions.
QGroupBox* makeGroup(QWidget* parent, const char* name)
{
    auto* group = new QGroupBox(parent);
    group->setObjectName(QLatin1String(name));
    return group;
}

// Handles labels, push buttons and group boxes. A control of any other type is left unchanged.
void setCaptionOf(QWidget* control, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QPushButton*>(control))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(text);
}

// The page's free-text fields and the project texts they hold.
struct TextField
{
    // The object name of the line edit. texts() and setTexts() find the edit with findChild, so
    // fields that are not kept in members are reached too.
    const char* control;
    // A pointer to the ProjectTexts member that the field reads and writes through
    // `texts.*member`.
    std::string ProjectTexts::*member;
};

// Pairs each line edit with its ProjectTexts member. The date, the description and both combo
// boxes are not in this table; texts() and setTexts() handle them one by one.
constexpr TextField kTextFields[] = {
    {"edProjectName", &ProjectTexts::ProjectName},
    {"edCalcNo", &ProjectTexts::CalcNo},
    {"edStreet", &ProjectTexts::Street},
    {"edZip", &ProjectTexts::Zip},
    {"edCity", &ProjectTexts::City},
    {"edState", &ProjectTexts::State},
    {"edCountry", &ProjectTexts::Country},
    {"edPhone", &ProjectTexts::Phone},
    {"edFax", &ProjectTexts::Fax},
    {"edEmail", &ProjectTexts::Email},
    {"edHomePage", &ProjectTexts::HomePage},
    {"edLastName", &ProjectTexts::ContactLastName},
    {"edFirstName", &ProjectTexts::ContactFirstName},
    {"edContactPhone", &ProjectTexts::ContactPhone},
    {"edMobile", &ProjectTexts::ContactMobile},
    {"edContactEmail", &ProjectTexts::ContactEmail},
};
} // namespace

void DropDownBox::showPopup()
{
    // dropDown is emitted before the list opens. Slots connected to it can therefore refill the
    // items, and the popup shows the new list.
    emit dropDown();
    QComboBox::showPopup();
}

ProjectPage::ProjectPage(Settings& settings, QWidget* parent) : QWidget(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("ProjectTabSheet"));

    gbProject = makeGroup(this, "gbProject");
    gbCustomer = makeGroup(this, "gbCustomer");
    gbContactPerson = makeGroup(this, "gbContactPerson");
    // Each caption entry holds a control, its language entry and the built-in text; translate()
    // applies them all again when the language changes.
    m_captions.push_back({gbProject, LangEntry::ProjectProjectTabSheet, tr("Project")});
    m_captions.push_back({gbCustomer, LangEntry::ProjectGbCustomer, tr("Customer")});
    m_captions.push_back({gbContactPerson, LangEntry::ProjectGbContactPerson, tr("Contact Person")});

    // Project group: name, calculation number, date, and the Prepared-by person.
    auto* projectGrid = new QGridLayout(gbProject);
    edProjectName = addField(projectGrid, 0, 0, LangEntry::ProjectLblProjectName, tr("Project Name"),
                             "edProjectName", LangEntry::ProjectHintProjectName, tr("Project name"));
    edCalcNo = addField(projectGrid, 1, 0, LangEntry::ProjectLblCalcNo, tr("Calc. No."), "edCalcNo",
                        LangEntry::ProjectHintCalcNo, tr("Calculation number"));
    m_fields.clear(); // project name and number are not customer fields
    auto* dateLabel = new QLabel(gbProject);
    dateLabel->setObjectName(QStringLiteral("lblDate"));
    // A new page starts on today's date until setProjectDate() or setTexts() sets another.
    dtpDate = new QDateEdit(QDate::currentDate(), gbProject);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setCalendarPopup(true);
    dtpDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dateLabel->setBuddy(dtpDate);
    projectGrid->addWidget(dateLabel, 2, 0);
    dtpDate->setMinimumWidth(140);
    projectGrid->addWidget(dtpDate, 2, 1, Qt::AlignLeft);
    m_captions.push_back({dateLabel, LangEntry::ProjectLblDate, tr("Date")});
    m_hints.push_back({dtpDate, LangEntry::ProjectHintDate, tr("Date of the calculation")});

    btnPreparedBy = new QPushButton(gbProject);
    btnPreparedBy->setObjectName(QStringLiteral("btnPreparedBy"));
    cbPreparedBy = new DropDownBox(gbProject);
    cbPreparedBy->setObjectName(QStringLiteral("cbPreparedBy"));
    cbPreparedBy->setMinimumContentsLength(24);
    projectGrid->addWidget(btnPreparedBy, 3, 0);
    projectGrid->addWidget(cbPreparedBy, 3, 1);
    m_captions.push_back({btnPreparedBy, LangEntry::ProjectBtnPreparedBy, tr("Prepared &by")});
    m_hints.push_back({btnPreparedBy, LangEntry::ProjectHintPreparedBy, tr("Person who prepares the offer")});
    m_hints.push_back({cbPreparedBy, LangEntry::ProjectHintPreparedBy, tr("Person who prepares the offer")});
    projectGrid->setColumnStretch(1, 1);
    connect(edProjectName, &QLineEdit::textChanged, this, &ProjectPage::titleChanged);
    connect(edCalcNo, &QLineEdit::textChanged, this, &ProjectPage::titleChanged);
    // Code that refills this box blocks its signals, so this slot, which writes the settings, runs
    // only on a choice the user makes.
    connect(cbPreparedBy, &QComboBox::currentIndexChanged, this, &ProjectPage::cbPreparedByChange);
    connect(cbPreparedBy, &DropDownBox::dropDown, this, &ProjectPage::cbPreparedByDropDown);
    connect(btnPreparedBy, &QPushButton::clicked, this, &ProjectPage::btnPreparedByClick);

    // Customer group: the name box and the description, then the address fields in two columns.
    // The tab order is the order of creation: name, description, street, city, zip, state,
    // country, phone, fax, e-mail, home page.
    auto* customerGrid = new QGridLayout(gbCustomer);
    auto* nameLabel = new QLabel(gbCustomer);
    nameLabel->setObjectName(QStringLiteral("lblCustomerName"));
    cbCustomerName = new DropDownBox(gbCustomer);
    cbCustomerName->setObjectName(QStringLiteral("cbCustomerName"));
    cbCustomerName->setEditable(true);
    // NoInsert stops Enter from adding the typed name to the list. The list holds only names from
    // the customer file, as refilled on drop-down.
    cbCustomerName->setInsertPolicy(QComboBox::NoInsert);
    // No inline completion: the fields follow exactly the name the box shows.
    cbCustomerName->setCompleter(nullptr);
    cbCustomerName->lineEdit()->setMaxLength(static_cast<int>(kDirectoryTextCapacity));
    guardCodePage(cbCustomerName);
    nameLabel->setBuddy(cbCustomerName);
    customerGrid->addWidget(nameLabel, 0, 0);
    customerGrid->addWidget(cbCustomerName, 0, 1, 1, 3);
    m_captions.push_back({nameLabel, LangEntry::ProjectLblCustomerName, tr("Customer Name")});
    m_hints.push_back({cbCustomerName, LangEntry::ProjectHintCustomerName, tr("Customer name")});
    connect(cbCustomerName, &DropDownBox::dropDown, this, &ProjectPage::cbCustomerNameDropDown);
    // textActivated covers a name picked from the list, and textEdited covers typing. setEditText
    // emits neither, so setting the text in code starts no look-up.
    connect(cbCustomerName, &QComboBox::textActivated, this, &ProjectPage::cbCustomerNameChange);
    connect(cbCustomerName->lineEdit(), &QLineEdit::textEdited, this, &ProjectPage::cbCustomerNameChange);

    auto* descriptionLabel = new QLabel(gbCustomer);
    descriptionLabel->setObjectName(QStringLiteral("lblDescription"));
    edDescription = new QPlainTextEdit(gbCustomer);
    edDescription->setObjectName(QStringLiteral("edDescription"));
    edDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edDescription->setTabChangesFocus(true);
    guardCodePage(edDescription);
    // The box is three text lines high, plus 12 pixels for its frame and margins.
    edDescription->setFixedHeight(edDescription->fontMetrics().lineSpacing() * 3 + 12);
    descriptionLabel->setBuddy(edDescription);
    customerGrid->addWidget(descriptionLabel, 1, 0, Qt::AlignTop);
    customerGrid->addWidget(edDescription, 1, 1, 1, 3);
    m_captions.push_back({descriptionLabel, LangEntry::ProjectLblDescription, tr("Description")});
    m_hints.push_back({edDescription, LangEntry::ProjectHintDescription, tr("Description of the customer")});

    edStreet = addField(customerGrid, 2, 0, LangEntry::ProjectLblStreet, tr("Street"), "edStreet",
                        LangEntry::ProjectHintStreet, tr("Street"));
    edCity = addField(customerGrid, 3, 0, LangEntry::ProjectLblCity, tr("City"), "edCity",
                      LangEntry::ProjectHintCity, tr("City"));
    edZip = addField(customerGrid, 4, 0, LangEntry::ProjectLblZip, tr("Zip"), "edZip",
                     LangEntry::ProjectHintZip, tr("Zip code"));
    edState = addField(customerGrid, 5, 0, LangEntry::ProjectLblState, tr("State"), "edState",
                       LangEntry::ProjectHintState, tr("State"));
    edCountry = addField(customerGrid, 6, 0, LangEntry::ProjectLblCountry, tr("Country"), "edCountry",
                         LangEntry::ProjectHintCountry, tr("Country"));
    // The second column of fields starts at grid column 2, so its captions sit in column 2 and its
    // edits in column 3. That is why columns 1 and 3 stretch.
    edPhone = addField(customerGrid, 2, 2, LangEntry::ProjectLblPhone, tr("Phone"), "edPhone",
                       LangEntry::ProjectHintPhone, tr("Phone number of the customer"));
    edFax = addField(customerGrid, 3, 2, LangEntry::ProjectLblFax, tr("Fax"), "edFax",
                     LangEntry::ProjectHintFax, tr("Fax number of the customer"));
    // Passing a LinkEdit makes addField set up that widget instead of creating a plain QLineEdit.
    edEmail = addField(customerGrid, 4, 2, LangEntry::ProjectLblEmail, tr("E-mail"), "edEmail",
                       LangEntry::ProjectHintEmail, tr("E-mail address of the customer"),
                       new LinkEdit(LinkKind::Email, gbCustomer));
    edHomePage = addField(customerGrid, 5, 2, LangEntry::ProjectLblHomePage, tr("Home Page"), "edHomePage",
                          LangEntry::ProjectHintHomePage, tr("Home page of the customer"),
                          new LinkEdit(LinkKind::HomePage, gbCustomer));
    customerGrid->setColumnStretch(1, 1);
    customerGrid->setColumnStretch(3, 1);

    // Contact person of the customer.
    auto* contactGrid = new QGridLayout(gbContactPerson);
    // The contact fields are not kept in members. They are reached by object name through
    // kTextFields, and newProject clears them through m_fields.
    addField(contactGrid, 0, 0, LangEntry::ProjectLblFirstName, tr("First Name"), "edFirstName",
             LangEntry::ProjectHintContactFirstName, tr("First name of the contact person"));
    addField(contactGrid, 1, 0, LangEntry::ProjectLblLastName, tr("Last Name"), "edLastName",
             LangEntry::ProjectHintContactLastName, tr("Last name of the contact person"));
    addField(contactGrid, 0, 2, LangEntry::ProjectLblPhone, tr("Phone"), "edContactPhone",
             LangEntry::ProjectHintContactPhone, tr("Phone number of the contact person"));
    addField(contactGrid, 1, 2, LangEntry::ProjectLblMobile, tr("Mobile"), "edMobile",
             LangEntry::ProjectHintContactMobile, tr("Mobile phone of the contact person"));
    addField(contactGrid, 2, 2, LangEntry::ProjectLblEmail, tr("E-mail"), "edContactEmail",
             LangEntry::ProjectHintContactEmail, tr("E-mail address of the contact person"),
             new LinkEdit(LinkKind::Email, gbContactPerson));
    contactGrid->setColumnStretch(1, 1);
    contactGrid->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbProject);
    layout->addWidget(gbCustomer);
    layout->addWidget(gbContactPerson);
    layout->addStretch(1);

    // Applies every caption and hint with an empty text list, so each control gets the built-in
    // text passed with it until a language's list is given.
    translate(TListNames{});

    // Any edit of the page's texts is told as one change.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::textChanged, this, &ProjectPage::textsChanged);
    connect(edDescription, &QPlainTextEdit::textChanged, this, &ProjectPage::textsChanged);
    connect(dtpDate, &QDateEdit::dateChanged, this, &ProjectPage::textsChanged);
    for (QComboBox* box : {cbPreparedBy, cbCustomerName})
        connect(box, &QComboBox::currentTextChanged, this, &ProjectPage::textsChanged);
}

QLineEdit* ProjectPage::addField(QGridLayout* grid, int row, int column, LangEntry labelEntry,
                                 const QString& label, const char* name, LangEntry hintEntry,
                                 const QString& hint, QLineEdit* field)
{
    // The caption and the field are parented to the widget that owns the grid, the group box.
    QWidget* parent = grid->parentWidget();
    auto* caption = new QLabel(parent);
    // The caption's name drops the first two characters of `name`: "edStreet" gives "lblStreet".
    // `name` must therefore be at least two characters long.
    caption->setObjectName(QStringLiteral("lbl") + QLatin1String(name + 2));
    if (!field)
        field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    // Every field made here is limited to 100 characters, whether it is a plain edit or a
    // passed-in LinkEdit.
    field->setMaxLength(100);
    guardCodePage(field);
    caption->setBuddy(field);
    grid->addWidget(caption, row, column);
    grid->addWidget(field, row, column + 1);
    m_captions.push_back({caption, labelEntry, label});
    m_hints.push_back({field, hintEntry, hint});
    m_fields.push_back(field);
    return field;
}

void ProjectPage::translate(const TListNames& texts)
{
    // entryText picks the entry's text from `texts` and is also given the control's built-in text,
    // as used when the page was built with an empty list.
    for (const Caption& caption : m_captions)
        setCaptionOf(caption.control, entryText(texts, caption.entry, caption.builtIn));
    for (const Caption& hint : m_hints)
        applyHint(hint.control, texts, hint.entry, hint.builtIn);
}

QString ProjectPage::projectName() const
{
    return edProjectName->text();
}

void ProjectPage::setProjectName(const QString& name)
{
    edProjectName->setText(name);
}

QString ProjectPage::calcNumber() const
{
    return edCalcNo->text();
}

void ProjectPage::setProjectDate(const QDate& date)
{
    dtpDate->setDate(date);
}

ProjectTexts ProjectPage::texts() const
{
    ProjectTexts texts;
    const QDate d = dtpDate->date();
    // The date editor's day is turned into the OLE date that ProjectTexts stores, going through a
    // civil date.
    texts.Date = oleDateFromCivil(CivilDateTime{d.year(), d.month(), d.day()});
    for (const TextField& text : kTextFields)
        if (const auto* edit = findChild<QLineEdit*>(QLatin1String(text.control)))
            texts.*text.member = us(edit->text());
    texts.Description = us(edDescription->toPlainText());
    texts.PreparedBy = us(cbPreparedBy->currentText());
    texts.CustomerName = us(cbCustomerName->currentText());
    return texts;
}

void ProjectPage::setTexts(const ProjectTexts& texts)
{
    // The date editor changes only when the stored date converts to a civil date; otherwise it
    // keeps its current date.
    if (const auto civil = civilFromOleDate(texts.Date))
        dtpDate->setDate(QDate(civil->year, civil->month, civil->day));
    for (const TextField& text : kTextFields)
        if (auto* edit = findChild<QLineEdit*>(QLatin1String(text.control)))
            edit->setText(qs(texts.*text.member));
    edDescription->setPlainText(qs(texts.Description));
    {
        // The Prepared-by box is replaced by a single item, the project's person. Its signals are
        // blocked, so cbPreparedByChange does not write that person into the settings.
        const QSignalBlocker blocker(cbPreparedBy);
        cbPreparedBy->clear();
        cbPreparedBy->addItem(qs(texts.PreparedBy));
        cbPreparedBy->setCurrentIndex(0);
    }
    cbCustomerName->setEditText(qs(texts.CustomerName));
    // With m_lookedUp empty, a later look-up of a name that is not stored clears none of the
    // fields just loaded.
    m_lookedUp.clear(); // the project's customer fields are the user's
}

void ProjectPage::restorePreparedBy()
{
    // m_restoring keeps cbPreparedByChange from writing the settings while they are being read.
    // The signal blocker below covers the same refill.
    m_restoring = true;
    const SettingsGroup& contact = m_settings.group(SettingsGroupId::ProjectContact);
    const QString person = qs(contact.ReadString(kDefaultsSection, "ContactPerson", ""));
    {
        const QSignalBlocker blocker(cbPreparedBy);
        cbPreparedBy->clear();
        for (const std::string& name : ListPersons(m_settings.programFolder()))
            cbPreparedBy->addItem(qs(name));
        // findText returns -1 when the stored person is no longer listed, so the box then shows no
        // choice.
        cbPreparedBy->setCurrentIndex(person.isEmpty() ? -1 : cbPreparedBy->findText(person));
    }
    m_personInitial = qs(contact.ReadString(kDefaultsSection, "Initial", ""));
    edProjectName->setText(m_personInitial);
    m_restoring = false;
}

void ProjectPage::cbPreparedByChange(int index)
{
    if (m_restoring)
        return;
    // An index of -1 gives an empty name and so an empty initial; both are then written to the
    // settings.
    const QString text = index >= 0 ? cbPreparedBy->itemText(index) : QString();
    QString initial;
    if (!text.isEmpty()) {
        // The display name is split into first and last name so the person's record, and its
        // initial, can be read.
        const auto [first, last] = SplitDisplayName(us(text));
        initial = qs(ReadPerson(m_settings.programFolder(), first, last).Initial);
    }
    setInitialAsProjectName(initial);
    SettingsGroup& contact = m_settings.group(SettingsGroupId::ProjectContact);
    contact.WriteString(kDefaultsSection, "ContactPerson", us(text));
    contact.WriteString(kDefaultsSection, "Initial", us(initial));
}

void ProjectPage::newProject()
{
    const SettingsGroup& contact = m_settings.group(SettingsGroupId::ProjectContact);
    const std::string stored = contact.ReadString(kDefaultsSection, "ContactPerson", "");
    // The stored initial is kept only while the box shows the stored person; otherwise
    // m_personInitial is cleared before it is written into the project name.
    if (!cbPreparedBy->currentText().isEmpty() && us(cbPreparedBy->currentText()) == stored)
        m_personInitial = qs(contact.ReadString(kDefaultsSection, "Initial", ""));
    else
        m_personInitial.clear();
    edProjectName->setText(m_personInitial);
    m_lookedUp.clear();
    edCalcNo->clear();
    // clear() empties the customer list, and clearEditText() empties the typed name that remains
    // in the editable box.
    cbCustomerName->clear();
    cbCustomerName->clearEditText();
    edDescription->clear();
    for (QLineEdit* field : m_fields)
        field->clear();
}

QString ProjectPage::description() const
{
    return edDescription->toPlainText();
}

void ProjectPage::setDescription(const QString& text)
{
    edDescription->setPlainText(text);
}

void ProjectPage::showCustomer(const TCustomerRec& rec)
{
    // The `fields` and `texts` arrays are paired by position, so the two must list the fields in
    // the same order.
    const std::array<QLineEdit*, 9> fields{edStreet, edCity, edState, edZip,     edCountry,
                                           edPhone,  edFax,  edEmail, edHomePage};
    const std::array<const std::string*, 9> texts{&rec.Street, &rec.City,    &rec.State,
                                                  &rec.Zip,    &rec.Country, &rec.Phone,
                                                  &rec.Fax,    &rec.Email,   &rec.HomePage};
    // A Number of 1 or more is taken as a stored customer. m_lookedUp then holds 10 entries: the
    // description followed by the nine fields, each read back from its widget so the later
    // comparisons match exactly.
    if (rec.Number >= 1) {
        edDescription->setPlainText(qs(rec.Description));
        m_lookedUp.clear();
        m_lookedUp << edDescription->toPlainText();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            fields[i]->setText(qs(*texts[i]));
            m_lookedUp << fields[i]->text();
        }
        return;
    }
    // Not a stored customer: what the last look-up filled in goes, what the user typed stays.
    if (m_lookedUp.size() != static_cast<qsizetype>(fields.size() + 1))
        return;
    if (edDescription->toPlainText() == m_lookedUp.at(0))
        edDescription->clear();
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i]->text() == m_lookedUp.at(static_cast<qsizetype>(i + 1)))
            fields[i]->clear();
    m_lookedUp.clear();
}

void ProjectPage::cbCustomerNameDropDown()
{
    // Entry i becomes the i-th stored name; the typed text stays as it is.
    const QString typed = cbCustomerName->currentText();
    // Signals are blocked so that rewriting the items does not start a look-up or emit
    // textsChanged. setEditText afterwards puts back the text the user had typed.
    const QSignalBlocker blocker(cbCustomerName);
    const TTableC names = ListCustomers(m_settings.programFolder());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int row = static_cast<int>(i);
        if (row < cbCustomerName->count())
            cbCustomerName->setItemText(row, qs(names[i]));
        else
            cbCustomerName->addItem(qs(names[i]));
    }
    cbCustomerName->setEditText(typed);
}

void ProjectPage::cbCustomerNameChange(const QString& text)
{
    // An empty name starts no look-up, so clearing the box leaves the customer fields as they are.
    if (text.isEmpty())
        return;
    // A name that is not stored clears the fields but keeps the typed name.
    showCustomer(ReadCustomer(m_settings.programFolder(), us(text)));
}

void ProjectPage::cbPreparedByDropDown()
{
    // The list is rebuilt from the file; the chosen person stays chosen when still listed.
    const QString chosen = cbPreparedBy->currentText();
    // Signals are blocked, so restoring the choice does not write the settings through
    // cbPreparedByChange.
    const QSignalBlocker blocker(cbPreparedBy);
    cbPreparedBy->clear();
    for (const std::string& name : ListPersons(m_settings.programFolder()))
        cbPreparedBy->addItem(qs(name));
    cbPreparedBy->setCurrentIndex(chosen.isEmpty() ? -1 : cbPreparedBy->findText(chosen));
}

void ProjectPage::btnPreparedByClick()
{
    TPersonRec person;
    // The dialog opens on the chosen person's record. With no choice it opens on an empty
    // TPersonRec.
    if (cbPreparedBy->currentIndex() >= 0 && !cbPreparedBy->currentText().isEmpty()) {
        const auto [first, last] = SplitDisplayName(us(cbPreparedBy->currentText()));
        person = ReadPerson(m_settings.programFolder(), first, last);
    }
    {
        // The dialog is scoped, so it is destroyed before the settings it may have written are
        // read below.
        TOfferPerson dialog(m_settings, person, window());
        dialog.exec();
    }
    // The stored choice comes back as the last entry of the list, chosen, with its initial.
    const SettingsGroup& contact = m_settings.group(SettingsGroupId::ProjectContact);
    const QString stored = qs(contact.ReadString(kDefaultsSection, "ContactPerson", ""));
    if (stored.isEmpty())
        return;
    // Signals are blocked while the stored person is added and chosen, so the settings are not
    // written back. The initial is applied directly instead.
    const QSignalBlocker blocker(cbPreparedBy);
    cbPreparedBy->addItem(stored);
    cbPreparedBy->setCurrentIndex(cbPreparedBy->count() - 1);
    setInitialAsProjectName(qs(contact.ReadString(kDefaultsSection, "Initial", "")));
}

// For example, with m_personInitial "AB" and the field showing "AB", choosing a person with
// initial "CD" shows "CD". A typed "Bridge" stays as it is. m_personInitial takes the new initial
// in both cases.
void ProjectPage::setInitialAsProjectName(const QString& initial)
{
    // A name the user typed is kept; one that a person gave follows the person.
    if (edProjectName->text().isEmpty() || edProjectName->text() == m_personInitial)
        edProjectName->setText(initial);
    m_personInitial = initial;
}

// ---------------------------------------------------------------------------------------------

ComposedPage::ComposedPage(const char* objectName, UnitBoxSet* units, QWidget* parent)
    : QWidget(parent), m_units(units), m_content(new QVBoxLayout(this))
{
    setObjectName(QLatin1String(objectName));
    // The unit boxes are parented to the page, so they are deleted together with it.
    if (m_units)
        m_units->setParent(this);
}

void ComposedPage::clearFields()
{
    if (!m_units)
        return;
    // Every decimal field of the page's unit boxes is set to 0. A page without unit boxes, such as
    // the Design page, keeps its fields.
    for (const UnitBoxSet::DecimalField& entry : m_units->decimalFields())
        entry.field->setValue(0);
}

ParametersPage::ParametersPage(QWidget* parent)
    : ComposedPage("DataTabSheet", new UnitBoxSet(PresetScreen::Inputs, SettingsGroupId::UnitsInput), parent)
{
}

CalculationsPage::CalculationsPage(QWidget* parent)
    : ComposedPage("CalcTabSheet", new UnitBoxSet(PresetScreen::Results, SettingsGroupId::UnitsOutput),
                   parent)
{
}

void CalculationsPage::setResultCount(int count)
{
    const bool before = hasResults();
    // A negative count is stored as 0. resultsChanged is emitted only when hasResults() gives a
    // different answer before and after the change.
    m_resultCount = count < 0 ? 0 : count;
    if (before != hasResults())
        emit resultsChanged(hasResults());
}

// The Design page is built without unit boxes, so m_units is null.
DesignPage::DesignPage(QWidget* parent) : ComposedPage("DesignTabSheet", nullptr, parent) {}

} // namespace velor
