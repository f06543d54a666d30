/*
 * Keeps a product's variant rows in step with the picked variations and values. A change of picks
 * goes through selectVariations or selectValues, which copy the old picks, call generateVariants
 * and put the copy back when it refuses. generateVariants counts first, then builds one row per
 * combination, reusing present rows of the same name. For an edited product setVariations has to
 * come first, because only there are the picks read back from the saved rows and ids. Row indexes
 * are positions in m_stocks, so they go stale when rows are generated, added or removed.
 */
#include "products/logic/variant_rows.h"

#include "core/json/integer_text.h"
#include "core/json/json.h"
#include "core/json/json_number.h"

namespace orvella::products {

namespace {

// A variation without an id counts as 0, which is why variationById checks that an id is present:
// a lookup of 0 must not find such a variation.
qint64 variationId(const catalogue::VariationData& variation)
{
    return variation.id ? variation.id->toInteger() : 0;
}

// The picked variations that take part in the combinations, with their values.
struct Participant {
    const catalogue::VariationData* variation;
    QStringList values;
};

} // namespace

QList<QStringList> cartesian(const QList<QStringList>& lists)
{
    // The single empty combination is the seed that each list extends: {{a, b}, {1, 2}} goes from
    // {} to {a}, {b} and then to the four pairs. Starting with no combination would end with none.
    // An empty list among the lists also empties the result, so generateVariants leaves such lists
    // out.
    QList<QStringList> combos { QStringList() };
    for (const QStringList& list : lists) {
        QList<QStringList> next;
        next.reserve(combos.size() * list.size());
        for (const QStringList& combo : combos) {
            for (const QString& value : list) {
                QStringList extended = combo;
                extended.append(value);
                next.append(std::move(extended));
            }
        }
        combos = std::move(next);
    }
    return combos;
}

VariantRows::VariantRows(QList<StockDataModel> stocks, std::optional<QStringList> variationIds)
    : m_stocks(std::move(stocks))
    , m_variationIds(std::move(variationIds))
{
}

bool VariantRows::setVariations(QList<catalogue::VariationData> variations)
{
    m_variations = std::move(variations);
    // A later list only replaces m_variations; running the set-up again would overwrite the ids
    // picked since.
    if (m_editDataInitialized || m_variations.isEmpty())
        return false;
    initializeEditData();
    return m_editDataInitialized;
}

void VariantRows::initializeEditData()
{
    if (m_editDataInitialized)
        return;
    // With no rows and no ids there is nothing to read back, so the flag stays false and the next
    // list tries again.
    if (m_stocks.isEmpty() && (!m_variationIds || m_variationIds->isEmpty()))
        return;
    if (m_variationIds) {
        m_selectedVariationIds.clear();
        for (const QString& text : *m_variationIds) {
            if (const std::optional<qint64> id = integerFromText(text))
                m_selectedVariationIds.append(*id);
        }
    }
    for (const StockDataModel& row : m_stocks) {
        if (!row.variationData)
            continue;
        for (const Json& map : *row.variationData) {
            if (!map.is_object())
                continue;
            for (auto it = map.begin(); it != map.end(); ++it) {
                const QString name = toQString(it.key());
                const catalogue::VariationData* match = nullptr;
                for (const catalogue::VariationData& variation : m_variations) {
                    // Saved rows name a variation by text only, so the first variation whose name
                    // matches, ignoring case, takes the value: "color" finds "Color".
                    if (variation.name.value_or(QString()).compare(name, Qt::CaseInsensitive) == 0) {
                        match = &variation;
                        break;
                    }
                }
                if (!match)
                    continue;
                // The lookup creates the entry, so a matched name whose value is not text can
                // leave an empty list, which combinationCount and generateVariants pass over.
                QStringList& values = m_selectedValues[variationId(*match)];
                if (it.value().is_string()) {
                    const QString value = toQString(it.value().get_ref<const std::string&>());
                    // Rows repeat values: "Red - S" and "Red - M" both carry Red, which must be
                    // picked once or its combinations would be doubled.
                    if (!values.contains(value))
                        values.append(value);
                }
            }
        }
    }
    m_editDataInitialized = true;
}

QStringList VariantRows::selectedVariationIdTexts() const
{
    QStringList out;
    for (qint64 id : m_selectedVariationIds)
        out.append(QString::number(id));
    return out;
}

std::optional<QStringList> VariantRows::selectedValues(qint64 variationId) const
{
    const auto it = m_selectedValues.constFind(variationId);
    if (it == m_selectedValues.constEnd())
        return std::nullopt;
    return *it;
}

QList<catalogue::VariationData> VariantRows::pickedVariations() const
{
    QList<catalogue::VariationData> out;
    for (const catalogue::VariationData& variation : m_variations) {
        if (m_selectedVariationIds.contains(variationId(variation)))
            out.append(variation);
    }
    return out;
}

const catalogue::VariationData* VariantRows::variationById(qint64 id) const
{
    for (const catalogue::VariationData& variation : m_variations) {
        if (variation.id && variationId(variation) == id)
            return &variation;
    }
    return nullptr;
}

qint64 VariantRows::combinationCount() const
{
    qint64 count = 0;
    for (qint64 id : m_selectedVariationIds) {
        const auto it = m_selectedValues.constFind(id);
        if (it == m_selectedValues.constEnd() || it->isEmpty() || !variationById(id))
            continue;
        // Variations without values were skipped above, so a count of 0 can only mean that no
        // factor has been taken yet. Sizes 3 and 4 give 3, then 12.
        count = count == 0 ? it->size() : count * it->size();
        // Stopping here keeps the product small: 25 values times 30 make 750, and 501 is returned
        // before another factor is multiplied in.
        if (count > kMaxVariantRows)
            return kMaxVariantRows + 1;
    }
    return count;
}

VariantRows::Outcome VariantRows::selectVariations(const QList<qint64>& ids, const QString& productCode)
{
    const QList<qint64> previousIds = m_selectedVariationIds;
    const QHash<qint64, QStringList> previousValues = m_selectedValues;
    // The order of ids counts: it sets the order of the values in each row name, and
    // generateVariants finds present rows by that name.
    m_selectedVariationIds = ids;
    for (auto it = m_selectedValues.begin(); it != m_selectedValues.end();) {
        if (ids.contains(it.key()))
            ++it;
        else
            it = m_selectedValues.erase(it);
    }
    if (m_selectedVariationIds.isEmpty()) {
        m_stocks.clear();
        return {};
    }
    const Outcome outcome = generateVariants(productCode);
    // A refusal comes before generateVariants touches m_stocks, so only the picks need restoring.
    if (outcome.refused) {
        m_selectedVariationIds = previousIds;
        m_selectedValues = previousValues;
    }
    return outcome;
}

VariantRows::Outcome VariantRows::selectValues(qint64 id, const QStringList& values, const QString& productCode)
{
    const QHash<qint64, QStringList> previousValues = m_selectedValues;
    if (values.isEmpty())
        m_selectedValues.remove(id);
    else
        m_selectedValues.insert(id, values);
    const Outcome outcome = generateVariants(productCode);
    if (outcome.refused)
        m_selectedValues = previousValues;
    return outcome;
}

VariantRows::Outcome VariantRows::generateVariants(const QString& productCode)
{
    if (m_selectedVariationIds.isEmpty()) {
        m_stocks.clear();
        return {};
    }
    Outcome outcome;
    outcome.combinations = combinationCount();
    if (outcome.combinations > kMaxVariantRows) {
        outcome.refused = true;
        return outcome;
    }

    QList<Participant> participants;
    for (qint64 id : m_selectedVariationIds) {
        const auto it = m_selectedValues.constFind(id);
        if (it == m_selectedValues.constEnd() || it->isEmpty())
            continue;
        if (const catalogue::VariationData* variation = variationById(id))
            participants.append({ variation, *it });
    }
    if (participants.isEmpty()) {
        m_stocks = {};
        return outcome;
    }

    QList<QStringList> valueLists;
    for (const Participant& p : participants)
        valueLists.append(p.values);
    const QList<QStringList> combos = cartesian(valueLists);

    QList<StockDataModel> rows;
    rows.reserve(combos.size());
    for (qsizetype n = 0; n < combos.size(); ++n) {
        const QStringList& combo = combos.at(n);
        // With the values Red, Blue and S, M and the product code P7, the third combination (n =
        // 2) is named "Blue - S" and gets the batch "P7-3".
        const QString name = combo.join(QStringLiteral(" - "));
        const QString batch = productCode.isEmpty() ? QString() : productCode + QLatin1Char('-') + QString::number(n + 1);
        // The name is a row's identity here. A present row keeps its stock and prices and only has
        // its batch renumbered to the new position; without a product code it keeps the old batch
        // too. Rows whose name matches no combination are not carried over.
        const auto existing = std::find_if(m_stocks.cbegin(), m_stocks.cend(),
            [&](const StockDataModel& row) { return row.variantName && *row.variantName == name; });
        if (existing != m_stocks.cend()) {
            StockDataModel kept = *existing;
            if (!productCode.isEmpty())
                kept.batchNo = batch;
            rows.append(std::move(kept));
            continue;
        }
        QList<Json> data;
        for (qsizetype j = 0; j < combo.size(); ++j) {
            Json entry = Json::object();
            // combo and participants follow the same order, so value j belongs to participant j.
            entry[fromQString(participants.at(j).variation->name.value_or(QString()))] = fromQString(combo.at(j));
            data.append(std::move(entry));
        }
        StockDataModel row;
        row.batchNo = batch;
        row.productStock = QStringLiteral("0");
        row.exclusivePrice = QStringLiteral("0");
        row.inclusivePrice = QStringLiteral("0");
        row.profitPercent = QStringLiteral("0");
        row.productSalePrice = QStringLiteral("0");
        row.variantName = name;
        row.variationData = std::move(data);
        rows.append(std::move(row));
    }
    // The loop above still searches the old rows, so they are replaced only now.
    m_stocks = std::move(rows);
    return outcome;
}

bool VariantRows::isSubVariant(const StockDataModel& row)
{
    return row.batchNo && row.variantName && row.variantName->contains(QLatin1String("Sub"));
}

bool VariantRows::addSubVariation(int index)
{
    if (index < 0 || index >= m_stocks.size())
        return false;
    const StockDataModel parent = m_stocks.at(index);
    if (!parent.batchNo || parent.batchNo->isEmpty())
        return false;
    // The closing "-" keeps "P7-10" from being counted under "P7-1".
    const QString prefix = *parent.batchNo + QLatin1Char('-');
    // k is one more than the rows already under the prefix. With "P7-2-1" present under "P7-2" it
    // becomes 2, so the new row is "P7-2-2" and goes two places below its parent.
    qsizetype k = 1;
    for (const StockDataModel& row : m_stocks) {
        if (row.batchNo && row.batchNo->startsWith(prefix))
            ++k;
    }
    StockDataModel sub;
    sub.batchNo = prefix + QString::number(k);
    sub.variantName = parent.variantName.value_or(QString()) + QStringLiteral(" (Sub %1)").arg(k);
    sub.warehouseId = parent.warehouseId;
    sub.exclusivePrice = parent.exclusivePrice;
    sub.inclusivePrice = parent.inclusivePrice;
    sub.profitPercent = parent.profitPercent;
    sub.productSalePrice = parent.productSalePrice;
    sub.variationData = parent.variationData;
    sub.productStock = QStringLiteral("0");
    m_stocks.insert(qMin<qsizetype>(index + k, m_stocks.size()), std::move(sub));
    return true;
}

void VariantRows::removeVariation(int index)
{
    if (index < 0 || index >= m_stocks.size())
        return;
    // Copied before the row goes, since the batch number is still needed to find the rows that go
    // with it.
    const std::optional<QString> batch = m_stocks.at(index).batchNo;
    m_stocks.removeAt(index);
    if (batch && !batch->isEmpty() && !batch->contains(QLatin1Char('-'))) {
        const QString prefix = *batch + QLatin1Char('-');
        m_stocks.removeIf([&](const StockDataModel& row) { return row.batchNo && row.batchNo->startsWith(prefix); });
    }
}

// An index outside the list is ignored. A row saved under another variantName is no longer found
// by generateVariants the next time the picks change.
void VariantRows::replaceRow(int index, const StockDataModel& row)
{
    if (index >= 0 && index < m_stocks.size())
        m_stocks[index] = row;
}

} // namespace orvella::products
