/*
 * Turns picked products into a printable label document. buildLabelDocument takes the page format
 * from the label size and then goes one of two ways: a roll size adds one page per label, whose
 * content a callback builds at layout, while the sheet builds its labels at once and wraps them in
 * fixed cells. Both get their labels from LabelMaker, which stacks the chosen text lines over the
 * barcode. The small functions on label sizes know the same two roll codes and treat any other
 * text as the A4 sheet.
 */
#include "products/labels/logic/label_document.h"

#include "core/documents/pdf/barcode.h"
#include "core/documents/pdf/flex.h"
#include "core/documents/pdf/flexible.h"
#include "core/documents/pdf/scale_down_box.h"
#include "core/documents/pdf/sized_box.h"
#include "core/documents/pdf/text.h"
#include "core/documents/pdf/wrap.h"
#include "products/labels/logic/format_date_string.h"

#include <memory>

namespace orvella::products::labels {

namespace {

using namespace orvella::pdf;

// The size a line is printed at when its field holds no number.
constexpr double kBusinessNameSize = 9;
constexpr double kNameSize = 9;
constexpr double kPriceSize = 8;
// The caption before the price keeps this size whatever the options say; priceFontSize sets only
// the figure.
constexpr double kPriceCaptionSize = 8;
constexpr double kPackageDateSize = 7;
constexpr double kCodeSize = 8;
constexpr double kLineGap = 2;

// Blank text counts as missing, but text that is kept is returned untrimmed.
QString orNa(const std::optional<QString>& text)
{
    return text && !text->trimmed().isEmpty() ? *text : QStringLiteral("n/a");
}

// Builds the labels of one document: the options and faces are resolved once.
class LabelMaker final
{
public:
    // dot: the points of a printer's dot the bars are laid on, if any.
    LabelMaker(const LabelDocumentRequest& request, const FontSet& fonts, std::optional<double> dot = std::nullopt)
        : m_options(request.options)
        , m_dot(dot)
        , m_business(request.businessName)
        , m_texts(request.texts)
        , m_businessSize(fontSizeOr(m_options.businessNameFontSize, kBusinessNameSize))
        , m_nameSize(fontSizeOr(m_options.nameFontSize, kNameSize))
        , m_priceSize(fontSizeOr(m_options.priceFontSize, kPriceSize))
        , m_dateSize(fontSizeOr(m_options.packageDateFontSize, kPackageDateSize))
        , m_codeSize(fontSizeOr(m_options.codeFontSize, kCodeSize))
    {
        // Every script a name may be written in has a face; the first face that has a
        // character draws it.
        const QList<FontFace> fallback { fonts.face(FontRole::Regular), fonts.face(FontRole::Bengali),
                                         fonts.face(FontRole::Arabic), fonts.face(FontRole::Devanagari) };
        m_regular.font = fonts.face(FontRole::Regular);
        m_regular.fontFallback = fallback;
        m_regular.bold = false;
        m_regular.color = QColor(Qt::black);
        // Copied once m_regular is complete, so the bold style shares its fallback faces and
        // colour.
        m_bold = m_regular;
        m_bold.font = fonts.face(FontRole::Medium);
        m_bold.bold = true;
    }

    // One label: its lines and barcode stacked and centred in the cell or page it fills.
    WidgetPtr label(const SelectedProduct& row) const
    {
        const Product& product = row.product;
        const Stock* batch = row.batch();
        WidgetList lines;
        if (m_options.showBusinessName)
            lines.push_back(make<Text>(m_business, m_regular.withSize(m_businessSize)));
        if (m_options.showName)
            lines.push_back(make<Text>(orNa(product.productName), m_bold.withSize(m_nameSize)));
        // Price and packing date come from the batch, so a row without one drops both lines; a
        // batch without a price still prints "n/a".
        if (m_options.showPrice && batch) {
            const QString figure = batch->productSalePrice ? batch->productSalePrice->toString() : QStringLiteral("n/a");
            std::vector<TextSpan> spans { TextSpan { m_texts.price + QStringLiteral(": "),
                                                     m_regular.withSize(kPriceCaptionSize) },
                                          TextSpan { figure, m_bold.withSize(m_priceSize) } };
            lines.push_back(make<RichText>(std::move(spans)));
        }
        if (m_options.showPackageDate && batch)
            lines.push_back(make<Text>(m_texts.packingDate + QStringLiteral(": ") + formatDateString(batch->mfgDate),
                                       m_regular.withSize(m_dateSize), TextAlign::Center));
        // The lines give way to the barcode: when they do not fit above it they are drawn
        // smaller, the barcode never is.
        WidgetList stack;
        // When no line is left, the stack is just the gap and the barcode.
        if (!lines.empty())
            stack.push_back(make<Flexible>(make<ScaleDownBox>(make<Column>(
                std::move(lines), MainAxisAlignment::Start, CrossAxisAlignment::Center, MainAxisSize::Min))));
        stack.push_back(SizedBox::gap(kLineGap));
        auto barcode = std::make_unique<Barcode>(labelCode(product), kBarcodeWidth, kBarcodeHeight, m_options.showCode,
                                                 m_regular.withSize(m_codeSize), kBarcodeTextGap);
        if (m_dot)
            barcode->setDotGrid(*m_dot);
        stack.push_back(std::move(barcode));
        return make<Column>(std::move(stack), MainAxisAlignment::Center, CrossAxisAlignment::Center,
                            MainAxisSize::Max);
    }

private:
    // Declared before the sizes: members are initialised in this order, and the sizes are read
    // from m_options.
    LabelOptions m_options;
    std::optional<double> m_dot;
    QString m_business;
    LabelTexts m_texts;
    double m_businessSize;
    double m_nameSize;
    double m_priceSize;
    double m_dateSize;
    double m_codeSize;
    TextStyle m_regular;
    TextStyle m_bold;
};

} // namespace

std::optional<int> labelPrintDots(const QString& labelSize)
{
    if (labelSize == QLatin1String(kRollLabel80x40))
        return 576;
    if (labelSize == QLatin1String(kRollLabel58x30))
        return 384;
    return std::nullopt;
}

QString labelBusinessName(const std::optional<QString>& companyName)
{
    return orNa(companyName);
}

QString labelCode(const Product& product)
{
    return orNa(product.productCode);
}

// A new roll size has to be added here, in labelPageFormat and in labelPrintDots alike; missed
// here, its labels would be laid out as sheet cells.
bool isRollLabel(const QString& labelSize)
{
    return labelSize == QLatin1String(kRollLabel80x40) || labelSize == QLatin1String(kRollLabel58x30);
}

PageFormat labelPageFormat(const QString& labelSize)
{
    if (labelSize == QLatin1String(kRollLabel80x40))
        return PageFormat::millimetres(80, 40);
    if (labelSize == QLatin1String(kRollLabel58x30))
        return PageFormat::millimetres(58, 30);
    return PageFormat::a4();
}

qint64 labelPageCount(const QString& labelSize, qint64 labels)
{
    if (labels <= 0)
        return 0;
    // Rounds up: 15 labels give 29 / 15 = 1 page, 16 give 30 / 15 = 2. kLabelsPerSheet must stay
    // in step with the cell size and gap, as the layout in buildLabelDocument does not read it.
    return isRollLabel(labelSize) ? labels : (labels + kLabelsPerSheet - 1) / kLabelsPerSheet;
}

Document buildLabelDocument(const LabelDocumentRequest& request, const FontSet& fonts)
{
    Document document;
    document.setTitle(QStringLiteral("barcode_labels"));
    document.setDefaultTextStyle(TextStyle {}.withSize(kCodeSize));
    const QString& labelSize = request.options.labelSize;
    const PageFormat format = labelPageFormat(labelSize);

    if (isRollLabel(labelSize)) {
        // Each page builds its label when it is laid out.
        const std::optional<int> dots = labelPrintDots(labelSize);
        // A dot is the page width divided by the dots across it: 80 mm is about 226.8 pt, which
        // over 576 dots makes about 0.394 pt. The maker is shared because the page callbacks use
        // it after this function has returned.
        const auto maker = std::make_shared<const LabelMaker>(
            request, fonts, dots ? std::optional<double>(format.width / *dots) : std::nullopt);
        // One copy of the rows serves all the pages, so the callbacks do not depend on request
        // staying alive.
        const auto rows = std::make_shared<const QList<SelectedProduct>>(request.rows);
        for (qsizetype r = 0; r < rows->size(); ++r) {
            const qint64 count = labelCount(rows->at(r).quantity);
            for (qint64 i = 0; i < count; ++i)
                document.addPage(Page { format, EdgeInsets {}, [maker, rows, r](const PageContext&) {
                                           return maker->label(rows->at(r));
                                       } });
        }
        return document;
    }

    // A local is enough here, as the sheet's labels are built before this function returns.
    const LabelMaker maker(request, fonts);
    WidgetList cells;
    for (const SelectedProduct& row : request.rows) {
        const qint64 count = labelCount(row.quantity);
        for (qint64 i = 0; i < count; ++i)
            cells.push_back(make<SizedBox>(kCellWidth, kCellHeight, maker.label(row)));
    }
    MultiPage sheets;
    sheets.format = format;
    // A4 less its margins is about 482 x 728 pt. Three cells and two gaps take 365 pt across, and
    // a fourth cell would need 490; five rows take 640 pt, and a sixth would need 770. Hence 15 to
    // a page.
    sheets.body.push_back(make<Wrap>(std::move(cells), kCellGap, kCellGap));
    document.addMultiPage(std::move(sheets));
    return document;
}

} // namespace orvella::products::labels
