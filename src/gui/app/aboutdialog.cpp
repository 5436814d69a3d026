// The splash screen and the About box.
#include "gui/app/aboutdialog.h"

#include "gui/app/resources.h"
#include "gui/widgets/guitext.h"
#include "gui/widgets/urlopener.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QUrl>
#include <QVBoxLayout>

namespace velor {

namespace {
QPixmap programPicture(QWidget* widget)
{
    // Resources are initialised before the ":/" path is read.
    initResources();
    QSvgRenderer renderer(QStringLiteral(":/picture.svg"));
    const qreal ratio = widget->devicePixelRatioF();
    // The pixmap is sized in device pixels and then marked with the ratio. At ratio 2 it is
    // 800×360 pixels but lays out as 400×180.
    QPixmap pixmap(QSize(400, 180) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // The transparent fill lets the background show wherever the picture draws nothing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // The picture is drawn in logical coordinates; the painter scales by the pixmap's ratio.
    renderer.render(&painter, QRectF(0, 0, 400, 180));
    return pixmap;
}
} // namespace

InfoPanel::InfoPanel(const Settings& settings, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("InfoPanel"));
    // The caption, button and line texts are taken from the screen texts of Info.dat, read through
    // the settings.
    const TListNames info = loadScreenTexts(settings, "Info.dat");
    m_caption = entryText(info, LangEntry::InfoCaption);
    m_ok = entryText(info, LangEntry::InfoBtnOK);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgPicture"));
    picture->setPixmap(programPicture(this));
    picture->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture);
    // Each row gives a text entry, the label's object name, the built-in text passed along with
    // the entry, and whether the line is set bold and larger.
    const struct
    {
        LangEntry entry;
        const char* name;
        QString builtIn;
        bool strong;
    } lines[] = {
        {LangEntry::InfoLine1, "lblLine1", QStringLiteral("VELOR " VELOR_VERSION), true},
        {LangEntry::InfoLine2, "lblLine2", tr("Selection and rating of heat exchangers"), false},
        {LangEntry::InfoLine3, "lblLine3", tr("Catalogue, fluid database and technical data included"),
         false},
        {LangEntry::InfoLastLine, "lblLine5", tr("Copyright \u00A9 the VELOR developers"), false},
    };
    for (const auto& line : lines) {
        auto* label = new QLabel(entryText(info, line.entry, line.builtIn), this);
        label->setObjectName(QLatin1String(line.name));
        label->setAlignment(Qt::AlignCenter);
        // Plain text keeps loaded texts from being read as markup.
        label->setTextFormat(Qt::PlainText);
        if (line.strong) {
            QFont font = label->font();
            font.setBold(true);
            // The strong line is enlarged by 1.4, so a 10 pt font becomes 14 pt.
            font.setPointSizeF(font.pointSizeF() * 1.4);
            label->setFont(font);
        }
        layout->addWidget(label);
    }
    // The maker's address: a click opens it with the desktop's handler.
    const QString address = entryText(info, LangEntry::InfoHomeAddress);
    // The loaded text is HTML-escaped both in the href and in the shown text, because this label
    // is rich text.
    auto* link = new QLabel(
        QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), address.toHtmlEscaped()), this);
    link->setObjectName(QStringLiteral("lblAddress"));
    link->setAlignment(Qt::AlignCenter);
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // linkActivated hands over the href, the escaped-then-parsed address.
    connect(link, &QLabel::linkActivated, this, [](const QString& url) { openWithDesktop(QUrl(url)); });
    // Before this insert the layout holds the picture and four labels, so index count−1 (4) places
    // the link just above the last line.
    layout->insertWidget(layout->count() - 1, link);
}

SplashScreen::SplashScreen(const Settings& settings)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SplashScreen"));
    // The splash screen shows without taking focus from other windows.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* panel = new InfoPanel(settings, this);
    setWindowTitle(panel->caption());
    setStyleSheet(QStringLiteral("#SplashScreen { background: white; border: 1px solid #4a6f8a; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(panel);
    // The size is fixed before centring, so rect() already has its final size; a widget without a
    // screen is left where it is.
    adjustSize();
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

AboutDialog::AboutDialog(const Settings& settings, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    auto* panel = new InfoPanel(settings, this);
    setWindowTitle(panel->caption());
    auto* ok = new QPushButton(panel->okCaption(), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // SetFixedSize keeps the box at its layout's size, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace velor
