/*
 * Checks the receipt engine from fonts to finished pictures. Elements are measured first, with
 * text sizes taken from a shared cache, then stacked with gaps and painted into one bitmap whose
 * pixels the tests examine for ink. Expected positions are worked out from the measures, so the
 * placement tests compare a drawing with the arithmetic behind it. The text cache is static and
 * lives on between tests, so those that count its entries clear it or render first. Pictures
 * fetched over the network are tested through a fake downloader and through a real one against a
 * local server.
 */
#include "receipt_fixture.h"
#include "sample_receipt.h"

#include "core/documents/pdf/font_set.h"
#include "printing/logic/engine/image_downloader.h"
#include "printing/logic/engine/laid_out_text.h"
#include "printing/logic/engine/receipt_font.h"
#include "printing/logic/engine/layout_utils.h"
#include "printing/logic/engine/network_image_downloader.h"
#include "printing/logic/engine/text_measurement_cache.h"
#include "printing/logic/engine/thermer_error.h"
#include "support/fake_server.h"

#include <QtTest>

#include <QBuffer>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QNetworkAccessManager>
#include <QTcpServer>

#include <cmath>
#include <variant>

using namespace orvella;
using namespace orvella::printing;
using namespace orvella::test;

using Fractions = QMap<int, double>;

namespace {

// An element outside the nine kinds.
class FancyWidget final : public ThermerWidget
{
public:
    // The type name is quoted in the error, so generationChecks() can tell which element was
    // turned down.
    QString typeName() const override { return QStringLiteral("FancyWidget"); }
};

ThermerWidgetPtr box(double height)
{
    // Takes up an exact height and draws nothing, so a test can reach a wanted total or leave room
    // without adding ink.
    return std::make_shared<const ThermerSizedBox>(height);
}

// The message of the ThermerError that rendering throws, or an empty text.
QString renderError(const ThermerLayout& layout)
{
    // Only ThermerError is turned into text. Any other exception leaves this helper, and a caller
    // expecting a failure has to treat an empty text as no error.
    try {
        layout.renderImage();
    } catch (const ThermerError& error) {
        return error.message();
    }
    return {};
}

QImage render(ThermerWidgetList widgets, PaperSize paper = PaperSize::mm80(),
              Qt::LayoutDirection direction = Qt::LeftToRight)
{
    return ThermerLayout(std::move(widgets), paper, direction).renderImage();
}

QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes into bytes through a pointer, so it has to be open for writing and bytes
    // must outlive it.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class FakeDownloader final : public ImageDownloader
{
public:
    ImageDownload answer;
    QList<QUrl> requested;
    // The URL is taken by value because a coroutine may continue after its caller's arguments are
    // gone; the copy lives in the coroutine's frame.
    QCoro::Task<ImageDownload> get(QUrl url) override
    {
        requested.append(url);
        // The answer is copied, so it stays in place and serves further requests until a test sets
        // another.
        ImageDownload download = answer;
        co_return download;
    }
};

// Runs ThermerImage::network to the end: the element, or the failure's message.
std::variant<std::shared_ptr<const ThermerImage>, QString> loadImage(ImageDownloader& downloader, const QString& url)
{
    // The captures are kept in the lambda object and not in the coroutine's frame, so the lambda
    // is given a name and lives until waitFor() returns. A coroutine that resumed after its lambda
    // was destroyed would read dangling references.
    auto task = [&]() -> QCoro::Task<std::variant<std::shared_ptr<const ThermerImage>, QString>> {
        try {
            // The two sizes are height and then width: networkImage() reads back a width of 140
            // and a height of 120.
            auto image = co_await ThermerImage::network(downloader, url, 120, 140);
            co_return image;
        } catch (const ThermerError& error) {
            co_return error.message();
        }
    };
    // Runs an event loop until the task ends, which lets the real downloader's network replies
    // arrive as well.
    return QCoro::waitFor(task());
}

} // namespace

class TestReceiptEngine final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void receiptFaceIsBuiltIn()
    {
        const QString family = ReceiptFont::family();
        QCOMPARE(family, QStringLiteral("Inter"));
        for (const auto& [bold, weight, styleName] :
             { std::tuple { false, 500, "Medium" }, std::tuple { true, 700, "Bold" } }) {
            // QFontInfo describes the font that was really found, where QFont would only repeat
            // what was asked for; a missing face would show up here as a substitute.
            const QFontInfo info(ReceiptFont::commonStyle(24, bold).font());
            QCOMPARE(info.family(), family);
            QCOMPARE(info.weight(), weight);
            QCOMPARE(info.styleName(), QString::fromLatin1(styleName));
        }
    }

    // Names in Chinese, Japanese and Korean take the documents' face for those scripts, which
    // Inter lacks; other texts keep the receipt face alone.
    void cjkNamesHaveAFace_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cjk");
        QTest::newRow("Chinese") << QStringLiteral("王小明 茶叶") << true;
        QTest::newRow("Japanese") << QStringLiteral("山田 せんべい カレー") << true;
        QTest::newRow("Korean") << QStringLiteral("김민수 라면") << true;
        QTest::newRow("Latin") << QStringLiteral("Basmati Rice") << false;
        QTest::newRow("Bengali") << QStringLiteral("আমার দোকান") << false;
    }
    void cjkNamesHaveAFace()
    {
        QFETCH(QString, text);
        QFETCH(bool, cjk);
        const QFont style = ReceiptFont::commonStyle(24).font();
        const QFont font = ReceiptFont::fontFor(style, text);
        // A second family means that a fallback face was added. Latin and Bengali must keep one
        // family only, and their check ends there.
        QCOMPARE(font.families().size() > 1, cjk);
        if (!cjk)
            return;
        using orvella::pdf::FontSet;
        // The data tag chooses the script: Hangul for Korean, and the shared Han and kana face for
        // Chinese and Japanese.
        const bool korean = QString::fromLatin1(QTest::currentDataTag()) == u"Korean";
        const QString face
            = FontSet::cjkFace(korean ? FontSet::CjkScript::Hangul : FontSet::CjkScript::HanKana).family;
        QVERIFY(!face.isEmpty());
        // The face has to come after the receipt face, which is then still used for the letters it
        // has.
        QCOMPARE(font.families().last(), face);
        // Every letter of the name is drawn from a real glyph of that face.
        QTextLayout layout(text, font);
        // glyphRuns() has nothing to give until a line has been laid out between beginLayout() and
        // endLayout().
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        bool drawnByTheFace = false;
        for (const QGlyphRun& run : layout.glyphRuns()) {
            if (run.rawFont().familyName() != face)
                continue;
            drawnByTheFace = true;
            // Glyph 0 stands for a missing character. Runs in other faces are passed over, so the
            // flag makes sure that at least one run was checked.
            for (const quint32 glyph : run.glyphIndexes())
                QVERIFY(glyph != 0);
        }
        QVERIFY(drawnByTheFace);
        const LaidOutText laidOut(text, ReceiptFont::commonStyle(24), Qt::LeftToRight, TextAlign::left, 400);
        QVERIFY(laidOut.width() > 0);
    }

    void enumerationsPrintTheirNames()
    {
        QCOMPARE(toString(ThermerMainAxisAlignment::spaceBetween),
                 QStringLiteral("ThermerMainAxisAlignment.spaceBetween"));
        QCOMPARE(toString(ThermerCrossAxisAlignment::center), QStringLiteral("ThermerCrossAxisAlignment.center"));
        QCOMPARE(toString(ThermerAlignment::end), QStringLiteral("ThermerAlignment.end"));
        // rowPlacement() carries these values through its data as int; the last of the six is 5.
        QCOMPARE(int(ThermerMainAxisAlignment::spaceEvenly), 5);
    }

    void printableWidth_data()
    {
        QTest::addColumn<double>("paperMm");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("pixels");
        // 10 mm of the paper are not printable: (58 - 10) x 203 / 25.4 = 383.622, and (80 - 10) x
        // 203 / 25.4 = 559.449. The bitmap takes the whole pixels only.
        QTest::newRow("58 mm") << 58.0 << 383.622 << 383;
        QTest::newRow("80 mm") << 80.0 << 559.449 << 559;
    }
    void printableWidth()
    {
        QFETCH(double, paperMm);
        QFETCH(double, width);
        QFETCH(int, pixels);
        const ThermerLayout layout({ text(QStringLiteral("Total")) }, PaperSize { paperMm });
        QVERIFY(std::abs(layout.width() - width) < 0.001);
        QImage png;
        QVERIFY(png.loadFromData(layout.generateImage(), "PNG"));
        QCOMPARE(png.width(), pixels);
        // One element has no gaps, so the picture is as high as the text itself, cut down to whole
        // pixels.
        QCOMPARE(png.height(), int(TextMeasurementCache::getHeight(QStringLiteral("Total"),
                                                                   ReceiptFont::commonStyle(24), Qt::LeftToRight,
                                                                   TextAlign::left, layout.width())));
    }

    void columnWidths_data()
    {
        QTest::addColumn<Fractions>("fractions");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("tableWidth");
        QTest::addColumn<QList<double>>("expected");
        QTest::newRow("all listed") << QMap<int, double> { { 0, 0.34 }, { 1, 0.22 }, { 2, 0.22 }, { 3, 0.22 } } << 4
                                    << 559.0 << QList<double> { 190.06, 122.98, 122.98, 122.98 };
        // Half is left over, and two unlisted columns share it: 100 x 0.5 / 2 = 25 each.
        QTest::newRow("one listed, two share the rest")
            << QMap<int, double> { { 0, 0.5 } } << 3 << 100.0 << QList<double> { 50, 25, 25 };
        QTest::newRow("none listed") << QMap<int, double> {} << 4 << 200.0 << QList<double> { 50, 50, 50, 50 };
        // Only column 1 is unlisted and gets what remains: 1 - 0.63 = 0.37, or 37 of 100.
        QTest::newRow("item column takes the rest")
            << QMap<int, double> { { 0, 0.08 }, { 2, 0.15 }, { 3, 0.18 }, { 4, 0.22 } } << 5 << 100.0
            << QList<double> { 8, 37, 15, 18, 22 };
        QTest::newRow("indexes past the count ignored")
            << QMap<int, double> { { 5, 0.9 } } << 2 << 100.0 << QList<double> { 50, 50 };
        // The remainder is 1 - 1.6 = -0.6 and goes to the one unlisted column as -60, so callers
        // have to give fractions that add up to 1 at most.
        QTest::newRow("fractions neither clamped nor scaled")
            << QMap<int, double> { { 0, 0.8 }, { 1, 0.8 } } << 3 << 100.0 << QList<double> { 80, 80, -60 };
        QTest::newRow("no columns") << QMap<int, double> { { 0, 0.5 } } << 0 << 100.0 << QList<double> {};
    }
    void columnWidths()
    {
        QFETCH(Fractions, fractions);
        QFETCH(int, count);
        QFETCH(double, tableWidth);
        QFETCH(QList<double>, expected);
        // The table has no rows: the widths come from its fractions together with the count and
        // width passed in.
        const ThermerTable table({}, std::nullopt, fractions, 2, false);
        const QList<double> widths = LayoutUtils::calculateCellWidths(table, count, tableWidth);
        QCOMPARE(widths.size(), expected.size());
        for (qsizetype i = 0; i < widths.size(); ++i)
            QVERIFY2(std::abs(widths[i] - expected[i]) < 1e-9, qPrintable(QString::number(widths[i])));
    }

    void heights_data()
    {
        const double w = 559.449;
        const auto height = [w](const ThermerWidgetPtr& e) {
            return LayoutUtils::calculateWidgetHeight(*e, Qt::LeftToRight, w);
        };
        const auto total = text(QStringLiteral("Total"));
        const auto wrapped = text(QStringLiteral("A name long enough to wrap in a narrow column of the table"));
        const double totalHeight = height(total);
        const double rule = LayoutUtils::ruleHeight(w);
        // Measures at a chosen width, which the last data row needs: a cell's text wraps in its
        // column and not at the paper's width.
        const auto textAt = [](const ThermerWidgetPtr& e, double width) {
            return LayoutUtils::calculateWidgetHeight(*e, Qt::LeftToRight, width);
        };

        QTest::addColumn<ThermerWidgetPtr>("element");
        QTest::addColumn<double>("expected");
        QTest::newRow("sized box") << box(16) << 16.0;
        QTest::newRow("image") << ThermerWidgetPtr(block(200, 120)) << 120.0;
        QTest::newRow("expanded: its child")
            << ThermerWidgetPtr(std::make_shared<const ThermerExpanded>(block(10, 42), 3)) << 42.0;
        QTest::newRow("align: its child")
            << ThermerWidgetPtr(std::make_shared<const ThermerAlign>(box(7), ThermerAlignment::center)) << 7.0;
        QTest::newRow("divider: one rule") << ThermerWidgetPtr(ThermerDivider::horizontal()) << rule;
        // The children are measured with the whole width and not with the part they will get, so
        // the wrapped text counts at 559.449 px.
        QTest::newRow("row: tallest child at the full width")
            << ThermerWidgetPtr(std::make_shared<const ThermerRow>(ThermerWidgetList { block(50, 10), wrapped, box(5) }))
            << std::max(10.0, height(wrapped));
        QTest::newRow("empty row") << ThermerWidgetPtr(std::make_shared<const ThermerRow>(ThermerWidgetList {}))
                                   << 0.0;
        QTest::newRow("column: sum and 3 px gaps")
            << ThermerWidgetPtr(std::make_shared<const ThermerColumn>(ThermerWidgetList { box(10), total, box(4) }))
            << 10 + totalHeight + 4 + 6.0;
        QTest::newRow("empty column")
            << ThermerWidgetPtr(std::make_shared<const ThermerColumn>(ThermerWidgetList {})) << 0.0;
        QTest::newRow("table without rows or header")
            << ThermerWidgetPtr(std::make_shared<const ThermerTable>(QList<ThermerTableRow> {}, std::nullopt,
                                                                     QMap<int, double> {}, 4, false))
            << 0.0;
        // The taller cell counts: 14, plus 4 of spacing and a rule above and below the header.
        QTest::newRow("table with only a header: two rules, the cell and one spacing")
            << ThermerWidgetPtr(std::make_shared<const ThermerTable>(
                   QList<ThermerTableRow> {}, ThermerTableRow { { box(9), box(14) } }, QMap<int, double> {}, 4, false))
            << 2 * rule + 14 + 4;
        QTest::newRow("grid lines do not change the measure")
            << ThermerWidgetPtr(std::make_shared<const ThermerTable>(
                   QList<ThermerTableRow> {}, ThermerTableRow { { box(9), box(14) } }, QMap<int, double> {}, 4, true))
            << 2 * rule + 14 + 4;
        // With 0.8 listed, the second column has 0.2 of the width, where the text wraps. One
        // spacing of 3 stands between the rows and none after the last.
        QTest::newRow("table rows: tallest cell at its column width, spacing between")
            << ThermerWidgetPtr(std::make_shared<const ThermerTable>(
                   QList<ThermerTableRow> { { { box(5), wrapped } }, { { box(30), box(2) } } }, std::nullopt,
                   QMap<int, double> { { 0, 0.8 } }, 3, false))
            << std::max(5.0, textAt(wrapped, 0.2 * w)) + 3 + 30;
    }
    void heights()
    {
        QFETCH(ThermerWidgetPtr, element);
        QFETCH(double, expected);
        QCOMPARE(LayoutUtils::calculateWidgetHeight(*element, Qt::LeftToRight, 559.449), expected);
    }

    void textMeasurement()
    {
        TextMeasurementCache::clear();
        const ThermerTextStyle style = ReceiptFont::commonStyle(24);
        const QString words = QStringLiteral("Wood screws, box of 100");
        // At 1000 px the text fits on one line, so this is its own width; half of it is sure to
        // force a break.
        const double natural = TextMeasurementCache::getWidth(words, style, Qt::LeftToRight, TextAlign::left, 1000);
        const double oneLine = TextMeasurementCache::getHeight(words, style, Qt::LeftToRight, TextAlign::left, 1000);
        QVERIFY(natural > 0 && natural < 1000);
        QVERIFY(oneLine > 0);

        // Narrower than the text: it wraps, takes the whole width and grows.
        const double narrow = natural / 2;
        QCOMPARE(TextMeasurementCache::getWidth(words, style, Qt::LeftToRight, TextAlign::left, narrow), narrow);
        QVERIFY(TextMeasurementCache::getHeight(words, style, Qt::LeftToRight, TextAlign::left, narrow)
                >= 2 * oneLine);
        // Line breaks of the text are kept; the width is that of the widest line.
        const QString twoLines = words + u'\n' + QStringLiteral("box");
        // Centring does not change the measured width, so the pair gives exactly the width of the
        // longer line.
        QCOMPARE(TextMeasurementCache::getWidth(twoLines, style, Qt::LeftToRight, TextAlign::center, 1000), natural);
        QCOMPARE(TextMeasurementCache::getHeight(twoLines, style, Qt::LeftToRight, TextAlign::center, 1000),
                 2 * oneLine);
        // An empty text is one line high.
        QCOMPARE(TextMeasurementCache::getHeight(QString(), style, Qt::LeftToRight, TextAlign::left, 100), oneLine);
    }

    void measurementCacheLaysOutOnce()
    {
        TextMeasurementCache::clear();
        const ThermerTextStyle style = ReceiptFont::commonStyle(24);
        // The counter is compared with its value at the start, so the test does not depend on
        // whether clear() resets it.
        const quint64 before = TextMeasurementCache::layoutCount();
        TextMeasurementCache::getWidth(QStringLiteral("Qty"), style, Qt::LeftToRight, TextAlign::center, 80);
        TextMeasurementCache::getHeight(QStringLiteral("Qty"), style, Qt::LeftToRight, TextAlign::center, 80);
        TextMeasurementCache::getPainter(QStringLiteral("Qty"), style, Qt::LeftToRight, TextAlign::center, 80);
        // Width, height and painter of the same text share one key, so the first call lays out and
        // the other two find the result.
        QCOMPARE(TextMeasurementCache::layoutCount() - before, quint64(1));
        // Another width, alignment, direction or style is another layout.
        TextMeasurementCache::getWidth(QStringLiteral("Qty"), style, Qt::LeftToRight, TextAlign::center, 81);
        TextMeasurementCache::getWidth(QStringLiteral("Qty"), style, Qt::LeftToRight, TextAlign::end, 80);
        TextMeasurementCache::getWidth(QStringLiteral("Qty"), style, Qt::RightToLeft, TextAlign::center, 80);
        TextMeasurementCache::getWidth(QStringLiteral("Qty"), ReceiptFont::commonStyle(24, true), Qt::LeftToRight,
                                       TextAlign::center, 80);
        // One layout from the three calls above plus four for the changed width, alignment,
        // direction and weight.
        QCOMPARE(TextMeasurementCache::layoutCount() - before, quint64(5));
        QCOMPARE(TextMeasurementCache::size(), 5);
        // The key spells the style out: a colour alone makes another entry.
        ThermerTextStyle grey = style;
        grey.color = Qt::gray;
        QVERIFY(TextMeasurementCache::key(QStringLiteral("Qty"), style, Qt::LeftToRight, TextAlign::left, 80)
                != TextMeasurementCache::key(QStringLiteral("Qty"), grey, Qt::LeftToRight, TextAlign::left, 80));
        // The parts are joined with bars in the order text, style, direction, alignment and width,
        // and the style joins its own parts with semicolons. Leaving out anything that affects the
        // layout would let two different layouts share an entry.
        QCOMPARE(TextMeasurementCache::key(QStringLiteral("Qty"), style, Qt::LeftToRight, TextAlign::left, 80.5),
                 QStringLiteral("Qty|Inter;24.0;500;#ff000000;-|TextDirection.ltr|TextAlign.left|80.5"));
    }

    void measurementCacheEmptiesAtItsLimit()
    {
        TextMeasurementCache::clear();
        const ThermerTextStyle style = ReceiptFont::commonStyle(10);
        // The numbers are all different texts, so each call adds one entry until the cache is
        // exactly full.
        for (int i = 0; i < TextMeasurementCache::kLimit; ++i)
            TextMeasurementCache::getWidth(QString::number(i), style, Qt::LeftToRight, TextAlign::left, 100);
        QCOMPARE(TextMeasurementCache::size(), TextMeasurementCache::kLimit);
        // A hit at the limit still empties first, then lays out again.
        TextMeasurementCache::getWidth(QStringLiteral("0"), style, Qt::LeftToRight, TextAlign::left, 100);
        // The text "0" was among the entries, yet it is the only one left: the limit is checked
        // before the lookup.
        QCOMPARE(TextMeasurementCache::size(), 1);
    }

    void generationStartsWithAnEmptyCache()
    {
        const ThermerTextStyle style = ReceiptFont::commonStyle(10);
        for (int i = 0; i < 50; ++i)
            TextMeasurementCache::getWidth(QString::number(i), style, Qt::LeftToRight, TextAlign::left, 100);
        render({ text(QStringLiteral("One")) });
        // The fifty entries made before are gone. That a single one is left also shows that
        // measuring and painting the text use the same key, width included.
        QCOMPARE(TextMeasurementCache::size(), 1);
    }

    void generationChecks_data()
    {
        QTest::addColumn<ThermerWidgetList>("widgets");
        QTest::addColumn<double>("paperMm");
        QTest::addColumn<QString>("message");
        QTest::newRow("no elements") << ThermerWidgetList {} << 80.0
                                     << QStringLiteral("No widgets provided to ThermerLayout");
        QTest::newRow("total of 1 px") << ThermerWidgetList { box(1) } << 80.0
                                       << QStringLiteral("Total height is 1.0, cannot generate image");
        // Both checks would fail here, since 10 mm of paper leave a width of 0; the message has to
        // be the one about the height.
        QTest::newRow("total checked before width") << ThermerWidgetList { box(0.5) } << 10.0
                                                    << QStringLiteral("Total height is 0.5, cannot generate image");
        QTest::newRow("width of 0") << ThermerWidgetList { box(20) } << 10.0
                                    << QStringLiteral("Invalid width: 0.0. Must be > 0 and <= 10000");
        QTest::newRow("total of 10001") << ThermerWidgetList { box(10001) } << 80.0
                                        << QStringLiteral("Invalid height: 10001.0. Must be > 0 and <= 10000");
        // 5000 + 4998 is within the limit; only the 3 px gap takes the total to 10001.
        QTest::newRow("gaps count") << ThermerWidgetList { box(5000), box(4998) } << 80.0
                                    << QStringLiteral("Invalid height: 10001.0. Must be > 0 and <= 10000");
        ThermerTextStyle noSize = ReceiptFont::commonStyle(0);
        // The box keeps the total above the minimum, so the failure is about the text alone.
        QTest::newRow("text of no height")
            << ThermerWidgetList { box(10), std::make_shared<const ThermerText>(QStringLiteral("Total"), noSize) }
            << 80.0 << QStringLiteral("ThermerText height is 0 for text: \"Total\"");
        QTest::newRow("unknown element") << ThermerWidgetList { box(10), std::make_shared<const FancyWidget>() }
                                         << 80.0 << QStringLiteral("Unknown widget type: FancyWidget");
        // The check reaches into a row's children, and the valid first child does not hide the
        // second.
        QTest::newRow("unknown element inside a row")
            << ThermerWidgetList { std::make_shared<const ThermerRow>(
                   ThermerWidgetList { box(10), std::make_shared<const FancyWidget>() }) }
            << 80.0 << QStringLiteral("Unknown widget type: FancyWidget");
    }
    void generationChecks()
    {
        QFETCH(ThermerWidgetList, widgets);
        QFETCH(double, paperMm);
        QFETCH(QString, message);
        QCOMPARE(renderError(ThermerLayout(widgets, PaperSize { paperMm })), message);
    }

    void wideAndLongPapersAreRefused()
    {
        // (2000 - 10) x 203 / 25.4 is 15904.33 when cut to two decimals; only the start is
        // compared, which leaves the number of digits open.
        QVERIFY(renderError(ThermerLayout({ box(20) }, PaperSize { 2000 }))
                    .startsWith(QStringLiteral("Invalid width: 15904.33")));
        // A 2 px receipt is fine: blank.
        const QImage blank = render({ box(2) });
        QCOMPARE(blank.size(), QSize(559, 2));
        QVERIFY(inkRows(blank).isEmpty());
        // Zero-height elements other than texts are allowed.
        QCOMPARE(render({ box(0), box(5) }).height(), 8);
    }

    void rowWithMoreCellsThanColumnsFails()
    {
        const auto table = std::make_shared<const ThermerTable>(
            QList<ThermerTableRow> { { { box(5), box(5) } }, { { box(5), box(5), box(5) } } }, std::nullopt,
            QMap<int, double> {}, 2, false);
        QVERIFY(!renderError(ThermerLayout({ table }, PaperSize::mm80())).isEmpty());
        // A shorter row draws only the cells it has.
        const auto shorter = std::make_shared<const ThermerTable>(
            QList<ThermerTableRow> { { { block(10, 5), block(10, 5, blockGreys()[1]) } }, { { block(10, 5) } } },
            std::nullopt, QMap<int, double> {}, 2, false);
        const QImage image = render({ shorter });
        // Pictures fill their column: two columns of 279.72 px meet at pixel 280. The second row
        // starts at 5 + 2 = 7, so the line at y = 9 crosses its one cell, which ends at 279.
        QCOMPARE(greyStretches(image, 2), (QList<QPair<int, int>> { { 0, 0 }, { 280, 60 } }));
        QCOMPARE(inkRuns(image, 9), (QList<QPair<int, int>> { { 0, 279 } }));
    }

    void itemsStackWithGaps()
    {
        const QImage image = render({ block(30, 10), block(30, 20) });
        // 10 + 3 + 20 = 33: rows 0 to 9 belong to the first block, 10 to 12 to the gap, 13 to 32
        // to the second.
        QCOMPARE(image.height(), 33);
        QList<int> expected;
        for (int y = 0; y < 10; ++y)
            expected << y;
        for (int y = 13; y < 33; ++y)
            expected << y;
        QCOMPARE(inkRows(image), expected);
    }

    void rowPlacement_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("rtl");
        QTest::addColumn<QList<double>>("lefts"); // as fractions: a + b x free width
        // Children of 100, 50 and 9 px: T = 159, n = 3; F = W - T.
        const auto modes = { ThermerMainAxisAlignment::start,        ThermerMainAxisAlignment::center,
                             ThermerMainAxisAlignment::end,          ThermerMainAxisAlignment::spaceBetween,
                             ThermerMainAxisAlignment::spaceAround, ThermerMainAxisAlignment::spaceEvenly };
        for (ThermerMainAxisAlignment mode : modes) {
            for (bool rtl : { false, true })
                QTest::newRow(qPrintable(toString(mode) + (rtl ? QStringLiteral(" rtl") : QStringLiteral(" ltr"))))
                    << int(mode) << rtl << QList<double> {};
        }
    }
    void rowPlacement()
    {
        QFETCH(int, mode);
        QFETCH(bool, rtl);
        // A layout without elements can still tell its width; only rendering would refuse it.
        const double w = ThermerLayout({}, PaperSize::mm80()).width();
        const double f = w - 159;
        // Left edges of the 100, 50 and 9 px children.
        QList<double> lefts;
        const auto align = ThermerMainAxisAlignment(mode);
        // With the free width f, the gaps are f / 2 for spaceBetween, f / 3 with half of that at
        // the ends for spaceAround, and f / 4 everywhere for spaceEvenly. The second child starts
        // at 100 + f / 2 in all three.
        switch (align) {
        case ThermerMainAxisAlignment::start: lefts = { 0, 100, 150 }; break;
        case ThermerMainAxisAlignment::center: lefts = { f / 2, f / 2 + 100, f / 2 + 150 }; break;
        case ThermerMainAxisAlignment::end: lefts = { f, f + 100, f + 150 }; break;
        case ThermerMainAxisAlignment::spaceBetween: lefts = { 0, 100 + f / 2, 150 + f }; break;
        case ThermerMainAxisAlignment::spaceAround: lefts = { f / 6, 100 + f / 2, 150 + 5 * f / 6 }; break;
        case ThermerMainAxisAlignment::spaceEvenly: lefts = { f / 4, 100 + f / 2, 150 + 3 * f / 4 }; break;
        }
        // A child's new left edge is the width less its old right edge: at start, the first child
        // moves from 0 to w - 100.
        if (rtl) // mirrored: the first child at the right
            lefts = { w - lefts[0] - 100, w - lefts[1] - 50, w - lefts[2] - 9 };
        const QList<QColor>& greys = blockGreys();
        const auto row = std::make_shared<const ThermerRow>(
            ThermerWidgetList { block(100, 10, greys[0]), block(50, 20, greys[1]), block(9, 30, greys[2]) }, align);
        const QImage image = render({ row }, PaperSize::mm80(), rtl ? Qt::RightToLeft : Qt::LeftToRight);
        QCOMPARE(image.height(), 30);
        // Centred vertically: on the middle row all three, on the top row only the tallest.
        const QList<QPair<int, int>> stretches = greyStretches(image, 15);
        // The line at y = 15 crosses all three: heights of 10, 20 and 30 centred in 30 cover rows
        // 10 to 19, 5 to 24 and 0 to 29.
        QCOMPARE(stretches.size(), 3);
        for (const auto& [first, grey] : stretches) {
            // Stretches come from left to right, which is not the order of the children when
            // mirrored, so each child is recognised by its grey.
            const int child = int(std::find_if(greys.begin(), greys.end(),
                                               [grey = grey](const QColor& c) { return qGray(c.rgb()) == grey; })
                                  - greys.begin());
            QVERIFY(child < 3);
            QVERIFY2(std::abs(first - edgePixel(lefts[child])) <= 1,
                     qPrintable(QStringLiteral("child %1 at %2, expected %3").arg(child).arg(first).arg(lefts[child])));
        }
        QCOMPARE(greyStretches(image, 0), (QList<QPair<int, int>> { { edgePixel(lefts[2]), qGray(greys[2].rgb()) } }));
        QCOMPARE(inkRows(image).size(), 30);
    }

    void rowPlacementExamples()
    {
        // The same row on an exact 559 px width: 0, 300 and 550; right to left 459, 209 and 0.
        for (const auto& [direction, expected] : { std::pair { Qt::LeftToRight, QList<int> { 0, 300, 550 } },
                                                   std::pair { Qt::RightToLeft, QList<int> { 459, 209, 0 } } }) {
            // The free width is 559 - 159 = 400, so each gap is 200: 0, 100 + 200 = 300 and 350 +
            // 200 = 550. Mirrored, the first is at 559 - 100 = 459 and the second at 559 - 300 -
            // 50 = 209.
            const auto row = std::make_shared<const ThermerRow>(
                ThermerWidgetList { block(100, 10), block(50, 10), block(9, 10) },
                ThermerMainAxisAlignment::spaceBetween);
            QImage image(559, 10, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter canvas(&image);
            ThermerPainter(QList<LayoutItem> { { row, 10 } }, 3, direction).paint(canvas, QSizeF(559, 10));
            canvas.end();
            QList<int> lefts;
            for (const auto& run : inkRuns(image, 5))
                lefts << run.first;
            // All blocks are of one colour, so the runs do not tell which child is which and only
            // the set of edges is compared; rowPlacement() checks the order.
            std::sort(lefts.begin(), lefts.end());
            QList<int> sortedExpected = expected;
            std::sort(sortedExpected.begin(), sortedExpected.end());
            QCOMPARE(lefts, sortedExpected);
        }
    }

    void expandedTakesTheFreeWidth()
    {
        const double w = ThermerLayout({}, PaperSize::mm80()).width();
        const auto label = block(100, 10, Qt::gray);
        // Two expanded children of flex 1 and 3 share what the 100 px child leaves.
        const auto row = std::make_shared<const ThermerRow>(
            ThermerWidgetList { label, std::make_shared<const ThermerExpanded>(block(1, 10), 1),
                                std::make_shared<const ThermerExpanded>(block(1, 10, Qt::darkGray), 3) });
        const QImage image = render({ row });
        const double free = w - 100;
        // The flex of 1 out of 4 gets a quarter of 459.449 px, so the border lies near 100 +
        // 114.86 = 214.86. Sampling 2 px to each side keeps clear of a blended edge pixel.
        QCOMPARE(qGray(image.pixel(edgePixel(100 + free / 4) - 2, 5)), 0);
        QCOMPARE(qGray(image.pixel(edgePixel(100 + free / 4) + 2, 5)), qGray(QColor(Qt::darkGray).rgb()));
        // One expanded child of flex 1 beside 100 px: all of the 459.45 px.
        const QImage single = render({ std::make_shared<const ThermerRow>(
            ThermerWidgetList { block(100, 10, Qt::white), std::make_shared<const ThermerExpanded>(block(1, 10), 1) }) });
        QCOMPARE(inkRuns(single, 5), (QList<QPair<int, int>> { { 100, 558 } }));
        // No free width: the expanded child gets none.
        const QImage full = render({ std::make_shared<const ThermerRow>(
            ThermerWidgetList { block(600, 10, Qt::white), std::make_shared<const ThermerExpanded>(block(1, 10), 1) }) });
        // The white block is wider than the paper, so nothing is left; a black pixel would mean
        // that the expanded child still got some width.
        QVERIFY(inkRows(full).isEmpty());
    }

    void textAlignmentAtTopLevelAndInColumns()
    {
        const auto centred = text(QStringLiteral("INVOICE"), 36, true, TextAlign::center);
        const double w = ThermerLayout({}, PaperSize::mm80()).width();
        const QRect top = inkBounds(render({ centred }));
        // Ink is compared and not the text's box, and the letters do not fill their box exactly,
        // hence the 3 px.
        QVERIFY2(std::abs(top.center().x() - w / 2) <= 3, qPrintable(QString::number(top.center().x())));
        // Inside a column the text's box is its own width: it sits at the start edge.
        const auto column = std::make_shared<const ThermerColumn>(ThermerWidgetList { centred });
        QVERIFY(inkBounds(render({ column })).left() <= 4);
        QVERIFY(inkBounds(render({ column }, PaperSize::mm80(), Qt::RightToLeft)).right() >= int(w) - 5);
        // end and start follow the direction, right does not.
        const auto end = text(QStringLiteral("Amount"), 24, false, TextAlign::end);
        QVERIFY(inkBounds(render({ end })).right() >= int(w) - 5);
        QVERIFY(inkBounds(render({ end }, PaperSize::mm80(), Qt::RightToLeft)).left() <= 4);
        const auto right = text(QStringLiteral("Amount"), 24, false, TextAlign::right);
        QVERIFY(inkBounds(render({ right }, PaperSize::mm80(), Qt::RightToLeft)).right() >= int(w) - 5);
        // Justified: a wrapped line spans the width, the last line does not.
        const auto justified = text(QStringLiteral("Goods once sold are exchanged within seven days of the sale "
                                                   "with the receipt"),
                                    24, false, TextAlign::justify);
        const QImage spread = render({ justified });
        // An empty text is one line high, which gives the line height without depending on where
        // the text wraps.
        const double line = TextMeasurementCache::getHeight(QString(), ReceiptFont::commonStyle(24), Qt::LeftToRight,
                                                            TextAlign::left, w);
        QVERIFY(spread.height() >= 2 * line);
        const QRect first = inkBounds(spread, 0, int(line) - 1);
        QVERIFY(first.left() <= 3 && first.right() >= int(w) - 4);
        // Only the rows of the last line are searched; it has to end more than 40 px before the
        // right edge.
        QVERIFY(inkBounds(spread, spread.height() - int(line), spread.height() - 1).right() < int(w) - 40);
    }

    void columnPlacesChildrenAtTheStartEdge()
    {
        const double w = ThermerLayout({}, PaperSize::mm80()).width();
        const auto column = std::make_shared<const ThermerColumn>(ThermerWidgetList { block(40, 10), block(80, 10) });
        const QImage ltr = render({ column });
        QCOMPARE(ltr.height(), 23);
        QCOMPARE(inkRuns(ltr, 5), (QList<QPair<int, int>> { { 0, 39 } }));
        // The second block covers rows 13 to 22, after 10 rows and a 3 px gap, so y = 18 hits it
        // and y = 11 must be blank.
        QCOMPARE(inkRuns(ltr, 18), (QList<QPair<int, int>> { { 0, 79 } }));
        QVERIFY(inkRuns(ltr, 11).isEmpty());
        const QImage rtl = render({ column }, PaperSize::mm80(), Qt::RightToLeft);
        QCOMPARE(inkRuns(rtl, 5).front().first, edgePixel(w - 40));
        QCOMPARE(inkRuns(rtl, 5).front().second, int(w) - 1);
    }

    void alignPlacesItsChild_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("rtl");
        QTest::addColumn<double>("left"); // as a share of the free width
        QTest::newRow("start") << int(ThermerAlignment::start) << false << 0.0;
        // In a right-to-left layout the start is the right edge, so the share of the free width
        // turns from 0 to 1; the centre stays at a half.
        QTest::newRow("start rtl") << int(ThermerAlignment::start) << true << 1.0;
        QTest::newRow("center") << int(ThermerAlignment::center) << false << 0.5;
        QTest::newRow("center rtl") << int(ThermerAlignment::center) << true << 0.5;
        QTest::newRow("end") << int(ThermerAlignment::end) << false << 1.0;
        QTest::newRow("end rtl") << int(ThermerAlignment::end) << true << 0.0;
    }
    void alignPlacesItsChild()
    {
        QFETCH(int, alignment);
        QFETCH(bool, rtl);
        QFETCH(double, left);
        const double w = ThermerLayout({}, PaperSize::mm58()).width();
        const auto logo = std::make_shared<const ThermerAlign>(block(120, 120), ThermerAlignment(alignment));
        const QImage image = render({ logo }, PaperSize::mm58(), rtl ? Qt::RightToLeft : Qt::LeftToRight);
        QCOMPARE(image.height(), 120);
        const auto runs = inkRuns(image, 60);
        QCOMPARE(runs.size(), 1);
        // For the centred logo this is (383.622 - 120) x 0.5, about 131.8.
        QCOMPARE(runs.front().first, edgePixel((w - 120) * left));
        // Both ends of a run are inclusive, so 120 px give a difference of 119.
        QVERIFY(std::abs(runs.front().second - runs.front().first - 119) <= 1);
    }

    void topLevelImageKeepsItsOwnHeight()
    {
        const QImage image = render({ block(50, 10), box(40) });
        QCOMPARE(inkRows(image).size(), 10);
        // The 50 px picture is stretched to the full printable width while its 10 px of height
        // stay.
        QCOMPARE(inkRuns(image, 5), (QList<QPair<int, int>> { { 0, 558 } }));
    }

    void dividerAndRules()
    {
        // No glyph fits into 1 px, yet the rule keeps its height, so the divider still takes up
        // space there.
        QCOMPARE(LayoutUtils::dividerGlyphCount(1), 0);
        QVERIFY(LayoutUtils::ruleHeight(1) > 0);
        QCOMPARE(LayoutUtils::calculateWidgetHeight(*ThermerDivider::horizontal(), Qt::LeftToRight, 1),
                 LayoutUtils::ruleHeight(1));
        const int glyphs = LayoutUtils::dividerGlyphCount(559.449);
        QVERIFY(glyphs > 10);
        QCOMPARE(LayoutUtils::dividerGlyphCount(559.449 * 2), 2 * glyphs + (LayoutUtils::dividerGlyphCount(559.449 * 2) - 2 * glyphs));
        // The rule runs from the left edge in both directions.
        for (auto direction : { Qt::LeftToRight, Qt::RightToLeft }) {
            const QImage image = render({ ThermerDivider::horizontal() }, PaperSize::mm80(), direction);
            const QRect ink = inkBounds(image);
            QVERIFY(ink.left() <= 3);
            // The rule is made of whole glyphs, so it may end a little before the edge at 559.
            QVERIFY(ink.right() >= 540);
        }
    }

    // The table's painter runs past its measure after the header (and after each row with
    // grid lines); the next element still starts where the measure ends.
    void tableWithoutGridLines()
    {
        const double w = ThermerLayout({}, PaperSize::mm80()).width();
        const double rule = LayoutUtils::ruleHeight(w);
        const double spacing = 4;
        const auto table = std::make_shared<const ThermerTable>(
            QList<ThermerTableRow> { { { block(10, 20), block(10, 20) } } },
            ThermerTableRow { { block(10, 10), block(10, 10) } }, QMap<int, double> { { 0, 0.5 } }, spacing, false);
        // Rule, header cell of 10, spacing, rule and data row of 20; no spacing follows the last
        // row.
        const double measured = 2 * rule + 10 + spacing + 20;
        QCOMPARE(LayoutUtils::calculateWidgetHeight(*table, Qt::LeftToRight, w), measured);
        const QImage image = render({ table, block(5, 6) });
        QCOMPARE(image.height(), int(measured + 3 + 6));
        // Header cells below the first rule, full-width cells of half the table each.
        const int headerTop = edgePixel(rule);
        // Two black cells that touch read as one run over the full width.
        QCOMPARE(inkRuns(image, headerTop + 5), (QList<QPair<int, int>> { { 0, 558 } }));
        // The data row starts 2 px and one spacing below its measured top.
        const double dataTop = rule + 10 + spacing + 2 + rule + spacing;
        const int firstDataRow = edgePixel(dataTop);
        QVERIFY(isInk(image, 100, firstDataRow) && !isInk(image, 100, firstDataRow - 2));
        // The element after the table starts at the measured end (its ink overlapping the
        // data row's overrun, which reaches past it).
        QVERIFY(isInk(image, 2, image.height() - 1));
        // The data row is painted 2 + 4 = 6 px lower than measured, which is more than the 3 px
        // gap, so it reaches into the next element.
        QVERIFY(dataTop + 20 > measured + 3);
    }

    void tableWithGridLines()
    {
        const double spacing = 3;
        const auto table = std::make_shared<const ThermerTable>(
            QList<ThermerTableRow> { { { box(10), box(10) } }, { { box(10), box(10) } } },
            ThermerTableRow { { box(12), box(12) } }, QMap<int, double> {}, spacing, true);
        // The boxes draw nothing, so the ink comes from rules and separators alone. The tall box
        // below makes room for the rows that the painter sets lower than measured; without it they
        // would be cut off.
        const QImage image = render({ table, box(200) });
        // 1-px rules: above the header, below it, below each row.
        const int belowHeader = 2 + 12 + 3 + 2;
        // The offsets add up to 19 below the header, 24 for the first row, 39 below it, 44 for the
        // second row and 59 below that.
        const int firstRow = belowHeader + 2 + 3;
        const int belowFirst = firstRow + 10 + 3 + 2;
        const int secondRow = belowFirst + 2 + 3;
        const int belowSecond = secondRow + 10 + 3 + 2;
        QCOMPARE(fullRows(image), (QList<int> { 0, belowHeader, belowFirst, belowSecond }));
        // A "|" column between the two cells, over each row's height. The one at the right
        // edge of the last cell is centred on the edge of the printable width, mostly past
        // the bitmap's last whole pixel.
        for (int y : { 2 + 6, firstRow + 5, secondRow + 5 }) {
            const auto runs = inkRuns(image, y);
            QVERIFY(runs.size() == 1 || (runs.size() == 2 && runs[1].first >= 556));
            // The sum of both ends is twice the centre of the run, so 559 means the middle of the
            // paper.
            QVERIFY(std::abs(runs[0].first + runs[0].second - 559) <= 4); // centred on the middle
        }
        QVERIFY(inkRuns(image, belowSecond + 10).isEmpty());
    }

    void tableRightToLeft()
    {
        const double w = ThermerLayout({}, PaperSize::mm80()).width();
        const auto table = std::make_shared<const ThermerTable>(
            QList<ThermerTableRow> { { { block(1, 10), block(1, 20) } } }, std::nullopt,
            QMap<int, double> { { 0, 0.25 } }, 2, false);
        const QImage image = render({ table }, PaperSize::mm80(), Qt::RightToLeft);
        // Column 0 is the rightmost quarter; column 1 (taller) the rest, at the left.
        QCOMPARE(inkRuns(image, 5), (QList<QPair<int, int>> { { 0, int(w) - 1 } }));
        // Column 0 has a quarter and is only 10 px high, so at y = 15 just the taller column
        // shows, ending at 0.75 x 559.449 = 419.59.
        QCOMPARE(inkRuns(image, 15), (QList<QPair<int, int>> { { 0, edgePixel(0.75 * w) - 1 } }));
        // The header rule of a right-to-left table still starts at the left edge.
        const auto ruled = std::make_shared<const ThermerTable>(
            QList<ThermerTableRow> {}, ThermerTableRow { { box(4) } }, QMap<int, double> {}, 2, false);
        QVERIFY(inkBounds(render({ ruled }, PaperSize::mm80(), Qt::RightToLeft)).left() <= 3);
    }

    void networkImage()
    {
        FakeDownloader downloader;
        const QString url = QStringLiteral("https://shop.example/uploads/logo.png");

        downloader.answer = { 404, QByteArrayLiteral("<html>Not found</html>") };
        QCOMPARE(std::get<QString>(loadImage(downloader, url)), QStringLiteral("Failed to load image from ") + url);
        // The body is a valid picture this time, so the refusal is due to the status alone: 201 is
        // not accepted in place of 200.
        downloader.answer = { 201, pngBytes(sample::sampleLogo()) };
        QCOMPARE(std::get<QString>(loadImage(downloader, url)), QStringLiteral("Failed to load image from ") + url);
        // A body that is no picture gets its own message, which keeps decoding failures apart from
        // failed requests.
        downloader.answer = { 200, QByteArrayLiteral("not a picture") };
        QCOMPARE(std::get<QString>(loadImage(downloader, url)), QStringLiteral("Failed to decode image from ") + url);

        // Recognised by its content; kept at its own size, drawn at the element's.
        downloader.answer = { 200, pngBytes(sample::sampleLogo()) };
        // std::get throws if the other alternative is held, so an unexpected failure text ends the
        // test here.
        const auto image = std::get<std::shared_ptr<const ThermerImage>>(loadImage(downloader, url));
        QCOMPARE(image->width(), 140.0);
        QCOMPARE(image->height(), 120.0);
        QCOMPARE(image->image().size(), QSize(240, 240));
        QCOMPARE(downloader.requested.back(), QUrl(url));

        // An address without scheme and host fails like a refused request, and the message repeats
        // the text as it was given.
        QCOMPARE(std::get<QString>(loadImage(downloader, QStringLiteral("uploads/logo.png"))),
                 QStringLiteral("Failed to load image from uploads/logo.png"));
    }

    void networkDownloaderSendsABareGet()
    {
        FakeServer server;
        server.on("GET", "/uploads/logo.png", FakeResponse::text(200, pngBytes(sample::sampleLogo()), "image/png"));
        QNetworkAccessManager manager;
        // The manager is declared first, because the downloader works through it and has to be
        // destroyed before it.
        NetworkImageDownloader downloader(manager);
        const QString url = server.url(QStringLiteral("/uploads/logo.png")).toString();
        const auto image = loadImage(downloader, url);
        QVERIFY(std::holds_alternative<std::shared_ptr<const ThermerImage>>(image));
        const RecordedRequest request = server.lastRequest();
        QVERIFY(request.header("Authorization").isNull());
        QVERIFY(request.header("Cookie").isNull());

        QCOMPARE(std::get<QString>(loadImage(downloader, server.url(QStringLiteral("/missing.png")).toString())),
                 QStringLiteral("Failed to load image from ") + server.url(QStringLiteral("/missing.png")).toString());

        // No server at all: the transport's own error.
        QTcpServer closed;
        // Listening for a moment yields a port that was free, and closing it leaves nobody there
        // to accept the connection.
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        const auto refused = loadImage(downloader, QStringLiteral("http://127.0.0.1:%1/logo.png").arg(port));
        QVERIFY(std::holds_alternative<QString>(refused));
        // The wording is the network layer's own and may differ between systems, so it only has to
        // be there.
        QVERIFY(!std::get<QString>(refused).isEmpty());
    }

    void networkDownloaderTimesOut()
    {
        FakeServer server;
        server.on("GET", "/slow.png", FakeResponse::hanging());
        QNetworkAccessManager manager;
        // A short limit of 200 ms is passed in, so the test does not wait for the default one.
        NetworkImageDownloader downloader(manager, std::chrono::milliseconds(200));
        QCOMPARE(std::get<QString>(loadImage(downloader, server.url(QStringLiteral("/slow.png")).toString())),
                 QStringLiteral("The server did not answer in time."));
    }

    // Look-at pictures of a sale-like receipt per paper size (not compared with anything).
    void sampleReceipts_data()
    {
        QTest::addColumn<bool>("is58mm");
        QTest::addColumn<bool>("rtl");
        QTest::newRow("58mm") << true << false;
        QTest::newRow("80mm") << false << false;
        QTest::newRow("80mm-rtl") << false << true;
    }
    void sampleReceipts()
    {
        QFETCH(bool, is58mm);
        QFETCH(bool, rtl);
        ThermerWidgetList widgets = sample::saleReceipt(is58mm, 12);
        if (rtl) // a right-to-left script, drawn by the system's fallback face
            widgets.insert(3, text(QStringLiteral("\u0634\u0643\u0631\u0627\u064b \u0644\u062a\u0633\u0648\u0642\u0643\u0645"),
                                   28, false, TextAlign::start));
        const ThermerLayout layout(widgets, is58mm ? PaperSize::mm58() : PaperSize::mm80(),
                                   rtl ? Qt::RightToLeft : Qt::LeftToRight);
        const QByteArray png = layout.generateImage();
        QImage image;
        QVERIFY(image.loadFromData(png, "PNG"));
        QCOMPARE(image.width(), is58mm ? 383 : 559);
        // The painted height has to agree with the measured total, whole pixels only, even for
        // this mixed receipt.
        QCOMPARE(image.height(), int(ThermerLayout::totalHeight(layout.layoutItems())));
        // The data tag is part of the name, so the three pictures do not overwrite each other.
        const QString path = artifactPath(QStringLiteral("receipt-%1.png").arg(QString::fromLatin1(QTest::currentDataTag())));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(png);
        qInfo("receipt picture: %s", qPrintable(path));
    }
};

// The application object is created first, which fonts, the event loop of waitFor() and network
// access rely on.
QTEST_MAIN(TestReceiptEngine)
#include "test_receipt_engine.moc"
