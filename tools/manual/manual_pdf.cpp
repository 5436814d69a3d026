// Turns the user's manual of each language (a Markdown text) into the Manual.pdf of that
// language's folder: manual_pdf <source.md> <target.pdf>.
// Pictures are named relative to the Markdown file (images/<Language>/page.png) and are shown no
// wider than the text; a picture that cannot be read stops the build.
// The PDF is written to a scratch file and renamed over the target, so a failed run never leaves
// a half-written manual where the program looks for it.
// Two runs on the same text give the same bytes: the fonts are written in a fixed order, and the
// creation date is SOURCE_DATE_EPOCH where that is set (the package build sets it).

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHashSeed>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextStream>
#include <QUrl>
#include <algorithm>
#include <cstdio>

namespace {

// Code blocks (commands, duty files, printed output) in a smaller fixed font, so that a line of
// the command-line tool's output fits the page width unbroken; inline code a little smaller than
// the running text.
void setCodeFonts(QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat blockFormat = block.blockFormat();
        const bool codeBlock = blockFormat.hasProperty(QTextFormat::BlockCodeLanguage) ||
                               blockFormat.hasProperty(QTextFormat::BlockCodeFence);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !(codeBlock || fragment.charFormat().fontFixedPitch()))
                continue;
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            QTextCharFormat format;
            format.setFontFamilies({QStringLiteral("DejaVu Sans Mono")});
            format.setFontFixedPitch(true);
            format.setFontPointSize(codeBlock ? 7.0 : 9.0);
            cursor.mergeCharFormat(format);
        }
    }
}

// The width of the text on the page in the document's pixels (96 per inch): A4 less the 2 mm
// printer margins and the 2 cm margins QTextDocument::print() lays the pages out with.
constexpr double kTextWidth = (210.0 - 2 * 2.0 - 2 * 20.0) / 25.4 * 96.0;

// Loads every picture of the document from the folder of the Markdown file and scales the ones
// wider than the text down to its width. Returns the names of the pictures that cannot be read.
QStringList loadImages(QTextDocument& document, const QDir& folder)
{
    QStringList missing;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QString name = format.name();
            const QImage image(folder.filePath(name));
            if (image.isNull()) {
                missing << name;
                continue;
            }
            // The layout of the printed copy looks the picture up again by name: an absolute
            // address finds it whichever document asks.
            const QUrl address = QUrl::fromLocalFile(folder.absoluteFilePath(name));
            document.addResource(QTextDocument::ImageResource, address, image);
            format.setName(address.toString());
            const double width = std::min<double>(image.width(), kTextWidth - 2);
            format.setWidth(width);
            format.setHeight(width * image.height() / image.width());
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
    return missing;
}

int fail(const QString& message)
{
    std::fprintf(stderr, "manual_pdf: %s\n", qPrintable(message));
    return 1;
}

// The creation date the PDF writer stamped (the time of the run) replaced by SOURCE_DATE_EPOCH,
// written in the same number of bytes so that the cross-reference offsets still hold.
void stampSourceDate(QByteArray& pdf)
{
    bool ok = false;
    const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    if (!ok)
        return;
    const QByteArray key = "/CreationDate (D:";
    const qsizetype start = pdf.indexOf(key);
    const qsizetype end = start < 0 ? -1 : pdf.indexOf(')', start);
    if (end < 0)
        return;
    const qsizetype from = start + key.size();
    const QByteArray stamped = pdf.mid(from, end - from);
    QByteArray date =
        QDateTime::fromSecsSinceEpoch(epoch, Qt::UTC).toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    // UTC is written "Z", another offset as "+hh'mm'".
    date += stamped.endsWith('Z') ? QByteArray("Z") : QByteArray("+00'00'");
    if (date.size() == stamped.size())
        pdf.replace(from, date.size(), date);
}

} // namespace

int main(int argc, char** argv)
{
    // The PDF writer keeps its fonts in a hash; a fixed seed writes them in the same order each run.
    QHashSeed::setDeterministicGlobalSeed();
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3)
        return fail(QStringLiteral("usage: manual_pdf SOURCE.md TARGET.pdf"));

    QFile source(args.at(1));
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(args.at(1), source.errorString()));
    const QString text = QString::fromUtf8(source.readAll());
    if (text.trimmed().isEmpty())
        return fail(QStringLiteral("%1 is empty").arg(args.at(1)));

    QSaveFile target(args.at(2));
    if (!target.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write %1: %2").arg(args.at(2), target.errorString()));

    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setTitle(QFileInfo(args.at(1)).completeBaseName());
        writer.setCreator(QStringLiteral("VELOR 3.4.0"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));

        QTextDocument document;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(10);
        document.setDefaultFont(font);
        document.setMarkdown(text, QTextDocument::MarkdownDialectGitHub);
        setCodeFonts(document);
        const QStringList missing = loadImages(document, QFileInfo(args.at(1)).absoluteDir());
        if (!missing.isEmpty())
            return fail(
                QStringLiteral("cannot read the pictures %1").arg(missing.join(QStringLiteral(", "))));
        // The document lays itself out with 2 cm margins on every side and numbers the pages.
        document.print(&writer);
    }
    stampSourceDate(pdf.buffer());
    if (target.write(pdf.buffer()) != pdf.buffer().size() || !target.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(args.at(2), target.errorString()));
    return 0;
}
