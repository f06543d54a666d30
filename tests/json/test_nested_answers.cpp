// Answers nested very deeply, read by every reader that descends through them. Each case runs in
// a child process (this program started again with "--read"), so that a reader that overflows
// its stack shows as a crashed child instead of taking the test down with it.

#include "core/json/json.h"
#include "core/json/json_depth.h"
#include "core/json/json_view.h"
#include "core/json/lenient.h"
#include "core/json/list_answer.h"
#include "core/json/strict.h"
#include "core/records/purchase_transaction.h"
#include "core/records/sales_transaction_model.h"
#include "invoices/logic/invoice_api_models.h"
#include "parties/logic/party_repository.h"
#include "products/logic/product.h"
#include "products/logic/product_list_decoding.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <exception>
#include <string>

using namespace orvella;

namespace {

// A value nested `depth` levels deep in the given shape, with a number at the bottom.
//   array:  [[[...[1]...]]]
//   object: {"a":{"a":...{"a":1}...}}
//   chain:  a product whose batch holds a product whose batch holds ... (the recursive records)
QByteArray nested(const QByteArray& shape, int depth)
{
    QByteArray open;
    QByteArray close;
    QByteArray bottom = "1";
    if (shape == "array") {
        open = "[";
        close = "]";
    } else if (shape == "object") {
        open = "{\"a\":";
        close = "}";
    } else {
        // Each link is three levels: the product, its "stocks" list and the batch.
        open = "{\"id\":1,\"productName\":\"P\",\"stocks\":[{\"id\":2,\"product\":";
        close = "}]}";
        bottom = "{\"id\":3}";
        depth = std::max(1, depth / 3);
    }
    QByteArray out;
    out.reserve((open.size() + close.size()) * depth + bottom.size());
    for (int i = 0; i < depth; ++i)
        out += open;
    out += bottom;
    for (int i = 0; i < depth; ++i)
        out += close;
    return out;
}

// The answer a reader gets: the nested value inside one record of a list, where the reader
// takes it (a product's name, a sale's note, a party's name), or the chain of products.
QByteArray answerFor(const QByteArray& reader, const QByteArray& value, const QByteArray& shape)
{
    if (reader == "products")
        return shape == "chain" ? "{\"data\":[" + value + "]}"
                                : "{\"data\":[{\"id\":1,\"productName\":" + value + "}]}";
    if (reader == "product")
        return shape == "chain" ? value : "{\"id\":1,\"productName\":" + value + "}";
    if (reader == "sales" || reader == "purchases")
        return "{\"data\":[{\"id\":1,\"meta\":" + value + "}]}";
    if (reader == "parties")
        return "{\"data\":[{\"id\":1,\"name\":" + value + "}]}";
    if (reader == "invoices")
        return "{\"message\":" + value + ",\"available_templates\":[" + value + "]}";
    return "{\"value\":" + value + "}"; // lenient, strict, document
}

// One reading; what it gives, in a line.
std::string readOnce(const QByteArray& reader, const QByteArray& body)
{
    if (reader == "products")
        return "read " + std::to_string(products::decodeAllProducts(body).size());
    if (reader == "product") {
        const Json tree = parseJson(body);
        const products::Product product = products::Product::fromJson(JsonView(tree));
        return "read " + std::to_string(product.stocks ? product.stocks->size() : 0);
    }
    if (reader == "sales") {
        const ListAnswer answer = parseListAnswer(body);
        const sales::SalesList list = sales::salesListFromJson(answer.document.root());
        return "read " + std::to_string(list.records.size() + list.unreadable);
    }
    if (reader == "purchases") {
        const ListAnswer answer = parseListAnswer(body);
        const purchases::PurchaseList list = purchases::purchaseListFromJson(answer.document.root());
        return "read " + std::to_string(list.records.size() + list.unreadable);
    }
    if (reader == "parties")
        return "read " + std::to_string(parties::partiesFromAnswer(body).size());
    if (reader == "invoices") {
        const invoices::InvoiceSettingsResponse settings
            = invoices::InvoiceSettingsResponse::fromJson(parseJson(body));
        return "read " + std::to_string(settings.message ? 1 : 0);
    }
    if (reader == "lenient") {
        const Json tree = parseJson(body);
        return "read " + std::to_string(lenient::text(JsonView(tree), "value").size());
    }
    if (reader == "strict") {
        const Json tree = parseJson(body);
        return std::string("read ") + kindName(strict::member(JsonView(tree), "value", "answer"));
    }
    // document: the fast parser, then a text of the whole value.
    const JsonDocument document = JsonDocument::parse(body);
    return "read " + std::to_string(lenient::text(document.root(), "value").size());
}

int childMain(const QByteArray& reader, const QByteArray& shape, int depth)
{
    const QByteArray body = answerFor(reader, nested(shape, depth), shape);
    try {
        std::printf("%s\n", readOnce(reader, body).c_str());
    } catch (const std::exception& error) {
        std::printf("refused: %s\n", error.what());
    }
    std::fflush(stdout);
    return 0;
}

} // namespace

class TestNestedAnswers final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readersRefuseWhatIsTooDeep_data()
    {
        QTest::addColumn<QByteArray>("reader");
        QTest::addColumn<QByteArray>("shape");
        QTest::addColumn<int>("depth");
        const QList<QByteArray> readers { "products", "product", "sales", "purchases", "parties", "invoices",
            "lenient", "strict", "document" };
        for (const QByteArray& reader : readers) {
            const QList<QByteArray> shapes = reader.startsWith("product")
                ? QList<QByteArray> { "chain", "array" }
                : QList<QByteArray> { "object", "array" };
            for (const QByteArray& shape : shapes) {
                for (const int depth : { 100, 5000, 100000 })
                    QTest::newRow(reader + ", " + shape + ", " + QByteArray::number(depth))
                        << reader << shape << depth;
            }
        }
    }

    // 100 levels read as any answer; 5,000 and 100,000 are refused with a clear error, and the
    // reading never takes the program down.
    void readersRefuseWhatIsTooDeep()
    {
        QFETCH(QByteArray, reader);
        QFETCH(QByteArray, shape);
        QFETCH(int, depth);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--read"), QString::fromLatin1(reader), QString::fromLatin1(shape),
                QString::number(depth) });
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        const QByteArray said = child.readAllStandardOutput().trimmed();
        if (depth <= kMaxJsonDepth) {
            QVERIFY2(said.startsWith("read "), said.constData());
        } else {
            QVERIFY2(said.startsWith("refused: "), said.constData());
            QVERIFY2(said.contains("nested too deeply"), said.constData());
        }
    }

    // Both parsers draw the line at the same depth.
    void bothParsersStopAtTheSameDepth_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("refused");
        QTest::newRow("at the limit") << kMaxJsonDepth << false;
        QTest::newRow("one past it") << kMaxJsonDepth + 1 << true;
    }
    void bothParsersStopAtTheSameDepth()
    {
        QFETCH(int, depth);
        QFETCH(bool, refused);
        const QByteArray body = nested("array", depth);
        const auto reason = [](const auto& parse) {
            try {
                parse();
            } catch (const JsonError& error) {
                return int(error.reason());
            }
            return -1;
        };
        const int tooDeep = int(JsonError::Reason::TooDeep);
        QCOMPARE(reason([&] { (void)parseJson(body); }) == tooDeep, refused);
        QCOMPARE(reason([&] { (void)JsonDocument::parse(body); }) == tooDeep, refused);
        // Brackets inside texts are no nesting.
        QVERIFY(
            !nestsDeeperThan("[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]", 2));
    }
};

int main(int argc, char** argv)
{
    if (argc == 5 && std::string(argv[1]) == "--read")
        return childMain(argv[2], argv[3], std::atoi(argv[4]));
    QCoreApplication app(argc, argv);
    TestNestedAnswers test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_nested_answers.moc"
