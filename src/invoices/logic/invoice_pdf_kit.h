#pragma once

#include "core/documents/pdf_common_functions.h"
#include "core/documents/pdf/document.h"
#include "core/documents/pdf/flex.h"
#include "core/documents/pdf/font_set.h"
#include "core/documents/pdf/page.h"
#include "core/documents/pdf/table.h"
#include "core/documents/pdf/text.h"
#include "core/documents/pdf/universal_image.h"
#include "core/runtime/core_fwd.h"
#include "core/session/business_information_model.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace orvella::invoices {

// The set-up the three invoice PDFs share: US Letter pages whose header, body and footer span
// the whole sheet (the white border comes from the paddings of each part), the six faces and
// how a face is chosen, the text elements every label and value goes through, the business
// logo, and the pieces the page headers and footers of all three have in common.
class InvoicePdfKit final
{
public:
    // The faces and the document language of one run ("en", "bn", "ar", "hi", "fr"; any other
    // code is treated like "en").
    InvoicePdfKit(pdf::FontSet fonts, QString documentLanguage);
    // The build's faces and the document language in force now.
    static InvoicePdfKit load();

    const pdf::FontSet& fonts() const { return m_fonts; }
    const QString& language() const { return m_language; }

    // The face for the document language (medium for bold texts in English and languages
    // without a face of their own): labels, numbers, dates and the business's own data.
    pdf::FontFace getFont(bool bold = false) const;
    // The face for the script of a text that may be written in any script (names, addresses).
    pdf::FontFace getFontWithLangMatching(const QString& text) const;

    // Black text in a face, with the regular face as its fallback (or no fallback).
    pdf::TextStyle style(pdf::FontFace face, std::optional<double> size = std::nullopt, bool bold = false,
                         bool fallback = true) const;
    pdf::TextStyle labelStyle(bool bold = false, std::optional<double> size = std::nullopt) const
    {
        return style(getFont(bold), size, bold);
    }

    // A text in the document language (Bengali prepared when the document is "bn", long texts
    // shrunk when the style has a size).
    pdf::WidgetPtr text(const QString& text, const pdf::TextStyle& style,
                        pdf::TextAlign align = pdf::TextAlign::Left) const;
    // The same, the preparation decided by the text's own script.
    pdf::WidgetPtr textWithLanguage(const QString& text, const pdf::TextStyle& style,
                                    pdf::TextAlign align = pdf::TextAlign::Left) const;
    // A text in the page's default style and its face chosen by its script (names, addresses).
    pdf::WidgetPtr scriptText(const QString& text, std::optional<double> size = std::nullopt,
                              bool bold = false) const;
    // A text in the page's default style ("#INV-7", ":").
    static pdf::WidgetPtr plain(const QString& text, pdf::TextAlign align = pdf::TextAlign::Left,
                                std::optional<pdf::TextStyle> style = std::nullopt);

    // A new document whose default texts are in the regular face, 12 pt, black.
    pdf::Document document() const;
    // The page set-up: US Letter, every margin zero (the format's own 72 pt margins give way).
    static pdf::MultiPage multiPage();
    // A document of one multi-page section whose every page repeats the layout's header and
    // footer around its body. Layout gives header(), footer() and body().
    template <class Layout>
    pdf::Document layoutDocument(std::shared_ptr<const Layout> layout, const QString& title) const
    {
        pdf::Document result = document();
        result.setTitle(title);
        pdf::MultiPage section = multiPage();
        section.header = [layout](const pdf::PageContext&) { return layout->header(); };
        section.footer = [layout](const pdf::PageContext&) { return layout->footer(); };
        section.body.push_back(layout->body());
        result.addMultiPage(std::move(section));
        return result;
    }

    // The header's right column: "Address: …", "Mobile:: …", "Email: …" and the tax number line,
    // each only when its document switch is on (the tax number also needs a vat_no), each
    // right-aligned in a 200 pt box.
    pdf::WidgetPtr businessLines(const BusinessInfoData* business, const QString& addressLabel,
                                 const QString& mobileLabel, const QString& emailLabel,
                                 const QString& vatNumberLabel) const;
    // The logo at the left, the business lines at the right.
    pdf::WidgetPtr logoRow(const pdf::ImageValue& logo, pdf::WidgetPtr businessLines) const;
    // The bold 18 pt title in a rounded, bordered box ("INVOICE").
    pdf::WidgetPtr titleBox(const QString& title) const;
    // The document's own lines at the header's right: "#<number>", the date as "d MMM, yyyy", the
    // time as "hh:mm AP" (both empty without a date) and who made it, in the person's script.
    struct DocumentLineLabels
    {
        QString number;
        QString date;
        QString time;
        QString madeBy;
    };
    pdf::WidgetList documentLines(const DocumentLineLabels& labels, const QString& number,
                                  const std::optional<QDateTime>& when, const QString& madeBy) const;
    // The page header of every invoice: the logo row with the business lines, the "INVOICE"
    // title box, then the party's lines at the left and the document's own lines at the right,
    // 20 pt all round. The invoices differ in their labels and in how the two columns align.
    struct HeaderParts;
    pdf::WidgetPtr standardHeader(const pdf::ImageValue& logo, const BusinessInfoData* business, const S& s,
                                  const HeaderParts& parts) const;
    // The page footer of every invoice: the two signatures in a 10 pt padding, the warranty
    // notice, and the credit line 10 pt in from the sides, with the invoice's own gaps.
    struct FooterGaps
    {
        // The notice inside the signatures' padding, this far below them; else just below it.
        std::optional<double> noticeInBlockAfter;
        // The notice's own padding at the left and the right.
        double noticeInset = 0;
        double beforeCredit = 10;
    };
    pdf::WidgetPtr standardFooter(const BusinessInfoData* business, const S& s, const FooterGaps& gaps) const;
    // A free value of the repeated page header (a name, an address, the note). The header holds
    // it to a few lines, the rest elided, so that no text can make the header outgrow the page;
    // a value that was cut is printed whole once in the body, after the totals.
    static constexpr int kHeaderLines = 2;
    static constexpr int kHeaderLongLines = 3; // addresses and the note
    struct HeaderValue
    {
        QString label;
        QString value;
        double width = 100;
        int lines = kHeaderLines;
        // The face and preparation follow the value's own script (names, addresses); else the
        // document language's.
        bool byScript = false;
    };
    // The value as the header shows it.
    pdf::WidgetPtr headerValue(const HeaderValue& value) const;
    // Whether the header cuts the value.
    bool isCut(const HeaderValue& value) const;
    // "<label>: <value>" for each value the header cuts, whole, one paragraph each, 10 pt
    // above; nothing when none is cut.
    pdf::WidgetPtr wholeHeaderTexts(const std::vector<HeaderValue>& values) const;
    // The person of the document lines (who sold, bought or collected), as the header holds it.
    static HeaderValue madeByValue(const QString& label, const QString& madeBy)
    {
        return { label, madeBy, 75, kHeaderLines, true };
    }

    // What standardHeader shows: the party's values, and the labels and values of the
    // document's own lines.
    struct HeaderParts
    {
        std::vector<HeaderValue> partyValues;
        DocumentLineLabels labels;
        QString number;
        std::optional<QDateTime> when;
        QString madeBy;
        pdf::CrossAxisAlignment columnsAlignment = pdf::CrossAxisAlignment::Center;
    };

    // A line of the header's two columns: label, ":" and value in boxes of fixed widths.
    static pdf::WidgetPtr labelLine(pdf::WidgetPtr label, double labelWidth, pdf::WidgetPtr value, double valueWidth);

    // The signature bar with its label below, as the footers place it.
    pdf::WidgetPtr signature(const QString& label) const;
    // The two signature blocks, customer left and authorised right.
    pdf::WidgetPtr signatures(const QString& customerLabel, const QString& authorizedLabel) const;
    // The bordered warranty notice ("<label>- " bold, then the text), or nothing when the
    // business asks for none (show_warranty not 1, or neither text present).
    pdf::WidgetPtr warrantyNotice(const BusinessInfoData* business) const;
    // The bold credit line "<develop_by_level> <develop_by>" in the page's default face.
    static pdf::WidgetPtr creditLine(const BusinessInfoData* business);

    // The summaries' pieces. The amount in words, bold, in a 350 pt box.
    pdf::WidgetPtr amountInWords(const QString& words, bool fallback, std::optional<int> maxLines) const;
    // "Paid via :" in the page's default style, then the payment labels in labelStyle; 6 pt
    // between items, 4 pt between lines.
    pdf::WidgetPtr paymentsLine(const QString& paidVia, const QStringList& labels, const pdf::TextStyle& labelStyle) const;
    // "<note_label>: <note>" in the bold document face, when show_note is 1 and one of the two
    // is not empty; else nothing.
    pdf::WidgetPtr noteParagraph(const BusinessInfoData* business) const;
    // The 256 × 120 pt bordered bank box: the bold 12 pt title (or the plain document face),
    // a rule, and four "label | : value" rows split in halves, rowGap apart.
    struct BankRow
    {
        QString label;
        QString value;
    };
    pdf::WidgetPtr bankDetailsBox(const QString& title, bool plainTitle, const std::vector<BankRow>& rows,
                                  double rowGap, std::optional<pdf::TextStyle> labelStyle) const;
    // The bold right-aligned line "<label>: <value>" of a totals column.
    pdf::WidgetPtr totalsLine(const QString& label, const QString& value, const QString& separator = QStringLiteral(": ")) const;
    // A plain text centred across the width with 8 pt below it (the gratitude message).
    static pdf::WidgetPtr centredMessage(const QString& text);

    // The grid of the item and returns tables: light grey lines everywhere, 8 pt cell padding.
    static pdf::TableBorder gridBorder();
    static constexpr double kCellPadding = 8;
    // The amounts table's fill for rows on a pale red background.
    static QColor paleRed() { return QColor(0xFF, 0xEB, 0xEE); }

    // The logo of an invoice: the business's "a4_invoice_logo" under the server's root address
    // when show_a4_invoice_logo is 1 (else the root address alone, which gives nothing), loaded
    // as bytes or SVG text; when that gives nothing and the logo is switched on, the
    // application's default logo. Nothing when neither gives a picture. Never throws. The server
    // is waited for at most wait; when it had not answered by then, *timedOut is set.
    static QCoro::Task<pdf::ImageValue> loadLogo(const BusinessInfoData* business, ImageFetcher* fetcher,
                                                 std::chrono::milliseconds wait = PDFCommonFunctions::kImageWait,
                                                 bool* timedOut = nullptr);

private:
    pdf::FontSet m_fonts;
    QString m_language;
};

// A column as tall as its children, aligned across by cross.
pdf::WidgetPtr column(pdf::WidgetList children, pdf::CrossAxisAlignment cross);
// A body block of fixed height (a gap).
pdf::WidgetPtr gap(double height);
// A box of a fixed width holding the child.
pdf::WidgetPtr fixedWidth(double width, pdf::WidgetPtr child);

} // namespace orvella::invoices
