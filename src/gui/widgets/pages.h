// The four pages of the main window. The Project page carries the project, customer and
// contact-person fields; the Parameters, Calculations and Design pages are frames whose contents
// (duty fields and type tree, result display, design options) are composed into them, each
// registering its unit boxes and value fields in the page's unit-box set.
#pragma once

#include "core/directory/directory.h"
#include "core/project/projectrecord.h"
#include "core/settings/language.h"
#include "core/settings/language_entries.h"
#include "gui/widgets/unitboxes.h"

#include <QComboBox>
#include <QWidget>

class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace velor {

class LinkEdit;

/// A drop-down list that reports when it is about to drop down (it then refills itself).
class DropDownBox : public QComboBox
{
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;

signals:
    void dropDown();
};

class ProjectPage : public QWidget
{
    Q_OBJECT
public:
    explicit ProjectPage(Settings& settings, QWidget* parent = nullptr);

    QString projectName() const;
    void setProjectName(const QString& name);
    QString calcNumber() const;

    /// Fills the Prepared-by list from the persons file, selects the stored contact person and
    /// puts the stored initial into Project Name.
    void restorePreparedBy();
    /// Clears the page for a new project (the stored initial comes back as project name when
    /// the chosen person is the stored contact person).
    void newProject();
    void setProjectDate(const QDate& date);

    /// The date and every text of the page.
    ProjectTexts texts() const;
    /// Puts a project's date and texts on the page; the Prepared-by list becomes its one entry.
    void setTexts(const ProjectTexts& texts);

    /// Captions and hints from "Project.dat" (an empty list restores the built-in English).
    void translate(const TListNames& texts);

    /// The customer's description (several lines).
    QString description() const;
    void setDescription(const QString& text);

    // Handlers of the page's controls.
    /// The customer name box drops down: its entries become the stored customers' names.
    void cbCustomerNameDropDown();
    /// The user typed or chose a customer name: a stored customer of that name fills the ten
    /// customer fields, any other name clears them; an empty name changes nothing.
    void cbCustomerNameChange(const QString& text);
    /// The Prepared-by list drops down: it is refilled from the persons file.
    void cbPreparedByDropDown();
    /// "Prepared &by": the Person dialog, then the stored person is chosen in the list.
    void btnPreparedByClick();

signals:
    /// Project name or calculation number changed.
    void titleChanged();
    /// Any text or the date of the page changed (by the user or the program).
    void textsChanged();

private:
    void cbPreparedByChange(int index);
    struct Caption
    {
        QWidget* control;
        LangEntry entry;
        QString builtIn;
    };
    QLineEdit* addField(QGridLayout* grid, int row, int column, LangEntry labelEntry, const QString& label,
                        const char* name, LangEntry hintEntry, const QString& hint,
                        QLineEdit* field = nullptr);
    /// The ten customer fields after the name, in record order (description apart).
    void showCustomer(const TCustomerRec& rec);
    /// A person's initial becomes the project name unless the user has typed another one.
    void setInitialAsProjectName(const QString& initial);

    Settings& m_settings;
    QGroupBox* gbProject;
    QGroupBox* gbCustomer;
    QGroupBox* gbContactPerson;
    QLineEdit* edProjectName;
    QLineEdit* edCalcNo;
    QDateEdit* dtpDate;
    QPushButton* btnPreparedBy;
    DropDownBox* cbPreparedBy;
    DropDownBox* cbCustomerName;
    QPlainTextEdit* edDescription;
    std::vector<Caption> m_captions;  // labels, buttons and groups with their entries
    std::vector<Caption> m_hints;     // controls with hint entries
    std::vector<QLineEdit*> m_fields; // every one-line text field of customer and contact person
    QLineEdit* edStreet = nullptr;
    QLineEdit* edZip = nullptr;
    QLineEdit* edCity = nullptr;
    QLineEdit* edState = nullptr;
    QLineEdit* edCountry = nullptr;
    QLineEdit* edPhone = nullptr;
    QLineEdit* edFax = nullptr;
    QLineEdit* edEmail = nullptr;
    QLineEdit* edHomePage = nullptr;
    bool m_restoring = false;
    QStringList m_lookedUp;  // description and nine fields as the last customer look-up filled them
    QString m_personInitial; // the project name the last chosen person gave
};

/// A page frame: a content area that the page's contents fill, and the unit-box set of the page.
class ComposedPage : public QWidget
{
    Q_OBJECT
public:
    /// A page without unit boxes has no unit-box set (`units()` is null).
    ComposedPage(const char* objectName, UnitBoxSet* units, QWidget* parent);

    UnitBoxSet* units() const { return m_units; }
    QVBoxLayout* contentLayout() const { return m_content; }

    /// Every registered field to 0 in its display unit (New project).
    void clearFields();

private:
    UnitBoxSet* m_units;
    QVBoxLayout* m_content;
};

class ParametersPage : public ComposedPage
{
    Q_OBJECT
public:
    explicit ParametersPage(QWidget* parent = nullptr);
};

class CalculationsPage : public ComposedPage
{
    Q_OBJECT
public:
    explicit CalculationsPage(QWidget* parent = nullptr);

    /// Whether a calculation result list exists.
    bool hasResults() const { return m_resultCount > 0; }
    int resultCount() const { return m_resultCount; }
    /// The result list is replaced as a whole by a run or a project load, emptied by New.
    void setResultCount(int count);

signals:
    void resultsChanged(bool present);

private:
    int m_resultCount = 0;
};

class DesignPage : public ComposedPage
{
    Q_OBJECT
public:
    explicit DesignPage(QWidget* parent = nullptr);
};

} // namespace velor
