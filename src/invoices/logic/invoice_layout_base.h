#pragma once

#include "core/documents/pdf/table.h"
#include "core/documents/pdf/universal_image.h"
#include "core/documents/pdf/widget.h"
#include "core/json/json_number.h"
#include "core/l10n/s.h"
#include "core/records/payments_transaction.h"
#include "core/session/business_information_model.h"
#include "invoices/logic/invoice_pdf_kit.h"
#include "invoices/logic/invoice_texts.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace orvella::invoices {

// What the layouts of the sale, purchase and due documents have in common: the business
// record, the kit, the logo, the last bank payment and the texts of one run, and the blocks
// that are built from these alone or from a few of the document's figures.
class InvoiceLayoutBase {
public:
    InvoiceLayoutBase(const InvoiceLayoutBase&) = delete;
    InvoiceLayoutBase& operator=(const InvoiceLayoutBase&) = delete;

protected:
    InvoiceLayoutBase(BusinessInformationModel business, InvoicePdfKit kit, pdf::ImageValue logo,
        std::optional<sales::PaymentsTransaction> lastBank);
    ~InvoiceLayoutBase() = default;

    const BusinessInfoData* business() const { return m_business.data ? &*m_business.data : nullptr; }
    // Whether the business asks for its note on documents (show_note is 1).
    bool showsNote() const { return business() && isOn(business()->showNote); }

    // The party column's values: the name in its own script, the address ("N/a" without one,
    // on a few more lines) and the phone ("Guest" without one), each under the invoices' label.
    InvoicePdfKit::HeaderValue nameValue(const std::optional<QString>& name) const;
    InvoicePdfKit::HeaderValue addressValue(const std::optional<QString>& address) const;
    InvoicePdfKit::HeaderValue phoneValue(const std::optional<QString>& phone) const;
    // The business's note under label ("N/A" without one).
    InvoicePdfKit::HeaderValue remarkValue(const QString& label) const;
    // Who made the document under label: the admin text for the owner, else the user's name.
    template <class User>
    InvoicePdfKit::HeaderValue madeByValue(const QString& label, const std::optional<User>& user) const
    {
        return InvoicePdfKit::madeByValue(
            label, user ? madeBy(user->role, user->name, m_s.admin()) : QString());
    }
    // What the header had to cut, whole: the party's values (but the last, the note, when the
    // summary prints it already) and who made the document.
    pdf::WidgetPtr wholeHeaderTexts(std::vector<InvoicePdfKit::HeaderValue> partyValues, bool noteInSummary,
        InvoicePdfKit::HeaderValue madeBy) const;

    // A column heading of the item and returns tables.
    struct Heading {
        QString text;
        pdf::TextAlign align = pdf::TextAlign::Left;
    };
    // The tables' heading row: bold labels, repeated on every page.
    pdf::TableRow headingRow(const std::vector<Heading>& headings) const;
    // The options of a table on the invoices' grid with the given column widths.
    static pdf::Table::Options gridOptions(std::vector<pdf::TableColumnWidth> columnWidths);
    // The returns table's options (its five columns' widths) and heading: serial, date,
    // returned item, quantity and amount returned.
    static pdf::Table::Options returnsOptions();
    pdf::TableRow returnsHeading() const;

    // "Due: <due>" when something is owed, else "Change Amount: <change>" when change was
    // given, else nothing.
    QString dueOrChangeLine(const JsonNumber& due, const JsonNumber& change) const;
    // The settlement under the totals: the payable amount, the paid amount under paidLabel and
    // the due line, 5 pt apart, 10 pt below.
    void appendSettlement(pdf::WidgetList& lines, const QString& paidLabel, const JsonNumber& payable,
        const JsonNumber& paid, const QString& dueLine) const;
    // The totals beside the returns table: the returned amount, then the settlement with the
    // received amount.
    pdf::WidgetPtr returnTotals(const JsonNumber& returned, const JsonNumber& payable, const JsonNumber& paid,
        const QString& dueLine) const;

    // The bold face of the payment labels, without a fallback face.
    pdf::TextStyle paymentLabelStyle() const;
    // The summary's left block from the top: the amount in words 22 pt down, the payments 18 pt
    // below, then 12 pt, the note when shown, 12 pt, and the bank box when there is one.
    pdf::WidgetList leftParts(pdf::WidgetPtr words,
        const std::optional<QList<sales::PaymentsTransaction>>& payments, const pdf::TextStyle& paymentStyle,
        pdf::WidgetPtr bankBox) const;
    // The labels of the bank box's four rows.
    struct BankLabels {
        QString name;
        QString accountNumber;
        QString ifscCode;
        QString holderName;
    };
    BankLabels bankLabels() const
    {
        return { m_s.name(), m_s.accountNumber(), m_s.ifscCode(), m_s.holderName() };
    }
    // The bank box's rows for the last bank payment: its payment type's name (or, with
    // bankName, the bank's), the account number, the routing number and the holder.
    std::vector<InvoicePdfKit::BankRow> lastBankRows(const BankLabels& labels, bool bankName) const;

    // The gratitude message when the business shows one, 20 pt above and below.
    void appendClosing(pdf::WidgetList& blocks) const;
    // The body's blocks stretched across the page, 20 pt in from the sides and the bottom.
    static pdf::WidgetPtr paddedBody(pdf::WidgetList blocks);
    // The left block taking the room the totals column leaves it.
    static pdf::WidgetPtr besideTotals(pdf::WidgetPtr left, pdf::WidgetPtr totals);

    BusinessInformationModel m_business;
    InvoicePdfKit m_kit;
    pdf::ImageValue m_logo;
    std::optional<sales::PaymentsTransaction> m_lastBank;
    S m_s;
};

} // namespace orvella::invoices
