// Settings › Code Page of Files: the code page the user's single-byte files are read and written
// in (projects, customers, persons, fluid names), kept in the settings store.
#pragma once

#include "core/settings/language.h"

#include <QObject>

class QAction;
class QActionGroup;
class QMenu;

namespace velor {

class CodePageMenu final : public QObject
{
    Q_OBJECT

public:
    /// Adds the submenu to `settingsMenu` before `before` (at the end when null).
    CodePageMenu(Settings& settings, QMenu* settingsMenu, QAction* before);

    /// Makes the code page the settings name (or their default for the stored language and the
    /// process locale) the one every file of the user is read and written in from now on.
    static void applyUserCodePage(const Settings& settings);

    /// Captions from the main window's `Menu.dat` (built-in English where the list is empty).
    void translate(const TListNames& menu);

    QMenu* menu() const { return CodePage1; }

private:
    void CodePage1Popup();
    void CodePageItemClick(QAction* item);

    Settings& m_settings;
    QMenu* CodePage1 = nullptr;
    QAction *CodePageAutomatic1 = nullptr, *CodePage1250 = nullptr, *CodePage1251 = nullptr,
            *CodePage1252 = nullptr;
    QActionGroup* m_group = nullptr;
    QString m_automaticCaption;
};

} // namespace velor
