// The preview window and its Note dialog.
#include "gui/preview/custpreview.h"

#include "core/catalogue/exchangertypes.h"
#include "core/directory/directory.h"
#include "gui/preview/reportprinter.h"
#include "gui/widgets/modalanswers.h"
#include "platform/qtext.h"
#include "reports/calcsheetreport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace velor {

namespace {

// The margin to the left of the pages, above the first page and below each page; updateSize and
// paintEvent both step through the pages with it, so their sums must agree.
constexpr double kPageGap = 12.0; // pixels around and between pages

} // namespace

// ---- The page view ----

ReportPageView::ReportPageView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PageView"));
    // paintEvent fills the whole rectangle itself, grey first and then the white pages, so Qt's
    // own background fill is not needed.
    setAutoFillBackground(false);
}

// Only the pointer is kept, so the pages must outlive the view; TCustPreview passes the address of
// its own m_pages member, which stays the same when showPages replaces its contents.
void ReportPageView::setPages(const ReportPages* pages)
{
    m_pages = pages;
    updateSize();
    update();
}

void ReportPageView::setZoom(double zoom)
{
    // The clamp also bounds zoomForWidth's result, so a very narrow viewport still gives a zoom of
    // at least 0.1.
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    updateSize();
    update();
}

// Recorded pages are laid out in the picture's units, so this ratio converts them to screen pixels
// at zoom 1; for example, at a ratio of 0.1 a page 2000 units wide shows 200 pixels wide.
double ReportPageView::pixelsPerPictureUnit() const
{
    // Recorded pages are at the picture's resolution; the screen shows real size at its own.
    const QPicture probe;
    return logicalDpiX() / static_cast<double>(probe.logicalDpiX());
}

double ReportPageView::zoomForWidth(int width) const
{
    if (!m_pages || m_pages->pages.empty())
        return 1.0;
    // Only the first page's width counts. For example, a 824-pixel viewport minus two 12-pixel
    // gaps leaves 800; for a 400-pixel page that gives zoom 2. A page of zero width falls back to
    // 1.
    const double pageWidth = m_pages->pages.front().boundingRect().width() * pixelsPerPictureUnit();
    return pageWidth > 0 ? (width - 2 * kPageGap) / pageWidth : 1.0;
}

void ReportPageView::updateSize()
{
    if (!m_pages || m_pages->pages.empty()) {
        // A fixed placeholder size, so the scroll area still has a widget to show when there are
        // no pages.
        resize(100, 100);
        return;
    }
    const double k = pixelsPerPictureUnit() * m_zoom;
    // The height starts with the top gap, and each page adds its own height plus the gap below it.
    // For example, two pages of 500 by 700 pixels give a size of 524 by 12 + 712 + 712 = 1436.
    double width = 0, height = kPageGap;
    for (const QPicture& page : m_pages->pages) {
        width = std::max(width, page.boundingRect().width() * k);
        height += page.boundingRect().height() * k + kPageGap;
    }
    resize(static_cast<int>(width + 2 * kPageGap), static_cast<int>(height));
}

void ReportPageView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The grey background is painted even when no pages are set; the early return comes only after
    // this fill.
    p.fillRect(rect(), QColor(128, 128, 128));
    if (!m_pages)
        return;
    const double k = pixelsPerPictureUnit() * m_zoom;
    double y = kPageGap;
    for (const QPicture& page : m_pages->pages) {
        const QRectF paper(kPageGap, y, page.boundingRect().width() * k, page.boundingRect().height() * k);
        // The shadow is drawn 3 pixels down and right before the paper, so the paper covers it
        // except along its right and bottom edges.
        p.fillRect(paper.translated(3, 3), QColor(70, 70, 70));
        p.fillRect(paper, Qt::white);
        // Saving and restoring the painter undoes each page's translate and scale, so the next
        // page is placed in view coordinates again.
        p.save();
        p.translate(paper.topLeft());
        p.scale(k, k);
        p.drawPicture(0, 0, page);
        p.restore();
        // This advance matches the height sum in updateSize, so the last page ends inside the
        // resized widget.
        y += paper.height() + kPageGap;
    }
}

// ---- The Note dialog ----

TCMemo::TCMemo(const std::vector<std::string>& lines, const TListNames& texts, const NoteBox& box,
               TextWidth width, QWidget* parent)
    : QDialog(parent), m_box(box), m_width(std::move(width))
{
    setObjectName(QStringLiteral("TCMemo"));
    setWindowTitle(qs(texts.textOr(14, "Note")));
    auto* layout = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    QStringList text;
    for (const std::string& line : lines)
        text << qs(line);
    Memo1->setPlainText(text.join(QLatin1Char('\n')));
    // m_accepted holds the last text that fitted the box; textEdited compares new text against it
    // and restores it when the text is too long.
    m_accepted = Memo1->toPlainText();
    layout->addWidget(Memo1);
    lblLimit = new QLabel(qs(texts.textOr(25, "At most %1 lines of about %2 characters fit in the note box."))
                              .arg(box.lines)
                              .arg(box.columns),
                          this);
    lblLimit->setObjectName(QStringLiteral("lblLimit"));
    lblLimit->setWordWrap(true);
    layout->addWidget(lblLimit);
    // The dialog is connected only after the initial text is set, and m_accepted already equals
    // that text, so the first fill is never checked.
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TCMemo::textEdited);
    auto* buttons = new QHBoxLayout;
    btnOK = new QPushButton(qs(texts.textOr(15, "&OK")), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(qs(texts.textOr(16, "&Cancel")), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 260);
}

void TCMemo::textEdited()
{
    const QString text = Memo1->toPlainText();
    if (text == m_accepted)
        return;
    std::vector<std::string> typed;
    for (const QString& line : text.split(QLatin1Char('\n')))
        typed.push_back(line.toStdString());
    // Trailing empty lines are dropped before the check, so blank lines at the end do not count
    // against box.lines.
    while (!typed.empty() && typed.back().empty())
        typed.pop_back();
    if (static_cast<int>(wrapNote(typed, m_box, m_width).size()) <= m_box.lines) {
        m_accepted = text;
        return;
    }
    // More than the box holds: the keystroke or paste is taken back.
    const int cursor = std::clamp(Memo1->textCursor().position() - 1, 0, static_cast<int>(m_accepted.size()));
    // The blocker stops setPlainText from calling textEdited again while the old text is put back.
    const QSignalBlocker block(Memo1);
    Memo1->setPlainText(m_accepted);
    QTextCursor c = Memo1->textCursor();
    c.setPosition(cursor);
    Memo1->setTextCursor(c);
    QApplication::beep();
}

std::vector<std::string> TCMemo::lines() const
{
    std::vector<std::string> out;
    const QString text = Memo1->toPlainText();
    // Empty text gives no lines rather than one empty line; unlike the check in textEdited,
    // trailing empty lines are kept here.
    if (text.isEmpty())
        return out;
    for (const QString& line : text.split(QLatin1Char('\n')))
        out.push_back(line.toStdString());
    return out;
}

// ---- The preview window ----

TCustPreview::TCustPreview(Settings& settings, ReportPrinter& printer, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_printer(printer), m_fonts(settings)
{
    setObjectName(QStringLiteral("TCustPreview"));
    setWindowTitle(tr("Preview Print"));
    // With delete-on-close off, close() in ExitButtonClick only hides the window, and the sheet,
    // note and pages survive for the next show.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    m_captions = calcSheetCaptions(settings);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(ToolBar1);

    // Each action is appended to the toolbar when it is made, so the order of these calls fixes
    // the order of the buttons.
    auto action = [this](const char* name, const QString& caption, const QString& hint) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(hint);
        ToolBar1->addAction(a);
        return a;
    };
    Zoom100 = action("Zoom100", QStringLiteral("100%"), QStringLiteral("100%"));
    ZoomToWidth = action("ZoomToWidth", tr("Width"), tr("Zoom to width"));
    ToolBar1->addSeparator();
    PrintSetup = action("PrintSetup", tr("Setup..."), tr("Printer setup"));
    Print = action("Print", tr("Print"), tr("Print"));
    ToolBar1->addSeparator();
    Save = action("Save", tr("Save..."), tr("Save report"));
    Open = action("Open", tr("Load..."), tr("Load report"));
    ExportPdf = action("ExportPdf", tr("Export PDF..."), tr("Export every sheet as PDF"));
    ToolBar1->addSeparator();
    sbStandard = action("sbStandard", tr("Standard"), tr("Standard printout"));
    sbExtended = action("sbExtended", tr("Extended"), tr("Extended printout"));
    sbDesignData = action("sbDesignData", tr("Technical Data"), tr("Technical Data"));
    for (QAction* a : {sbStandard, sbExtended, sbDesignData})
        a->setCheckable(true);
    // The Note button and its separator stay hidden until keyPressEvent reveals them; sbNoteClick
    // also refuses to run while the button is hidden.
    NoteSeparator = ToolBar1->addSeparator();
    sbNote = action("sbNote", tr("&Note"), tr("Note"));
    NoteSeparator->setVisible(false);
    sbNote->setVisible(false);
    ToolBar1->addSeparator();
    ExitButton = action("ExitButton", tr("&Close"), tr("Close"));

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setBackgroundRole(QPalette::Dark);
    ScrollBox1->setAlignment(Qt::AlignHCenter);
    // The view has no parent until setWidget gives it to the scroll area, which then owns it.
    PageView = new ReportPageView;
    ScrollBox1->setWidget(PageView);
    layout->addWidget(ScrollBox1, 1);

    connect(Zoom100, &QAction::triggered, this, &TCustPreview::Zoom100Click);
    connect(ZoomToWidth, &QAction::triggered, this, &TCustPreview::ZoomToWidthClick);
    connect(PrintSetup, &QAction::triggered, this, &TCustPreview::PrintSetupClick);
    connect(Print, &QAction::triggered, this, &TCustPreview::PrintClick);
    connect(Save, &QAction::triggered, this, &TCustPreview::SaveClick);
    connect(Open, &QAction::triggered, this, &TCustPreview::OpenClick);
    connect(ExportPdf, &QAction::triggered, this, &TCustPreview::ExportPdfClick);
    connect(sbStandard, &QAction::triggered, this, &TCustPreview::sbStandardClick);
    connect(sbExtended, &QAction::triggered, this, &TCustPreview::sbExtendedClick);
    connect(sbDesignData, &QAction::triggered, this, &TCustPreview::sbDesignDataClick);
    connect(sbNote, &QAction::triggered, this, &TCustPreview::sbNoteClick);
    connect(ExitButton, &QAction::triggered, this, &TCustPreview::ExitButtonClick);
    setFocusPolicy(Qt::StrongFocus);
    resize(900, 700);
    // With no sheet and no pages, this disables the sheet, note and output actions; Setup, Load
    // and Close are not touched by updateButtons.
    updateButtons();
}

TCustPreview::~TCustPreview() = default;

void TCustPreview::setSheet(const CalcSheetData& sheet)
{
    // The sheet is only stored; nothing is rendered until a sheet button or setNote shows it.
    m_sheet = sheet;
    m_hasSheet = true;
    updateButtons();
}

void TCustPreview::setTechnicalData(const THERecList& records, const std::string& typeFile,
                                    std::unique_ptr<TechnicalDataSheet> sheet, bool technicalDataOnly)
{
    m_techData = records;
    m_typeFile = typeFile;
    // Ownership of the technical data sheet moves in, and any previous sheet is destroyed.
    m_techSheet = std::move(sheet);
    m_techDataOnly = technicalDataOnly;
    updateButtons();
}

QString TCustPreview::text(std::size_t entry, const QString& builtIn) const
{
    // A missing entry returns builtIn, so translate leaves the current caption unchanged for any
    // entry the file lacks.
    if (const auto t = m_texts.text(entry))
        return qs(*t);
    return builtIn;
}

void TCustPreview::translate(const TListNames& texts)
{
    m_texts = texts;
    // An empty list is still stored in m_texts, but every caption keeps its text.
    if (texts.empty())
        return;
    setWindowTitle(text(0, windowTitle()));
    sbStandard->setText(text(1, sbStandard->text()));
    sbExtended->setText(text(2, sbExtended->text()));
    ExitButton->setText(text(4, ExitButton->text()));
    sbNote->setText(text(13, sbNote->text()));
    sbDesignData->setText(text(17, sbDesignData->text()));
    sbStandard->setToolTip(text(5, sbStandard->toolTip()));
    sbExtended->setToolTip(text(6, sbExtended->toolTip()));
    ZoomToWidth->setToolTip(text(8, ZoomToWidth->toolTip()));
    Print->setToolTip(text(9, Print->toolTip()));
    PrintSetup->setToolTip(text(10, PrintSetup->toolTip()));
    Save->setToolTip(text(11, Save->toolTip()));
    Open->setToolTip(text(12, Open->toolTip()));
    ZoomToWidth->setText(text(18, ZoomToWidth->text()));
    PrintSetup->setText(text(19, PrintSetup->text()));
    Print->setText(text(20, Print->text()));
    Save->setText(text(21, Save->text()));
    Open->setText(text(22, Open->text()));
    ExportPdf->setText(text(23, ExportPdf->text()));
    ExportPdf->setToolTip(text(24, ExportPdf->toolTip()));
}

void TCustPreview::updateButtons()
{
    // The calculation-sheet buttons need a sheet, must not be in technical-data-only mode, and
    // must not be showing a loaded report.
    const bool sheets = m_hasSheet && !m_techDataOnly && !m_loaded;
    sbStandard->setEnabled(sheets);
    sbExtended->setEnabled(sheets);
    sbDesignData->setEnabled(!m_techDataOnly && m_techSheet && m_techSheet->available());
    sbNote->setEnabled(!m_techDataOnly && (m_shown == Shown::Standard || m_shown == Shown::Extended));
    // The checked states come from m_shown, so calling updateButtons after a click undoes the
    // toggle that QAction applies on its own.
    sbStandard->setChecked(m_shown == Shown::Standard);
    sbExtended->setChecked(m_shown == Shown::Extended);
    sbDesignData->setChecked(m_shown == Shown::TechnicalData);
    // Print, Save, PDF export and both zooms need rendered pages.
    const bool pages = !m_pages.pages.empty();
    for (QAction* a : {Print, Save, ExportPdf, Zoom100, ZoomToWidth})
        a->setEnabled(pages);
}

ReportPages TCustPreview::renderSheet(bool extended, bool paperOnly) const
{
    // The note is put into a copy of the sheet, so m_sheet itself never holds the note and each
    // render uses the latest m_note.
    CalcSheetData sheet = m_sheet;
    sheet.note = m_note;
    return renderCalcSheet(sheet, m_captions, extended, m_fonts, RenderOptions{m_printer.paper(), paperOnly});
}

void TCustPreview::showPages(ReportPages pages, Shown shown)
{
    m_pages = std::move(pages);
    m_shown = shown;
    // The view gets the member's address; the zoom returns to 1 for every newly shown document.
    PageView->setPages(&m_pages);
    PageView->setZoom(1.0);
    updateButtons();
}

void TCustPreview::showCalcSheet(bool extended)
{
    showPages(renderSheet(extended, false), extended ? Shown::Extended : Shown::Standard);
}

void TCustPreview::sbStandardClick()
{
    // If this variant is already shown, or the button is disabled, the click only restores the
    // button states instead of rendering again.
    if (m_shown == Shown::Standard || !sbStandard->isEnabled()) {
        updateButtons(); // a pressed button stays down
        return;
    }
    showCalcSheet(false);
}

void TCustPreview::sbExtendedClick()
{
    if (m_shown == Shown::Extended || !sbExtended->isEnabled()) {
        updateButtons();
        return;
    }
    showCalcSheet(true);
}

void TCustPreview::sbDesignDataClick()
{
    // A type the catalogue prints no technical data sheet for shows none.
    const ExchangerType* type = findExchangerTypeByFile(m_typeFile);
    if (!m_techSheet || !m_techSheet->available() || (type && type->sheet == SheetLayout::None)) {
        updateButtons();
        return;
    }
    showPages(m_techSheet->render(RenderOptions{m_printer.paper(), false}), Shown::TechnicalData);
}

void TCustPreview::Zoom100Click()
{
    PageView->setZoom(1.0);
}

void TCustPreview::ZoomToWidthClick()
{
    // The viewport's width is used rather than the scroll area's, so the vertical scrollbar is not
    // counted.
    PageView->setZoom(PageView->zoomForWidth(ScrollBox1->viewport()->width()));
}

void TCustPreview::paperChosen()
{
    if (m_shown == Shown::Standard || m_shown == Shown::Extended) {
        const ReportPaper paper = m_printer.paper();
        // Pages are rendered again only when the printer's paper differs from the paper they were
        // made for; loaded pages keep their own paper.
        if (paper == m_pages.paper)
            return;
        showCalcSheet(m_shown == Shown::Extended);
    } else if (m_shown == Shown::TechnicalData && m_techSheet) {
        if (m_printer.paper() != m_pages.paper)
            showPages(m_techSheet->render(RenderOptions{m_printer.paper(), false}), Shown::TechnicalData);
    }
}

void TCustPreview::PrintSetupClick()
{
    if (m_printer.setup(this))
        paperChosen();
}

void TCustPreview::PrintClick()
{
    ReportPages pages;
    // Printing renders again with paperOnly true, while the preview renders with false; loaded
    // pages are printed as stored.
    if (m_shown == Shown::Standard || m_shown == Shown::Extended)
        pages = renderSheet(m_shown == Shown::Extended, true);
    else if (m_shown == Shown::TechnicalData && m_techSheet)
        pages = m_techSheet->render(RenderOptions{m_printer.paper(), true});
    else
        pages = m_pages;
    if (pages.pages.empty())
        return;
    QPrinter& printer = m_printer.printer();
    printer.setDocName(pages.title);
    // Full-page mode measures the pages from the paper's edge, not from the printer's margins.
    printer.setFullPage(true);
    if (!paintPages(pages, printer))
        ModalAnswers::showError(this, windowTitle(), tr("The report could not be sent to the printer."));
}

QString TCustPreview::reportFolder() const
{
    const std::string stored = m_settings.group(SettingsGroupId::Report).string("Path");
    const QString path = qs(stored);
    // The stored path is used only if it is an existing directory; otherwise the program's reports
    // folder is used.
    if (!path.isEmpty() && QFileInfo(path).isDir())
        return path;
    return qs(m_settings.programFolder().reports().string());
}

void TCustPreview::recordCustomer()
{
    if (m_shown != Shown::Standard && m_shown != Shown::Extended)
        return;
    // Only a shown calculation sheet records a customer, and only when customerToRecord returns
    // one. A failure shows an error, but the report file stays written.
    if (const auto customer = customerToRecord(m_sheet.info))
        if (const auto recorded = RecordCustomer(m_settings.programFolder(), *customer); !recorded)
            ModalAnswers::showError(
                this, windowTitle(),
                tr("The customer could not be recorded: %1").arg(qs(recorded.error().message)));
}

std::optional<QString> TCustPreview::saveTo(const QString& chosen, ReportFileKind kind, QString* error)
{
    const auto target = reportFileName(chosen.toStdString(), kind);
    // A name that reportFileName rejects returns nullopt with error left empty, so SaveClick shows
    // no message.
    if (!target || m_pages.pages.empty())
        return std::nullopt;
    const QString path = qs(target->string());
    if (kind == ReportFileKind::SavedPages) {
        if (!saveReportPages(m_pages, path, error))
            return std::nullopt;
    } else {
        // QSaveFile replaces the target only on commit, so a failed write leaves any existing file
        // as it was.
        QSaveFile file(path);
        const std::string text = exportText(pageTexts(m_pages));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
            !file.commit()) {
            if (error)
                *error = file.errorString();
            return std::nullopt;
        }
        // Only a text export stores its folder as the default report path; saving pages does not
        // change it.
        m_settings.group(SettingsGroupId::Report)
            .WriteString(kDefaultsSection, "Path", QFileInfo(path).absolutePath().toStdString());
    }
    // The customer is recorded and reportWritten is emitted only after the file was written.
    recordCustomer();
    emit reportWritten(path);
    return path;
}

void TCustPreview::SaveClick()
{
    QString selected;
    const QString folder = reportFolder();
    const QString saveFilter = tr("Save report (*.qrp)");
    const QString exportFilter = tr("Export report (*.txt)");
    const QString chosen = ModalAnswers::saveFileName(
        this, folder, m_pages.title, saveFilter + QStringLiteral(";;") + exportFilter, &selected);
    if (chosen.isEmpty())
        return;
    QString error;
    // The kind follows the chosen filter, not the file extension; any filter other than the export
    // filter saves pages.
    const ReportFileKind kind = selected == exportFilter ? ReportFileKind::Text : ReportFileKind::SavedPages;
    if (!saveTo(chosen, kind, &error) && !error.isEmpty())
        ModalAnswers::showError(this, windowTitle(), error);
}

bool TCustPreview::loadFrom(const QString& chosen, QString* error)
{
    // Loading is refused while technical data or nothing is shown, matching OpenClick's own guard.
    if (m_shown == Shown::TechnicalData || m_shown == Shown::None)
        return false;
    const auto target = reportFileName(chosen.toStdString(), ReportFileKind::SavedPages);
    if (!target)
        return false;
    auto pages = loadReportPages(qs(target->string()), error);
    if (!pages)
        return false;
    // Setting m_loaded makes updateButtons disable the Standard and Extended buttons.
    m_loaded = true;
    showPages(std::move(*pages), Shown::Loaded);
    return true;
}

void TCustPreview::OpenClick()
{
    if (m_shown == Shown::TechnicalData)
        return;
    const QString chosen = ModalAnswers::openFileName(this, reportFolder(), tr("Open report (*.qrp)"));
    if (chosen.isEmpty())
        return;
    QString error;
    if (!loadFrom(chosen, &error) && !error.isEmpty())
        ModalAnswers::showError(this, windowTitle(), error);
}

bool TCustPreview::exportPdfTo(const QString& path, QString* error)
{
    std::vector<ReportPages> documents;
    // With a sheet, both the standard and the extended sheet are exported, and the technical sheet
    // is added when available; for example, a sheet plus technical data gives three documents in
    // one PDF.
    if (m_hasSheet && !m_techDataOnly) {
        documents.push_back(renderSheet(false, true));
        documents.push_back(renderSheet(true, true));
    } else if (m_shown == Shown::Loaded) {
        documents.push_back(m_pages);
    }
    if (m_techSheet && m_techSheet->available())
        documents.push_back(m_techSheet->render(RenderOptions{m_printer.paper(), true}));
    // The pointers point into documents, which is not changed after this point, so they stay valid
    // for writePdf.
    std::vector<const ReportPages*> list;
    for (const ReportPages& d : documents)
        list.push_back(&d);
    return writePdf(list, path, error);
}

void TCustPreview::ExportPdfClick()
{
    const QString proposal = m_pages.title.isEmpty() ? QStringLiteral("report") : m_pages.title;
    QString chosen = ModalAnswers::saveFileName(this, reportFolder(), proposal + QStringLiteral(".pdf"),
                                                tr("PDF file (*.pdf)"));
    if (chosen.isEmpty())
        return;
    // The extension is added only when missing, compared case-insensitively, so "Report.PDF" is
    // kept as it is.
    if (!chosen.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        chosen += QStringLiteral(".pdf");
    QString error;
    if (!exportPdfTo(chosen, &error))
        ModalAnswers::showError(this, windowTitle(), error);
}

void TCustPreview::setNote(std::vector<std::string> lines)
{
    m_note = std::move(lines);
    // The note is re-rendered at once only while a calculation sheet is shown; otherwise it is
    // kept for the next render.
    if (m_shown == Shown::Standard || m_shown == Shown::Extended)
        showCalcSheet(m_shown == Shown::Extended);
}

void TCustPreview::sbNoteClick()
{
    if (!sbNote->isVisible() || !sbNote->isEnabled())
        return;
    // The Note dialog reads its texts whenever it opens, whatever the language.
    const NoteBox box =
        calcSheetNoteBox(m_sheet, m_captions, m_shown == Shown::Extended, reportTextWidth(m_fonts));
    TCMemo memo(m_note, LoadLanguageFile(m_settings, "CustPrev.dat"), box, reportTextWidth(m_fonts), this);
    // Cancel leaves the old note untouched.
    if (memo.exec() == QDialog::Accepted)
        setNote(memo.lines());
}

void TCustPreview::ExitButtonClick()
{
    close();
}

void TCustPreview::keyPressEvent(QKeyEvent* event)
{
    // The hidden note command: the characters typed since the window opened must spell the word.
    if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        m_typed += event->text();
        // The whole accumulated string must equal the word; once shown, the button stays visible.
        if (m_typed == QLatin1String("tulm")) {
            NoteSeparator->setVisible(true);
            sbNote->setVisible(true);
        }
    }
    // Every key is passed on, so QDialog still handles Escape and the default button.
    QDialog::keyPressEvent(event);
}

} // namespace velor
