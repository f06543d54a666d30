#pragma once

#include "catalogue/logic/variation_data.h"
#include "products/logic/stock_data_model.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace orvella::products {

// The most variant rows one product may have: more combinations are refused before any row
// is built.
inline constexpr qint64 kMaxVariantRows = 500;

// Every combination of one element of each list, the first list varying slowest: {{a, b},
// {1, 2}} gives a1, a2, b1, b2. One empty combination for no lists.
QList<QStringList> cartesian(const QList<QStringList>& lists);

// The state of the variant part of the product form: the variations on offer, the picked
// variations and values, and the rows made of their combinations. Each row is one stock batch
// the save sends.
class VariantRows final {
public:
    // stocks: the page's rows (an edited product's batches); variationIds: the edited product's
    // "variation_ids", none for a new product.
    VariantRows(QList<StockDataModel> stocks, std::optional<QStringList> variationIds);

    // The variation list has arrived. Runs the one-time set-up of the picks from the rows
    // (initializeEditData) when it has not run yet and the list is not empty; true when it ran.
    bool setVariations(QList<catalogue::VariationData> variations);
    const QList<catalogue::VariationData>& variations() const { return m_variations; }
    bool editDataInitialized() const { return m_editDataInitialized; }

    const QList<qint64>& selectedVariationIds() const { return m_selectedVariationIds; }
    QStringList selectedVariationIdTexts() const;
    // The picked values of a variation; none when nothing is picked.
    std::optional<QStringList> selectedValues(qint64 variationId) const;
    // The picked variations in the order of the variation list.
    QList<catalogue::VariationData> pickedVariations() const;
    const QList<StockDataModel>& stocks() const { return m_stocks; }

    // What a change of the picks came to. Refused: the combinations would be more than
    // kMaxVariantRows; the picks and rows stay as they were before the change.
    struct Outcome {
        bool refused = false;
        qint64 combinations = 0; // of the picks asked for
    };

    // The variations dropdown reported ids: they become the picks (values of variations no
    // longer picked are forgotten) and the rows are generated again (emptied when none is left).
    Outcome selectVariations(const QList<qint64>& ids, const QString& productCode);
    // A values dropdown reported: the values become that variation's picks (none when empty) and
    // the rows are generated again.
    Outcome selectValues(qint64 variationId, const QStringList& values, const QString& productCode);

    // How many rows the present picks make (at most kMaxVariantRows + 1: beyond the limit the
    // count is not carried further).
    qint64 combinationCount() const;

    // Sub-variant under row index: "<parent batch>-<k>", named "<parent> (Sub <k>)", right below
    // the parent's earlier sub-variants. False when the parent has no batch number.
    bool addSubVariation(int index);
    // Removes a row; a row whose batch number holds no "-" takes the rows "<batch>-..." along.
    void removeVariation(int index);
    // The edit sheet saved a row.
    void replaceRow(int index, const StockDataModel& row);

    // A row with a batch number (any text) whose name contains "Sub".
    static bool isSubVariant(const StockDataModel& row);

private:
    void initializeEditData();
    Outcome generateVariants(const QString& productCode);
    const catalogue::VariationData* variationById(qint64 id) const;

    QList<catalogue::VariationData> m_variations;
    QList<qint64> m_selectedVariationIds;
    QHash<qint64, QStringList> m_selectedValues;
    QList<StockDataModel> m_stocks;
    std::optional<QStringList> m_variationIds;
    bool m_editDataInitialized = false;
};

} // namespace orvella::products
