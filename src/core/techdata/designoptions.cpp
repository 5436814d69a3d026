// Design options: the family tabs, their boxes and the narrowing of the technical-data variants.
#include "core/techdata/designoptions.h"

#include "core/base/numtext.h"
#include "core/project/projectfile.h"

#include <algorithm>

namespace velor {

namespace {

// translateType compares only the first seven entries of each language list, so any later entry of
// ConType.dat is never translated.
constexpr std::size_t kConnectionTypeEntries = 7; // entries 0-6 of ConType.dat

// Connection groups of the he.dat record.
constexpr std::size_t kK1 = 0, kK2 = 1, kK3 = 2, kK4 = 3, kD3 = 6, kD4 = 7;

// Order in which paired tabs (RUVW, RUV, M) walk their boxes. narrowedBy applies the choices in
// this order, and FillTabFromRecord fills the boxes in this order.
constexpr DesignBox kPairedBoxes[] = {
    DesignBox::WorkCondHS, DesignBox::WorkCondCS,   DesignBox::HEMaterial,
    DesignBox::TypeK1K4,   DesignBox::MaterialK1K4, DesignBox::DimenK1K4,
    DesignBox::TypeK2K3,   DesignBox::MaterialK2K3, DesignBox::DimenK2K3,
};
// Box order for the plate tabs (P1, P2): each connection has a type and a size box but no material
// box.
constexpr DesignBox kPlateBoxes[] = {
    DesignBox::WorkCondHS, DesignBox::WorkCondCS, DesignBox::TypeK1_D4, DesignBox::DimenK1_D4,
    DesignBox::TypeK2_D3,  DesignBox::DimenK2_D3, DesignBox::TypeK4,    DesignBox::DimenK4,
    DesignBox::TypeK3,     DesignBox::DimenK3,
};

// Only the bytes 'a' to 'z' change, so non-ASCII letters keep their case and do not match across
// case.
std::string upperAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// Entry k of `to` for the entry k (0-6) of `from` equal to `text` without regard to case.
std::string translateType(std::string_view text, const TListNames& from, const TListNames& to)
{
    // With either language list missing, every text passes through unchanged.
    if (from.empty() || to.empty())
        return std::string(text);
    const std::string wanted = upperAscii(text);
    // Finds the index k where `from` holds the text and returns `to` at that same index. If `to`
    // has no entry k, the input text comes back.
    for (std::size_t k = 0; k < kConnectionTypeEntries; ++k) {
        const auto entry = from.text(k);
        if (entry && upperAscii(*entry) == wanted)
            return to.text(k).value_or(std::string(text));
    }
    // A text found in neither list is shown or stored as it is.
    return std::string(text);
}

enum class ConnField
{
    Type,
    Material,
    Size,
};

// Size, and any value outside the three named ones, falls through to the connection size.
const std::string& connField(const THEConnection& c, ConnField field)
{
    switch (field) {
    case ConnField::Type:
        return c.ConnType;
    case ConnField::Material:
        return c.ConnMaterial;
    case ConnField::Size:
        break;
    }
    return c.ConnSize;
}

// The value of one connection, or of a pair of connections that must agree.
std::optional<std::string> connValue(const THERec& r, std::size_t group, ConnField field,
                                     std::optional<std::size_t> partner = std::nullopt)
{
    // `group` indexes the record's connection list directly. With a partner, the two strings must
    // be exactly equal (case counts) or the box gets no value.
    const std::string& value = connField(r.Connections[group], field);
    if (partner && connField(r.Connections[*partner], field) != value)
        return std::nullopt;
    return value;
}

bool boxOnTab(DesignBox box, DesignFamily family)
{
    const auto boxes = designBoxes(family);
    return std::find(boxes.begin(), boxes.end(), box) != boxes.end();
}

// Shown forms compare without regard to ASCII case, as a sorted drop-down list orders them.
bool shownLess(const std::string& a, const std::string& b)
{
    // When two texts differ only in case they still get a strict order: "ABC" sorts before "abc"
    // because 'A' < 'a'.
    const std::string ua = upperAscii(a), ub = upperAscii(b);
    return ua != ub ? ua < ub : a < b;
}

} // namespace

// The file name must match exactly, case included; any unlisted file gives DesignFamily::None.
DesignFamily designFamilyForTypeFile(std::string_view typeFile)
{
    struct Entry
    {
        std::string_view file;
        DesignFamily family;
    };
    static constexpr Entry kFamilies[] = {
        {"RUVW.dat", DesignFamily::RUVW}, {"RUVWD.dat", DesignFamily::RUVW}, {"RUV.dat", DesignFamily::RUV},
        {"RUVD.dat", DesignFamily::RUV},  {"ND.dat", DesignFamily::RUV},     {"T.dat", DesignFamily::RUV},
        {"TD.dat", DesignFamily::RUV},    {"TW.dat", DesignFamily::RUV},     {"TWD.dat", DesignFamily::RUV},
        {"M.dat", DesignFamily::M},       {"PF10.dat", DesignFamily::P1},    {"PF20.dat", DesignFamily::P1},
        {"PF30.dat", DesignFamily::P1},   {"PG25.dat", DesignFamily::P1},    {"PG40.dat", DesignFamily::P1},
        {"PG55.dat", DesignFamily::P1},   {"PH90.dat", DesignFamily::P1},    {"PH150.dat", DesignFamily::P1},
        {"PF10-2.dat", DesignFamily::P2}, {"PF20-2.dat", DesignFamily::P2},  {"PF30-2.dat", DesignFamily::P2},
        {"PG25-2.dat", DesignFamily::P2}, {"PG40-2.dat", DesignFamily::P2},  {"PG55-2.dat", DesignFamily::P2},
        {"PH90-2.dat", DesignFamily::P2}, {"PH150-2.dat", DesignFamily::P2},
    };
    for (const Entry& e : kFamilies)
        if (e.file == typeFile)
            return e.family;
    return DesignFamily::None;
}

// None gives an empty suffix, so designBoxName then returns only the base name.
std::string_view designFamilySuffix(DesignFamily family)
{
    switch (family) {
    case DesignFamily::RUVW:
        return "RUVW";
    case DesignFamily::RUV:
        return "RUV";
    case DesignFamily::M:
        return "M";
    case DesignFamily::P1:
        return "P1";
    case DesignFamily::P2:
        return "P2";
    case DesignFamily::None:
        break;
    }
    return {};
}

bool isPairedFamily(DesignFamily family)
{
    return family == DesignFamily::RUVW || family == DesignFamily::RUV || family == DesignFamily::M;
}

// For DesignFamily::None the span is empty, so every loop over boxes() does nothing and no box is
// on a tab.
std::span<const DesignBox> designBoxes(DesignFamily family)
{
    if (isPairedFamily(family))
        return kPairedBoxes;
    if (family == DesignFamily::P1 || family == DesignFamily::P2)
        return kPlateBoxes;
    return {};
}

std::string_view designBoxBaseName(DesignBox box)
{
    // Indexed by the enum's numeric value, so this table must list the names in the same order as
    // DesignBox is declared.
    static constexpr std::string_view kNames[kDesignBoxCount] = {
        "cbWorkCondHS", "cbWorkCondCS",   "cbHEMaterial", "cbTypeK1K4",  "cbMaterialK1K4", "cbDimenK1K4",
        "cbTypeK2K3",   "cbMaterialK2K3", "cbDimenK2K3",  "cbTypeK1_D4", "cbDimenK1_D4",   "cbTypeK2_D3",
        "cbDimenK2_D3", "cbTypeK4",       "cbDimenK4",    "cbTypeK3",    "cbDimenK3",
    };
    return kNames[static_cast<std::size_t>(box)];
}

// For example, TypeK1K4 on an RUV tab gives "cbTypeK1K4RUV".
std::string designBoxName(DesignBox box, DesignFamily family)
{
    return std::string(designBoxBaseName(box)) + std::string(designFamilySuffix(family));
}

bool isConnectionTypeBox(DesignBox box)
{
    switch (box) {
    case DesignBox::TypeK1K4:
    case DesignBox::TypeK2K3:
    case DesignBox::TypeK1_D4:
    case DesignBox::TypeK2_D3:
    case DesignBox::TypeK4:
    case DesignBox::TypeK3:
        return true;
    default:
        return false;
    }
}

// Stored texts are in the reference list (the English file, per loadConnectionTypeNames) and are
// shown in the current language's wording at the same index.
std::string ConnectionTypeNames::shown(std::string_view stored) const
{
    return translateType(stored, m_reference, m_current);
}

std::string ConnectionTypeNames::stored(std::string_view shown) const
{
    return translateType(shown, m_current, m_reference);
}

// The English file comes first and acts as the reference that stored values use.
ConnectionTypeNames loadConnectionTypeNames(const ProgramFolder& folder, std::string_view language)
{
    return ConnectionTypeNames(loadLanguageFile(folder, "English", "ConType.dat"),
                               loadLanguageFile(folder, language, "ConType.dat"));
}

// This text is both listed in the box and compared in NarrowTechData, so both must use the same
// separator or no record matches.
std::string workingConditionText(long double pressureBar, long double temperatureC, char separator)
{
    return formatGeneral(pressureBar, 15, separator) + " bar " + formatGeneral(temperatureC, 15, separator) +
           " deg.C";
}

namespace {

// The value of a record for a box; with `pairRule` a pair of connections that differ gives none,
// without it the pair shows its first connection.
std::optional<std::string> boxValue(const THERec& r, DesignBox box, DesignFamily family, char separator,
                                    bool pairRule)
{
    // A box that is not on this family's tab has no value for any record.
    if (!boxOnTab(box, family))
        return std::nullopt;
    // On two-pass plates (P2) the first two type/size pairs read connection groups D4 and D3; on
    // P1 they read K1 and K2.
    const bool twoPass = family == DesignFamily::P2;
    // Only the paired families' K1/K4 and K2/K3 boxes consult a partner connection.
    const auto pairK4 = pairRule ? std::optional<std::size_t>(kK4) : std::nullopt;
    const auto pairK3 = pairRule ? std::optional<std::size_t>(kK3) : std::nullopt;
    switch (box) {
    case DesignBox::WorkCondHS:
        return workingConditionText(r.MaxPressHot, r.MaxTempHot, separator);
    case DesignBox::WorkCondCS:
        return workingConditionText(r.MaxPressCold, r.MaxTempCold, separator);
    case DesignBox::HEMaterial:
        return r.Material;
    case DesignBox::TypeK1K4:
        return connValue(r, kK1, ConnField::Type, pairK4);
    case DesignBox::MaterialK1K4:
        return connValue(r, kK1, ConnField::Material, pairK4);
    case DesignBox::DimenK1K4:
        return connValue(r, kK1, ConnField::Size, pairK4);
    case DesignBox::TypeK2K3:
        return connValue(r, kK2, ConnField::Type, pairK3);
    case DesignBox::MaterialK2K3:
        return connValue(r, kK2, ConnField::Material, pairK3);
    case DesignBox::DimenK2K3:
        return connValue(r, kK2, ConnField::Size, pairK3);
    case DesignBox::TypeK1_D4:
        return connValue(r, twoPass ? kD4 : kK1, ConnField::Type);
    case DesignBox::DimenK1_D4:
        return connValue(r, twoPass ? kD4 : kK1, ConnField::Size);
    case DesignBox::TypeK2_D3:
        return connValue(r, twoPass ? kD3 : kK2, ConnField::Type);
    case DesignBox::DimenK2_D3:
        return connValue(r, twoPass ? kD3 : kK2, ConnField::Size);
    case DesignBox::TypeK4:
        return connValue(r, kK4, ConnField::Type);
    case DesignBox::DimenK4:
        return connValue(r, kK4, ConnField::Size);
    case DesignBox::TypeK3:
        return connValue(r, kK3, ConnField::Type);
    case DesignBox::DimenK3:
        return connValue(r, kK3, ConnField::Size);
    }
    return std::nullopt;
}

} // namespace

// The pair rule always applies here, so a record whose paired connections differ never shows up in
// that box's list and never survives narrowing by that box.
std::optional<std::string> designBoxValue(const THERec& r, DesignBox box, DesignFamily family, char separator)
{
    return boxValue(r, box, family, separator, true);
}

// A record is kept only if its box value equals `choice` exactly. For example, if none of three
// records match, all three come back unchanged.
THERecList NarrowTechData(const THERecList& records, DesignBox box, DesignFamily family,
                          std::string_view choice, char separator)
{
    THERecList kept;
    for (const THERec& r : records) {
        const auto value = designBoxValue(r, box, family, separator);
        if (value && *value == choice)
            kept.push_back(r);
    }
    // A choice that no record offers (the candidates changed since) narrows nothing.
    return kept.empty() ? records : kept;
}

// ---- Box state ----

bool DesignBoxState::hasChoice() const
{
    // A selection counts as a choice only while the box text still equals the selected item.
    return hasSelection() && items[static_cast<std::size_t>(selected)] == text;
}

void DesignBoxState::clear()
{
    items.clear();
    selected = -1;
    text.clear();
}

// ---- Design options ----

void DesignOptions::setUp(std::string_view typeFile, THERecList candidates, std::string heType)
{
    // Clears every box and red mark. The heType text is kept only when the type file maps to a
    // known family.
    m_family = designFamilyForTypeFile(typeFile);
    m_candidates = std::move(candidates);
    for (DesignBoxState& b : m_boxes)
        b.clear();
    m_red.fill(false);
    m_heType = m_family == DesignFamily::None ? std::string() : std::move(heType);
}

// The family, the candidates and the red marks stay as they are.
void DesignOptions::clearFields()
{
    for (DesignBoxState& b : m_boxes)
        b.clear();
    m_heType.clear();
}

void DesignOptions::reset()
{
    m_family = DesignFamily::None;
    m_candidates.clear();
    clearFields();
    m_red.fill(false);
}

// The items stay in stored (reference) form; only the connection-type boxes are translated for
// display.
std::vector<std::string> DesignOptions::shownItems(DesignBox b) const
{
    std::vector<std::string> out;
    for (const std::string& item : box(b).items)
        out.push_back(isConnectionTypeBox(b) ? m_names.shown(item) : item);
    return out;
}

std::string DesignOptions::shownText(DesignBox b) const
{
    const std::string& text = box(b).text;
    return isConnectionTypeBox(b) ? m_names.shown(text) : text;
}

// Each box in tab order narrows the result of the previous box. `except` skips one box so that
// box's own list still offers alternatives. choicesOnly counts a box only when its text matches
// its selection. Because NarrowTechData returns its input when nothing matches, a stale choice
// changes nothing.
THERecList DesignOptions::narrowedBy(std::optional<DesignBox> except, bool choicesOnly) const
{
    THERecList records = m_candidates;
    for (DesignBox b : boxes()) {
        if (except && b == *except)
            continue;
        const DesignBoxState& state = box(b);
        if (choicesOnly ? !state.hasChoice() : !state.hasSelection())
            continue;
        records = NarrowTechData(records, b, m_family, state.items[static_cast<std::size_t>(state.selected)],
                                 m_separator);
    }
    return records;
}

// The list holds the distinct values of the records left after the other boxes' choices, in
// first-seen order. A stable sort by shown form then orders them. The earlier text is reselected
// if it is still among the items; otherwise the selection is -1.
void DesignOptions::openList(DesignBox b)
{
    if (!boxOnTab(b, m_family))
        return;
    DesignBoxState& state = m_boxes[index(b)];
    std::vector<std::string> values;
    for (const THERec& r : narrowedBy(b, true)) {
        const auto value = designBoxValue(r, b, m_family, m_separator);
        if (value && std::find(values.begin(), values.end(), *value) == values.end())
            values.push_back(*value);
    }
    const bool types = isConnectionTypeBox(b);
    std::stable_sort(values.begin(), values.end(), [&](const std::string& x, const std::string& y) {
        return types ? shownLess(m_names.shown(x), m_names.shown(y)) : shownLess(x, y);
    });
    state.items = std::move(values);
    state.selected = -1;
    if (!state.text.empty()) {
        const auto it = std::find(state.items.begin(), state.items.end(), state.text);
        if (it != state.items.end())
            state.selected = static_cast<int>(it - state.items.begin());
    }
}

// An index outside the list, or a box not on the tab, is ignored. Once the choices leave exactly
// one candidate, the whole tab is refilled from that record.
void DesignOptions::choose(DesignBox b, int item)
{
    if (!boxOnTab(b, m_family))
        return;
    DesignBoxState& state = m_boxes[index(b)];
    if (item < 0 || item >= static_cast<int>(state.items.size()))
        return;
    state.selected = item;
    state.text = state.items[static_cast<std::size_t>(item)];
    m_red[index(b)] = false;
    const THERecList left = narrowedBy(std::nullopt, true);
    if (left.size() == 1) {
        const THERec only = left.front();
        clearFields();
        FillTabFromRecord(only);
    }
}

// Every box gets a one-item list with that item selected, and its red mark is cleared. If any box
// is empty, the heType is cleared. Otherwise it becomes name plus catalog number, for example "A"
// and "7" give "A (7)".
void DesignOptions::FillTabFromRecord(const THERec& record)
{
    bool complete = true;
    for (DesignBox b : boxes()) {
        DesignBoxState& state = m_boxes[index(b)];
        // A pair that disagrees shows the first connection's value.
        const auto value = boxValue(record, b, m_family, m_separator, false);
        state.items = {value.value_or(std::string())};
        state.selected = 0;
        state.text = state.items.front();
        m_red[index(b)] = false;
        if (state.text.empty())
            complete = false;
    }
    if (complete && m_family != DesignFamily::None)
        m_heType = record.Name + " (" + record.CatalogNumber + ")";
    else
        m_heType.clear();
}

// Takes the first candidate flagged Standard. With none, the tab is left untouched and false is
// returned.
bool DesignOptions::StandardPerformance()
{
    const auto it =
        std::find_if(m_candidates.begin(), m_candidates.end(), [](const THERec& r) { return r.Standard; });
    if (it == m_candidates.end())
        return false;
    const THERec standard = *it;
    FillTabFromRecord(standard);
    return true;
}

// Uses every selection, even one whose text was changed afterwards, unlike the lists that openList
// builds.
THERecList DesignOptions::ConfiguredTechData() const
{
    return narrowedBy(std::nullopt, false);
}

// With several records still configured, the first candidate in order is the variant.
std::optional<THERec> DesignOptions::chosenVariant() const
{
    THERecList configured = ConfiguredTechData();
    if (configured.empty())
        return std::nullopt;
    return std::move(configured.front());
}

// A tab with no family is never complete, and every one of its boxes needs a selection.
bool DesignOptions::designComplete() const
{
    if (m_family == DesignFamily::None)
        return false;
    for (DesignBox b : boxes())
        if (!box(b).hasSelection())
            return false;
    return true;
}

// Only sets marks. choose, FillTabFromRecord, setUp and reset are what clear them.
void DesignOptions::markIncompleteRed()
{
    for (DesignBox b : boxes())
        if (!box(b).hasSelection())
            m_red[index(b)] = true;
}

std::string DesignOptions::designation() const
{
    if (m_family == DesignFamily::None)
        return {};
    return techDataDesignation(m_heType);
}

// Looks up the first candidate whose catalog number equals the designation exactly and fills the
// tab from it.
bool DesignOptions::restoreDesignation(std::string_view designation)
{
    if (designation.empty() || m_family == DesignFamily::None)
        return false;
    const auto it = std::find_if(m_candidates.begin(), m_candidates.end(),
                                 [&](const THERec& r) { return r.CatalogNumber == designation; });
    if (it == m_candidates.end())
        return false;
    const THERec found = *it;
    FillTabFromRecord(found);
    return true;
}

} // namespace velor
