#pragma once

#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "core/report/report_document.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace orvella::reports {

// One asset of the balance sheet, valued on the client from the raw record the server sends.
// "source" and "product_type" are compared trimmed and lower-cased:
// - "product": named by "productName"; a "single" or "variation" product is worth the purchase
//   price times the stock of its first "stocks" entry only, a "combo" the sum of purchase price
//   times quantity over the objects of "combo_products" (other elements add nothing), any other
//   type 0;
// - "bank": named by "meta"."bank_name" ("Bank Account" without one), worth its "balance";
// - anything else: no name, worth 0.
// Numbers and names are read strictly: a number sent as text fails the whole answer.
struct AssetData
{
    std::optional<qint64> id;
    std::optional<QString> name;
    double amount = 0;

    static AssetData fromJson(JsonView json);
    bool operator==(const AssetData&) const = default;
};

// The balance sheet of one period: the server's asset total and the asset rows in the order
// received (the whole answer; no "data" envelope).
struct BalanceSheetModel
{
    std::optional<JsonNumber> totalAsset; // "total_asset"
    QList<AssetData> assetDatas;          // "asset_datas"

    static BalanceSheetModel fromJson(JsonView json);
    bool operator==(const BalanceSheetModel&) const = default;
};

// The server's total, 0 when none.
double balanceSheetTotal(const BalanceSheetModel& model);

// The rows whose name (empty when none), lower-cased, holds the search (already trimmed and
// lower-cased); every row for an empty search.
QList<AssetData> balanceSheetListed(const BalanceSheetModel& model, const QString& search);

// The server's total over the number of all rows (not only the listed ones); 0 without rows.
double balanceSheetAverage(const BalanceSheetModel& model);

// The amounts of rows added in order.
double balanceSheetSum(const QList<AssetData>& rows);

// The "Balance Sheet" document: "Duration: <start> to <end>" of the screen's dates, one row per
// asset of the answer whatever the search (the name, empty when none, and the grouped amount),
// and the server's total in the totals band.
ReportPdfSpec balanceSheetPdfSpec(const BalanceSheetModel& model, const std::optional<QDateTime>& start,
                                  const std::optional<QDateTime>& end);

} // namespace orvella::reports
