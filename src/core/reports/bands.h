// The content of a banded printout as plain data: bands of texts, frames and pictures placed in
// millimetres on the report's band (A4 portrait, 170 mm wide). A sheet builds its bands here; the
// report layer of the program stacks them on pages, draws them and scales them to the paper.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velor {

/// Page geometry every sheet is laid out for (mm).
inline constexpr double kA4WidthMm = 210.0;
inline constexpr double kA4LengthMm = 297.0;
inline constexpr double kBandLeftMm = 20.0;   ///< left edge of the band on the page
inline constexpr double kBandWidthMm = 170.0; ///< width of the band
inline constexpr double kPageTopMm = 12.0;    ///< first band's top
inline constexpr double kPageBottomMm = 12.0; ///< space kept below the page footer

/// The printout font roles.
enum class FontRole
{
    Title,   ///< the sheet title
    Section, ///< section titles
    Caption, ///< parameter names, header captions, contact lines
    Data,    ///< values, units, the customer block
    Version, ///< the program version line (caption font, grey)
    Heading, ///< the exchanger type on technical data sheets
};

enum class TextAlign
{
    Left,   ///< `x` is the text's left edge
    Right,  ///< `x` is the text's right edge
    Center, ///< `x` is the text's centre
};

/// One text of a band. `y` is the top of its line within the band (mm).
struct BandText
{
    double x = 0; // mm from the band's left edge
    double y = 0; // mm from the band's top
    std::string text;
    FontRole font = FontRole::Data;
    TextAlign align = TextAlign::Left;
    /// > 0: the text is word-wrapped within this width (mm) and may take several lines.
    double wrapWidth = 0;
    /// > 0: a longer text is drawn in a smaller font (down to three quarters), then cut, so that
    /// it never runs into the next column (mm).
    double fitWidth = 0;
};

/// A rectangle drawn as a thin frame (mm, within the band).
struct BandFrame
{
    double x = 0, y = 0, width = 0, height = 0;
};

/// A named picture of the program (the logo) or a drawing file, placed in the band (mm).
struct BandPicture
{
    std::string name; ///< "logo", or a drawing file's path
    double x = 0, y = 0, width = 0, height = 0;
    bool paperOnly = false; ///< printed on paper only, never shown in the preview
};

enum class BandKind
{
    Title,        ///< title block at the top of the first page
    SectionTitle, ///< a framed section heading
    Detail,       ///< rows of captions, values and units
    Notes,        ///< free text that grows with its wrapped lines
    PageFooter,   ///< printed at the bottom of every page
};

struct Band
{
    BandKind kind = BandKind::Detail;
    double height = 0; // mm; a Notes band grows to fit its wrapped texts
    std::vector<BandText> texts;
    std::vector<BandFrame> frames;
    std::vector<BandPicture> pictures;
};

/// Line pitch of detail rows (mm).
inline constexpr double kRowPitchMm = 4.6;

/// How wide a text prints in a role's font (mm of the layout). The report layer measures with the
/// printout fonts; `estimatedTextWidth` serves layouts made without them.
using TextWidth = std::function<double(FontRole, std::string_view)>;

/// An estimate from the built-in fonts' character widths (a generous average for the
/// proportional caption font).
double estimatedTextWidth(FontRole role, std::string_view text);

/// The lines `text` takes word-wrapped within `widthMm` ("\n" starts a new line; a word longer
/// than a line stands alone on its line). An empty text gives no line.
std::vector<std::string> wrapText(std::string_view text, double widthMm, FontRole role,
                                  const TextWidth& width);

} // namespace velor
