#pragma once

#include "core/json/json_number.h"
#include "core/records/purchase_transaction.h"
#include "core/records/sales_transaction_model.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

// What the purchase, item purchase and return report screens show of their records, without
// widgets: the search, the card figures, the summary sums and the returned amount.
namespace orvella::reports {

// The lower-cased recording user's name and invoice number of every record, made once per
// list, with the amounts the summaries add. A record matches a search text (already trimmed
// and lower-cased) when its user's name holds it, or else its invoice number; an empty text
// matches everything. Nothing else (the party, the products) is searched.
class UserInvoiceIndex final
{
public:
    struct Sums
    {
        double total = 0;
        double due = 0;
        double returned = 0;
    };

    UserInvoiceIndex() = default;
    explicit UserInvoiceIndex(const QList<purchases::PurchaseTransaction>& purchases, bool withReturns = false);
    explicit UserInvoiceIndex(const QList<sales::SalesTransactionModel>& sales, bool withReturns = false);

    qsizetype size() const { return qsizetype(m_keys.size()); }
    // The indexes of the matching records, in list order.
    std::vector<int> matching(const QString& search) const;
    // totalAmount, dueAmount and the returned amounts of the given records (missing: 0).
    Sums sums(const std::vector<int>& indexes) const;

private:
    struct Key
    {
        QString user;
        QString invoice;
        double total = 0;
        double due = 0;
        double returned = 0;
    };
    // The keys of purchases or of sales, which carry the same fields.
    template<typename Record>
    static std::vector<Key> keysOf(const QList<Record>& records, bool withReturns);

    std::vector<Key> m_keys;
};

// The figures of one purchase card: due (0 when missing), settled (due at most 0) and the paid
// amount shown, total minus due (paidAmount is never read here).
struct PurchaseCardFigures
{
    double total = 0;
    double due = 0;
    bool settled = true;
    double shownPaid = 0;
};
PurchaseCardFigures purchaseCardFigures(const purchases::PurchaseTransaction& purchase);

// The returned amount of a sale or a purchase: the sum of "return_amount" over every line of
// every return (a missing list counts as empty, a missing amount as 0). The sum stays an
// integer while every amount is one (100 + 50 is 150; 100 + 50.5 is 150.5).
JsonNumber returnedAmount(const sales::SalesTransactionModel& sale);
JsonNumber returnedAmount(const purchases::PurchaseTransaction& purchase);

// The first line of a purchase as the item purchase report shows it: the product's name
// ("n/a" without a line, product or name) and the quantity as sent ("0" without a line or
// quantity).
struct ItemPurchaseRow
{
    QString product;
    QString quantity;
};
ItemPurchaseRow itemPurchaseRow(const purchases::PurchaseTransaction& purchase);

// A date of a record as a report screen shows it, in pattern ("yMMMd"-like "MMM d, yyyy" or
// "dd MMM yyyy"); "" when missing or no date.
QString screenDate(const std::optional<QString>& serverDate, const QString& pattern);

} // namespace orvella::reports
