// Barcode label documents: 1,000 labels of 50 products on the A4 sheet (67 pages), built and
// written to a PDF file, and the same labels on the 80 x 40 mm roll (1,000 pages).
#include "core/documents/pdf/document.h"
#include "core/documents/pdf/font_set.h"
#include "core/json/json_view.h"
#include "products/labels/logic/label_document.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

using namespace orvella;
using namespace orvella::products;
using namespace orvella::products::labels;

namespace {

// 50 rows of 20 labels each, with names, prices and packing dates of their own.
LabelDocumentRequest labelRequest(const QString& labelSize)
{
    LabelDocumentRequest request;
    request.businessName = QStringLiteral("Corner Grocery & Sons");
    request.options.labelSize = labelSize;
    request.options.resetFontSizes();
    for (int i = 0; i < 50; ++i) {
        // The first arg() fills all four %1 places. For i = 29 that is 30, the code is "890"
        // followed by 1229651, the price is 129.5 and the date is 2024-03-02. The day is padded to
        // two digits and 1 + i % 28 keeps it between 1 and 28.
        const QByteArray json = QStringLiteral(R"({"id":%1,"productName":"Product number %1 family pack",)"
                                               R"("productCode":"890%2","product_type":"single","stocks":[{"id":%1,)"
                                               R"("batch_no":"B%1","productStock":20,"productSalePrice":%3.5,)"
                                               R"("mfg_date":"2024-03-%4T00:00:00.000000Z"}]})")
                                    .arg(i + 1)
                                    .arg(1000000 + i * 7919)
                                    .arg(100 + i)
                                    .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                    .toUtf8();
        const JsonDocument document = JsonDocument::parse(json);
        // 50 rows times the 20 given here make the fixed 1000 of the "labels" counter; change them
        // together.
        request.rows.append(SelectedProduct { Product::fromJson(document.root()), 20, QString() });
    }
    return request;
}

// The request, the fonts and the folder are made before the loop, so a pass times building the
// document, saving it to bytes and writing the file. QTemporaryDir deletes the folder with the
// file when the function returns.
void buildToFile(benchmark::State& state, const QString& labelSize)
{
    const LabelDocumentRequest request = labelRequest(labelSize);
    const pdf::FontSet fonts = pdf::FontSet::load();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("barcode_labels.pdf"));
    int pages = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        pdf::Document document = buildLabelDocument(request, fonts);
        const QByteArray pdf = document.save();
        QFile file(path);
        // WriteOnly empties the file left by the previous pass. A failed open or a short write
        // marks the run as an error and leaves before the counters are set.
        if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) {
            state.SkipWithError("cannot write the PDF");
            return;
        }
        file.close();
        pages = document.pageCount();
        bytes = pdf.size();
    }
    state.counters["labels"] = 1000;
    state.counters["pages"] = pages;
    state.counters["bytes"] = double(bytes);
}

void BM_LabelsA4Sheet(benchmark::State& state)
{
    buildToFile(state, QString::fromLatin1(kA4Sheet));
}
// The fixed count replaces the library's own search for a number of iterations, which keeps a slow
// benchmark short.
BENCHMARK(BM_LabelsA4Sheet)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LabelsRoll80x40(benchmark::State& state)
{
    buildToFile(state, QString::fromLatin1(kRollLabel80x40));
}
BENCHMARK(BM_LabelsRoll80x40)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // The Qt application object has to exist before fonts are used, so it comes before any
    // benchmark runs.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize takes its own flags out of argv; whatever is left is unknown and ends the program
    // with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
