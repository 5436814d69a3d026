// The bands of the technical data sheets: where every text, the logo and the drawing stand.
#pragma once

#include "core/reports/bands.h"
#include "core/reports/techsheet.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace velor {

/// Size of the drawing box of each sheet (mm).
inline constexpr double kPlateDrawingWidthMm = 169.0;
inline constexpr double kPlateDrawingHeightMm = 76.0;
inline constexpr double kShellAndTubeDrawingWidthMm = 64.0;
inline constexpr double kShellAndTubeDrawingHeightMm = 122.0;

/// Lines a word-wrapped text takes in a box `widthMm` wide when its characters are about
/// `charMm` wide (at least 1; words longer than a line take lines of their own).
std::size_t wrappedLineCount(std::string_view text, double widthMm, double charMm);

/// The title band, the data band (drawing, working conditions, design data, material, connection
/// location, dimensions, connection types, standards) and the page footer of a sheet. A caption
/// too long for its room wraps onto more lines, measured with `width` (an estimate when empty).
std::vector<Band> techSheetBands(const TechSheetData& sheet, const TextWidth& width = {});

} // namespace velor
