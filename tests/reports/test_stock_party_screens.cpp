/*
 * Drives the report screens as a user would: a fixture serves fixed JSON, a screen is pushed on
 * its navigator, and the tests read the shown rows, click buttons and read back the PDF handed to
 * a fake file opener. The response has to be set before the screen is pushed, and the tests then
 * wait, since the lists arrive later. Small lists check contents, permissions and documents; a
 * generated list of 10,000 batches checks counts, colours, search and scroll position in a long
 * table. Each test makes its own fixture, so nothing carries over between them.
 */
#include "reports_fixture.h"

#include "core/platform/fakes/fake_camera_frames.h"
#include "documents/pdf_reader.h"

#include "core/report/ui/report_table.h"
#include "products/logic/product_providers.h"
#include "reports/ui/combo_report_screen.h"
#include "reports/ui/expiry_report_screen.h"
#include "reports/ui/top_five_party_screen.h"
#include "reports/ui/top_five_product_screen.h"

#include <QDateEdit>
#include <QBuffer>
#include <QLineEdit>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace orvella;
using namespace orvella::reports;
using orvella::test::FakeResponse;
using orvella::test::waitUntil;
using reports_test::ReportsScreen;
using reports_test::openedFile;
using reports_test::button;

namespace {

// Lead has the higher amount and Busy the higher count, so their order tells which of the two
// ranked them. Idle has nothing to rank by, and Shop is the one customer.
const QByteArray kParties = R"({"data":[
  {"id":1,"name":"Lead","type":" supplier","purchases_count":1,"total_purchase_amount":900,"phone":"0171"},
  {"id":2,"name":"Busy","type":"Supplier","purchases_count":40,"total_purchase_amount":100,"due":1500.5},
  {"id":3,"name":"Idle","type":"Supplier","purchases_count":0},
  {"id":4,"name":"Shop","type":"Retailer","sales_count":3,"total_sale_paid":2500,"total_sale_amount":2600}]})";

const QByteArray kProducts = R"({"data":[
  {"id":1,"productName":"Tea","productCode":"T1","sale_details_sum_quantities":12,"total_sale_amount":1250},
  {"id":2,"productName":"Rice","sale_details_sum_quantities":40},
  {"id":3,"productName":"Salt"}]})";

// Seen from 2024-01-15 09:30, B1 has expired, B2 has 2 days left, X has 4 and B3 is more than 30
// days away. B2 and B3 have no price of their own and are valued at the product's 10.
const QByteArray kBatches = R"({"data":[
  {"id":1,"productName":"Milk","productCode":"M1","productPurchasePrice":10,"stocks":[
     {"batch_no":"B1","productStock":3,"productPurchasePrice":8,"productSalePrice":11,"expire_date":"2024-01-14"},
     {"batch_no":"B2","productStock":2,"expire_date":"2024-01-18"},
     {"batch_no":"B3","productStock":1,"expire_date":"2024-03-01"}]},
  {"id":2,"productName":"Bread","stocks":[{"batch_no":"X","productStock":4,"productPurchasePrice":2,"expire_date":"2024-01-20"}]}]})";

// 2,000 products of five batches each, one batch in each band as seen at the fixture's now
// (2024-01-15 09:30): expired 5 days ago, due in 4, 11, 20 and 59 days. Batch b holds b + 1
// units at a unit purchase price of 2; the sale price is the product's, 4.
constexpr int kManyProducts = 2000;
// This table and the two below are read with the same batch index, the one manyBatches() writes
// into the batch number, so their entries have to stay in step.
const char* const kBandDays[] = {"2024-01-10", "2024-01-20", "2024-01-27", "2024-02-05", "2024-03-15"};
const char* const kBandTexts[] = {"Expired 5 days ago", "Expires in 4 days", "Expires in 11 days", "Expires in 20 days",
                                  "Expires in 59 days"};
const QColor kBandColours[] = {QColor(0xE5, 0x39, 0x35), QColor(0xFB, 0x8C, 0x00), QColor(0xFF, 0xB3, 0x00),
                               QColor(0xFF, 0xB3, 0x00), QColor(0x43, 0xA0, 0x47)};

// Writes the batches of a product in the order of kBandDays. One product holds 1 + 2 + 3 + 4 + 5 =
// 15 units at 2, which is $30, and all 2,000 together $60000; the stock values expected from the
// long list come from this sum.
QByteArray manyBatches()
{
    QByteArray out = R"({"data":[)";
    for (int p = 0; p < kManyProducts; ++p) {
        // The single arg(p) replaces every %1, so id, name and code get the same number.
        out += (p ? "," : "")
               + QStringLiteral(R"({"id":%1,"productName":"Item %1","productCode":"I%1",)"
                                R"("productSalePrice":4,"stocks":[)")
                     .arg(p)
                     .toUtf8();
        for (int b = 0; b < 5; ++b)
            out += (b ? "," : "")
                   + QStringLiteral(R"({"batch_no":"L%1-%2","productStock":%3,"productPurchasePrice":2,)"
                                    R"("expire_date":"%4"})")
                         .arg(p)
                         .arg(b)
                         .arg(b + 1)
                         .arg(QLatin1String(kBandDays[b]))
                         .toUtf8();
        out += "]}";
    }
    return out + "]}";
}

// The five cells of product p's batch b, as the table writes them.
QStringList batchTexts(int p, int b)
{
    // Compared as whole strings, line breaks included. The batches carry no sale price, so S shows
    // the product's $4 in all of them.
    return {QStringLiteral("Item %1\nCode: I%1").arg(p), QStringLiteral("L%1-%2").arg(p).arg(b), QString::number(b + 1),
            QStringLiteral("P: $2\nS: $4"),
            QString::fromLatin1(kBandDays[b]) + u'\n' + QString::fromLatin1(kBandTexts[b])};
}

QStringList rowTexts(const ReportTable* table, int row)
{
    QStringList texts;
    for (int column = 0; column < 5; ++column)
        texts << table->text(row, column);
    return texts;
}

// The rows the table's viewport shows now: the first and the last (partly shown ones included).
std::pair<int, int> rowsInView(const ReportTable* table)
{
    // rowAt() gives -1 where there is no row. At the bottom edge that means the list ends above
    // it, so the last row is taken; for an empty table both results are -1.
    const int first = table->rowAt(0);
    const int last = table->rowAt(table->viewport()->height() - 1);
    return {first, last < 0 ? table->rowCount() - 1 : last};
}

// Whether the painted cell shows colour (the text's solid pixels).
bool paintedIn(ReportTable* table, int row, int column, const QColor& colour)
{
    // Grabs just the cell's rectangle from the viewport, so the row has to be scrolled into view
    // first. The edges of letters are blended with the ground, so one pixel of the exact colour is
    // taken as proof; the mask drops the alpha byte.
    const QImage image = table->viewport()->grab(table->visualRect(table->model()->index(row, column))).toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour.rgb() & 0xFFFFFF))
                return true;
    return false;
}

// One screen over the 10,000 batches, shown and filled.
struct ManyBatches
{
    ReportsScreen f;
    // Both pointers refer to widgets handed to f.nav; this struct deletes neither.
    ExpiryReportScreen* screen = nullptr;
    ReportTable* table = nullptr;

    // Does not wait for the rows: a failed QVERIFY in here would return from the constructor and
    // not from the test. So a test has to check filled() before it touches the table.
    ManyBatches()
    {
        f.server.on("GET", "/api/v1/products", FakeResponse::json(manyBatches()));
        screen = new ExpiryReportScreen(f.context, {});
        f.nav->push(screen);
        table = screen->table();
    }
    // Visibility is part of the condition because rowAt(), clicks and grabs work on the laid out
    // table. The limit of 20000 belongs to this wait; the other waits here use the default of
    // waitUntil.
    bool filled()
    {
        return waitUntil([&] { return table->rowCount() == 5 * kManyProducts && table->isVisible(); }, 20000);
    }
    QString stockValue() const { return screen->findChild<QLabel*>(QStringLiteral("expiryStockValue"))->text(); }
};

} // namespace

class TestStockPartyScreens final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { S::load(QStringLiteral("en")); }

    void supplierCardsAndDocumentAgree()
    {
        ReportsScreen f;
        f.server.on("GET", "/api/v1/parties", FakeResponse::json(kParties));
        ReportHooks hooks;
        // Takes the place of the ledger page. Its object name carries the id and name of the party
        // the hook was called with, so the last check can tell whose ledger was opened.
        hooks.partyLedger = [](const parties::Party& party) {
            auto* page = new QWidget;
            page->setObjectName(QStringLiteral("ledger:") + party.idText() + u':' + party.name.value_or(QString()));
            return page;
        };
        auto* screen = new TopFivePartyScreen(f.context, TopFivePartyScreen::Kind::Suppliers, hooks);
        f.nav->push(screen);
        QVERIFY(waitUntil([&] { return screen->ranked().size() == 2; }));
        const QStringList texts = screen->shownTexts();
        // contains() on a string list wants a whole entry, so these are complete texts as the
        // cards show them. On a failure the message lists all the texts.
        for (const char* part : {"Lead", "Busy", "Due: $1,500.5", "Total Purchase : 40", "Phone Number: 0171"})
            QVERIFY2(texts.contains(QString::fromUtf8(part)), qPrintable(texts.join(QStringLiteral(" | "))));
        QVERIFY(!texts.contains(QStringLiteral("Idle")));
        f.shot(QStringLiteral("top-five-supplier"));
        QTest::mouseClick(button(screen, "topFivePartyPdf"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !f.fakes.fileOpener->opened.isEmpty(); }));
        // Read back from the file that went to the opener: Idle has to be missing here as well as
        // from the cards.
        const QString page = test::PdfReader(openedFile(f)).text(0);
        QVERIFY(page.contains(QStringLiteral("Top 5 Supplier")));
        QVERIFY(page.contains(QStringLiteral("Lead")));
        QVERIFY(page.contains(QStringLiteral("Busy")));
        QVERIFY(!page.contains(QStringLiteral("Idle")));
        // A supplier card opens that party's ledger.
        QTest::mouseClick(screen->findChild<QWidget*>(QStringLiteral("topFivePartyCard0")), Qt::LeftButton);
        // Card 0 belongs to the first ranked party, so the expected name is built from that one.
        const QString expected = QStringLiteral("ledger:") + screen->ranked().first().idText() + u':'
                                 + screen->ranked().first().name.value_or(QString());
        QVERIFY(waitUntil([&] { return f.nav->currentPage()->objectName() == expected; }));
    }

    // The only right given is for sales. There is no arrival to wait for, so the test lets the
    // screen settle and then looks for nothing. The PDF button is hidden, unlike on the expiry
    // screen, where it stays and refuses.
    void customersWithoutTheRightSeeNothing()
    {
        ReportsScreen f(R"({"sales":{"read":"1"}})");
        f.server.on("GET", "/api/v1/parties", FakeResponse::json(kParties));
        auto* screen = new TopFivePartyScreen(f.context, TopFivePartyScreen::Kind::Customers, {});
        f.nav->push(screen);
        f.settle();
        // Either no texts at all or a hidden first card will do; the card is looked up only when
        // there are texts.
        QVERIFY(screen->shownTexts().isEmpty() || !screen->findChild<QWidget*>(QStringLiteral("topFivePartyCard0"))->isVisible());
        QVERIFY(!button(screen, "topFivePartyPdf")->isVisible());
    }

    // Without the report's right the list is refused and the PDF button answers in red.
    void expiryWithoutTheRightRefusesThePdf()
    {
        ReportsScreen f(R"({"products":{"read":"1"}})");
        f.server.on("GET", "/api/v1/products", FakeResponse::json(kBatches));
        auto* screen = new ExpiryReportScreen(f.context, {});
        f.nav->push(screen);
        QVERIFY(waitUntil([&] { return screen->findChild<QWidget*>(QStringLiteral("reportDenied"))->isVisible(); }));
        QVERIFY(button(screen, "expiryPdf")->isVisible());
        QTest::mouseClick(button(screen, "expiryPdf"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return f.snackText() == u"You do not have permission to create pdf."; }));
        // Checked after the message has appeared, so the click has been answered by the time the
        // opener is found unused.
        QVERIFY(f.fakes.fileOpener->opened.isEmpty());
    }

    // Fewer than five products have sold, so Salt is listed third with 0 units. Rice leads with 40
    // units against Tea's 12 although it has no amount, and shows a dash for its missing code. The
    // table groups thousands as 1,250, while the document prints 1250.00.
    void topProductsTable()
    {
        ReportsScreen f;
        f.server.on("GET", "/api/v1/products", FakeResponse::json(kProducts));
        auto* screen = new TopFiveProductScreen(f.context, {});
        f.nav->push(screen);
        QVERIFY(waitUntil([&] { return screen->ranked().size() == 3; }));
        auto* table = screen->findChild<QTableWidget*>(QStringLiteral("topFiveProductTable"));
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Rice"));
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("-"));
        QCOMPARE(table->item(1, 3)->text(), QStringLiteral("1,250"));
        QCOMPARE(table->item(2, 2)->text(), QStringLiteral("0"));
        QTest::mouseClick(button(screen, "topFiveProductPdf"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !f.fakes.fileOpener->opened.isEmpty(); }));
        const QString page = test::PdfReader(openedFile(f)).text(0);
        QVERIFY(page.contains(QStringLiteral("Top 5 Product Report")));
        QVERIFY(page.contains(QStringLiteral("1250.00")));
    }

    void expiryFilterAndDocument()
    {
        ReportsScreen f;
        f.server.on("GET", "/api/v1/products", FakeResponse::json(kBatches));
        auto* screen = new ExpiryReportScreen(f.context, {});
        f.nav->push(screen);
        QVERIFY(waitUntil([&] { return screen->rows().size() == 4; }));
        auto* value = screen->findChild<QLabel*>(QStringLiteral("expiryStockValue"));
        QCOMPARE(value->text(), QStringLiteral("$62")); // 3 x 8 + 2 x 10 + 1 x 10 + 4 x 2
        f.shot(QStringLiteral("expiry-report"));

        ExpiryFilterSheet* sheet = screen->openFilterSheet();
        sheet->chooseStatus(ExpiryStatus::SevenDays);
        sheet->apply();
        QVERIFY(waitUntil([&] { return screen->rows().size() == 2; }));
        // B2 and X are left: 2 x 10 + 4 x 2.
        QCOMPARE(value->text(), QStringLiteral("$28"));

        // The custom range: a To day before the From day is refused.
        sheet = screen->openFilterSheet();
        sheet->chooseStatus(ExpiryStatus::Custom);
        // Choosing Custom fills in a range by itself, from seven days before the fixture's day up
        // to that day.
        QCOMPARE(sheet->filter().from->date(), QDate(2024, 1, 8));
        sheet->pickTo(QDate(2024, 1, 1));
        QCOMPARE(sheet->warning(), QStringLiteral("To Date cannot be before From Date."));
        // Taken only when the variable names a folder. The sheet is shown for the picture and
        // hidden again before the steps go on.
        if (const QString folder = qEnvironmentVariable("ORVELLA_SHOTS"); !folder.isEmpty()) {
            sheet->show();
            f.settle();
            sheet->grab().save(folder + QStringLiteral("/expiry-filter-sheet.png"));
            sheet->hide();
        }
        // The refused To day was not kept: the 15th is still the one that Custom filled in.
        QCOMPARE(sheet->filter().to->date(), QDate(2024, 1, 15));
        // The other way to turn the range round: From moves to the 18th, past To on the 15th.
        // After apply() the warning stands.
        sheet->pickFrom(QDate(2024, 1, 18));
        sheet->apply();
        QCOMPARE(sheet->warning(), QStringLiteral("To Date cannot be before From Date."));
        // Four rows mean that the seven day status applied earlier is gone too, not just the range
        // in the sheet.
        sheet->clearFilters();
        QVERIFY(waitUntil([&] { return screen->rows().size() == 4; }));

        // Every listed batch is in the document.
        QTest::mouseClick(button(screen, "expiryPdf"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !f.fakes.fileOpener->opened.isEmpty(); }));
        const QString page = test::PdfReader(openedFile(f)).text(0);
        if (const QString folder = qEnvironmentVariable("ORVELLA_SHOTS"); !folder.isEmpty())
            QFile::copy(f.fakes.fileOpener->opened.last(), folder + QStringLiteral("/expiry-report.pdf"));
        // All four dates have to be printed, and the period starts at the earliest of them, B1's.
        for (const char* part : {"Expired List", "2024-01-14", "2024-01-18", "2024-03-01", "2024-01-20", "Duration: 14-01-2024"})
            QVERIFY2(page.contains(QString::fromLatin1(part)), part);
    }

    // Each band of 10,000 batches: the rows counted, the texts and colour of every row in view
    // (at the top and after scrolling to the end) and the stock value.
    void expiryBandsOfTenThousandBatches_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("band"); // the one batch of each product listed; -1: all five
        QTest::addColumn<QString>("value");
        // All is 2,000 x $30. A single band b holds 2,000 batches of b + 1 units at 2, so 15 days,
        // where b is 2, gives $12000. The fifth batch of a product is 59 days away and appears
        // under All only.
        QTest::newRow("All") << int(ExpiryStatus::All) << -1 << QStringLiteral("$60000");
        QTest::newRow("Expired") << int(ExpiryStatus::Expired) << 0 << QStringLiteral("$4000");
        QTest::newRow("7 days") << int(ExpiryStatus::SevenDays) << 1 << QStringLiteral("$8000");
        QTest::newRow("15 days") << int(ExpiryStatus::FifteenDays) << 2 << QStringLiteral("$12000");
        QTest::newRow("30 days") << int(ExpiryStatus::ThirtyDays) << 3 << QStringLiteral("$16000");
    }
    void expiryBandsOfTenThousandBatches()
    {
        QFETCH(int, status);
        QFETCH(int, band);
        QFETCH(QString, value);
        ManyBatches m;
        QVERIFY(m.filled());
        // The screen starts with all batches, so that case needs no sheet.
        if (status != int(ExpiryStatus::All)) {
            ExpiryFilterSheet* sheet = m.screen->openFilterSheet();
            sheet->chooseStatus(ExpiryStatus(status));
            sheet->apply();
        }
        const int count = band < 0 ? 5 * kManyProducts : kManyProducts;
        QVERIFY(waitUntil([&] { return m.table->rowCount() == count; }));
        QCOMPARE(m.stockValue(), value);
        // Turns a table row into product and batch, which works because the table keeps the order
        // of the list. Under All, row 7 is product 1, batch 2; within a band the row number is the
        // product itself.
        const auto expected = [&](int row) {
            return band < 0 ? std::pair{row / 5, row % 5} : std::pair{row, band};
        };
        // A failed check in here returns from the lambda only: the test is marked as failed, but
        // its next lines still run.
        const auto checkInView = [&] {
            const auto [first, last] = rowsInView(m.table);
            // Demands at least five rows in view, so the loop cannot pass after comparing next to
            // nothing.
            QVERIFY(first >= 0 && last >= first + 4);
            for (int row = first; row <= last; ++row) {
                const auto [p, b] = expected(row);
                QCOMPARE(rowTexts(m.table, row), batchTexts(p, b));
                // This is the colour the table hands out for the cell; paintedIn() below looks for
                // it in the painted pixels.
                QCOMPARE(m.table->cell(row, 4, Qt::ForegroundRole).value<QBrush>().color(), kBandColours[b]);
            }
        };
        checkInView();
        QCOMPARE(rowsInView(m.table).first, 0);
        // The status line is painted in its band's colour, the other columns are not.
        QVERIFY(paintedIn(m.table, 0, 4, kBandColours[expected(0).second]));
        QVERIFY(!paintedIn(m.table, 0, 0, kBandColours[expected(0).second]));
        m.table->scrollToBottom();
        // Waits for both ends: the last row has to be in view and the first one out of it, which
        // shows that the table really scrolled.
        QVERIFY(waitUntil([&] { return rowsInView(m.table).second == count - 1 && rowsInView(m.table).first > 0; }));
        checkInView();
        QVERIFY(paintedIn(m.table, count - 1, 4, kBandColours[expected(count - 1).second]));
    }

    // Typing narrows the 10,000 rows by product name, code or batch number, within the status;
    // clearing the search brings every row back.
    void expirySearchNarrows_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("firstRow");
        QTest::addColumn<QString>("value");
        QTest::newRow("name") << int(ExpiryStatus::All) << QStringLiteral("item 1999") << 5 << batchTexts(1999, 0)
                              << QStringLiteral("$30");
        QTest::newRow("code, any case") << int(ExpiryStatus::All) << QStringLiteral("I1999") << 5
                                        << batchTexts(1999, 0) << QStringLiteral("$30");
        // Finds products 5, 50 to 59 and 500 to 599. That is 111 products with five batches each,
        // so 555 rows worth 111 x $30. With its blanks kept, the text would match nothing, since
        // no name goes on after its number.
        QTest::newRow("name prefix, spaces trimmed") << int(ExpiryStatus::All) << QStringLiteral(" ITEM 5 ") << 555
                                                     << batchTexts(5, 0) << QStringLiteral("$3330");
        // Just one batch number contains this text: L17-3, for example, has a 1 between the letter
        // and the 7. The batch holds 4 units at 2.
        QTest::newRow("batch") << int(ExpiryStatus::All) << QStringLiteral("l7-3") << 1 << batchTexts(7, 3)
                               << QStringLiteral("$8");
        // Products 19, 190 to 199 and 1900 to 1999 are again 111, but the band leaves one batch of
        // each, with 2 units at 2, so 111 x $4.
        QTest::newRow("within a band") << int(ExpiryStatus::SevenDays) << QStringLiteral("item 19") << 111
                                       << batchTexts(19, 1) << QStringLiteral("$444");
        QTest::newRow("nothing matches") << int(ExpiryStatus::All) << QStringLiteral("zzz") << 0 << QStringList()
                                         << QStringLiteral("$0");
    }
    void expirySearchNarrows()
    {
        QFETCH(int, status);
        QFETCH(QString, typed);
        QFETCH(int, count);
        QFETCH(QStringList, firstRow);
        QFETCH(QString, value);
        ManyBatches m;
        QVERIFY(m.filled());
        if (status != int(ExpiryStatus::All)) {
            ExpiryFilterSheet* sheet = m.screen->openFilterSheet();
            sheet->chooseStatus(ExpiryStatus(status));
            sheet->apply();
        }
        auto* search = m.screen->findChild<QLineEdit*>(QStringLiteral("reportSearch"));
        QTest::keyClicks(search, typed);
        QVERIFY(waitUntil([&] { return m.table->rowCount() == count; }));
        QCOMPARE(m.stockValue(), value);
        auto* empty = m.screen->findChild<QWidget*>(QStringLiteral("expiryEmpty"));
        // The table and the empty notice take turns: one is visible exactly when the other is not.
        QCOMPARE(m.table->isVisible(), count > 0);
        QCOMPARE(empty->isVisible(), count == 0);
        if (count > 0) {
            QCOMPARE(rowTexts(m.table, 0), firstRow);
            QCOMPARE(rowsInView(m.table).first, 0);
        }
        // Clearing takes away the search and not the status, so within a band 2,000 rows come back
        // and not 10,000.
        QTest::mouseClick(button(m.screen, "reportSearchClear"), Qt::LeftButton);
        const int all = status == int(ExpiryStatus::All) ? 5 * kManyProducts : kManyProducts;
        QVERIFY(waitUntil([&] { return m.table->rowCount() == all && m.table->isVisible(); }));
        QVERIFY(!empty->isVisible());
    }

    // A refresh that brings another list shows its rows at once, under the same search.
    void expiryRefreshShowsTheNewList()
    {
        ReportsScreen f;
        f.server.on("GET", "/api/v1/products", FakeResponse::json(kBatches));
        auto* screen = new ExpiryReportScreen(f.context, {});
        f.nav->push(screen);
        QVERIFY(waitUntil([&] { return screen->rows().size() == 4; }));
        screen->setSearchText(QStringLiteral("milk"));
        // Compared without a wait, so setSearchText() has to narrow the table before it returns.
        QCOMPARE(screen->table()->rowCount(), 3);
        // The new answer has to be in place before refresh() asks for the list again.
        f.server.on("GET", "/api/v1/products", FakeResponse::json(R"({"data":[
          {"id":1,"productName":"Milk","productCode":"M1","stocks":[
             {"batch_no":"B9","productStock":7,"productPurchasePrice":3,"expire_date":"2024-01-16"}]}]})"));
        f.container.refresh(products::productProvider);
        QVERIFY(waitUntil([&] { return screen->table()->rowCount() == 1; }));
        // Neither the batch nor the product has a sale price, which shows as $0. The start of the
        // 16th is 14 and a half hours ahead, so no whole day is left and the text says today.
        QCOMPARE(rowTexts(screen->table(), 0),
                 (QStringList{QStringLiteral("Milk\nCode: M1"), QStringLiteral("B9"), QStringLiteral("7"),
                              QStringLiteral("P: $3\nS: $0"), QStringLiteral("2024-01-16\nExpires today")}));
        QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("expiryStockValue"))->text(), QStringLiteral("$21"));
    }

    // A click on a row selects nothing and opens nothing; the rows stay as they were, and so does
    // the place in the list after a refresh.
    void expiryRowClickKeepsTheList()
    {
        ManyBatches m;
        QVERIFY(m.filled());
        // Row 4000 is product 800, batch 0. It lies far from both ends, so a table that jumped
        // back to the top would be noticed.
        m.table->scrollTo(m.table->model()->index(4000, 0), QAbstractItemView::PositionAtTop);
        QVERIFY(waitUntil([&] { return rowsInView(m.table).first == 4000; }));
        const QRect cell = m.table->visualRect(m.table->model()->index(4001, 1));
        QTest::mouseClick(m.table->viewport(), Qt::LeftButton, {}, cell.center());
        m.f.settle();
        // The cast gives both sides the same pointer type for the comparison.
        QCOMPARE(m.f.nav->currentPage(), static_cast<QWidget*>(m.screen));
        QVERIFY(m.table->selectionModel()->selectedIndexes().isEmpty());
        QCOMPARE(rowsInView(m.table).first, 4000);
        QCOMPARE(rowTexts(m.table, 4001), batchTexts(800, 1));
        QCOMPARE(m.table->rowCount(), 5 * kManyProducts);
        // A refresh brings the list anew (the last batch now holds one unit more) and the place in
        // it stays.
        QByteArray again = manyBatches();
        // The fifth batch of a product is the one with 5 units, so the last match belongs to the
        // last product. The 16 in the next line is the length of the text being replaced.
        const qsizetype last = again.lastIndexOf(R"("productStock":5)");
        again.replace(last, 16, R"("productStock":6)");
        m.f.server.on("GET", "/api/v1/products", FakeResponse::json(again));
        m.f.container.refresh(products::productProvider);
        // The number of rows stays the same, so the stock value is the sign that the new list has
        // arrived: one more unit at 2 makes $60002.
        QVERIFY(waitUntil([&] { return m.stockValue() == QStringLiteral("$60002"); }));
        QCOMPARE(m.table->rowCount(), 5 * kManyProducts);
        QCOMPARE(rowsInView(m.table).first, 4000);
    }

    // The search narrows the screen and not the document: with nothing shown, the PDF still lists
    // the combos and their total of 120 + 30.5. Loud box is in neither, since its type is in
    // capitals.
    void comboSearchAndDocument()
    {
        ReportsScreen f;
        f.server.on("GET", "/api/v1/products", FakeResponse::json(R"({"data":[
            {"id":1,"productName":"Gift box","productCode":"GB-1","product_type":"combo","productSalePrice":120},
            {"id":2,"productName":"Loud box","product_type":"COMBO"},
            {"id":3,"productName":"Breakfast","product_type":"combo","productSalePrice":30.5}]})"));
        auto* screen = new ComboReportScreen(f.context, {});
        f.nav->push(screen);
        QVERIFY(waitUntil([&] { return screen->shownNames().size() == 2; }));
        screen->setSearchText(QStringLiteral("zzz"));
        QVERIFY(screen->shownNames().isEmpty());
        QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("comboEmpty"))->text(),
                 QStringLiteral("No products match your search."));
        QTest::mouseClick(button(screen, "comboReportPdf"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !f.fakes.fileOpener->opened.isEmpty(); }));
        QVERIFY(f.fakes.fileOpener->opened.last().endsWith(QStringLiteral("Orvella-Kiosk-combo-report.pdf")));
        const QString page = test::PdfReader(openedFile(f)).text(0);
        QVERIFY(page.contains(QStringLiteral("Breakfast")));
        QVERIFY(page.contains(QStringLiteral("150.50")));
    }

    // The scan button fills the search; rows carry the picture or the initials; a click opens
    // the product's details.
    void comboScanPicturesAndDetails()
    {
        ReportsScreen f;
        // With no camera the scanner is worked through its field for a typed code, which the test
        // fills in below.
        f.fakes.cameraFrames->available = false;
        // Makes the picture in memory, so the test needs no image file. The buffer writes into png
        // and has to be open before save().
        QImage red(8, 8, QImage::Format_ARGB32);
        red.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        red.save(&buffer, "PNG");
        // The product names its picture without a leading slash; the request is expected from the
        // root of the server.
        f.server.on("GET", "/uploads/gift.png", FakeResponse::text(200, png, "image/png"));
        f.server.on("GET", "/api/v1/products", FakeResponse::json(R"({"data":[
            {"id":1,"productName":"Gift box","productCode":"GB-1","product_type":"combo","productPicture":"uploads/gift.png"},
            {"id":3,"productName":"Breakfast","productCode":"BF-9","product_type":"combo"}]})"));
        QStringList opened;
        ReportHooks hooks;
        // opened is captured by reference and gathers the calls, so the last check also shows that
        // one click called the hook once.
        hooks.productDetails = [&opened](const products::Product& product) {
            opened << product.productName.value_or(QString());
            auto* page = new QWidget;
            page->setObjectName(QStringLiteral("productDetailsPage"));
            return page;
        };
        auto* screen = new ComboReportScreen(f.context, hooks);
        f.nav->push(screen);
        QVERIFY(waitUntil([&] { return screen->shownNames().size() == 2; }));
        auto* table = screen->findChild<ReportTable*>(QStringLiteral("comboTable"));
        // The picture arrives for the first row; the second shows its initials.
        const auto centre = [table](int row) {
            // An 8 x 8 picture has no pixel at (20, 4), so the icon must have been scaled up for
            // the first row to pass. For the row without a picture the same point is compared with
            // the pale ground of the initials.
            const QIcon icon = table->cell(row, 0, Qt::DecorationRole).value<QIcon>();
            return icon.pixmap(QSize(40, 40)).toImage().pixelColor(20, 4);
        };
        QVERIFY(waitUntil([&] { return centre(0) == QColor(Qt::red); }));
        QCOMPARE(centre(1).rgb() & 0xFFFFFF, QColor(0xFE, 0xF0, 0xF1).rgb() & 0xFFFFFF);
        // However often the cell was read during the wait, the picture was fetched once.
        QCOMPARE(f.server.requestsTo("GET", QStringLiteral("/uploads/gift.png")).size(), 1);
        f.shot(QStringLiteral("combo-report"));
        // Pictures go without the session token.
        QVERIFY(!f.server.requestsTo("GET", QStringLiteral("/uploads/gift.png")).first().rawHeaders.toLower().contains("authorization"));

        QTest::mouseClick(button(screen, "comboScan"), Qt::LeftButton);
        QLineEdit* code = nullptr;
        // Searched for from the window, since the scanner need not lie inside the report screen.
        // The assignment in the condition keeps the pointer for the typing that follows.
        QVERIFY(waitUntil([&] { return (code = f.window.findChild<QLineEdit*>(QStringLiteral("scannerManualCode"))) != nullptr; }));
        QTest::keyClicks(code, QStringLiteral("BF-9"));
        QTest::keyClick(code, Qt::Key_Return);
        QVERIFY(waitUntil([&] { return screen->shownNames() == QStringList{QStringLiteral("Breakfast")}; }));
        QCOMPARE(screen->findChild<QLineEdit*>(QStringLiteral("reportSearch"))->text(), QStringLiteral("BF-9"));

        // Under the search Breakfast is the one row left, so row 0 is no longer Gift box.
        const QRect cell = table->visualRect(table->model()->index(0, 2));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(waitUntil([&] { return f.pageName() == QStringLiteral("productDetailsPage"); }));
        QCOMPARE(opened, QStringList{QStringLiteral("Breakfast")});
    }
};

// Widgets need the full application object that QTEST_MAIN makes.
QTEST_MAIN(TestStockPartyScreens)
#include "test_stock_party_screens.moc"
