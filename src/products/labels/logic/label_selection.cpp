/*
 * Keeps the rows of labels to make and decides whether a picked product adds a row or raises one
 * already there. pick looks for a matching row through findRow, then either calls raise or appends
 * a row with the batch's stock as its quantity. Quantities stay doubles until labelCount turns
 * them into whole labels. Rows are addressed by position, so a removal shifts those after it.
 */
#include "products/labels/logic/label_selection.h"

#include "core/json/json_number.h"

#include <cmath>
#include <limits>

namespace orvella::products::labels {

namespace {

bool sameProduct(const Product& a, const Product& b)
{
    // One id is enough to make the ids decide, so a product with an id never equals one without.
    // Code and name count only when both ids are missing.
    if (a.id || b.id)
        return a.id == b.id;
    return a.productCode == b.productCode && a.productName == b.productName;
}

double startingQuantity(const Stock& batch)
{
    return batch.productStock ? batch.productStock->toDouble() : 1.0;
}

QString idText(const Product& product)
{
    return product.id ? QString::number(*product.id) : product.productCode.value_or(QString());
}

// The product as a row of one of its batches carries it.
Product withOneBatch(const Product& product, const Stock& batch)
{
    Product copy;
    copy.id = product.id;
    copy.productName = product.productName;
    copy.productCode = product.productCode;
    copy.productType = product.productType;
    copy.unit = product.unit;
    copy.brand = product.brand;
    copy.category = product.category;
    copy.stocks = QList<Stock> { batch };
    copy.stocksSumProductStock = batch.productStock;
    return copy;
}

} // namespace

qint64 labelCount(double quantity)
{
    // Written as a negation so that NaN, for which the comparison is false, also gives 0.
    if (!(quantity >= 1))
        return 0;
    // Casting a double beyond the range of qint64 is undefined, so the quantity is capped first;
    // infinity ends at the cap as well.
    constexpr double kMost = double(std::numeric_limits<qint64>::max() / 2);
    return qint64(std::ceil(std::min(quantity, kMost)));
}

int LabelSelection::findRow(const Product& product, const Stock* batch) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        const SelectedProduct& row = m_rows.at(i);
        if (!sameProduct(row.product, product))
            continue;
        if (!batch)
            return i;
        const Stock* rowBatch = row.batch();
        if (rowBatch && rowBatch->batchNo == batch->batchNo)
            return i;
    }
    return -1;
}

void LabelSelection::raise(int row)
{
    double& quantity = m_rows[row].quantity;
    // The lower bound matters for a negative quantity: -3 gives 1, while 2.5 simply becomes 3.5.
    quantity = std::max(quantity + 1, 1.0);
}

LabelSelection::Picked LabelSelection::pick(const Product& product)
{
    Picked picked;
    if (!product.stocks || product.stocks->isEmpty())
        return picked;
    const QList<Stock>& batches = *product.stocks;
    if (batches.size() == 1 && product.type() != ProductType::variant) {
        if (const int row = findRow(product, nullptr); row >= 0) {
            raise(row);
            picked.raised.append(row);
            return picked;
        }
        m_rows.append(SelectedProduct { product, startingQuantity(batches.first()), idText(product) });
        picked.added.append(int(m_rows.size()) - 1);
        return picked;
    }
    for (const Stock& batch : batches) {
        // Rows appended earlier in this loop are searched too, so two new batches with the same
        // number end in one row, listed in both added and raised.
        if (const int row = findRow(product, &batch); row >= 0) {
            raise(row);
            picked.raised.append(row);
            continue;
        }
        m_rows.append(SelectedProduct { withOneBatch(product, batch), startingQuantity(batch),
                                        idText(product) + QLatin1Char('_') + batch.batchNo.value_or(QString()) });
        picked.added.append(int(m_rows.size()) - 1);
    }
    return picked;
}

void LabelSelection::setQuantityText(int row, const QString& text)
{
    if (row < 0 || row >= m_rows.size())
        return;
    bool ok = false;
    // A text such as "2.5", or a number too large for the type, fails to convert and sets 0.
    const qlonglong value = text.trimmed().toLongLong(&ok);
    m_rows[row].quantity = ok && value > 0 ? double(value) : 0.0;
}

void LabelSelection::remove(int row)
{
    if (row >= 0 && row < m_rows.size())
        m_rows.removeAt(row);
}

qint64 LabelSelection::labelTotal() const
{
    qint64 total = 0;
    for (const SelectedProduct& row : m_rows)
        total += labelCount(row.quantity);
    return total;
}

QString LabelSelection::quantityText(double quantity)
{
    // Below 1e15 the cast keeps a whole number exact: 12.0 shows as "12", while 2.5 goes to
    // realQString.
    if (std::isfinite(quantity) && quantity == std::trunc(quantity) && std::abs(quantity) < 1e15)
        return QString::number(qint64(quantity));
    return realQString(quantity);
}

} // namespace orvella::products::labels
