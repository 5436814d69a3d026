// An editable drop-down of the fluid editors that reports when it is about to drop down, so its
// list is filled from the fluid database at that moment.
#pragma once

#include <QComboBox>

namespace velor {

class EditorComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit EditorComboBox(QWidget* parent = nullptr);
    void showPopup() override;
    /// Replaces the entries, keeping the text in the edit field as it was.
    void setEntries(const QStringList& entries);
    /// Sets the edit field's text when it differs (the cursor stays while the user types).
    void setTextIfDifferent(const QString& text);

signals:
    void dropDown();
};

} // namespace velor
