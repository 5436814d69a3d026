// Unit boxes of a screen: filling, presets, restoring and storing their unit indexes.
#include "gui/widgets/unitboxes.h"

#include "core/settings/settings_display.h"
#include "gui/units/extendededit.h"
#include "gui/widgets/guitext.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace velor {

UnitBoxSet::UnitBoxSet(PresetScreen screen, SettingsGroupId group, QObject* parent)
    : QObject(parent), m_screen(screen), m_group(group)
{
}

void UnitBoxSet::addBox(QComboBox* combo, Quantity quantity, std::string key, int defaultIndex,
                        std::vector<TExtendedEdit*> fields)
{
    {
        // The blocker hides the clearing, refilling and default selection from any listeners
        // already connected to the combo. The set's own connection is made only afterwards, so no
        // triple is applied here; restore, applyPreset or reapplyTriples applies them later.
        const QSignalBlocker blocker(combo);
        combo->clear();
        for (const UnitDef& unit : unitList(quantity))
            combo->addItem(qs(unit.name));
        combo->setCurrentIndex(defaultIndex);
    }
    // The box's position in m_boxes is captured rather than a pointer. Boxes are only ever
    // appended, so the position stays valid even when the vector reallocates.
    const int index = static_cast<int>(m_boxes.size());
    m_boxes.push_back(Box{combo, quantity, std::move(key), defaultIndex, std::move(fields)});
    connect(combo, &QComboBox::currentIndexChanged, this, [this, index] { boxChanged(index); });
}

void UnitBoxSet::addDecimalField(TExtendedEdit* field, std::string precisionKey)
{
    m_decimalFields.push_back(DecimalField{field, std::move(precisionKey)});
}

namespace {
// This is a linear search over all boxes. The first box listing the field wins, and a null field
// matches no box.
QComboBox* boxConverting(const std::vector<UnitBoxSet::Box>& boxes, const TExtendedEdit* field)
{
    if (!field)
        return nullptr;
    for (const UnitBoxSet::Box& box : boxes)
        for (const TExtendedEdit* f : box.fields)
            if (f == field)
                return box.combo;
    return nullptr;
}
} // namespace

int UnitBoxSet::unitIndexOf(const TExtendedEdit* field) const
{
    const QComboBox* box = boxConverting(m_boxes, field);
    // A box without a selection yields -1 here, which is different from the 0 returned for a field
    // that no box converts.
    return box ? box->currentIndex() : 0;
}

void UnitBoxSet::selectUnitOf(const TExtendedEdit* field, int index)
{
    if (QComboBox* box = boxConverting(m_boxes, field))
        box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

// The triple is applied before unitChanged is emitted, so listeners already see converted fields.
// m_programmatic, which restore and applyPreset set, holds back only the user signal.
void UnitBoxSet::boxChanged(int boxIndex)
{
    const Box& box = m_boxes[static_cast<std::size_t>(boxIndex)];
    reapplyBox(box);
    emit unitChanged(boxIndex);
    if (!m_programmatic)
        emit unitChangedByUser(boxIndex);
}

void UnitBoxSet::reapplyBox(const Box& box)
{
    const auto triple = unitTriple(box.quantity, box.combo->currentIndex());
    if (!triple)
        return; // no selection leaves the fields' triples as they are
    // The index is found from the box's address. This requires the box to be an element of
    // m_boxes, which every caller in this file satisfies.
    emit aboutToReapply(static_cast<int>(&box - m_boxes.data()));
    for (TExtendedEdit* field : box.fields)
        field->applyTriple(*triple);
}

void UnitBoxSet::restore(const Settings& settings)
{
    const SettingsGroup& group = settings.group(m_group);
    // The flag stays set for the whole loop, so the selections below do not count as user changes.
    m_programmatic = true;
    for (const Box& box : m_boxes) {
        // An index outside the list falls back to the default. For example, a stored 7 in a
        // five-entry box selects defaultIndex.
        int index = group.ReadInteger(kDefaultsSection, box.key, box.defaultIndex);
        if (index < 0 || index >= box.combo->count())
            index = box.defaultIndex;
        // Selecting the already current index emits no currentIndexChanged, so the triple is
        // applied directly. On this path unitChanged is not emitted.
        if (box.combo->currentIndex() == index)
            reapplyBox(box);
        else
            box.combo->setCurrentIndex(index);
    }
    m_programmatic = false;
}

void UnitBoxSet::store(Settings& settings) const
{
    SettingsGroup& group = settings.group(m_group);
    for (const Box& box : m_boxes)
        group.WriteInteger(kDefaultsSection, box.key, box.combo->currentIndex());
}

void UnitBoxSet::storeBox(Settings& settings, int boxIndex) const
{
    if (boxIndex < 0 || boxIndex >= static_cast<int>(m_boxes.size()))
        return;
    const Box& box = m_boxes[static_cast<std::size_t>(boxIndex)];
    settings.group(m_group).WriteInteger(kDefaultsSection, box.key, box.combo->currentIndex());
}

void UnitBoxSet::applyPreset(int preset)
{
    m_programmatic = true;
    for (const Box& box : m_boxes) {
        const auto index = presetUnitIndex(m_screen, box.quantity, preset);
        // A preset without a unit for this quantity leaves the box and its fields untouched.
        if (!index)
            continue;
        if (box.combo->currentIndex() == *index)
            reapplyBox(box);
        else
            box.combo->setCurrentIndex(*index);
    }
    m_programmatic = false;
}

void UnitBoxSet::reapplyTriples()
{
    for (const Box& box : m_boxes)
        reapplyBox(box);
}

void UnitBoxSet::applySteps(long double step)
{
    for (const DecimalField& entry : m_decimalFields)
        if (auto* spin = qobject_cast<TExtendedSpinEdit*>(entry.field))
            spin->setIncrement(step);
}

void UnitBoxSet::applyDecimals(const Settings& settings)
{
    for (const DecimalField& entry : m_decimalFields) {
        entry.field->setPrecision(decimals(settings, entry.precisionKey));
        entry.field->setISOValue(entry.field->ISOValue()); // redraw with the new decimals
    }
}

} // namespace velor
