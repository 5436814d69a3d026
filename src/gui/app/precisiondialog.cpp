// The Precision dialog.
#include "gui/app/precisiondialog.h"

#include "core/settings/settings_display.h"
#include "gui/widgets/dialogbuttons.h"
#include "gui/widgets/guitext.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velor {

namespace {

// One spin-box row of a Precision page: its settings key (also the spin box's name after "se"),
// the label entry with its English fallback, and the tooltip entry. Each table starts with its
// "All" row; the range at construction, `allBox` and `rbOptionClick` all rely on that row being
// first.
struct Row
{
    const char* key;
    LangEntry labelEntry;
    const char* label;
    LangEntry hintEntry;
};

// The "All" rows share their label and hint with the "All" radio button of the option group.
constexpr LangEntry kAllLabel = LangEntry::PrecisionRbAll;
constexpr LangEntry kAllHint = LangEntry::PrecisionHintAll;

// Fifteen calculation rows, so perColumn is (15 + 1) / 2 = 8: rows 0–7 fill grid columns 0–1 and
// rows 8–14 fill columns 3–4.
const Row kCalcRows[] = {
    {"AllCalc", kAllLabel, "All", kAllHint},
    {"CapacityCalc", LangEntry::PrecisionLblHeatLoad, "Heat Load", LangEntry::PrecisionHintHeatLoad},
    {"TempCalc", LangEntry::PrecisionLblTemperature, "Temperature", LangEntry::PrecisionHintTemperature},
    {"PressCalc", LangEntry::PrecisionLblPressure, "Pressure", LangEntry::PrecisionHintPressure},
    {"DropPressCalc", LangEntry::PrecisionLblDropPressure, "Drop Pressure",
     LangEntry::PrecisionHintDropPressure},
    {"FlowCalc", LangEntry::PrecisionLblFlow, "Flow", LangEntry::PrecisionHintFlow},
    {"OversurfCalc", LangEntry::PrecisionLblOversize, "Oversize", LangEntry::PrecisionHintOversize},
    {"FoulFactCalc", LangEntry::PrecisionLblFoulingFactor, "Fouling Factor",
     LangEntry::PrecisionHintFoulingFactor},
    {"HTACalc", LangEntry::PrecisionLblHeatTransferArea, "Heat Transfer Area",
     LangEntry::PrecisionHintHeatTransferArea},
    {"OHTCCalc", LangEntry::PrecisionLblOHTC, "OHTC", LangEntry::PrecisionHintOHTC},
    {"AlphaCalc", LangEntry::PrecisionLblHTC, "HTC", LangEntry::PrecisionHintHTC},
    {"ReynNoCalc", LangEntry::PrecisionLblReynolds, "Reynolds No.", LangEntry::PrecisionHintReynolds},
    {"NussNoCalc", LangEntry::PrecisionLblNusselt, "Nusselt No.", LangEntry::PrecisionHintNusselt},
    {"VelocityCalc", LangEntry::PrecisionLblVelocity, "Velocity", LangEntry::PrecisionHintVelocity},
    {"NTUCalc", LangEntry::PrecisionLblNTU, "NTU", LangEntry::PrecisionHintNTU},
};

// Eleven fluid rows, so perColumn is 6.
const Row kFluidRows[] = {
    {"AllFluids", kAllLabel, "All", kAllHint},
    {"TempFluids", LangEntry::PrecisionLblTemperature, "Temperature", LangEntry::PrecisionHintTemperature},
    {"PressFluids", LangEntry::PrecisionLblPressure, "Pressure", LangEntry::PrecisionHintPressure},
    {"DensityFluids", LangEntry::PrecisionLblDensity, "Density", LangEntry::PrecisionHintDensity},
    {"HeatCapFluids", LangEntry::PrecisionLblHeatCapacity, "Heat Capacity",
     LangEntry::PrecisionHintHeatCapacity},
    {"ConductFluids", LangEntry::PrecisionLblConductivity, "Therm. Conductivity",
     LangEntry::PrecisionHintConductivity},
    {"DynViscFluids", LangEntry::PrecisionLblViscosity, "Dynamic Viscosity",
     LangEntry::PrecisionHintViscosity},
    {"MolWeightFluids", LangEntry::PrecisionLblMolWeight, "Molecular Weight",
     LangEntry::PrecisionHintMolWeight},
    {"LatHeatFluids", LangEntry::PrecisionLblLatentHeat, "Latent Heat", LangEntry::PrecisionHintLatentHeat},
    {"PrandNoFluids", LangEntry::PrecisionLblPrandtl, "Prandtl No.", LangEntry::PrecisionHintPrandtl},
    {"ConcentrFluids", LangEntry::PrecisionLblConcentration, "Concentration",
     LangEntry::PrecisionHintConcentration},
};

// Seven printout rows, so perColumn is 4.
const Row kPrintRows[] = {
    {"AllPrint", kAllLabel, "All", kAllHint},
    {"TempPrint", LangEntry::PrecisionLblTemperature, "Temperature", LangEntry::PrecisionHintTemperature},
    {"PressPrint", LangEntry::PrecisionLblPressure, "Pressure", LangEntry::PrecisionHintPressure},
    {"LengthPrint", LangEntry::PrecisionLblLength, "Length", LangEntry::PrecisionLblLength},
    {"AreaPrint", LangEntry::PrecisionLblArea, "Area", LangEntry::PrecisionLblArea},
    {"VolPrint", LangEntry::PrecisionLblVolume, "Volume", LangEntry::PrecisionLblVolume},
    {"WeightPrint", LangEntry::PrecisionLblWeight, "Weight", LangEntry::PrecisionLblWeight},
};

} // namespace

// Reads every page's current option and decimals from its settings group; nothing is written until
// OK.
PrecisionDialog::PrecisionDialog(Settings& settings, QWidget* parent) : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("ProgSettings"));
    if (parent)
        setFont(parent->font());
    // Caption, group titles, labels and hints come from "Precision.dat"; rows fall back to their
    // English label where an entry gives nothing.
    const TListNames texts = loadScreenTexts(settings, "Precision.dat");
    setWindowTitle(entryText(texts, LangEntry::PrecisionCaption));

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("pcPrecision"));

    // Ties one tab to its settings group, its option key and its row table.
    struct PageDef
    {
        const char* name;
        LangEntry captionEntry;
        const char* caption;
        SettingsGroupId group;
        const char* optionKey;
        const Row* rows;
        std::size_t rowCount;
    };
    const PageDef pages[] = {
        {"CalculationsTabSheet", LangEntry::PrecisionTsCalculations, "C&alculations",
         SettingsGroupId::DecimalsCalc, "OptionCalc", kCalcRows, std::size(kCalcRows)},
        {"FluidsTabSheet", LangEntry::PrecisionTsFluids, "&Fluids", SettingsGroupId::DecimalsFluids,
         "OptionFluids", kFluidRows, std::size(kFluidRows)},
        {"PrintoutsTabSheet", LangEntry::PrecisionTsPrintouts, "&Printouts", SettingsGroupId::DecimalsPrint,
         "OptionPrint", kPrintRows, std::size(kPrintRows)},
    };
    // The later connections capture `Page&` into `m_pages`, so those references stay valid only
    // while the vector never reallocates after construction.
    m_pages.reserve(std::size(pages));
    for (const PageDef& def : pages) {
        Page& page = m_pages.emplace_back();
        page.group = def.group;
        page.optionKey = def.optionKey;
        // Read once here for the initial values; `btnOKClick` fetches the group again to write.
        const SettingsGroup& group = settings.group(def.group);

        auto* sheet = new QWidget(tabs);
        sheet->setObjectName(QLatin1String(def.name));
        auto* digits = new QGroupBox(entryText(texts, LangEntry::PrecisionGbDigits), sheet);
        auto* grid = new QGridLayout(digits);
        // Rows per column, rounded up: 7 rows give 4, so the second column holds one row fewer.
        const int perColumn = static_cast<int>((def.rowCount + 1) / 2);
        for (std::size_t i = 0; i < def.rowCount; ++i) {
            const Row& row = def.rows[i];
            auto* label = new QLabel(entryText(texts, row.labelEntry, tr(row.label)), digits);
            auto* box = new QSpinBox(digits);
            box->setObjectName(QStringLiteral("se") + QLatin1String(row.key));
            // The first ("All") box may go up to `kMaxDecimals`, every per-quantity box only up to
            // `kMaxQuantityDecimals`.
            box->setRange(0, i == 0 ? kMaxDecimals : kMaxQuantityDecimals);
            box->setValue(group.integer(row.key));
            // Without a hint entry the tooltip is the label text with its '&' mnemonic markers
            // removed.
            box->setToolTip(entryText(texts, row.hintEntry, label->text().remove(QLatin1Char('&'))));
            box->setMinimumWidth(56);
            label->setBuddy(box);
            // Column c is 0 for the first perColumn rows and 3 for the rest, leaving grid column 2
            // as a gap; e.g. i = 9 with perColumn 8 gives r = 1, c = 3.
            const int r = static_cast<int>(i) % perColumn;
            const int c = static_cast<int>(i) / perColumn * 3;
            grid->addWidget(label, r, c);
            grid->addWidget(box, r, c + 1);
            // Keeps the empty gap column at least 16 pixels wide between the two label/box pairs.
            if (c == 0)
                grid->setColumnMinimumWidth(2, 16);
            // Boxes are kept in table order, so `boxes.front()` is the "All" box.
            page.boxes.emplace_back(row.key, box);
        }
        // The empty row under the last row takes the spare height, keeping the rows at the top.
        grid->setRowStretch(perColumn, 1);
        // `front()` needs a non-empty table; each of the three tables has its "All" row.
        page.allBox = page.boxes.front().second;

        auto* option = new QGroupBox(entryText(texts, LangEntry::PrecisionGbOption), sheet);
        page.rbAll = new QRadioButton(entryText(texts, LangEntry::PrecisionRbAll), option);
        page.rbCustom = new QRadioButton(entryText(texts, LangEntry::PrecisionRbCustom), option);
        // `optionKey + 6` skips the six letters of "Option", so "OptionCalc" names the buttons
        // "rbAllCalc" and "rbCustomCalc".
        page.rbAll->setObjectName(QStringLiteral("rbAll") + QLatin1String(def.optionKey + 6));
        page.rbCustom->setObjectName(QStringLiteral("rbCustom") + QLatin1String(def.optionKey + 6));
        auto* optionLayout = new QVBoxLayout(option);
        optionLayout->addWidget(page.rbAll);
        optionLayout->addWidget(page.rbCustom);
        optionLayout->addStretch(1);
        (group.integer(def.optionKey) == kPrecisionOptionAll ? page.rbAll : page.rbCustom)->setChecked(true);

        auto* sheetLayout = new QHBoxLayout(sheet);
        sheetLayout->addWidget(digits, 1);
        sheetLayout->addWidget(option);
        // The tab caption falls back to the English caption with its '&' mnemonic.
        tabs->addTab(sheet, entryText(texts, def.captionEntry, tr(def.caption)));
    }
    // Connected only after every page exists. `toggled` of rbAll fires both when it is checked and
    // when choosing Custom unchecks it, so either choice re-enables the boxes; the direct call
    // sets the initial enabled state.
    for (Page& page : m_pages) {
        connect(page.rbAll, &QRadioButton::toggled, this, [this, &page] { rbOptionClick(page); });
        rbOptionClick(page);
    }

    const DialogButtons buttons = makeDialogButtons(this, entryText(texts, LangEntry::PrecisionBtnOK),
                                                    entryText(texts, LangEntry::PrecisionBtnCancel));
    // Only OK writes settings; closing another way leaves them as they were.
    connect(buttons.ok, &QPushButton::clicked, this, &PrecisionDialog::btnOKClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons.row);
}

// Linear search across all pages; the suffixes Calc, Fluids and Print keep the keys distinct.
// Returns null for an unknown key.
QSpinBox* PrecisionDialog::box(const std::string& key) const
{
    for (const Page& page : m_pages)
        for (const auto& [name, box] : page.boxes)
            if (name == key)
                return box;
    return nullptr;
}

void PrecisionDialog::rbOptionClick(Page& page)
{
    // "All" enables only the page's "All" box; "Custom" the others.
    const bool all = page.rbAll->isChecked();
    // A box is enabled when its being the "All" box matches the option: with All checked only
    // `allBox` is enabled, with Custom every other box is.
    for (const auto& [name, box] : page.boxes)
        box->setEnabled((box == page.allBox) == all);
}

// Writes, for each page, the chosen option and then every box value, disabled boxes included, into
// the defaults section of that page's group.
void PrecisionDialog::btnOKClick()
{
    for (const Page& page : m_pages) {
        SettingsGroup& group = m_settings.group(page.group);
        group.WriteInteger(kDefaultsSection, page.optionKey,
                           page.rbAll->isChecked() ? kPrecisionOptionAll : kPrecisionOptionCustom);
        for (const auto& [name, box] : page.boxes)
            group.WriteInteger(kDefaultsSection, name, box->value());
    }
    accept();
}

} // namespace velor
