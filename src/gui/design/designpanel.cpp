// The Design page: the family tabs and their boxes over the core's design options.
#include "gui/design/designpanel.h"

#include "core/catalogue/catalogue.h"
#include "core/techdata/techdataduty.h"
#include "gui/design/familypicture.h"
#include "gui/widgets/guitext.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velor {

namespace {

// Tab index i belongs to kFamilies[i]: the constructor adds the tabs in this order, and m_tabs,
// setTabText and setTabVisible are all indexed through familyIndex over this array.
constexpr DesignFamily kFamilies[] = {DesignFamily::RUVW, DesignFamily::RUV, DesignFamily::M,
                                      DesignFamily::P1, DesignFamily::P2};

const QColor kRed(255, 0, 0);

// Linear search over kFamilies; a family not in the list, such as DesignFamily::None, falls
// through to 0 and so to the RUVW tab. showFamily and showState check for None before they use the
// index.
std::size_t familyIndex(DesignFamily family)
{
    for (std::size_t i = 0; i < std::size(kFamilies); ++i)
        if (kFamilies[i] == family)
            return i;
    return 0;
}

// Appends the family's suffix to a base name, so the same control on each of the five tabs gets
// its own object name.
QString controlName(const char* base, DesignFamily family)
{
    return QLatin1String(base) + qs(designFamilySuffix(family));
}

// The connection names of a tab in the places of K1, K4, K2, K3.
std::array<const char*, 4> plateConnections(DesignFamily family)
{
    // The four names line up index for index with gbPlate[0..3] and with the types and sizes
    // arrays in applyCaptions: hot inlet, hot outlet, cold outlet, cold inlet. P2 uses D4 and D3
    // where the other plate family uses K1 and K2.
    if (family == DesignFamily::P2)
        return {" D4", " K4", " D3", " K3"};
    return {" K1", " K4", " K2", " K3"};
}

// When not red, the label takes its parent's window-text colour, so a caption that was marked red
// goes back to the normal colour on the next showState.
void setCaptionColour(QLabel* label, bool red)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText,
                     red ? kRed : label->parentWidget()->palette().color(QPalette::WindowText));
    label->setPalette(palette);
}

} // namespace

// dropDown is emitted before the list opens, so boxDropDown can refill the items through openList
// and showState, and the popup then shows the refreshed list.
void DesignComboBox::showPopup()
{
    emit dropDown();
    QComboBox::showPopup();
}

// Builds one tab per family, sets the options' decimal separator and connection type names, then
// lets showFamily hide every tab except the current family's.
DesignPanel::DesignPanel(Settings& settings, ProgramFolder folder, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_folder(std::move(folder))
{
    setObjectName(QStringLiteral("DesignPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl3 = new QTabWidget(this);
    PageControl3->setObjectName(QStringLiteral("PageControl3"));
    for (DesignFamily family : kFamilies)
        PageControl3->addTab(buildTab(family), tr("Technical Data"));
    layout->addWidget(PageControl3);
    layout->addStretch(1);
    // Only the first character of the locale's decimal point is passed on, converted to Latin-1.
    m_options.setDecimalSeparator(QLocale().decimalPoint().front().toLatin1());
    m_options.setConnectionTypeNames(loadConnectionTypeNames(m_folder, m_settings.language()));
    showFamily();
}

DesignPanel::FamilyTab& DesignPanel::tab(DesignFamily family)
{
    return m_tabs[familyIndex(family)];
}

// Creates a caption and combo pair in the given grid row. The label's name is "lbl" plus the box's
// base name without its first two characters, plus the family suffix. Both widgets are stored at
// the box's index in the tab, and they are reached later only through that index. The code
// connects to activated, which fires only on a user choice, so the setCurrentIndex calls in
// showState do not feed back into boxChange.
DesignComboBox* DesignPanel::addBox(FamilyTab& t, DesignFamily family, DesignBox box, QWidget* parent,
                                    QGridLayout* grid, int row)
{
    const std::string base(designBoxBaseName(box));
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("lbl") + qs(base.substr(2)) + qs(designFamilySuffix(family)));
    auto* combo = new DesignComboBox(parent);
    combo->setObjectName(qs(designBoxName(box, family)));
    combo->setMinimumWidth(220);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    label->setBuddy(combo);
    grid->addWidget(label, row, 0);
    grid->addWidget(combo, row, 1);
    t.boxes[static_cast<std::size_t>(box)] = combo;
    t.labels[static_cast<std::size_t>(box)] = label;
    connect(combo, &DesignComboBox::dropDown, this, [this, box] { boxDropDown(box); });
    connect(combo, &QComboBox::activated, this, [this, box](int index) { boxChange(box, index); });
    return combo;
}

// The default branch names every family not matched above, P2 included, "TabSheetP2".
QWidget* DesignPanel::buildTab(DesignFamily family)
{
    FamilyTab& t = tab(family);
    const char* suffixName = nullptr;
    switch (family) {
    case DesignFamily::RUVW:
        suffixName = "TabSheetRUVW";
        break;
    case DesignFamily::RUV:
        suffixName = "TabSheetRUV";
        break;
    case DesignFamily::M:
        suffixName = "TabSheetM";
        break;
    case DesignFamily::P1:
        suffixName = "TabSheetP1";
        break;
    default:
        suffixName = "TabSheetP2";
        break;
    }
    // Created without a parent; the constructor's addTab call takes the page over.
    t.sheet = new QWidget;
    t.sheet->setObjectName(QLatin1String(suffixName));
    auto* outer = new QHBoxLayout(t.sheet);

    // Left: exchanger type, working conditions, material group and the connection groups.
    auto* left = new QVBoxLayout;
    auto* top = new QGridLayout;
    t.lblHEType = new QLabel(t.sheet);
    t.lblHEType->setObjectName(controlName("lblHEType", family));
    t.edHEType = new QLineEdit(t.sheet);
    t.edHEType->setObjectName(controlName("edHEType", family));
    t.edHEType->setReadOnly(true);
    t.edHEType->setMinimumWidth(260);
    top->addWidget(t.lblHEType, 0, 0);
    top->addWidget(t.edHEType, 0, 1);
    addBox(t, family, DesignBox::WorkCondHS, t.sheet, top, 1);
    addBox(t, family, DesignBox::WorkCondCS, t.sheet, top, 2);
    // Paired families get a material box in row 3 and two groups of three boxes, one per side. The
    // other families get four groups of two boxes in the order of plateConnections.
    const bool paired = isPairedFamily(family);
    if (paired)
        addBox(t, family, DesignBox::HEMaterial, t.sheet, top, 3);
    top->setColumnStretch(1, 1);
    left->addLayout(top);

    t.gbConnections = new QGroupBox(t.sheet);
    t.gbConnections->setObjectName(controlName("gbConnections", family));
    auto* connections = new QHBoxLayout(t.gbConnections);
    auto* groups = new QVBoxLayout;
    // Rows restart at 0 in each group. The lambda captures the tab and the column layout by
    // reference, so each group is stacked under the previous one.
    auto makeGroup = [&](const char* name, std::initializer_list<DesignBox> boxes) {
        auto* group = new QGroupBox(t.gbConnections);
        group->setObjectName(controlName(name, family));
        auto* grid = new QGridLayout(group);
        int row = 0;
        for (DesignBox b : boxes)
            addBox(t, family, b, group, grid, row++);
        grid->setColumnStretch(1, 1);
        groups->addWidget(group);
        return group;
    };
    if (paired) {
        t.gbHot =
            makeGroup("gbHotSide", {DesignBox::TypeK1K4, DesignBox::MaterialK1K4, DesignBox::DimenK1K4});
        t.gbCold =
            makeGroup("gbColdSide", {DesignBox::TypeK2K3, DesignBox::MaterialK2K3, DesignBox::DimenK2K3});
    } else {
        t.gbPlate[0] = makeGroup("gbHotSideInlet", {DesignBox::TypeK1_D4, DesignBox::DimenK1_D4});
        t.gbPlate[1] = makeGroup("gbHotSideOutlet", {DesignBox::TypeK4, DesignBox::DimenK4});
        t.gbPlate[2] = makeGroup("gbColdSideOutlet", {DesignBox::TypeK2_D3, DesignBox::DimenK2_D3});
        t.gbPlate[3] = makeGroup("gbColdSideInlet", {DesignBox::TypeK3, DesignBox::DimenK3});
    }
    groups->addStretch(1);
    connections->addLayout(groups, 1);
    // The picture gets stretch 0 and top alignment, so the box groups take all the spare width.
    auto* picture = new FamilyPicture(family, t.gbConnections);
    picture->setObjectName(controlName("imgConnections", family));
    connections->addWidget(picture, 0, Qt::AlignTop);
    left->addWidget(t.gbConnections, 1);
    outer->addLayout(left, 1);

    // Right: the buttons.
    auto* buttons = new QVBoxLayout;
    t.btnDefault = new QPushButton(t.sheet);
    t.btnDefault->setObjectName(controlName("btnDefault", family));
    t.btnClear = new QPushButton(t.sheet);
    t.btnClear->setObjectName(controlName("btnClear", family));
    t.sbPreview = new QToolButton(t.sheet);
    t.sbPreview->setObjectName(controlName("sbPreview", family));
    t.sbPreview->setIcon(QIcon(QStringLiteral(":/icons/preview.svg")));
    t.sbPrint = new QToolButton(t.sheet);
    t.sbPrint->setObjectName(controlName("sbPrint", family));
    t.sbPrint->setIcon(QIcon(QStringLiteral(":/icons/print.svg")));
    for (QToolButton* b : {t.sbPreview, t.sbPrint})
        b->setIconSize(QSize(32, 32));
    auto* sheetButtons = new QHBoxLayout;
    sheetButtons->addWidget(t.sbPreview);
    sheetButtons->addWidget(t.sbPrint);
    sheetButtons->addStretch(1);
    buttons->addWidget(t.btnDefault);
    buttons->addWidget(t.btnClear);
    buttons->addLayout(sheetButtons);
    buttons->addStretch(1);
    outer->addLayout(buttons);

    connect(t.btnDefault, &QPushButton::clicked, this, &DesignPanel::btnDefaultClick);
    connect(t.btnClear, &QPushButton::clicked, this, &DesignPanel::btnClearClick);
    // Preview and print are only forwarded as the panel's signals; the panel itself does nothing
    // with them.
    connect(t.sbPreview, &QToolButton::clicked, this, &DesignPanel::previewRequested);
    connect(t.sbPrint, &QToolButton::clicked, this, &DesignPanel::printRequested);
    return t.sheet;
}

// ---- Captions ----

TListNames DesignPanel::captionData() const
{
    // Reads Data.dat for the current language; an empty result falls back to the texts last given
    // to translate.
    TListNames texts = LoadLanguageFile(m_settings, "Data.dat");
    return texts.empty() ? m_data : texts;
}

void DesignPanel::translate(const TListNames& texts)
{
    // Kept so that captionData has something to fall back on when a later language file is empty.
    m_data = texts;
    applyCaptions(texts);
}

void DesignPanel::applyCaptions(const TListNames& texts)
{
    // When the hot side's location is known, appends " - " and the in-tubes or in-shell word.
    // inTubes compares the hot location with the side asked for. With the hot stream in the shell,
    // the hot caption gets the in-shell word, and the cold caption (hot false) gets (false ==
    // false), the in-tubes word. If the language file has no such word, the caption stays plain.
    const auto side = [&](LangEntry entry, const QString& builtIn, bool hot) {
        QString text = entryText(texts, entry, builtIn);
        if (m_hotLocation) {
            const bool inTubes = (*m_hotLocation == FlowLocation::Tubes) == hot;
            if (const auto word = texts.text(
                    languageEntry(inTubes ? LangEntry::DataSideInTubes : LangEntry::DataSideInShell).record))
                text += QStringLiteral(" - ") + qs(*word);
        }
        return text;
    };
    for (DesignFamily family : kFamilies) {
        FamilyTab& t = tab(family);
        PageControl3->setTabText(static_cast<int>(familyIndex(family)),
                                 entryText(texts, LangEntry::DataTechnicalDataTabSheet));
        // Side words go only to the tab of the current family, and only when it is paired and a
        // hot location is known; every other tab gets plain captions.
        const bool withSides = m_hotLocation && family == m_options.family() && isPairedFamily(family);
        const auto label = [&](DesignBox b) { return t.labels[static_cast<std::size_t>(b)]; };
        t.lblHEType->setText(entryText(texts, LangEntry::DataLblHEType));
        const QString hotCondition = entryText(texts, LangEntry::DataLblWorkCondHS);
        const QString coldCondition = entryText(texts, LangEntry::DataLblWorkCondCS);
        label(DesignBox::WorkCondHS)
            ->setText(withSides ? side(LangEntry::DataLblWorkCondHS, hotCondition, true) : hotCondition);
        label(DesignBox::WorkCondCS)
            ->setText(withSides ? side(LangEntry::DataLblWorkCondCS, coldCondition, false) : coldCondition);
        t.gbConnections->setTitle(entryText(texts, LangEntry::DataGbConnections));
        t.btnDefault->setText(entryText(texts, LangEntry::DataBtnDefault));
        t.btnClear->setText(entryText(texts, LangEntry::DataBtnClear));
        t.sbPreview->setToolTip(tr("Preview"));
        t.sbPrint->setToolTip(tr("Print"));
        const QString type = entryText(texts, LangEntry::DataConnType);
        const QString size = entryText(texts, LangEntry::DataConnSize);
        const QString hotGroup = entryText(texts, LangEntry::DataGbHotSide);
        const QString coldGroup = entryText(texts, LangEntry::DataGbColdSide, tr("ColdSide"));
        if (isPairedFamily(family)) {
            const QString material = entryText(texts, LangEntry::DataConnMaterial);
            label(DesignBox::HEMaterial)->setText(entryText(texts, LangEntry::DataLblHEMaterial));
            t.gbHot->setTitle(withSides ? side(LangEntry::DataGbHotSide, hotGroup, true) : hotGroup);
            t.gbCold->setTitle(withSides ? side(LangEntry::DataGbColdSide, coldGroup, false) : coldGroup);
            label(DesignBox::TypeK1K4)->setText(type + QStringLiteral(" K1+K4"));
            label(DesignBox::MaterialK1K4)->setText(material + QStringLiteral(" K1+K4"));
            label(DesignBox::DimenK1K4)->setText(size + QStringLiteral(" K1+K4"));
            label(DesignBox::TypeK2K3)->setText(type + QStringLiteral(" K2+K3"));
            label(DesignBox::MaterialK2K3)->setText(material + QStringLiteral(" K2+K3"));
            label(DesignBox::DimenK2K3)->setText(size + QStringLiteral(" K2+K3"));
        } else {
            // A plate group's title joins the side with inlet or outlet. Each label is the type or
            // size word followed by the tab's connection name, for example " D4" on P2 where the
            // other family shows " K1".
            const auto names = plateConnections(family);
            const QString inlet = entryText(texts, LangEntry::DataGbInlet);
            const QString outlet = entryText(texts, LangEntry::DataGbOutlet);
            const QString dash = QStringLiteral(" - ");
            t.gbPlate[0]->setTitle(hotGroup + dash + inlet);
            t.gbPlate[1]->setTitle(hotGroup + dash + outlet);
            t.gbPlate[2]->setTitle(coldGroup + dash + outlet);
            t.gbPlate[3]->setTitle(coldGroup + dash + inlet);
            const DesignBox types[] = {DesignBox::TypeK1_D4, DesignBox::TypeK4, DesignBox::TypeK2_D3,
                                       DesignBox::TypeK3};
            const DesignBox sizes[] = {DesignBox::DimenK1_D4, DesignBox::DimenK4, DesignBox::DimenK2_D3,
                                       DesignBox::DimenK3};
            for (std::size_t i = 0; i < 4; ++i) {
                label(types[i])->setText(type + QLatin1String(names[i]));
                label(sizes[i])->setText(size + QLatin1String(names[i]));
            }
        }
    }
}

// ---- Showing the state ----

void DesignPanel::showFamily()
{
    // With no family the whole tab widget is hidden. Otherwise only that family's tab stays
    // visible and is made current, and then the boxes are refilled.
    const DesignFamily family = m_options.family();
    PageControl3->setVisible(family != DesignFamily::None);
    for (DesignFamily f : kFamilies)
        PageControl3->setTabVisible(static_cast<int>(familyIndex(f)), f == family);
    if (family != DesignFamily::None)
        PageControl3->setCurrentIndex(static_cast<int>(familyIndex(family)));
    showState();
}

void DesignPanel::showState()
{
    // Emitted before the None check, so listeners hear of every refresh even when no tab is shown.
    emit variantChanged();
    const DesignFamily family = m_options.family();
    if (family == DesignFamily::None)
        return;
    FamilyTab& t = tab(family);
    t.edHEType->setText(qs(m_options.heType()));
    t.edHEType->setCursorPosition(0);
    // Only the boxes reported by the options are refilled. The blocker keeps clear, addItem and
    // setCurrentIndex from emitting signals. With no selection the index is -1, so the box shows
    // its placeholder text instead of an item.
    for (DesignBox b : m_options.boxes()) {
        DesignComboBox* combo = t.boxes[static_cast<std::size_t>(b)];
        const QSignalBlocker blocker(combo);
        combo->clear();
        for (const std::string& item : m_options.shownItems(b))
            combo->addItem(qs(item));
        const DesignBoxState& state = m_options.box(b);
        combo->setCurrentIndex(state.hasSelection() ? state.selected : -1);
        // A text whose entry is no longer offered stays readable until the box is chosen again.
        combo->setPlaceholderText(state.hasSelection() ? QString() : qs(m_options.shownText(b)));
        setCaptionColour(t.labels[static_cast<std::size_t>(b)], m_options.captionRed(b));
    }
}

// ---- Entry points ----

void DesignPanel::showResult(const std::string& sizeName, const std::string& typeFile, THERecList candidates,
                             FlowLocation hotLocation)
{
    // setUp must come before applyCaptions, because applyCaptions reads m_options.family() to
    // decide which tab gets the side words.
    m_techDataSize = sizeName;
    m_techDataTypeFile = typeFile;
    m_options.setUp(typeFile, std::move(candidates), sizeName);
    m_hotLocation = hotLocation;
    applyCaptions(captionData());
    showFamily();
}

void DesignPanel::TreeSizeChosen(const std::string& sizeName, const std::string& typeFile)
{
    m_techDataSize = sizeName;
    m_techDataTypeFile = typeFile;
    emit parametersSelection(typeFile);
    // Candidates come only from the stored balance; with none the options start from an empty
    // list. An empty size name is passed on, and the hot location is dropped, so the captions lose
    // their side words.
    THERecList candidates = m_balance ? techDataForBalance(m_folder, sizeName, *m_balance) : THERecList{};
    emit reportCommandsEnabled(true);
    m_options.setUp(typeFile, std::move(candidates), std::string());
    m_hotLocation.reset();
    applyCaptions(captionData());
    showFamily();
}

void DesignPanel::TreeSizeCleared()
{
    // Only the fields are cleared and showState is called, not showFamily, so the tab that was
    // visible stays visible.
    emit reportCommandsEnabled(false);
    m_techDataSize.clear();
    m_techDataTypeFile.clear();
    m_options.clearFields();
    showState();
}

// Stores the size and type file without touching the options or the view. nullopt empties both,
// which turns the two menu handlers below into no-ops.
void DesignPanel::setTechDataSize(const std::optional<std::pair<std::string, std::string>>& sizeAndFile)
{
    m_techDataSize = sizeAndFile ? sizeAndFile->first : std::string();
    m_techDataTypeFile = sizeAndFile ? sizeAndFile->second : std::string();
}

void DesignPanel::StandardPerform1Click()
{
    // Both the size and its type file are needed; otherwise the click is ignored.
    if (m_techDataSize.empty() || m_techDataTypeFile.empty())
        return;
    m_options.setUp(m_techDataTypeFile, StandardTechData(m_folder, m_techDataSize), m_techDataSize);
    m_hotLocation.reset();
    applyCaptions(captionData());
    // The standard values are applied after the captions and before showFamily, so the first
    // refresh already shows them.
    m_options.StandardPerformance();
    showFamily();
}

void DesignPanel::Other1Click()
{
    if (m_techDataSize.empty() || m_techDataTypeFile.empty())
        return;
    m_options.setUp(m_techDataTypeFile, TechDataVariants(m_folder, m_techDataSize), m_techDataSize);
    m_hotLocation.reset();
    applyCaptions(captionData());
    // parametersSelection is emitted before the view is refreshed, and designPageRequested only
    // after it.
    emit parametersSelection(m_techDataTypeFile);
    showFamily();
    emit designPageRequested();
}

bool DesignPanel::restoreDesignation(const std::string& designation)
{
    // On failure nothing is redrawn, and false goes back to the caller.
    if (!m_options.restoreDesignation(designation))
        return false;
    showState();
    return true;
}

void DesignPanel::markIncompleteRed()
{
    m_options.markIncompleteRed();
    showState();
}

void DesignPanel::reset()
{
    // Also forgets the chosen size, its file and the hot location, so the two menu handlers do
    // nothing until a new size is set.
    m_options.reset();
    m_techDataSize.clear();
    m_techDataTypeFile.clear();
    m_hotLocation.reset();
    showFamily();
}

void DesignPanel::setLanguage(const std::string& language)
{
    // Only the connection type names are reloaded; the captions keep their current texts until
    // applyCaptions or translate runs again.
    m_options.setConnectionTypeNames(loadConnectionTypeNames(m_folder, language));
    showState();
}

// ---- Handlers ----

void DesignPanel::btnDefaultClick()
{
    // Redraws only when StandardPerformance returns true; otherwise the boxes keep what they show.
    if (m_options.StandardPerformance())
        showState();
}

void DesignPanel::btnClearClick()
{
    // Always followed by a redraw, whatever the options now hold.
    m_options.ClearFields();
    showState();
}

void DesignPanel::boxDropDown(DesignBox box)
{
    // Runs from DesignComboBox::showPopup, before the list opens.
    m_options.openList(box);
    showState();
}

void DesignPanel::boxChange(DesignBox box, int index)
{
    // index is the activated row of the items shown. After the choice every box of the tab is
    // redrawn, not just this one.
    m_options.choose(box, index);
    showState();
}

} // namespace velor
