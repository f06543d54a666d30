/*
 * Decides what the purchase screens list and how their cards read, through free functions that
 * keep no state and look only at their arguments. The picker narrows products by code or part of a
 * name, the chooser takes suppliers out of all parties, and each card text is built from one
 * purchase. Absent values get a fallback before use: a dash, the letter "S" or the amount 0.
 */
#include "purchases/logic/purchase_browse_rules.h"

#include "core/documents/format/number_format.h"
#include "core/json/number_math.h"
#include "products/logic/product_code_lookup.h"
#include "purchases/logic/purchase_prefill.h"

namespace orvella::purchases {

namespace {

const QString kDash = QStringLiteral("\u2014");

QString firstLetter(const QString& word)
{
    return word.isEmpty() ? QString() : word.left(1).toUpper();
}

} // namespace

bool isNoProductFilter(const QString& searchCode)
{
    return searchCode == QLatin1String("0000") || searchCode == QLatin1String("-1");
}

bool isPurchasable(const products::Product& product)
{
    // A product without a type is purchasable, since the empty text is not "combo".
    return product.productType.value_or(QString()).toLower() != QLatin1String("combo");
}

bool matchesProductFilter(const products::Product& product, const QString& searchCode)
{
    // Tested first, because the two "no filter" codes would otherwise be searched for as text and
    // hide the products that do not contain them.
    if (isNoProductFilter(searchCode))
        return true;
    if (product.productCode == searchCode)
        return true;
    // An empty filter is contained in every name, so it shows each product that has one.
    return product.productName && product.productName->toLower().contains(searchCode.toLower());
}

const products::Product* findProductByCode(const QList<products::Product>& products, const QString& code)
{
    return products::productWithCode(products, code);
}

QList<parties::Party> supplierList(const QList<parties::Party>& parties, const QString& search)
{
    QList<parties::Party> out;
    for (const parties::Party& party : parties) {
        if (!party.type || !party.type->contains(QLatin1String("Supplier")))
            continue;
        if (!search.isEmpty() && !(party.name && party.name->toLower().contains(search)))
            continue;
        out.append(party);
    }
    return out;
}

bool hasSuppliers(const QList<parties::Party>& parties)
{
    // Stops at the first supplier found, without building the list that supplierList makes.
    return std::any_of(parties.begin(), parties.end(), [](const parties::Party& party) {
        return party.type && party.type->contains(QLatin1String("Supplier"));
    });
}

QString supplierInitials(const std::optional<QString>& name)
{
    const QString trimmed = name.value_or(QString()).trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("S");
    const QStringList words = trimmed.split(u' ');
    // The trimmed name is not empty here, so the split gives at least one part.
    QString initials = firstLetter(words.value(0));
    if (words.size() > 1)
        initials += firstLetter(words.value(1));
    return initials;
}

bool supplierHasDue(const parties::Party& party)
{
    // A negative due counts as well, as anything but 0 does.
    return party.due && party.due->toDouble() != 0.0;
}

QString purchaseAvatarLetter(const PurchaseTransaction& purchase)
{
    const QString name = purchase.party ? purchase.party->name.value_or(QString()) : QString();
    return name.isEmpty() ? QStringLiteral("S") : firstLetter(name);
}

QString purchaseSupplierName(const PurchaseTransaction& purchase)
{
    const QString name = purchase.party ? purchase.party->name.value_or(QString()) : QString();
    return name.isEmpty() ? kDash : name;
}

QString purchaseInvoiceText(const PurchaseTransaction& purchase)
{
    return u'#'
        + (purchase.invoiceNumber && !purchase.invoiceNumber->isEmpty() ? *purchase.invoiceNumber : kDash);
}

QString purchaseDateChip(const PurchaseTransaction& purchase, const QLocale& locale)
{
    if (!purchase.purchaseDate || purchase.purchaseDate->isEmpty())
        return kDash;
    // An impossible day such as "2024-02-30" gives no date here and falls through to the text's
    // first ten characters.
    if (const std::optional<QDateTime> date = purchaseDateTime(*purchase.purchaseDate))
        return locale.toString(date->date(), QStringLiteral("dd MMM yy"));
    return purchase.purchaseDate->left(10);
}

bool isPurchasePaid(const PurchaseTransaction& purchase)
{
    return !(purchase.dueAmount.value_or(JsonNumber()) > JsonNumber());
}

bool hasPurchaseReturns(const PurchaseTransaction& purchase)
{
    return purchase.purchaseReturns && !purchase.purchaseReturns->isEmpty();
}

QString purchaseTotalText(const PurchaseTransaction& purchase)
{
    return purchase.totalAmount.value_or(JsonNumber()).toString();
}

QString purchasePaidText(const PurchaseTransaction& purchase)
{
    // The subtraction is done on JsonNumber and only its result becomes a double: a total of 1000
    // with 250.5 due leaves 749.5, shown as "749.50".
    const JsonNumber paid
        = purchase.totalAmount.value_or(JsonNumber()) - purchase.dueAmount.value_or(JsonNumber());
    return toFixed2(paid.toDouble());
}

QString purchaseDueText(const PurchaseTransaction& purchase)
{
    return purchase.dueAmount.value_or(JsonNumber()).toString();
}

} // namespace orvella::purchases
