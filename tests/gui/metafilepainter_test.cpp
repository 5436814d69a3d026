// The drawings of the technical data sheets replayed onto a painter: every shipped drawing draws
// inside its box and nowhere else, kept to scale. VELOR_DRAWING_SHOTS=<folder> saves the images.
#include "core/reports/metafile.h"
#include "reports/metafilepainter.h"

#include <QImage>
#include <QPainter>
#include <QtTest>
#include <filesystem>
#include <system_error>

using namespace velor;

class TestMetafilePainter : public QObject
{
    Q_OBJECT

private:
    /// Counts the pixels darker than light grey inside and outside `box`.
    static std::pair<int, int> inkInside(const QImage& image, const QRect& box)
    {
        // A pixel counts as ink when its grey level is below 160; an empty box contains no point,
        // so then all ink counts as outside.
        int inside = 0, outside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 160)
                    ++(box.contains(x, y) ? inside : outside);
        return {inside, outside};
    }

private slots:
    // Every .wmf drawing is painted into an 800 by 700 box on a white 900 by 900 image; the box
    // differs in shape from the drawings, so the test also checks the fitting and centring against
    // its own computation.
    void everyShippedDrawingStaysInItsBox()
    {
        const std::filesystem::path folder =
            std::filesystem::path(VELOR_RUNTIME_DIR) / "TechData" / "Drawing";
        const QString shots = qEnvironmentVariable("VELOR_DRAWING_SHOTS");
        std::error_code ec;
        int count = 0;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->path().extension() != ".wmf")
                continue;
            ++count;
            const auto picture = readPlaceableMetafile(it->path());
            QVERIFY2(picture.ok(), it->path().c_str());

            // A box of another shape than the drawing: it is fitted, centred and kept to scale.
            QImage image(900, 900, QImage::Format_RGB32);
            image.fill(Qt::white);
            const QRectF target(50, 100, 800, 700);
            {
                QPainter painter(&image);
                paintMetafile(painter, *picture, target);
            }
            // The smaller of the two ratios keeps the aspect: a 200 by 100 mm drawing gets
            // min(800/200, 700/100) = 4 and fills 800 by 400 centred at (450, 450), from x 50 to
            // 850 and y 250 to 650.
            const double scale =
                std::min(target.width() / picture->widthMm, target.height() / picture->heightMm);
            const QRectF fitted(target.center().x() - picture->widthMm * scale / 2,
                                target.center().y() - picture->heightMm * scale / 2, picture->widthMm * scale,
                                picture->heightMm * scale);
            // The one-pixel margin allows for edge pixels touched when the fractional rectangle is
            // rounded outward.
            const auto [inside, outside] = inkInside(image, fitted.toAlignedRect().adjusted(-1, -1, 1, 1));
            // Over 2000 ink pixels inside makes sure something was drawn at all, since an empty
            // image also has no ink outside.
            QVERIFY2(inside > 2000, it->path().c_str());
            QCOMPARE(outside, 0);
            if (!shots.isEmpty())
                image.save(shots + "/" + QString::fromStdString(it->path().stem().string()) + ".png");
        }
        // The count is fixed, so adding or removing a shipped drawing fails here until the number
        // is updated.
        QCOMPARE(count, 28);
    }

    // A null target box and a picture without shapes must each leave the image untouched.
    void emptyPictureOrBoxDrawsNothing()
    {
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        MetafilePicture picture;
        picture.widthMm = 10;
        picture.heightMm = 10;
        MetafileShape line;
        line.points = {{0, 0}, {10, 10}};
        picture.shapes.push_back(line);
        {
            QPainter painter(&image);
            paintMetafile(painter, picture, QRectF());
            paintMetafile(painter, MetafilePicture{}, QRectF(0, 0, 100, 100));
        }
        // With an empty box every dark pixel counts as outside, so zero means no ink anywhere.
        QCOMPARE(inkInside(image, QRect()).second, 0);
    }
};

QTEST_MAIN(TestMetafilePainter)
#include "metafilepainter_test.moc"
