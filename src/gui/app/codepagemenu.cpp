// Settings › Code Page of Files.
#include "gui/app/codepagemenu.h"

#include "gui/widgets/guitext.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace velor {
namespace {

// Creates one checkable item owned by `parent` and adds it to both `group` and `menu`. Because the
// group is exclusive, checking one code page item unchecks the others. The object name lets the
// item be looked up by name.
QAction* makeItem(QObject* parent, QActionGroup* group, QMenu* menu, const char* name)
{
    auto* action = new QAction(parent);
    action->setObjectName(QLatin1String(name));
    action->setCheckable(true);
    group->addAction(action);
    menu->addAction(action);
    return action;
}

// Caption of a code page inside the Automatic item's parentheses; for example, the code page whose
// number is 1250 gives "Windows-1250".
QString codePageName(CodePage codePage)
{
    return QStringLiteral("Windows-") + qs(codePageNumber(codePage));
}

} // namespace

// Each numbered item keeps its number as text data ("1250", "1251", "1252"). CodePage1Popup
// compares that data with the stored code page, and CodePageItemClick parses it back. The
// Automatic item is told apart by identity, not by data.
CodePageMenu::CodePageMenu(Settings& settings, QMenu* settingsMenu, QAction* before)
    : QObject(settingsMenu), m_settings(settings)
{
    CodePage1 = new QMenu(settingsMenu);
    CodePage1->setObjectName(QStringLiteral("CodePage1"));
    settingsMenu->insertMenu(before, CodePage1);
    m_group = new QActionGroup(this);
    CodePageAutomatic1 = makeItem(this, m_group, CodePage1, "CodePageAutomatic1");
    CodePage1->addSeparator();
    CodePage1250 = makeItem(this, m_group, CodePage1, "CodePage1250");
    CodePage1251 = makeItem(this, m_group, CodePage1, "CodePage1251");
    CodePage1252 = makeItem(this, m_group, CodePage1, "CodePage1252");
    CodePage1250->setData(QStringLiteral("1250"));
    CodePage1251->setData(QStringLiteral("1251"));
    CodePage1252->setData(QStringLiteral("1252"));
    // An empty list gives the built-in English captions and sets the first check marks before any
    // language file is read.
    translate({});
    // Captions and check marks are rebuilt each time the submenu opens, so they follow a language
    // or locale change made since the last look.
    connect(CodePage1, &QMenu::aboutToShow, this, &CodePageMenu::CodePage1Popup);
    connect(m_group, &QActionGroup::triggered, this, &CodePageMenu::CodePageItemClick);
}

void CodePageMenu::applyUserCodePage(const Settings& settings)
{
    setSystemCodePage(userCodePage(settings, processLocaleName()));
}

// Ends with CodePage1Popup so the Automatic item gets the newly translated caption together with
// its current code page in parentheses.
void CodePageMenu::translate(const TListNames& menu)
{
    CodePage1->setTitle(entryText(menu, LangEntry::MenuCodePage1));
    m_automaticCaption = entryText(menu, LangEntry::MenuCodePageAutomatic1);
    applyMenuCaption(CodePage1250, menu, LangEntry::MenuCodePage1250);
    applyMenuCaption(CodePage1251, menu, LangEntry::MenuCodePage1251);
    applyMenuCaption(CodePage1252, menu, LangEntry::MenuCodePage1252);
    CodePage1Popup();
}

void CodePageMenu::CodePage1Popup()
{
    // "Automatic" names what it gives now: the locale's or the language's code page.
    const CodePage automatic = defaultUserCodePage(m_settings.language(), processLocaleName());
    CodePageAutomatic1->setText(QStringLiteral("%1 (%2)").arg(m_automaticCaption, codePageName(automatic)));
    // With no stored choice only Automatic is checked. Otherwise the item whose data equals the
    // stored number is checked; for example, a stored 1251 checks CodePage1251.
    const auto stored = storedUserCodePage(m_settings);
    for (QAction* item : m_group->actions())
        item->setChecked(stored ? item->data().toString() == qs(codePageNumber(*stored))
                                : item == CodePageAutomatic1);
}

// Automatic stores no choice, so the default follows the language and locale again; any other item
// stores its parsed number. The code page takes effect at once and the check marks are redrawn.
void CodePageMenu::CodePageItemClick(QAction* item)
{
    storeUserCodePage(m_settings, item == CodePageAutomatic1
                                      ? std::nullopt
                                      : parseCodePage(item->data().toString().toStdString()));
    applyUserCodePage(m_settings);
    CodePage1Popup();
}

} // namespace velor
