// The pages of a set of documents (reports in Latin, Arabic, Bengali, Chinese and mixed scripts,
// whose tables hold cells of plain Latin beside cells of other scripts on every page,
// and the engine's own elements) against what they were when the fixtures under
// tests/data/pdf_pages were written: the number of pages, each page's text as a reader gets it
// back and the box of every word on it. Layout work must leave them as they are. And the
// documents' own PDF writer against QPdfWriter on a page of everything else the documents draw.
//
// With ORVELLA_WRITE_PAGE_FIXTURES=<folder> the test writes the fixtures there instead.
#include "pdf_reader.h"

#include "core/documents/pdf/barcode.h"
#include "core/documents/pdf/box.h"
#include "core/documents/pdf/divider.h"
#include "core/documents/pdf/document.h"
#include "core/documents/pdf/flex.h"
#include "core/documents/pdf/font_set.h"
#include "core/documents/pdf/image.h"
#include "core/documents/pdf/padding.h"
#include "core/documents/pdf/scale_down_box.h"
#include "core/documents/pdf/sized_box.h"
#include "core/documents/pdf/table.h"
#include "core/documents/pdf/text.h"
#include "core/report/report_document.h"

#include <QtTest>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <functional>

using namespace orvella;
using namespace orvella::pdf;
using orvella::test::PdfReader;

namespace {

const QDateTime kNow(QDate(2025, 6, 15), QTime(9, 0), Qt::UTC);

// A report of rows records whose party column cycles through names.
ReportPdfSpec partyReport(const QString& title, const QStringList& names, int rows, ReportLook look = ReportLook::Red)
{
    ReportPdfSpec spec;
    spec.title = title;
    spec.look = look;
    spec.periodLine = PeriodLine::ScreenDates;
    spec.period.start = QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC);
    spec.period.end = kNow;
    spec.columns = { { "SL", 2, ReportAlign::Centre },   { "Date", 4, ReportAlign::Centre },
                     { "Invoice", 3, ReportAlign::Centre }, { "Party Name", 5, ReportAlign::Left },
                     { "Total", 3, ReportAlign::Right },  { "Paid", 3, ReportAlign::Right },
                     { "Due", 3, ReportAlign::Right } };
    double total = 0;
    for (int i = 1; i <= rows; ++i) {
        const double amount = (i * 7919 % 100000) / 100.0;
        const double paid = i % 3 == 0 ? amount / 2 : amount;
        total += amount;
        spec.rows.push_back({ QString::number(i), QStringLiteral("%1-03-2025").arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                              QStringLiteral("INV-%1").arg(1200 + i), names.at((i - 1) % names.size()),
                              QString::number(amount, 'f', 2), QString::number(paid, 'f', 2),
                              QString::number(amount - paid, 'f', 2) });
    }
    spec.totals = { { "Total" }, { "" }, { "" }, { "" }, { QString::number(total, 'f', 2) }, { "" }, { "" } };
    return spec;
}

Document reportDocument(const ReportPdfSpec& spec)
{
    const FontSet fonts = FontSet::load();
    return reportPdf(spec, ReportBusiness { QStringLiteral("Acme Traders & Co."), QStringLiteral("Developed By Orvella") },
                     fonts, kNow);
}

// The engine's elements: spans, alignments, a paragraph wrapping at its blanks, rows and a
// table with an intrinsic column, in the document faces and sizes from 8 to 18 points.
Document engineDocument()
{
    const FontSet fonts = FontSet::load();
    const TextStyle regular = fonts.style(fonts.face(FontRole::Regular), 11);
    const TextStyle medium = fonts.style(fonts.face(FontRole::Medium), 11, true);
    Document document;
    document.setDefaultTextStyle(regular);
    MultiPage section;
    section.format = PageFormat::a4().withMargins(EdgeInsets::all(36));
    section.header = [=](const PageContext& page) {
        return make<Row>(childList(make<Text>("Kiosk Wholesale", medium.withSize(18)),
                                   make<Text>(QStringLiteral("Page %1 of %2").arg(page.pageNumber).arg(page.pagesCount),
                                              regular.withSize(8))),
                         MainAxisAlignment::SpaceBetween);
    };
    section.body.push_back(make<RichText>(std::vector<TextSpan> { { "Invoice: ", medium }, { "S-100234", regular.withColor(Qt::red) },
                                                                  { "  (paid in full)", regular.withSize(9) } }));
    section.body.push_back(make<Text>("Thank you for shopping with us. Goods once sold are exchanged within seven days "
                                      "with the receipt; Warranty, VAT and AVAILABILITY terms apply. "
                                      "Please keep this copy for your records, We value your feedback!",
                                      regular.withSize(10)));
    section.body.push_back(SizedBox::gap(12));
    section.body.push_back(make<SizedBox>(300.0, std::nullopt, make<Text>("Right aligned: 1,234.50", regular, TextAlign::Right)));
    section.body.push_back(make<SizedBox>(300.0, std::nullopt, make<Text>("Centred (Qty x Price)", medium, TextAlign::Center)));
    const QStringList products { "Basmati Rice 5kg", "Tea — Assam, Loose", "Wafer \"Choco\" Biscuits", "Yoghurt; Plain",
                                 "AVA Toothpaste 100g", "Fish & Chips {frozen}", "Olive Oil 1L [Extra Virgin]",
                                 "Sugar #1 @ 45/kg", "Soap (Lux) 3 pcs", "Café crème, 250ml" };
    std::vector<TableRow> rows;
    TableRow header;
    header.repeat = true;
    header.fill = QColor(0xEE, 0xEE, 0xEE);
    header.cells = childList(make<Text>("#", medium), make<Text>("Product", medium), make<Text>("Qty", medium),
                             make<Text>("Amount", medium));
    rows.push_back(std::move(header));
    for (int i = 1; i <= 60; ++i) {
        TableRow row;
        row.cells = childList(make<Text>(QString::number(i), regular.withSize(9)),
                              make<Text>(products.at(i % products.size()), regular.withSize(9)),
                              make<Text>(QString::number(1 + i % 7), regular.withSize(9), TextAlign::Center),
                              make<Text>(QString::number(i * 123.45, 'f', 2), regular.withSize(9), TextAlign::Right));
        rows.push_back(std::move(row));
    }
    Table::Options options;
    options.columnWidths = { TableColumnWidth::intrinsic(), TableColumnWidth::flex(4), TableColumnWidth::fixed(40),
                             TableColumnWidth::flex(2) };
    options.border = TableBorder::all(QColor(0xD9, 0xD9, 0xD9), 1);
    options.cellPadding = EdgeInsets::symmetric(6, 3);
    options.cellAlignments = { Alignment::center(), Alignment::centerLeft(), Alignment::center(), Alignment::centerRight() };
    section.body.push_back(SizedBox::gap(12));
    section.body.push_back(make<Table>(std::move(rows), options));
    document.addMultiPage(std::move(section));
    return document;
}

// A business logo as SVG: a linear gradient (fading out through stops of alpha when fading), a
// radial one, a gradient outline that reflects, and with band and name a band that repeats
// and the business name.
QString gradientLogo(bool fading, bool band = true, bool name = true)
{
    return QStringLiteral(
               "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 200 60'><defs>"
               "<linearGradient id='sky' x1='0' y1='0' x2='1' y2='1'><stop offset='0' stop-color='#0D47A1'/>"
               "<stop offset='0.5' stop-color='#42A5F5' stop-opacity='%1'/>"
               "<stop offset='1' stop-color='#E3F2FD' stop-opacity='%2'/></linearGradient>"
               "<radialGradient id='sun' cx='0.5' cy='0.5' r='0.5'><stop offset='0' stop-color='#FFF59D'/>"
               "<stop offset='1' stop-color='#F57F17'/></radialGradient>"
               "<linearGradient id='edge' gradientUnits='userSpaceOnUse' x1='0' y1='0' x2='25' y2='0' spreadMethod='reflect'>"
               "<stop offset='0' stop-color='#C62828'/><stop offset='1' stop-color='#2E7D32'/></linearGradient>"
               "<linearGradient id='wave' gradientUnits='userSpaceOnUse' x1='60' y1='0' x2='90' y2='0' spreadMethod='repeat'>"
               "<stop offset='0' stop-color='#6A1B9A'/><stop offset='1' stop-color='#FFFFFF'/></linearGradient></defs>"
               "<rect x='3' y='3' width='194' height='54' rx='8' fill='url(#sky)' stroke='url(#edge)' stroke-width='4'/>"
               "<circle cx='30' cy='30' r='20' fill='url(#sun)'/>"
               "%3"
               "%4</svg>")
        .arg(fading ? "0.6" : "1", fading ? "0.2" : "1",
             band ? "<rect x='60' y='42' width='130' height='10' rx='2' fill='url(#wave)'/>" : "",
             name ? "<text x='60' y='34' font-family='Noto Sans' font-size='22' fill='#102027'>Kiosk Mart</text>" : "");
}

// What the documents draw besides text: a text scaled down to its box, rounded and round boxes,
// a picture with transparency, a drawing, a barcode, a divider, and a filled, bordered box cut
// across a page break (drawn clipped on both pages). Its texts are in the document faces and
// in the face of the Latin role, whose outlines are not TrueType.
Document drawingDocument(bool latinRoleFace, bool syntheticStyles = false, bool withLogo = false)
{
    const FontSet fonts = FontSet::load();
    const TextStyle regular = fonts.style(fonts.face(FontRole::Regular), 11);
    Document document;
    document.setDefaultTextStyle(regular);
    MultiPage section;
    section.format = PageFormat::a4().withMargins(EdgeInsets::all(36));
    section.body.push_back(make<SizedBox>(
        160.0, std::nullopt,
        make<ScaleDownBox>(make<Text>("A line too wide for its box: 1,234,567.89 due", regular.withSize(14)))));
    BoxStyle rounded;
    rounded.fill = QColor(0xE3, 0xF2, 0xFD);
    rounded.border = Border::all(QColor(0x15, 0x65, 0xC0), 1.5);
    rounded.radius = 6;
    rounded.padding = EdgeInsets::all(8);
    section.body.push_back(make<Box>(rounded, make<Text>("Paid in full, thank you!", regular)));
    BoxStyle round;
    round.width = 40;
    round.height = 40;
    round.fill = QColor(0xC6, 0x28, 0x28);
    round.border = Border::all(Qt::black, 2);
    round.shape = BoxShape::Ellipse;
    section.body.push_back(make<Box>(round));

    QImage picture(48, 24, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgba(x * 5, 80, 200 - y * 6, 90 + x * 3));
    QByteArray png;
    QBuffer pngBuffer(&png);
    pngBuffer.open(QIODevice::WriteOnly);
    picture.save(&pngBuffer, "PNG");
    section.body.push_back(make<Image>(ImageSource::fromBytes(png), 96.0, 48.0, BoxFit::Fill));
    section.body.push_back(make<Image>(
        ImageSource::fromSvg(QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 60 30'>"
                                            "<defs><linearGradient id='g' x1='0' x2='1'><stop offset='0' stop-color='#1565C0'/>"
                                            "<stop offset='1' stop-color='#E3F2FD'/></linearGradient></defs>"
                                            "<rect x='2' y='2' width='56' height='26' rx='4' fill='#2E7D32'/>"
                                            "<circle cx='15' cy='15' r='8' fill='#FFEB3B'/>"
                                            "<rect x='30' y='8' width='24' height='14' fill='url(#g)'/></svg>")),
        120.0, 60.0, BoxFit::Contain));
    if (withLogo)
        section.body.push_back(make<Image>(ImageSource::fromSvg(gradientLogo(false, false, false)), 240.0, 72.0, BoxFit::Contain));
    section.body.push_back(make<Barcode>(QStringLiteral("ORV-12345"), 160.0, 40.0, true, regular.withSize(9)));
    section.body.push_back(make<Divider>(16, 2, QColor(0x75, 0x75, 0x75), 10, 10));
    if (latinRoleFace)
        section.body.push_back(make<Text>("Facture: Crème brûlée, 2 x 4,50", fonts.style(fonts.face(FontRole::Latin), 12)));
    if (syntheticStyles) {
        // Bold in a face that has no bold of its own, and slanted text in faces without italics.
        // (Words whose glyphs give their letters back one by one: QPdfWriter reads others
        // differently.)
        section.body.push_back(make<Text>(QStringLiteral("টাকা ১২৩৪ আশা"), fonts.style(fonts.face(FontRole::Bengali), 14, true)));
        TextStyle slanted = regular.withSize(13);
        slanted.italic = true;
        section.body.push_back(make<Text>("Thank you, come again!", slanted));
    }

    WidgetList lines;
    for (int i = 1; i <= 70; ++i)
        lines.push_back(make<Text>(QStringLiteral("Line %1 of the boxed list, Qty %2").arg(i).arg(i * 3), regular));
    BoxStyle boxed;
    boxed.fill = QColor(0xFF, 0xF8, 0xE1);
    boxed.border = Border::all(QColor(0xFF, 0x8F, 0x00), 1);
    boxed.padding = EdgeInsets::all(6);
    section.body.push_back(make<Box>(boxed, make<Column>(std::move(lines), MainAxisAlignment::Start,
                                                         CrossAxisAlignment::Start)));
    document.addMultiPage(std::move(section));
    return document;
}

struct Sample
{
    const char* name;
    std::function<Document()> build;
};

const std::vector<Sample>& samples()
{
    static const std::vector<Sample> list {
        { "latin_report",
          [] {
              return reportDocument(partyReport(
                  "Purchase Report",
                  { "Rahim Stores", "AVATAR Toys & Games", "Wawa Foods", "O'Brien (Pvt.) Ltd.", "Yakub-Traders",
                    "Fresh Valley Wholesale and Retail Traders", "Café Ünal", "Tomás Peña", "K.T. Market, Unit 7",
                    "Jyoti \"Best\" Sweets" },
                  70));
          } },
        { "latin_plain_report",
          [] {
              return reportDocument(partyReport("Due Report", { "Walk-in Customer", "Lotus Pharmacy", "V. K. Agencies" },
                                                40, ReportLook::Plain));
          } },
        { "arabic_report",
          [] {
              return reportDocument(partyReport("Sales Report",
                                                { "محمد علي", "شاي", "مكتبة النور للقرطاسية والأدوات المكتبية", "أحمد",
                                                  "سوق الخضار" },
                                                50));
          } },
        { "bengali_report",
          [] {
              return reportDocument(partyReport("Sales Report",
                                                { "চা ঘর", "রহিম স্টোর", "করিম এন্ড সন্স পাইকারি ও খুচরা বিক্রেতা",
                                                  "আশা", "ঢাকা মার্ট" },
                                                50));
          } },
        { "chinese_report",
          [] {
              return reportDocument(partyReport("Sales Report",
                                                { "王小明", "茶叶店", "北京华联超市有限公司第三分店", "山田太郎", "せんべい 茶" },
                                                50));
          } },
        { "mixed_report",
          [] {
              return reportDocument(partyReport("Sales Report",
                                                { "Ali علي 12", "Rice চাল 5kg", "Tea 茶 500g", "नमस्ते Store",
                                                  "Karim করিম (Dhaka)", "Nour نور - Branch 2", "Plain Latin Name" },
                                                50));
          } },
        { "engine", [] { return engineDocument(); } },
    };
    return list;
}

// What a reader gets back of a page: its text and the box of each word (a run of characters
// between blanks) in hundredths of a point.
QJsonObject readPage(PdfReader& pdf, int page)
{
    const QString raw = pdf.rawText(page);
    QJsonArray words;
    qsizetype i = 0;
    while (i < raw.size()) {
        while (i < raw.size() && raw.at(i).isSpace())
            ++i;
        const qsizetype start = i;
        while (i < raw.size() && !raw.at(i).isSpace())
            ++i;
        if (i > start) {
            const QRectF box = pdf.selectionBox(page, int(start), int(i - start));
            words.append(QJsonArray { qRound(box.x() * 100), qRound(box.y() * 100), qRound(box.width() * 100),
                                      qRound(box.height() * 100) });
        }
    }
    return QJsonObject { { "text", pdf.text(page) }, { "words", words } };
}

QJsonObject readDocument(const QByteArray& bytes)
{
    PdfReader pdf(bytes);
    QJsonArray pages;
    for (int p = 0; p < pdf.pageCount(); ++p)
        pages.append(readPage(pdf, p));
    return QJsonObject { { "pages", pages } };
}

// A glyph its face maps to no character (a ligature, the half form of a conjunct) has no text
// to give back: a reader gives its code in the embedded font instead (a control character) or
// the replacement character. Neither is text.
QString withoutGlyphCodes(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if ((c.unicode() < 0x20 && c != QLatin1Char('\n')) || c == QChar::ReplacementCharacter)
            continue;
        out.append(c);
    }
    return out;
}

// Pages against the pages they were: their number, each one's text and its word boxes.
void comparePages(const QJsonArray& before, const QJsonArray& after)
{
    QVERIFY(!before.isEmpty());
    QCOMPARE(after.size(), before.size());
    for (qsizetype p = 0; p < before.size(); ++p) {
        const QJsonObject was = before.at(p).toObject();
        const QJsonObject is = after.at(p).toObject();
        QCOMPARE(withoutGlyphCodes(is.value("text").toString()), withoutGlyphCodes(was.value("text").toString()));
        const QJsonArray wasWords = was.value("words").toArray();
        const QJsonArray isWords = is.value("words").toArray();
        QCOMPARE(isWords.size(), wasWords.size());
        for (qsizetype w = 0; w < wasWords.size(); ++w) {
            const QJsonArray a = wasWords.at(w).toArray();
            const QJsonArray b = isWords.at(w).toArray();
            for (qsizetype k = 0; k < 4; ++k) {
                // Hundredths of a point; one for the rounding of the reader's boxes.
                QVERIFY2(std::abs(a.at(k).toInt() - b.at(k).toInt()) <= 1,
                         qPrintable(QStringLiteral("page %1, word %2 (%3) moved: [%4] against [%5]")
                                        .arg(p + 1)
                                        .arg(w)
                                        .arg(is.value("text").toString().simplified().split(u' ').value(w))
                                        .arg(QString::fromUtf8(QJsonDocument(b).toJson(QJsonDocument::Compact)))
                                        .arg(QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact)))));
            }
        }
    }
}

// The blocks of 6 x 6 pixels whose mean colours differ by more than 12 in a channel: the edges
// of glyphs, anti-aliased a little apart, even out in a block; a fill, a line or a clip that is
// not where it was does not.
int differingBlocks(const QImage& x, const QImage& y)
{
    constexpr int kBlock = 6;
    const auto sum = [](const QImage& image, int left, int top, int channel) {
        int total = 0;
        for (int row = top; row < top + kBlock; ++row) {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(row));
            for (int col = left; col < left + kBlock; ++col)
                total += channel == 0 ? qRed(line[col]) : channel == 1 ? qGreen(line[col]) : qBlue(line[col]);
        }
        return total;
    };
    int differing = 0;
    for (int top = 0; top + kBlock <= x.height(); top += kBlock)
        for (int left = 0; left + kBlock <= x.width(); left += kBlock)
            for (int channel = 0; channel < 3; ++channel)
                if (std::abs(sum(x, left, top, channel) - sum(y, left, top, channel)) / (kBlock * kBlock) > 12) {
                    ++differing;
                    break;
                }
    return differing;
}

QString fixturePath(const QString& name)
{
    return QStringLiteral(ORVELLA_PAGE_FIXTURES "/%1.json").arg(name);
}

} // namespace

class TestPdfPages final : public QObject
{
    Q_OBJECT

private slots:
    void pagesAreAsBefore_data()
    {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < samples().size(); ++i)
            QTest::newRow(samples()[i].name) << int(i);
    }
    void pagesAreAsBefore()
    {
        QFETCH(int, index);
        const Sample& sample = samples()[std::size_t(index)];
        Document document = sample.build();
        const QByteArray bytes = document.save();
        const QJsonObject now = readDocument(bytes);

        const QString folder = qEnvironmentVariable("ORVELLA_WRITE_PAGE_FIXTURES");
        if (!folder.isEmpty()) {
            QFile out(QDir(folder).filePath(QString::fromLatin1(sample.name) + QStringLiteral(".json")));
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(QJsonDocument(now).toJson(QJsonDocument::Compact));
            if (qEnvironmentVariableIsSet("ORVELLA_KEEP_PDF")) {
                QFile pdf(QDir(folder).filePath(QString::fromLatin1(sample.name) + QStringLiteral(".pdf")));
                QVERIFY(pdf.open(QIODevice::WriteOnly));
                pdf.write(bytes);
            }
            return;
        }

        QFile in(fixturePath(QString::fromLatin1(sample.name)));
        QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable(in.fileName()));
        const QJsonArray before = QJsonDocument::fromJson(in.readAll()).object().value("pages").toArray();
        comparePages(before, now.value("pages").toArray());
    }

    // The documents' own writer puts on the page what QPdfWriter puts there: the same text and
    // word boxes (on the first page: from the second on, a reader gets QPdfWriter's text back a
    // letter a line) and, to the eye, the same drawing on every page.
    void writersAgree_data()
    {
        QTest::addColumn<bool>("latinRoleFace");
        QTest::addColumn<bool>("syntheticStyles");
        QTest::addColumn<bool>("gradientLogo");
        QTest::newRow("document faces") << false << false << false;
        QTest::newRow("with a face of other outlines") << true << false << false;
        QTest::newRow("bold and slanted by the font engine") << false << true << false;
        QTest::newRow("an SVG logo of gradients") << false << false << true;
    }
    void writersAgree()
    {
        QFETCH(bool, latinRoleFace);
        QFETCH(bool, syntheticStyles);
        QFETCH(bool, gradientLogo);
        const QByteArray qt = drawingDocument(latinRoleFace, syntheticStyles, gradientLogo).save(Document::Writer::Qt);
        const QByteArray own = drawingDocument(latinRoleFace, syntheticStyles, gradientLogo).save();
        QVERIFY(own.startsWith("%PDF-"));
        // Written by the documents' writer, not handed to QPdfWriter: its producer, and the
        // face of CFF outlines embedded as a CFF subset.
        QVERIFY(own.contains("/Producer <FEFF004F007200760065006C006C0061>"));
        QVERIFY(!qt.contains("/Producer <FEFF004F007200760065006C006C0061>"));
        if (latinRoleFace) {
            const QString text = QString::fromLatin1(own);
            const QRegularExpressionMatch descriptor = QRegularExpression(
                QStringLiteral(R"(/FontName /[A-Z]{6}\+GFSDidot-Regular [^>]*/FontFile3 (\d+) 0 R)"))
                                                           .match(text);
            QVERIFY(descriptor.hasMatch());
            QVERIFY(text.contains(
                QStringLiteral("\n%1 0 obj\n<< /Subtype /CIDFontType0C ").arg(descriptor.captured(1))));
        }
        const QJsonArray before = readDocument(qt).value("pages").toArray();
        const QJsonArray after = readDocument(own).value("pages").toArray();
        QCOMPARE(after.size(), before.size());
        QVERIFY(before.size() > 1);
        comparePages(QJsonArray { before.first() }, QJsonArray { after.first() });
        if (QTest::currentTestFailed())
            return;
        PdfReader a(qt), b(own);
        for (int p = 0; p < a.pageCount(); ++p) {
            QVERIFY(std::abs(b.pageSize(p).width() - a.pageSize(p).width()) < 0.01);
            QVERIFY(std::abs(b.pageSize(p).height() - a.pageSize(p).height()) < 0.01);
            const QImage x = a.render(p, 1.5), y = b.render(p, 1.5);
            QCOMPARE(y.size(), x.size());
            // The subsets carry no hinting programs, QPdfWriter's do: a reader that hints moves
            // the edge of a large glyph by a pixel here and there, and no more.
            const int differing = differingBlocks(x, y);
            QVERIFY2(differing <= 3,
                qPrintable(QStringLiteral("page %1: %2 blocks differ").arg(p + 1).arg(differing)));
        }
    }

    // An SVG logo of gradients and text stays vectors in the documents' own writer, as in
    // QPdfWriter's: no picture in the file; the gradients are shadings, the fading one through
    // a soft mask; the logo's text (outlines, as the SVG renderer draws it) reads as there. The
    // page looks as Qt paints the logo on white (QPdfWriter's own file does not: it draws the
    // fading gradient darker).
    void svgLogoStaysVectors()
    {
        const QString logo = gradientLogo(true);
        const auto logoDocument = [&] {
            Document document;
            document.addPage(Page { PageFormat::custom(300, 120), EdgeInsets::all(20), [&](const PageContext&) {
                                       return make<Image>(ImageSource::fromSvg(logo), 260.0, 78.0, BoxFit::Contain);
                                   } });
            return document;
        };
        const QByteArray own = logoDocument().save();
        const QByteArray qt = logoDocument().save(Document::Writer::Qt);
        QVERIFY(own.contains("/Producer <FEFF004F007200760065006C006C0061>"));
        QVERIFY(!qt.contains("/Subtype /Image"));
        QVERIFY(!own.contains("/Subtype /Image"));
        QVERIFY(own.contains("/ShadingType 2"));
        QVERIFY(own.contains("/ShadingType 3"));
        QVERIFY(own.contains("/SMask << /Type /Mask /S /Luminosity"));
        PdfReader mine(own), theirs(qt);
        QCOMPARE(mine.text(0), theirs.text(0));
        constexpr double kScale = 3;
        const QImage page = mine.render(0, kScale);
        QImage painted(page.size(), QImage::Format_RGB32);
        painted.fill(Qt::white);
        QPainter painter(&painted);
        painter.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer(logo.toUtf8()).render(&painter, QRectF(20 * kScale, 21 * kScale, 260 * kScale, 78 * kScale));
        painter.end();
        const int differing = differingBlocks(page, painted);
        QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 blocks differ").arg(differing)));
    }
};

QTEST_MAIN(TestPdfPages)
#include "test_pdf_pages.moc"
