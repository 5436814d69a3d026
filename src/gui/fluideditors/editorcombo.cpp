// The fluid editors' editable drop-down.
#include "gui/fluideditors/editorcombo.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace velor {

EditorComboBox::EditorComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr); // typed names are the user's, never completed by the box
}

void EditorComboBox::showPopup()
{
    // The signal is emitted before the base class opens the list, so a directly connected receiver
    // can fill the entries first.
    emit dropDown();
    QComboBox::showPopup();
}

void EditorComboBox::setEntries(const QStringList& entries)
{
    QStringList current;
    for (int i = 0; i < count(); ++i)
        current << itemText(i);
    // When the list is unchanged, the box is left untouched, along with its selection and cursor.
    if (current == entries)
        return;
    // Signals are blocked while the box is cleared and refilled, so no change is reported. With
    // the index at -1 the typed text comes back as it was, not the first entry.
    const QSignalBlocker blocker(this);
    const QString text = currentText();
    clear();
    addItems(entries);
    setCurrentIndex(-1);
    setEditText(text);
}

void EditorComboBox::setTextIfDifferent(const QString& text)
{
    // An equal text is not written again, which would move the user's cursor.
    if (currentText() == text)
        return;
    const QSignalBlocker blocker(this);
    setEditText(text);
}

} // namespace velor
