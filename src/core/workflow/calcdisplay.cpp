// Velocity warnings, captions, families and the result-list sorts of the Calculations page.
#include "core/workflow/calcdisplay.h"

#include "core/base/numtext.h"
#include "core/catalogue/exchangertypes.h"
#include "core/units/units.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

namespace velor {

namespace {

// Plate type codes. `designTabFor` maps each code plus ".dat" to the P1 tab and each code plus
// "-2.dat" to the P2 tab.
constexpr std::array<std::string_view, 8> kPlateTypes{"PF10", "PF20", "PF30", "PG25",
                                                      "PG40", "PG55", "PH90", "PH150"};

// Connection velocity limit of a liquid, m/s.
constexpr long double kLiquidConnectionLimit = 5.5L;

} // namespace

bool isTubularTypeFile(std::string_view typeFile)
{
    // A file that the exchanger-type catalogue does not hold counts as not tubular. Only a tubular
    // flag of exactly 1 counts as tubular.
    const ExchangerType* type = findExchangerTypeByFile(typeFile);
    return type && tubularFlag(*type) == 1;
}

DesignTab designTabFor(std::string_view typeFile)
{
    // All comparisons are exact and case-sensitive, and the first match wins. Any file not listed
    // falls through to DesignTab::None.
    if (typeFile == "RUVW.dat" || typeFile == "RUVWD.dat")
        return DesignTab::RUVW;
    for (std::string_view f : {"TW.dat", "TWD.dat", "RUV.dat", "RUVD.dat", "ND.dat", "T.dat", "TD.dat"})
        if (typeFile == f)
            return DesignTab::RUV;
    if (typeFile == "M.dat")
        return DesignTab::M;
    // Each code is tried in both spellings. For example, "PG25-2.dat" fails the "PG25.dat" test
    // but passes "PG25" + "-2.dat", so it gives P2.
    for (std::string_view code : kPlateTypes) {
        if (typeFile == std::string(code) + ".dat")
            return DesignTab::P1;
        if (typeFile == std::string(code) + "-2.dat")
            return DesignTab::P2;
    }
    return DesignTab::None;
}

// ---- Velocity warnings ----

std::vector<VelocityWarning> VelocityWarnings(const TResultTypeB& r, HotSideKind hotSide,
                                              FlowLocation hotLocation)
{
    std::vector<VelocityWarning> out;
    // This line has no limit and no tail, so its text is the bare message followed by a space.
    const WarningLine internal{kMsgInternalVelocity, std::nullopt, std::nullopt};
    // The comparisons are strict: a connection velocity of exactly 5.5 m/s raises no warning.
    const bool hotHigh = r.InVelConHS > kLiquidConnectionLimit;
    const bool coldHigh = r.InVelConCS > kLiquidConnectionLimit;
    if (hotSide == HotSideKind::Liquid) {
        // Internal velocity: the GV coils allow 2.5 m/s in the coil and 3 m/s in the shell.
        bool internalHigh = false;
        if (r.TypeFile == "GV.dat") {
            // The limits swap with the flow location. If the hot side is in the tubes, hot 2.7 m/s
            // warns (above 2.5). If the hot side is in the shell, hot 2.7 m/s does not warn (limit
            // 3.0).
            const long double hotLimit = hotLocation == FlowLocation::Tubes ? 2.5L : 3.0L;
            const long double coldLimit = hotLocation == FlowLocation::Tubes ? 3.0L : 2.5L;
            internalHigh = r.VelTubeSpHS > hotLimit || r.VelTubeSpCS > coldLimit;
        } else {
            // Liquid types other than GV use one internal limit of 2 m/s on both sides.
            internalHigh = r.VelTubeSpHS > 2.0L || r.VelTubeSpCS > 2.0L;
        }
        if (internalHigh)
            out.push_back({internal});
        // At most one connection warning is raised. When both inlets are too fast, they are
        // reported together in a single message instead of two.
        if (hotHigh && coldHigh)
            out.push_back({{kMsgBothInletConnections, kLiquidConnectionLimit, std::nullopt}});
        else if (hotHigh)
            out.push_back({{kMsgHotInletConnection, kLiquidConnectionLimit, std::nullopt}});
        else if (coldHigh)
            out.push_back({{kMsgColdInletConnection, kLiquidConnectionLimit, std::nullopt}});
        // The liquid path ends here, so the vapor pressure-drop check runs only for a condensing
        // hot side.
        return out;
    }
    // Condensing: the GT coils take 120 m/s inside and 100 m/s of vapor in the inlet connection;
    // every other type 100 m/s and 60 m/s, with the advice to reduce the vapor velocity.
    const bool gt = r.TypeFile == "GT.dat";
    // For GT the cold side's internal velocity is also checked, against 2.5 m/s. For every other
    // type only the hot side's internal velocity is checked, against 100 m/s.
    const bool internalHigh = gt ? (r.VelTubeSpHS > 120.0L || r.VelTubeSpCS > 2.5L) : r.VelTubeSpHS > 100.0L;
    const long double vaporLimit = gt ? 100.0L : 60.0L;
    const std::optional<std::size_t> advice =
        gt ? std::nullopt : std::optional<std::size_t>(kMsgReduceVaporVelocity);
    // A condensing hot side is judged by its vapor connection velocity, not by the liquid
    // connection test in `hotHigh`.
    const bool vaporHigh = r.VapVelConHS > vaporLimit;
    if (internalHigh)
        out.push_back({internal});
    // When both the vapor and the cold connection are too fast, one dialog carries two lines. The
    // advice goes on the second line, which uses kMsgColdConnection instead of
    // kMsgColdInletConnection.
    if (vaporHigh && coldHigh)
        out.push_back({{kMsgHotInletConnection, vaporLimit, std::nullopt},
                       {kMsgColdConnection, kLiquidConnectionLimit, advice}});
    else if (vaporHigh)
        out.push_back({{kMsgHotInletConnection, vaporLimit, advice}});
    else if (coldHigh)
        out.push_back({{kMsgColdInletConnection, kLiquidConnectionLimit, std::nullopt}});
    // The pressure-drop warning is a separate dialog, always placed after any velocity dialogs.
    if (VaporPressureDropWarning(r))
        out.push_back({{kMsgVaporPressureDrop, std::nullopt, std::nullopt}});
    return out;
}

int warningVelocityUnit(int preset, int storedInletVelocityUnit)
{
    // US always uses unit 1. Every other preset except "Other" uses unit 0, whatever unit is
    // stored.
    if (preset == kPresetUs)
        return 1;
    if (preset != kPresetOther)
        return 0;
    const auto units = unitList(Quantity::Velocity);
    // A stored index that is negative or beyond the velocity unit list falls back to 0.
    return storedInletVelocityUnit >= 0 && static_cast<std::size_t>(storedInletVelocityUnit) < units.size()
               ? storedInletVelocityUnit
               : 0;
}

std::string warningLineText(const TListNames& messages, const WarningLine& line, int velocityUnit)
{
    // A missing message entry leaves only the trailing space.
    std::string text = messages.textOr(line.message, "") + " ";
    if (line.limit) {
        const auto units = unitList(Quantity::Velocity);
        // A negative unit becomes a huge value when cast to size_t, so it also fails this test and
        // falls back to unit 0.
        const auto unit = static_cast<std::size_t>(velocityUnit) < units.size() ? velocityUnit : 0;
        // Limits are held in m/s and converted into the chosen unit here. For example, a limit of
        // 5.5 with unit 0 prints as "5.5" followed by that unit's name.
        text += formatFixed(convertFromBase(Quantity::Velocity, unit, *line.limit), 1) + " " +
                std::string(units[static_cast<std::size_t>(unit)].name);
    }
    if (line.tail)
        text += ". " + messages.textOr(*line.tail, "");
    return text;
}

// ---- Captions and message texts ----

std::optional<std::string> sideCaption(const TListNames& messages, bool hotSide, std::string_view typeFile,
                                       FlowLocation location)
{
    const auto side = messages.text(hotSide ? kMsgHotSide : kMsgColdSide);
    // If the side entry is missing, nullopt tells the caller to keep the caption it already shows.
    if (!side)
        return std::nullopt;
    // Non-tubular types, such as plates or unknown files, get the bare side name with no location
    // suffix.
    if (!isTubularTypeFile(typeFile))
        return side;
    const auto where = messages.text(location == FlowLocation::Tubes ? kMsgInTubes : kMsgInShell);
    if (!where)
        return std::nullopt;
    return *side + " - " + *where;
}

std::vector<std::string> noResultLines(const TListNames& messages, std::string_view contact)
{
    // These two lines are always present, even as empty strings when their entries are missing.
    std::vector<std::string> lines{messages.textOr(kMsgNoResult, ""), messages.textOr(kMsgNoResultHint, "")};
    // The contact must match exactly. Any other contact, including an empty one, gets no third
    // line.
    if (contact == "Poland")
        lines.push_back(messages.textOr(kMsgContactPoland, ""));
    else if (contact == "Czech Republic")
        lines.push_back(messages.textOr(kMsgContactCzech, ""));
    return lines;
}

std::string vaporNoteText(const TListNames& messages, std::string_view designation)
{
    const std::string note = messages.textOr(kMsgVaporNote, "");
    // Returning empty here prevents a note made of only a space and a full stop.
    if (note.empty() || designation.empty())
        return {};
    return note + " " + std::string(designation) + ".";
}

// ---- The result list ----

void ResultListState::setResults(const std::vector<TResultTypeB>* results)
{
    // Only the pointer is kept. The vector must stay alive until `setResults` or `clear` replaces
    // it, because the sorts and `resultForLine` read through it.
    m_results = results;
    std::vector<std::string> lines;
    if (results)
        for (const TResultTypeB& r : *results)
            lines.push_back(r.SizeName);
    m_lines = std::move(lines);
    // Only `m_fresh` is reset here. `m_checked`, the arrow image, its enabled state and the
    // caption entry keep their values until `ResetSort` runs.
    m_selected = m_lines.empty() ? -1 : 0;
    m_fresh = true;
}

void ResultListState::clear()
{
    // The sort state is left untouched, and `m_fresh` keeps its value.
    m_results = nullptr;
    m_lines.clear();
    m_selected = -1;
}

void ResultListState::ResetSort()
{
    // `m_arrowImage` is not reset, so the chosen direction carries over to the next value sort.
    m_fresh = true;
    m_checked = SortItem::Type;
    m_arrowEnabled = false;
    m_captionEntry = kMsgSortedByType;
}

std::string ResultListState::selectedText() const
{
    // This relies on `m_selected` being -1 or a valid line. `select` and `refill` keep it that
    // way.
    return m_selected >= 0 ? m_lines[static_cast<std::size_t>(m_selected)] : std::string();
}

void ResultListState::refill(std::vector<std::string> lines)
{
    // The selected text must be read before the lines are replaced. `lineToSelect` then finds the
    // line to select in the new order.
    const std::string remembered = selectedText();
    m_lines = std::move(lines);
    m_selected = m_lines.empty() ? -1 : static_cast<int>(lineToSelect(m_lines, remembered));
}

void ResultListState::Sortbytype()
{
    // With no results, the lines, the selection and the sort state all stay as they are.
    if (!hasResults())
        return;
    m_arrowEnabled = false;
    m_captionEntry = kMsgSortedByType;
    std::vector<std::string> lines;
    for (const TResultTypeB& r : *m_results)
        lines.push_back(r.SizeName);
    refill(std::move(lines));
    // Once a sort has been chosen explicitly, the popup shows `m_checked` instead of Type.
    m_fresh = false;
    m_checked = SortItem::Type;
}

void ResultListState::SortByValue(SortItem item)
{
    // "Sort by Type" goes through `Sortbytype`. Passing it here does nothing.
    if (!hasResults() || item == SortItem::Type)
        return;
    m_arrowEnabled = true;
    SortKey key = SortKey::Oversize;
    switch (item) {
    case SortItem::Oversize:
        key = SortKey::Oversize;
        // Caption entries 15 to 18 follow kMsgSortedByType (14) in the order oversize, area,
        // clean, fouled.
        m_captionEntry = 15;
        break;
    case SortItem::Area:
        key = SortKey::Area;
        m_captionEntry = 16;
        break;
    case SortItem::Clean:
        key = SortKey::Clean;
        m_captionEntry = 17;
        break;
    case SortItem::Fouled:
    // Type appears here only to make the switch exhaustive; the early return above keeps it from
    // being reached.
    case SortItem::Type:
        key = SortKey::Fouled;
        m_captionEntry = 18;
        break;
    }
    // The first n results pair with the n lines; the list box never holds more lines than results.
    const std::size_t n = std::min(m_lines.size(), m_results->size());
    std::vector<std::string> lines;
    // An arrow image of 1 asks `SortResults` for ascending order. The returned values index into
    // `*m_results`, and each line is rebuilt from that result's SizeName.
    for (std::size_t i : SortResults(*m_results, n, key, m_arrowImage == 1))
        lines.push_back((*m_results)[i].SizeName);
    refill(std::move(lines));
    m_fresh = false;
    m_checked = item;
}

void ResultListState::SortArrowClick()
{
    // The image toggles between 0 and 1. While Type is checked only the image changes, and the
    // next value sort picks up the new direction.
    m_arrowImage = m_arrowImage == 0 ? 1 : 0;
    if (m_checked != SortItem::Type)
        SortByValue(m_checked);
}

const TResultTypeB* ResultListState::resultForLine(int line) const
{
    // A line that is out of range, or a list with no results, gives nullptr.
    if (!m_results || line < 0 || line >= static_cast<int>(m_lines.size()))
        return nullptr;
    const std::string& name = m_lines[static_cast<std::size_t>(line)];
    const TResultTypeB* found = nullptr;
    // The loop does not stop at the first match, so when several results share a SizeName the last
    // one is returned.
    for (const TResultTypeB& r : *m_results)
        if (r.SizeName == name)
            found = &r;
    return found;
}

} // namespace velor

namespace velor {

namespace {

// `text` with each "%k" replaced by the k-th argument (from 1).
std::string fillIn(std::string text, std::initializer_list<std::string_view> values)
{
    // The markers are numbered from 1 in argument order. Only the first occurrence of each marker
    // is replaced. A marker with no argument stays in the text, and an argument with no marker is
    // ignored.
    int k = 1;
    for (std::string_view v : values) {
        const std::string mark = "%" + std::to_string(k++);
        // Markers are replaced in turn. Text inserted for an earlier marker is therefore searched
        // again for the later markers.
        if (const auto at = text.find(mark); at != std::string::npos)
            text.replace(at, mark.size(), v);
    }
    return text;
}

std::string sideName(const TListNames& messages, bool hotSide)
{
    // The English names are used when the message list lacks entry 19 or 20.
    return hotSide ? messages.textOr(kMsgHotSide, "Hot Side") : messages.textOr(kMsgColdSide, "Cold Side");
}

} // namespace

std::string liquidBoilsText(const TListNames& messages, bool hotSide, std::string_view pressure,
                            std::string_view tBoiling)
{
    // The built-in English text is used only when the list lacks entry `kMsgLiquidBoils`. Either
    // text is filled in the same way.
    return fillIn(messages.textOr(kMsgLiquidBoils, "%1: the liquid boils at this pressure. At %2 its boiling "
                                                   "temperature is %3; raise the pressure or lower the "
                                                   "temperatures."),
                  {sideName(messages, hotSide), pressure, tBoiling});
}

std::string outsideTableText(const TListNames& messages, bool hotSide, std::string_view liquid,
                             std::string_view temperature, std::string_view tFirst, std::string_view tLast)
{
    // For %1 the side's name and the liquid are joined, giving for example "Hot Side (Water)".
    return fillIn(
        messages.textOr(kMsgOutsideTable, "%1: %2 lies outside the liquid's table (%3 ... %4); its "
                                          "properties are taken at the table's end."),
        {sideName(messages, hotSide) + " (" + std::string(liquid) + ")", temperature, tFirst, tLast});
}

} // namespace velor
