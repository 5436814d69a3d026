// The Design page's technical data sheets.
#include "gui/design/designsheets.h"

#include "core/settings/language.h"
#include "core/techdata/designoptions.h"
#include "core/workflow/calcdisplay.h"
#include "gui/calculations/calculationspanel.h"
#include "gui/design/designpanel.h"
#include "gui/preview/custpreview.h"
#include "gui/preview/techdataprint.h"
#include "gui/preview/techdatasheet.h"
#include "gui/widgets/guitext.h"
#include "gui/widgets/messagedialog.h"
#include "gui/widgets/modalanswers.h"

#include <algorithm>
#include <utility>

namespace velor {

namespace {

// The selection context in which a size chosen in the type tree, not a calculation result, is the
// subject of Preview and Print; it is compared as text with the calculations panel's context.
constexpr const char* kParametersContext = "Parameters";

} // namespace

DesignSheets::DesignSheets(Settings& settings, DesignPanel& panel, const CalculationsPanel& calculations,
                           PrinterSource printer, QWidget* window)
    : QObject(&panel), m_settings(settings), m_panel(panel), m_calculations(calculations),
      m_printer(std::move(printer)), m_window(window)
{
}

bool DesignSheets::treeSizeSelected() const
{
    // All three must hold. Once a result is selected the context changes, so a size and type file
    // left over from the tree no longer count.
    return m_calculations.selectionContext() == kParametersContext && !m_panel.techDataSize().empty() &&
           !m_panel.techDataTypeFile().empty();
}

bool DesignSheets::designCheck()
{
    if (m_panel.designComplete())
        return true;
    // Reached only when the design is incomplete. The warning is shown only if `messageFromFile`
    // returns a spec, but the red captions and the page request below happen either way.
    const TListNames messages = loadMessages(m_settings);
    if (auto spec = messageFromFile(messages, kMsgErrorTitle, MessageKind::Warning,
                                    {entryText(messages, kMsgWrongTemperatures, QString())}, {kMsgOk}))
        ModalAnswers::askMessage(*spec, m_window);
    m_panel.markIncompleteRed();
    // The panel's own signal is emitted from here; `wireDesign` connects it so that the Design tab
    // is made visible and brought to the front.
    emit m_panel.designPageRequested();
    return false;
}

void DesignSheets::showPreview(const std::string& typeFile, const THERecList& records)
{
    // With no records nothing opens, and an earlier preview stays open.
    if (records.empty())
        return;
    // Only one sheet preview at a time. `m_preview` is a `QPointer`, so it is already null if the
    // user closed the last window, which deletes itself through `WA_DeleteOnClose`.
    if (m_preview)
        m_preview->close();
    auto* preview = new TCustPreview(m_settings, m_printer(), m_window);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    // English previews keep their built-in captions; any other language loads its "CustPrev.dat".
    if (m_settings.language() != "English")
        preview->translate(LoadLanguageFile(m_settings, "CustPrev.dat"));
    preview->setTechnicalData(records, typeFile,
                              std::make_unique<TechDataSheet>(m_settings, typeFile, records), true);
    m_preview = preview;
    preview->sbDesignDataClick();
    preview->setWindowState(preview->windowState() | Qt::WindowMaximized);
    preview->open();
}

void DesignSheets::preview()
{
    if (!designCheck())
        return;
    showPreview(m_panel.techDataTypeFile(), m_panel.ConfiguredTechData());
}

void DesignSheets::print()
{
    if (!designCheck())
        return;
    const THERecList records = m_panel.ConfiguredTechData();
    // When the panel has no type file, the calculations panel's current type file is used instead.
    // If both are empty, nothing is printed.
    const std::string typeFile =
        m_panel.techDataTypeFile().empty() ? m_calculations.currentTypeFile() : m_panel.techDataTypeFile();
    if (records.empty() || typeFile.empty())
        return;
    // The error title is the window's title, or empty when there is no window.
    if (!printTechSheet(m_settings, typeFile, records, m_printer()))
        ModalAnswers::showError(m_window, m_window ? m_window->windowTitle() : QString(),
                                tr("The report could not be sent to the printer."));
}

void DesignSheets::previewStandardVariant()
{
    const std::string& typeFile = m_panel.techDataTypeFile();
    // A size is needed, and so is a type file whose family has a tab on the page.
    if (m_panel.techDataSize().empty() || designFamilyForTypeFile(typeFile) == DesignFamily::None)
        return;
    const THERecList& candidates = m_panel.TechDataCandidates();
    // Only the first record flagged `Standard` is previewed, as a one-record list. If no candidate
    // is flagged, nothing opens.
    const auto standard =
        std::find_if(candidates.begin(), candidates.end(), [](const THERec& r) { return r.Standard; });
    if (standard != candidates.end())
        showPreview(typeFile, THERecList{*standard});
}

void DesignSheets::sbPreviewClick()
{
    if (treeSizeSelected())
        preview();
}

void DesignSheets::sbPrintClick()
{
    if (treeSizeSelected()) {
        // `print()` runs the design check again and may stop there.
        print();
    } else if (m_calculations.selectionContext() == "Calculations" && m_calculations.hasResults()) {
        // The signal goes out before `print()`, so a directly connected receiver sends the
        // calculation sheet to the printer ahead of the technical data sheet.
        emit calculationSheetPrintRequested();
        print();
    }
}

} // namespace velor
