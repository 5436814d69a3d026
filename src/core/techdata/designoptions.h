// Design options: narrowing the technical-data variants of one size (he.dat records) down to one
// catalogue variant by choosing, box by box, the working conditions, the material group and the
// connections. The Design page only shows this state and forwards the user's choices.
#pragma once

#include "core/catalogue/catalogrecords.h"
#include "core/settings/language.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velor {

/// The family tab of the Design page a type belongs to.
enum class DesignFamily
{
    None, ///< GT, GV, E12, E57 and unknown type files: no family tab
    RUVW, ///< RUV W, RUV WD
    RUV,  ///< RUV, RUV D, ND, T, TD, TW, TWD
    M,    ///< M
    P1,   ///< single-pass brazed plates PF10 ... PH150
    P2,   ///< their two-pass "-2" types (connections D4, K4, D3, K3)
};

/// The family tab of a type file ("RUVD.dat" -> RUV, "PF10-2.dat" -> P2, "GT.dat" -> None).
DesignFamily designFamilyForTypeFile(std::string_view typeFile);
/// The suffix every control name of the tab ends in ("RUVW", "RUV", "M", "P1", "P2"; empty for None).
std::string_view designFamilySuffix(DesignFamily family);
/// True for the shell-and-tube and coil tabs (M, RUV, RUVW), whose connections come in pairs.
bool isPairedFamily(DesignFamily family);

/// The option boxes of the family tabs.
enum class DesignBox
{
    WorkCondHS,   ///< "Working Conditions of Hot Side": MaxPressHot bar MaxTempHot deg.C
    WorkCondCS,   ///< the same for the cold side
    HEMaterial,   ///< "Group Material" (M, RUV, RUVW)
    TypeK1K4,     ///< connection type of K1, only where K1 and K4 agree (M, RUV, RUVW)
    MaterialK1K4, ///< connection material of K1 paired with K4
    DimenK1K4,    ///< connection size of K1 paired with K4
    TypeK2K3,     ///< connection type of K2, only where K2 and K3 agree
    MaterialK2K3, ///< connection material of K2 paired with K3
    DimenK2K3,    ///< connection size of K2 paired with K3
    TypeK1_D4,    ///< plates: connection type of K1 (P1) or D4 (P2)
    DimenK1_D4,   ///< plates: connection size of K1 (P1) or D4 (P2)
    TypeK2_D3,    ///< plates: connection type of K2 (P1) or D3 (P2)
    DimenK2_D3,   ///< plates: connection size of K2 (P1) or D3 (P2)
    TypeK4,       ///< plates: connection type of K4
    DimenK4,      ///< plates: connection size of K4
    TypeK3,       ///< plates: connection type of K3
    DimenK3,      ///< plates: connection size of K3
};
inline constexpr std::size_t kDesignBoxCount = 17;

/// The boxes of a tab in the order every pass over the boxes uses; empty for None.
std::span<const DesignBox> designBoxes(DesignFamily family);
/// The control name of a box without the tab suffix ("cbWorkCondHS", "cbTypeK1_D4").
std::string_view designBoxBaseName(DesignBox box);
/// The control name of a box on a tab ("cbTypeK1K4RUVW").
std::string designBoxName(DesignBox box, DesignFamily family);
/// True for the boxes that offer connection types (stored in the catalogue's reference language).
bool isConnectionTypeBox(DesignBox box);

/// Connection types are stored in one reference language (the "English" `ConType.dat`) and shown in
/// the current one: entry k of the reference file stands for entry k of the current file.
class ConnectionTypeNames
{
public:
    ConnectionTypeNames() = default;
    ConnectionTypeNames(TListNames reference, TListNames current)
        : m_reference(std::move(reference)), m_current(std::move(current))
    {
    }

    /// The shown form of a stored type: the current entry k of the reference entry k (0-6) that
    /// equals it without regard to case; the text unchanged without a match or without entries.
    std::string shown(std::string_view stored) const;
    /// The stored form of a shown type (the same in the other direction).
    std::string stored(std::string_view shown) const;

private:
    TListNames m_reference;
    TListNames m_current;
};

/// The connection-type names of `language`: "Language/English/ConType.dat" as the reference and
/// the language's own file. A missing file leaves the types as stored.
ConnectionTypeNames loadConnectionTypeNames(const ProgramFolder& folder, std::string_view language);

/// The text of a working condition: the pressure in bar and the temperature in deg.C, each in its
/// shortest decimal form with `separator`, joined as "16 bar 150 deg.C".
std::string workingConditionText(long double pressureBar, long double temperatureC, char separator = '.');

/// The value a record offers for a box, in stored form (connection types untranslated); nullopt
/// when a paired box's two connections differ in that field, or for a box the family lacks.
std::optional<std::string> designBoxValue(const THERec& record, DesignBox box, DesignFamily family,
                                          char separator = '.');

/// The records whose value for `box` equals `choice` (stored form, exact comparison). When no
/// record matches, the records are returned unchanged.
THERecList NarrowTechData(const THERecList& records, DesignBox box, DesignFamily family,
                          std::string_view choice, char separator = '.');

/// One option box: its list (stored forms, in the order shown), the selected entry and its text.
struct DesignBoxState
{
    std::vector<std::string> items; ///< stored forms, sorted by their shown form
    int selected = -1;              ///< index into `items`, -1 for none
    std::string text;               ///< stored form of the box's text

    /// An entry is selected and equals the box's text.
    bool hasChoice() const;
    bool hasSelection() const { return selected >= 0 && selected < static_cast<int>(items.size()); }
    void clear();
};

/// The state of the Design page: the technical-data candidates of the current size, the visible
/// family tab, its boxes, the exchanger-type text and the red captions of the design check.
class DesignOptions
{
public:
    DesignOptions() = default;

    /// Names for showing connection types; `separator` is the decimal separator of the working
    /// conditions. Changing them shows the same choices in the new form (language switch).
    void setConnectionTypeNames(ConnectionTypeNames names) { m_names = std::move(names); }
    const ConnectionTypeNames& connectionTypeNames() const { return m_names; }
    void setDecimalSeparator(char separator) { m_separator = separator; }

    /// Shows the family tab of `typeFile` as the only tab with empty boxes, `heType` as the
    /// exchanger-type text and every caption black, and takes `candidates` as TechDataCandidates.
    void setUp(std::string_view typeFile, THERecList candidates, std::string heType);
    /// No size chosen: the candidates, the size and type file stay, the boxes and the
    /// exchanger-type text of the visible tab are emptied.
    void clearFields();
    /// Hides the family tab and forgets the candidates (New project, a non-size tree node).
    void reset();

    DesignFamily family() const { return m_family; }
    std::span<const DesignBox> boxes() const { return designBoxes(m_family); }
    const THERecList& TechDataCandidates() const { return m_candidates; }

    const DesignBoxState& box(DesignBox box) const { return m_boxes[index(box)]; }
    /// The box's list in shown form.
    std::vector<std::string> shownItems(DesignBox box) const;
    /// The box's text in shown form.
    std::string shownText(DesignBox box) const;
    /// "Heat Exchanger Type": the size name, or Name + " (" + CatalogNumber + ")" of the one
    /// variant chosen.
    const std::string& heType() const { return m_heType; }
    bool captionRed(DesignBox box) const { return m_red[index(box)]; }

    /// Opening a box's list: the values still offered by the candidates left by every other box's
    /// choice, each once, sorted by shown form. The box's text stays; when it is among the new
    /// values it is selected again, so opening and closing a list keeps the choice.
    void openList(DesignBox box);
    /// Choosing entry `item` of the box's list: the box shows it, its red caption turns black, and
    /// when the choices leave exactly one candidate every box is filled from it.
    void choose(DesignBox box, int item);
    /// Every box of the tab holds the record's value as its only, selected entry; the
    /// exchanger-type text shows Name (CatalogNumber) when every box then has a non-empty choice,
    /// otherwise it is emptied. Captions of boxes with a selection turn black.
    void FillTabFromRecord(const THERec& record);
    /// "Standard performance": fills the tab from the first candidate marked standard; returns
    /// false (nothing changes) when there is none.
    bool StandardPerformance();
    /// "Clear fields": every box (text and list) and the exchanger-type text emptied.
    void ClearFields() { clearFields(); }

    /// The candidates narrowed by every box of the tab with an entry selected, in box order. The
    /// technical data sheet prints its first record.
    THERecList ConfiguredTechData() const;
    /// The variant the sheet prints: the first record of ConfiguredTechData; nullopt when it is empty.
    std::optional<THERec> chosenVariant() const;

    /// The design check: a family tab is visible and every box of it has an entry selected.
    bool designComplete() const;
    /// Draws the caption of every box without a selection red (an incomplete design was refused).
    void markIncompleteRed();

    /// The technical-data designation a project stores: the catalogue number from the
    /// exchanger-type text; empty when no variant is shown or no family tab is visible.
    std::string designation() const;
    /// Restoring a saved variant: fills the tab from the first candidate whose CatalogNumber equals
    /// `designation`. False (nothing changes) when the designation is empty or no candidate has it.
    bool restoreDesignation(std::string_view designation);

private:
    static std::size_t index(DesignBox box) { return static_cast<std::size_t>(box); }
    THERecList narrowedBy(std::optional<DesignBox> except, bool choicesOnly) const;

    ConnectionTypeNames m_names;
    char m_separator = '.';
    DesignFamily m_family = DesignFamily::None;
    THERecList m_candidates;
    std::array<DesignBoxState, kDesignBoxCount> m_boxes{};
    std::array<bool, kDesignBoxCount> m_red{};
    std::string m_heType;
};

} // namespace velor
