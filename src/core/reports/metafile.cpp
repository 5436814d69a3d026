// Reader of placeable Windows metafiles: records into drawing primitives in millimetres.
#include "core/reports/metafile.h"

#include "core/base/codepage.h"
#include "core/base/recordfile.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace velor {
namespace {

// A placeable metafile must begin with these four bytes; any other value is rejected before the
// checksum is looked at.
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7u;
// The placeable header holds the bounding box in bytes 6 to 13, the units per inch in bytes 14 and
// 15, and at byte 20 the XOR of the ten words before it. The records begin after this header and
// the 18-byte metafile header that follows it.
constexpr std::size_t kPlaceableHeaderSize = 22;
constexpr std::size_t kMetaHeaderSize = 18;
// Upper bound on the object table. `setObjectCount` clamps the header's count to it, and
// `createObject` reports an error rather than grow past it.
constexpr std::size_t kMaxObjects = 65535;
// A SaveDc that would push the saved-state stack past this depth fails the whole parse.
constexpr std::size_t kMaxSavedStates = 1024;

// Record functions.
constexpr std::uint16_t kEof = 0x0000;
// Function words compared with each record's function. Any other code falls to the default branch
// of `Reader::record` and draws nothing.
constexpr std::uint16_t kSaveDc = 0x001E;
constexpr std::uint16_t kRestoreDc = 0x0127;
constexpr std::uint16_t kSetTextColour = 0x0209;
constexpr std::uint16_t kSetWindowOrg = 0x020B;
constexpr std::uint16_t kSetWindowExt = 0x020C;
constexpr std::uint16_t kSelectObject = 0x012D;
constexpr std::uint16_t kSetTextAlign = 0x012E;
constexpr std::uint16_t kDeleteObject = 0x01F0;
constexpr std::uint16_t kCreatePen = 0x02FA;
constexpr std::uint16_t kCreateFont = 0x02FB;
constexpr std::uint16_t kCreateBrush = 0x02FC;
constexpr std::uint16_t kMoveTo = 0x0214;
constexpr std::uint16_t kLineTo = 0x0213;
constexpr std::uint16_t kPolyline = 0x0325;
constexpr std::uint16_t kPolygon = 0x0324;
constexpr std::uint16_t kPolyPolygon = 0x0538;
constexpr std::uint16_t kRectangle = 0x041B;
constexpr std::uint16_t kRoundRect = 0x061C;
constexpr std::uint16_t kEllipse = 0x0418;
constexpr std::uint16_t kArc = 0x0817;
constexpr std::uint16_t kTextOut = 0x0521;
constexpr std::uint16_t kExtTextOut = 0x0A32;
// Records that create an object this reader does not draw with; they still take a table slot.
constexpr std::uint16_t kCreatePalette = 0x00F7;
constexpr std::uint16_t kCreatePatternBrush = 0x01F9;
constexpr std::uint16_t kDibCreatePatternBrush = 0x0142;
constexpr std::uint16_t kCreateRegion = 0x06FF;

// Text alignment flags.
constexpr std::uint16_t kTaUpdateCp = 0x0001;
// The two horizontal bits: neither set means left, only 0x0002 means right, both set means centre.
constexpr std::uint16_t kTaHorizontalMask = 0x0006;
constexpr std::uint16_t kTaRight = 0x0002;
constexpr std::uint16_t kTaCentre = 0x0006;
// The vertical bits: none set means top, 0x0008 means bottom, both means baseline.
constexpr std::uint16_t kTaVerticalMask = 0x0018;
constexpr std::uint16_t kTaBottom = 0x0008;
constexpr std::uint16_t kTaBaseline = 0x0018;

// ExtTextOut options that announce a rectangle before the string.
constexpr std::uint16_t kEtoOpaque = 0x0002;
constexpr std::uint16_t kEtoClipped = 0x0004;

// Reads a word as a two's-complement coordinate, so 0xFFFF becomes -1 and not 65535.
std::int16_t signedWord(std::uint16_t w)
{
    return static_cast<std::int16_t>(w);
}

// A colour stored in two words: the low word's low byte, then its high byte, then the high word's
// low byte. The high word's top byte is dropped.
MetafileColour colourOf(std::uint16_t low, std::uint16_t high)
{
    return {static_cast<std::uint8_t>(low & 0xFF), static_cast<std::uint8_t>(low >> 8),
            static_cast<std::uint8_t>(high & 0xFF)};
}

// Chooses the code page for a font's face name and for the text drawn with it. Any charset except
// the two listed is read as Windows-1252.
CodePage codePageOfCharset(int charset)
{
    switch (charset) {
    case 238: // Eastern European
        return CodePage::Windows1250;
    case 204: // Cyrillic
        return CodePage::Windows1251;
    default:
        return CodePage::Windows1252;
    }
}

/// Characters of a record's parameter words starting at word `first`, `count` bytes long.
std::string bytesOf(std::span<const std::uint16_t> params, std::size_t first, std::size_t count)
{
    // Bytes are little-endian inside each word: even indexes take the low byte and odd ones the
    // high byte. With count 3 from word 1, it reads word 1 low, word 1 high, then word 2 low. The
    // caller must check that the words up to first + (count + 1) / 2 exist.
    std::string s;
    s.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint16_t w = params[first + i / 2];
        s.push_back(static_cast<char>(i % 2 == 0 ? (w & 0xFF) : (w >> 8)));
    }
    return s;
}

// One slot of the object table. `kind` says which member holds data. `Other` keeps palettes,
// regions and pattern brushes in their slots so that later indexes still point at the right
// objects.
struct GdiObject
{
    enum class Kind
    {
        Pen,
        Brush,
        Font,
        Other,
    };
    Kind kind = Kind::Other;
    MetafilePen pen;
    MetafileBrush brush;
    MetafileFont font;
    int charset = 0;
};

/// The drawing state of the device context.
struct DcState
{
    MetafilePen pen;
    MetafileBrush brush;
    MetafileFont font;
    int charset = 0;
    std::uint16_t textAlign = 0;
    MetafileColour textColour;
    // While false, coordinates map through the bounding box at the header's units per inch, and
    // org/ext are not used.
    bool windowSet = false;
    int orgX = 0, orgY = 0, extX = 1, extY = 1;
    int cpX = 0, cpY = 0; // current position, logical units
};

// Records are passed to `record` in file order. Each one changes `m_dc`, the saved stack or the
// object table, or appends shapes. `picture` then returns the frame size and every shape
// collected.
class Reader
{
public:
    // The frame is the bounding box. One logical unit is 25.4 / unitsPerInch mm, for example about
    // 0.0176 mm at 1440 units per inch.
    Reader(int left, int top, int right, int bottom, int unitsPerInch)
        : m_left(left), m_top(top), m_frameWidth(right - left), m_frameHeight(bottom - top),
          m_mmPerUnit(25.4 / unitsPerInch)
    {
    }

    // Frame size in mm; a frame 2880 units wide at 1440 units per inch is 50.8 mm.
    MetafilePicture picture() const
    {
        return {m_frameWidth * m_mmPerUnit, m_frameHeight * m_mmPerUnit, m_shapes};
    }

    // The slots start empty. Objects fill them as create records arrive.
    void setObjectCount(std::size_t count) { m_objects.resize(std::min(count, kMaxObjects)); }

    /// Handles one record; an error for a record too short for its parameters.
    std::optional<Error> record(std::uint16_t function, std::span<const std::uint16_t> p);

private:
    // With a window set, the frame's width in mm is spread over the window extent. A frame of 50.8
    // mm with extent 100 gives 0.508 mm per unit. A negative extent gives a negative scale and
    // flips that axis.
    double scaleX() const { return m_dc.windowSet ? m_frameWidth * m_mmPerUnit / m_dc.extX : m_mmPerUnit; }
    double scaleY() const { return m_dc.windowSet ? m_frameHeight * m_mmPerUnit / m_dc.extY : m_mmPerUnit; }
    // Points are offset from the window origin, or from the bounding box's top-left corner when no
    // window is set, then scaled to mm.
    MetafilePoint point(int x, int y) const
    {
        const int ox = m_dc.windowSet ? m_dc.orgX : m_left;
        const int oy = m_dc.windowSet ? m_dc.orgY : m_top;
        return {(x - ox) * scaleX(), (y - oy) * scaleY()};
    }
    // Raw record words are made signed first, so negative coordinates stay negative.
    MetafilePoint point(std::uint16_t x, std::uint16_t y) const
    {
        return point(signedWord(x), signedWord(y));
    }

    // Each shape copies the current pen, brush, font and text colour, so selecting new objects
    // later does not change shapes already recorded.
    MetafileShape shape(MetafileShape::Kind kind) const
    {
        MetafileShape s;
        s.kind = kind;
        s.pen = m_dc.pen;
        s.brush = m_dc.brush;
        s.font = m_dc.font;
        s.textColour = m_dc.textColour;
        return s;
    }

    /// Rectangle-like records: (bottom, right, top, left) at `first`.
    MetafileShape box(MetafileShape::Kind kind, std::span<const std::uint16_t> p, std::size_t first) const
    {
        MetafileShape s = shape(kind);
        // The record stores bottom, right, top, left, so the two points come out as (left, top)
        // and (right, bottom).
        s.points = {point(p[first + 3], p[first + 2]), point(p[first + 1], p[first])};
        return s;
    }

    void text(int x, int y, std::string bytes);
    std::optional<Error> createObject(GdiObject object);
    MetafilePen penOf(std::span<const std::uint16_t> p) const;
    MetafileFont fontOf(std::span<const std::uint16_t> p, int& charset) const;

    int m_left, m_top, m_frameWidth, m_frameHeight;
    double m_mmPerUnit;
    DcState m_dc;
    std::vector<DcState> m_saved;
    std::vector<std::optional<GdiObject>> m_objects;
    std::vector<MetafileShape> m_shapes;
};

// Names the record by its function in four hex digits, such as 0x0213.
Error tooShort(std::uint16_t function)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string name = "0x";
    for (int shift = 12; shift >= 0; shift -= 4)
        name.push_back(kHex[(function >> shift) & 0xF]);
    return Error{"metafile record " + name + " is too short for its parameters"};
}

// Word 0 holds the style in its low nibble, word 1 the width, and words 3 and 4 the colour; word 2
// is not read. The width uses absolute values so that a flipped window still gives a positive
// width.
MetafilePen Reader::penOf(std::span<const std::uint16_t> p) const
{
    MetafilePen pen;
    switch (p[0] & 0x0F) {
    case 1:
        pen.style = MetafilePenStyle::Dash;
        break;
    case 2:
        pen.style = MetafilePenStyle::Dot;
        break;
    case 3:
        pen.style = MetafilePenStyle::DashDot;
        break;
    case 4:
        pen.style = MetafilePenStyle::DashDotDot;
        break;
    case 5:
        pen.style = MetafilePenStyle::None;
        break;
    default: // solid, inside-frame and the styles without a dash pattern of their own
        pen.style = MetafilePenStyle::Solid;
        break;
    }
    pen.widthMm = std::abs(signedWord(p[1])) * std::abs(scaleX());
    pen.colour = colourOf(p[3], p[4]);
    return pen;
}

// Word 0 is the height: a positive value marks a cell height, a negative one a character height.
// Word 2 is the angle in tenths of a degree, word 4 the weight, and word 5 the italic (low byte)
// and underline (high byte) flags. The high byte of word 6 is the charset. The face runs from word
// 9 to the end of the record and is cut at its first NUL, so a 9-word record gives an empty face.
MetafileFont Reader::fontOf(std::span<const std::uint16_t> p, int& charset) const
{
    MetafileFont font;
    const int height = signedWord(p[0]);
    font.cellHeight = height > 0;
    font.heightMm = std::abs(height) * std::abs(scaleY());
    font.angleDegrees = signedWord(p[2]) / 10.0;
    font.weight = signedWord(p[4]);
    font.italic = (p[5] & 0xFF) != 0;
    font.underline = (p[5] >> 8) != 0;
    charset = p[6] >> 8;
    const std::string face = bytesOf(p, 9, (p.size() - 9) * 2);
    font.face = toUtf8(face.substr(0, face.find('\0')), codePageOfCharset(charset));
    return font;
}

// Deleted slots are filled again before the table grows. SelectObject indexes therefore count the
// same slots that creates and deletes have left.
std::optional<Error> Reader::createObject(GdiObject object)
{
    // A new object takes the lowest free slot; the table grows when the header announced too few.
    auto slot =
        std::find_if(m_objects.begin(), m_objects.end(), [](const auto& o) { return !o.has_value(); });
    if (slot == m_objects.end()) {
        if (m_objects.size() >= kMaxObjects)
            return Error{"metafile object table overflows"};
        m_objects.emplace_back();
        slot = m_objects.end() - 1;
    }
    *slot = std::move(object);
    return std::nullopt;
}

void Reader::text(int x, int y, std::string bytes)
{
    if (m_dc.textAlign & kTaUpdateCp) {
        x = m_dc.cpX;
        y = m_dc.cpY;
    }
    MetafileShape s = shape(MetafileShape::Kind::Text);
    s.points = {point(x, y)};
    // The bytes are decoded with the charset of the font selected at the time of drawing, not the
    // one current when the font was created.
    s.text = toUtf8(bytes, codePageOfCharset(m_dc.charset));
    switch (m_dc.textAlign & kTaHorizontalMask) {
    case kTaCentre:
        s.hAlign = MetafileHAlign::Centre;
        break;
    case kTaRight:
        s.hAlign = MetafileHAlign::Right;
        break;
    default:
        s.hAlign = MetafileHAlign::Left;
        break;
    }
    switch (m_dc.textAlign & kTaVerticalMask) {
    case kTaBaseline:
        s.vAlign = MetafileVAlign::Baseline;
        break;
    case kTaBottom:
        s.vAlign = MetafileVAlign::Bottom;
        break;
    default:
        s.vAlign = MetafileVAlign::Top;
        break;
    }
    m_shapes.push_back(std::move(s));
}

std::optional<Error> Reader::record(std::uint16_t function, std::span<const std::uint16_t> p)
{
    // Parameter words every understood record needs at least.
    auto needs = [&](std::size_t n) { return p.size() >= n; };
    using Kind = MetafileShape::Kind;

    switch (function) {
    // Pushes a full copy of the drawing state; RestoreDc takes copies back from this stack.
    case kSaveDc:
        if (m_saved.size() >= kMaxSavedStates)
            return Error{"metafile saves its drawing state too often"};
        m_saved.push_back(m_dc);
        return std::nullopt;
    case kRestoreDc: {
        if (!needs(1))
            return tooShort(function);
        // Negative: that many states back from the last saved one; positive: the n-th saved one.
        const int n = signedWord(p[0]);
        std::size_t keep = 0;
        if (n < 0) {
            if (static_cast<std::size_t>(-n) > m_saved.size())
                return std::nullopt;
            keep = m_saved.size() + static_cast<std::size_t>(n);
        } else if (n > 0 && static_cast<std::size_t>(n) <= m_saved.size()) {
            keep = static_cast<std::size_t>(n) - 1;
        } else {
            return std::nullopt;
        }
        m_dc = m_saved[keep];
        // The restored state and every state saved after it are dropped from the stack.
        m_saved.resize(keep);
        return std::nullopt;
    }
    case kSetTextColour:
        if (!needs(2))
            return tooShort(function);
        m_dc.textColour = colourOf(p[0], p[1]);
        return std::nullopt;
    // The words hold y then x. The first window record sets the extent to the frame size, so the
    // scale stays that of the bounding box until an extent arrives.
    case kSetWindowOrg:
        if (!needs(2))
            return tooShort(function);
        m_dc.orgY = signedWord(p[0]);
        m_dc.orgX = signedWord(p[1]);
        if (!m_dc.windowSet) {
            m_dc.windowSet = true;
            m_dc.extX = m_frameWidth;
            m_dc.extY = m_frameHeight;
        }
        return std::nullopt;
    case kSetWindowExt:
        if (!needs(2))
            return tooShort(function);
        // A zero extent is rejected because `scaleX` and `scaleY` divide by it.
        if (p[0] == 0 || p[1] == 0)
            return Error{"metafile window has no extent"};
        // An extent set before any origin keeps the bounding box's corner as the origin, so points
        // are unchanged until a SetWindowOrg arrives.
        if (!m_dc.windowSet) {
            m_dc.windowSet = true;
            m_dc.orgX = m_left;
            m_dc.orgY = m_top;
        }
        m_dc.extY = signedWord(p[0]);
        m_dc.extX = signedWord(p[1]);
        return std::nullopt;
    case kSetTextAlign:
        if (!needs(1))
            return tooShort(function);
        m_dc.textAlign = p[0];
        return std::nullopt;
    case kCreatePen: {
        if (!needs(5))
            return tooShort(function);
        GdiObject o;
        o.kind = GdiObject::Kind::Pen;
        o.pen = penOf(p);
        return createObject(std::move(o));
    }
    case kCreateBrush: {
        if (!needs(3))
            return tooShort(function);
        GdiObject o;
        o.kind = GdiObject::Kind::Brush;
        // Solid brushes fill; hollow, hatched and pattern brushes leave the inside unfilled.
        o.brush.hollow = p[0] != 0;
        o.brush.colour = colourOf(p[1], p[2]);
        return createObject(std::move(o));
    }
    case kCreateFont: {
        if (!needs(9))
            return tooShort(function);
        GdiObject o;
        o.kind = GdiObject::Kind::Font;
        o.font = fontOf(p, o.charset);
        return createObject(std::move(o));
    }
    case kCreatePalette:
    case kCreatePatternBrush:
    case kDibCreatePatternBrush:
    case kCreateRegion:
        return createObject(GdiObject{});
    // Word 0 is the table index. An empty or out-of-range index does nothing, and selecting an
    // `Other` object leaves the drawing state as it was.
    case kSelectObject:
    case kDeleteObject: {
        if (!needs(1))
            return tooShort(function);
        const std::size_t index = p[0];
        if (index >= m_objects.size() || !m_objects[index])
            return std::nullopt; // nothing there: the device ignores it as well
        if (function == kDeleteObject) {
            m_objects[index].reset();
            return std::nullopt;
        }
        const GdiObject& o = *m_objects[index];
        if (o.kind == GdiObject::Kind::Pen)
            m_dc.pen = o.pen;
        else if (o.kind == GdiObject::Kind::Brush)
            m_dc.brush = o.brush;
        else if (o.kind == GdiObject::Kind::Font) {
            m_dc.font = o.font;
            m_dc.charset = o.charset;
        }
        return std::nullopt;
    }
    // The words are y then x, in logical units; they are converted only when drawn.
    case kMoveTo:
        if (!needs(2))
            return tooShort(function);
        m_dc.cpY = signedWord(p[0]);
        m_dc.cpX = signedWord(p[1]);
        return std::nullopt;
    // Draws from the current position to the record's point, then makes that point the new current
    // position.
    case kLineTo: {
        if (!needs(2))
            return tooShort(function);
        MetafileShape s = shape(Kind::Polyline);
        s.points = {point(m_dc.cpX, m_dc.cpY), point(p[1], p[0])};
        m_shapes.push_back(std::move(s));
        m_dc.cpY = signedWord(p[0]);
        m_dc.cpX = signedWord(p[1]);
        return std::nullopt;
    }
    // Word 0 is the point count, followed by x,y pairs, so three points need 7 words.
    case kPolyline:
    case kPolygon: {
        if (!needs(1) || p.size() < 1 + 2 * std::size_t{p[0]})
            return tooShort(function);
        MetafileShape s = shape(function == kPolyline ? Kind::Polyline : Kind::Polygon);
        for (std::size_t i = 0; i < p[0]; ++i)
            s.points.push_back(point(p[1 + 2 * i], p[2 + 2 * i]));
        m_shapes.push_back(std::move(s));
        return std::nullopt;
    }
    // Word 0 is the number of polygons, then one count per polygon, then all their points in
    // order. Two polygons of 3 and 4 points need 1 + 2 + 14 = 17 words. The check here covers only
    // the counts; each polygon's points are checked as it is read.
    case kPolyPolygon: {
        if (!needs(1) || p.size() < 1 + std::size_t{p[0]})
            return tooShort(function);
        const std::size_t polygons = p[0];
        std::size_t at = 1 + polygons;
        for (std::size_t k = 0; k < polygons; ++k) {
            const std::size_t count = p[1 + k];
            if (p.size() < at + 2 * count)
                return tooShort(function);
            MetafileShape s = shape(Kind::Polygon);
            for (std::size_t i = 0; i < count; ++i)
                s.points.push_back(point(p[at + 2 * i], p[at + 2 * i + 1]));
            at += 2 * count;
            m_shapes.push_back(std::move(s));
        }
        return std::nullopt;
    }
    case kRectangle:
    case kEllipse:
        if (!needs(4))
            return tooShort(function);
        m_shapes.push_back(box(function == kRectangle ? Kind::Rectangle : Kind::Ellipse, p, 0));
        return std::nullopt;
    // The corner height and width come first, and the box starts at word 2.
    case kRoundRect: {
        if (!needs(6))
            return tooShort(function);
        MetafileShape s = box(Kind::RoundRect, p, 2);
        s.cornerHeightMm = std::abs(signedWord(p[0]) * scaleY());
        s.cornerWidthMm = std::abs(signedWord(p[1]) * scaleX());
        m_shapes.push_back(std::move(s));
        return std::nullopt;
    }
    // Words 0 and 1 are the end point (y, x), words 2 and 3 the start point, and the box begins at
    // word 4. The shape's points are left-top, right-bottom, start, end.
    case kArc: {
        if (!needs(8))
            return tooShort(function);
        MetafileShape s = box(Kind::Arc, p, 4);
        s.points.push_back(point(p[3], p[2])); // start
        s.points.push_back(point(p[1], p[0])); // end
        // Arcs run counter-clockwise in logical space; a window that flips one axis mirrors them.
        s.counterClockwise = scaleX() * scaleY() > 0;
        m_shapes.push_back(std::move(s));
        return std::nullopt;
    }
    // The count is followed by the string, padded to whole words, and then y and x. With count 5
    // the string takes 3 words, y is word 4, x is word 5, and the record needs 6 words.
    case kTextOut: {
        if (!needs(1))
            return tooShort(function);
        const std::size_t count = p[0];
        const std::size_t words = (count + 1) / 2;
        if (p.size() < 1 + words + 2)
            return tooShort(function);
        text(signedWord(p[1 + words + 1]), signedWord(p[1 + words]), bytesOf(p, 1, count));
        return std::nullopt;
    }
    // The words are y, x, count and options, then an optional rectangle, then the string. The
    // character spacing words after the string are not read.
    case kExtTextOut: {
        if (!needs(4))
            return tooShort(function);
        const std::size_t count = p[2];
        const std::size_t first = (p[3] & (kEtoOpaque | kEtoClipped)) ? 8 : 4;
        if (p.size() < first + (count + 1) / 2)
            return tooShort(function);
        text(signedWord(p[1]), signedWord(p[0]), bytesOf(p, first, count));
        return std::nullopt;
    }
    default:
        return std::nullopt; // map mode, background mode and records that draw nothing we keep
    }
}

} // namespace

Result<MetafilePicture> parsePlaceableMetafile(const Bytes& data)
{
    if (data.size() < kPlaceableHeaderSize + kMetaHeaderSize)
        return Error{"file too short for a placeable metafile"};
    const std::uint8_t* d = data.data();
    if (static_cast<std::uint32_t>(getInt32(d)) != kPlaceableKey)
        return Error{"not a placeable metafile"};
    // The ten words before byte 20 are XORed together and must equal the stored checksum.
    std::uint16_t checksum = 0;
    for (std::size_t i = 0; i < 20; i += 2)
        checksum ^= getUInt16(d + i);
    if (checksum != getUInt16(d + 20))
        return Error{"placeable metafile header checksum does not match"};

    const int left = signedWord(getUInt16(d + 6));
    const int top = signedWord(getUInt16(d + 8));
    const int right = signedWord(getUInt16(d + 10));
    const int bottom = signedWord(getUInt16(d + 12));
    const int unitsPerInch = getUInt16(d + 14);
    // An empty box is rejected, as is zero units per inch, because the mm scale divides by it.
    if (right <= left || bottom <= top || unitsPerInch == 0)
        return Error{"placeable metafile has an empty bounding box"};

    // The metafile header follows: type 1 or 2, a header length of 9 words, a known version, and
    // the object count at byte 10.
    const std::uint8_t* h = d + kPlaceableHeaderSize;
    const std::uint16_t type = getUInt16(h);
    const std::uint16_t headerWords = getUInt16(h + 2);
    const std::uint16_t version = getUInt16(h + 4);
    if ((type != 1 && type != 2) || headerWords != 9 || (version != 0x0100 && version != 0x0300))
        return Error{"metafile header is not valid"};

    Reader reader(left, top, right, bottom, unitsPerInch);
    reader.setObjectCount(getUInt16(h + 10));

    std::size_t at = kPlaceableHeaderSize + kMetaHeaderSize;
    std::vector<std::uint16_t> params;
    while (true) {
        // Running out of bytes before an end record is an error, so a truncated file is never
        // drawn in part.
        if (data.size() - at < 6)
            return Error{"metafile ends without its end record"};
        // The record size counts 16-bit words and includes the 3-word size and function header.
        const std::uint32_t words = static_cast<std::uint32_t>(getInt32(d + at));
        const std::uint16_t function = getUInt16(d + at + 4);
        // The size is checked against the bytes left, so every parameter word read below lies
        // inside `data`.
        if (words < 3 || words > (data.size() - at) / 2)
            return Error{"metafile record has an impossible size"};
        // The end record stops the loop, and any bytes after it are ignored.
        if (function == kEof)
            break;
        params.resize(words - 3);
        for (std::size_t i = 0; i < params.size(); ++i)
            params[i] = getUInt16(d + at + 6 + 2 * i);
        // The first record error ends the parse, and the shapes collected so far are discarded.
        if (auto error = reader.record(function, params))
            return *error;
        at += std::size_t{words} * 2;
    }
    return reader.picture();
}

// The file is read whole, and a read failure is returned unchanged before parsing begins.
Result<MetafilePicture> readPlaceableMetafile(const std::filesystem::path& path)
{
    const auto data = readWholeFile(path);
    if (!data)
        return data.error();
    return parsePlaceableMetafile(*data);
}

} // namespace velor
