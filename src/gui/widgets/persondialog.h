// The Person dialog `TOfferPerson`, opened by "Prepared &by": the person who prepares the offer,
// entered, stored in the persons file and remembered as the Prepared-by choice.
#pragma once

#include "core/settings/settings.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace velor {

class LinkEdit;
struct TPersonRec;

class TOfferPerson : public QDialog
{
    Q_OBJECT
public:
    /// Opens empty, or showing `person` (a stored person's record).
    TOfferPerson(Settings& settings, const TPersonRec& person, QWidget* parent);

    /// The person as the six fields hold it.
    TPersonRec person() const;

    /// "&Save": with both names filled the person is stored (overwritten where it lies, or
    /// appended) and becomes the stored Prepared-by choice with its initial. The dialog stays
    /// open. False when nothing was stored (a name is empty, or the file could not be written).
    bool btnSaveClick();

signals:
    /// A person was stored and became the Prepared-by choice.
    void personSaved();

private:
    Settings& m_settings;
    QGroupBox* gbPerson;
    QLineEdit* edFirstName;
    QLineEdit* edLastName;
    QLineEdit* edInitial;
    QLineEdit* edPhone;
    QLineEdit* edMobile;
    LinkEdit* edEmail;
    QPushButton* btnSave;
    QPushButton* btnOK;
};

} // namespace velor
