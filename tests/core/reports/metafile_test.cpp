// Placeable metafile reader: small files built word by word from the record layouts, garbage of
// every kind, and the drawings the program ships.
#include "core/base/recordfile.h"
#include "core/reports/metafile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace velor {
namespace {

namespace fs = std::filesystem;

/// Builds a placeable metafile: bounding box (left, top, right, bottom) at `unitsPerInch`, then
/// the records added, then the end record.
class WmfBuilder
{
public:
    // The box always starts at (0, 0), so right and bottom are its width and height in units.
    // objects is the object-table size the header declares, which
    // ObjectTableSelectsPensBrushesAndFonts fills and then outgrows.
    WmfBuilder(std::int16_t right, std::int16_t bottom, std::uint16_t unitsPerInch = 1440,
               std::uint16_t objects = 4)
        : m_right(right), m_bottom(bottom), m_upi(unitsPerInch), m_objects(objects)
    {
    }

    // Each record starts with its size in 16-bit words: two for the 32-bit size, one for the
    // function, plus the parameters, so a MoveTo with two parameters gets size 5. Parameters are
    // taken as already encoded words, so negative values must go through w().
    WmfBuilder& record(std::uint16_t function, std::vector<std::uint16_t> params)
    {
        put32(m_records, static_cast<std::uint32_t>(3 + params.size()));
        put16(m_records, function);
        for (std::uint16_t p : params)
            put16(m_records, p);
        return *this;
    }

    /// The record words of a string: count, then the bytes packed two to a word.
    static std::vector<std::uint16_t> text(const std::string& s)
    {
        // "K1\xB3" gives the words 0x314B and 0x00B3: the first byte of each pair goes low, and an
        // odd last byte gets a zero high byte. The caller adds the byte count that the text
        // records need.
        std::vector<std::uint16_t> words;
        for (std::size_t i = 0; i < s.size(); i += 2) {
            const auto lo = static_cast<unsigned char>(s[i]);
            const unsigned hi = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0u;
            words.push_back(static_cast<std::uint16_t>(lo | (hi << 8)));
        }
        return words;
    }

    // Lays out the 22-byte placeable header (key, handle, box, units per inch, reserved, checksum)
    // and then the 18-byte metafile header, so records start at byte 40.
    // GarbageIsRefusedWithAReason patches by these offsets. Passing false leaves off the end
    // record.
    Bytes bytes(bool withEof = true) const
    {
        Bytes out;
        put32(out, 0x9AC6CDD7u);
        put16(out, 0); // handle
        put16(out, 0); // left
        put16(out, 0); // top
        put16(out, static_cast<std::uint16_t>(m_right));
        put16(out, static_cast<std::uint16_t>(m_bottom));
        put16(out, m_upi);
        put32(out, 0);
        // The checksum is the XOR of the ten little-endian words before it, bytes 0 to 19. A
        // change to any of them, or to the checksum at byte 20, makes the two disagree.
        std::uint16_t checksum = 0;
        for (std::size_t i = 0; i < 20; i += 2)
            checksum ^= static_cast<std::uint16_t>(out[i] | (out[i + 1] << 8));
        put16(out, checksum);
        put16(out, 1);      // memory metafile
        put16(out, 9);      // header words
        put16(out, 0x0300); // version
        put32(out, 0);      // size in words (not relied on)
        put16(out, m_objects);
        put32(out, 0); // largest record
        put16(out, 0);
        out.insert(out.end(), m_records.begin(), m_records.end());
        if (withEof) {
            // The end record: size 3 words, function 0, no parameters.
            put32(out, 3);
            put16(out, 0);
        }
        return out;
    }

private:
    // Little-endian order: 0x0214 is written as 0x14, then 0x02.
    static void put16(Bytes& out, std::uint16_t v)
    {
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    // Low word first, so the 32-bit size 5 becomes the bytes 05 00 00 00.
    static void put32(Bytes& out, std::uint32_t v)
    {
        put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
        put16(out, static_cast<std::uint16_t>(v >> 16));
    }

    std::int16_t m_right, m_bottom;
    std::uint16_t m_upi, m_objects;
    // Records in the order added, already encoded; bytes() copies them between the headers and the
    // end record.
    Bytes m_records;
};

// Gives the 16-bit two's-complement word of a signed value: w(-1) is 0xFFFF and w(-72) is 0xFFB8.
// These are the negative values the tests pass, such as RestoreDc's -1 and the font height -72.
std::uint16_t w(int v)
{
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
}

// Function numbers of the records the tests build. Records the reader skips are written as plain
// literals in UnknownRecordsAreSkipped.
constexpr std::uint16_t kSaveDc = 0x001E, kRestoreDc = 0x0127, kSetWindowOrg = 0x020B, kSetWindowExt = 0x020C,
                        kSelectObject = 0x012D, kSetTextAlign = 0x012E, kDeleteObject = 0x01F0,
                        kCreatePen = 0x02FA, kCreateFont = 0x02FB, kCreateBrush = 0x02FC, kMoveTo = 0x0214,
                        kLineTo = 0x0213, kPolyline = 0x0325, kPolygon = 0x0324, kRectangle = 0x041B,
                        kRoundRect = 0x061C, kEllipse = 0x0418, kArc = 0x0817, kTextOut = 0x0521,
                        kExtTextOut = 0x0A32;

// 1440 units per inch: 1440 units = 25.4 mm.
constexpr double kMm = 25.4 / 1440;

// Without any window record the box's 1440 units map to 25.4 mm, so each logical unit is kMm
// millimetres: the rectangle's left 200 lands at 200 * kMm = 3.53 mm. Record parameters run in
// reverse coordinate order (bottom, right, top, left), which the expectations undo. MoveTo makes
// no shape, so six records give five shapes.
TEST(Metafile, ShapesLandInMillimetresOfTheBoundingBox)
{
    // No window: logical units are the bounding box's units.
    WmfBuilder b(1440, 720);
    b.record(kRectangle, {w(600), w(1000), w(100), w(200)}); // bottom, right, top, left
    b.record(kEllipse, {w(700), w(1440), w(0), w(0)});
    // RoundRect puts the corner height (40) and the corner width (60) before the rectangle's four
    // words.
    b.record(kRoundRect, {w(40), w(60), w(600), w(1000), w(100), w(200)});
    // Polygon: point count, then x, y pairs.
    b.record(kPolygon, {3, w(0), w(0), w(10), w(0), w(10), w(10)});
    b.record(kMoveTo, {w(20), w(10)}); // y, x
    b.record(kLineTo, {w(40), w(30)});
    const auto picture = parsePlaceableMetafile(b.bytes());
    ASSERT_TRUE(picture.ok()) << picture.error().message;
    EXPECT_NEAR(picture->widthMm, 25.4, 1e-9);
    EXPECT_NEAR(picture->heightMm, 12.7, 1e-9);
    ASSERT_EQ(picture->shapes.size(), 5u);

    const auto& rect = picture->shapes[0];
    EXPECT_EQ(rect.kind, MetafileShape::Kind::Rectangle);
    EXPECT_NEAR(rect.points[0].x, 200 * kMm, 1e-9);
    EXPECT_NEAR(rect.points[0].y, 100 * kMm, 1e-9);
    EXPECT_NEAR(rect.points[1].x, 1000 * kMm, 1e-9);
    EXPECT_NEAR(rect.points[1].y, 600 * kMm, 1e-9);
    EXPECT_EQ(picture->shapes[1].kind, MetafileShape::Kind::Ellipse);
    EXPECT_NEAR(picture->shapes[2].cornerWidthMm, 60 * kMm, 1e-9);
    EXPECT_NEAR(picture->shapes[2].cornerHeightMm, 40 * kMm, 1e-9);
    EXPECT_EQ(picture->shapes[3].kind, MetafileShape::Kind::Polygon);
    EXPECT_EQ(picture->shapes[3].points.size(), 3u);
    // LineTo draws from the current position set by MoveTo.
    const auto& line = picture->shapes[4];
    EXPECT_NEAR(line.points[0].x, 10 * kMm, 1e-9);
    EXPECT_NEAR(line.points[0].y, 20 * kMm, 1e-9);
    EXPECT_NEAR(line.points[1].x, 30 * kMm, 1e-9);
    EXPECT_NEAR(line.points[1].y, 40 * kMm, 1e-9);
}

// The window's origin and extent map onto the whole box: mm = (logical - origin) / extent * box
// mm. With a 100 x 50 window, x 50 gives 50 / 100 * 25.4 = 12.7 and y 25 gives 25 / 50 * 12.7 =
// 6.35. A negative extent mirrors that axis, and the test expects the arc's direction to flip with
// it.
TEST(Metafile, WindowMapsOntoTheBoundingBox)
{
    struct Case
    {
        const char* name;
        int orgX, orgY, extX, extY;
        double x, y; // expected mm of logical (50, 25)
        bool counterClockwise;
    };
    // Box 1440 x 720 units = 25.4 x 12.7 mm.
    const Case cases[] = {
        {"same extent as the box", 0, 0, 1440, 720, 50 * kMm, 25 * kMm, true},
        {"window 100 x 50", 0, 0, 100, 50, 12.7, 6.35, true},
        {"shifted origin", 50, 25, 100, 50, 0, 0, true},
        {"y axis upwards", 0, 50, 100, -50, 12.7, 6.35, false},
        {"x axis leftwards", 100, 0, -100, 50, 12.7, 6.35, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WmfBuilder b(1440, 720);
        // Both window records take y before x.
        b.record(kSetWindowOrg, {w(c.orgY), w(c.orgX)});
        b.record(kSetWindowExt, {w(c.extY), w(c.extX)});
        // A one-point polyline at logical (50, 25); polyline points run x before y, unlike MoveTo.
        b.record(kPolyline, {1, w(50), w(25)});
        // An all-zero arc still makes a shape; only its counterClockwise flag is checked.
        b.record(kArc, {0, 0, 0, 0, 0, 0, 0, 0});
        const auto picture = parsePlaceableMetafile(b.bytes());
        ASSERT_TRUE(picture.ok()) << picture.error().message;
        ASSERT_EQ(picture->shapes.size(), 2u);
        EXPECT_NEAR(picture->shapes[0].points[0].x, c.x, 1e-9);
        EXPECT_NEAR(picture->shapes[0].points[0].y, c.y, 1e-9);
        EXPECT_EQ(picture->shapes[1].counterClockwise, c.counterClockwise);
    }
}

TEST(Metafile, ObjectTableSelectsPensBrushesAndFonts)
{
    // The header declares two object slots, so a third live object makes the table grow.
    WmfBuilder b(1440, 1440, 1440, 2);
    // Pen words: style, width, a zero word, then the colour as two words. Red is the low byte of
    // the first colour word, green its high byte, and blue the low byte of the second.
    b.record(kCreatePen, {1, w(20), 0, 0x00FF, 0}); // slot 0: dashed, 20 units, red
    // Brush words: style, the colour as two words, then a zero word; style 1 makes the brush
    // hollow.
    b.record(kCreateBrush, {1, 0, 0, 0});           // slot 1: hollow
    b.record(kSelectObject, {0});
    b.record(kSelectObject, {1});
    b.record(kRectangle, {w(10), w(10), w(0), w(0)});
    // Only the slot is freed; the rectangle above keeps the dashed pen it was drawn with.
    b.record(kDeleteObject, {0});
    // The freed slot 0 takes the next pen; the header's two slots are full, so the table grows.
    b.record(kCreatePen, {0, w(0), 0, 0, 0x0080}); // slot 0: solid, thinnest, blue
    b.record(kCreateBrush, {0, 0xFF00, 0, 0});     // slot 2: solid green
    b.record(kSelectObject, {0});
    b.record(kSelectObject, {2});
    b.record(kEllipse, {w(10), w(10), w(0), w(0)});
    b.record(kSelectObject, {9}); // an empty slot changes nothing
    // A polyline with no points still counts as a shape, and it shows that the second pen is still
    // selected.
    b.record(kPolyline, {0});
    const auto picture = parsePlaceableMetafile(b.bytes());
    ASSERT_TRUE(picture.ok()) << picture.error().message;
    ASSERT_EQ(picture->shapes.size(), 3u);

    const auto& first = picture->shapes[0];
    EXPECT_EQ(first.pen.style, MetafilePenStyle::Dash);
    EXPECT_NEAR(first.pen.widthMm, 20 * kMm, 1e-9);
    EXPECT_EQ(first.pen.colour, (MetafileColour{255, 0, 0}));
    EXPECT_TRUE(first.brush.hollow);
    const auto& second = picture->shapes[1];
    EXPECT_EQ(second.pen.style, MetafilePenStyle::Solid);
    // A zero pen width stays 0 mm rather than being widened.
    EXPECT_EQ(second.pen.widthMm, 0.0);
    EXPECT_EQ(second.pen.colour, (MetafileColour{0, 0, 128}));
    EXPECT_FALSE(second.brush.hollow);
    EXPECT_EQ(second.brush.colour, (MetafileColour{0, 255, 0}));
    EXPECT_EQ(picture->shapes[2].pen.colour, second.pen.colour);
}

TEST(Metafile, SaveAndRestoreOfTheDrawingState)
{
    // SaveDc pushes the drawing state and RestoreDc -1 pops the latest save. Pen styles 1, 2 and 5
    // come out as Dash, Dot and None.
    WmfBuilder b(1440, 1440);
    b.record(kCreatePen, {1, 0, 0, 0, 0}); // slot 0 dashed
    b.record(kCreatePen, {2, 0, 0, 0, 0}); // slot 1 dotted
    b.record(kSelectObject, {0});
    b.record(kSaveDc, {});
    b.record(kSelectObject, {1});
    b.record(kSaveDc, {});
    b.record(kCreatePen, {5, 0, 0, 0, 0}); // slot 2 no outline
    b.record(kSelectObject, {2});
    b.record(kPolyline, {0});
    b.record(kRestoreDc, {w(-1)}); // back to dotted
    b.record(kPolyline, {0});
    b.record(kRestoreDc, {w(-1)}); // back to dashed
    b.record(kPolyline, {0});
    b.record(kRestoreDc, {w(-1)}); // nothing saved: ignored
    b.record(kPolyline, {0});
    const auto picture = parsePlaceableMetafile(b.bytes());
    ASSERT_TRUE(picture.ok()) << picture.error().message;
    ASSERT_EQ(picture->shapes.size(), 4u);
    EXPECT_EQ(picture->shapes[0].pen.style, MetafilePenStyle::None);
    EXPECT_EQ(picture->shapes[1].pen.style, MetafilePenStyle::Dot);
    EXPECT_EQ(picture->shapes[2].pen.style, MetafilePenStyle::Dash);
    // The fourth restore finds an empty stack, so the dashed pen stays selected.
    EXPECT_EQ(picture->shapes[3].pen.style, MetafilePenStyle::Dash);
}

TEST(Metafile, TextWithFontAndAlignment)
{
    // Font: height -72 (character height 72 units = 1.27 mm), escapement 900 = 90 degrees, bold,
    // italic, Eastern European charset, face "Arial".
    std::vector<std::uint16_t> font = {w(-72), 0, 900, 900, 700, 0x0001, 0xEE00, 0, 0};
    // The face fills 32 bytes, "Arial" plus 27 zero bytes, packed into 16 words, so the font
    // record has 9 + 16 = 25 parameter words. The short-font case in GarbageIsRefusedWithAReason
    // has only 3.
    for (std::uint16_t word : WmfBuilder::text(std::string("Arial") + std::string(27, '\0')))
        font.push_back(word);

    WmfBuilder b(1440, 1440);
    // Font words in order: height, width, escapement, orientation and weight. Italic is the low
    // byte of the sixth word and the charset the high byte of the seventh; two more words follow,
    // then the face.
    b.record(kCreateFont, font);
    b.record(kSelectObject, {0});
    b.record(kSetTextAlign, {6 | 24}); // centre, baseline
    // TextOut words: byte count, the string packed by text(), then y and x. The odd count 3 leaves
    // out the zero pad byte in the second word.
    std::vector<std::uint16_t> textOut = {3};
    for (std::uint16_t word : WmfBuilder::text("K1\xB3")) // odd length; 0xB3 is l-stroke in 1250
        textOut.push_back(word);
    textOut.push_back(w(200)); // y
    textOut.push_back(w(100)); // x
    b.record(kTextOut, textOut);
    b.record(kSetTextAlign, {2 | 8}); // right, bottom
    // ExtTextOut with a clipping rectangle before the string.
    std::vector<std::uint16_t> ext = {w(300), w(400), 2, 0x0004, 0, 0, 10, 10};
    for (std::uint16_t word : WmfBuilder::text("D4"))
        ext.push_back(word);
    // ExtTextOut words: y, x, byte count 2, options 0x0004, four rectangle words, then the string.
    // With options 0, the last one has no rectangle, so 'A' follows the count directly.
    b.record(kExtTextOut, ext);
    // Alignment 0 gives the Top vertical alignment expected of the last text.
    b.record(kSetTextAlign, {0});
    b.record(kExtTextOut, {w(0), w(0), 1, 0, 'A'});

    const auto picture = parsePlaceableMetafile(b.bytes());
    ASSERT_TRUE(picture.ok()) << picture.error().message;
    ASSERT_EQ(picture->shapes.size(), 3u);
    const auto& k1 = picture->shapes[0];
    EXPECT_EQ(k1.kind, MetafileShape::Kind::Text);
    EXPECT_EQ(k1.text, "K1\u0142");
    EXPECT_EQ(k1.hAlign, MetafileHAlign::Centre);
    EXPECT_EQ(k1.vAlign, MetafileVAlign::Baseline);
    EXPECT_NEAR(k1.points[0].x, 100 * kMm, 1e-9);
    EXPECT_NEAR(k1.points[0].y, 200 * kMm, 1e-9);
    // Height -72 units is 72 * kMm = 1.27 mm; the negative sign makes it a character height, so
    // cellHeight is false.
    EXPECT_NEAR(k1.font.heightMm, 1.27, 1e-9);
    EXPECT_FALSE(k1.font.cellHeight);
    EXPECT_EQ(k1.font.face, "Arial");
    EXPECT_EQ(k1.font.weight, 700);
    EXPECT_TRUE(k1.font.italic);
    // The escapement 900 is in tenths of a degree.
    EXPECT_DOUBLE_EQ(k1.font.angleDegrees, 90.0);

    const auto& d4 = picture->shapes[1];
    EXPECT_EQ(d4.text, "D4");
    EXPECT_EQ(d4.hAlign, MetafileHAlign::Right);
    EXPECT_EQ(d4.vAlign, MetafileVAlign::Bottom);
    EXPECT_NEAR(d4.points[0].x, 400 * kMm, 1e-9);
    EXPECT_NEAR(d4.points[0].y, 300 * kMm, 1e-9);
    EXPECT_EQ(picture->shapes[2].text, "A");
    EXPECT_EQ(picture->shapes[2].vAlign, MetafileVAlign::Top);
}

TEST(Metafile, UnknownRecordsAreSkipped)
{
    // The reader steps over records it has no case for by their size words, so the polyline after
    // them still reads.
    WmfBuilder b(1440, 1440);
    b.record(0x0103, {8});          // map mode
    b.record(0x0102, {1});          // background mode
    b.record(0x0B41, {1, 2, 3, 4}); // a bitmap record this reader does not draw
    b.record(kPolyline, {2, 0, 0, 10, 10});
    const auto picture = parsePlaceableMetafile(b.bytes());
    ASSERT_TRUE(picture.ok()) << picture.error().message;
    EXPECT_EQ(picture->shapes.size(), 1u);
}

TEST(Metafile, GarbageIsRefusedWithAReason)
{
    // The reference file is 62 bytes: 40 header bytes, the polyline record of 8 words and the
    // 3-word end record. Each damage case below starts from it or builds its own file.
    const Bytes good = WmfBuilder(1440, 1440).record(kPolyline, {2, 0, 0, 10, 10}).bytes();
    ASSERT_TRUE(parsePlaceableMetafile(good).ok());

    // Copies the good file with one byte replaced. The offsets follow bytes(): 0 is the key, 20
    // the checksum, 24 the metafile header's word count and 40 the first record's size.
    auto patched = [&](std::size_t at, std::uint8_t value) {
        Bytes b = good;
        b[at] = value;
        return b;
    };
    // Keeps the first size bytes; cut(40) is both headers with no record at all.
    auto cut = [&](std::size_t size) { return Bytes(good.begin(), good.begin() + static_cast<long>(size)); };
    struct Case
    {
        const char* name;
        Bytes data;
    };
    // Each case must fail with a non-empty message. The cases cover damaged headers, record sizes
    // that are zero or too large, a missing or cut end record, records shorter than their counts
    // or fixed fields, and a zero box, zero units per inch or zero window extent.
    const Case cases[] = {
        {"empty", {}},
        {"header only", cut(40)},
        {"wrong key", patched(0, 0x00)},
        {"checksum", patched(20, static_cast<std::uint8_t>(good[20] ^ 1))},
        {"bad metafile header", patched(24, 7)},
        {"record of size zero", patched(40, 0)},
        {"record past the end", patched(40, 200)},
        {"no end record", WmfBuilder(1440, 1440).record(kPolyline, {0}).bytes(false)},
        {"cut inside the end record", cut(good.size() - 2)},
        {"more points than words", WmfBuilder(1440, 1440).record(kPolyline, {5, 0, 0}).bytes()},
        {"short rectangle", WmfBuilder(1440, 1440).record(kRectangle, {1, 2}).bytes()},
        {"short text", WmfBuilder(1440, 1440).record(kTextOut, {40, 0x4141}).bytes()},
        {"short round rectangle", WmfBuilder(1440, 1440).record(kRoundRect, {1, 2, 3, 4}).bytes()},
        {"short font", WmfBuilder(1440, 1440).record(kCreateFont, {1, 2, 3}).bytes()},
        {"empty bounding box", WmfBuilder(0, 1440).bytes()},
        {"zero units per inch", WmfBuilder(1440, 1440, 0).bytes()},
        {"window without extent", WmfBuilder(1440, 1440).record(kSetWindowExt, {0, 100}).bytes()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto picture = parsePlaceableMetafile(c.data);
        ASSERT_FALSE(picture.ok());
        EXPECT_FALSE(picture.error().message.empty());
    }
    // Every prefix of a good file is refused, none crashes.
    for (std::size_t size = 0; size < good.size(); ++size)
        EXPECT_FALSE(parsePlaceableMetafile(cut(size)).ok()) << size;
}

// A fixed seed repeats the same 3000 damaged copies on every run. Each round starts from a fresh
// copy and writes 1 to 8 random bytes. The first lands within the first 200 bytes (or the whole
// file when it is shorter); later ones can land anywhere.
TEST(Metafile, DamagedDrawingsNeverCrashTheReader)
{
    // A shipped drawing with bytes overwritten at random (a fixed seed): every outcome is either
    // an error or a picture of finite numbers.
    const auto original = readWholeFile(fs::path(VELOR_RUNTIME_DIR) / "TechData" / "Drawing" / "RUVW.wmf");
    // A missing shipped drawing stops the test here.
    ASSERT_TRUE(original);
    std::mt19937 random(19);
    int read = 0;
    for (int round = 0; round < 3000; ++round) {
        Bytes data = *original;
        const int hits = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < hits; ++i) {
            // Mostly the headers and early records, where sizes and counts live.
            const std::size_t at =
                random() % (i == 0 ? std::min<std::size_t>(data.size(), 200) : data.size());
            data[at] = static_cast<std::uint8_t>(random());
        }
        const auto picture = parsePlaceableMetafile(data);
        // Refusals are allowed; only readable pictures are checked for NaN or infinite
        // coordinates.
        if (!picture.ok())
            continue;
        ++read;
        for (const MetafileShape& s : picture->shapes)
            for (const MetafilePoint& p : s.points)
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
    EXPECT_GT(read, 0); // some damage leaves a readable drawing
}

TEST(Metafile, MissingFileIsAnError)
{
    // A path that cannot be read must give an error instead of a picture.
    EXPECT_FALSE(readPlaceableMetafile("/nonexistent/drawing.wmf").ok());
}

TEST(Metafile, EveryShippedDrawingReads)
{
    const fs::path folder = fs::path(VELOR_RUNTIME_DIR) / "TechData" / "Drawing";
    std::error_code ec;
    std::vector<fs::path> files;
    // Passing an error_code keeps a missing folder or a failed step from throwing. The loop stops
    // at the first error, and the check after it fails with the folder named.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".wmf")
            files.push_back(it->path());
    ASSERT_FALSE(ec) << folder;
    // The plate types (8 single, 8 two-pass, 2 gasketed) and the ten shell-and-tube and coil types.
    EXPECT_EQ(files.size(), 28u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const auto picture = readPlaceableMetafile(file);
        ASSERT_TRUE(picture.ok()) << picture.error().message;
        // Each drawing must be wider and taller than 50 mm.
        EXPECT_GT(picture->widthMm, 50.0);
        EXPECT_GT(picture->heightMm, 50.0);
        int lines = 0, texts = 0;
        for (const MetafileShape& s : picture->shapes) {
            // Every shape that is not text counts as a line; texts count only when non-empty.
            lines += s.kind != MetafileShape::Kind::Text;
            texts += s.kind == MetafileShape::Kind::Text && !s.text.empty();
            for (const MetafilePoint& p : s.points) {
                // Everything lies inside the drawing's frame.
                EXPECT_GE(p.x, -0.01);
                // The 0.01 mm margin allows for rounding at the frame's edge.
                EXPECT_LE(p.x, picture->widthMm + 0.01);
                EXPECT_GE(p.y, -0.01);
                EXPECT_LE(p.y, picture->heightMm + 0.01);
            }
        }
        EXPECT_GT(lines, 10);
        EXPECT_GT(texts, 3); // the connection and dimension letters
    }
}

} // namespace
} // namespace velor
