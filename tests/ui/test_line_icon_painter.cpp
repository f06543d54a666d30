/*
 * Checks line icons drawn in two ways, by painter calls on a grid and by rendering an SVG
 * document. The first tests look at geometry and painter state for both GridFit modes: the grid
 * must land in the centred square of its box, and the painter's settings must return when the icon
 * object goes out of scope. The last test draws the same horizontal stroke by each route and
 * probes the same pixels, so the routes have to agree on size, colour and position.
 */
#include "core/ui/line_icon_painter.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>

using namespace orvella;
using namespace orvella::ui;

// The icon painter: where a grid lands in the icon's box, that the painter comes back as it
// was, and what the two ways of drawing put on the picture.
class TestLineIconPainter final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gridIsTheCentredSquareOfTheBox_data()
    {
        QTest::addColumn<GridFit>("fit");
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<qreal>("grid");
        QTest::addColumn<QPointF>("topLeft");
        QTest::addColumn<QPointF>("bottomRight");
        QTest::newRow("scaled, square") << GridFit::ScalePainter << QRectF(0, 0, 48, 48) << 24.0 << QPointF(0, 0)
                                        << QPointF(48, 48);
        // The square's side is the shorter one, 20, and the spare 20 in width is halved: left 10 +
        // 10 = 20, right 40, top and bottom as in the box.
        QTest::newRow("scaled, wide") << GridFit::ScalePainter << QRectF(10, 20, 40, 20) << 24.0 << QPointF(20, 20)
                                      << QPointF(40, 40);
        QTest::newRow("placed, unit grid") << GridFit::PlacePoints << QRectF(0, 0, 30, 30) << 1.0 << QPointF(0, 0)
                                           << QPointF(30, 30);
        // Here the spare is in height: 36 - 20 = 16, so 8 above, and the grid runs from y 8 to 28.
        QTest::newRow("placed, tall") << GridFit::PlacePoints << QRectF(5, 0, 20, 36) << 1.0 << QPointF(5, 8)
                                      << QPointF(25, 28);
    }

    void gridIsTheCentredSquareOfTheBox()
    {
        QFETCH(GridFit, fit);
        QFETCH(QRectF, box);
        QFETCH(qreal, grid);
        QFETCH(QPointF, topLeft);
        QFETCH(QPointF, bottomRight);
        // Left unfilled, since only the painter's transform is read and no pixel.
        QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        LineIconPainter icon(painter, box, grid, lineIconPen(Qt::black, 1), fit);
        // Takes a grid point through the icon and then through the painter's transform, so the
        // result is in image pixels whichever of the two does the scaling.
        const auto onDevice = [&](QPointF point) { return painter.transform().map(icon.at(point)); };
        QCOMPARE(onDevice({0, 0}), topLeft);
        QCOMPARE(onDevice({grid, grid}), bottomRight);
        const QRectF whole = painter.transform().mapRect(icon.box(0, 0, grid, grid));
        QCOMPARE(whole, QRectF(topLeft, bottomRight));
    }

    void painterComesBackAsItWas_data()
    {
        QTest::addColumn<GridFit>("fit");
        QTest::newRow("scaled") << GridFit::ScalePainter;
        QTest::newRow("placed") << GridFit::PlacePoints;
    }

    void painterComesBackAsItWas()
    {
        QFETCH(GridFit, fit);
        QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // The shift, the thick red pen and the green brush all differ from a fresh painter's
        // state, so a reset to defaults would not pass for a restore.
        painter.translate(3, 4);
        painter.setPen(QPen(Qt::red, 5));
        painter.setBrush(Qt::green);
        const QTransform transform = painter.transform();
        {
            // The inner block ends the icon's life before the checks below; its destructor is what
            // puts the painter back.
            LineIconPainter icon(painter, QRectF(0, 0, 24, 24), 24, lineIconPen(Qt::blue, 2), fit);
            QCOMPARE(painter.pen().capStyle(), Qt::RoundCap);
            QCOMPARE(painter.pen().joinStyle(), Qt::RoundJoin);
            QCOMPARE(painter.brush().style(), Qt::NoBrush);
            QVERIFY(painter.testRenderHint(QPainter::Antialiasing));
            icon.roundedRect(2, 2, 20, 20, 3);
        }
        QCOMPARE(painter.transform(), transform);
        QCOMPARE(painter.pen().color(), QColor(Qt::red));
        QCOMPARE(painter.pen().widthF(), 5.0);
        QCOMPARE(painter.brush().color(), QColor(Qt::green));
        QVERIFY(!painter.testRenderHint(QPainter::Antialiasing));
        painter.end();
        // Stroked, not filled: the middle of the box stays clear.
        QCOMPARE(image.pixelColor(15, 16).alpha(), 0);
        // Grid point (12, 2) on the top edge, moved by the translation of (3, 4); the grid is 24
        // in a box of 24, so one unit is one pixel.
        QVERIFY(image.pixelColor(3 + 12, 4 + 2).alpha() > 0);
    }

    void bothWaysDrawTheStrokeInTheColour()
    {
        const QColor colour(0x24, 0x36, 0x42);
        // Size 24 at ratio 2 gives 48 pixels, two for each grid unit. The line at y 12 with width
        // 2 covers grid rows 11 to 13, which are pixel rows 22 to 25.
        const QPixmap painted = paintLineIcon(24, 2, 24, lineIconPen(colour, 2), GridFit::ScalePainter,
                                              [](LineIconPainter& icon) { icon.line({2, 12}, {22, 12}); });
        QCOMPARE(painted.size(), QSize(48, 48));
        QCOMPARE(painted.devicePixelRatio(), 2.0);

        const QByteArray svg = lineIconSvg("<path d='M2 12h20'/>", colour, 2);
        QVERIFY(QSvgRenderer(svg).isValid());
        const QPixmap outlined = svgLineIconPixmap(svg, 24, 2);
        QCOMPARE(outlined.size(), QSize(48, 48));
        // The icon draws at the size asked for: 48 pixels across here, as the others at ratio 2.
        const QPixmap fromIcon = svgLineIcon(svg).pixmap(QSize(48, 48), 1);
        QCOMPARE(fromIcon.size(), QSize(48, 48));

        // Pixel (24, 24) lies inside the stroke and (24, 10) well above it. The line starts at x 2
        // and a round cap adds one unit, so ink begins at pixel 2 and column 1 stays clear.
        for (const QPixmap& picture : {painted, outlined, fromIcon}) {
            const QImage image = picture.toImage();
            QCOMPARE(image.pixelColor(24, 24), colour);
            QCOMPARE(image.pixelColor(24, 10).alpha(), 0);
            QCOMPARE(image.pixelColor(1, 24).alpha(), 0);
        }

        // The colour's opacity reaches the document's stroke.
        QColor faint = colour;
        faint.setAlphaF(0.5f);
        const QImage half = svgLineIconPixmap(lineIconSvg("<path d='M2 12h20'/>", faint, 2), 24, 2).toImage();
        // Half of 255 is 127.5; the margin of 2 allows for rounding on the way through the
        // document and the image.
        QVERIFY(qAbs(half.pixelColor(24, 24).alpha() - 128) <= 2);
    }
};

QTEST_MAIN(TestLineIconPainter)
#include "test_line_icon_painter.moc"
