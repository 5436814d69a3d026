// Layout arithmetic of printouts beside the bands themselves: the paper-scaling rule, the file
// names of saved and exported reports, and the text export of recorded pages by character columns.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velor {

/// The scale (percent) every sheet laid out for A4 portrait is printed at on a paper of
/// `widthMm` × `lengthMm`: with fh = length ÷ 297 and fw = width ÷ 210, 100 × min(fh, fw) taken
/// to the nearest integer when fh and fw differ, else 100. A paper without a size (no printer)
/// is A4: 100.
int paperScalePercent(double widthMm, double lengthMm);

/// The two kinds of report file.
enum class ReportFileKind
{
    SavedPages, ///< ".qrp"
    Text,       ///< ".txt"
};

/// The file a save or export writes: the chosen file name up to its first "." (the whole name
/// without one) followed by ".qrp" or ".txt", in the chosen folder. Dots in the folder names do
/// not count. nullopt for an empty name (nothing is written).
std::optional<std::filesystem::path> reportFileName(const std::filesystem::path& chosen, ReportFileKind kind);

/// One text drawn on a recorded page, as found on the page (mm from the page's top-left corner;
/// `y` is the text's baseline).
struct PageText
{
    double x = 0;
    double y = 0;
    std::string text; // UTF-8
};

/// Width of one character column and height of one text line of the export (mm): a 9-point
/// monospaced character is 1.905 mm wide, and the sheet's rows lie 4.6 mm apart.
inline constexpr double kTextColumnMm = 1.905;
inline constexpr double kTextLineMm = 4.6;

/// The plain-text lines of one page: texts whose baselines lie within half a line of each other
/// form one line, each text starts at the column of its left edge (at least one blank after the
/// text before it on the line), trailing blanks are cut and empty lines left out.
std::vector<std::string> pageTextLines(std::vector<PageText> texts);

/// The text export of several pages: their lines one after the other, each ended by "\n".
std::string exportText(const std::vector<std::vector<PageText>>& pages);

} // namespace velor
