// Document exports in one run: the 100,000-row report spreadsheet (and a 10,000-row one, to
// show that memory does not grow with the rows) and the 10,000-row report PDF of some 264
// pages, with 5 and with 7 columns; time, rows per second and peak memory of each.
#include "core/documents/pdf/document.h"
#include "core/documents/pdf/flex.h"
#include "core/documents/pdf/padding.h"
#include "core/documents/pdf/table.h"
#include "core/documents/pdf/text.h"
#include "core/documents/format/number_format.h"
#include "core/documents/xlsx/workbook.h"
#include "pdf_writer_arg.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>

#include <cstdio>

using namespace orvella;

namespace {

// A figure of /proc/self/status in MiB ("VmHWM" the peak resident memory, "VmRSS" the current).
double statusMiB(const QByteArray& key)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').front().toDouble() / 1024.0;
    return 0;
}

// Peak memory of what runs between start() and report(): the process's peak is reset to what
// it holds at the start, and the growth above that is reported with the peak itself.
class PeakMemory
{
public:
    void start()
    {
        if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", f);
            std::fclose(f);
        }
        m_base = statusMiB("VmRSS");
    }
    void report(benchmark::State& state) const
    {
        const double peak = statusMiB("VmHWM");
        state.counters["peak_rss_MiB"] = peak;
        state.counters["peak_growth_MiB"] = peak - m_base;
    }

private:
    double m_base = 0;
};

void countRows(benchmark::State& state, int rows)
{
    state.counters["rows"] = rows;
    state.counters["rows_per_s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
}

// With the variable set, the last document written is kept at that path (to compare outputs).
void saveCopy(const char* variable, const QByteArray& bytes)
{
    const QString path = qEnvironmentVariable(variable);
    QFile file(path);
    if (!path.isEmpty() && file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// columns: 5 (SL, invoice, customer, date, amount) or 7 (with paid and due).
pdf::Document reportPdf(int rows, int columns = 5)
{
    using namespace orvella::pdf;
    Document document;
    MultiPage section;
    section.format = PageFormat::letter();
    section.margin = EdgeInsets::only(16, 0, 16, 0);
    section.header = [](const PageContext&) {
        return make<Padding>(EdgeInsets::symmetric(0, 10),
                             make<Column>(childList(make<Text>("Acme Traders", TextStyle {}.withSize(20).withBold()),
                                                    make<Text>("Sales Report", TextStyle {}.withSize(16).withBold()),
                                                    make<Text>("Duration: 01-01-2024 to 31-12-2024",
                                                               TextStyle {}.withSize(12)))));
    };
    section.footer = [](const PageContext& page) {
        return make<Padding>(EdgeInsets::symmetric(0, 8),
                             make<Row>(childList(make<Text>("Developed by Orvella"),
                                                 make<Text>(QStringLiteral("Page-%1").arg(page.pageNumber))),
                                       MainAxisAlignment::SpaceBetween));
    };
    std::vector<QStringList> data;
    data.reserve(std::size_t(rows));
    for (int i = 1; i <= rows; ++i)
    {
        QStringList row { QString::number(i), QStringLiteral("INV-%1").arg(100000 + i),
                          QStringLiteral("Customer %1").arg(i % 977), QStringLiteral("2024-03-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                          formatPointNumber(i * 13.37) };
        if (columns == 7)
            row << formatPointNumber(i * 10.0) << formatPointNumber(i * 3.37);
        data.push_back(row);
    }
    Table::Options options;
    options.columnWidths = { TableColumnWidth::flex(1), TableColumnWidth::flex(2), TableColumnWidth::flex(3),
                             TableColumnWidth::flex(2), TableColumnWidth::flex(2) };
    if (columns == 7)
        options.columnWidths.insert(options.columnWidths.end(), { TableColumnWidth::flex(2), TableColumnWidth::flex(2) });
    options.border = TableBorder::all(QColor(0xD9, 0xD9, 0xD9), 1);
    options.cellPadding = EdgeInsets::symmetric(8, 3); // with 8 pt cells: 41 rows a page, about 250 pages
    options.cellAlignments = { Alignment::center(), Alignment::centerLeft(), Alignment::centerLeft(), Alignment::center(),
                               Alignment::centerRight(), Alignment::centerRight(), Alignment::centerRight() };
    Table::TextTableStyle style;
    style.headerStyle = TextStyle {}.withSize(9).withBold().withColor(Qt::white);
    style.cellStyle = TextStyle {}.withSize(8);
    style.headerFill = QColor(0xC5, 0x21, 0x27);
    style.rowFills = { Qt::white, QColor(0xF7, 0xF7, 0xF7) };
    QStringList headers { "SL", "Invoice", "Customer", "Date", "Amount" };
    if (columns == 7)
        headers << "Paid" << "Due";
    section.body.push_back(Table::fromTextArray(headers, data, style, options));
    document.addMultiPage(std::move(section));
    return document;
}

void BM_XlsxReport(benchmark::State& state)
{
    const int rows = int(state.range(0));
    PeakMemory memory;
    memory.start();
    std::size_t bytes = 0;
    for (auto _ : state) {
        xlsx::Workbook book(xlsx::Workbook::Options { true });
        xlsx::Worksheet& sheet = book.addSheet("Sales Report");
        xlsx::CellStyle header;
        header.bold = true;
        header.fill = QColor(0xC5, 0x21, 0x27);
        header.fontColor = Qt::white;
        sheet.appendHeaderRow({ "SL", "Invoice", "Customer", "Date", "Amount", "Paid" }, header);
        for (int i = 1; i <= rows; ++i)
            sheet.appendRow({ double(i), QStringLiteral("INV-%1").arg(100000 + i), QStringLiteral("Customer %1").arg(i % 977),
                              QStringLiteral("2024-03-%1").arg(1 + i % 28), i * 13.37, i % 3 == 0 });
        const auto encoded = book.encode();
        bytes = encoded ? std::size_t(encoded->size()) : 0;
        benchmark::DoNotOptimize(bytes);
        if (encoded)
            saveCopy("ORVELLA_BENCH_XLSX", *encoded);
    }
    countRows(state, rows);
    state.counters["bytes"] = double(bytes);
    memory.report(state);
}
BENCHMARK(BM_XlsxReport)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReportPdf(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const int columns = int(state.range(1));
    PeakMemory memory;
    memory.start();
    int pages = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        pdf::Document document = reportPdf(rows, columns);
        const QByteArray pdf = document.save(orvella::bench::pdfWriterArg(state, 2));
        pages = document.pageCount();
        bytes = std::size_t(pdf.size());
        benchmark::DoNotOptimize(bytes);
        saveCopy("ORVELLA_BENCH_PDF", pdf);
    }
    countRows(state, rows);
    state.counters["pages"] = pages;
    state.counters["bytes"] = double(bytes);
    memory.report(state);
}
// Rows and columns.
// The third argument 1: the pages go through QPdfWriter instead of the documents' own writer.
BENCHMARK(BM_ReportPdf)
    ->ArgNames({ "rows", "columns", "qpdfwriter" })
    ->Args({ 10'000, 5, 0 })
    ->Args({ 10'000, 7, 0 })
    ->Args({ 10'000, 7, 1 })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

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
