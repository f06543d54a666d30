#pragma once

#include "core/records/party.h"
#include "core/records/purchase_transaction.h"
#include "products/logic/product.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

// The rules behind the purchase screens' lists: the product picker, the supplier chooser and
// the purchase list's cards.
namespace orvella::purchases {

// --- The product picker ---------------------------------------------------------------------

// "0000" and "-1" are the picker's "no filter".
bool isNoProductFilter(const QString& searchCode);
// A product that can be bought: its type, lower-cased, is not "combo".
bool isPurchasable(const products::Product& product);
// Shown for the filter: no filter, the code equal to it exactly, or the name containing it
// (both lower-cased).
bool matchesProductFilter(const products::Product& product, const QString& searchCode);
// The first product (combo products included) whose code, lower-cased and without blanks
// around, equals the code so treated; null when none does.
const products::Product* findProductByCode(const QList<products::Product>& products, const QString& code);

// --- The supplier chooser --------------------------------------------------------------------

// The parties whose type holds "Supplier" (in that case), in order; while search (already
// trimmed and lower-cased) is not empty, only those whose name, lower-cased, contains it.
QList<parties::Party> supplierList(const QList<parties::Party>& parties, const QString& search);
// Whether any party is a supplier at all.
bool hasSuppliers(const QList<parties::Party>& parties);
// The first letters, upper-cased, of the first two words of the trimmed name ("MA" for "mary
// ann lee"); "S" without a name.
QString supplierInitials(const std::optional<QString>& name);
// A due that is set and not 0.
bool supplierHasDue(const parties::Party& party);

// --- The purchase list's cards ---------------------------------------------------------------

// The supplier's first letter, upper-cased; "S" without a supplier name.
QString purchaseAvatarLetter(const PurchaseTransaction& purchase);
// The supplier's name, or "—".
QString purchaseSupplierName(const PurchaseTransaction& purchase);
// "#" and the invoice number, or "#—".
QString purchaseInvoiceText(const PurchaseTransaction& purchase);
// The purchase date as "dd MMM yy" in the locale; "—" without one; a text that is no date is
// shown as written (its first ten characters).
QString purchaseDateChip(const PurchaseTransaction& purchase, const QLocale& locale);
// Paid: the due (0 when absent) is 0 or below.
bool isPurchasePaid(const PurchaseTransaction& purchase);
bool hasPurchaseReturns(const PurchaseTransaction& purchase);
// The total as the server sent it ("1000", "1000.5"); "0" when absent.
QString purchaseTotalText(const PurchaseTransaction& purchase);
// Total minus due with two decimals ("749.50").
QString purchasePaidText(const PurchaseTransaction& purchase);
// The due as the server sent it; "0" when absent.
QString purchaseDueText(const PurchaseTransaction& purchase);

} // namespace orvella::purchases
