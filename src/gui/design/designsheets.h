// The technical data sheet of the variant configured on the Design page: the design check, then a
// preview of that sheet alone or a direct print; and the preview of a size's standard variant.
#pragma once

#include "core/catalogue/catalogrecords.h"
#include "gui/preview/custpreview.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <string>

class QWidget;

namespace velor {

class CalculationsPanel;
class DesignPanel;
class ReportPrinter;
class Settings;

class DesignSheets : public QObject
{
    Q_OBJECT
public:
    /// The window's report printer, made when first needed.
    using PrinterSource = std::function<ReportPrinter&()>;
    /// `window` parents the message and preview windows; every reference must outlive this object.
    DesignSheets(Settings& settings, DesignPanel& panel, const CalculationsPanel& calculations,
                 PrinterSource printer, QWidget* window);

    /// A size chosen in the type tree is the selection (context "Parameters"): the main window's
    /// Preview and Print then show or print its configured variant instead of a calculation sheet.
    bool treeSizeSelected() const;

    /// After the design check: the configured variant's sheet alone in the preview window.
    void preview();
    /// After the design check: the configured variant's sheet sent to the printer.
    void print();
    /// "Standard performance" of the tree's menu, after the page was filled from the size's
    /// standard variants: the first standard record's sheet in the preview window. Sizes without
    /// a family tab or a standard variant show nothing.
    void previewStandardVariant();

    /// The page's picture buttons: Preview acts on a tree size only; Print on a tree size, or on
    /// a selected result after its calculation sheet.
    void sbPreviewClick();
    void sbPrintClick();

    /// The last preview window this object opened (null once closed).
    TCustPreview* previewWindow() const { return m_preview; }

    /// Every box of the visible tab has an entry chosen. Otherwise the user is told (when the
    /// message file can be read), the captions of the empty boxes turn red and the Design page
    /// comes to the front.
    bool designCheck();

signals:
    /// Print of the page with a result selected: the calculation sheet goes to the printer first.
    void calculationSheetPrintRequested();

private:
    void showPreview(const std::string& typeFile, const THERecList& records);

    Settings& m_settings;
    DesignPanel& m_panel;
    const CalculationsPanel& m_calculations;
    PrinterSource m_printer;
    QWidget* m_window;
    QPointer<TCustPreview> m_preview;
};

} // namespace velor
