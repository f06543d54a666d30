/*
 * Turns one cart line into editable texts and back into a new line. The arithmetic parses the
 * texts and writes its results back as text, so an unreadable number counts as 0 in a calculation
 * and is absent from the built line. The constructor fills the fields, firstDisplay then adds the
 * price with VAT and the chosen batch, recalculatePrices and applyStock keep the prices in step,
 * and validate and buildLine read the outcome. The opened line stays in m_line and supplies the
 * VAT rate and the product's identity throughout.
 */
#include "purchases/logic/purchase_line_form.h"

#include "core/documents/format/number_format.h"
#include "purchases/logic/purchase_texts.h"
#include "purchases/logic/vat_type.h"

#include <QLoggingCategory>

namespace orvella::purchases {

namespace {

Q_LOGGING_CATEGORY(lcLineForm, "PurchaseLine")

using Field = PurchaseLineForm::Field;

QString numberText(const std::optional<JsonNumber>& value)
{
    return value ? value->toString() : QString();
}

double value(const std::optional<JsonNumber>& number)
{
    return number ? number->toDouble() : 0.0;
}

std::optional<JsonNumber> parsed(const QString& text)
{
    return JsonNumber::parse(text);
}

// The English order the picker writes in every locale that uses it.
constexpr char kEnglishDate[] = "M/d/yyyy";

// Shared by pickedDateText, which writes with this format, and dateFormateChange, which reads with
// it, so both must keep using the same one. "dd.MM.yy" becomes "dd.MM.yyyy".
QString localeDateFormat(const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // The test spares a format that already has a four-digit year: replacing each "yy" in "yyyy"
    // would leave eight letters.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

} // namespace

// warehouseId is declared before m_line and so is initialised first, while line still holds its
// values. Declaring it after m_line would make it read a line already moved from.
PurchaseLineForm::PurchaseLineForm(
    CartProductModelPurchase line, QList<products::Stock> stocks, QLocale locale)
    : warehouseId(line.warehouseId)
    , m_line(std::move(line))
    , m_stocks(std::move(stocks))
    , m_locale(std::move(locale))
{
    setText(Field::BatchNo, m_line.batchNo.value_or(QString()));
    setText(Field::Quantity, numberText(m_line.quantities));
    // An inclusive line stores the price with VAT, so the VAT is divided out for this field: 115
    // at 15 percent gives 115 / 1.15 = 100.
    if (inclusive())
        setText(Field::PurchaseEx, realQString(value(m_line.productPurchasePrice) / (1.0 + rate() / 100.0)));
    else
        setText(Field::PurchaseEx, numberText(m_line.productPurchasePrice));
    setText(Field::Profit, numberText(m_line.profitPercent));
    setText(Field::Sale, numberText(m_line.productSalePrice));
    setText(Field::Wholesale, numberText(m_line.productWholeSalePrice));
    setText(Field::Dealer, numberText(m_line.productDealerPrice));
    setText(Field::MfgDate, m_line.mfgDate.value_or(QString()));
    setText(Field::ExpireDate, m_line.expireDate.value_or(QString()));
}

bool PurchaseLineForm::inclusive() const
{
    return isInclusiveVat(m_line.vatType);
}

double PurchaseLineForm::number(Field field) const
{
    const std::optional<JsonNumber> n = parsed(text(field));
    return n ? n->toDouble() : 0.0;
}

double PurchaseLineForm::rate() const
{
    return value(m_line.vatRate);
}

void PurchaseLineForm::firstDisplay()
{
    const double excl = number(Field::PurchaseEx);
    setText(Field::PurchaseInc, toFixed2(excl + excl * rate() / 100.0));
    chosenStock.reset();
    // An empty batch number is not looked up, as it would match the first batch whose number is
    // empty too.
    if (m_line.batchNo && !m_line.batchNo->isEmpty()) {
        for (qsizetype i = 0; i < m_stocks.size(); ++i) {
            if (m_stocks.at(i).batchNo == m_line.batchNo) {
                chosenStock = i;
                break;
            }
        }
    }
    // The found batch's warehouse replaces the line's, and a batch without a warehouse clears it.
    if (chosenStock) {
        const products::Stock& stock = m_stocks.at(*chosenStock);
        warehouseId = stock.warehouseId ? std::optional<JsonNumber>(JsonNumber::integer(*stock.warehouseId))
                                        : std::nullopt;
    }
}

// The margin applies to the purchase price in the form the product's VAT type calls for. With 15
// percent VAT, a margin of 20 and a price of 100 without VAT, the sale price is 120.00 for an
// exclusive product and 115 + 23 = 138.00 for an inclusive one.
void PurchaseLineForm::recalculatePrices(From from)
{
    const double margin = number(Field::Profit);
    double excl = 0;
    if (from == From::PurchaseInc) {
        excl = number(Field::PurchaseInc) / (1.0 + rate() / 100.0);
        setText(Field::PurchaseEx, toFixed2(excl));
    } else {
        excl = number(Field::PurchaseEx);
        setText(Field::PurchaseInc, toFixed2(excl + excl * rate() / 100.0));
    }
    const double base = inclusive() ? number(Field::PurchaseInc) : excl;
    if (from == From::Mrp) {
        // Without a base above 0 the division has no meaning, so the margin keeps its text. A sale
        // price of 150 on a base of 120 gives 30 / 120 * 100 = 25.00.
        if (base > 0)
            setText(Field::Profit, toFixed2((number(Field::Sale) - base) / base * 100.0));
        return;
    }
    setText(Field::Sale, toFixed2(base + base * margin / 100.0));
}

void PurchaseLineForm::applyStock(qsizetype index)
{
    // An index outside the list changes nothing, so chosenStock is not set to a batch that
    // buildLine could not look up.
    if (index < 0 || index >= m_stocks.size())
        return;
    chosenStock = index;
    const products::Stock& stock = m_stocks.at(index);
    // A price the batch lacks is written as "0", where the constructor leaves a missing price
    // blank.
    const auto priceText = [](const std::optional<JsonNumber>& price) {
        return price ? price->toString() : QStringLiteral("0");
    };
    setText(Field::BatchNo, stock.batchNo.value_or(QString()));
    setText(Field::PurchaseEx, priceText(stock.productPurchasePrice));
    setText(Field::Sale, priceText(stock.productSalePrice));
    setText(Field::Wholesale, priceText(stock.productWholeSalePrice));
    setText(Field::Dealer, priceText(stock.productDealerPrice));
    setText(Field::MfgDate, stock.mfgDate.value_or(QString()));
    setText(Field::ExpireDate, stock.expireDate.value_or(QString()));

    // The margin comes from the batch's own numbers, not from the field texts, so the rounding of
    // the price with VAT does not enter it. For an exclusive product, a price of 100 and a sale
    // price of 130 give 30.00.
    const double price = value(stock.productPurchasePrice);
    const double withVat = price + price * rate() / 100.0;
    setText(Field::PurchaseInc, toFixed2(withVat));
    const double base = inclusive() ? withVat : price;
    setText(Field::Profit,
        base > 0 ? toFixed2((value(stock.productSalePrice) - base) / base * 100.0) : QStringLiteral("0"));
}

QString PurchaseLineForm::stockLabel(qsizetype index, const QString& noBatch) const
{
    if (index < 0 || index >= m_stocks.size())
        return {};
    const products::Stock& stock = m_stocks.at(index);
    const QString batch = stock.batchNo && !stock.batchNo->isEmpty() ? *stock.batchNo : noBatch;
    if (stock.variantName && !stock.variantName->isEmpty())
        return *stock.variantName + QStringLiteral(" (") + batch + u')';
    return batch;
}

QHash<Field, QString> PurchaseLineForm::validate(bool pricesShown) const
{
    QHash<Field, QString> problems;
    const auto require = [&](Field field, QString (S::*getter)() const, const char* english) {
        // number gives 0 for an empty or unreadable text, so this one test catches blank, zero and
        // negative entries.
        if (!(number(field) > 0))
            problems.insert(field, message(getter, english));
    };
    require(Field::Quantity, &S::purchaseQuantityRequired, "Purchase quantity required");
    // Hidden price fields are not checked, as their messages would block the save with nothing on
    // screen to correct.
    if (pricesShown) {
        require(Field::PurchaseEx, &S::purchaseExReq, "Purchase price Ex. required");
        require(Field::PurchaseInc, &S::purchaseInReq, "Purchase price Inc. required");
    }
    require(Field::Sale, &S::saleReq, "Sales price required");
    return problems;
}

CartProductModelPurchase PurchaseLineForm::buildLine() const
{
    CartProductModelPurchase line;
    line.productId = m_line.productId;
    line.productName = m_line.productName;
    line.productType = m_line.productType;
    line.vatType = m_line.vatType;
    line.vatRate = m_line.vatRate;
    line.vatAmount = m_line.vatAmount;
    // An absent brand becomes an empty text, so a line built without any edit need not compare
    // equal to the one opened.
    line.brandName = m_line.brandName.value_or(QString());
    line.variantName = m_line.variantName;
    // Only a product that is not single takes the batch's variant; a batch without a variant name
    // leaves the line's own in place.
    if (!m_line.isSingle() && chosenStock) {
        const std::optional<QString>& variant = m_stocks.at(*chosenStock).variantName;
        if (variant && !variant->isEmpty())
            line.variantName = variant;
    }
    line.warehouseId = warehouseId;
    line.batchNo = text(Field::BatchNo);
    line.quantities = parsed(text(Field::Quantity));
    // Reads the field that matches the VAT type, so the price returns in the same form the
    // constructor took it in.
    line.productPurchasePrice = parsed(text(inclusive() ? Field::PurchaseInc : Field::PurchaseEx));
    line.productSalePrice = parsed(text(Field::Sale));
    line.productWholeSalePrice = parsed(text(Field::Wholesale));
    line.productDealerPrice = parsed(text(Field::Dealer));
    line.profitPercent = parsed(text(Field::Profit));
    line.mfgDate = dateFormateChange(text(Field::MfgDate), m_locale);
    line.expireDate = dateFormateChange(text(Field::ExpireDate), m_locale);
    return line;
}

QString PurchaseLineForm::dateFormateChange(const QString& text, const QLocale& locale)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    QDate date;
    // Ten characters hold the whole date, so a time after it is dropped. A dashed text that is not
    // ISO still reaches the attempts below, as a locale may write its dates with dashes.
    if (trimmed.contains(u'-'))
        date = QDate::fromString(trimmed.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        date = QLocale::c().toDate(trimmed, QString::fromLatin1(kEnglishDate));
    if (!date.isValid())
        date = locale.toDate(trimmed, localeDateFormat(locale));
    if (!date.isValid()) {
        qCDebug(lcLineForm).noquote() << "Failed to format date:" << text << "→ not a date";
        return {};
    }
    // The C locale keeps the digits ASCII, whatever digits the form's locale writes.
    return QLocale::c().toString(date, QStringLiteral("yyyy-MM-dd"));
}

QString PurchaseLineForm::pickedDateText(QDate date, const QLocale& locale)
{
    if (locale.language() == QLocale::English || locale.language() == QLocale::C)
        return QLocale::c().toString(date, QString::fromLatin1(kEnglishDate));
    return locale.toString(date, localeDateFormat(locale));
}

} // namespace orvella::purchases
