/*
 * Lays out a product list as a PDF or a workbook and hands the result on to be saved and opened.
 * Both outputs take their cells from the same header, row and total helpers, so a product reads
 * alike in each. The builders only fill a document and let exceptions pass; the two generate
 * functions catch them, report the error and stop, so saving starts only with a fully built
 * document.
 */
#include "products/stock/logic/stock_report.h"

#include "core/crud/error_text.h"
#include "core/documents/document_feedback.h"
#include "core/documents/documents_log.h"
#include "core/documents/excel_file_helper.h"
#include "core/documents/format/number_format.h"
#include "core/documents/pdf/flex.h"
#include "core/documents/pdf/font_set.h"
#include "core/documents/pdf/sized_box.h"
#include "core/documents/pdf/table.h"
#include "core/documents/pdf/text.h"
#include "core/documents/pdf_common_functions.h"
#include "core/report/report_document.h"
#include "core/documents/xlsx/workbook.h"
#include "products/stock/logic/stock_rules.h"

#include <exception>

namespace orvella::products {

namespace {

const QColor kRed(0xC5, 0x21, 0x27);
const QColor kGrid(0xD9, 0xD9, 0xD9);
const QColor kStripe(0xF7, 0xF7, 0xF7);
constexpr double kCellPadding = 8;

// The regular (or, for bold text, the medium) face with the script faces behind it, so that a
// name in Bengali, Arabic or Devanagari finds its glyphs.
pdf::TextStyle faceStyle(const pdf::FontSet& fonts, double size, bool bold, QColor color = Qt::black)
{
    pdf::TextStyle style;
    style.font = fonts.face(bold ? pdf::FontRole::Medium : pdf::FontRole::Regular);
    style.fontFallback
        = QList<pdf::FontFace> { fonts.face(pdf::FontRole::Regular), fonts.face(pdf::FontRole::Bengali),
              fonts.face(pdf::FontRole::Arabic), fonts.face(pdf::FontRole::Devanagari) };
    style.fontSize = size;
    style.bold = bold;
    style.color = color;
    return style;
}

// Makes a row of centred cells in one style. The number of texts has to agree with the number of
// shares given to tableOptions, which is four for both tables here.
pdf::TableRow textRow(
    const QStringList& texts, const pdf::TextStyle& style, std::optional<QColor> fill, bool repeat)
{
    pdf::TableRow row;
    row.fill = fill;
    row.repeat = repeat;
    row.cells.reserve(std::size_t(texts.size()));
    for (const QString& text : texts)
        row.cells.push_back(pdf::make<pdf::Text>(text, style, pdf::TextAlign::Center));
    return row;
}

// The shares are relative weights, not points: 1, 3, 4, 4 add up to 12, so the name column gets 3
// parts of 12. Width and alignment are added together to keep one of each per column.
pdf::Table::Options tableOptions(std::vector<double> shares, pdf::TableBorder border)
{
    pdf::Table::Options options;
    for (double share : shares) {
        options.columnWidths.push_back(pdf::TableColumnWidth::flex(share));
        options.cellAlignments.push_back(pdf::Alignment::center());
    }
    options.border = border;
    options.cellPadding = pdf::EdgeInsets::all(kCellPadding);
    return options;
}

} // namespace

QStringList stockReportRow(const Product& product, int position)
{
    // Null without batches, so it is tested before the price is read. The cost falls back to "0"
    // and not to the product's own price, which is where this cell differs from stockCostPrice.
    const Stock* last = lastBatch(product);
    return { QString::number(position), product.productName.value_or(QStringLiteral("n/a")),
        plainNumber(product.stocksSumProductStock),
        last ? plainNumber(last->productPurchasePrice) : QStringLiteral("0") };
}

QString stockReportTotal(const QList<Product>& products, const ProductListResponse& answer, bool lowStock)
{
    if (!lowStock)
        return toFixed2(answer.totalStockValue);
    double total = 0;
    for (const Product& product : products) {
        const Stock* last = lastBatch(product);
        // Follows the Cost cell: a missing batch or price counts as 0. Quantities 10 and 4 with
        // costs 2.5 and none give 10 * 2.5 + 4 * 0 = 25, written "25.00".
        const double cost = last && last->productPurchasePrice ? last->productPurchasePrice->toDouble() : 0.0;
        total += product.totalStock() * cost;
    }
    return toFixed2(total);
}

std::optional<QString> stockReportCompany(const BusinessInformationModel& business)
{
    // Only a missing name gives nothing; a name that is present but empty is returned as it is, so
    // the callers' fallbacks do not replace it.
    if (!business.data || !business.data->companyName)
        return std::nullopt;
    return business.data->companyName;
}

pdf::Document stockReportPdf(const QList<Product>& products, const BusinessInformationModel& business,
    const ProductListResponse& answer, bool lowStock, const pdf::FontSet& fonts)
{
    using namespace orvella::pdf;
    const QString company = stockReportCompany(business).value_or(QString());
    QString developedBy;
    // With business data the blank is added even when one or both parts are absent; without data
    // the whole text stays empty.
    if (business.data)
        developedBy = business.data->developByLevel.value_or(QString()) + QLatin1Char(' ')
            + business.data->developBy.value_or(QString());

    Document document;
    document.setTitle(QStringLiteral("Stock Report"));
    document.setDefaultTextStyle(faceStyle(fonts, 12, false));
    MultiPage section;
    section.format = PageFormat::letter();
    section.margin = EdgeInsets::only(16, 0, 16, 0);
    const TextStyle titleStyle = faceStyle(fonts, 20, true);
    const TextStyle subtitleStyle = faceStyle(fonts, 16, true);
    // Captures copies because the callback leaves this function inside the returned document;
    // references to these locals would dangle when a page is laid out later.
    section.header = [company, titleStyle, subtitleStyle](const PageContext&) {
        return make<Column>(childList(make<Text>(company, titleStyle, TextAlign::Center),
                                make<Text>(QStringLiteral("Stock Report"), subtitleStyle, TextAlign::Center),
                                SizedBox::gap(4)),
            MainAxisAlignment::Start, CrossAxisAlignment::Stretch);
    };
    section.footer = reportPageFooter(developedBy, faceStyle(fonts, 12, false));

    const TextStyle headStyle = faceStyle(fonts, 12, true, Qt::white);
    const TextStyle cellStyle = faceStyle(fonts, 12, false);
    std::vector<TableRow> rows;
    rows.reserve(std::size_t(products.size()) + 1);
    rows.push_back(textRow(stockReportHeader(), headStyle, kRed, true));
    // Index i counts from 0 and the printed position from 1. Even i stay white and odd i take the
    // stripe, so the second product is the first grey row.
    for (qsizetype i = 0; i < products.size(); ++i)
        rows.push_back(textRow(stockReportRow(products.at(i), int(i + 1)), cellStyle,
            i % 2 == 0 ? QColor(Qt::white) : kStripe, false));

    const BorderSide line { kGrid, 1 };
    std::vector<TableRow> totalRows;
    totalRows.push_back(textRow(
        { QStringLiteral("Total"), QString(), QString(), stockReportTotal(products, answer, lowStock) },
        headStyle, kRed, false));
    section.body.push_back(SizedBox::gap(16));
    section.body.push_back(
        make<Table>(std::move(rows), tableOptions({ 1, 3, 4, 4 }, TableBorder::all(kGrid, 1))));
    // The total row is a table of its own, so its widths must be kept in step by hand: 2 + 2
    // equals the 1 + 3 above, and with 4 and 4 after them the Quantity and Cost columns line up in
    // both tables.
    section.body.push_back(make<Table>(
        std::move(totalRows), tableOptions({ 2, 2, 4, 4 }, TableBorder { {}, line, line, line, {}, {} })));
    document.addMultiPage(std::move(section));
    return document;
}

void writeStockReportWorkbook(xlsx::Workbook& workbook, const QList<Product>& products,
    const BusinessInformationModel& business, const ProductListResponse& answer)
{
    // A new workbook starts with its empty first sheet; the report goes on a sheet of its own.
    workbook.addSheet(QStringLiteral("Sheet1"));
    xlsx::Worksheet& sheet = workbook.addSheet(QStringLiteral("Stock Report"));
    sheet.appendTextRow({ stockReportCompany(business).value_or(QString()) });
    sheet.appendTextRow({ QStringLiteral("Stock Report") });
    sheet.appendTextRow(stockReportHeader());
    for (qsizetype i = 0; i < products.size(); ++i)
        sheet.appendTextRow(stockReportRow(products.at(i), int(i + 1)));
    // Passing false for lowStock makes this the server's total, whichever products were written
    // above it.
    sheet.appendTextRow(
        { QStringLiteral("Total"), QString(), QString(), stockReportTotal(products, answer, false) });
}

// Takes its data by value because a coroutine keeps such parameters in its own frame; references
// could dangle if the caller's objects went away while saving is awaited.
QCoro::Task<void> generateStockReportPdf(DocumentServices services, QPointer<QObject> caller,
    QList<Product> products, BusinessInformationModel business, ProductListResponse answer, bool lowStock)
{
    services.feedback.showStatus(QStringLiteral("Generating PDF..."));
    std::optional<pdf::Document> document;
    try {
        // Loading the fonts inside the try means that an exception from it is reported like one
        // from the layout. The optional lets the document be declared outside the try and filled
        // within it.
        document.emplace(stockReportPdf(products, business, answer, lowStock, pdf::FontSet::load()));
    } catch (...) {
        const QString text = crud::errorText(std::current_exception());
        services.feedback.dismiss();
        qCInfo(lcDocuments).noquote() << QStringLiteral("Error during PDF generation: ") + text;
        // The QPointer turns null once its object is destroyed, so the message is skipped when the
        // screen has gone, though the status was dismissed and the error logged.
        if (caller)
            services.feedback.showError(QStringLiteral("Failed to generate PDF: ") + text);
        co_return;
    }
    const QString title = stockReportCompany(business).value_or(QStringLiteral("Orvella"));
    // The document is certain to hold a value here, since the failure path has returned. Its
    // content is moved out, so it must not be used after this call.
    auto saving = PDFCommonFunctions::savePdfAndShowPdf(
        services, std::move(*document), QStringLiteral("stock-report"), title);
    co_await saving;
}

// An ordinary function that never suspends, so references to the caller's data are enough here,
// unlike in the PDF coroutine.
std::optional<QString> generateStockReportExcel(const DocumentServices& services,
    const QList<Product>& products, const BusinessInformationModel& business,
    const ProductListResponse& answer)
{
    services.feedback.showStatus(QStringLiteral("Generating Excel"));
    xlsx::Workbook workbook;
    try {
        writeStockReportWorkbook(workbook, products, business, answer);
    } catch (...) {
        const QString text = crud::errorText(std::current_exception());
        services.feedback.showError(QStringLiteral("Error: ") + text);
        qCInfo(lcDocuments).noquote() << QStringLiteral("Error during Excel generation: ") + text;
        return std::nullopt;
    }
    // The company goes in as an optional without a fallback, leaving the helper to choose the name
    // for a business without one.
    return ExcelFileHelper::saveAndOpenExcel(services, stockReportCompany(business), workbook,
        QStringLiteral("stock_report"), QStringLiteral("Report Generated"));
}

} // namespace orvella::products
