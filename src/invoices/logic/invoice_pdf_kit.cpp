/*
 * Assembles the widgets that invoice PDFs are made of: text in the right face, the repeated page
 * header and footer, the blocks of the summary, and the logo. A kit keeps one font set and one
 * document language from construction on, and its text methods choose faces from those two. The
 * larger builders, such as standardHeader and standardFooter, make the small pieces and move them
 * into rows, columns and boxes, so a piece is used up once it is placed. Some builders return null
 * for "nothing to print", and whoever places their result must test for that. The logo is loaded
 * separately by a coroutine, and its result is passed in when the header is built.
 */
#include "invoices/logic/invoice_pdf_kit.h"

#include "core/documents/document_text.h"
#include "core/documents/pdf/box.h"
#include "core/documents/pdf/divider.h"
#include "core/documents/pdf/flexible.h"
#include "core/documents/pdf/measure.h"
#include "core/documents/pdf/wrap.h"
#include "core/documents/pdf/document.h"
#include "core/documents/pdf/flex.h"
#include "core/documents/pdf/padding.h"
#include "core/documents/pdf/sized_box.h"
#include "core/documents/pdf/table.h"
#include "core/documents/pdf_common_functions.h"
#include "core/net/api_config.h"
#include "invoices/logic/invoice_texts.h"
#include "core/l10n/language_tables.h"
#include "core/l10n/s.h"

namespace orvella::invoices {

using namespace orvella::pdf;

WidgetPtr column(WidgetList children, CrossAxisAlignment cross)
{
    return make<Column>(std::move(children), MainAxisAlignment::Start, cross, MainAxisSize::Min);
}

WidgetPtr gap(double height)
{
    return SizedBox::gap(height);
}

// The height is left unset, so the child decides it: a value that wraps to two lines makes its box
// taller, not wider.
WidgetPtr fixedWidth(double width, WidgetPtr child)
{
    return make<SizedBox>(width, std::nullopt, std::move(child));
}

InvoicePdfKit::InvoicePdfKit(FontSet fonts, QString documentLanguage)
    : m_fonts(std::move(fonts))
    , m_language(std::move(documentLanguage))
{
}

// The language is read once and kept in the kit, so a change of the selected language during a run
// does not mix two languages in one document.
InvoicePdfKit InvoicePdfKit::load()
{
    return InvoicePdfKit(FontSet::load(), selectedLanguage());
}

FontFace InvoicePdfKit::getFont(bool bold) const
{
    return m_fonts.fontForLanguage(m_language, bold);
}

// Looks at the text itself and ignores m_language, so a name in another script than the document's
// gets a face chosen for its own script.
FontFace InvoicePdfKit::getFontWithLangMatching(const QString& text) const
{
    return m_fonts.fontForScript(detectLanguageEnhanced(text));
}

TextStyle InvoicePdfKit::style(FontFace face, std::optional<double> size, bool bold, bool fallback) const
{
    TextStyle s = m_fonts.style(std::move(face), size, bold, Qt::black);
    // An empty list replaces the fallback faces the font set put into the style, leaving the text
    // with the chosen face alone.
    if (!fallback)
        s.fontFallback = QList<FontFace> {};
    return s;
}

WidgetPtr InvoicePdfKit::text(const QString& text, const TextStyle& style, TextAlign align) const
{
    return getLocalizedPdfText(text, style, align, m_language);
}

WidgetPtr InvoicePdfKit::textWithLanguage(const QString& text, const TextStyle& style, TextAlign align) const
{
    return getLocalizedPdfTextWithLanguage(text, style, align);
}

WidgetPtr InvoicePdfKit::scriptText(const QString& text, std::optional<double> size, bool bold) const
{
    return textWithLanguage(text, style(getFontWithLangMatching(text), size, bold));
}

// Without a style an empty TextStyle is passed, which leaves face and size to the default set in
// document(). That is why this can be static: it needs no fonts from a kit.
WidgetPtr InvoicePdfKit::plain(const QString& text, TextAlign align, std::optional<TextStyle> style)
{
    return make<Text>(text, style.value_or(TextStyle {}), align);
}

Document InvoicePdfKit::document() const
{
    Document document;
    // isCut() measures with this same default style, so the measured line breaks match the printed
    // ones. Set the default here, not on one finished document, or the two can drift apart.
    document.setDefaultTextStyle(m_fonts.style(m_fonts.face(FontRole::Regular), 12, false, Qt::black));
    return document;
}

MultiPage InvoicePdfKit::multiPage()
{
    MultiPage section;
    section.format = PageFormat::letter();
    section.margin = EdgeInsets::all(0);
    return section;
}

// A null business gives an empty column, which logoRow can still place. The address, phone and
// email lines depend on their switches alone, so a line that is switched on keeps its label even
// when the record has no value for it.
WidgetPtr InvoicePdfKit::businessLines(const BusinessInfoData* business, const QString& addressLabel,
                                       const QString& mobileLabel, const QString& emailLabel,
                                       const QString& vatNumberLabel) const
{
    const DocumentSwitches on = DocumentSwitches::of(business);
    WidgetList lines;
    // Each line held to the header's few lines, like every free value of the header.
    auto line = [&](const QString& label, const std::optional<QString>& value) {
        // Built as a Text and not through text(), because setMaxLines is needed before the widget
        // is handed on as a plain WidgetPtr.
        auto text = std::make_unique<Text>(label + QStringLiteral(": ") + textOf(value), labelStyle(), TextAlign::Right);
        text->setMaxLines(kHeaderLines);
        lines.push_back(fixedWidth(200, std::move(text)));
    };
    if (business) {
        if (on.address)
            line(addressLabel, business->address);
        if (on.phoneNumber)
            line(mobileLabel, business->phoneNumber);
        if (on.email)
            line(emailLabel, business->email);
        // The business's own tax name wins over the general label: with a vatName of "GSTIN" the
        // line starts "GSTIN: ", without one it starts with vatNumberLabel.
        if (on.vat && business->vatNo)
            line(business->vatName.value_or(vatNumberLabel), business->vatNo);
    }
    return make<Column>(std::move(lines), MainAxisAlignment::Start, CrossAxisAlignment::End, MainAxisSize::Min);
}

WidgetPtr InvoicePdfKit::logoRow(const ImageValue& logo, WidgetPtr businessLines) const
{
    return make<Row>(childList(universalImage(logo, 200, 54.12), std::move(businessLines)),
                     MainAxisAlignment::SpaceBetween, CrossAxisAlignment::Center);
}

// Each line takes 100 + 10 + 75 = 185 pt: label, colon and value box. A missing date still yields
// its two lines, with empty values, so the column has four lines either way.
WidgetList InvoicePdfKit::documentLines(const DocumentLineLabels& labels, const QString& number,
                                       const std::optional<QDateTime>& when, const QString& madeBy) const
{
    const TextStyle label = labelStyle();
    WidgetList lines;
    lines.push_back(labelLine(text(labels.number, label), 100, plain(u'#' + number), 75));
    lines.push_back(labelLine(text(labels.date, label), 100,
                              text(when ? localePattern(*when, QStringLiteral("d MMM, yyyy")) : QString(), label), 75));
    lines.push_back(labelLine(text(labels.time, label), 100,
                              text(when ? localePattern(*when, QStringLiteral("hh:mm AP")) : QString(), label), 75));
    // The 75 pt box must equal the width set in madeByValue(), since isCut() measures with that
    // width. If they differ, a cut name could be missing from the body or a whole one printed
    // twice.
    lines.push_back(labelLine(text(labels.madeBy, label), 100, headerValue(madeByValue(labels.madeBy, madeBy)), 75));
    return lines;
}

namespace {

// Makes the Text for both printing and measuring, so that headerValue() and isCut() agree on face,
// preparation and line limit. A change to how header values look belongs here, not in one of the
// two callers.
std::unique_ptr<Text> headerText(const InvoicePdfKit& kit, const InvoicePdfKit::HeaderValue& value)
{
    std::unique_ptr<Text> text = value.byScript
        ? getLocalizedPdfTextWithLanguage(value.value, kit.style(kit.getFontWithLangMatching(value.value)))
        : getLocalizedPdfText(value.value, kit.labelStyle(), std::nullopt, kit.language());
    // A limit of zero or less becomes one line, so a value keeps at least one line in the header.
    text->setMaxLines(std::max(1, value.lines));
    return text;
}

} // namespace

WidgetPtr InvoicePdfKit::headerValue(const HeaderValue& value) const
{
    return headerText(*this, value);
}

// Lays out a throwaway copy of the value and asks it whether the line limit cut anything. The
// answer exists only after layout, so the order of the calls matters.
bool InvoicePdfKit::isCut(const HeaderValue& value) const
{
    std::unique_ptr<Text> text = headerText(*this, value);
    Measure measure(document().defaultTextStyle());
    // Minimum and maximum width are both value.width, as in the fixed box of the header. The
    // height is unbounded, so it is the line limit and not a lack of room that cuts the text.
    measure.layout(*text, Constraints { value.width, value.width, 0, kInfinity });
    return text->isCut();
}

// Returns null when no value is cut, so callers must test the result before placing it. Values
// that fit are skipped, since the header already shows them whole.
WidgetPtr InvoicePdfKit::wholeHeaderTexts(const std::vector<HeaderValue>& values) const
{
    WidgetList parts;
    for (const HeaderValue& value : values) {
        if (!isCut(value))
            continue;
        // Same choice of face as in headerText(), so the repeated value looks like its header
        // copy, but no line limit is set here.
        const TextStyle valueStyle = value.byScript ? style(getFontWithLangMatching(value.value)) : labelStyle();
        // The gap goes in before the paragraph, so an empty list marks the first one. With three
        // values of which the second fits, the parts are gap 10, first, gap 4, third.
        parts.push_back(gap(parts.empty() ? 10 : 4));
        parts.push_back(make<RichText>(std::vector<TextSpan> { { value.label + QStringLiteral(": "), labelStyle(true) },
                                                               { value.value, valueStyle } }));
    }
    if (parts.empty())
        return nullptr;
    return column(std::move(parts), CrossAxisAlignment::Start);
}

WidgetPtr InvoicePdfKit::standardHeader(const ImageValue& logo, const BusinessInfoData* business, const S& s,
                                        const HeaderParts& header) const
{
    const TextStyle label = labelStyle();
    WidgetList left;
    // The box gets value.width, the width isCut() measures with. Pass the same HeaderValue objects
    // to wholeHeaderTexts() to keep header and body in step.
    for (const HeaderValue& value : header.partyValues)
        left.push_back(labelLine(text(value.label, label), 60, headerValue(value), value.width));
    WidgetList right = documentLines(header.labels, header.number, header.when, header.madeBy);

    WidgetList parts;
    parts.push_back(logoRow(logo, businessLines(business, s.address(), s.mobile(), s.emailText(), s.vatNumber())));
    parts.push_back(gap(16));
    parts.push_back(titleBox(s.INVOICE()));
    parts.push_back(gap(20));
    parts.push_back(make<Row>(childList(column(std::move(left), CrossAxisAlignment::Start),
                                        column(std::move(right), CrossAxisAlignment::Start)),
                              MainAxisAlignment::SpaceBetween, header.columnsAlignment));
    return make<Padding>(EdgeInsets::all(20), column(std::move(parts), CrossAxisAlignment::Center));
}

// There are two arrangements, chosen by whether noticeInBlockAfter holds a value. A value of 0
// still selects the first one, with the notice inside the padded signature block.
WidgetPtr InvoicePdfKit::standardFooter(const BusinessInfoData* business, const S& s, const FooterGaps& gaps) const
{
    WidgetPtr signs = signatures(s.customerSignature(), s.authorizedSignature());
    WidgetPtr notice = warrantyNotice(business);
    // The null test comes first: wrapping a missing notice would give a padding around nothing,
    // and the later tests would then take it for a real notice.
    if (notice && gaps.noticeInset > 0)
        notice = make<Padding>(EdgeInsets::symmetric(gaps.noticeInset, 0), std::move(notice));
    WidgetList parts;
    if (gaps.noticeInBlockAfter) {
        WidgetList inner;
        inner.push_back(std::move(signs));
        // This gap is added even when there is no notice, so the signature block keeps that space
        // below it.
        inner.push_back(gap(*gaps.noticeInBlockAfter));
        if (notice)
            inner.push_back(std::move(notice));
        parts.push_back(make<Padding>(EdgeInsets::all(10), column(std::move(inner), CrossAxisAlignment::Stretch)));
    } else {
        parts.push_back(make<Padding>(EdgeInsets::all(10), std::move(signs)));
        if (notice)
            parts.push_back(std::move(notice));
    }
    parts.push_back(gap(gaps.beforeCredit));
    parts.push_back(make<Padding>(EdgeInsets::symmetric(10, 0), creditLine(business)));
    return column(std::move(parts), CrossAxisAlignment::Stretch);
}

// The title style has its fallback switched off, so the document language's bold face must itself
// hold the glyphs of the title.
WidgetPtr InvoicePdfKit::titleBox(const QString& title) const
{
    BoxStyle box;
    box.border = Border::all(Qt::black, 1);
    box.radius = 20;
    box.padding = EdgeInsets::only(19, 10, 19, 10);
    return make<Box>(box, make<Text>(title, style(getFont(true), 18, true, false), TextAlign::Center));
}

// The total width is labelWidth + 10 + valueWidth, for example 60 + 10 + 100 = 170 pt. Aligning at
// the start keeps label and colon level with the first line of a value that wraps.
WidgetPtr InvoicePdfKit::labelLine(WidgetPtr label, double labelWidth, WidgetPtr value, double valueWidth)
{
    return make<Row>(childList(fixedWidth(labelWidth, std::move(label)),
                               fixedWidth(10, plain(QStringLiteral(":"), TextAlign::Left,
                                                    TextStyle {}.withColor(Qt::black))),
                               fixedWidth(valueWidth, std::move(value))),
                     MainAxisAlignment::Start, CrossAxisAlignment::Start, MainAxisSize::Min);
}

// Padding and margin each add 3 * kMm at the bottom, so 6 * kMm separate the label from whatever
// follows the block.
WidgetPtr InvoicePdfKit::signature(const QString& label) const
{
    BoxStyle bar;
    bar.width = 120;
    bar.height = 2;
    bar.fill = Qt::black;
    BoxStyle holder;
    holder.padding = EdgeInsets::only(0, 0, 0, 3 * kMm);
    holder.margin = EdgeInsets::only(0, 0, 0, 3 * kMm);
    return make<Box>(holder, make<Column>(childList(make<Box>(bar), gap(4), text(label, labelStyle(), TextAlign::Center)),
                                          MainAxisAlignment::Start, CrossAxisAlignment::Center, MainAxisSize::Min));
}

WidgetPtr InvoicePdfKit::signatures(const QString& customerLabel, const QString& authorizedLabel) const
{
    return make<Row>(childList(signature(customerLabel), signature(authorizedLabel)), MainAxisAlignment::SpaceBetween,
                     CrossAxisAlignment::Start);
}

// The texts are tested for presence, not for content, and either may stand alone. With the label
// "Warranty" and the text "Void if opened" the box reads "Warranty- Void if opened", the first
// part bold.
WidgetPtr InvoicePdfKit::warrantyNotice(const BusinessInfoData* business) const
{
    if (!business || !isOn(business->showWarranty) || (!business->warrantyVoidLabel && !business->warrantyVoid))
        return nullptr;
    std::vector<TextSpan> spans;
    if (business->warrantyVoidLabel)
        spans.push_back({ *business->warrantyVoidLabel + QStringLiteral("- "), labelStyle(true) });
    if (business->warrantyVoid)
        spans.push_back({ *business->warrantyVoid, labelStyle() });
    BoxStyle box;
    box.border = Border::all(Qt::black, 1);
    box.padding = EdgeInsets::all(4);
    return make<Box>(box, make<RichText>(std::move(spans)));
}

// Without a business a single space is returned in place of the names, so the result is never null
// and the footer can pad it without a test.
WidgetPtr InvoicePdfKit::creditLine(const BusinessInfoData* business)
{
    QString text;
    if (business)
        text = textOf(business->developByLevel) + u' ' + textOf(business->developBy);
    else
        text = QStringLiteral(" ");
    return plain(text, TextAlign::Center, TextStyle {}.withBold());
}

// Without maxLines the words wrap in the 350 pt box as far as they need. The fallback flag goes
// straight to style(), which drops the fallback faces when it is false.
WidgetPtr InvoicePdfKit::amountInWords(const QString& words, bool fallback, std::optional<int> maxLines) const
{
    return fixedWidth(350, make<Text>(words, style(getFont(true), std::nullopt, true, fallback), TextAlign::Left,
                                      maxLines));
}

// The heading is placed even when labels is empty. Heading and labels are separate items of one
// Wrap, so a long list breaks between labels. The labelStyle parameter hides the method of that
// name.
WidgetPtr InvoicePdfKit::paymentsLine(const QString& paidVia, const QStringList& labels,
                                      const TextStyle& labelStyle) const
{
    WidgetList items;
    items.push_back(plain(paidVia + QStringLiteral(" :")));
    for (const QString& label : labels)
        items.push_back(make<Text>(label, labelStyle));
    return make<Wrap>(std::move(items), 6, 4);
}

// One filled text is enough to print the paragraph, and the colon is added regardless: an empty
// label with the note "Thanks" gives ": Thanks".
WidgetPtr InvoicePdfKit::noteParagraph(const BusinessInfoData* business) const
{
    if (!business || !isOn(business->showNote) || (isBlankText(business->note) && isBlankText(business->noteLabel)))
        return nullptr;
    // The weight comes from the face that getFont(true) gives; the style's own bold flag stays
    // false. Label and note share this style.
    const TextStyle bold = style(getFont(true), std::nullopt, false, false);
    return make<RichText>(std::vector<TextSpan> { { textOf(business->noteLabel) + QStringLiteral(": "), bold },
                                                  { textOf(business->note), bold } });
}

// The box stays 256 × 120 pt whatever the number of rows, so more rows or a larger rowGap must
// still fit under the title and the rule.
WidgetPtr InvoicePdfKit::bankDetailsBox(const QString& title, bool plainTitle, const std::vector<BankRow>& rows,
                                        double rowGap, std::optional<TextStyle> rowLabelStyle) const
{
    const TextStyle titleStyle = plainTitle ? style(getFont(), std::nullopt, false, false)
                                            : style(getFont(true), 12, true, false);
    WidgetList lines;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Gaps go between rows, not before the first: four rows with a rowGap of 2 add 3 × 2 = 6
        // pt.
        if (i > 0 && rowGap > 0)
            lines.push_back(gap(rowGap));
        WidgetPtr label = rowLabelStyle ? make<Text>(rows[i].label, *rowLabelStyle) : plain(rows[i].label);
        // Equal flex factors split the row in two. With 8 pt of padding on each side, about 240 of
        // the 256 pt remain, so label and value get roughly 120 each.
        lines.push_back(make<Row>(childList(make<Flexible>(std::move(label), 1, true),
                                            make<Flexible>(plain(QStringLiteral(": ") + rows[i].value), 1, true)),
                                  MainAxisAlignment::Start, CrossAxisAlignment::Start));
    }
    BoxStyle box;
    box.width = 256;
    box.height = 120;
    box.border = Border::all(Qt::black, 1);
    box.alignment = Alignment::topLeft();
    return make<Box>(box, make<Column>(childList(make<Padding>(EdgeInsets::symmetric(8, 6), make<Text>(title, titleStyle)),
                                                 make<Divider>(1, 1, Qt::black),
                                                 make<Padding>(EdgeInsets::symmetric(8, 4),
                                                               make<Column>(std::move(lines), MainAxisAlignment::Start,
                                                                            CrossAxisAlignment::Stretch,
                                                                            MainAxisSize::Min))),
                                       MainAxisAlignment::Start, CrossAxisAlignment::Stretch, MainAxisSize::Min));
}

// Label, separator and value are joined before text() sees them, so they are prepared and aligned
// as one string and cannot break into separate columns.
WidgetPtr InvoicePdfKit::totalsLine(const QString& label, const QString& value, const QString& separator) const
{
    return text(label + separator + value, labelStyle(true), TextAlign::Right);
}

WidgetPtr InvoicePdfKit::centredMessage(const QString& message)
{
    return make<Padding>(EdgeInsets::only(0, 0, 0, 8), plain(message, TextAlign::Center));
}

TableBorder InvoicePdfKit::gridBorder()
{
    return TableBorder::all(QColor(0xD9, 0xD9, 0xD9), 1);
}

// The sources are tried in order: the fetched picture, then the built-in asset if the logo is
// switched on, then an empty ImageValue. A null fetcher skips the first step. timedOut is handed
// on to the fetch, so a pointer given here must stay valid until this task has finished.
QCoro::Task<ImageValue> InvoicePdfKit::loadLogo(const BusinessInfoData* business, ImageFetcher* fetcher,
                                                std::chrono::milliseconds wait, bool* timedOut)
{
    // Both the switch and the address are copied out of business here, and nothing below reads the
    // record again. Keep it so: the caller may drop the record while the fetch is waiting.
    const bool on = business && isOn(business->showA4InvoiceLogo);
    const QString address = APIConfig::domain() + (on ? textOf(business->a4InvoiceLogo) : QString());
    const PDFCommonFunctions common;
    std::optional<NetworkImage> image;
    if (fetcher) {
        auto loading = common.getNetworkImage(address, *fetcher, wait, timedOut);
        image = co_await loading;
    }
    if (image) {
        // The type passed to ImageValue carries the kind of picture: a QString for SVG markup, a
        // QByteArray for other image data.
        if (image->isSvg)
            co_return ImageValue(QString::fromUtf8(image->data));
        co_return ImageValue(image->data);
    }
    // A business that switched its logo off gets no default logo either.
    if (on) {
        if (std::optional<QByteArray> asset = common.loadAssetImage())
            co_return ImageValue(*asset);
    }
    co_return ImageValue {};
}

} // namespace orvella::invoices
