// Small helpers between the core's UTF-8 strings and Qt, and the rule by which a language entry
// is applied to a control: captions take the text as it stands, hints switch off when empty.
#pragma once

#include "core/settings/language.h"
#include "core/settings/language_entries.h"
#include "platform/qtext.h"

#include <QAction>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <string>
#include <string_view>

namespace velor {

/// Entry k of `list`, or the built-in text when the list does not reach entry k.
inline QString entryText(const TListNames& list, std::size_t k, const QString& builtIn)
{
    const auto text = list.text(k);
    return text ? qs(*text) : builtIn;
}

/// The text of a named entry, or its built-in English text when the list does not reach it.
inline QString entryText(const TListNames& list, LangEntry entry)
{
    const LanguageEntry& row = languageEntry(entry);
    return entryText(list, row.record, qs(row.english));
}

/// The text of a named entry, or `current` (the control's text as it stands) when the list does
/// not reach it.
inline QString entryText(const TListNames& list, LangEntry entry, const QString& current)
{
    return entryText(list, languageEntry(entry).record, current);
}

/// A translated menu item gets its caption and loses its hint.
inline void applyMenuCaption(QAction* action, const TListNames& list, std::size_t k, const QString& builtIn)
{
    action->setText(entryText(list, k, builtIn));
    action->setToolTip(QString());
    action->setStatusTip(QString());
}

/// A toolbar button shows no caption; the entry becomes its hint (an empty entry: no hint).
inline void applyToolbarHint(QAction* action, const TListNames& list, std::size_t k, const QString& builtIn)
{
    const QString hint = entryText(list, k, builtIn);
    action->setIconText(QString());
    action->setToolTip(hint);
    action->setStatusTip(hint);
}

/// A control's hint: shown as tool tip, switched off by an empty text.
inline void applyHint(QWidget* widget, const TListNames& list, std::size_t k, const QString& builtIn)
{
    widget->setToolTip(entryText(list, k, builtIn));
}

/// Caption of anything with setText (labels, buttons, radios, check boxes).
template<typename Control>
void applyCaption(Control* control, const TListNames& list, std::size_t k, const QString& builtIn)
{
    control->setText(entryText(list, k, builtIn));
}

/// The same rules for named entries, with their built-in English texts.
inline void applyMenuCaption(QAction* action, const TListNames& list, LangEntry entry)
{
    const LanguageEntry& row = languageEntry(entry);
    applyMenuCaption(action, list, row.record, qs(row.english));
}

inline void applyToolbarHint(QAction* action, const TListNames& list, LangEntry entry)
{
    const LanguageEntry& row = languageEntry(entry);
    applyToolbarHint(action, list, row.record, qs(row.english));
}

inline void applyHint(QWidget* widget, const TListNames& list, LangEntry entry)
{
    widget->setToolTip(entryText(list, entry));
}

template<typename Control>
void applyCaption(Control* control, const TListNames& list, LangEntry entry)
{
    control->setText(entryText(list, entry));
}

/// The same with the control's text as it stands in place of the built-in English.
inline void applyHint(QWidget* widget, const TListNames& list, LangEntry entry, const QString& current)
{
    widget->setToolTip(entryText(list, entry, current));
}

template<typename Control>
void applyCaption(Control* control, const TListNames& list, LangEntry entry, const QString& current)
{
    control->setText(entryText(list, entry, current));
}

} // namespace velor
