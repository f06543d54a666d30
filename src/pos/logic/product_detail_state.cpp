/*
 * Works out what a product sheet shows and writes the result into the cart. The constructor
 * selects the first batch and takes over the quantity of a matching cart line; after that only the
 * batch index and the quantity change. Price, total and stock are derived from those two on each
 * call, so there is nothing to refresh after a change. addTo searches the cart again, because its
 * lines may have changed since the sheet opened.
 */
#include "pos/logic/product_detail_state.h"

#include "core/documents/format/number_format.h"
#include "core/json/number_math.h"
#include "pos/logic/pos_cart_lines.h"
#include "sales/logic/cart_notifier.h"

#include <cmath>
#include <optional>

namespace orvella::pos {

namespace {

const QList<products::Stock>& stocksOf(const products::Product& product)
{
    // The static empty list lets the function return a reference in both cases. Otherwise the
    // reference points into the product, which has to outlive it.
    static const QList<products::Stock> none;
    return product.stocks ? *product.stocks : none;
}

// The stock the server gave: the batch's when one is picked and has it, else the product's sum.
std::optional<double> knownStock(const products::Stock* batch, const products::Product& product)
{
    // A batch stock of 0 is a known figure: with 0 in the batch and 12 in the product's sum the
    // result is 0, not 12.
    if (batch && batch->productStock)
        return batch->productStock->toDouble();
    if (product.stocksSumProductStock)
        return product.stocksSumProductStock->toDouble();
    return std::nullopt;
}

} // namespace

ProductDetailState::ProductDetailState(products::Product product, const sales::CartNotifier& cart,
                                       CustomerType customerType)
    : m_product(std::move(product))
    , m_customerType(std::move(customerType))
{
    const QList<products::Stock>& stocks = stocksOf(m_product);
    m_severalBatches = stocks.size() > 1;
    m_variant = isVariantProduct(m_product);
    m_combo = isComboProduct(m_product);
    m_selected = stocks.isEmpty() ? -1 : 0;
    // 0 stands for no batch, here and in addTo, so both look for the same cart line.
    const qint64 stockId = stocks.isEmpty() ? 0 : stocks.first().id.value_or(0);
    // Only the line of the first batch is looked up. If it holds 3 the sheet opens with 3; without
    // such a line the quantity stays 1.
    const qsizetype line = cartLineOfBatch(cart.cartItemList, m_product.id.value_or(0), stockId);
    if (line >= 0)
        m_quantity = int(cart.cartItemList.at(line).quantity.toInteger());
}

const products::Stock* ProductDetailState::selectedBatch() const
{
    const QList<products::Stock>& stocks = stocksOf(m_product);
    // The pointer leads into m_product and is valid only as long as this object. An index of -1
    // gives null.
    return m_selected >= 0 && m_selected < stocks.size() ? &stocks.at(m_selected) : nullptr;
}

void ProductDetailState::selectBatch(int index)
{
    if (index >= 0 && index < stocksOf(m_product).size())
        m_selected = index;
}

void ProductDetailState::decrease()
{
    if (m_quantity > 1)
        --m_quantity;
}

bool ProductDetailState::increase()
{
    if (m_quantity < stockLimit()) {
        ++m_quantity;
        return true;
    }
    return false;
}

JsonNumber ProductDetailState::price() const
{
    // Without batches (no selection) the product's own prices apply.
    return effectivePrice(m_product, selectedBatch(), m_customerType);
}

JsonNumber ProductDetailState::priceOf(const products::Stock& stock) const
{
    return effectivePrice(m_product, &stock, m_customerType);
}

double ProductDetailState::total() const
{
    // A price of 12 and a quantity of 2 give 24.
    return price().toDouble() * m_quantity;
}

double ProductDetailState::stockLimit() const
{
    // The fallback differs from available() on purpose of use: with no stock figures a combo can
    // still be added, and 999 caps its quantity, while any other product counts as having 0 and
    // cannot be added.
    return knownStock(selectedBatch(), m_product).value_or(999);
}

double ProductDetailState::available() const
{
    return knownStock(selectedBatch(), m_product).value_or(0);
}

QString ProductDetailState::addButtonText(const QString& currency) const
{
    if (!canAdd())
        return QStringLiteral("Out of Stock");
    return QStringLiteral("Add  \u2022  ") + currency + toFixed2(total());
}

QString ProductDetailState::batchChoiceText(const products::Stock& stock, const QString& currency) const
{
    return stock.batchNo.value_or(QStringLiteral("Batch")) + QStringLiteral(" (") + currency
        + priceOf(stock).toString() + u')';
}

QString ProductDetailState::categoryName() const
{
    if (m_product.category && m_product.category->categoryName)
        return *m_product.category->categoryName;
    return QStringLiteral("General");
}

QString ProductDetailState::detailLine() const
{
    QString line;
    if (m_product.brand && m_product.brand->brandName)
        line += *m_product.brand->brandName + QStringLiteral(" \u2022 ");
    line += categoryName();
    if (m_product.productCode)
        line += QStringLiteral(" \u2022 Code: ") + *m_product.productCode;
    if (m_product.productManufacturer && !m_product.productManufacturer->isEmpty())
        line += QStringLiteral(" \u2022 HSN: ") + *m_product.productManufacturer;
    return line;
}

void ProductDetailState::addTo(sales::CartNotifier& cart, const QList<tax::VatModel>& taxes) const
{
    const products::Stock* batch = selectedBatch();
    const qint64 stockId = batch ? batch->id.value_or(0) : 0;
    const qint64 productId = m_product.id.value_or(0);
    const qsizetype existing = cartLineOfBatch(cart.cartItemList, productId, stockId);
    // The quantity is set, not added: a line of 3 raised to 4 in the sheet becomes 4, not 7. The
    // line's price and VAT stay as they are.
    if (existing >= 0) {
        cart.cartItemList[existing].quantity = JsonNumber::integer(m_quantity);
        // The line was changed in place, so the totals must be worked out again.
        cart.calculatePrice();
        return;
    }
    sales::SaleCartModel line;
    line.productId = productId;
    line.productCode = m_product.productCode;
    line.hsnCode = m_product.productManufacturer;
    line.productType = m_product.productType;
    line.batchNo = batch ? batch->batchNo.value_or(QString()) : QString();
    line.stockId = stockId;
    line.productName = m_product.productName;
    line.unitPrice = price();
    line.quantity = JsonNumber::integer(m_quantity);
    // Same choice as knownStock, but a missing figure stays missing in the line instead of turning
    // into 999 or 0.
    line.availableStock = batch && batch->productStock ? batch->productStock : m_product.stocksSumProductStock;
    line.discountType = QStringLiteral("Flat");
    line.vat = productVat(m_product, taxes);
    line.vatType = newLineVatType(m_product);
    cart.addToCart(line, false, m_variant || m_severalBatches);
}

} // namespace orvella::pos
