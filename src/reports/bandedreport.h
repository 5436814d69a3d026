// The banded-report layer: stacks the bands of a sheet (core/reports/bands.h) on pages, draws
// them with QPainter into recorded pages (one QPicture per page), scales them to the paper, and
// writes them to PDF, to a saved-pages file (*.qrp) and to plain text.
//
// Adding a sheet: build its content in the core as a list of `Band`s laid out in millimetres on
// the 170 mm band of A4 portrait (title, section titles, detail rows, notes, and a page footer as
// the last band), then call `renderBands()` with the fonts of the printout settings and the
// paper. The pages it returns go unchanged to the preview window (`TCustPreview::showPages`), to
// `printPages()` and `writePdf()`. Pictures other than the logo name an image or drawing file;
// register a drawer for them with `setPictureDrawer()`.
#pragma once

#include "core/reports/bands.h"
#include "core/reports/reportlayout.h"
#include "core/settings/settings.h"

#include <QFont>
#include <QPicture>
#include <QRectF>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace velor {

/// The paper a report is laid out on (mm, portrait).
struct ReportPaper
{
    double widthMm = kA4WidthMm;
    double lengthMm = kA4LengthMm;
    bool operator==(const ReportPaper&) const = default;
};

/// The printout fonts, one per role.
class ReportFonts
{
public:
    /// The built-in printout fonts.
    ReportFonts();
    /// The fonts of the printout settings ("Automatic": the built-in fonts).
    explicit ReportFonts(const Settings& settings);
    const QFont& font(FontRole role) const { return m_fonts[static_cast<std::size_t>(role)]; }
    void setFont(FontRole role, const QFont& font) { m_fonts[static_cast<std::size_t>(role)] = font; }

private:
    std::array<QFont, 6> m_fonts;
};

/// Rendered pages: one recorded picture per page, and the paper they were laid out for.
struct ReportPages
{
    std::vector<QPicture> pages;
    ReportPaper paper;
    QString title;        ///< print job name and default file name
    int fitPercent = 100; ///< the content's scale to fit one page (100: as laid out)
};

struct RenderOptions
{
    ReportPaper paper;
    bool paperOnly = false; ///< draw the pictures that are printed on paper only
};

/// The width of a text in a role's printout font (mm of the layout), for laying out bands.
TextWidth reportTextWidth(const ReportFonts& fonts);

/// Draws a picture band item (not the logo) into `rect` (device pixels of the page).
using PictureDrawer = std::function<void(QPainter&, const BandPicture&, const QRectF& rect)>;
void setPictureDrawer(PictureDrawer drawer);

/// Lays the bands out on one page of the paper (scaled by the paper-scaling rule, and further
/// down when the bands run longer than the page) and records it.
ReportPages renderBands(const std::vector<Band>& bands, const ReportFonts& fonts,
                        const RenderOptions& options, const QString& title = {});

/// Plays the pages on a paged device (a printer or a PDF writer), one page each, filling the
/// device's full page. False when the painter could not start on the device.
bool paintPages(const ReportPages& pages, QPagedPaintDevice& device);

/// Writes the pages to a PDF file (vector text, fonts embedded), one page per recorded page; the
/// file is replaced only when the whole document was written. The error is in plain words.
bool writePdf(const std::vector<const ReportPages*>& documents, const QString& path,
              QString* error = nullptr);

/// The saved-pages file (*.qrp): the paper, the title and every recorded page. Written through a
/// scratch file, so a failed write leaves the old file as it was.
bool saveReportPages(const ReportPages& pages, const QString& path, QString* error = nullptr);
/// Reads a saved-pages file; nullopt (with the reason) for a missing, foreign or damaged file.
std::optional<ReportPages> loadReportPages(const QString& path, QString* error = nullptr);

/// The texts drawn on each recorded page, in millimetres of the page (for the text export).
std::vector<std::vector<PageText>> pageTexts(const ReportPages& pages);

} // namespace velor
