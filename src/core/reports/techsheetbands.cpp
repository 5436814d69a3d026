// Layout of the technical data sheets on the 170 mm band of A4 portrait.
#include "core/reports/techsheetbands.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace velor {
namespace {

// Title memo: 16-point monospaced bold; its lines and the exchanger name's line (mm).
constexpr double kTitleCharMm = 3.39;
constexpr double kTitleLineMm = 6.8;
constexpr double kNameLineMm = 10.0;
// A block starts this far below the last line of the block before it (mm).
constexpr double kBlockGapMm = 3.0;
constexpr double kWrapReserveMm = 1.0;
constexpr double kLogoWidthMm = 30.0;
constexpr double kLogoHeightMm = 12.0;

/// Texts placed row by row down one column of the data band. A text given a room (`fit`) that it
/// does not fit in wraps onto more lines, and its row takes them.
class Column
{
public:
    Column(Band& band, double y, const TextWidth& width) : m_band(band), m_y(y), m_width(width) {}

    void text(double x, const std::string& s, FontRole font, TextAlign align = TextAlign::Left,
              double fit = 0)
    {
        if (s.empty())
            return;
        if (fit > 0) {
            // Each line a text of its own, where the layout counted it; a little room is kept
            // back for a font drawn smaller on a smaller paper.
            const auto lines = wrapText(s, fit - kWrapReserveMm, font, m_width);
            double y = m_y;
            for (const std::string& line : lines) {
                m_band.texts.push_back({x, y, line, font, align, 0, 0});
                y += kRowPitchMm;
            }
            m_rowLines = std::max(m_rowLines, lines.size());
            return;
        }
        m_band.texts.push_back({x, m_y, s, font, align, 0, 0});
    }
    /// A word-wrapped text; returns the lines it takes.
    std::size_t wrapped(double x, const std::string& s, FontRole font, double width)
    {
        if (s.empty())
            return 0;
        text(x, s, font, TextAlign::Left, width);
        return wrapText(s, width - kWrapReserveMm, font, m_width).size();
    }
    void next(double lines = 1)
    {
        m_y += kRowPitchMm * std::max(lines, static_cast<double>(m_rowLines));
        m_rowLines = 0;
    }
    /// A new block: a heading a larger step below the previous block's last line.
    void heading(double x, const std::string& s, double room)
    {
        if (m_started)
            m_y += kBlockGapMm;
        m_started = true;
        text(x, s, FontRole::Caption, TextAlign::Left, room);
        next();
    }
    double y() const { return m_y; }
    void moveTo(double y) { m_y = y; }

private:
    Band& m_band;
    double m_y;
    const TextWidth& m_width;
    bool m_started = false;
    std::size_t m_rowLines = 0;
};

/// Column positions of one sheet (mm from the band's left edge).
struct Columns
{
    double heading;    ///< block headings
    double caption;    ///< row captions
    double subCaption; ///< rows under a sub-heading
    double captionFit; ///< room of a caption before the values start
    double value1;     ///< right edge of the first value column
    double value2;     ///< right edge of the second value column (shell-and-tube)
    double textX;      ///< left edge of text values (surface type, medium)
    double mediumWidth;
    double medium2X; ///< left edge of the shell side's medium text (shell-and-tube)
    double dimName;  ///< right edge of dimension names
    double dimValue; ///< right edge of dimension values
    double connType, connTypeFit;
    double connSize, connSizeFit;
    double connMaterial, connMaterialFit;
    double standardsWidth;
    double headingRoom; ///< width of a block heading
    /// The connection's size and material go on a line of their own under its type (a narrow
    /// column: a threaded connection's type alone takes most of it).
    bool connSizeBelowType = false;
};

constexpr double kUnitGapMm = 1.6;
constexpr double kSideHeadingShiftMm = 3.5;
constexpr double kSideHeadingWidthMm = 31.0;

constexpr Columns kPlateColumns{.heading = 0,
                                .caption = 3,
                                .subCaption = 7,
                                .captionFit = 50,
                                .value1 = 66,
                                .value2 = 0,
                                .textX = 36,
                                .mediumWidth = 62,
                                .medium2X = 0,
                                .dimName = 125,
                                .dimValue = 145,
                                .connType = 36,
                                .connTypeFit = 44,
                                .connSize = 82,
                                .connSizeFit = 30,
                                .connMaterial = 0,
                                .connMaterialFit = 0,
                                .standardsWidth = 166,
                                .headingRoom = 98};
constexpr Columns kShellAndTubeColumns{.heading = 0,
                                       .caption = 3,
                                       .subCaption = 7,
                                       .captionFit = 45,
                                       .value1 = 62,
                                       .value2 = 92,
                                       .textX = 44,
                                       .mediumWidth = 27,
                                       .medium2X = 75,
                                       .dimName = 22,
                                       .dimValue = 42,
                                       .connType = 30,
                                       .connTypeFit = 70,
                                       .connSize = 30,
                                       .connSizeFit = 34,
                                       .connMaterial = 66,
                                       .connMaterialFit = 34,
                                       .standardsWidth = 100,
                                       .headingRoom = 102,
                                       .connSizeBelowType = true};

void valueRow(Column& c, const Columns& k, double captionX, const TechRow& row)
{
    c.text(captionX, row.caption, FontRole::Caption, TextAlign::Left, k.captionFit - (captionX - k.caption));
    const double rights[] = {k.value1, k.value2};
    for (std::size_t i = 0; i < row.values.size() && i < 2; ++i) {
        c.text(rights[i], row.values[i].value, FontRole::Data, TextAlign::Right);
        c.text(rights[i] + kUnitGapMm, row.values[i].unit, FontRole::Data);
    }
    c.next();
}

void workingConditions(Column& c, const Columns& k, const TechSheetData& s)
{
    c.heading(k.heading, s.workingHeading, k.headingRoom);
    if (s.kind == TechSheetKind::ShellAndTube) {
        // Each side's heading stands centred over its values and units.
        c.text(k.value1 - kSideHeadingShiftMm, s.tubeSideCaption, FontRole::Caption, TextAlign::Center,
               kSideHeadingWidthMm);
        c.text(k.value2 - kSideHeadingShiftMm, s.shellSideCaption, FontRole::Caption, TextAlign::Center,
               kSideHeadingWidthMm);
        c.next();
    }
    for (const TechRow& row : s.limits)
        valueRow(c, k, k.caption, row);
    c.text(k.caption, s.mediumCaption, FontRole::Caption, TextAlign::Left, k.captionFit);
    std::size_t lines = 1;
    for (std::size_t i = 0; i < s.media.size(); ++i) {
        // On the shell-and-tube sheet the shell side's text stands in the second value column.
        const double x = i == 0 ? k.textX : k.medium2X;
        lines = std::max(lines, c.wrapped(x, s.media[i], FontRole::Data, k.mediumWidth));
    }
    c.next(static_cast<double>(lines));
}

void designData(Column& c, const Columns& k, const TechSheetData& s)
{
    c.heading(k.heading, s.designHeading, k.headingRoom);
    c.text(k.caption, s.areaHeading, FontRole::Caption, TextAlign::Left, k.headingRoom - k.caption);
    c.next();
    c.text(k.subCaption, s.surfaceType.caption, FontRole::Caption, TextAlign::Left,
           k.textX - k.subCaption - 1);
    if (!s.surfaceType.values.empty())
        c.text(k.textX, s.surfaceType.values[0].value, FontRole::Data);
    c.next();
    valueRow(c, k, k.subCaption, s.surfaceArea);
    for (const TechRow& row : s.volumes)
        valueRow(c, k, k.caption, row);
    valueRow(c, k, k.caption, s.weight);
}

void location(Column& c, double x, double width, const TechSheetData& s)
{
    c.heading(x, s.locationHeading, width);
    c.text(x + 3, s.locationSubheading, FontRole::Caption, TextAlign::Left, width - 3);
    c.next();
    for (const std::string& line : s.locationLines) {
        c.text(x + 3, line, FontRole::Caption, TextAlign::Left, width - 3);
        c.next();
    }
}

/// Returns the top of the last dimension row (or of the heading when there is none).
double dimensions(Column& c, double x, double width, const Columns& k, const TechSheetData& s)
{
    c.heading(x, s.dimensionsHeading, width);
    double last = c.y() - kRowPitchMm;
    for (const TechDimension& d : s.dimensions) {
        last = c.y();
        c.text(k.dimName, d.name, FontRole::Caption, TextAlign::Right, k.dimName - x);
        c.text(k.dimValue, d.value, FontRole::Data, TextAlign::Right);
        c.text(k.dimValue + kUnitGapMm, d.unit, FontRole::Data);
        c.next();
    }
    return last;
}

void connections(Column& c, const Columns& k, const TechSheetData& s)
{
    c.heading(k.heading, s.connectionsHeading, k.standardsWidth);
    for (const TechConnectionLine& line : s.connections) {
        c.text(k.caption, line.label, FontRole::Caption, TextAlign::Left, k.connType - k.caption - 1);
        c.text(k.connType, line.type, FontRole::Data, TextAlign::Left, k.connTypeFit);
        if (k.connSizeBelowType)
            c.next();
        c.text(k.connSize, line.size, FontRole::Data, TextAlign::Left, k.connSizeFit);
        if (k.connMaterial > 0)
            c.text(k.connMaterial, line.material, FontRole::Data, TextAlign::Left, k.connMaterialFit);
        c.next();
    }
}

void standards(Column& c, const Columns& k, const TechSheetData& s)
{
    c.heading(k.heading, s.standardsHeading, k.standardsWidth);
    c.next(static_cast<double>(c.wrapped(k.caption, s.standardsText, FontRole::Caption, k.standardsWidth)));
}

Band titleBand(const TechSheetData& s, const TextWidth& width)
{
    Band band;
    band.kind = BandKind::Title;
    band.pictures.push_back({"logo", kBandWidthMm - kLogoWidthMm, 0, kLogoWidthMm, kLogoHeightMm, false});
    const double titleWidth = kBandWidthMm - kLogoWidthMm - 4;
    band.texts.push_back({0, 1.0, s.title, FontRole::Title, TextAlign::Left, titleWidth, 0});
    double y = 1.0 + kTitleLineMm * static_cast<double>(std::max<std::size_t>(
                                        1, wrappedLineCount(s.title, titleWidth, kTitleCharMm)));
    y = std::max(y, kLogoHeightMm) + 1.0;
    band.texts.push_back({0, y, s.name, FontRole::Heading, TextAlign::Left, 0, kBandWidthMm});
    y += kNameLineMm;
    band.texts.push_back({0, y, s.catalogCaption, FontRole::Caption, TextAlign::Left, 0, 38});
    band.texts.push_back({40, y, s.catalogNumber, FontRole::Data, TextAlign::Left, 0, kBandWidthMm - 40});
    // The calculation the sheet goes with: when it was made, at the right of the catalogue number,
    // and the project below.
    if (!s.calculated.empty()) {
        const double valueWidth = width(FontRole::Data, s.calculated);
        band.texts.push_back({kBandWidthMm, y, s.calculated, FontRole::Data, TextAlign::Right, 0, 0});
        band.texts.push_back({kBandWidthMm - valueWidth - 2, y, s.calculatedCaption, FontRole::Caption,
                              TextAlign::Right, 0, 0});
    }
    if (!s.project.empty()) {
        y += kRowPitchMm;
        band.texts.push_back({0, y, s.projectCaption, FontRole::Caption, TextAlign::Left, 0, 0});
        band.texts.push_back({40, y, s.project, FontRole::Data, TextAlign::Left, kBandWidthMm - 40 + 0.5, 0});
    }
    band.height = y + kRowPitchMm + 3.0;
    return band;
}

Band footerBand(const TechSheetData& s)
{
    Band band;
    band.kind = BandKind::PageFooter;
    band.frames.push_back({0, 0, kBandWidthMm, 0});
    const double y = 0.3 * kRowPitchMm;
    band.texts.push_back({0, y, s.contact[0], FontRole::Caption, TextAlign::Left, 0, 0});
    band.texts.push_back({0, y + kRowPitchMm, s.contact[1], FontRole::Caption, TextAlign::Left, 0, 0});
    // The version line stands on the first row, clear of the longer second contact line.
    band.texts.push_back({kBandWidthMm, y, s.versionLine, FontRole::Version, TextAlign::Right, 0, 0});
    band.height = y + 2 * kRowPitchMm + 0.5;
    return band;
}

Band plateData(const TechSheetData& s, const TextWidth& width)
{
    const Columns& k = kPlateColumns;
    Band band;
    band.kind = BandKind::Detail;
    if (!s.drawing.empty())
        band.pictures.push_back(
            {s.drawing.string(), 0, 0, kPlateDrawingWidthMm, kPlateDrawingHeightMm, false});
    const double top = kPlateDrawingHeightMm + 4.0;

    // Right column: connection location and dimensions.
    constexpr double kRightX = 103.0;
    Column right(band, top, width);
    location(right, kRightX, kBandWidthMm - kRightX, s);
    const double lastDimension = dimensions(right, kRightX, kBandWidthMm - kRightX, k, s);

    // Left column: working conditions and design data; the connection types start no higher than
    // the last dimension row, then run across the band's width.
    Column left(band, top, width);
    workingConditions(left, k, s);
    designData(left, k, s);
    left.moveTo(std::max(left.y(), lastDimension - kBlockGapMm));
    connections(left, k, s);
    standards(left, k, s);
    band.height = std::max(left.y(), right.y()) + 2.0;
    return band;
}

Band shellAndTubeData(const TechSheetData& s, const TextWidth& width)
{
    const Columns& k = kShellAndTubeColumns;
    Band band;
    band.kind = BandKind::Detail;
    constexpr double kDrawingX = kBandWidthMm - kShellAndTubeDrawingWidthMm;
    if (!s.drawing.empty())
        band.pictures.push_back({s.drawing.string(), kDrawingX, 0, kShellAndTubeDrawingWidthMm,
                                 kShellAndTubeDrawingHeightMm, false});

    Column c(band, 0, width);
    workingConditions(c, k, s);
    designData(c, k, s);
    c.heading(k.heading, s.materialHeading, k.headingRoom);
    c.text(k.caption, s.material, FontRole::Data, TextAlign::Left, kDrawingX - k.caption - 2);
    c.next();
    location(c, k.heading, kDrawingX - 3, s);
    dimensions(c, k.heading, k.headingRoom, k, s);
    connections(c, k, s);
    standards(c, k, s);
    band.height = std::max(c.y(), kShellAndTubeDrawingHeightMm) + 2.0;
    return band;
}

} // namespace

std::size_t wrappedLineCount(std::string_view text, double widthMm, double charMm)
{
    if (text.empty())
        return 0;
    const auto perLine = static_cast<std::size_t>(std::max(1.0, std::floor(widthMm / charMm)));
    std::size_t lines = 1, used = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::size_t word = end - at;
        if (word > 0) {
            const std::size_t need = used == 0 ? word : used + 1 + word;
            if (need <= perLine) {
                used = need;
            } else if (used == 0) {
                lines += (word - 1) / perLine; // a word longer than a line is broken
                used = (word - 1) % perLine + 1;
            } else {
                ++lines;
                lines += (word - 1) / perLine;
                used = (word - 1) % perLine + 1;
            }
        }
        at = end + 1;
    }
    return lines;
}

std::vector<Band> techSheetBands(const TechSheetData& s, const TextWidth& width)
{
    const TextWidth& measure = width ? width : TextWidth(estimatedTextWidth);
    std::vector<Band> bands;
    bands.push_back(titleBand(s, measure));
    bands.push_back(s.kind == TechSheetKind::Plate ? plateData(s, measure) : shellAndTubeData(s, measure));
    bands.push_back(footerBand(s));
    return bands;
}

} // namespace velor
