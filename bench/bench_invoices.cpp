// The sale invoice PDF of a long sale: 300 lines (names on one line, and names that wrap) with CGST/SGST and warranties, three returns,
// a bank payment and the business logo, built and laid out into PDF bytes; time, pages and
// size. Compare with BM_ReportPdf of bench_documents (the 10,000-row report).
#include "core/documents/pdf/font_set.h"
#include "invoice_fixtures.h"
#include "invoices/logic/invoice_pdf_kit.h"
#include "invoices/logic/sale_invoice_pdf.h"
#include "core/l10n/s.h"
#include "pdf_writer_arg.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

using namespace orvella;
using namespace orvella::invoices;
namespace fx = orvella::test::invoices;

namespace {

constexpr int kLines = 300;

QByteArray logoPng()
{
    QImage image(600, 160, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setBrush(QColor(0x25, 0x63, 0xEB));
    painter.drawRoundedRect(QRect(10, 10, 140, 140), 24, 24);
    painter.setFont(QFont(QStringLiteral("Sans"), 48, QFont::Bold));
    painter.drawText(QRect(170, 10, 420, 140), Qt::AlignVCenter, QStringLiteral("Kiosk"));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// longNames: names that wrap to two lines in the item column (twice the rows' height).
Json longSale(bool longNames)
{
    Json json = fx::saleJson();
    Json lines = Json::array();
    double total = 0;
    for (int i = 1; i <= kLines; ++i) {
        const std::string name = "Product " + std::to_string(i) + (longNames ? " in a family pack of twelve" : "");
        Json line = fx::saleLine(i, name.c_str(), 100 + i % 37, i % 5, 1 + i % 4);
        line["cgst_amount"] = 2.5;
        line["sgst_amount"] = 2.5;
        if (i % 3 == 0)
            line["warranty_guarantee_info"] = Json { { "warranty_duration", "12" }, { "warranty_unit", "months" } };
        total += double(100 + i % 37 - i % 5) * (1 + i % 4);
        lines.push_back(line);
    }
    json["details"] = lines;
    Json returns = Json::array();
    for (int r = 1; r <= 3; ++r) {
        Json details = Json::array();
        for (int k = 0; k < 4; ++k)
            details.push_back(fx::returnLine(r * 10 + k, 1, 90));
        returns.push_back(Json { { "id", r }, { "return_date", "2024-03-06T10:00:00Z" }, { "details", details } });
    }
    json["sale_returns"] = returns;
    json["vat_amount"] = 5 * kLines;
    json["actual_total_amount"] = total;
    json["totalAmount"] = total;
    json["transactions"] = Json::parse(R"([{"transaction_type": "cash_payment"},
        {"transaction_type": "bank_payment", "payment_type": {"name": "City Bank",
         "meta": {"account_number": "123-45", "routing_number": "IFSC9", "account_holder": "Kiosk", "bank_name": "City Bank Ltd"}}}])");
    return json;
}

void BM_SaleInvoicePdf(benchmark::State& state)
{
    S::load(QStringLiteral("en"));
    const sales::SalesTransactionModel sale = fx::sale(longSale(state.range(0) != 0));
    Json data = fx::businessData();
    data["show_a4_invoice_logo"] = 1;
    const BusinessInformationModel business = fx::business(data);
    const InvoicePdfKit kit(pdf::FontSet::load(), QStringLiteral("en"));
    const pdf::ImageValue logo = logoPng();
    int pages = 0;
    qsizetype bytes = 0;
    for (auto _ : state) {
        pdf::Document document = SalesInvoicePdf::buildDocument(sale, business, kit, logo, S::current());
        const QByteArray pdf = document.save(orvella::bench::pdfWriterArg(state, 1));
        pages = document.pageCount();
        bytes = pdf.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["lines"] = kLines;
    state.counters["pages"] = pages;
    state.counters["bytes"] = double(bytes);
}
// 0: names on one line; 1: names on two lines.
// The second argument 1: the pages go through QPdfWriter instead of the documents' own writer.
BENCHMARK(BM_SaleInvoicePdf)
    ->ArgNames({ "long", "qpdfwriter" })
    ->Args({ 0, 0 })
    ->Args({ 1, 0 })
    ->Args({ 0, 1 })
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
