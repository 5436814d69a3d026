// The project record and what the program holds apart from it: the Project page's texts, the
// duty as entered with its units, the rated duty the Calculations page shows with its units, and
// the duty a calculation run reads. The program and the command-line tool map through here alone.
#pragma once

#include "core/engine/result.h"
#include "core/engine/run.h"
#include "core/project/projectfile.h"
#include "core/workflow/heatbalance.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velor {

/// The date and texts of the Project page.
struct ProjectTexts
{
    double Date = 0; // OLE Automation date
    std::string ProjectName;
    std::string CalcNo;
    std::string PreparedBy;
    std::string CustomerName;
    std::string Description;
    std::string Street;
    std::string Zip;
    std::string City;
    std::string State;
    std::string Country;
    std::string Phone;
    std::string Fax;
    std::string Email;
    std::string HomePage;
    std::string ContactLastName;
    std::string ContactFirstName;
    std::string ContactPhone;
    std::string ContactMobile;
    std::string ContactEmail;

    bool operator==(const ProjectTexts&) const = default;
};

/// The duty as entered on the Parameters page: every field's base value and unit index.
struct DutyInputs
{
    HotSideKind hotSide = HotSideKind::Liquid;
    FlowLocation hotLocation = FlowLocation::Tubes;
    std::array<long double, kDutyFieldCount> values{};
    std::array<std::int32_t, kDutyFieldCount> units{};

    long double value(DutyField f) const { return values[static_cast<std::size_t>(f)]; }
    std::int32_t unit(DutyField f) const { return units[static_cast<std::size_t>(f)]; }
};

/// Number of a side's quantities kept with a result, in file order: inlet pressure, inlet
/// temperature, mass flow, inlet volume flow, outlet temperature, outlet volume flow.
inline constexpr std::size_t kShownSideQuantities = 6;

/// The rated duty as the Calculations page shows it, in base units.
struct ShownDuty
{
    std::string hotFluid;
    std::string coldFluid;
    long double heatLoad = 0;
    long double unitsInSeries = 0;
    long double unitsInParallel = 0;
    std::array<long double, kShownSideQuantities> hot{};
    std::array<long double, kShownSideQuantities> cold{};
};

/// The unit indexes of the Calculations page's boxes a project keeps.
struct ShownUnits
{
    std::int32_t heatLoad = 0;
    std::int32_t fouling = 0;
    std::array<std::int32_t, kShownSideQuantities> hot{};
    std::array<std::int32_t, kShownSideQuantities> cold{};
    std::int32_t pressDropHot = 0;  // the calculated pressure drops
    std::int32_t pressDropCold = 0; // (a record keeps the input window's unit for them)

    bool operator==(const ShownUnits&) const = default;
};

void storeTexts(TProjectFileRec& rec, const ProjectTexts& texts);
ProjectTexts textsOf(const TProjectFileRec& rec);

/// The record of the window: the Project page, the duty as entered with its units, and, when a
/// result is selected, that result with the rated duty as shown and the condenser note. Without a
/// result the record keeps what a project saved before a calculation keeps (withoutResult).
/// `designation` is the catalogue number of the variant chosen on the Design page (empty: none);
/// it is kept with a result only.
TProjectFileRec projectRecord(const ProjectTexts& texts, const DutyInputs& inputs, const ShownUnits& units,
                              const TResultTypeB* result, const ShownDuty& shown,
                              const std::string& condenserNote, const std::string& designation = {});

/// One duty field a record puts back on the Parameters page, with the unit index of its box when
/// the record keeps one.
struct RecordedInput
{
    DutyField field;
    long double value = 0;
    std::optional<std::int32_t> unit;
};

/// The duty fields of a record in the order they are put back: the hot side (liquid page with its
/// pressure-drop window, or the condenser page), the cold side, then heat load, numbers of units,
/// minimum oversizing and fouling factor.
std::vector<RecordedInput> recordedInputs(const TProjectFileRec& rec);

/// The Calculations page's unit indexes kept by a record; the calculated pressure drops show in
/// the unit of the maximum pressure drop.
ShownUnits shownUnitsOf(const TProjectFileRec& rec);

/// The duty of a project as the calculation run reads it. The hot side's place comes from the
/// stored "Tubes"/"Shell" strings; strings it does not know leave the hot side in the tubes.
Duty dutyOf(const TProjectFileRec& rec);

} // namespace velor
