/*
 * Checks the geometry of the sidebar item, arrow bubble and folder tab shapes, and the rules by
 * which their painters ask for a repaint. Paths are reduced to the points they pass through and
 * compared in order with expected corners, while bounding boxes and inside-or-outside probes catch
 * curves that bend the wrong way. Nothing is drawn: the tests work on path objects and painter
 * values alone.
 */
#include "core/widgets/curved_sidebar_item_painter.h"
#include "core/widgets/folder_tab_clipper.h"
#include "core/widgets/folder_tab_painter.h"
#include "core/widgets/sharp_arrow_bubble_painter.h"
#include "core/widgets/sidebar_paths.h"

#include <QPainterPath>
#include <QtTest>

using namespace orvella;
namespace paths = orvella::sidebar_paths;

namespace {

// The points a path passes through: move and line targets and the end of every curve
// segment (arcs come out as one or more cubic segments).
QList<QPointF> vertices(const QPainterPath& path)
{
    QList<QPointF> out;
    for (int i = 0; i < path.elementCount(); ++i) {
        const auto e = path.elementAt(i);
        // Qt stores a cubic curve as three elements: the first control point, the second one and
        // the end point. Only the end, two elements on, lies on the outline, and the extra step of
        // 2 keeps the control points out of the result.
        if (e.type == QPainterPath::CurveToElement) {
            const auto end = path.elementAt(i + 2);
            out.append(QPointF(end.x, end.y));
            i += 2;
        } else {
            out.append(QPointF(e.x, e.y));
        }
    }
    return out;
}

bool near(QPointF a, QPointF b)
{
    // The tolerance is absolute, so it also works for coordinates at zero, and it absorbs the
    // rounding from arcs built out of cubic curves.
    return std::abs(a.x() - b.x()) < 1e-3 && std::abs(a.y() - b.y()) < 1e-3;
}

// Each of `expected` occurs among the path's vertices, in this order.
bool passesInOrder(const QPainterPath& path, const QList<QPointF>& expected)
{
    const QList<QPointF> points = vertices(path);
    qsizetype at = 0;
    for (const QPointF& p : expected) {
        // Vertices in between are skipped, so an arc may be split into any number of segments
        // without breaking a test.
        while (at < points.size() && !near(points.at(at), p))
            ++at;
        if (at == points.size()) {
            qWarning() << "missing" << p << "in" << points;
            return false;
        }
        // A matched vertex is used up. A list that names its start again at the end therefore
        // requires the path to come back to that point.
        ++at;
    }
    return true;
}

} // namespace

class TestWidgetPaths final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The rows fit 82 + 9.8 per character, held between 180 and 340. Ten characters give exactly
    // 180, 11 give 189.8 and 26 give 336.8; 27 would give 346.6 and is cut to 340.
    void tabWidth_data()
    {
        QTest::addColumn<int>("characters");
        QTest::addColumn<qreal>("width");
        QTest::newRow("empty") << 0 << 180.0;
        QTest::newRow("10 characters") << 10 << 180.0;
        QTest::newRow("11 characters") << 11 << 189.8;
        QTest::newRow("16 characters") << 16 << 238.8;
        QTest::newRow("26 characters") << 26 << 336.8;
        QTest::newRow("27 characters") << 27 << 340.0;
        QTest::newRow("80 characters") << 80 << 340.0;
    }
    void tabWidth()
    {
        QFETCH(int, characters);
        QFETCH(qreal, width);
        QCOMPARE(paths::folderTabWidth(QString(characters, QLatin1Char('a'))), width);
    }

    void tabWidthCountsUtf16Units()
    {
        // Eight characters outside the basic plane are 16 code units.
        QString title;
        for (int i = 0; i < 8; ++i)
            title += QString::fromUtf8("\xF0\x9F\x93\xA6");
        QCOMPARE(title.size(), 16);
        // This matches the row for 16 characters. Counted as eight, the title would come to 160.4
        // and be raised to 180.
        QCOMPARE(paths::folderTabWidth(title), 238.8);
    }

    void arcGoesTheRequestedWay()
    {
        // From (0, 22) to (22, 0) with radius 22: clockwise bulges to the top-left,
        // counter-clockwise to the bottom-right.
        QPainterPath cw(QPointF(0, 22));
        paths::arcToPoint(cw, QPointF(22, 0), 22, true);
        // The middle alone would not show that the arc ends on the requested point, which the next
        // segment of a path starts from.
        QVERIFY(near(cw.currentPosition(), QPointF(22, 0)));
        const QPointF cwMid = cw.pointAtPercent(0.5);
        QVERIFY(std::abs(cwMid.x() - (22 - 22 / std::sqrt(2.0))) < 0.05);
        QVERIFY(std::abs(cwMid.y() - (22 - 22 / std::sqrt(2.0))) < 0.05);

        QPainterPath ccw(QPointF(0, 22));
        paths::arcToPoint(ccw, QPointF(22, 0), 22, false);
        // The other direction has its centre at the origin, which puts the middle at about 15.56
        // on both axes.
        const QPointF ccwMid = ccw.pointAtPercent(0.5);
        QVERIFY(std::abs(ccwMid.x() - 22 / std::sqrt(2.0)) < 0.05);
        QVERIFY(std::abs(ccwMid.y() - 22 / std::sqrt(2.0)) < 0.05);
    }

    void curvedItemBody()
    {
        const QSizeF size(200, 46);
        const QPainterPath body = paths::curvedItemBodyPath(size);
        // The outline runs from the top right over the round left end to the bottom right. The
        // upper arc spans 22 by 22, and the lower one takes the remaining 46 - 22 = 24 in height.
        QVERIFY(passesInOrder(body, {{200, 0}, {22, 0}, {0, 22}, {22, 46}, {200, 46}}));
        // The lower arc (radius 22 over a height of 24) bulges a hair left of x = 0.
        const QRectF bounds = body.boundingRect();
        // The range allows the slight bulge to the left but would reject an arc that swings out
        // the wrong way.
        QVERIFY(bounds.left() > -0.5 && bounds.left() <= 0);
        QVERIFY(std::abs(bounds.top()) < 1e-3);
        QVERIFY(std::abs(bounds.right() - 200) < 1e-3);
        QVERIFY(std::abs(bounds.bottom() - 46) < 1e-3);
        // Round left end: the corner point of the box is outside, the square right end inside.
        QVERIFY(!body.contains(QPointF(1, 1)));
        QVERIFY(!body.contains(QPointF(1, 45)));
        QVERIFY(body.contains(QPointF(199, 1)));
        QVERIFY(body.contains(QPointF(199, 45)));
    }

    // The two corner pieces lie outside the item's own box, 14 above and 14 below its right end,
    // so code that clips to the item's size would cut them off.
    void curvedItemCorners()
    {
        const QSizeF size(200, 46);
        const QPainterPath upper = paths::curvedItemUpperCornerPath(size);
        QVERIFY(passesInOrder(upper, {{200, -14}, {186, -14}, {186, 0}, {200, -14}}));
        QCOMPARE(paths::curvedItemUpperCornerRect(size), QRectF(186, -14, 14, 14));
        // Panel colour next to the panel's edge above; the gradient fillet at the body's corner.
        QVERIFY(upper.contains(QPointF(187, -13)));
        // The probes sit at opposite corners of the same 14 by 14 square, so a straight-edged
        // square would fail one of them.
        QVERIFY(!upper.contains(QPointF(199, -1)));

        const QPainterPath lower = paths::curvedItemLowerCornerPath(size);
        // Mirrors the upper corner: it starts at the item's bottom, 46, and reaches 46 + 14 = 60.
        QVERIFY(passesInOrder(lower, {{200, 60}, {186, 60}, {186, 46}, {200, 60}}));
        QCOMPARE(paths::curvedItemLowerCornerRect(size), QRectF(186, 46, 14, 14));
        QVERIFY(lower.contains(QPointF(187, 59)));
        QVERIFY(!lower.contains(QPointF(199, 47)));
    }

    // The gradient covers the whole window, moved by the item's negative offset into the item's
    // own coordinates, so items at different places show parts of one common gradient. A width or
    // height of zero or less falls back to 1440 or 900 separately: 1000 by -1 becomes 1000 by 900.
    void curvedItemGradientArea_data()
    {
        QTest::addColumn<QSizeF>("screen");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<QRectF>("area");
        QTest::newRow("window") << QSizeF(1280, 800) << QPointF(26, 150)
                                << QRectF(-26, -150, 1280, 800);
        QTest::newRow("zero window") << QSizeF(0, 0) << QPointF(40, 300)
                                     << QRectF(-40, -300, 1440, 900);
        QTest::newRow("zero height") << QSizeF(1000, -1) << QPointF(0, 0)
                                     << QRectF(0, 0, 1000, 900);
    }
    void curvedItemGradientArea()
    {
        QFETCH(QSizeF, screen);
        QFETCH(QPointF, offset);
        QFETCH(QRectF, area);
        const CurvedSidebarItemPainter painter(Qt::black, {}, screen, offset);
        QCOMPARE(painter.gradientRect(), area);
    }

    void curvedItemRepaint()
    {
        const QGradientStops a{{0, Qt::red}, {1, Qt::blue}};
        const QGradientStops b{{0, Qt::green}, {1, Qt::blue}};
        const CurvedSidebarItemPainter base(Qt::black, a, {1440, 900}, {26, 150});
        QVERIFY(!CurvedSidebarItemPainter(Qt::black, a, {1440, 900}, {26, 150}).shouldRepaint(base));
        // Other colour stops alone do not ask for a repaint here, unlike a change of offset,
        // colour or screen size in the checks below.
        QVERIFY(!CurvedSidebarItemPainter(Qt::black, b, {1440, 900}, {26, 150}).shouldRepaint(base));
        // Each of these painters differs from the base in a single argument, so a failure points
        // to the comparison that was lost.
        QVERIFY(CurvedSidebarItemPainter(Qt::black, a, {1440, 900}, {26, 151}).shouldRepaint(base));
        QVERIFY(CurvedSidebarItemPainter(Qt::white, a, {1440, 900}, {26, 150}).shouldRepaint(base));
        QVERIFY(CurvedSidebarItemPainter(Qt::black, a, {1000, 900}, {26, 150}).shouldRepaint(base));
    }

    void bubble()
    {
        const QPainterPath path = paths::sharpArrowBubblePath(QSizeF(120, 30));
        // The arrow takes the left 7 units with its tip at half the height, and its base runs from
        // y = 10 to 20. The body starts at x = 7 with corners of 8, hence 7 + 8 = 15 as the first
        // point.
        QVERIFY(passesInOrder(path, {{15, 0}, {112, 0}, {120, 8}, {120, 22}, {112, 30}, {15, 30},
                                     {7, 22}, {7, 20}, {0, 15}, {7, 10}, {7, 8}, {15, 0}}));
        QCOMPARE(path.boundingRect(), QRectF(0, 0, 120, 30));
        // The arrow's tip is inside, the points beside the arrow are not.
        QVERIFY(path.contains(QPointF(1, 15)));
        QVERIFY(!path.contains(QPointF(3, 5)));
        QVERIFY(!path.contains(QPointF(3, 25)));
        // Rounded outer corners.
        QVERIFY(!path.contains(QPointF(119.5, 0.5)));

        const SharpArrowBubblePainter base;
        QVERIFY(!SharpArrowBubblePainter().shouldRepaint(base));
        QVERIFY(SharpArrowBubblePainter(Qt::red).shouldRepaint(base));
        QVERIFY(SharpArrowBubblePainter(QColor(0xFF243642), Qt::black).shouldRepaint(base));
    }

    void folderTab()
    {
        // The tab width is passed in, and the slope is placed relative to it: it leaves the top at
        // t - 14 = 166 and meets the body at t + 30 = 210.
        const qreal t = 180;
        const QPainterPath path = FolderTabClipper::createFolderTabPath(QSizeF(900, 600), t);
        QVERIFY(passesInOrder(path, {{0, 28}, {28, 0}, {t - 14, 0}, {t + 10, 19.8}, {t + 30, 44},
                                     {872, 44}, {900, 72}, {900, 572}, {872, 600}, {28, 600},
                                     {0, 572}, {0, 28}}));
        QCOMPARE(path.boundingRect(), QRectF(0, 0, 900, 600));
        // The two cubic segments keep their control points.
        QList<QPointF> controls;
        for (int i = 0; i < path.elementCount(); ++i)
            if (path.elementAt(i).type == QPainterPath::CurveToElement)
                controls.append(QPointF(path.elementAt(i).x, path.elementAt(i).y));
        QVERIFY(controls.contains(QPointF(t - 2, 0)));
        QVERIFY(controls.contains(QPointF(t + 14, 35.2)));
        // Tab above the left part only; body across the full width from y = 44.
        QVERIFY(path.contains(QPointF(100, 10)));
        // x = 400 is well past the end of the slope at 210, so above the body's top edge there is
        // nothing at this place.
        QVERIFY(!path.contains(QPointF(400, 10)));
        QVERIFY(path.contains(QPointF(400, 50)));
        QVERIFY(!path.contains(QPointF(1, 1)));
        QVERIFY(!path.contains(QPointF(899, 599)));
    }

    void folderTabRepaint()
    {
        // Kept in one variable so that two painters can be given the same list. Calling
        // defaultColors() again yields equal colours but counts as a change, so a caller that
        // wants to avoid repaints has to hold on to its list.
        const auto colors = FolderTabPainter::defaultColors();
        const FolderTabPainter base(colors, FolderTabPainter::defaultShadowColor(), 180);
        QVERIFY(!FolderTabPainter(colors, FolderTabPainter::defaultShadowColor(), 180)
                     .shouldRepaint(base));
        // A new list with the same colours still repaints, as each rebuild of the shell does.
        QVERIFY(FolderTabPainter(FolderTabPainter::defaultColors(),
                                 FolderTabPainter::defaultShadowColor(), 180)
                    .shouldRepaint(base));
        // The tab width shapes the outline, so a change from 180 to 190 has to repaint even with
        // the same colours.
        QVERIFY(FolderTabPainter(colors, FolderTabPainter::defaultShadowColor(), 190)
                    .shouldRepaint(base));
        QVERIFY(FolderTabPainter(colors, Qt::transparent, 180).shouldRepaint(base));
    }
};

QTEST_MAIN(TestWidgetPaths)
#include "test_widget_paths.moc"
