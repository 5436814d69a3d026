// Placeable Windows metafiles (the drawings of the technical data sheets): the records are read
// into a picture of plain drawing primitives in millimetres, which the GUI replays onto a painter.
#pragma once

#include "core/base/binary.h"
#include "core/base/result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace velor {

/// A point of a picture, in millimetres from the top left corner of its frame, y downwards.
struct MetafilePoint
{
    double x = 0;
    double y = 0;

    bool operator==(const MetafilePoint&) const = default;
};

/// An RGB colour as the metafile stores it (red in the low byte).
struct MetafileColour
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    bool operator==(const MetafileColour&) const = default;
};

enum class MetafilePenStyle
{
    Solid,
    Dash,
    Dot,
    DashDot,
    DashDotDot,
    None, ///< no outline
};

struct MetafilePen
{
    MetafilePenStyle style = MetafilePenStyle::Solid;
    double widthMm = 0; ///< 0 = the thinnest line the device draws
    MetafileColour colour;
};

struct MetafileBrush
{
    bool hollow = false; ///< no filling (the outline only)
    MetafileColour colour{255, 255, 255};
};

struct MetafileFont
{
    /// Height in mm: the character height, or for `cellHeight` the height of the whole cell.
    double heightMm = 0;
    bool cellHeight = false;
    double angleDegrees = 0; ///< escapement, counter-clockwise
    int weight = 400;        ///< 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
    std::string face; ///< e.g. "Arial"
};

enum class MetafileHAlign
{
    Left,
    Centre,
    Right,
};

enum class MetafileVAlign
{
    Top,
    Baseline,
    Bottom,
};

/// One drawing primitive with the pen, brush and font that were selected when it was drawn.
struct MetafileShape
{
    enum class Kind
    {
        Polyline,  ///< `points`, open
        Polygon,   ///< `points`, closed and filled with the brush
        Rectangle, ///< `points[0]` and `points[1]` are opposite corners
        RoundRect, ///< as Rectangle, corner ellipse `cornerWidthMm` x `cornerHeightMm`
        Ellipse,   ///< inscribed in the rectangle `points[0]`, `points[1]`
        Arc,       ///< on the ellipse of `points[0]`, `points[1]`, from the ray to `points[2]`
                   ///< to the ray to `points[3]`, `counterClockwise` as seen on the page
        Text,      ///< `text` at `points[0]` aligned by `hAlign` / `vAlign`
    };

    Kind kind = Kind::Polyline;
    std::vector<MetafilePoint> points;
    double cornerWidthMm = 0;
    double cornerHeightMm = 0;
    bool counterClockwise = true;
    std::string text; ///< UTF-8
    MetafileHAlign hAlign = MetafileHAlign::Left;
    MetafileVAlign vAlign = MetafileVAlign::Top;
    MetafileColour textColour;
    MetafilePen pen;
    MetafileBrush brush;
    MetafileFont font;
};

/// A whole drawing: its frame (the placeable bounding box) and its primitives in drawing order.
struct MetafilePicture
{
    double widthMm = 0;
    double heightMm = 0;
    std::vector<MetafileShape> shapes;
};

/// Reads a placeable metafile: the 22-byte placeable header (key 9AC6CDD7h, bounding box, units
/// per inch, checksum), the metafile header and the records up to the end record. Understood:
/// the window origin and extent, save/restore of the drawing state, the object table with pens,
/// brushes and fonts, background mode, text alignment and colour, MoveTo/LineTo, polylines,
/// polygons, poly-polygons, rectangles, rounded rectangles, ellipses, arcs, TextOut and
/// ExtTextOut. Other records are skipped. Garbage, a truncated record or a missing end record
/// gives an error, never a partial picture.
Result<MetafilePicture> parsePlaceableMetafile(const Bytes& data);

/// `parsePlaceableMetafile` of a file; an error when it cannot be read.
Result<MetafilePicture> readPlaceableMetafile(const std::filesystem::path& path);

} // namespace velor
