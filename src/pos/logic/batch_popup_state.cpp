/*
 * Keeps two parallel lists, the cart lines built at construction and the quantity text of each
 * row, where row i stands for batch i of the product's stocks. The constructor reads the cart once
 * to start from what it already holds. Typing and stepping then change only the texts, and addTo
 * turns those into quantities on copies of the lines, so the cart is untouched until then.
 */
#include "pos/logic/batch_popup_state.h"

#include "core/json/integer_text.h"
#include "pos/logic/pos_cart_lines.h"
#include "sales/logic/cart_notifier.h"

namespace orvella::pos {

namespace {

// A batch without a stock figure counts as 0, so its row accepts no typed or stepped quantity
// above 0.
double stockOf(const sales::SaleCartModel& line)
{
    return line.availableStock ? line.availableStock->toDouble() : 0;
}

} // namespace

BatchPopupState::BatchPopupState(const products::Product& product, const sales::CartNotifier& cart,
                                 const CustomerType& customerType)
    : m_product(product)
{
    // Without a stock list there are no rows, and stock(row), which dereferences that list, must
    // not be called.
    if (!m_product.stocks)
        return;
    const qint64 productId = m_product.id.value_or(0);
    for (qsizetype i = 0; i < m_product.stocks->size(); ++i) {
        const products::Stock& batch = m_product.stocks->at(i);
        sales::SaleCartModel line;
        line.productId = productId;
        line.productCode = m_product.productCode;
        line.productType = m_product.productType;
        line.productName = m_product.productName;
        line.batchNo = batch.batchNo.value_or(QStringLiteral("N/A"));
        line.stockId = batch.id.value_or(0);
        line.unitPrice = batchPrice(batch, customerType);
        const qsizetype inCart = cartLineOfBatch(cart.cartItemList, productId, line.stockId);
        // A batch already in the cart starts at its cart quantity; otherwise the first batch
        // starts at 1 and the others at 0.
        line.quantity = inCart >= 0 ? cart.cartItemList.at(inCart).quantity : JsonNumber::integer(i == 0 ? 1 : 0);
        line.availableStock = batch.productStock;
        line.discountType = QStringLiteral("Flat");
        m_texts.append(line.quantity.toString());
        m_lines.append(line);
    }
}

QString BatchPopupState::setQuantityText(int row, const QString& text)
{
    const std::optional<qint64> n = integerFromText(text);
    const double stock = stockOf(m_lines.at(row));
    // With a stock of 5, "5" stays while "6" empties the field.
    m_texts[row] = (n && *n >= 0 && double(*n) <= stock) ? text : QString();
    return m_texts.at(row);
}

void BatchPopupState::step(int row, int delta)
{
    const qint64 next = integerFromText(m_texts.at(row)).value_or(0) + delta;
    if (next >= 0 && double(next) <= stockOf(m_lines.at(row)))
        m_texts[row] = QString::number(next);
}

bool BatchPopupState::rowShown(int row, const QString& search) const
{
    if (search.isEmpty())
        return true;
    const std::optional<QString>& number = stock(row).batchNo;
    return !number || number->toLower().contains(search.toLower());
}

bool BatchPopupState::showsBatchDetails() const
{
    return m_product.productType == QStringLiteral("variant");
}

int BatchPopupState::addTo(sales::CartNotifier& cart) const
{
    int handed = 0;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        sales::SaleCartModel line = m_lines.at(i);
        const QString text = m_texts.at(i).trimmed();
        // An emptied field does not parse and becomes 0, so the check below skips the row.
        if (const std::optional<JsonNumber> n = JsonNumber::parse(text))
            line.quantity = *n;
        else
            line.quantity = JsonNumber();
        if (line.quantity.toDouble() <= 0)
            continue;
        cart.addToCart(line, false, true);
        ++handed;
    }
    return handed;
}

} // namespace orvella::pos
