// The banded-report layer: layout of bands on pages, drawing, PDF, saved pages and text capture.
#include "reports/bandedreport.h"

#include "core/base/recordfile.h"
#include "core/reports/metafile.h"
#include "core/settings/settings_display.h"
#include "reports/metafilepainter.h"

#include <QDataStream>
#include <QFile>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextItem>
#include <algorithm>
#include <cmath>

namespace velor {

// ---- Fonts ----

namespace {

// Builds a Qt font from a stored spec. A size of zero or below falls back to 9 points. A face
// whose name contains "Courier" gets the typewriter style hint, so Qt's substitute for a missing
// face stays monospaced; every other face gets the sans-serif hint.
QFont fontOf(const FontSpec& spec)
{
    QFont font(QString::fromStdString(spec.name));
    font.setPointSizeF(spec.size > 0 ? spec.size : 9);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setStyleHint(spec.name.find("Courier") != std::string::npos ? QFont::TypeWriter : QFont::SansSerif);
    return font;
}

// Only the face name and size come from the slot definition; bold and italic stay as a
// default-built FontSpec has them.
FontSpec builtIn(FontSlot slot)
{
    const FontSlotDef& def = fontSlotDef(slot);
    FontSpec spec;
    spec.name = std::string(def.builtInName);
    spec.size = def.builtInSize;
    return spec;
}

} // namespace

// Sets the Title, Section, Caption, Data, Version and Heading roles. Caption and Version share the
// ParamNF slot, and only Title, Section and Heading are made bold.
ReportFonts::ReportFonts()
{
    FontSpec title = builtIn(FontSlot::PrintTF);
    title.bold = true;
    FontSpec section = builtIn(FontSlot::SectTF);
    section.bold = true;
    FontSpec heading = builtIn(FontSlot::HeatExchTF);
    heading.bold = true;
    setFont(FontRole::Title, fontOf(title));
    setFont(FontRole::Section, fontOf(section));
    setFont(FontRole::Caption, fontOf(builtIn(FontSlot::ParamNF)));
    setFont(FontRole::Data, fontOf(builtIn(FontSlot::DataUnitsF)));
    setFont(FontRole::Version, fontOf(builtIn(FontSlot::ParamNF)));
    setFont(FontRole::Heading, fontOf(heading));
}

// Delegating to the default constructor first fills every role, so a role whose slot is not manual
// keeps its built-in font.
ReportFonts::ReportFonts(const Settings& settings) : ReportFonts()
{
    // A role in "Manual" mode prints in its stored font; "Automatic" keeps the built-in one
    // (the title and section fonts bold).
    auto manual = [&](FontSlot slot, FontRole role) {
        // A manual slot replaces the whole font, so the bold set in the default constructor does
        // not carry over; weight and slant then come from the stored spec alone.
        if (fontSlotManual(settings, slot))
            setFont(role, fontOf(storedSlotFont(settings, slot)));
    };
    manual(FontSlot::PrintTF, FontRole::Title);
    manual(FontSlot::SectTF, FontRole::Section);
    manual(FontSlot::ParamNF, FontRole::Caption);
    // Caption and Version read the same slot, so switching ParamNF to manual changes both.
    manual(FontSlot::ParamNF, FontRole::Version);
    manual(FontSlot::DataUnitsF, FontRole::Data);
    manual(FontSlot::HeatExchTF, FontRole::Heading);
}

// ---- Layout and drawing ----

namespace {

// A single function-local drawer for the whole program, built empty on first use and replaced by
// setPictureDrawer. An empty std::function tests false, which drawBand checks before calling it.
PictureDrawer& pictureDrawer()
{
    static PictureDrawer drawer;
    return drawer;
}

// Millimetres of the A4 layout to device pixels of a page, through the paper scale.
struct PageGeometry
{
    // Defaults to 96 dpi per millimetre. renderBands replaces it with the logical dpi of a
    // QPicture, so measuring and drawing use the same resolution.
    double pxPerMm = 96.0 / 25.4;
    double scale = 1.0;  // paper scale
    double leftMm = 0;   // band's left edge on the paper
    double topMm = 0;    // first band's top on the paper
    // Measured from the top of the paper, like topMm.
    double bottomMm = 0; // lowest mm a band may reach (footer included)

    // Converts layout millimetres to pixels without the paper scale. drawBand applies the scale
    // through the painter transform; renderBands multiplies it in itself.
    double px(double mm) const { return mm * pxPerMm; }
};

// The lines of a text word-wrapped within `width` px ("\n" starts a new paragraph).
QStringList wrapped(const QString& text, const QFontMetricsF& metrics, double width)
{
    // Greedy wrap: words join a line until the next one would pass `width`. A word wider than
    // `width` still goes alone on its line and is never split. Example: "a bb ccc" with room for
    // five characters gives "a bb", then "ccc".
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        // SkipEmptyParts folds runs of spaces. An empty paragraph, from two "\n" in a row, still
        // yields an empty line, because the line is pushed after the word loop.
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
                lines << line;
                line = word;
            } else {
                line = candidate;
            }
        }
        lines << line;
    }
    return lines;
}

// The height (mm of the layout) a band takes: its own height, or more for wrapped texts.
double bandHeight(const Band& band, const ReportFonts& fonts, const PageGeometry& g, QPaintDevice* device)
{
    // Starts from the band's layout height; only texts with a positive wrapWidth are measured.
    double height = band.height;
    for (const BandText& t : band.texts) {
        if (t.wrapWidth <= 0)
            continue;
        const QFontMetricsF metrics(fonts.font(t.font), device);
        const auto lines = wrapped(QString::fromStdString(t.text), metrics, g.px(t.wrapWidth));
        // Line count times line spacing, divided by pixels per mm. Example: 3 lines at 14 px
        // spacing and 96 dpi (3.78 px/mm) give about 11.1 mm.
        const double textMm = lines.size() * metrics.lineSpacing() / g.pxPerMm;
        // Notes and title bands grow to hold their wrapped text plus 1 mm below it. Example: a
        // text at y 5 mm with 11.1 mm of lines needs 17.1 mm, used when it exceeds band.height.
        if (band.kind == BandKind::Notes || band.kind == BandKind::Title)
            height = std::max(height, t.y + textMm + 1.0);
    }
    return height;
}

// The logo: two streams, hot and cold, passing each other through a plate pack.
/// A technical-data drawing: a placeable metafile named by its path.
bool isDrawingFile(const std::string& name)
{
    // Only a lowercase ".wmf" ending with at least one character before it counts; "plan.WMF" is
    // not treated as a drawing.
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".wmf") == 0;
}

/// Draws the drawing file into its box, kept to scale; a missing or unreadable file leaves the
/// box empty and the rest of the sheet as it is.
void drawDrawing(QPainter& p, const std::string& path, const QRectF& rect)
{
    // A read failure draws nothing, and no error reaches the caller.
    const auto picture = readPlaceableMetafile(path);
    if (picture.ok())
        paintMetafile(p, *picture, rect);
}

// Every size is in units of one twelfth of the box height, so the logo scales with its box.
// save/restore keep the antialiasing, pen and brush from reaching the rest of the band.
void drawLogo(QPainter& p, const QRectF& r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double u = r.height() / 12.0;
    p.setPen(QPen(QColor(40, 60, 90), 0.4 * u));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(u, u, -u, -u), 1.5 * u, 1.5 * u);
    // Seven vertical plates, from 30 % to 66 % of the box width.
    for (int i = 0; i < 7; ++i) {
        const double x = r.left() + r.width() * (0.3 + 0.06 * i);
        p.drawLine(QPointF(x, r.top() + 2.5 * u), QPointF(x, r.bottom() - 2.5 * u));
    }
    auto stream = [&](double y, const QColor& colour, bool rightwards) {
        p.setPen(QPen(colour, 0.8 * u, Qt::SolidLine, Qt::RoundCap));
        const double x0 = r.left() + 2.5 * u, x1 = r.right() - 2.5 * u;
        QPainterPath path(QPointF(x0, y));
        for (int i = 1; i <= 8; ++i)
            path.lineTo(x0 + (x1 - x0) * i / 8.0, y + ((i % 2) ? -0.7 * u : 0.7 * u));
        p.drawPath(path);
        // Two strokes from the tip, going back 1.5 units and one unit up and down, form the
        // arrowhead. The red stream at the top points right; the blue one at the bottom points
        // left.
        const double tip = rightwards ? x1 : x0;
        const double back = rightwards ? -1.5 * u : 1.5 * u;
        p.drawLine(QPointF(tip, y), QPointF(tip + back, y - u));
        p.drawLine(QPointF(tip, y), QPointF(tip + back, y + u));
    };
    stream(r.top() + 4.2 * u, QColor(200, 40, 30), true);
    stream(r.bottom() - 4.2 * u, QColor(30, 90, 200), false);
    p.restore();
}

// Draws a band at `topMm` of the page. The band is drawn at the layout's own size and scaled as a
// whole, so that its texts keep the widths the layout measured them with on any paper.
void drawBand(QPainter& p, const Band& band, double topMm, const ReportFonts& fonts, const PageGeometry& g,
              bool paperOnly)
{
    // The translation is made first, in unscaled page pixels. After the scale, every coordinate is
    // layout millimetres at the layout's own pixel size.
    p.save();
    p.translate(g.px(g.leftMm), g.px(topMm));
    p.scale(g.scale, g.scale);
    auto mm = [&](double v) { return g.px(v); };
    p.setBrush(Qt::NoBrush);
    for (const BandFrame& f : band.frames) {
        // The 0.25 mm pen is set before scaling takes effect, so it thins with the paper scale
        // like everything else.
        p.setPen(QPen(Qt::black, mm(0.25)));
        const QRectF rect(mm(f.x), mm(f.y), mm(f.width), mm(f.height));
        // A frame with zero or negative height is drawn as a horizontal rule along its top edge.
        if (f.height <= 0)
            p.drawLine(rect.topLeft(), rect.topRight());
        else
            p.drawRect(rect);
    }
    for (const BandPicture& pic : band.pictures) {
        if (pic.paperOnly && !paperOnly)
            continue;
        const QRectF rect(mm(pic.x), mm(pic.y), mm(pic.width), mm(pic.height));
        // The name "logo" is checked before file names. Any other name goes to the registered
        // drawer, if there is one; otherwise nothing is drawn.
        if (pic.name == "logo")
            drawLogo(p, rect);
        else if (isDrawingFile(pic.name))
            drawDrawing(p, pic.name, rect);
        else if (pictureDrawer())
            pictureDrawer()(p, pic, rect);
    }
    for (const BandText& t : band.texts) {
        QFont font = fonts.font(t.font);
        QString text = QString::fromStdString(t.text);
        // Example: 120 px of text in a 100 px column shrinks by max(0.75, 0.833) = 0.833. At 200
        // px the factor stops at 0.75, and elidedText then cuts the end with an ellipsis.
        if (t.fitWidth > 0) {
            // Too long for its column: a smaller font first, then the end cut off.
            const double room = mm(t.fitWidth);
            const double width = QFontMetricsF(font, p.device()).horizontalAdvance(text);
            if (width > room) {
                font.setPointSizeF(font.pointSizeF() * std::max(0.75, room / width));
                text = QFontMetricsF(font, p.device()).elidedText(text, Qt::ElideRight, room);
            }
        }
        p.setFont(font);
        // Version text is grey; every other role is black.
        p.setPen(t.font == FontRole::Version ? QColor(128, 128, 128) : QColor(Qt::black));
        const QFontMetricsF metrics(font, p.device());
        const QStringList lines =
            t.wrapWidth > 0 ? wrapped(text, metrics, mm(t.wrapWidth)) : QStringList{text};
        // A text's y is its top edge; adding the ascent gives the first baseline.
        double baseline = mm(t.y) + metrics.ascent();
        for (const QString& line : lines) {
            double x = mm(t.x);
            // x is an anchor measured per line: right-aligned lines end at it, centred lines are
            // centred on it.
            if (t.align == TextAlign::Right)
                x -= metrics.horizontalAdvance(line);
            else if (t.align == TextAlign::Center)
                x -= metrics.horizontalAdvance(line) / 2;
            p.drawText(QPointF(x, baseline), line);
            baseline += metrics.lineSpacing();
        }
    }
    p.restore();
}

} // namespace

// The lambda captures the fonts by value, so the returned function outlives the caller's
// ReportFonts. It measures on a QPicture, the same kind of device renderBands records on, so
// layout widths match the drawn ones.
TextWidth reportTextWidth(const ReportFonts& fonts)
{
    return [fonts](FontRole role, std::string_view text) {
        QPicture probe;
        const double pxPerMm = probe.logicalDpiX() / 25.4;
        const QFontMetricsF metrics(fonts.font(role), &probe);
        return metrics.horizontalAdvance(
                   QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))) /
               pxPerMm;
    };
}

// Affects every later render, in any sheet.
void setPictureDrawer(PictureDrawer drawer)
{
    pictureDrawer() = std::move(drawer);
}

ReportPages renderBands(const std::vector<Band>& bands, const ReportFonts& fonts,
                        const RenderOptions& options, const QString& title)
{
    ReportPages out;
    out.paper = options.paper;
    out.title = title;

    PageGeometry g;
    QPicture probe;
    g.pxPerMm = probe.logicalDpiX() / 25.4;
    // The paper-scaling rule's percentage as a factor.
    g.scale = paperScalePercent(options.paper.widthMm, options.paper.lengthMm) / 100.0;
    // Centres the scaled A4 width on the paper, then adds the scaled band margin. On A4 at scale 1
    // the centring term is zero, leaving kBandLeftMm.
    g.leftMm = (options.paper.widthMm - kA4WidthMm * g.scale) / 2 + kBandLeftMm * g.scale;
    g.topMm = kPageTopMm * g.scale;
    // The scaled bottom margin is taken off the real paper length.
    g.bottomMm = options.paper.lengthMm - kPageBottomMm * g.scale;

    const Band* footer = nullptr;
    std::vector<const Band*> body;
    // If several bands are page footers, the last one wins. Every other band goes to the body in
    // order.
    for (const Band& band : bands) {
        if (band.kind == BandKind::PageFooter)
            footer = &band;
        else
            body.push_back(&band);
    }
    // Sums band heights in layout millimetres, then applies the geometry's scale to get paper
    // millimetres.
    auto bodyHeight = [&](const PageGeometry& geometry) {
        double total = 0;
        for (const Band* band : body)
            total += bandHeight(*band, fonts, geometry, &probe);
        return total * geometry.scale;
    };

    // A sheet is one page: when its bands run longer than the page holds, the whole content is
    // scaled down to fit (the layout is made so that this is seldom needed).
    const double paperScale = g.scale;
    // Each pass multiplies the scale by room/need, and by 0.995 to land just under the room. The
    // loop stops once the body fits, after at most three passes. Example: room 250 mm, need 275 mm
    // gives a factor of 0.9045.
    for (int pass = 0; pass < 3; ++pass) {
        const double footerMm = footer ? footer->height * g.scale : 0.0;
        const double room = g.bottomMm - footerMm - g.topMm;
        const double need = bodyHeight(g);
        if (need <= room + 1e-6)
            break;
        g.scale *= room / need * 0.995;
        // Recentres with the new scale, so shrunk content stays in the middle of the paper.
        g.leftMm = (options.paper.widthMm - kA4WidthMm * g.scale) / 2 + kBandLeftMm * g.scale;
    }
    // Relative to the paper scale, not to 1. Example: paper scale 0.97 and final scale 0.873 give
    // 90.
    out.fitPercent = static_cast<int>(std::lround(100.0 * g.scale / paperScale));
    const double footerMm = footer ? footer->height * g.scale : 0.0;

    // A single page holds every body band. Bands are stacked from topMm, each by its scaled
    // height, with tops in paper millimetres.
    std::vector<std::vector<std::pair<const Band*, double>>> pages(1);
    double y = g.topMm;
    for (const Band* band : body) {
        pages.back().emplace_back(band, y);
        y += bandHeight(*band, fonts, g, &probe) * g.scale;
    }

    // The whole paper, in picture pixels.
    const QRect pageRect(0, 0, static_cast<int>(std::lround(g.px(options.paper.widthMm))),
                         static_cast<int>(std::lround(g.px(options.paper.lengthMm))));
    for (const auto& page : pages) {
        QPicture picture;
        picture.setBoundingRect(pageRect);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::TextAntialiasing);
        for (const auto& [band, top] : page)
            drawBand(painter, *band, top, fonts, g, options.paperOnly);
        // The footer is placed with its bottom edge on bottomMm.
        if (footer)
            drawBand(painter, *footer, g.bottomMm - footerMm, fonts, g, options.paperOnly);
        painter.end();
        // Set again after painting ends, so each page keeps the full paper rectangle and not only
        // the extent of what was drawn.
        picture.setBoundingRect(pageRect);
        out.pages.push_back(std::move(picture));
    }
    return out;
}

// newPage comes before every page but the first, so N pictures give N device pages. The result
// reflects only whether the painter began and ended.
bool paintPages(const ReportPages& pages, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    bool first = true;
    for (const QPicture& page : pages.pages) {
        if (!first)
            device.newPage();
        first = false;
        painter.drawPicture(0, 0, page);
    }
    return painter.end();
}

// The first non-null document with pages supplies the title and the first page size. Null
// documents are skipped, and a document without pages adds nothing.
bool writePdf(const std::vector<const ReportPages*>& documents, const QString& path, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const ReportPages* firstDoc = nullptr;
    for (const ReportPages* doc : documents)
        if (doc && !doc->pages.empty() && !firstDoc)
            firstDoc = doc;
    if (!firstDoc)
        return fail(QStringLiteral("there is no page to write"));

    // QSaveFile writes to a scratch file and replaces `path` only on commit, so every early return
    // leaves an existing file untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    {
        // The writer and painter live in their own scope, so the PDF is complete in the file
        // before commit() publishes it.
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("VELOR " VELOR_VERSION));
        writer.setTitle(firstDoc->title);
        writer.setResolution(600);
        auto pageSize = [](const ReportPaper& paper) {
            return QPageSize(QSizeF(paper.widthMm, paper.lengthMm), QPageSize::Millimeter);
        };
        writer.setPageSize(pageSize(firstDoc->paper));
        // Zero margins put the picture's origin at the corner of the paper.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&writer))
            return fail(QStringLiteral("the PDF writer could not start"));
        bool first = true;
        for (const ReportPages* doc : documents) {
            if (!doc)
                continue;
            for (const QPicture& page : doc->pages) {
                if (!first) {
                    // The page size is set before newPage, so each document's pages take that
                    // document's paper.
                    writer.setPageSize(pageSize(doc->paper));
                    writer.newPage();
                }
                first = false;
                painter.drawPicture(0, 0, page);
            }
        }
        painter.end();
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

// ---- Saved pages ----

namespace {

constexpr quint32 kQrpMagic = 0x56515250; // "VQRP"
constexpr quint16 kQrpVersion = 1;
// Limits checked on reading: at most 1000 pages and 64 MiB per page.
constexpr quint32 kQrpMaxPages = 1000;
constexpr qint64 kQrpMaxPageBytes = 64 * 1024 * 1024;

} // namespace

bool saveReportPages(const ReportPages& pages, const QString& path, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QDataStream out(&file);
    // A fixed stream version and little-endian order give the same file layout whatever Qt version
    // or host wrote it.
    out.setVersion(QDataStream::Qt_6_0);
    out.setByteOrder(QDataStream::LittleEndian);
    // Layout: magic, version, paper width and length, title, page count, then each page's QPicture
    // data as a length-prefixed byte array.
    out << kQrpMagic << kQrpVersion << pages.paper.widthMm << pages.paper.lengthMm << pages.title
        << static_cast<quint32>(pages.pages.size());
    for (const QPicture& page : pages.pages)
        out << QByteArray(page.data(), static_cast<qsizetype>(page.size()));
    // The status check catches a failed stream write; commit() replaces the file only when both
    // succeed.
    if (out.status() != QDataStream::Ok || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

std::optional<ReportPages> loadReportPages(const QString& path, QString* error)
{
    auto fail = [&](const QString& why) -> std::optional<ReportPages> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // Read through the core, which refuses a FIFO or a device instead of waiting on it.
    const auto read = readWholeFile(path.toStdString());
    if (!read)
        return fail(QString::fromStdString(read.error().message));
    // The whole file is held in memory and parsed with the same stream version and byte order as
    // saveReportPages.
    const QByteArray data(reinterpret_cast<const char*>(read->data()), static_cast<qsizetype>(read->size()));
    QDataStream in(data);
    in.setVersion(QDataStream::Qt_6_0);
    in.setByteOrder(QDataStream::LittleEndian);
    quint32 magic = 0, count = 0;
    quint16 version = 0;
    ReportPages pages;
    in >> magic >> version;
    // Checked before anything else is read, so a foreign file is reported as holding no report
    // rather than as damaged.
    if (in.status() != QDataStream::Ok || magic != kQrpMagic || version != kQrpVersion)
        return fail(QStringLiteral("the file holds no saved report"));
    in >> pages.paper.widthMm >> pages.paper.lengthMm >> pages.title >> count;
    // Each paper side must be finite and between 10 and 2000 mm, which also rejects NaN. A count
    // of zero is refused.
    const auto sane = [](double mm) { return std::isfinite(mm) && mm >= 10 && mm <= 2000; };
    if (in.status() != QDataStream::Ok || !sane(pages.paper.widthMm) || !sane(pages.paper.lengthMm) ||
        count == 0 || count > kQrpMaxPages)
        return fail(QStringLiteral("the saved report is damaged"));
    for (quint32 i = 0; i < count; ++i) {
        QByteArray bytes;
        in >> bytes;
        // A truncated file leaves the stream in an error status. An empty page, or one over 64
        // MiB, is refused before setData.
        if (in.status() != QDataStream::Ok || bytes.isEmpty() || bytes.size() > kQrpMaxPageBytes)
            return fail(QStringLiteral("the saved report is damaged"));
        QPicture page;
        page.setData(bytes.constData(), static_cast<uint>(bytes.size()));
        if (page.isNull())
            return fail(QStringLiteral("the saved report is damaged"));
        pages.pages.push_back(std::move(page));
    }
    // Every page must pass; a single bad page fails the whole load.
    return pages;
}

// ---- Text capture ----

namespace {

// A paint engine that only notes where texts are drawn.
class TextCaptureEngine : public QPaintEngine
{
public:
    // Claiming every feature keeps QPainter from emulating operations through other calls, so text
    // arrives as text items.
    TextCaptureEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawLines(const QLineF*, int) override {}
    void drawRects(const QRectF*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        // The state's transform includes the translations and scales replayed from the picture, so
        // the point is in device pixels.
        texts.push_back({state->transform().map(p), item.text()});
    }
    Type type() const override { return QPaintEngine::User; }

    struct Captured
    {
        QPointF at; // device pixels
        QString text;
    };
    std::vector<Captured> texts;
};

class TextCaptureDevice : public QPaintDevice
{
public:
    static constexpr int kDpi = 96;
    TextCaptureDevice(double widthMm, double lengthMm) : m_width(widthMm), m_length(lengthMm) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    TextCaptureEngine& engine() { return m_engine; }

protected:
    // Reports a 96 dpi page of the paper's size. Example: a 210 mm width gives 793 px, since 793.7
    // is truncated. Metrics not listed return 0.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return static_cast<int>(m_width * kDpi / 25.4);
        case PdmHeight:
            return static_cast<int>(m_length * kDpi / 25.4);
        case PdmWidthMM:
            return static_cast<int>(m_width);
        case PdmHeightMM:
            return static_cast<int>(m_length);
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return kDpi;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    double m_width, m_length;
    // Mutable because paintEngine() is const but must return a non-const engine.
    mutable TextCaptureEngine m_engine;
};

} // namespace

// Each page plays on a fresh device, so no texts carry over between pages. The painter's scope
// closes before the texts are read. Pixels become millimetres as px × 25.4 / 96, so 378 px is
// about 100 mm. Texts keep their drawing order: body bands top to bottom, then the footer.
std::vector<std::vector<PageText>> pageTexts(const ReportPages& pages)
{
    std::vector<std::vector<PageText>> out;
    for (const QPicture& page : pages.pages) {
        TextCaptureDevice device(pages.paper.widthMm, pages.paper.lengthMm);
        {
            QPainter painter(&device);
            painter.drawPicture(0, 0, page);
        }
        std::vector<PageText> texts;
        for (const auto& t : device.engine().texts)
            texts.push_back({t.at.x() * 25.4 / TextCaptureDevice::kDpi,
                             t.at.y() * 25.4 / TextCaptureDevice::kDpi, t.text.toStdString()});
        out.push_back(std::move(texts));
    }
    return out;
}

} // namespace velor
