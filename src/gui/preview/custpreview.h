// The preview window `TCustPreview` ("Preview Print"): shows the standard or extended calculation
// sheet or the technical data sheet, zooms, sets up the printer, prints, saves the rendered pages
// (*.qrp) or exports them as text (*.txt), loads saved pages, exports every sheet as PDF, and
// carries the note that the hidden command reveals. Its Note dialog is `TCMemo`.
#pragma once

#include "core/catalogue/catalogrecords.h"
#include "core/reports/calcsheet.h"
#include "core/reports/reportlayout.h"
#include "core/settings/language.h"
#include "reports/bandedreport.h"

#include <QDialog>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QToolBar;

namespace velor {

class ReportPrinter;

/// The technical data sheet the preview shows behind its "Technical Data" button.
class TechnicalDataSheet
{
public:
    virtual ~TechnicalDataSheet() = default;
    /// Whether the sheet can be shown (its records, names and drawing are there).
    virtual bool available() const = 0;
    /// Renders the sheet for the options' paper.
    virtual ReportPages render(const RenderOptions& options) = 0;
};

/// The pages shown in the preview, drawn at a zoom on grey.
class ReportPageView : public QWidget
{
    Q_OBJECT
public:
    explicit ReportPageView(QWidget* parent = nullptr);
    void setPages(const ReportPages* pages);
    /// 1.0 shows the page at its real size on the screen.
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    /// The zoom at which a page is `width` pixels wide.
    double zoomForWidth(int width) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateSize();
    double pixelsPerPictureUnit() const;

    const ReportPages* m_pages = nullptr;
    double m_zoom = 1.0;
};

/// The Note dialog: a memo with "&OK" and "&Cancel".
class TCMemo : public QDialog
{
    Q_OBJECT
public:
    /// `box`: the note box of the sheet the note prints on; typing that would need more lines
    /// than the box holds is refused (with a beep), and the dialog says how many fit.
    TCMemo(const std::vector<std::string>& lines, const TListNames& texts, const NoteBox& box,
           TextWidth width, QWidget* parent = nullptr);
    std::vector<std::string> lines() const;
    QPlainTextEdit* memo() const { return Memo1; }
    QLabel* limitLabel() const { return lblLimit; }

private:
    void textEdited();

    NoteBox m_box;
    TextWidth m_width;
    QString m_accepted; ///< the last text that fitted
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* lblLimit = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

class TCustPreview : public QDialog
{
    Q_OBJECT
public:
    enum class Shown
    {
        None,
        Standard,
        Extended,
        TechnicalData,
        Loaded, ///< saved pages loaded from a file
    };

    /// `printer` is the main window's printer setup; it outlives the window.
    TCustPreview(Settings& settings, ReportPrinter& printer, QWidget* parent = nullptr);
    ~TCustPreview() override;

    /// The records of the selected result (copied), and the technical data behind the third button.
    void setSheet(const CalcSheetData& sheet);
    void setTechnicalData(const THERecList& records, const std::string& typeFile,
                          std::unique_ptr<TechnicalDataSheet> sheet, bool technicalDataOnly = false);
    /// Texts from "CustPrev.dat" (empty: the built-in English).
    void translate(const TListNames& texts);

    // ---- Toolbar handlers ----
    void Zoom100Click();
    void ZoomToWidthClick();
    void PrintSetupClick();
    void PrintClick();
    void SaveClick();
    void OpenClick();
    void sbStandardClick();
    void sbExtendedClick();
    void sbDesignDataClick();
    void sbNoteClick();
    void ExportPdfClick();
    void ExitButtonClick();

    // ---- What the handlers do once a file or a note is chosen ----
    /// Saves (".qrp") or exports (".txt") the shown pages to the name turned by the file-name
    /// rule, and records the customer of a calculation sheet. The written file, or nullopt.
    std::optional<QString> saveTo(const QString& chosen, ReportFileKind kind, QString* error = nullptr);
    /// Loads saved pages (only while a calculation sheet is shown).
    bool loadFrom(const QString& chosen, QString* error = nullptr);
    /// Every sheet the window can show (standard, extended, technical data), one PDF.
    bool exportPdfTo(const QString& path, QString* error = nullptr);
    /// Keeps the note and renders the shown calculation sheet again with it.
    void setNote(std::vector<std::string> lines);
    /// The printer setup's OK with `paper`: the shown document follows a changed paper.
    void paperChosen();

    Shown shown() const { return m_shown; }
    const ReportPages& pages() const { return m_pages; }
    const std::vector<std::string>& note() const { return m_note; }
    const CalcSheetData& sheet() const { return m_sheet; }
    /// The pages of the standard or extended sheet as printed (paper-only pictures on).
    ReportPages renderSheet(bool extended, bool paperOnly) const;

signals:
    /// A sheet was saved or exported (the file written).
    void reportWritten(const QString& path);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showCalcSheet(bool extended);
    void showPages(ReportPages pages, Shown shown);
    void updateButtons();
    QString reportFolder() const;
    void recordCustomer();
    QString text(std::size_t entry, const QString& builtIn) const;

    Settings& m_settings;
    ReportPrinter& m_printer;
    CalcSheetData m_sheet;
    CalcSheetCaptions m_captions;
    ReportFonts m_fonts;
    bool m_hasSheet = false;
    THERecList m_techData;
    std::string m_typeFile;
    std::unique_ptr<TechnicalDataSheet> m_techSheet;
    bool m_techDataOnly = false;
    bool m_loaded = false; // saved pages were loaded: Standard and Extended stay disabled
    std::vector<std::string> m_note;
    QString m_typed; // characters typed in the window, for the hidden note command
    Shown m_shown = Shown::None;
    ReportPages m_pages;
    TListNames m_texts;

    QToolBar* ToolBar1 = nullptr;
    QAction *Zoom100 = nullptr, *ZoomToWidth = nullptr, *PrintSetup = nullptr, *Print = nullptr,
            *Save = nullptr, *Open = nullptr, *ExportPdf = nullptr, *sbStandard = nullptr,
            *sbExtended = nullptr, *sbDesignData = nullptr, *sbNote = nullptr, *NoteSeparator = nullptr,
            *ExitButton = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    ReportPageView* PageView = nullptr;
};

} // namespace velor
