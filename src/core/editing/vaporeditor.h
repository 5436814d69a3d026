// The vapor editor's behaviour: which vapor is shown (by name, or as the vapor whose condensate a
// liquid is), its critical data and its saturation table in base units. The editor shows vapors;
// it writes nothing to the fluid database.
#pragma once

#include "core/editing/propertygrid.h"
#include "core/fluids/fluidfiles.h"

#include <cstdint>
#include <string>

namespace velor {

class VaporEditor
{
public:
    VaporEditor(FluidFiles& files, char decimalSeparator = '.');

    /// Opens on `name`, or, with `forCondensate`, on the vapor whose condensate is the liquid
    /// `liquidKey` (named `name`).
    /// The error is the first failure of rebuilding the vapor working copy for the vapor shown.
    Status Create(const std::string& name, std::int32_t liquidKey, bool forCondensate);
    /// The name box's text changed: any text that is not a stored vapor's name clears the vapor.
    /// The error is the first failure of rebuilding the vapor working copy for the vapor named.
    Status cbVaporNameChange(const std::string& text);
    /// The sorted vapor names for the list; empty: leave the list as it was.
    TTableS cbVaporNameDropDown() const;
    /// A typed cell text into the row values; false for a partial or malformed number.
    bool SetTabISOValues(int column, int gridRow, std::string_view text, int columnUnit);

    const std::string& nameText() const { return m_name; }
    long double molecularWeight() const { return m_molWeight; }
    long double criticalPressure() const { return m_crPressure; }       ///< kPa
    long double criticalTemperature() const { return m_crTemperature; } ///< deg.C
    std::int32_t CondensateKey() const { return m_condensateKey; }
    RowValues<TVaporRow>& values() { return m_values; }
    const RowValues<TVaporRow>& values() const { return m_values; }
    /// Grows by one each time the table is replaced as a whole.
    int tableGeneration() const { return m_tableGeneration; }
    int tableRowCount() const { return m_tableRows; }
    bool tableFilled() const { return m_tableFilled; }
    /// Grows by one each time the name, molecular weight or critical data are set by the editor.
    int fieldsGeneration() const { return m_fieldsGeneration; }

private:
    void ShowVapor(const std::string& name, std::int32_t key, bool byName);
    /// Empties the vapor working files and copies the vapor `name` into them.
    Status replaceWorkingCopy(const std::string& name);
    void clearVapor();
    void clearTable();

    FluidFiles* m_files;
    char m_separator;
    std::string m_name;
    long double m_molWeight = 0;
    long double m_crPressure = 0;
    long double m_crTemperature = 0;
    std::int32_t m_condensateKey = 0;
    RowValues<TVaporRow> m_values;
    int m_tableGeneration = 0;
    int m_tableRows = kEditorEmptyRows;
    int m_fieldsGeneration = 0;
    bool m_tableFilled = false;
};

} // namespace velor
