// The vapor editor's behaviour over the fluid database.
#include "core/editing/vaporeditor.h"

#include "core/fluids/properties.h"

namespace velor {

VaporEditor::VaporEditor(FluidFiles& files, char decimalSeparator)
    : m_files(&files), m_separator(decimalSeparator)
{
}

void VaporEditor::clearTable()
{
    // The values are reset to one zero row, which matches `kEditorEmptyRows`: two fixed rows and
    // one data row.
    m_values.clear();
    m_tableRows = kEditorEmptyRows;
    m_tableFilled = false;
    // The counter grows so that users of `tableGeneration` notice that the whole table was
    // replaced.
    ++m_tableGeneration;
}

void VaporEditor::clearVapor()
{
    // `m_name` is left unchanged here, so the name box keeps its text when the vapor is cleared.
    m_molWeight = 0;
    m_crPressure = 0;
    m_crTemperature = 0;
    ++m_fieldsGeneration;
    clearTable();
}

Status VaporEditor::Create(const std::string& name, std::int32_t liquidKey, bool forCondensate)
{
    if (forCondensate) {
        m_condensateKey = liquidKey;
        // The liquid is recorded as the condensate in the current vapor before the vapor is looked
        // up by that condensate.
        m_files->SetCurrentVapor({0, liquidKey, name});
        const TVaporRec rec = m_files->ReadVaporByCondensate(liquidKey, kVaporsDat);
        // With no such liquid or vapor the editor is cleared and success is returned; the working
        // copy is not touched.
        if (liquidKey < 1 || rec.key < 1) {
            clearVapor();
            return Status::success();
        }
        const Status copied = replaceWorkingCopy(rec.name);
        // The vapor is shown by key with `byName` false, so the current vapor set above is not
        // replaced.
        ShowVapor(rec.name, rec.key, false);
        return copied;
    }
    // The current vapor is reset here; `ShowVapor` sets it again from the key it finds for the
    // name.
    m_files->SetCurrentVapor({});
    ShowVapor(name, 0, true);
    return Status::success();
}

Status VaporEditor::replaceWorkingCopy(const std::string& name)
{
    // All three calls run whatever the earlier ones returned; their statuses are folded into
    // `first` by `keepFirstFailure`.
    Status first = m_files->DeleteFluidFile(kVaporsTmp);
    keepFirstFailure(first, m_files->DeleteFluidFile(kPropVaporsTmp));
    keepFirstFailure(first, m_files->CopyVaporToWork(name));
    return first;
}

void VaporEditor::ShowVapor(const std::string& name, std::int32_t key, bool byName)
{
    if (byName) {
        // A key below 1 from this lookup clears the vapor further down.
        key = m_files->VaporKey(name, kVaporsDat);
        m_files->SetCurrentVapor({key, 0, {}});
    }
    if (key < 1) {
        clearVapor();
        return;
    }
    const TVaporRec rec = m_files->ReadVapor(key, kVaporsDat);
    m_name = rec.name;
    m_molWeight = rec.molecularWeight;
    m_crPressure = rec.criticalPressure;
    m_crTemperature = rec.criticalTemperature;
    ++m_fieldsGeneration;
    // Without table rows only the table is cleared. The critical data just read stay, and
    // `m_fieldsGeneration` has already grown.
    TTableAllPropV rows = m_files->VaporRows(key, kPropVaporsDat);
    if (rows.empty()) {
        clearTable();
        return;
    }
    // The row count is the data rows plus the fixed rows: 10 stored rows give 12.
    m_tableRows = static_cast<int>(rows.size()) + kEditorFixedRows;
    // The rows are sorted through `SortRowsV` before they are stored.
    m_values.assign(SortRowsV(std::move(rows)));
    m_tableFilled = true;
    ++m_tableGeneration;
}

Status VaporEditor::cbVaporNameChange(const std::string& text)
{
    m_name = text;
    // An empty name zeroes only the current vapor's key and keeps its condensate part; the working
    // copy is left as it was.
    if (m_name.empty()) {
        TKeyVapor current = m_files->CurrentVapor();
        current.key = 0;
        m_files->SetCurrentVapor(current);
        clearVapor();
        return Status::success();
    }
    const Status copied = replaceWorkingCopy(m_name);
    ShowVapor(m_name, 0, true);
    // `ShowVapor` has overwritten `m_name` with the stored record's name.
    m_name = text; // the box keeps what was typed
    return copied;
}

TTableS VaporEditor::cbVaporNameDropDown() const
{
    TTableS names = m_files->VaporNames(kVaporsDat);
    // An empty list is returned as is, without sorting.
    if (names.empty())
        return names;
    return SortNames(std::move(names), m_files->codePage());
}

bool VaporEditor::SetTabISOValues(int column, int gridRow, std::string_view text, int columnUnit)
{
    const auto columns = vaporColumns();
    // Columns outside the vapor columns and the fixed title and unit rows are refused.
    if (column < 0 || column >= static_cast<int>(columns.size()) || gridRow < kEditorFixedRows)
        return false;
    const PropertyColumn<TVaporRow>& def = columns[static_cast<std::size_t>(column)];
    const auto value = cellBaseValue(def.quantity, columnUnit, text, m_separator);
    if (!value)
        return false;
    // `at` grows the values with zero rows when needed: gridRow 5 with one element resizes the
    // values to 4 elements.
    m_values.at(gridRow).*def.field = *value;
    return true;
}

} // namespace velor
